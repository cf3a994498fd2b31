// Images in the render queue, and the conversions between toolkit images
// and cairo image surfaces that feed them.
#pragma once

#include <cstdint>

#include <cairo.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include "chart/renderoperation.h"

// Draws a cairo surface at its own size with its top-left corner at (x, y),
// cut to the rectangle (x, y, width, height); never scaled. The operation
// holds a reference to the surface until it is deleted, so the caller may
// release its own reference (a cached surface replaced before the flush)
// at any time.
class RO_Image : public RenderOperation {
public:
    RO_Image(cairo_t* creator, cairo_surface_t* surface, double x, double y, double width,
             double height, std::int32_t layer);
    RO_Image(cairo_t* creator, cairo_surface_t* surface, const wxRect& rect, std::int32_t layer);
    ~RO_Image() override;

    cairo_surface_t* surface() const { return surface_; }
    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }

protected:
    void draw(cairo_t* context) const override;

private:
    cairo_surface_t* surface_;
    double x_, y_, width_, height_;
};

// A new image surface holding the image; the caller destroys it. An image
// with a mask colour or an alpha channel gives ARGB32 with premultiplied
// colours (masked pixels fully transparent), any other RGB24. An invalid
// image, or one too large for cairo, gives an empty 0 x 0 surface.
cairo_surface_t* createCairoSurfaceFromImage(wxImage image);

// Fills `image` with the surface's pixels as RGB (alpha dropped, colours
// left premultiplied) and returns it. A surface that is not an RGB24 or
// ARGB32 image surface gives an invalid image.
wxImage createImageFromCairoSurface(wxImage& image, cairo_surface_t* surface);
