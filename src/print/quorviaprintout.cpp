/*
 * Plans a project view as a grid of pages and draws each page on a printer, a preview or a PDF
 * surface. planPages has to succeed first: it copies the page-layout settings and leaves the plan,
 * the print scale and the printed column count for the drawing methods to read. OnPrintPage and
 * printToPdf each bring their own cairo context and scale to renderPage, which hands the page's
 * regions down to one method per region. The view's visualizer is shared with the screen, so the
 * parts tied to the time axis switch it to the print scale with usePrintScale and give it back
 * with restoreScale.
 */
#include "print/quorviaprintout.h"

#include <algorithm>
#include <cmath>

#include <glog/logging.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/paper.h>
#include <cairo-pdf.h>

#include "app/embeddedgraphics.h"
#include "base/notifier.h"
#include "base/text.h"
#include "calendar/baseunit.h"
#include "chart/mouseregions.h"
#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/organization.h"
#include "print/previewcontrolbar.h"
#include "print/printjob.h"
#include "print/printsettings.h"
#include "print/printstage.h"
#include "project/projectdata.h"
#include "render/dcsurface.h"
#include "render/textmeasure.h"
#include "view/projectview.h"
#include "view/resourcepanes.h"
#include "view/timescalewindow.h"

namespace {

// The stroke straddles the edge, so a width of 2 puts one unit outside the rectangle. Callers
// therefore stroke after undoing their clip, which would cut that outer half away.
void strokeOutline(cairo_t* cr, const wxRect& r, double width)
{
    cairo_save(cr);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A cairo clip only ever shrinks until cairo_restore, so callers save the context first. They also
// clip before translating, because the rectangle is in page coordinates.
void clipTo(cairo_t* cr, const wxRect& r)
{
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
}

// Moves the origin of a printer's context onto the paper's corner. The
// plan measures from that corner, but a printer's context may start
// elsewhere: GTK's starts a landscape page at its printable area, so the
// page would print shifted right and lose its right edge. The paper,
// `width` by `height` units of the context, lies at the device's origin,
// where the page surface of a print job (PDF, PostScript) begins.
void alignToPaper(cairo_t* cr, double width, double height)
{
    double left = 0, top = 0;
    bool first = true;
    // All four corners are tried because a turned context can put any of them nearest the device's
    // origin. If 800 by 600 units map (x, y) to (y + 20, 830 - x), the least device x is 20 and
    // the least y is 30, both reached at the corner (800, 0).
    for (const auto& [ux, uy] : {std::pair(0.0, 0.0), std::pair(width, 0.0), std::pair(0.0, height),
                                 std::pair(width, height)}) {
        double x = ux, y = uy;
        cairo_user_to_device(cr, &x, &y);
        left = first ? x : std::min(left, x);
        top = first ? y : std::min(top, y);
        first = false;
    }
    // The shift is known in device units but cairo_translate wants user units, so it is converted
    // as a distance, which ignores the context's own offset. In the turned example (-20, -30)
    // becomes (30, -20), and the corner (800, 0) then lands on device (0, 0).
    double dx = -left, dy = -top;
    cairo_device_to_user_distance(cr, &dx, &dy);
    cairo_translate(cr, dx, dy);
}

}  // namespace

QuorviaPrintout::QuorviaPrintout(const wxString& title, ProjectView* view)
    : wxPrintout(title), view_(view)
{
    // Read once, here: restoreScale goes back to this value after each switch, and planPages falls
    // back on it when no print scale can be worked out.
    if (view_ && view_->getVisualizer())
        screenScale_ = view_->getVisualizer()->getDeviceUnitsPerBaseUnit(-1);
    stage_ = std::make_unique<PrintStage>(view_);
}

// Defined here because the header only declares PrintStage, and the unique_ptr needs the whole
// type to delete it.
QuorviaPrintout::~QuorviaPrintout() = default;

ScheduleDates QuorviaPrintout::scheduleDates() const
{
    // The project start is the one the schedule stores, not its earliest
    // activity start, so the printed range and the footer agree with the
    // chart's start line and with the reports.
    const LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    return layout ? layout->scheduleDates() : ScheduleDates{};
}

void QuorviaPrintout::takeSettings()
{
    LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    if (!layout)
        return;
    // A layout that never had its page set up gets the defaults stored in it, not just used for
    // this print, so it counts as modified afterwards.
    if (!layout->pageLayout().isSetUp()) {
        PageLayoutSettings fresh;
        ProjectData* project = view_->project();
        fresh.reset(project ? project->title() : wxString());
        layout->setPageLayout(fresh);
        layout->setModified(true);
    }
    // A copy: later edits to the layout reach the pages only when planPages runs again.
    settings_ = layout->pageLayout();
}

void QuorviaPrintout::makeImages()
{
    // With the footer on the right the images are turned a quarter counterclockwise once, here, so
    // a logo of 200 by 80 becomes 80 by 200. The lambda takes its image by value, so the settings
    // keep the unturned logo, whose size is what planPages gives the plan.
    const bool turned = settings_.footerLocation == PageLayoutSettings::FooterRight;
    auto surfaceOf = [turned](wxImage image) {
        if (!image.IsOk())
            return CairoSurfacePtr();
        if (turned)
            image = image.Rotate90(false);
        return createCairoSurfaceFromImage(image);
    };
    const wxBitmap& seal = EmbeddedGraphics::getBitmap("goldseal_png");
    seal_ = seal.IsOk() ? surfaceOf(seal.ConvertToImage()) : CairoSurfacePtr();
    logo1_ = surfaceOf(settings_.logo1);
    logo2_ = surfaceOf(settings_.logo2);
}

bool QuorviaPrintout::planPages(const PrintGeometry& geometry, double marginLeft, double marginTop,
                                double marginRight, double marginBottom)
{
    // The settings come first, since makeImages looks at the footer's location and the input below
    // is filled from the same copy.
    takeSettings();
    makeImages();

    PagePlanInput in;
    in.screenPpiX = in.screenPpiY = geometry.screenPpi;
    in.printerPpiX = in.printerPpiY = geometry.printerPpi;
    in.pageWidth = geometry.pageWidth;
    in.pageHeight = geometry.pageHeight;
    in.marginLeft = marginLeft;
    in.marginTop = marginTop;
    in.marginRight = marginRight;
    in.marginBottom = marginBottom;
    in.userScale = settings_.userScale;
    in.fitPages = settings_.fitPages;
    in.footerLocation = settings_.footerLocation;
    in.footerPages = settings_.footerPages;
    if (settings_.logo1.IsOk())
        in.logo1 = settings_.logo1.GetSize();
    if (settings_.logo2.IsOk())
        in.logo2 = settings_.logo2.GetSize();
    in.viewType = view_ ? view_->getViewType() : 0;
    // A resource graph shown under the chart, in either view, gets a page
    // row of its own. Only a graph that holds data is printed.
    if (view_ && view_->isResourceGraphShown()) {
        // paperLegend is asked here only for its yes or no; the texts are dropped and
        // drawResourceLegend fetches them again.
        const ResourceGraphPane* pane = resourceGraphPane(view_->getResourceWindow());
        wxString title, text;
        in.resourceGraph = pane && pane->paperLegend(title, text);
    } else {
        in.resourceGraph = false;
    }
    if (Organization* organization = view_ ? view_->getOrganization() : nullptr) {
        in.totalHeight = organization->extent();
        // The function holds a bare pointer, so it may be called only while the view's
        // organization exists.
        in.snap = [organization](double start, double length) {
            return organization->snap(start, length);
        };
    }
    if (TimescaleWindow* timescale = view_ ? view_->getTimescale() : nullptr)
        in.timescaleHeight = timescale->GetSize().y;
    // Covers both a view without a timescale window and a window that has no height yet.
    if (in.timescaleHeight <= 0)
        in.timescaleHeight = 40;
    // Cleared before the test because only view type 0 sets it; otherwise a new plan for another
    // view type would keep the old count.
    printedColumns_ = 0;
    if (in.viewType == 0 && view_ && view_->activeLayout()) {
        LayoutData& layout = *view_->activeLayout();
        const TableManager& table = layout.tableManager();
        // Each shown code takes one step of nest padding in front of the columns: three codes at a
        // padding of 12 take 36.
        const int codeWidth =
            static_cast<int>(layout.shownCodeOptions().size()) * table.nestPadding();
        std::vector<double> widths;
        for (const ViewableColumn& column : table.columns())
            widths.push_back(column.width);
        // A missing or zero-width table panel gives no usable width, so the view's own table width
        // stands in.
        int pane = view_->getTablePanel() ? view_->getTablePanel()->GetClientSize().x : 0;
        if (pane <= 0)
            pane = view_->tableWidth();
        // The last argument receives the number of columns that are printed, which drawTableCells
        // passes to the renderer so that the cells match this width.
        in.tableWidth = printedTableWidth(codeWidth, widths, pane, printedColumns_);
    }

    refusal_.clear();
    if (!plan_.plan(in, &refusal_)) {
        qrv::notifier().messageBox(refusal_, "Message", wxOK | wxCENTRE);
        return false;
    }
    // A range kept from before (a start at Today that has since passed the
    // finish) is told as Page Layout tells it, and prints nothing.
    refusal_ = settings_.rangeRefusal(scheduleDates());
    if (!refusal_.empty()) {
        // The plan has already succeeded at this point, so it has to be emptied, or HasPage would
        // go on offering pages for a refused range.
        plan_.clear();
        qrv::notifier().messageBox(refusal_, "Message", wxOK | wxCENTRE);
        return false;
    }

    // The print scale spreads the range, less and plus the buffer, over all
    // slices.
    printScale_ = 0;
    if (ScheduleVisualizer* visualizer = view_ ? view_->getVisualizer() : nullptr) {
        const ScheduleDates dates = scheduleDates();
        const boost::posix_time::ptime start = settings_.rangeStart(dates);
        const boost::posix_time::ptime finish = settings_.rangeFinish(dates);
        // Special times, such as a missing date, cannot be used in the arithmetic below. The print
        // scale then stays 0 and the screen scale takes over.
        if (!start.is_special() && !finish.is_special()) {
            // The origin takes the buffer before the start and `end` adds the one after the
            // finish. A range of 90 base units with a buffer of 5 thus covers 100, and a total
            // chart width of 2000 comes to about 20 per base unit.
            visualizer->setOrigin(start, settings_.buffer);
            const boost::posix_time::ptime end =
                finish + schedule::BaseSpan(settings_.buffer, visualizer->baseUnit());
            printScale_ = visualizer->scaleToFit(plan_.totalChartWidth(), end);
            // Only the scale is wanted from this; usePrintScale sets the origin again for each
            // part that needs it.
            visualizer->resetOrigin();
        }
        // Also catches an infinite or undefined result, which a comparison with zero alone would
        // let through.
        if (!std::isfinite(printScale_) || printScale_ <= 0)
            printScale_ = screenScale_;
    }

    if (IsPreview())
        if (PrintPreviewControlBar* bar = PrintPreviewControlBar::current())
            bar->updatePageControls();
    return true;
}

void QuorviaPrintout::OnPreparePrinting()
{
    // This hook cannot report failure, so the result is dropped; after a refusal the plan has no
    // pages and HasPage answers false.
    prepare();
}

bool QuorviaPrintout::prepare()
{
    PrintGeometry geometry;
    int sx = 0, sy = 0, px = 0, py = 0, w = 0, h = 0;
    GetPPIScreen(&sx, &sy);
    GetPPIPrinter(&px, &py);
    GetPageSizePixels(&w, &h);
    // A resolution reported as zero falls back to 96 for the screen, and to the screen's value for
    // the printer, which makes the two equal. Only the horizontal figures are used, and planPages
    // applies them to both axes.
    geometry.screenPpi = sx > 0 ? sx : 96;
    geometry.printerPpi = px > 0 ? px : geometry.screenPpi;
    geometry.pageWidth = w;
    geometry.pageHeight = h;
    // Needs a view, whereas planPages can do without one.
    const wxPageSetupDialogData& setup = printSettingsOf(*view_).pageSetup;
    return planPages(geometry, setup.GetMarginTopLeft().x, setup.GetMarginTopLeft().y,
                     setup.GetMarginBottomRight().x, setup.GetMarginBottomRight().y);
}

bool QuorviaPrintout::HasPage(int page)
{
    return plan_.hasPage(page);
}

void QuorviaPrintout::GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo)
{
    *minPage = 1;
    *maxPage = plan_.pageCount();
    *selFrom = 1;
    *selTo = plan_.pageCount();
}

bool QuorviaPrintout::OnPrintPage(int page)
{
    if (page > plan_.pageCount())
        return false;
    wxDC* dc = GetDC();
    if (!dc) {
        LOG(ERROR) << "NULL Device Context while laying out printout";
        return false;
    }
    if (!dc->IsOk())
        LOG(ERROR) << "Invalid Device Context while layout out printout";
    int width = 0, height = 0, pageWidth = 0, pageHeight = 0;
    dc->GetSize(&width, &height);
    GetPageSizePixels(&pageWidth, &pageHeight);
    double userX = 1.0, userY = 1.0;
    dc->GetUserScale(&userX, &userY);
    // The context draws in the DC's logical units; a preview's DC may
    // already be scaled down to its bitmap.
    const double logicalWidth = width / (userX > 0 ? userX : 1.0);
    // The last factor fits the page's pixels to the DC's logical width. For a page 2400 pixels
    // wide, a DC of 600 at user scale 0.25 is 2400 logical units wide and the factor is 1; at user
    // scale 1 the same DC gives 0.25.
    const double scale = plan_.userScale() * plan_.deviceRatio() *
                         (pageWidth > 0 ? logicalWidth / pageWidth : 1.0);
    // The lower bound of 1 keeps a zero size from making an empty surface and a negative one from
    // wrapping to a huge unsigned number.
    quelb::printing::Surface surface(*dc, static_cast<unsigned>(std::max(width, 1)),
                                     static_cast<unsigned>(std::max(height, 1)));
    if (cairo_surface_status(surface.surface()) != CAIRO_STATUS_SUCCESS) {
        LOG(ERROR) << "Cairo surface is in an error state ("
                   << cairo_status_to_string(cairo_surface_status(surface.surface()))
                   << "). Aborting print.";
        return false;
    }
    cairo_t* cr = surface.context();
    cairo_save(cr);
    if (!IsPreview() && dc->GetHandle())
        alignToPaper(cr, width, height);
    const bool drawn = renderPage(page, cr, scale);
    cairo_restore(cr);
    return drawn;
}

bool QuorviaPrintout::renderPage(int page, cairo_t* cr, double pageScale)
{
    if (!plan_.hasPage(page) || !cr)
        return false;
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        LOG(ERROR) << "Cairo context is in an error state ("
                   << cairo_status_to_string(cairo_status(cr)) << "). Aborting print.";
        return false;
    }
    // Set for the drawing methods and for currentPageLabel. The page number goes back to -1 after
    // drawing, while the scale keeps its last value.
    currentPage_ = page;
    pageScale_ = pageScale;
    cairo_save(cr);
    // The white goes on before the scaling and covers the whole surface, which may start out
    // transparent or hold earlier pixels.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // From here on drawing is in logical units: at a page scale of 0.75, x = 100 lands on device
    // pixel 75.
    cairo_scale(cr, pageScale, pageScale);
    drawPage(cr, plan_.regionsOfPage(page));
    cairo_restore(cr);
    // The parts that switch the scale already undo it themselves; this call makes sure the
    // screen's scale and origin are back once the page is done.
    restoreScale();
    currentPage_ = -1;
    // A cairo context keeps its first error and ignores later drawing, so this one check covers
    // everything drawn on the page.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        LOG(ERROR) << "Cairo context is in an error state ("
                   << cairo_status_to_string(cairo_status(cr)) << "). Aborting print.";
        return false;
    }
    return true;
}

void QuorviaPrintout::drawPage(cairo_t* cr, const PageRegions& r)
{
    cairo_save(cr);
    // A page that is not shown stays blank but still counts as printed, because renderPage answers
    // true for it.
    if (r.pageShown) {
        drawBody(cr, r);
        drawFooterArea(cr, r);
        strokeOutline(cr, r.marginArea, 2);
    }
    cairo_restore(cr);
}

void QuorviaPrintout::drawBody(cairo_t* cr, const PageRegions& r)
{
    if (!r.bodyShown)
        return;
    cairo_save(cr);
    if (r.timescaleShown)
        drawTimescale(cr, r);
    if (r.tableHeaderShown)
        drawTableHeader(cr, r);
    if (r.tableCellsShown)
        drawTableCells(cr, r);
    if (r.leftLineNumbersShown || r.rightLineNumbersShown)
        drawLineNumbers(cr, r);
    if (r.chartShown)
        drawChart(cr, r);
    if (r.legendShown)
        drawResourceLegend(cr, r);
    if (r.resourceGraphShown)
        drawResourceGraph(cr, r);
    // The frame comes last so that it lies over the edges of the parts inside it.
    strokeOutline(cr, r.body, 1);
    cairo_restore(cr);
}

int QuorviaPrintout::usePrintScale(const PageRegions& r)
{
    ScheduleVisualizer* visualizer = view_ ? view_->getVisualizer() : nullptr;
    if (!visualizer)
        return r.sliceOffset;
    // A scale the visualizer refuses leaves the screen scale in force.
    // Setting it marks the active layout modified, as every change of
    // scale does, so closing after a print asks whether to save.
    visualizer->setDeviceUnitsPerBaseUnit(printScale_);
    // The scale has to be set before this point, because timeToDevice below must answer in print
    // units.
    const ScheduleDates dates = scheduleDates();
    const boost::posix_time::ptime start = settings_.rangeStart(dates);
    if (!start.is_special()) {
        // Chart x is measured from the visualizer's origin, so the place of the start less the
        // buffer is added to the slice's offset. If that place is at -40, a slice offset of 800
        // gives an x of 760.
        visualizer->setOrigin(start, settings_.buffer);
        originOffset_ = visualizer->timeToDevice(
            start - schedule::BaseSpan(settings_.buffer, visualizer->baseUnit()));
    } else {
        originOffset_ = 0;
    }
    // The timescale, the chart and the resource graph all take their left edge from here, which
    // keeps them lined up on pages of the same slice. The cast drops any fraction.
    return static_cast<int>(r.sliceOffset + originOffset_);
}

void QuorviaPrintout::restoreScale()
{
    ScheduleVisualizer* visualizer = view_ ? view_->getVisualizer() : nullptr;
    if (!visualizer)
        return;
    visualizer->resetOrigin();
    // The screen scale is 0 when the view had no visualizer at construction; there is then nothing
    // to go back to and the current scale stays.
    if (screenScale_ > 0)
        visualizer->setDeviceUnitsPerBaseUnit(screenScale_);
}

void QuorviaPrintout::drawTimescale(cairo_t* cr, const PageRegions& r)
{
    const int x = usePrintScale(r);
    // Has to sit between the two scale calls, since x is a position at the print scale.
    stage_->render(cr, r.timescale, x);
    restoreScale();
    strokeOutline(cr, r.timescale, 1);
}

void QuorviaPrintout::drawTableHeader(cairo_t* cr, const PageRegions& r)
{
    ScheduleVisualizer* visualizer = view_->getVisualizer();
    LayoutData* layout = view_->activeLayout();
    if (!visualizer || !layout)
        return;
    cairo_save(cr);
    clipTo(cr, r.tableHeader);
    cairo_translate(cr, r.tableHeader.x, r.tableHeader.y);
    // The renderer reports areas for the mouse as it draws; paper has no use for them, so the list
    // is dropped. The other drawing methods do the same.
    MouseRegionList regions;
    visualizer->renderListHeader(cr, r.tableHeader.GetSize(), regions, layout->tableManager());
    // Flushed before cairo_restore, so that anything still queued is drawn under this clip and
    // offset.
    visualizer->flushRenderQueue(cr);
    cairo_restore(cr);
    strokeOutline(cr, r.tableHeader, 1);
}

void QuorviaPrintout::drawTableCells(cairo_t* cr, const PageRegions& r)
{
    ScheduleVisualizer* visualizer = view_->getVisualizer();
    if (!visualizer)
        return;
    cairo_save(cr);
    clipTo(cr, r.tableCells);
    // The renderer places rows by their offset in the whole table, so the page's first row is
    // moved up to the region's top. With the region at y = 60 and a first row offset of 500, a row
    // at 520 lands at 80.
    cairo_translate(cr, r.tableCells.x, r.tableCells.y - r.firstRowOffset);
    MouseRegionList regions;
    visualizer->renderListCells(cr, wxPoint(0, r.firstRowOffset), r.tableCells.GetSize(), false,
                                printedColumns_, false, regions);
    visualizer->flushRenderQueue(cr);
    cairo_restore(cr);
    strokeOutline(cr, r.tableCells, 1);
}

void QuorviaPrintout::drawLineNumbers(cairo_t* cr, const PageRegions& r)
{
    ScheduleVisualizer* visualizer = view_->getVisualizer();
    if (!visualizer)
        return;
    // The numbers sit beside the chart: the left column's at its right
    // edge, the right column's at its left edge.
    const std::pair<const wxRect*, bool> columns[] = {
        {r.leftLineNumbersShown ? &r.leftLineNumbers : nullptr, true},
        {r.rightLineNumbersShown ? &r.rightLineNumbers : nullptr, false},
    };
    // A null rectangle marks a column this page does not show. Both columns use the same row
    // offset as drawChart, so each number stays level with its row.
    for (const auto& [column, rightAligned] : columns) {
        if (!column)
            continue;
        cairo_save(cr);
        clipTo(cr, *column);
        cairo_translate(cr, column->x, column->y - r.firstRowOffset);
        MouseRegionList regions;
        visualizer->renderNetworkLineNumbers(cr, wxPoint(0, r.firstRowOffset), column->GetSize(),
                                             regions, 0, false, rightAligned);
        visualizer->flushRenderQueue(cr);
        cairo_restore(cr);
        strokeOutline(cr, *column, 1);
    }
}

void QuorviaPrintout::drawChart(cairo_t* cr, const PageRegions& r)
{
    ScheduleVisualizer* visualizer = view_->getVisualizer();
    if (!visualizer)
        return;
    const int x = usePrintScale(r);
    const int y = r.firstRowOffset;
    const int viewType = view_->getViewType();
    const wxPoint topLeft(x, y);
    const wxSize size = r.chart.GetSize();
    cairo_save(cr);
    clipTo(cr, r.chart);
    // Moves chart position (x, y) onto the region's corner. With the region at 200 and x at 760,
    // chart position 800 lands at 240.
    cairo_translate(cr, r.chart.x - x, r.chart.y - y);
    MouseRegionList regions;
    visualizer->renderItems(cr, regions, viewType, topLeft, size, false);
    if (view_->layoutShowsRelationships())
        visualizer->renderBarchartRelationships(cr, regions, viewType, topLeft, size);
    visualizer->renderDataDateLine(cr, topLeft, size, regions);
    visualizer->renderNonWorkDays(cr, topLeft, size);
    visualizer->renderProjectStartLine(cr, topLeft, size);
    visualizer->renderProjectFinishLine(cr, topLeft, size);
    visualizer->renderTodayLine(cr, topLeft, size);
    visualizer->renderSightlines(cr, topLeft, size);
    // These three calls are given no area, so the clip alone keeps their output inside this page's
    // part of the chart.
    if (viewType == 1) {
        visualizer->renderNetworkCodeHeadings(cr, regions);
        visualizer->renderNetworkLooseTexts(cr, regions);
        visualizer->renderNetworkLooseImages(cr, regions);
    }
    // Comes before both the cairo restore and restoreScale, so queued drawing still finds the
    // clip, the offset and the print scale in place.
    visualizer->flushRenderQueue(cr);
    cairo_restore(cr);
    restoreScale();
    strokeOutline(cr, r.chart, 1);
}

void QuorviaPrintout::drawResourceLegend(cairo_t* cr, const PageRegions& r)
{
    const ResourceGraphPane* pane = resourceGraphPane(view_->getResourceWindow());
    wxString title, text;
    if (!pane || !pane->paperLegend(title, text))
        return;
    const wxRect& legend = r.resourceLegend;
    const wxFont titleFont(wxFontInfo(11).Family(wxFONTFAMILY_DEFAULT).Bold().FaceName("Arial"));
    const wxFont textFont(wxFontInfo(10).Family(wxFONTFAMILY_DEFAULT).FaceName("Arial"));
    // The name heads the figures: measured by its ink alone, it would sit
    // on their first line (its tails a point or two above their tops, less
    // than the figures' own line spacing), so the figures start a little
    // further down.
    const int headingGap = 6;
    // Measured on the page's own context, so that the height fits the text as it is drawn there.
    const int titleHeight = quelb::measureText(title, titleFont, cr).GetHeight();
    const int figuresTop = titleHeight + headingGap;
    cairo_save(cr);
    clipTo(cr, legend);
    RO_Text(cr, legend.x + 5, legend.y + 5, title, 1, *wxBLACK, titleFont).execute(cr);
    // With a title 14 high the figures start 25 below the legend's top. In a legend 120 high they
    // get 120 - 20 - 11 = 89 and end at 114, which leaves 6 free at the bottom, the same as at the
    // right.
    RO_ClippedText(cr, legend.x + 5, legend.y + figuresTop + 5, legend.width - 11,
                   legend.height - figuresTop - 11, text, 1, 0, *wxBLACK, textFont)
        .execute(cr);
    cairo_restore(cr);
}

void QuorviaPrintout::drawResourceGraph(cairo_t* cr, const PageRegions& r)
{
    ScheduleVisualizer* visualizer = view_->getVisualizer();
    const ResourceGraphPane* pane = resourceGraphPane(view_->getResourceWindow());
    if (visualizer && pane) {
        // The graph shares the chart's time axis: the page's left edge is
        // the same chart position as on the chart's pages of this slice.
        const int x = usePrintScale(r);
        cairo_save(cr);
        clipTo(cr, r.resourceGraph);
        // Only x carries a chart position; the graph's height is drawn from 0 at the region's top.
        // The frame below is stroked even when there is no graph to draw.
        cairo_translate(cr, r.resourceGraph.x - x, r.resourceGraph.y);
        pane->drawOnPaper(cr, x, 0, r.resourceGraph.width, r.resourceGraph.height, *visualizer);
        cairo_restore(cr);
        restoreScale();
    }
    strokeOutline(cr, r.resourceGraph, 1);
}

int printToPdf(ProjectView& view, const wxString& path, wxString* error)
{
    // Every failure leaves through here, so -1 and the error text go together; a caller that
    // passes no `error` just gets the -1.
    auto fail = [&](const wxString& text) {
        if (error)
            *error = text;
        return -1;
    };
    const ViewPrintSettings& settings = printSettingsOf(view);
    // The paper in points, from its size in tenths of millimetres: Letter
    // is 215.9 millimetres wide, not 215. Landscape turns it.
    wxPrintPaperDatabase* papers = wxThePrintPaperDatabase;
    // Used when the paper is neither in the database nor given with a size of its own. The
    // orientation below still turns it.
    wxSize paperTenths(2970, 2100);
    wxPrintPaperType* paper =
        papers ? papers->FindPaperType(settings.printData.GetPaperId()) : nullptr;
    if (paper)
        paperTenths = paper->GetSize();
    else if (settings.printData.GetPaperSize().x > 0 && settings.printData.GetPaperSize().y > 0)
        paperTenths = settings.printData.GetPaperSize() * 10;  // a paper without a name
    // Swaps only when the sides contradict the orientation, so a paper already stored as landscape
    // is not turned back.
    if (settings.printData.GetOrientation() == wxLANDSCAPE && paperTenths.x < paperTenths.y)
        std::swap(paperTenths.x, paperTenths.y);
    if (settings.printData.GetOrientation() == wxPORTRAIT && paperTenths.x > paperTenths.y)
        std::swap(paperTenths.x, paperTenths.y);
    // There are 254 tenths of a millimetre and 72 points to the inch: Letter's 2159 becomes 612
    // points.
    const double widthPt = paperTenths.x / 254.0 * 72.0;
    const double heightPt = paperTenths.y / 254.0 * 72.0;

    QuorviaPrintout printout(view.GetDocument() ? view.GetDocument()->GetUserReadableName()
                                                : wxString("Quorvia"),
                             &view);
    // The file is paper too: no selection marks.
    const PrintJob job(view, printout);
    PrintGeometry geometry;
    geometry.screenPpi = 96;
    // A PDF surface in cairo counts in points, so one device pixel of the plan is one point.
    geometry.printerPpi = 72;
    // Rounded down, so the planned page never exceeds the paper: A4's 595.28 points become 595,
    // while the surface keeps the fraction.
    geometry.pageWidth = static_cast<int>(widthPt);
    geometry.pageHeight = static_cast<int>(heightPt);
    const wxPageSetupDialogData& setup = settings.pageSetup;
    if (!printout.planPages(geometry, setup.GetMarginTopLeft().x, setup.GetMarginTopLeft().y,
                            setup.GetMarginBottomRight().x, setup.GetMarginBottomRight().y))
        return fail(printout.refusal());
    const int pages = printout.plan().pageCount();
    if (pages < 1)
        return fail("There is nothing to print.");

    const wxFileName target(path);
    const wxString temporary = target.GetFullPath() + ".part";
    cairo_surface_t* surface =
        cairo_pdf_surface_create(temporary.utf8_str().data(), widthPt, heightPt);
    // cairo hands back an error surface rather than null on failure, so the status is the test.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return fail(wxString::Format("Cannot write %s.", target.GetFullPath()));
    }
    cairo_t* cr = cairo_create(surface);
    // Unlike OnPrintPage, no DC factor is needed, because the context's unit is already one page
    // pixel.
    const double scale = printout.plan().userScale() * printout.plan().deviceRatio();
    bool ok = true;
    for (int page = 1; page <= pages && ok; ++page) {
        ok = printout.renderPage(page, cr, scale);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes out what is left of the file, so a full disk may show only now. The status
    // is therefore read after it and before the surface is destroyed.
    cairo_surface_finish(surface);
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // The rename runs only if all pages were drawn and written, so until then an earlier file at
    // the target stays untouched. On either failure the partial file is removed.
    if (!ok || !wxRenameFile(temporary, target.GetFullPath(), true)) {
        wxRemoveFile(temporary);
        return fail(wxString::Format("Cannot write %s.", target.GetFullPath()));
    }
    return pages;
}
