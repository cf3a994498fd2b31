// The graph pane of the resource utilisation window: draws the selected
// resource's utilisation through a back buffer, on the chart's time axis and
// at the chart's horizontal scroll position, with the chart's sight lines.
#pragma once

#include <memory>

#include <cairo.h>
#include <wx/panel.h>

#include "resource/graphrenderer.h"
#include "view/backbuffer.h"

class ProjectView;

class ResourceUtilizationGraphWindow : public wxPanel {
public:
    ResourceUtilizationGraphWindow(ProjectView& view, wxWindow* parent, wxWindowID id = wxID_ANY,
                                   const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxDefaultSize, long style = 0,
                                   const wxString& name = "resourceutilizationgraphwindow");

    // Only drawn and clicked: the keys stay where the user types.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    ResourceGraphRenderer& renderer() { return renderer_; }
    void setData(std::shared_ptr<ResourceUtilizationData> data);
    void setSettings(const ResourceGraphSettings& settings);

    // The message shown instead of a graph; empty when a graph is drawn.
    wxString emptyMessage() const;

    // Draws the window's content, `width` by `height`, into `cr` (what a
    // paint shows).
    void render(cairo_t* cr, int width, int height);

private:
    void onPaint(wxPaintEvent& event);

    ProjectView& view_;
    ResourceGraphRenderer renderer_;
    BackBuffer buffer_;
};
