// The program's own logo, seal and welcome pictures.
#include <cmath>

#include "draw.h"

namespace gfx {

namespace {

const unsigned kNight = 0x0b2545, kDeep = 0x13315c, kSea = 0x1d4e89;
const unsigned kWhite = 0xffffff, kMist = 0xc9d6ea;
const unsigned kBarColours[] = {0x8ae234, 0xfcaf3e, 0x729fcf};

void gradientBackground(cairo_t* cr, double w, double h, bool vertical)
{
    // The stops are kNight and kSea written out by channel, so a change to those constants has to
    // be repeated here.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, vertical ? 0 : w, vertical ? h : 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0x0b / 255.0, 0x25 / 255.0, 0x45 / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0x1d / 255.0, 0x4e / 255.0, 0x89 / 255.0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The mark: three staggered schedule bars tied by links, in a rounded square
// of side `s` at (x, y).
void mark(cairo_t* cr, double x, double y, double s)
{
    roundedRect(cr, x, y, s, s, s * 0.18);
    rgb(cr, kSea);
    cairo_fill_preserve(cr);
    rgb(cr, kWhite);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);

    // Bars are given as {left, top, width} in tenths of the side. With `s` 120 a unit is 12, so
    // the first bar starts 18 from the left edge and 26.4 from the top and is 42 wide.
    const double u = s / 10;
    const double bars[3][3] = {{1.5, 2.2, 3.5}, {4.0, 4.4, 3.6}, {3.2, 6.6, 5.2}};
    for (int i = 0; i < 3; ++i) {
        const double bx = x + bars[i][0] * u, by = y + bars[i][1] * u, bw = bars[i][2] * u;
        if (i > 0) {
            // From the finish of the bar above (or, for the last, its start).
            const double fx = i == 1 ? x + (bars[0][0] + bars[0][2]) * u : x + (bars[1][0]) * u;
            // The link leaves the middle of the bar above, a bar being 1.2 units high, and ends at
            // the middle of this bar's left end. This bar is painted afterwards and hides the part
            // inside it, so that only the drop between the two shows.
            cairo_move_to(cr, fx, y + (bars[i - 1][1] + 0.6) * u);
            cairo_line_to(cr, fx, by + 0.6 * u);
            cairo_line_to(cr, bx, by + 0.6 * u);
            rgb(cr, kWhite);
            cairo_set_line_width(cr, u * 0.3);
            cairo_stroke(cr);
        }
        roundedRect(cr, bx, by, bw, 1.2 * u, 0.3 * u);
        rgb(cr, kBarColours[i]);
        cairo_fill(cr);
    }
}

// A strip of timescale columns with bars, at the foot of the tall pictures.
void scheduleStrip(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_set_line_width(cr, 1);
    // Eighths of the width give nine lines, both edges included: at `x` 30 and `w` 240 they run
    // from 30 to 270 in steps of 30. The half pixel puts each 1-wide line on one pixel column
    // instead of blurring it over two.
    for (double cx = x; cx <= x + w; cx += w / 8) {
        cairo_move_to(cr, std::floor(cx) + 0.5, y);
        cairo_line_to(cr, std::floor(cx) + 0.5, y + h);
    }
    rgb(cr, kWhite, 0.15);
    cairo_stroke(cr);
    const double rows = 6, rowH = h / rows;
    const double spans[6][2] = {{0.0, 0.3}, {0.25, 0.55}, {0.3, 0.45},
                                {0.5, 0.8}, {0.6, 0.95},  {0.85, 1.0}};
    // Spans are start and end as fractions of the width. At `x` 30 and `w` 240 the second bar,
    // 0.25 to 0.55, starts at 90 and is 72 wide. Each bar fills the middle half of its row.
    for (int i = 0; i < rows; ++i) {
        roundedRect(cr, x + spans[i][0] * w, y + i * rowH + rowH * 0.25,
                    (spans[i][1] - spans[i][0]) * w, rowH * 0.5, rowH * 0.15);
        rgb(cr, kBarColours[i % 3], 0.85);
        cairo_fill(cr);
    }
}

void about(cairo_t* cr)
{
    gradientBackground(cr, 300, 425, true);
    mark(cr, 90, 40, 120);
    centredText(cr, "Quorvia", 150, 225, 40, true, kWhite);
    centredText(cr, "Project Manager", 150, 256, 20, false, kMist);
    scheduleStrip(cr, 30, 290, 240, 110);
}

void welcome(cairo_t* cr)
{
    gradientBackground(cr, 180, 320, true);
    mark(cr, 45, 28, 90);
    centredText(cr, "Quorvia", 90, 160, 28, true, kWhite);
    centredText(cr, "Project Manager", 90, 182, 13, false, kMist);
    scheduleStrip(cr, 15, 210, 150, 90);
}

void logoHeader(cairo_t* cr)
{
    gradientBackground(cr, 320, 64, false);
    mark(cr, 8, 8, 48);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    cairo_move_to(cr, 68, 32);
    rgb(cr, kWhite);
    cairo_show_text(cr, "Quorvia");
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, 68, 51);
    rgb(cr, kMist);
    cairo_show_text(cr, "Project Manager");
}

// For printed pages: the logo on white.
void logoWhite(cairo_t* cr)
{
    cairo_rectangle(cr, 0, 0, 240, 64);
    rgb(cr, kWhite);
    cairo_fill(cr);
    mark(cr, 8, 8, 48);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 24);
    cairo_move_to(cr, 68, 34);
    rgb(cr, kDeep);
    cairo_show_text(cr, "Quorvia");
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, 68, 52);
    rgb(cr, kNight);
    cairo_show_text(cr, "Project Manager");
}

// The program's own icon: the mark alone, filling the square.
void appIcon(cairo_t* cr, double side)
{
    // The mark's outline is 0.04 of its side wide and lies half outside the square, so the inset
    // keeps it from being cut off. For 48 the inset is 1.5, the mark 45 and the overhang 0.9.
    const double inset = side / 32;
    mark(cr, inset, inset, side - 2 * inset);
}
void appIcon16(cairo_t* cr)
{
    appIcon(cr, 16);
}
void appIcon32(cairo_t* cr)
{
    appIcon(cr, 32);
}
void appIcon48(cairo_t* cr)
{
    appIcon(cr, 48);
}

void goldSeal(cairo_t* cr)
{
    const double c = 48;
    cairo_move_to(cr, c, c - 46);
    // Walks 48 points, 7.5 degrees apart, from the top: even ones are tips at radius 46, odd ones
    // notches at 40. The start point above stands for `i` = 0, so the loop begins at 1 and the
    // seal gets 24 teeth.
    for (int i = 1; i < 48; ++i) {
        const double r = i % 2 ? 40 : 46;
        const double a = -M_PI / 2 + i * M_PI / 24;
        cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_pattern_t* gold = cairo_pattern_create_radial(c - 12, c - 12, 4, c, c, 46);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.77, 0.63, 0.0);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so it can be released here.
    cairo_pattern_destroy(gold);
    rgb(cr, 0x8f5902);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 31, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    centredText(cr, "Q", c, c + 13, 38, true, 0x8f5902);
}

}  // namespace

// The sizes must match the coordinates fixed in the painters. The row with the null name ends the
// table, because the lookup runs until it meets one.
const Drawing kBrandingDrawings[] = {
    {"about", 300, 425, about},           {"welcome", 180, 320, welcome},
    {"logo_header", 320, 64, logoHeader}, {"logo_white", 240, 64, logoWhite},
    {"goldseal", 96, 96, goldSeal},       {"app_icon_16", 16, 16, appIcon16},
    {"app_icon_32", 32, 32, appIcon32},   {"app_icon_48", 48, 48, appIcon48},
    {nullptr, 0, 0, nullptr},
};

}  // namespace gfx
