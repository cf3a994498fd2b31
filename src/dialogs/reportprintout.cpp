#include "dialogs/reportprintout.h"

#include <algorithm>
#include <cmath>

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcprint.h>
#include <wx/graphics.h>
#include <wx/html/htmprint.h>

namespace {

// The resolution, in dots per inch, at which every report is laid out and
// broken into pages, whatever it is then drawn on.
constexpr int kReportLayoutPpi = 600;

// The one context a report's text is measured on, for the printer, a PDF
// and the preview alike: a vector surface of cairo, whose glyph measures
// are the font's own, not rounded to the pixels of a screen or a preview
// image at its zoom. Nothing drawn on it is kept.
class ReportMeasuringDCImpl : public wxGCDCImpl {
public:
    ReportMeasuringDCImpl(wxDC* owner, wxGraphicsContext* context, const wxSize& size)
        : wxGCDCImpl(owner, context), size_(size)
    {
    }

    void DoGetSize(int* width, int* height) const override
    {
        if (width)
            *width = size_.x;
        if (height)
            *height = size_.y;
    }

    wxSize GetPPI() const override { return wxSize(kReportLayoutPpi, kReportLayoutPpi); }

private:
    wxSize size_;
};

cairo_status_t discardReportBytes(void*, const unsigned char*, unsigned int)
{
    return CAIRO_STATUS_SUCCESS;
}

// The vector surface under the measuring context; nothing is written.
struct ReportMeasuringSurface {
    explicit ReportMeasuringSurface(const wxSize& size)
        : surface(cairo_pdf_surface_create_for_stream(discardReportBytes, nullptr,
                                                      std::max(1, size.x), std::max(1, size.y))),
          cairo(cairo_create(surface))
    {
    }

    ~ReportMeasuringSurface()
    {
        cairo_destroy(cairo);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }

    ReportMeasuringSurface(const ReportMeasuringSurface&) = delete;
    ReportMeasuringSurface& operator=(const ReportMeasuringSurface&) = delete;

    cairo_surface_t* surface;
    cairo_t* cairo;
};

class ReportMeasuringDC : private ReportMeasuringSurface, public wxDC {
public:
    // A page of `size` layout dots.
    explicit ReportMeasuringDC(const wxSize& size)
        : ReportMeasuringSurface(size),
          wxDC(new ReportMeasuringDCImpl(
              this, wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cairo),
              size))
    {
    }
};

}  // namespace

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

void ReportPrintout::handOn(wxDC* dc)
{
    html_->SetDC(dc);
    // The page in layout dots: the same for every device, so that the
    // report is laid out alike for each; the HTML printout scales them to
    // the device context it draws on. Its millimetres (whole ones, for the
    // margins) are the same dots' too, so that paper and preview agree on
    // them as well.
    const wxSize page = layoutPageSize();
    html_->SetPageSizePixels(page.x, page.y);
    html_->SetPageSizeMM(int(std::lround(page.x * 25.4 / kReportLayoutPpi)),
                         int(std::lround(page.y * 25.4 / kReportLayoutPpi)));
    int x = 0;
    int y = 0;
    GetPPIScreen(&x, &y);
    html_->SetPPIScreen(x, y);
    html_->SetPPIPrinter(kReportLayoutPpi, kReportLayoutPpi);
    // The paper's edges in the same dots.
    const wxRect paper = GetPaperRectPixels();
    GetPageSizePixels(&x, &y);
    const double scaleX = x > 0 ? double(page.x) / x : 1.0;
    const double scaleY = y > 0 ? double(page.y) / y : 1.0;
    html_->SetPaperRectPixels(
        wxRect(int(std::lround(paper.x * scaleX)), int(std::lround(paper.y * scaleY)),
               int(std::lround(paper.width * scaleX)), int(std::lround(paper.height * scaleY))));
    html_->SetPreview(GetPreview());
}

wxSize ReportPrintout::layoutPageSize()
{
    // The paper's own size, from the page's dots and the dots an inch they
    // are counted in. The page's size in millimetres is given whole, and
    // not alike: a preview cuts a paper that is no whole number of
    // millimetres short (Letter's 215.9 become 215), the printer rounds it
    // (216), and a report laid out on each would break its lines and pages
    // in different places.
    int width = 0;
    int height = 0;
    int ppiX = 0;
    int ppiY = 0;
    GetPageSizePixels(&width, &height);
    GetPPIPrinter(&ppiX, &ppiY);
    if (width > 0 && height > 0 && ppiX > 0 && ppiY > 0)
        return wxSize(int(std::lround(double(width) * kReportLayoutPpi / ppiX)),
                      int(std::lround(double(height) * kReportLayoutPpi / ppiY)));
    int mmWidth = 0;
    int mmHeight = 0;
    GetPageSizeMM(&mmWidth, &mmHeight);
    return wxSize(int(std::lround(mmWidth * kReportLayoutPpi / 25.4)),
                  int(std::lround(mmHeight * kReportLayoutPpi / 25.4)));
}

void ReportPrintout::drawOn(bool drawing)
{
    paper_.reset();
    wxDC* dc = GetDC();
    if (auto* printer = dynamic_cast<wxPrinterDC*>(dc); printer && drawing) {
        paper_ = std::make_unique<PaperDC>(*printer);
        dc = &paper_->dc();
    } else if (drawing && dc) {
        // The preview's picture at its zoom would fit its glyphs to its own
        // pixels, wider or narrower than the words were measured, and run
        // them into each other: drawn unhinted, as on paper, each word
        // keeps the width it was laid out with.
        if (auto* cairo = static_cast<cairo_t*>(dc->GetHandle())) {
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_get_font_options(cairo, options);
            cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
            cairo_set_font_options(cairo, options);
            cairo_font_options_destroy(options);
        }
    }
    handOn(dc);
}

void ReportPrintout::done()
{
    html_->SetDC(GetDC());
    paper_.reset();
}

void ReportPrintout::OnPreparePrinting()
{
    // Lines and pages are broken on the one measuring context, never on
    // the device's: a preview image at its zoom measures text otherwise
    // than paper does, and the paper would then break its lines and pages
    // where the preview did not.
    ReportMeasuringDC measuring(layoutPageSize());
    handOn(&measuring);
    html_->OnPreparePrinting();
    done();
    prepared_ = true;
}

bool ReportPrintout::OnBeginDocument(int startPage, int endPage)
{
    drawOn(false);
    return html_->OnBeginDocument(startPage, endPage);
}

void ReportPrintout::OnEndDocument()
{
    html_->OnEndDocument();
}

void ReportPrintout::OnBeginPrinting()
{
    drawOn(false);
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
    drawOn(true);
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
