#include "view/visualwindow.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/image.h>

#include "chart/renderstatistics.h"
#include "chart/schedulevisualizer.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "project/projectdata.h"
#include "view/mouseaction.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(ProjectViewVisualWindow, wxHVScrolledWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(ProjectViewVisualWindow, wxHVScrolledWindow)
    EVT_PAINT(ProjectViewVisualWindow::onPaint)
    EVT_ERASE_BACKGROUND(ProjectViewVisualWindow::onEraseBackground)
    EVT_IDLE(ProjectViewVisualWindow::onIdle)
    EVT_SCROLLWIN(ProjectViewVisualWindow::onScroll)
    EVT_MOUSE_EVENTS(ProjectViewVisualWindow::onMouse)
    EVT_MOUSEWHEEL(ProjectViewVisualWindow::onMouseWheel)
    EVT_LEAVE_WINDOW(ProjectViewVisualWindow::onLeaveWindow)
    EVT_MOUSE_CAPTURE_LOST(ProjectViewVisualWindow::onCaptureLost)
    EVT_KEY_DOWN(ProjectViewVisualWindow::onKeyDown)
    EVT_CHAR(ProjectViewVisualWindow::onChar)
    EVT_SIZE(ProjectViewVisualWindow::onSize)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // Scroll handling of every canvas: a scroll caused by a scroll is ignored.
    int scrollDepth = 0;

    // Rows of a view without an organization, and the spare rows below the
    // last organized row when the organization has none to copy.
    constexpr int kDefaultRowHeight = 20;

}  // namespace

ProjectViewVisualWindow::ProjectViewVisualWindow() = default;

ProjectViewVisualWindow::ProjectViewVisualWindow(wxWindow* parent, ProjectView* view)
    : wxHVScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS,
                         "panel"),
      visualizer_(view ? view->getVisualizer() : nullptr),
      view_(view)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A horizontal scroll moves the pixels already drawn, a vertical one
    // repaints (the rows to the left scroll with it).
    EnablePhysicalScrolling(false, true);
    SetRowColumnCount(1 + kSpareRows, 1);
}

ProjectViewVisualWindow::~ProjectViewVisualWindow() = default;

// --- Geometry ----------------------------------------------------------------

wxCoord ProjectViewVisualWindow::OnGetRowHeight(size_t row) const
{
    const Organization* organization = view_ ? view_->getOrganization() : nullptr;
    if (!organization || organization->rowCount() <= 0)
        return kDefaultRowHeight;
    const int rows = organization->rowCount();
    const int index = row < static_cast<size_t>(rows) ? static_cast<int>(row) : rows - 1;
    return std::max(1, static_cast<int>(organization->rowHeight(index)));
}

wxCoord ProjectViewVisualWindow::OnGetColumnWidth(size_t) const
{
    return kColumnWidth;
}

const RowOffsets* ProjectViewVisualWindow::rowOffsets() const
{
    // The bar chart's rows change only with its organization; the network's
    // follow the zoom, and are few.
    const Organization* organization = view_ ? view_->getOrganization() : nullptr;
    if (!organization || organization->kind() != OrganizationKind::BarChart)
        return nullptr;
    if (!rowOffsets_.holds(organization, organization->generation())) {
        const int rows = std::max(organization->rowCount(), 0);
        std::vector<int> heights(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i)
            heights[static_cast<size_t>(i)] = OnGetRowHeight(static_cast<size_t>(i));
        rowOffsets_.take(organization, organization->generation(), heights,
                         OnGetRowHeight(static_cast<size_t>(rows)));
    }
    return &rowOffsets_;
}

int ProjectViewVisualWindow::rowTop(int row) const
{
    if (const RowOffsets* offsets = rowOffsets())
        return offsets->top(row);
    int top = 0;
    for (int i = 0; i < row; ++i)
        top += OnGetRowHeight(static_cast<size_t>(i));
    return top;
}

int ProjectViewVisualWindow::rowAt(int y) const
{
    const int rows = static_cast<int>(GetRowCount());
    if (const RowOffsets* offsets = rowOffsets())
        return offsets->rowAt(y, rows);
    int top = 0;
    for (int i = 0; i < rows; ++i) {
        top += OnGetRowHeight(static_cast<size_t>(i));
        if (y < top)
            return i;
    }
    return std::max(rows - 1, 0);
}

wxPoint ProjectViewVisualWindow::toLogical(int x, int y) const
{
    return wxPoint(x + horizontalOffset(), y + verticalOffset());
}

wxPoint ProjectViewVisualWindow::toDevice(int x, int y) const
{
    return wxPoint(x - horizontalOffset(), y - verticalOffset());
}

int ProjectViewVisualWindow::horizontalOffset() const
{
    return firstColumn() * kColumnWidth;
}

int ProjectViewVisualWindow::verticalOffset() const
{
    return rowTop(firstRow());
}

namespace {

int currentType(const ProjectView* view, int viewType)
{
    if (viewType == -1)
        return view ? view->getViewType() : 0;
    return viewType;
}

}  // namespace

int ProjectViewVisualWindow::firstColumn(int viewType) const
{
    const int type = currentType(view_, viewType);
    if (type != 0 && type != 1)
        return static_cast<int>(GetVisibleColumnsBegin());
    const int last = std::max(static_cast<int>(GetColumnCount()) - 1, 0);
    return std::min(static_cast<int>(firstUnits_[type * 2]), last);
}

int ProjectViewVisualWindow::firstRow(int viewType) const
{
    const int type = currentType(view_, viewType);
    if (type != 0 && type != 1)
        return static_cast<int>(GetVisibleRowsBegin());
    const int last = std::max(static_cast<int>(GetRowCount()) - 1, 0);
    return std::min(static_cast<int>(firstUnits_[type * 2 + 1]), last);
}

void ProjectViewVisualWindow::setFirstColumn(int unit, int viewType)
{
    const int type = currentType(view_, viewType);
    if (type == 0 || type == 1)
        firstUnits_[type * 2] = static_cast<unsigned>(std::max(unit, 0));
}

void ProjectViewVisualWindow::setFirstRow(int unit, int viewType)
{
    const int type = currentType(view_, viewType);
    if (type == 0 || type == 1)
        firstUnits_[type * 2 + 1] = static_cast<unsigned>(std::max(unit, 0));
}

void ProjectViewVisualWindow::scrollToUnits(int row, int column)
{
    row = std::clamp(row, 0, std::max(static_cast<int>(GetRowCount()) - 1, 0));
    column = std::clamp(column, 0, std::max(static_cast<int>(GetColumnCount()) - 1, 0));
    setFirstRow(row);
    setFirstColumn(column);
    ScrollToRowColumn(static_cast<size_t>(row), static_cast<size_t>(column));
    if (view_)
        view_->syncChildOffsets();
    Refresh(false);
}

wxSize ProjectViewVisualWindow::estimatedTotalSize() const
{
    return wxSize(EstimateTotalWidth(), EstimateTotalHeight());
}

void ProjectViewVisualWindow::updateScrollbars(bool keepPosition)
{
    const wxSize client = GetClientSize();
    double finishX = 0;
    if (ActivityManager* schedule = view_ ? view_->activityManager() : nullptr) {
        const auto finish = schedule->projectFinish();
        if (!finish.is_special() && visualizer_)
            finishX = visualizer_->timeToDevice(finish);
    }
    int columns = std::max(client.GetWidth() / kColumnWidth + 1,
                           static_cast<int>(std::trunc(finishX / kColumnWidth * 4.0 / 3.0)));
    if (columns <= 0)
        columns = 1;
    const Organization* organization = view_ ? view_->getOrganization() : nullptr;
    int rows = organization ? organization->rowCount() : 0;
    if (rows <= 0)
        rows = 1;

    const int firstBefore = static_cast<int>(GetVisibleRowsBegin());
    SetRowColumnCount(static_cast<size_t>(rows + kSpareRows), static_cast<size_t>(columns));

    if (keepPosition) {
        // All rows fit: nothing to scroll to vertically.
        if (rowTop(rows) < client.GetHeight())
            setFirstRow(0);
        ScrollToRowColumn(static_cast<size_t>(firstRow()), static_cast<size_t>(firstColumn()));
        // Fewer or lower rows than before (a filter, the update period) end
        // higher up: the scroller stops where the last ones fill the window,
        // and the table, the line numbers and the chart's own drawing follow
        // it there instead of staying past the end, blank.
        if (measuredHeight_ >= 0 && rowTop(rows) < measuredHeight_)
            setFirstRow(static_cast<int>(GetVisibleRowsBegin()));
    }
    measuredHeight_ = rowTop(rows);
    if (firstBefore >= rows) {
        wxScrollWinEvent lineUp(wxEVT_SCROLLWIN_LINEUP, 0, wxVERTICAL);
        lineUp.SetEventObject(this);
        GetEventHandler()->ProcessEvent(lineUp);
    }
    if (view_)
        view_->syncChildOffsets();
}

// --- Paint -------------------------------------------------------------------

VisibleRect ProjectViewVisualWindow::prepareBuffer()
{
    regions_.reset();
    const wxSize client = GetClientSize();
    const int w = std::max(client.GetWidth(), 1);
    const int h = std::max(client.GetHeight(), 1);
    buffer_.ensure(client);
    return VisibleRect{0, 0, w, h, horizontalOffset(), verticalOffset()};
}

int ProjectViewVisualWindow::renderToBuffer()
{
    RenderStatistics& statistics = RenderStatistics::shared();
    statistics.startFrame();
    const VisibleRect rect = prepareBuffer();
    cairo_t* context = cairo_create(buffer_.surface());
    cairo_save(context);
    cairo_translate(context, -rect.xOffset, -rect.yOffset);
    cairo_rectangle(context, rect.xOffset, rect.yOffset, rect.width, rect.height);
    cairo_clip(context);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    renderChart(context, rect);
    renderNetworkExtras(context, rect);
    const int drawn = visualizer_ ? visualizer_->flushRenderQueue(context) : 0;
    cairo_restore(context);
    statistics.finishFrame(drawn);
    if (view_ && view_->showFps()) {
        cairo_save(context);
        statistics.renderOverlay(context, wxRealPoint(rect.width - 5, rect.height - 5));
        cairo_restore(context);
    }
    cairo_destroy(context);
    cairo_surface_flush(buffer_.surface());
    regions_.sort();
    return drawn;
}

// The passes of the chart, each given the visible area in canvas
// coordinates, in drawing order:
//   1. the rows: bars or network nodes (renderItems, on screen);
//   2. when the layout shows relationships, the bar-chart relationships;
//   3. the vertical lines: data date, non-work days, project start and
//      finish, today, sight lines;
//   4. the project's balloon notes;
//   5. the feedback of the mouse action in progress.
void ProjectViewVisualWindow::renderChart(cairo_t* context, const VisibleRect& rect)
{
    if (!visualizer_ || !view_)
        return;
    const wxPoint topLeft(rect.x + rect.xOffset, rect.y + rect.yOffset);
    const wxSize area(rect.width, rect.height);
    const int viewType = view_->getViewType();

    visualizer_->renderItems(context, regions_, viewType, topLeft, area, true);
    if (view_->layoutShowsRelationships())
        visualizer_->renderBarchartRelationships(context, regions_, viewType, topLeft, area);

    visualizer_->renderDataDateLine(context, topLeft, area, regions_);
    visualizer_->renderNonWorkDays(context, topLeft, area);
    visualizer_->renderProjectStartLine(context, topLeft, area);
    visualizer_->renderProjectFinishLine(context, topLeft, area);
    visualizer_->renderTodayLine(context, topLeft, area);
    visualizer_->renderSightlines(context, topLeft, area);

    if (ProjectData* project = view_->project())
        visualizer_->renderBalloonNotes(context, regions_, view_->getViewType(),
                                        project->balloonNotes());
    visualizer_->renderInteractionFeedback(context, wxRealPoint(topLeft.x, topLeft.y),
                                           wxRealPoint(area.GetWidth(), area.GetHeight()));
}

// Network only: code headings, loose texts, then loose images.
void ProjectViewVisualWindow::renderNetworkExtras(cairo_t* context, const VisibleRect&)
{
    if (!visualizer_ || !view_ || view_->getViewType() != 1)
        return;
    visualizer_->renderNetworkCodeHeadings(context, regions_);
    visualizer_->renderNetworkLooseTexts(context, regions_);
    visualizer_->renderNetworkLooseImages(context, regions_);
}

void ProjectViewVisualWindow::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    renderToBuffer();
    const wxSize client = GetClientSize();
    auto* target = static_cast<cairo_t*>(dc.GetImpl() ? dc.GetImpl()->GetCairoContext() : nullptr);
    if (target) {
        cairo_save(target);
        cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(target, buffer_.surface(), 0, 0);
        cairo_rectangle(target, 0, 0, client.GetWidth(), client.GetHeight());
        cairo_fill(target);
        cairo_restore(target);
    } else {
        buffer_.paintOnto(dc, client);
    }
}

// --- Scrolling ---------------------------------------------------------------

namespace {

// What was typed into the field open on a node is kept before the chart
// moves under it, as a click elsewhere keeps it: the field would stay where
// it is while its node moves away. False, the field open and the user told
// why, when typing a pane refuses holds it back: the chart stays.
bool keepsNodeField(ProjectView* view)
{
    return !view || !view->textEditor() || view->commitTextEdit();
}

int scrolledTo(const wxScrollWinEvent& event, int first, int count, int page)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP)
        return 0;
    if (type == wxEVT_SCROLLWIN_BOTTOM)
        return count;
    if (type == wxEVT_SCROLLWIN_LINEUP)
        return std::max(first - 1, 0);
    if (type == wxEVT_SCROLLWIN_LINEDOWN)
        return first + 1;
    // A page keeps one unit of the last page in view, as the scroller does.
    if (type == wxEVT_SCROLLWIN_PAGEUP)
        return std::max(first - std::max(page - 1, 1), 0);
    if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        return first + std::max(page - 1, 1);
    return event.GetPosition();
}

}  // namespace

void ProjectViewVisualWindow::onScroll(wxScrollWinEvent& event)
{
    if (scrollDepth != 0) {
        event.Skip();
        return;
    }
    if (!keepsNodeField(view_)) {
        // The toolkit's bar has moved already: back to where the chart
        // stays.
        const int orientation = event.GetOrientation();
        SetScrollPos(orientation,
                     static_cast<int>(orientation == wxHORIZONTAL ? GetVisibleColumnsBegin()
                                                                  : GetVisibleRowsBegin()));
        return;
    }
    // The scroller moves its thumb (and, horizontally, the pixels) after
    // this handler. A scroll is no change to the project: the position is
    // written with the next save all the same.
    event.Skip();
    ++scrollDepth;
    if (event.GetOrientation() == wxHORIZONTAL) {
        const int count = static_cast<int>(GetColumnCount());
        const int page = static_cast<int>(GetVisibleColumnsEnd() - GetVisibleColumnsBegin());
        setFirstColumn(
            std::min(scrolledTo(event, firstColumn(), count, page), std::max(count - 1, 0)));
    } else {
        const int count = static_cast<int>(GetRowCount());
        const int page = static_cast<int>(GetVisibleRowsEnd() - GetVisibleRowsBegin());
        setFirstRow(std::min(scrolledTo(event, firstRow(), count, page), std::max(count - 1, 0)));
    }
    if (view_)
        view_->syncChildOffsets();
    Refresh(false);
    --scrollDepth;
    CallAfter(&ProjectViewVisualWindow::adoptScrollerPosition);
}

void ProjectViewVisualWindow::onMouseWheel(wxMouseEvent& event)
{
    if (!keepsNodeField(view_))
        return;
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL || event.ShiftDown()) {
        // Sideways, as over the table: a horizontal wheel turned right, or
        // the wheel turned towards the user with Shift, shows what lies to
        // the right. Not skipped: the scroller would move the rows.
        const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
        sidewaysRotation_ += event.GetWheelRotation();
        const int notches = sidewaysRotation_ / delta;
        sidewaysRotation_ -= notches * delta;
        const int steps = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? notches : -notches;
        scrollColumnsBy(steps * std::max(event.GetColumnsPerAction(), 1));
        return;
    }
    // The scroller turns the wheel into rows after this handler.
    event.Skip();
    CallAfter(&ProjectViewVisualWindow::adoptScrollerPosition);
}

void ProjectViewVisualWindow::scrollRowsBy(int rows)
{
    if (rows == 0 || !keepsNodeField(view_))
        return;
    ScrollRows(rows);
    adoptScrollerPosition();
}

void ProjectViewVisualWindow::scrollColumnsBy(int columns)
{
    if (columns == 0 || !keepsNodeField(view_))
        return;
    ScrollColumns(columns);
    adoptScrollerPosition();
}

void ProjectViewVisualWindow::adoptScrollerPosition()
{
    const int row = static_cast<int>(GetVisibleRowsBegin());
    const int column = static_cast<int>(GetVisibleColumnsBegin());
    if (row == firstRow() && column == firstColumn())
        return;
    setFirstRow(row);
    setFirstColumn(column);
    if (view_)
        view_->syncChildOffsets();
    Refresh(false);
}

void ProjectViewVisualWindow::onSize(wxSizeEvent& event)
{
    Refresh(false);
    event.Skip();
}

void ProjectViewVisualWindow::onCaptureLost(wxMouseCaptureLostEvent&)
{
    if (view_)
        view_->releaseMouseCaptures();
    ActiveMouseAction::reset();
}
