// What every print preview of the program shares: its pages turn with the
// page keys, a press on its bar's bare edge leaves the keys where they
// are, and its bar's page field, where it has one, keeps text that is no
// page as a dialog's number field keeps text it refuses
// (widgets/leavingfields.h).
#pragma once

#include <memory>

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

private:
    // Held while the preview lives, for what its frame's controls keep of it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
