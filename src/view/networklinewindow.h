// The narrow column left of the chart canvas that shows the network
// diagram's line numbers at the canvas's vertical scroll position. In the
// bar chart it stays blank.
#pragma once

#include "view/backbuffer.h"
#include <cairo.h>
#include <wx/panel.h>

#include "chart/mouseregions.h"

class ProjectView;
class ScheduleVisualizer;

class NetworkLineWindow : public wxPanel {
public:
    NetworkLineWindow();
    NetworkLineWindow(wxWindow* parent, ProjectView* view, wxWindowID id = wxID_ANY,
                      const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
                      const wxString& name = "panel");
    ~NetworkLineWindow() override;

    // Only drawn and clicked: the keys stay where the user types.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Written by the chart canvas whenever its vertical position changes.
    void setVerticalOffset(int offset) { verticalOffset_ = offset; }
    int verticalOffset() const { return verticalOffset_; }

    // One paint into the back buffer, without copying it to the screen: the
    // buffer grows to the client size, is painted white and, in the network
    // view, gets the line numbers.
    void renderToBuffer();
    // The band above the first line that stands beside the timescale, so
    // that each number stands beside its line on the chart canvas.
    int headerHeight() const;
    // Null before the first paint; never smaller than the client area after.
    cairo_surface_t* buffer() const { return buffer_.surface(); }
    MouseRegionList& regions() { return regions_; }

    ProjectView* view() const { return view_; }

private:
    void onPaint(wxPaintEvent& event);
    void onEraseBackground(wxEraseEvent&) {}

    ScheduleVisualizer* visualizer_ = nullptr;
    ProjectView* view_ = nullptr;
    int verticalOffset_ = 0;
    MouseRegionList regions_;
    BackBuffer buffer_;

    wxDECLARE_DYNAMIC_CLASS(NetworkLineWindow);
    wxDECLARE_EVENT_TABLE();
};
