// What every print preview of the program shares: its pages turn with the
// page keys, and a press on its bar's bare edge leaves the keys where they
// are.
#pragma once

#include <wx/print.h>

// A print preview whose page turns with plain Page Down, Page Up, Home and
// End where the page has nothing left to scroll that way (always at a zoom
// that shows the whole page): the next, the previous, the first and the
// last page, as the toolkit's own Ctrl+Page Down, Ctrl+Page Up, Ctrl+Home
// and Ctrl+End do. While the page is larger than its window they scroll it
// as before; a page turned from its bottom edge shows from its top, one
// turned back from its top shows from its bottom.
class PagedPreview : public wxPrintPreview {
public:
    using wxPrintPreview::wxPrintPreview;

    void SetCanvas(wxPreviewCanvas* canvas) override;
};
