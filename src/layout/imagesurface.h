// Cairo surfaces made from toolkit images, for pictures drawn on charts.
#pragma once

#include <memory>

#include <cairo.h>
#include <wx/image.h>

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// An owned cairo surface, released when the holder goes.
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;

// A new image surface holding a copy of the image's pixels: ARGB32
// (premultiplied, as cairo wants) when the image has an alpha channel, else
// RGB24. Null for an invalid image or one that cairo cannot hold.
CairoSurfacePtr createCairoSurfaceFromImage(const wxImage& image);
