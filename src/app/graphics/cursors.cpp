// The 32 x 32 cursor pictures. Tie cursors point with the tip of an arrow at
// (3, 0) and show the relationship being tied; network cursors aim with a
// cross centred on (9, 9) and show what will be drawn.
#include <cmath>

#include "draw.h"

namespace gfx {

namespace {

const unsigned kCursorInk = 0x000000, kCursorHalo = 0xffffff;
const unsigned kBar = 0x729fcf, kBarDark = 0x204a87, kLink = 0xcc0000;

void arrow(cairo_t* cr)
{
    // The first point is the centre of pixel (3, 0), so the tip falls on the hot spot the tie
    // cursors are given.
    polygon(cr, {3.5, 0.5, 3.5, 16, 7.3, 12.6, 9.8, 18.3, 12.2, 17.3, 9.8, 11.8, 14.6, 11.8});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    fillStroke(cr, kCursorHalo, kCursorInk);
}

// Two bars, a predecessor above a successor.
const double kTop = 17.5, kBottom = 26.5, kBarHeight = 4;
// Edges lie on half pixels so that the 1-wide outline fills whole pixels. The successor is shifted
// 4 to the right and ends, outline included, at 30 of 32.
const double kPredStart = 16.5, kPredFinish = 25.5, kSuccStart = 20.5, kSuccFinish = 29.5;

void bar(cairo_t* cr, double x0, double x1, double y)
{
    cairo_rectangle(cr, x0, y, x1 - x0, kBarHeight);
    fillStroke(cr, kBar, kBarDark);
}

// A link from a point of the predecessor down to a point of the successor.
void tie(cairo_t* cr, double from, double to)
{
    bar(cr, kPredStart, kPredFinish, kTop);
    bar(cr, kSuccStart, kSuccFinish, kBottom);
    // The link turns halfway between the bars: (17.5 + 4 + 26.5) / 2 = 24. It stops 1.5 short of
    // the lower bar, at 25, so that its blunt end is hidden in the arrowhead, which runs from 24
    // to 26.5.
    const double mid = (kTop + kBarHeight + kBottom) / 2;
    cairo_move_to(cr, from, kTop + kBarHeight);
    cairo_line_to(cr, from, mid);
    cairo_line_to(cr, to, mid);
    cairo_line_to(cr, to, kBottom - 1.5);
    cairo_set_line_width(cr, 1.5);
    rgb(cr, kLink);
    cairo_stroke(cr);
    polygon(cr, {to - 2, kBottom - 2.5, to + 2, kBottom - 2.5, to, kBottom});
    rgb(cr, kLink);
    cairo_fill(cr);
}

// One bar with the end a tie starts from marked.
void tieEnd(cairo_t* cr, double x)
{
    bar(cr, kPredStart, kPredFinish + 4, kTop + 4);
    cairo_arc(cr, x, kTop + 4 + kBarHeight / 2, 2.5, 0, 2 * M_PI);
    fillStroke(cr, kLink, kCursorHalo);
}

void crossHair(cairo_t* cr)
{
    cairo_move_to(cr, 9, 1);
    cairo_line_to(cr, 9, 17);
    cairo_move_to(cr, 1, 9);
    cairo_line_to(cr, 17, 9);
    // Both lines are one path, so both halos are drawn before either dark line; stroked one by
    // one, the second halo would cut the first line.
    haloStroke(cr, kCursorHalo, kCursorInk, 1);
}

void activityNode(cairo_t* cr, double x, double y, double w, double h, unsigned fill)
{
    cairo_rectangle(cr, x, y, w, h);
    // The wide stroke goes down first. The fill and the 1-wide outline then cover its inner part,
    // leaving a light rim 1 pixel wide outside.
    cairo_set_line_width(cr, 3);
    rgb(cr, kCursorHalo);
    cairo_stroke_preserve(cr);
    fillStroke(cr, fill, kCursorInk);
}

void letterT(cairo_t* cr)
{
    cairo_move_to(cr, 18, 18);
    cairo_line_to(cr, 29, 18);
    cairo_move_to(cr, 23.5, 18);
    cairo_line_to(cr, 23.5, 29);
    // Square caps lengthen each end by half the line width, so the halo reaches past the ends of
    // the strokes too, to 31.5 at the right and bottom.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    rgb(cr, kCursorHalo);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    rgb(cr, kCursorInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void networkActivity(cairo_t* cr)
{
    crossHair(cr);
    activityNode(cr, 16.5, 19.5, 14, 9, 0xfce94f);
}

void networkActivityFs(cairo_t* cr)
{
    crossHair(cr);
    activityNode(cr, 17.5, 14.5, 7, 5, 0xeeeeec);
    cairo_move_to(cr, 24.5, 17);
    cairo_line_to(cr, 27.5, 17);
    cairo_line_to(cr, 27.5, 23);
    haloStroke(cr, kCursorHalo, kLink, 1.2);
    polygon(cr, {25.5, 22.5, 29.5, 22.5, 27.5, 25});
    rgb(cr, kLink);
    cairo_fill(cr);
    activityNode(cr, 19.5, 25.5, 11, 5, 0xfce94f);
}

void networkText(cairo_t* cr)
{
    crossHair(cr);
    letterT(cr);
}

void networkTextHover(cairo_t* cr)
{
    crossHair(cr);
    cairo_rectangle(cr, 15.5, 15.5, 16, 16);
    rgb(cr, kCursorHalo);
    cairo_set_line_width(cr, 1);
    cairo_stroke_preserve(cr);
    const double dash[] = {2, 2};
    // The dark dashes lie on the solid light line, which shows through the gaps and keeps the box
    // visible on dark backgrounds.
    cairo_set_dash(cr, dash, 2, 0);
    rgb(cr, kCursorInk);
    cairo_stroke(cr);
    // Dashes stay set on the context, and without this reset the T below would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    letterT(cr);
}

void networkImage(cairo_t* cr)
{
    crossHair(cr);
    activityNode(cr, 16.5, 17.5, 14, 12, 0xffffff);
    polygon(cr, {17.5, 28.5, 22, 22, 25, 25.5, 27, 23.5, 29.5, 28.5});
    rgb(cr, 0x4e9a06);
    cairo_fill(cr);
    cairo_arc(cr, 27, 20.5, 1.5, 0, 2 * M_PI);
    rgb(cr, 0xf57900);
    cairo_fill(cr);
}

}  // namespace

// Ties start and end 1.5 inside the bar ends: for cur_tie_fs the link goes from 24 to 22. The hot
// spots are given in createEmbeddedCursors, so a picture that aims elsewhere needs new numbers
// there.
const Drawing kCursorDrawings[] = {
    {"cur_tie_fs", 32, 32,
     [](cairo_t* cr) { arrow(cr), tie(cr, kPredFinish - 1.5, kSuccStart + 1.5); }},
    {"cur_tie_ss", 32, 32,
     [](cairo_t* cr) { arrow(cr), tie(cr, kPredStart + 1.5, kSuccStart + 1.5); }},
    {"cur_tie_ff", 32, 32,
     [](cairo_t* cr) { arrow(cr), tie(cr, kPredFinish - 1.5, kSuccFinish - 1.5); }},
    {"cur_tie_sf", 32, 32,
     [](cairo_t* cr) { arrow(cr), tie(cr, kPredStart + 1.5, kSuccFinish - 1.5); }},
    {"cur_tie_start", 32, 32, [](cairo_t* cr) { arrow(cr), tieEnd(cr, kPredStart); }},
    {"cur_tie_finish", 32, 32, [](cairo_t* cr) { arrow(cr), tieEnd(cr, kPredFinish + 4); }},
    {"cur_network_activity", 32, 32, networkActivity},
    {"cur_network_activity_fs", 32, 32, networkActivityFs},
    {"cur_network_text", 32, 32, networkText},
    {"cur_network_text_hover", 32, 32, networkTextHover},
    {"cur_network_image", 32, 32, networkImage},
    {nullptr, 0, 0, nullptr},
};

}  // namespace gfx
