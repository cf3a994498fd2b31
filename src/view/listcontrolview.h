// The activity table left of the bar chart: the rows of the current
// organization in the layout's columns. It keeps no vertical scroll state:
// it draws at the chart canvas's vertical offset, so its rows always line
// up with the bars, and it scrolls sideways with the table panel it sits
// in. It selects on control-click, starts editing on Return or a typed
// character, moves the focused column with the arrow keys and Tab, the
// current row with Up and Down, a page at a time and to either end
// (tablejumps.h), hands the wheel to the canvas and offers the edit
// commands on a right click.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include "view/backbuffer.h"

#include <cairo.h>
#include <wx/panel.h>

#include "chart/mouseregions.h"
#include "command/activityselection.h"
#include "layout/column.h"
#include "view/visualwindow.h"

class ProjectView;
class ScheduleVisualizer;
class wxMenu;
class wxScrolledWindow;

class ListControlView : public wxPanel, public KeyboardWindow {
public:
    ListControlView();
    // `parent` is the view's table panel, whose sideways scrolling the
    // table follows.
    ListControlView(wxWindow* parent, ProjectView* view, wxWindowID id = wxID_ANY,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxBORDER_NONE | wxWANTS_CHARS, const wxString& name = "panel");
    ~ListControlView() override;

    // Resets the regions, makes sure the back buffer covers the client area
    // (it only ever grows) and answers the visible part of the table: the
    // client size at the table panel's sideways scroll and the canvas's
    // vertical offset.
    VisibleRect prepareBuffer();
    // One paint into the back buffer, without copying it to the screen;
    // answers the number of render operations drawn.
    int renderToBuffer();
    cairo_surface_t* buffer() const { return buffer_.surface(); }
    wxSize bufferSize() const { return buffer_.size(); }
    MouseRegionList& regions() { return regions_; }

    // Table coordinates of a client point.
    wxPoint toTable(const wxPoint& client) const;

    // The focused field after moving `step` columns (-1 left, +1 right),
    // wrapping at both ends; none when the field is not among the columns.
    static std::optional<FocusedField> steppedField(const std::vector<ViewableColumn>& columns,
                                                    const FocusedField& field, int step);
    // Tab and keypad Tab are Right, or Left with shift; other codes as
    // they are.
    static int navigationKey(int keyCode, bool shift);

    bool emptyAreaPressed() const { return emptyAreaPress_; }
    // The context menu the last right release built; with menus off (for
    // tests) it is built but not shown.
    void setShowMenus(bool show) { showMenus_ = show; }
    wxMenu* lastMenu() const { return lastMenu_.get(); }
    const wxString& tooltipText() const { return tooltip_; }
    ProjectView* view() const { return view_; }

private:
    void onPaint(wxPaintEvent& event);
    void onEraseBackground(wxEraseEvent&) {}
    void onMouse(wxMouseEvent& event);
    void dispatchMouse(wxMouseEvent& event);
    // Rolls a group heading up, or expands it when it is rolled up.
    void toggleGroup(const std::vector<std::pair<wxString, wxString>>& path);
    void onMouseWheel(wxMouseEvent& event);
    void onSize(wxSizeEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);
    void onChar(wxKeyEvent& event);
    void onFormatColumns(wxCommandEvent& event);

    ScheduleVisualizer* visualizer_ = nullptr;
    ProjectView* view_ = nullptr;
    BackBuffer buffer_;
    MouseRegionList regions_;
    bool emptyAreaPress_ = false;
    // Wheel rotation not yet turned into whole notches (high-resolution
    // wheels report parts of one).
    int wheelRotation_ = 0;
    int sidewaysRotation_ = 0;
    bool showMenus_ = true;
    std::unique_ptr<wxMenu> lastMenu_;
    wxString tooltip_;
    wxScrolledWindow* tablePanel_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ListControlView);
    wxDECLARE_EVENT_TABLE();
};

// Queues the visible rows of the table through the chart's table renderer.
int renderTableCells(ScheduleVisualizer& visualizer, cairo_t* context, const VisibleRect& visible,
                     MouseRegionList& regions);
