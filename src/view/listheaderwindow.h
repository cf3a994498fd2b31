// The strip of column headers above the activity table, in the same
// sideways-scrolled table panel, so headers and cells scroll together. It
// draws the active layout's header row, tells by its regions whether the
// pointer is on a column's right edge (resize) or its body (move), opens
// the Format window on its Columns page on a double click on a column and
// offers "Format Columns..." on a right click.
#pragma once

#include <memory>

#include <cairo.h>
#include <wx/cursor.h>
#include <wx/panel.h>

#include "chart/mouseregions.h"

class ProjectView;
class ScheduleVisualizer;
class TableManager;
class wxMenu;
class wxScrolledWindow;

class ListHeaderWindow : public wxPanel {
public:
    // Parts of a header region.
    enum Part : int { Body = 1, RightEdge = 2 };
    // A column dragged by its edge stays within these widths.
    static constexpr int kMinColumnWidth = 10;
    static constexpr int kMaxColumnWidth = 500;

    // `parent` is the view's table panel, whose sideways scrolling the
    // header follows.
    ListHeaderWindow(wxWindow* parent, ProjectView* view, wxWindowID id = wxID_ANY,
                     const wxPoint& position = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
                     const wxString& name = "panel");

    // Only drawn and clicked: the keys stay where the user types.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // The width of a column dragged by its right edge: the pointer's travel
    // since the press (both unscrolled) added to the width at the press.
    static int stretchedWidth(double pointerX, double pressX, double widthAtPress);

    // How far the table is scrolled sideways under this window's client x
    // 0, in pixels: header x = client x + this.
    int horizontalOffset() const;
    wxPoint toHeader(const wxPoint& client) const;

    // The region under a client point, and the part of it hit.
    const MouseRegion* regionAt(const wxPoint& client, int* part = nullptr);
    MouseRegionList& regions() { return regions_; }

    // One paint's drawing onto a context whose origin is the client area's
    // top-left corner: resets the regions, draws the header row scrolled
    // sideways, sorts the regions.
    void renderInto(cairo_t* context, const wxSize& size);

    ProjectView* view() const { return view_; }
    // The stock cursor the last mouse event chose.
    wxStockCursor currentCursor() const { return cursor_; }

    // The context menu of the last right click is kept; with showing off
    // it is built but not popped up (a popup runs a loop of its own).
    void setShowMenus(bool show) { showMenus_ = show; }
    wxMenu* lastMenu() const { return lastMenu_.get(); }

private:
    void onPaint(wxPaintEvent& event);
    void onEraseBackground(wxEraseEvent&) {}
    void onMouse(wxMouseEvent& event);
    void dispatchMouse(wxMouseEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);
    void onFormatColumns(wxCommandEvent& event);
    void onLeaveWindow(wxMouseEvent& event);

    ScheduleVisualizer* visualizer_ = nullptr;
    MouseRegionList regions_;
    ProjectView* view_ = nullptr;
    wxScrolledWindow* tablePanel_ = nullptr;
    wxStockCursor cursor_ = wxCURSOR_ARROW;
    bool showMenus_ = true;
    std::unique_ptr<wxMenu> lastMenu_;

    wxDECLARE_EVENT_TABLE();
};

// Queues the header row of the table, with a region per column, through the
// chart's table renderer.
void renderTableHeader(ScheduleVisualizer& visualizer, cairo_t* context, const wxSize& size,
                       MouseRegionList& regions, const TableManager& table);
