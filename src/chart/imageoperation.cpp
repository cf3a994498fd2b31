/*
 * Paints a surface from the render queue, holding one counted reference from construction to
 * destruction; a null surface is accepted and draws nothing.
 */
#include "chart/imageoperation.h"

RO_Image::RO_Image(cairo_t* creator, cairo_surface_t* surface, double x, double y, double width,
                   double height, std::int32_t layer)
    : RenderOperation(creator, layer),
      surface_(surface ? cairo_surface_reference(surface) : nullptr),
      x_(x),
      y_(y),
      width_(width),
      height_(height)
{
}

RO_Image::RO_Image(cairo_t* creator, cairo_surface_t* surface, const wxRect& rect,
                   std::int32_t layer)
    : RO_Image(creator, surface, rect.x, rect.y, rect.width, rect.height, layer)
{
}

RO_Image::~RO_Image()
{
    if (surface_)
        cairo_surface_destroy(surface_);
}

void RO_Image::draw(cairo_t* context) const
{
    if (!surface_)
        return;
    // The surface's origin is set to (x, y), otherwise its pixels would be taken from the
    // context's origin; the rectangle filled next does the cutting.
    cairo_set_source_surface(context, surface_, x_, y_);
    cairo_rectangle(context, x_, y_, width_, height_);
    cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    cairo_fill(context);
}
