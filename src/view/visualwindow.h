// The chart canvas of a project view: one window scrolled by rows and by
// columns that shows the bar chart or the network diagram, whichever the
// active layout's view type names. Everything on it is drawn by the view's
// schedule visualizer into a back buffer that is then copied to the window.
//
// Columns are 15 pixels wide; rows are as high as the current organization
// says, with ten spare rows below the last. The canvas remembers its first
// row and column for each view type, so switching between bar chart and
// network returns to where each was. The activity table and the network
// line numbers draw at this window's vertical offset.
#pragma once

#include <memory>

#include <cairo.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/vscroll.h>

#include "chart/mouseregions.h"
#include "view/backbuffer.h"
#include "view/rowoffsets.h"
#include "view/viewkeyboard.h"

class MR_NetworkActivity;
class ProjectView;
class ScheduleVisualizer;
class wxMenu;

// The visible area of a paint in device pixels plus the offsets of the
// canvas at that time.
struct VisibleRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
};

// The cursors the canvas shows over what lies under the pointer when no
// mouse action runs.
enum class CanvasCursor {
    Unchanged,
    Arrow,
    SizeWE,
    SizeNS,
    Sizing,
    Hand,
    SizeNWSE,
    SizeNESW,
    NetworkActivity,
    NetworkActivityFS,
    NetworkText,
    NetworkTextHover,
    NetworkImage,
};

class ProjectViewVisualWindow : public wxHVScrolledWindow, public KeyboardWindow {
public:
    static constexpr int kColumnWidth = 15;
    static constexpr int kSpareRows = 10;

    ProjectViewVisualWindow();
    ProjectViewVisualWindow(wxWindow* parent, ProjectView* view);
    ~ProjectViewVisualWindow() override;

    // Canvas coordinates are device (client) coordinates plus the offsets.
    wxPoint toLogical(int x, int y) const;
    wxPoint toDevice(int x, int y) const;
    // Pixels before the current view type's stored first column and row.
    int horizontalOffset() const;
    int verticalOffset() const;

    // The stored first visible unit of a view type (-1 the current one),
    // limited to the unit count minus one; other view types answer the
    // scroller's own first visible unit.
    int firstColumn(int viewType = -1) const;
    int firstRow(int viewType = -1) const;
    // Types 0 and 1 store the unit; other types store nothing.
    void setFirstColumn(int unit, int viewType = -1);
    void setFirstRow(int unit, int viewType = -1);

    // The canvas y of the top of a row, and the row at a canvas y (the
    // last row for a y below all rows).
    int rowTop(int row) const;
    int rowAt(int y) const;

    // Scrolls so that the row and column (each held within the counts) come
    // first, remembering them for the current view type.
    void scrollToUnits(int row, int column);

    // Scrolls `rows` rows down (up when negative) as the wheel over the
    // canvas does, within the rows there are; the table and the line
    // numbers follow.
    void scrollRowsBy(int rows);
    // Scrolls `columns` columns to the right (left when negative), as Shift
    // and the wheel over the canvas do; the timescale follows.
    void scrollColumnsBy(int columns);

    // The scrollers' estimate of the total size in pixels.
    wxSize estimatedTotalSize() const;
    // Recomputes the row and column counts from the project finish and the
    // current organization; with `keepPosition` scrolls back to the stored
    // first row and column.
    void updateScrollbars(bool keepPosition);

    // Resets the regions, makes sure the back buffer covers the client area
    // (it only ever grows) and answers the visible rectangle.
    VisibleRect prepareBuffer();
    wxSize bufferSize() const { return buffer_.size(); }

    // The whole paint into the back buffer, without copying it to the
    // screen; answers the number of render operations drawn.
    int renderToBuffer();
    // The back buffer; null before the first paint.
    cairo_surface_t* buffer() const { return buffer_.surface(); }
    MouseRegionList& regions() { return regions_; }

    ProjectView* view() const { return view_; }

    // --- Mouse (visualwindowmouse.cpp) -------------------------------------
    // The hover cursor for a region (or none) in a view state: the view
    // type, the tool (0 edit, 1 draw activity, 2 draw text, 3 draw image),
    // whether the project is being updated and which loose text or image is
    // selected.
    struct HoverState {
        int viewType = 0;
        int tool = 0;
        bool updating = false;
        int selectedLooseText = -1;
        int selectedLooseImage = -1;
    };
    static CanvasCursor hoverCursor(const MouseRegion* region, const HoverState& state);
    static wxCursor cursorOf(CanvasCursor cursor);
    // The hover cursor the last event chose (Unchanged while an action
    // shows its own).
    CanvasCursor lastHoverCursor() const { return lastHover_; }
    // The tooltip text the last event set; empty when tooltips are off.
    const wxString& tooltipText() const { return tooltip_; }
    // The context menu as the last right release built it; for tests the
    // canvas can build it without showing it.
    void setShowMenus(bool show) { showMenus_ = show; }
    wxMenu* lastMenu() const { return lastMenu_.get(); }
    // Builds the bar-chart or network context menu for a point in canvas
    // coordinates and the region copy found there (or none).
    std::unique_ptr<wxMenu> buildBarchartMenu(const wxPoint& point, const MouseRegion* region);
    std::unique_ptr<wxMenu> buildNetworkMenu(const wxPoint& point, const MouseRegion* region);
    // The canvas point of the last right-click on the network.
    const wxPoint& contextPoint() const { return contextPoint_; }

protected:
    wxCoord OnGetRowHeight(size_t row) const override;
    wxCoord OnGetColumnWidth(size_t column) const override;
    void OnGetColumnsWidthHint(size_t, size_t) const override {}

private:
    // The passes of one paint, in drawing order.
    void renderChart(cairo_t* context, const VisibleRect& rect);
    void renderNetworkExtras(cairo_t* context, const VisibleRect& rect);
    // The pixel sum of the first `count` rows or columns.
    int rowsHeight(int count) const;
    // The bar chart's row tops, brought up to date; null for the network.
    const RowOffsets* rowOffsets() const;

    void onPaint(wxPaintEvent& event);
    void onEraseBackground(wxEraseEvent&) {}
    void onScroll(wxScrollWinEvent& event);
    void onMouseWheel(wxMouseEvent& event);
    // After the scroller moved: its first units become the stored ones.
    void adoptScrollerPosition();
    void onKeyDown(wxKeyEvent& event);
    void onChar(wxKeyEvent& event);
    void onSize(wxSizeEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);

    // The mouse dispatch and what it calls, in the order it calls them.
    void onMouse(wxMouseEvent& event);
    void dispatchMouse(wxMouseEvent& event);
    bool pressNetworkActivity(const wxMouseEvent& event, const MouseRegion* region);
    // A double click on a node's text box at full zoom opens the in-place
    // field with the current text.
    bool editNodeText(const wxMouseEvent& event, const MR_NetworkActivity& node);
    // The in-place field over the node's description box; false when the
    // node has none.
    bool openNodeTextEditor(const MR_NetworkActivity& node, bool description, bool prefill);
    // The network's drawing tools and its heading drag.
    bool startNetworkTool(const wxMouseEvent& event, const MouseRegion* region);
    bool startBarDrag(const wxMouseEvent& event, const MouseRegion* region);
    bool startDataDateDrag(const wxMouseEvent& event, const MouseRegion* region);
    bool startBoxSelect(const wxMouseEvent& event);
    bool startMiddleClick(const wxMouseEvent& event);
    // Stores a new action of this canvas and captures the mouse.
    bool startAction(std::shared_ptr<class MouseAction> action, bool capture = true);
    void updateCursor(const MouseRegion* region);
    void barchartClick(const wxMouseEvent& event, const wxPoint& point);
    void networkClick(const wxMouseEvent& event, const wxPoint& point);
    void balloonNoteMouse(const wxMouseEvent& event, const MouseRegion* region);
    // The tooltip from the texts of every region under the point.
    void showTooltips(const std::vector<MouseRegion*>& hits);
    void hideTooltips();
    void showCursorDate(const wxPoint& point);
    void showBarchartMenu(const wxMouseEvent& event, const MouseRegion* region);
    void showNetworkMenu(const wxMouseEvent& event, const MouseRegion* region);
    void popUp(std::unique_ptr<wxMenu> menu, const wxPoint& at);
    // The relationship items for the lines under the point.
    void appendRelationshipItems(wxMenu& menu, const wxPoint& point);
    void appendCommonItems(wxMenu& menu, bool network, const MouseRegion* region);
    void onLeaveWindow(wxMouseEvent& event);
    void onIdle(wxIdleEvent& event);

    BackBuffer buffer_;
    mutable RowOffsets rowOffsets_;
    // Bar-chart first column and row, network first column and row.
    unsigned firstUnits_[4] = {0, 0, 0, 0};
    ScheduleVisualizer* visualizer_ = nullptr;
    ProjectView* view_ = nullptr;
    MouseRegionList regions_;
    CanvasCursor lastHover_ = CanvasCursor::Arrow;
    wxString tooltip_;
    bool showMenus_ = true;
    std::unique_ptr<wxMenu> lastMenu_;
    // The canvas point of the last right-click on the network.
    wxPoint contextPoint_;
    // Sideways wheel rotation not yet turned into whole notches (fine
    // wheels report parts of one).
    int sidewaysRotation_ = 0;

    // The height of the rows at the last measure; -1 before the first.
    int measuredHeight_ = -1;

    wxDECLARE_DYNAMIC_CLASS(ProjectViewVisualWindow);
    wxDECLARE_EVENT_TABLE();
};
