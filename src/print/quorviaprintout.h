// The printout of a project view: plans the grid of pages from a snapshot of
// the active layout's page-layout settings and the view's organization, and
// draws each page with the view's own renderers (table, timescale, chart)
// and the footer. The same drawing serves the printer, the preview and PDF
// files: each gets a cairo context and the scale from logical units to its
// device.
#pragma once

#include <memory>

#include <cairo.h>
#include <wx/print.h>

#include "layout/imagesurface.h"
#include "layout/pagelayout.h"
#include "print/pageplan.h"

class ProjectView;
class PrintStage;

// The paper as the plan needs it, when no toolkit printer context gives it.
struct PrintGeometry {
    int screenPpi = 96;
    int printerPpi = 72;
    // Device pixels of the page.
    int pageWidth = 0;
    int pageHeight = 0;
};

class QuorviaPrintout : public wxPrintout {
public:
    QuorviaPrintout(const wxString& title, ProjectView* view);
    ~QuorviaPrintout() override;

    // --- wxPrintout ---------------------------------------------------------
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override;
    bool OnPrintPage(int page) override;

    // Plans the pages for the paper the printer or the preview gives, as
    // Print and Print Preview both do before anything is shown. False, the
    // user told why, when planPages refuses.
    bool prepare();

    // Plans the pages for the paper and margins given. False (and the user
    // told why, refusal() keeping the text) when the page has no room for
    // the chart or the printed range starts after it finishes; then no page
    // exists.
    bool planPages(const PrintGeometry& geometry, double marginLeft, double marginTop,
                   double marginRight, double marginBottom);
    const wxString& refusal() const { return refusal_; }

    // Draws page `page` on `context`, whose unit is one device pixel of the
    // page; `pageScale` maps logical units to those pixels. False for a
    // page that does not exist or a context in an error state.
    bool renderPage(int page, cairo_t* context, double pageScale);

    const PagePlan& plan() const { return plan_; }
    int pageRows() const { return plan_.pageRows(); }
    int fitPages() const { return plan_.fitPages(); }
    wxString pageLabel(int page) const { return plan_.pageLabel(page); }
    wxString currentPageLabel() const { return plan_.pageLabel(currentPage_); }
    PageRegions regionsOfPage(int page) const { return plan_.regionsOfPage(page); }
    const PageLayoutSettings& settings() const { return settings_; }
    double printScale() const { return printScale_; }
    int printedColumnCount() const { return printedColumns_; }
    ProjectView* view() const { return view_; }

private:
    // The dates of the schedule the active layout shows.
    ScheduleDates scheduleDates() const;
    void takeSettings();
    void makeImages();
    void drawPage(cairo_t* cr, const PageRegions& r);
    void drawBody(cairo_t* cr, const PageRegions& r);
    void drawTimescale(cairo_t* cr, const PageRegions& r);
    void drawTableHeader(cairo_t* cr, const PageRegions& r);
    void drawTableCells(cairo_t* cr, const PageRegions& r);
    void drawLineNumbers(cairo_t* cr, const PageRegions& r);
    void drawChart(cairo_t* cr, const PageRegions& r);
    void drawResourceLegend(cairo_t* cr, const PageRegions& r);
    void drawResourceGraph(cairo_t* cr, const PageRegions& r);
    // The footer (footer.cpp).
    void drawFooterArea(cairo_t* cr, const PageRegions& r);
    void drawFooter(cairo_t* cr, const PageRegions& r);
    void drawPageStrip(cairo_t* cr, const PageRegions& r);

    // Points the visualizer at the printed range at the print scale and
    // answers the chart x of the region's left edge; restoreScale undoes it.
    int usePrintScale(const PageRegions& r);
    void restoreScale();

    ProjectView* view_;
    PageLayoutSettings settings_;
    PagePlan plan_;
    wxString refusal_;
    double screenScale_ = 0;
    double printScale_ = 0;
    double originOffset_ = 0;
    int printedColumns_ = 0;
    int currentPage_ = -1;
    double pageScale_ = 1.0;
    std::unique_ptr<PrintStage> stage_;
    CairoSurfacePtr seal_;
    CairoSurfacePtr logo1_;
    CairoSurfacePtr logo2_;
};

// Prints every page of the view's printout into a PDF file at `path`, on
// the view's paper and margins: written beside the target and renamed into
// place, so a failure leaves no half-written file. Answers the number of
// pages, or -1 with `error` set.
int printToPdf(ProjectView& view, const wxString& path, wxString* error = nullptr);
