// One printout of a report for the printer and for the preview alike: the
// HTML printout of the report, laid out and broken into pages on one
// measuring context of its own at a fixed resolution, then handed every
// page's device context to draw on, so that the paper shows what the
// preview shows.
#pragma once

#include <memory>

#include <wx/prntbase.h>

class wxHtmlPrintout;

class ReportPrintout : public wxPrintout {
public:
    // Takes `html` over when `owned`; the HTML printer deletes the one it
    // prints itself.
    ReportPrintout(wxHtmlPrintout* html, bool owned);
    ~ReportPrintout() override;

    void OnPreparePrinting() override;
    bool OnBeginDocument(int startPage, int endPage) override;
    void OnEndDocument() override;
    void OnBeginPrinting() override;
    void OnEndPrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    class PaperDC;

    // `dc` and the layout's measures passed on to the HTML printout.
    void handOn(wxDC* dc);
    // The device context the printer or preview gave this printout, passed
    // on; for `drawing` on paper, a device context of the page's own
    // (PaperDC) until done().
    void drawOn(bool drawing);
    void done();
    // The page in the dots the report is laid out in.
    wxSize layoutPageSize();

    wxHtmlPrintout* html_;
    std::unique_ptr<PaperDC> paper_;
    bool owned_;
    bool prepared_ = false;
};
