/*
 * Keeps an off-screen cairo image and copies its top-left part onto a window. A caller runs ensure
 * with the client size, draws into surface(), then calls paintOnto; before the first ensure there
 * is nothing to copy.
 */
#include "view/backbuffer.h"

#include <algorithm>

#include <wx/dc.h>

#include "render/dcsurface.h"

BackBuffer::~BackBuffer()
{
    if (surface_)
        cairo_surface_destroy(surface_);
}

void BackBuffer::ensure(const wxSize& client)
{
    const int w = std::max(client.GetWidth(), 1);
    const int h = std::max(client.GetHeight(), 1);
    if (surface_ && width_ >= w && height_ >= h)
        return;
    // The old image goes, and with it its drawing and any pointer taken from surface(), so a
    // caller must fetch the surface again and redraw after ensure.
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    width_ = w;
    height_ = h;
}

void BackBuffer::paintOnto(wxDC& dc, const wxSize& client) const
{
    if (!surface_)
        return;
    // The window surface goes through an image of its own when the context
    // has no cairo underneath.
    quelb::window::Surface target(dc, static_cast<unsigned>(std::max(client.GetWidth(), 1)),
                                  static_cast<unsigned>(std::max(client.GetHeight(), 1)));
    cairo_t* cr = target.context();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_rectangle(cr, 0, 0, client.GetWidth(), client.GetHeight());
    cairo_fill(cr);
    cairo_restore(cr);
}
