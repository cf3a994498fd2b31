// The strip of three timescale tiers above the chart canvas. It shows a
// scene: a stage bound to the window holds one vertical box that stays at
// the visible part of the stage, and the box stacks a TierActor for each
// tier of a Timescale record, top first. The stage's horizontal origin is
// the chart's horizontal scroll position, so the tiers draw in the chart's
// device units and line up with the bars. The window makes itself exactly
// as tall as its tiers need. In a project view, a press of any button
// stretches the scale until a button is released, a double click opens the
// Format window on its Timescale page and a right click offers "Format
// Timescale...".
#pragma once

#include <memory>

#include <wx/panel.h>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include "layout/timescale.h"

class ProjectView;
class ScheduleVisualizer;
class wxMenu;
class TierActor;

namespace quelb {
class Stage;
class VBox;
class wxQuelbStage;
}  // namespace quelb

class TimescaleWindow : public wxPanel {
public:
    // Shows `timescale` (shared with its owner, the layout or a format
    // page's working copy) at the positions of `visualizer`. The window is
    // not laid out yet: its owner calls rebuild or relayout, or the first
    // size event does. The window must be placed in a sizer.
    TimescaleWindow(wxWindow* parent, ScheduleVisualizer* visualizer,
                    std::shared_ptr<Timescale> timescale, wxWindowID id = wxID_ANY,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0, const wxString& name = "panel");
    // The project view's timescale, at the view's chart positions.
    TimescaleWindow(wxWindow* parent, ProjectView* view, std::shared_ptr<Timescale> timescale,
                    wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0,
                    const wxString& name = "panel");
    // A preview of `timescale` (a format page's working copy) at the view's
    // chart positions: a drag on it stretches the chart's scale, which the
    // two share, but it offers no menu and opens no Format window.
    struct Preview {};
    TimescaleWindow(wxWindow* parent, ProjectView* view, std::shared_ptr<Timescale> timescale,
                    Preview, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0,
                    const wxString& name = "panel");
    ~TimescaleWindow() override;

    // Only drawn and clicked: the keys stay where the user types.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // The stage part of the scene; mouse actions connect to its signals.
    boost::shared_ptr<quelb::Stage> getStage() const;

    // Shows another record (the previous one is released) and rebuilds.
    void setTimescale(std::shared_ptr<Timescale> timescale);
    const std::shared_ptr<Timescale>& timescale() const { return timescale_; }

    // New tier actors from the record, then relayout.
    void rebuild();
    // Measures the tiers and sizes the window to their total height, which
    // it returns (also while another relayout is under way, when it only
    // measures).
    int relayout();

    // The chart's horizontal scroll position in device units.
    void setHorizontalOffset(int x);

    // The view whose chart the window labels; null for a window made
    // with a visualizer alone.
    ProjectView* view() const { return view_; }
    ScheduleVisualizer* visualizer() const { return visualizer_; }
    // Tier 0 is the top row; empty before the first build and for a tier
    // that is not shown.
    const boost::shared_ptr<TierActor>& tier(int index) const { return tiers_[index]; }

    // The stage reports a press or a release (tests call them directly).
    void pressed(double x) { onStageMouseDown(x, 0, 0); }
    void released() { onStageMouseUp(0, 0, 0); }

    // The context menu of the last right click is kept; with showing off
    // it is built but not popped up (a popup runs a loop of its own).
    void setShowMenus(bool show) { showMenus_ = show; }
    wxMenu* lastMenu() const { return lastMenu_.get(); }

private:
    void buildTiers();
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onStageMouseDown(double x, double y, int button);
    void onStageMouseUp(double x, double y, int button);
    // The stage hears the window's capture loss (and takes the event): a
    // stretch whose capture went ends with it.
    void onStageCaptureLost();
    void onRightUp(wxMouseEvent& event);
    void onDoubleClick(wxMouseEvent& event);

    ProjectView* view_ = nullptr;
    // A preview in the Format window stretches the view's scale but leaves
    // the keyboard on the window's controls.
    bool preview_ = false;
    ScheduleVisualizer* visualizer_;
    boost::shared_ptr<quelb::wxQuelbStage> stage_;
    boost::shared_ptr<quelb::VBox> box_;
    // Declared before the tiers, which point into it, so that it goes last.
    std::shared_ptr<Timescale> timescale_;
    boost::shared_ptr<TierActor> tiers_[3];
    boost::signals2::scoped_connection pressed_;
    boost::signals2::scoped_connection released_;
    boost::signals2::scoped_connection captureLost_;
    bool showMenus_ = true;
    std::unique_ptr<wxMenu> lastMenu_;

    wxDECLARE_EVENT_TABLE();
};
