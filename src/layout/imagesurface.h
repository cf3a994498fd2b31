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
// (premultiplied, as cairo wants) when the image has an alpha channel or a
// mask colour (masked pixels fully transparent), else RGB24. Null for an
// invalid image or one that cairo cannot hold.
CairoSurfacePtr createCairoSurfaceFromImage(const wxImage& image);

// Fills `image` with the surface's pixels as RGB (alpha dropped, colours
// left premultiplied) and returns it. A surface that is not an RGB24 or
// ARGB32 image surface gives an invalid image.
wxImage createImageFromCairoSurface(wxImage& image, cairo_surface_t* surface);
