// Images in the render queue. Toolkit images become cairo surfaces through
// createCairoSurfaceFromImage (layout/imagesurface.h).
#pragma once

#include <cstdint>

#include <cairo.h>
#include <wx/gdicmn.h>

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
    std::optional<RenderBox> box() const override
    {
        return RenderBox::around(x_, y_, x_ + width_, y_ + height_);
    }

private:
    cairo_surface_t* surface_;
    double x_, y_, width_, height_;
};
