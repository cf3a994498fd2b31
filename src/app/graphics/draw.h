// Drawing helpers of graphicsgen, the build tool that draws the program's own
// pictures with cairo.
#pragma once

#include <string>

#include <cairo.h>

namespace gfx {

using Painter = void (*)(cairo_t*);

struct Drawing {
    const char* name;
    int width;
    int height;
    Painter paint;
};

// A drawing by name from the icon, cursor and branding tables; null when
// there is none of that name.
const Drawing* findDrawing(const std::string& name);

// Draws the badge `kind` over the lower right corner of a 16 x 16 picture;
// false for an unknown kind.
bool drawBadge(cairo_t* cr, const std::string& kind);

// A neutral picture for a theme file that is not installed.
void drawPlaceholder(cairo_t* cr);

// Colours are 0xRRGGBB.
void rgb(cairo_t* cr, unsigned hex, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void polygon(cairo_t* cr, std::initializer_list<double> xy);
// Fills the current path with `fill` and outlines it with `stroke`.
void fillStroke(cairo_t* cr, unsigned fill, unsigned stroke, double width = 1.0);
// Strokes the current path twice: a wide halo below a narrower line, so it
// shows on light and dark backgrounds alike.
void haloStroke(cairo_t* cr, unsigned halo, unsigned line, double width);
// Text centred on `cx` with its baseline at `y`.
void centredText(cairo_t* cr, const char* text, double cx, double y, double size, bool bold,
                 unsigned colour);

extern const Drawing kIconDrawings[];
extern const Drawing kCursorDrawings[];
extern const Drawing kBrandingDrawings[];

}  // namespace gfx
