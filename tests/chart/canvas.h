// A small transparent ARGB32 image to draw operations into and read back.
#pragma once

#include <cstdint>

#include <cairo.h>

#include "chart/renderoperation.h"
#include "render/surface.h"

namespace charttest {

class Canvas {
public:
    Canvas(int width, int height) : surface_(CAIRO_FORMAT_ARGB32, width, height) {}

    cairo_t* context() const { return surface_.context(); }
    cairo_surface_t* surface() const { return surface_.surface(); }

    void draw(const RenderOperation& operation) { operation.execute(context()); }

    // The premultiplied ARGB word of a pixel.
    std::uint32_t pixel(int x, int y) const
    {
        cairo_surface_flush(surface_.surface());
        const unsigned char* data = cairo_image_surface_get_data(surface_.surface());
        const int stride = cairo_image_surface_get_stride(surface_.surface());
        return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
    }
    unsigned alpha(int x, int y) const { return pixel(x, y) >> 24; }
    bool painted(int x, int y) const { return alpha(x, y) != 0; }
    bool opaque(int x, int y) const { return alpha(x, y) == 255; }

    // Whether any pixel outside the rectangle [x0, x1) x [y0, y1) is painted.
    bool paintedOutside(int x0, int y0, int x1, int y1) const
    {
        const int w = cairo_image_surface_get_width(surface_.surface());
        const int h = cairo_image_surface_get_height(surface_.surface());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x < x0 || x >= x1 || y < y0 || y >= y1) && painted(x, y))
                    return true;
        return false;
    }

private:
    quelb::image::Surface surface_;
};

}  // namespace charttest
