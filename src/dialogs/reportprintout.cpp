#include "dialogs/reportprintout.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcprint.h>
#include <wx/html/htmprint.h>

// Paper is drawn on through a graphics context on the printer's own cairo
// context, not through the printer's device context: that one paints the
// whole page, under all that is drawn and as a picture, whenever a
// background colour is set (as every table cell with a colour of its own
// does), which turns a report's pages black.
class ReportPrintout::PaperDC {
public:
    explicit PaperDC(wxPrinterDC& printer) : cairo_(static_cast<cairo_t*>(printer.GetHandle()))
    {
        // The context shares the printer's cairo context: whatever it sets
        // there is undone when the page is done.
        if (cairo_)
            cairo_save(cairo_);
        // Made anew for every page: the printer sets its cairo context up
        // for each page (its dots on the paper's points), and the graphics
        // context takes that as its own starting point.
        dc_ = std::make_unique<wxGCDC>(printer);
    }

    ~PaperDC()
    {
        dc_.reset();
        if (cairo_)
            cairo_restore(cairo_);
    }

    PaperDC(const PaperDC&) = delete;
    PaperDC& operator=(const PaperDC&) = delete;

    wxDC& dc() { return *dc_; }

private:
    cairo_t* cairo_;
    std::unique_ptr<wxGCDC> dc_;
};

ReportPrintout::ReportPrintout(wxHtmlPrintout* html, bool owned)
    : wxPrintout(html->GetTitle()), html_(html), owned_(owned)
{
}

ReportPrintout::~ReportPrintout()
{
    if (owned_)
        delete html_;
}

void ReportPrintout::handOn(bool drawing)
{
    paper_.reset();
    wxDC* dc = GetDC();
    if (auto* printer = dynamic_cast<wxPrinterDC*>(dc); printer && drawing) {
        paper_ = std::make_unique<PaperDC>(*printer);
        dc = &paper_->dc();
    }
    html_->SetDC(dc);
    int x = 0;
    int y = 0;
    GetPageSizePixels(&x, &y);
    html_->SetPageSizePixels(x, y);
    GetPageSizeMM(&x, &y);
    html_->SetPageSizeMM(x, y);
    GetPPIScreen(&x, &y);
    html_->SetPPIScreen(x, y);
    GetPPIPrinter(&x, &y);
    html_->SetPPIPrinter(x, y);
    html_->SetPaperRectPixels(GetPaperRectPixels());
    html_->SetPreview(GetPreview());
}

void ReportPrintout::done()
{
    html_->SetDC(GetDC());
    paper_.reset();
}

void ReportPrintout::OnPreparePrinting()
{
    // The pages are measured on what they are drawn on.
    handOn(true);
    html_->OnPreparePrinting();
    done();
    prepared_ = true;
}

bool ReportPrintout::OnBeginDocument(int startPage, int endPage)
{
    handOn(false);
    return html_->OnBeginDocument(startPage, endPage);
}

void ReportPrintout::OnEndDocument()
{
    html_->OnEndDocument();
}

void ReportPrintout::OnBeginPrinting()
{
    handOn(false);
    html_->OnBeginPrinting();
}

void ReportPrintout::OnEndPrinting()
{
    html_->OnEndPrinting();
}

bool ReportPrintout::HasPage(int page)
{
    return html_->HasPage(page);
}

bool ReportPrintout::OnPrintPage(int page)
{
    handOn(true);
    const bool printed = html_->OnPrintPage(page);
    done();
    return printed;
}

void ReportPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    if (prepared_) {
        html_->GetPageInfo(minPage, maxPage, pageFrom, pageTo);
        return;
    }
    // Asked before the pages are counted (the print dialog is shown before
    // that): no range, so that the dialog offers every page rather than a
    // range of one.
    *minPage = 1;
    *maxPage = 0;
    *pageFrom = 0;
    *pageTo = 0;
}
