#include "view/networklinewindow.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "chart/schedulevisualizer.h"
#include "chart/visualizerview.h"
#include "render/dcsurface.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(NetworkLineWindow, wxPanel);

wxBEGIN_EVENT_TABLE(NetworkLineWindow, wxPanel) EVT_PAINT(NetworkLineWindow::onPaint)
    EVT_ERASE_BACKGROUND(NetworkLineWindow::onEraseBackground) wxEND_EVENT_TABLE()

        NetworkLineWindow::NetworkLineWindow() = default;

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
    cairo_translate(cr, 0, -y);
    cairo_rectangle(cr, 0, y, client.x, client.y);
    cairo_clip(cr);

    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_save(cr);
    if (view_ && visualizer_ && view_->getViewType() == VisualizerView::Network) {
        renderNetworkLineNumbers(*visualizer_, cr, wxPoint(0, y), wxSize(w, h), regions_);
        visualizer_->flushRenderQueue(cr);
    }
    cairo_restore(cr);
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_flush(buffer_.surface());
}

void NetworkLineWindow::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    renderToBuffer();
    buffer_.paintOnto(dc, GetClientSize());
}

void renderNetworkLineNumbers(ScheduleVisualizer&, cairo_t*, const wxPoint&, const wxSize&,
                              MouseRegionList&)
{
}
