/*
 * Paints the network diagram's line numbers in a strip that follows the canvas's scroll position.
 * Each paint event redraws the whole strip into the back buffer and then copies it to the screen,
 * so nothing is kept from one paint to the next but the buffer itself. The visualizer draws the
 * numbers and is handed the region list, which is emptied first.
 */
#include "view/networklinewindow.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "chart/schedulevisualizer.h"
#include "chart/visualizerview.h"
#include "render/dcsurface.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/visualwindow.h"

wxIMPLEMENT_DYNAMIC_CLASS(NetworkLineWindow, wxPanel);

wxBEGIN_EVENT_TABLE(NetworkLineWindow, wxPanel) EVT_PAINT(NetworkLineWindow::onPaint)
    EVT_ERASE_BACKGROUND(NetworkLineWindow::onEraseBackground) wxEND_EVENT_TABLE()

        NetworkLineWindow::NetworkLineWindow() = default;

// A null view is allowed: both pointers stay null and the strip paints plain white.
NetworkLineWindow::NetworkLineWindow(wxWindow* parent, ProjectView* view, wxWindowID id,
                                     const wxPoint& position, const wxSize& size, long style,
                                     const wxString& name)
    : wxPanel(parent, id, position, size, style, name),
      visualizer_(view ? view->getVisualizer() : nullptr),
      view_(view)
{
    // The window paints every pixel itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

NetworkLineWindow::~NetworkLineWindow() = default;

void NetworkLineWindow::renderToBuffer()
{
    const wxSize client = GetClientSize();
    const int w = std::max(client.x, 1);
    const int h = std::max(client.y, 1);
    buffer_.ensure(client);
    cairo_t* cr = cairo_create(buffer_.surface());
    regions_.reset();
    const int y = verticalOffset_;
    cairo_save(cr);
    // Drawing uses chart coordinates: with an offset of 300 and a height of 200, the clip spans
    // 300 to 500 and lands on buffer rows 0 to 200.
    cairo_translate(cr, 0, -y);
    cairo_rectangle(cr, 0, y, client.x, client.y);
    cairo_clip(cr);

    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_save(cr);
    if (view_ && visualizer_ && view_->getViewType() == VisualizerView::Network) {
        visualizer_->renderNetworkLineNumbers(cr, wxPoint(0, y), wxSize(w, h), regions_,
                                              headerHeight(), false, true);
        visualizer_->flushRenderQueue(cr);
    }
    cairo_restore(cr);
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_flush(buffer_.surface());
}

int NetworkLineWindow::headerHeight() const
{
    // The canvas stands below the timescale in the same panel: the rows
    // start where it does.
    const ProjectViewVisualWindow* canvas = view_ ? view_->getVisualWindow() : nullptr;
    // Positions compare only between siblings; a canvas at 41 beside a strip at 0 gives 41.
    if (canvas && canvas->GetParent() == GetParent())
        return std::max(canvas->GetPosition().y - GetPosition().y, 0);
    const TimescaleWindow* timescale = view_ ? view_->getTimescale() : nullptr;
    return timescale ? timescale->GetMinSize().GetHeight() + 1 : 0;
}

void NetworkLineWindow::onPaint(wxPaintEvent&)
{
    // wxWidgets needs this DC created in every paint handler, even before the buffer is ready.
    wxPaintDC dc(this);
    renderToBuffer();
    buffer_.paintOnto(dc, GetClientSize());
}
