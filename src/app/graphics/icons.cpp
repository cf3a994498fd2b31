// The 16 x 16 pictures of the toolbar, menus and panels that the icon theme
// has no picture for, and the badges drawn over theme pictures.
#include <cmath>

#include "draw.h"

namespace gfx {

namespace {

// Paints small pictures with cairo from shared colours and shapes, and offers them by name.
// Painters take only a context and build on helpers such as line, box, tableAt and cubeAt, some of
// which serve icons and badges alike. Later shapes cover earlier ones, so the order of calls
// inside a painter is part of the picture. Icons are listed in kIconDrawings, while drawBadge
// looks up a badge in kBadges and paints it over what the context already holds. Many coordinates
// end in .5 because cairo centres a stroke on its path: a line one wide along y = 14.5 fills pixel
// row 14 exactly, while y = 14 would blur over two rows.
const unsigned kInk = 0x2e3436;
const unsigned kBlue = 0x729fcf, kBlueDark = 0x204a87, kBlueMid = 0x3465a4;
const unsigned kGreen = 0x8ae234, kGreenDark = 0x4e9a06;
const unsigned kYellow = 0xfce94f, kYellowDark = 0xc4a000;
const unsigned kOrange = 0xfcaf3e, kOrangeDark = 0xce5c00;
const unsigned kRed = 0xef2929, kRedDark = 0xa40000;
const unsigned kPaper = 0xffffff, kGrey = 0x888a85;

void line(cairo_t* cr, double x0, double y0, double x1, double y1, unsigned colour,
          double width = 1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    rgb(cr, colour);
    cairo_set_line_width(cr, width);
    // The stroke also clears the path, so the next shape starts afresh.
    cairo_stroke(cr);
}

void box(cairo_t* cr, double x, double y, double w, double h, unsigned fill, unsigned stroke)
{
    cairo_rectangle(cr, x, y, w, h);
    fillStroke(cr, fill, stroke);
}

// A window with a title bar.
void window(cairo_t* cr)
{
    box(cr, 1.5, 2.5, 13, 11, kPaper, kBlueDark);
    // Starts at 2 and ends at 14, just inside the frame edges at 1.5 and 14.5, so the bar does not
    // paint over the outline.
    cairo_rectangle(cr, 2, 3, 12, 2.5);
    rgb(cr, kBlue);
    cairo_fill(cr);
}

void windowForm(cairo_t* cr)
{
    window(cr);
    // y is the middle of a row: at 7.5 the label line lies level with a field that reaches from 6
    // to 9.
    for (double y : {7.5, 10.5}) {
        line(cr, 3, y, 6, y, kGrey, 1.5);
        box(cr, 7.5, y - 1.5, 5, 3, kPaper, kGrey);
    }
}

// cx is the middle, top the uppermost corner and s both the width and the height. The three faces
// meet at (cx, top + s / 2): for cube that is (8, 8), with the outer corners at 1.5 and 14.5.
void cubeAt(cairo_t* cr, double cx, double top, double s)
{
    const double h = s / 2, q = s / 4;
    polygon(cr, {cx, top, cx + h, top + q, cx, top + 2 * q, cx - h, top + q});
    fillStroke(cr, kBlue, kBlueDark);
    polygon(cr, {cx - h, top + q, cx, top + 2 * q, cx, top + s, cx - h, top + s - q});
    fillStroke(cr, kBlueMid, kBlueDark);
    polygon(cr, {cx, top + 2 * q, cx + h, top + q, cx + h, top + s - q, cx, top + s});
    fillStroke(cr, kBlueDark, kBlueDark);
}

void cube(cairo_t* cr)
{
    cubeAt(cr, 8, 1.5, 13);
}

void chart(cairo_t* cr)
{
    // Each pair is a bar's left edge and top. The height is 13.5 less the top, so the bars share
    // one base line: a top of 9.5 gives a bar 4 high.
    const double bars[][2] = {{2.5, 9.5}, {5.5, 5.5}, {8.5, 7.5}, {11.5, 3.5}};
    for (const auto& b : bars)
        box(cr, b[0], b[1], 2, 13.5 - b[1], kBlue, kBlueMid);
    line(cr, 1, 14.5, 15, 14.5, kInk);
    line(cr, 1.5, 1, 1.5, 15, kInk);
    // Drawn after the bars so that it crosses the two that rise above 6.5.
    line(cr, 2, 6.5, 15, 6.5, kRed);
}

void pointer(cairo_t* cr)
{
    polygon(cr, {4.5, 1.5, 4.5, 13, 7, 10.5, 9, 14.8, 10.8, 14, 8.9, 9.7, 12.3, 9.7});
    // Has to come before the stroke. The default mitred join would push sharp corners out beyond
    // the outline.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, kPaper, kInk);
}

void funnel(cairo_t* cr)
{
    polygon(cr, {1.5, 2.5, 14.5, 2.5, 9.5, 8.5, 9.5, 13, 6.5, 14.5, 6.5, 8.5});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, kBlue, kBlueDark);
    line(cr, 3, 4, 13, 4, kPaper);
}

// A network node, optionally highlighted.
void node(cairo_t* cr, double x, double y, double w, double h, unsigned fill)
{
    box(cr, x, y, w, h, fill, kInk);
}

void nodeDesign(cairo_t* cr)
{
    node(cr, 1.5, 1.5, 7, 5, kPaper);
    // The elbow starts on the lower edge of the first node, 1.5 + 5, and runs in at y = 12, the
    // middle of the second.
    cairo_move_to(cr, 4.5, 6.5);
    cairo_line_to(cr, 4.5, 12);
    cairo_line_to(cr, 6.5, 12);
    rgb(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    node(cr, 7.5, 9.5, 7, 5, kYellow);
}

// Both lines go into one path from the same start point and are stroked together.
void links(cairo_t* cr, double x0, double y0, double x1, double y1a, double y1b)
{
    for (double y1 : {y1a, y1b}) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    rgb(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void successors(cairo_t* cr)
{
    // Links come before the nodes. The line starts at x = 6, inside the box that ends at 6.5, so
    // the box hides its end. The other ends meet the small nodes at mid height, 1.5 + 2 and 10.5 +
    // 2.
    links(cr, 6, 8, 10.5, 3.5, 12.5);
    node(cr, 1.5, 5.5, 5, 5, kPaper);
    node(cr, 10.5, 1.5, 4, 4, kGreen);
    node(cr, 10.5, 10.5, 4, 4, kGreen);
}

void predecessors(cairo_t* cr)
{
    // The mirror of successors: the lines start inside the right box and end at the right edge of
    // the two left ones.
    links(cr, 10, 8, 5.5, 3.5, 12.5);
    node(cr, 1.5, 1.5, 4, 4, kOrange);
    node(cr, 1.5, 10.5, 4, 4, kOrange);
    node(cr, 9.5, 5.5, 5, 5, kPaper);
}

void tag(cairo_t* cr, double dy, unsigned fill, unsigned stroke)
{
    polygon(cr, {1.5, 5.5 + dy, 5.5, 1.5 + dy, 14.5, 1.5 + dy, 14.5, 9.5 + dy, 5.5, 9.5 + dy});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, fill, stroke);
    // The hole is a white disc, not a transparent one, so what lies behind the tag does not show
    // through.
    cairo_arc(cr, 5, 5.5 + dy, 1.2, 0, 2 * M_PI);
    rgb(cr, kPaper);
    cairo_fill(cr);
}

void tags(cairo_t* cr)
{
    // The lower tag goes first. It begins at y = 6 and the upper one ends at 9.5, so the yellow
    // tag overlaps it.
    tag(cr, 4.5, kGreen, kGreenDark);
    tag(cr, 0, kYellow, kYellowDark);
}

// x and y are the top left corner of a square of side s. The tick bends at 0.85 s, and its stroke
// width grows with s as well.
void check(cairo_t* cr, double x, double y, double s)
{
    cairo_move_to(cr, x, y + s * 0.5);
    cairo_line_to(cr, x + s * 0.35, y + s * 0.85);
    cairo_line_to(cr, x + s, y);
    haloStroke(cr, kGreenDark, kGreen, s * 0.22);
}

void cpmCheck(cairo_t* cr)
{
    cairo_move_to(cr, 2, 13);
    cairo_line_to(cr, 5.5, 6);
    cairo_line_to(cr, 9.5, 9);
    cairo_line_to(cr, 14, 2.5);
    rgb(cr, 0xcc0000);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // These points repeat the corners of the line above, so change both together. The discs come
    // later and cover the bends.
    for (const auto& p : {std::pair{2.0, 13.0}, {5.5, 6.0}, {9.5, 9.0}, {14.0, 2.5}}) {
        cairo_arc(cr, p.first, p.second, 1.6, 0, 2 * M_PI);
        fillStroke(cr, kPaper, 0xcc0000);
    }
    check(cr, 8.5, 9.5, 6.5);
}

// A page with a folded corner holding three schedule bars.
void document(cairo_t* cr)
{
    polygon(cr, {2.5, 0.5, 10.5, 0.5, 13.5, 3.5, 13.5, 15.5, 2.5, 15.5});
    fillStroke(cr, kPaper, kGrey);
    polygon(cr, {10.5, 0.5, 10.5, 3.5, 13.5, 3.5});
    fillStroke(cr, 0xd3d7cf, kGrey);
    // The bars are filled without an outline, so whole numbers, not halves, give them sharp edges.
    cairo_rectangle(cr, 4, 6, 5, 2);
    rgb(cr, kBlueMid);
    cairo_fill(cr);
    cairo_rectangle(cr, 6, 9, 5, 2);
    rgb(cr, kGreenDark);
    cairo_fill(cr);
    cairo_rectangle(cr, 5, 12, 7, 2);
    rgb(cr, kOrangeDark);
    cairo_fill(cr);
}

void stickyNote(cairo_t* cr)
{
    box(cr, 2.5, 3.5, 11, 11, kYellow, kYellowDark);
    for (double y : {7.5, 9.5, 11.5})
        line(cr, 4, y, 12, y, kYellowDark);
    // Centred on the note's upper edge, so half of the pin stands out above the paper.
    cairo_arc(cr, 8, 3.5, 2, 0, 2 * M_PI);
    fillStroke(cr, kRed, kRedDark);
}

void tableAt(cairo_t* cr, double x, double y, double w, double h)
{
    box(cr, x, y, w, h, kPaper, 0x555753);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, 2);
    rgb(cr, kBlue);
    cairo_fill(cr);
    // Row lines start 3 below the header and repeat every 3 until the lower edge. The 13 by 11
    // table at y = 2.5 gets them at 8 and 11; the badge, 7 high, gets just one.
    for (double r = y + 2.5 + 3; r < y + h; r += 3)
        line(cr, x + 0.5, r, x + w - 0.5, r, 0xbabdb6);
    // Columns are thirds of the width, moved to the middle of a pixel: for the 13 wide table 5.83
    // becomes 5.5 and 10.17 becomes 10.5. Stopping 1 short of the right edge keeps a third line
    // off the border.
    for (double c = x + w / 3; c < x + w - 1; c += w / 3)
        line(cr, std::floor(c) + 0.5, y + 2.5, std::floor(c) + 0.5, y + h, 0xbabdb6);
}

void table(cairo_t* cr)
{
    tableAt(cr, 1.5, 2.5, 13, 11);
}

void tableColumn(cairo_t* cr)
{
    table(cr);
    box(cr, 6.5, 5.5, 4, 8, kYellow, kYellowDark);
}

void tablesStack(cairo_t* cr)
{
    // Drawn from back to front, each table lower and further left than the one before.
    tableAt(cr, 5.5, 0.5, 10, 8);
    tableAt(cr, 3.5, 3.5, 10, 8);
    tableAt(cr, 0.5, 6.5, 10, 8);
}

void textField(cairo_t* cr)
{
    box(cr, 0.5, 3.5, 15, 9, kPaper, 0x555753);
    line(cr, 3.5, 5.5, 3.5, 10.5, kInk);
    line(cr, 2.5, 5.5, 4.5, 5.5, kInk);
    line(cr, 2.5, 10.5, 4.5, 10.5, kInk);
    line(cr, 6, 8, 13, 8, kGrey, 2);
}

void user(cairo_t* cr)
{
    cairo_move_to(cr, 2.5, 15.5);
    cairo_curve_to(cr, 2.5, 10, 5, 9, 8, 9);
    // Mirrors the curve above about x = 8, so a change to one shoulder needs the same change in
    // the other.
    cairo_curve_to(cr, 11, 9, 13.5, 10, 13.5, 15.5);
    cairo_close_path(cr);
    fillStroke(cr, kBlueMid, kBlueDark);
    cairo_arc(cr, 8, 5, 3.5, 0, 2 * M_PI);
    fillStroke(cr, 0xf5c89a, 0x8f5902);
}

void wheel(cairo_t* cr, double x, double y)
{
    cairo_arc(cr, x, y, 2, 0, 2 * M_PI);
    fillStroke(cr, kInk, 0x000000);
    cairo_arc(cr, x, y, 0.7, 0, 2 * M_PI);
    rgb(cr, 0xbabdb6);
    cairo_fill(cr);
}

void car(cairo_t* cr)
{
    polygon(cr, {4, 7.5, 5.5, 3.5, 10.5, 3.5, 12.5, 7.5});
    fillStroke(cr, kYellow, kYellowDark);
    polygon(cr, {5.5, 7, 6.3, 4.5, 9.8, 4.5, 11, 7});
    rgb(cr, 0xcfe3f5);
    cairo_fill(cr);
    // The body is painted after the cabin and covers its lower edge; the wheels follow and cover
    // the edge of the body.
    roundedRect(cr, 0.5, 7.5, 15, 5, 1.5);
    fillStroke(cr, kYellow, kYellowDark);
    wheel(cr, 4, 12.5);
    wheel(cr, 12, 12.5);
}

void lorry(cairo_t* cr)
{
    box(cr, 0.5, 2.5, 10, 9, kGreen, kGreenDark);
    polygon(cr, {10.5, 5.5, 13.5, 5.5, 15.5, 8.5, 15.5, 11.5, 10.5, 11.5});
    fillStroke(cr, kRed, kRedDark);
    polygon(cr, {11.5, 6.5, 13, 6.5, 14.3, 8.5, 11.5, 8.5});
    rgb(cr, 0xcfe3f5);
    cairo_fill(cr);
    wheel(cr, 3.5, 12.5);
    wheel(cr, 12.5, 12.5);
}

void money(cairo_t* cr)
{
    roundedRect(cr, 0.5, 3.5, 15, 9, 1);
    fillStroke(cr, kGreen, kGreenDark);
    cairo_arc(cr, 8, 8, 2.5, 0, 2 * M_PI);
    fillStroke(cr, 0xd7f5b0, kGreenDark);
    for (double x : {3.0, 13.0}) {
        cairo_arc(cr, x, 8, 0.9, 0, 2 * M_PI);
        rgb(cr, kGreenDark);
        cairo_fill(cr);
    }
}

// Badges: drawn in the lower right 8 x 8 of a 16 x 16 picture.

void disc(cairo_t* cr, unsigned fill)
{
    cairo_arc(cr, 12, 12, 3.6, 0, 2 * M_PI);
    rgb(cr, fill);
    // Keeps the circle in the path for the white rim. Radius 3.6 plus half the rim width is 4, so
    // the disc just fills 8 to 16.
    cairo_fill_preserve(cr);
    rgb(cr, kPaper);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void badgePlus(cairo_t* cr)
{
    disc(cr, kGreenDark);
    line(cr, 10, 12, 14, 12, kPaper, 1.5);
    line(cr, 12, 10, 12, 14, kPaper, 1.5);
}

void badgeMinus(cairo_t* cr)
{
    disc(cr, 0xcc0000);
    line(cr, 10, 12, 14, 12, kPaper, 1.5);
}

void badgeLink(cairo_t* cr)
{
    disc(cr, kBlueMid);
    line(cr, 10, 12, 13, 12, kPaper, 1.3);
    // The head begins at 12.3, before the shaft ends at 13, so the two join without a gap.
    polygon(cr, {12.3, 10.2, 14.4, 12, 12.3, 13.8});
    rgb(cr, kPaper);
    cairo_fill(cr);
}

void badgeStar(cairo_t* cr)
{
    cairo_move_to(cr, 12, 7.8);
    // Nine more corners follow the top one, 36 degrees apart. Odd ones lie 1.9 from the centre and
    // even ones 4.2, which makes five points.
    for (int i = 1; i < 10; ++i) {
        const double r = i % 2 ? 1.9 : 4.2;
        const double a = -M_PI / 2 + i * M_PI / 5;
        cairo_line_to(cr, 12 + r * std::cos(a), 12.2 + r * std::sin(a));
    }
    cairo_close_path(cr);
    fillStroke(cr, kYellow, kYellowDark, 0.8);
}

void badgeDown(cairo_t* cr)
{
    polygon(cr, {10.5, 8.5, 13.5, 8.5, 13.5, 11.5, 15.5, 11.5, 12, 15.5, 8.5, 11.5, 10.5, 11.5});
    fillStroke(cr, 0x73d216, kGreenDark, 0.8);
}

void badgePencil(cairo_t* cr)
{
    cairo_move_to(cr, 14.8, 8.6);
    cairo_line_to(cr, 10.2, 13.2);
    haloStroke(cr, 0x8f5902, 0xedd400, 1.8);
    // Painted after the shaft to cover its lower end with the dark tip.
    polygon(cr, {9.6, 12.2, 11.2, 13.8, 8.6, 14.8});
    rgb(cr, kInk);
    cairo_fill(cr);
}

void badgeTable(cairo_t* cr)
{
    tableAt(cr, 8.5, 8.5, 7, 7);
}

void badgeCube(cairo_t* cr)
{
    cubeAt(cr, 12, 8, 8);
}

struct Badge {
    // Written without the '+', as readList strips it before the badge gets here.
    const char* kind;
    Painter paint;
};

// Painter takes only a context, so the tick, which needs a place and a size, is wrapped in a
// lambda.
const Badge kBadges[] = {
    {"plus", badgePlus},
    {"minus", badgeMinus},
    {"link", badgeLink},
    {"star", badgeStar},
    {"check", [](cairo_t* cr) { check(cr, 9, 9.5, 6.5); }},
    {"down", badgeDown},
    {"pencil", badgePencil},
    {"table", badgeTable},
    {"cube", badgeCube},
};

}  // namespace

// Returns false and paints nothing for an unknown kind; the generator then stops with an error.
bool drawBadge(cairo_t* cr, const std::string& kind)
{
    for (const Badge& b : kBadges)
        if (kind == b.kind) {
            b.paint(cr);
            return true;
        }
    return false;
}

// The name is what follows "draw:" in a recipe, and the two numbers size the surface made for the
// painter. The last row has null pointers, so a loop over the table must stop there before using
// them.
const Drawing kIconDrawings[] = {
    {"window", 16, 16, window},
    {"window_form", 16, 16, windowForm},
    {"cube", 16, 16, cube},
    {"chart", 16, 16, chart},
    {"pointer", 16, 16, pointer},
    {"funnel", 16, 16, funnel},
    {"node_design", 16, 16, nodeDesign},
    {"successors", 16, 16, successors},
    {"predecessors", 16, 16, predecessors},
    {"tags", 16, 16, tags},
    {"cpm_check", 16, 16, cpmCheck},
    {"document", 16, 16, document},
    {"sticky_note", 16, 16, stickyNote},
    {"table", 16, 16, table},
    {"table_column", 16, 16, tableColumn},
    {"tables_stack", 16, 16, tablesStack},
    {"text_field", 16, 16, textField},
    {"user", 16, 16, user},
    {"car", 16, 16, car},
    {"lorry", 16, 16, lorry},
    {"money", 16, 16, money},
    {nullptr, 0, 0, nullptr},
};

}  // namespace gfx
