/*
 * Draws an outlined box and tests points against it, edges included.
 */
#include "render/rectangle.h"

#include <cairo.h>

#include "render/surface.h"

namespace quelb {

int Rectangle::draw(SurfaceBase& surface)
{
    cairo_t* cr = surface.context();
    cairo_save(cr);
    // Inset by half the stroke: a 10-wide box has its path from 1 to 9 and ink from 0 to 10.
    cairo_rectangle(cr, getX() + 1, getY() + 1, getWidth() - 2, getHeight() - 2);
    fillColour_.setSource(surface);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    return 1;
}

bool Rectangle::contains(double x, double y)
{
    return getX() <= x && x <= getX() + getWidth() && getY() <= y && y <= getY() + getHeight();
}

}  // namespace quelb
