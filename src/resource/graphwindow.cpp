/*
 * Paints the graph pane in the chart's coordinates. Changes of data, settings or size just request
 * a repaint; onPaint then has render draw into the back buffer and copies the result to the
 * screen. render lays down white, sight lines, graph and finally any message, and takes scroll
 * position and time axis from the view at that moment, so neither is stored here.
 */
#include "resource/graphwindow.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "resource/utilizationdata.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

ResourceUtilizationGraphWindow::ResourceUtilizationGraphWindow(ProjectView& view,
                                                               wxWindow* parent, wxWindowID id,
                                                               const wxPoint& pos,
                                                               const wxSize& size, long style,
                                                               const wxString& name)
    : view_(view)
{
    // Tells wxWidgets that the paint handler covers the whole area, so the background is not
    // erased first, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, name);
    Bind(wxEVT_PAINT, &ResourceUtilizationGraphWindow::onPaint, this);
    // The scales depend on the height, so a resize needs a full repaint. Skipping the event lets
    // default size handling go on.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        Refresh();
        e.Skip();
    });
}

void ResourceUtilizationGraphWindow::setData(std::shared_ptr<ResourceUtilizationData> data)
{
    renderer_.setData(std::move(data));
    Refresh();
}

void ResourceUtilizationGraphWindow::setSettings(const ResourceGraphSettings& settings)
{
    renderer_.setSettings(settings);
    Refresh();
}

wxString ResourceUtilizationGraphWindow::emptyMessage() const
{
    // Tests run from the broadest cause to the narrowest, and the last one needs the null check
    // before it.
    const ActivityManager* schedule = view_.activityManager();
    if (!schedule || schedule->resourceLibrary().resources().empty())
        return "The resource library is empty";
    if (!renderer_.data())
        return "Select a resource to show utilization graph";
    if (renderer_.data()->periodCount() == 0)
        return "The selected resource has no assignments";
    return {};
}

void ResourceUtilizationGraphWindow::render(cairo_t* cr, int w, int h)
{
    const ProjectViewVisualWindow* canvas = view_.getVisualWindow();
    const int scrollX = canvas ? canvas->horizontalOffset() : 0;
    cairo_save(cr);
    // With a scroll offset of 200, chart position 200 lands on the window's left edge, so the
    // visible area starts at scrollX.
    cairo_translate(cr, -scrollX, 0);
    cairo_rectangle(cr, scrollX, 0, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    if (ScheduleVisualizer* visualizer = view_.getVisualizer()) {
        // Saving around each step keeps its cairo state from leaking into the next.
        cairo_save(cr);
        if (visualizer->renderSightlines(cr, wxPoint(scrollX, 0), wxSize(w, h)))
            visualizer->flushRenderQueue(cr);
        cairo_restore(cr);
        cairo_save(cr);
        renderer_.draw(cr, scrollX, 0, w, h, *visualizer);
        cairo_restore(cr);
    }

    const wxString message = emptyMessage();
    if (!message.empty()) {
        const wxFont font(wxFontInfo(8).Family(wxFONTFAMILY_DEFAULT).FaceName("Arial").Bold());
        // Centred both ways in the visible area.
        RO_ClippedText text(cr, scrollX, 0, w, h, message, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL,
                            wxColour(150, 150, 150), font);
        text.execute(cr);
    }
    cairo_restore(cr);
}

void ResourceUtilizationGraphWindow::onPaint(wxPaintEvent&)
{
    // A paint handler must create this even when nothing gets drawn, or the area may stay marked
    // for repainting.
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    buffer_.ensure(client);
    if (cairo_surface_t* surface = buffer_.surface()) {
        cairo_t* cr = cairo_create(surface);
        render(cr, client.GetWidth(), client.GetHeight());
        cairo_destroy(cr);
        buffer_.paintOnto(dc, client);
    }
}
