/*
 * Finds drawings by name and holds the cairo helpers the painters share. roundedRect and polygon
 * just build a path, which a fill or stroke then uses up. Colour, line width, cap and join stay
 * set on the context afterwards, so later steps inherit them.
 */
#include <cmath>
#include <cstring>

#include "draw.h"

namespace gfx {

namespace {

const Drawing* findIn(const Drawing* table, const std::string& name)
{
    for (; table->name; ++table)
        if (name == table->name)
            return table;
    return nullptr;
}

}  // namespace

const Drawing* findDrawing(const std::string& name)
{
    // The first match wins, so a name used in two tables hides the later one.
    for (const Drawing* table : {kIconDrawings, kCursorDrawings, kBrandingDrawings})
        if (const Drawing* d = findIn(table, name))
            return d;
    return nullptr;
}

void rgb(cairo_t* cr, unsigned hex, double alpha)
{
    cairo_set_source_rgba(cr, ((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0,
                          (hex & 0xff) / 255.0, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A new subpath keeps the first arc from being joined to an earlier point. After that
    // cairo_arc draws the straight sides itself, as a line to each arc's start.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<double> xy)
{
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    // The list holds x, y pairs and needs at least one; a lone number at the end is ignored.
    for (size_t i = 2; i + 1 < xy.size(); i += 2)
        cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, unsigned fill, unsigned stroke, double width)
{
    rgb(cr, fill);
    cairo_fill_preserve(cr);
    rgb(cr, stroke);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void haloStroke(cairo_t* cr, unsigned halo, unsigned line, double width)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    rgb(cr, halo);
    cairo_set_line_width(cr, width + 2);
    cairo_stroke_preserve(cr);
    rgb(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void centredText(cairo_t* cr, const char* text, double cx, double y, double size, bool bold,
                 unsigned colour)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // The bearing is the gap from the pen to the ink. With `cx` 150, a width of 160 and a bearing
    // of 4 the pen starts at 66 and the ink covers 70 to 230.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, y);
    rgb(cr, colour);
    cairo_show_text(cr, text);
    // Showing text leaves a current point at its end, which a following arc would be joined to by
    // a line.
    cairo_new_path(cr);
}

void drawPlaceholder(cairo_t* cr)
{
    roundedRect(cr, 2.5, 2.5, 11, 11, 1.5);
    fillStroke(cr, 0xeeeeec, 0x888a85);
    cairo_move_to(cr, 5, 8);
    cairo_line_to(cr, 11, 8);
    rgb(cr, 0x888a85);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

}  // namespace gfx
