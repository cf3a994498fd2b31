#include <cmath>

#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/pen.h>

#include "canvas.h"
#include "chart/renderoperations.h"

namespace shapeoperationstest {

using charttest::Canvas;

namespace {

const wxPen& blackPen(int width)
{
    static const wxPen pens[] = {wxPen(*wxBLACK, 1), wxPen(*wxBLACK, 2), wxPen(*wxBLACK, 3)};
    return pens[width - 1];
}

}  // namespace

// Readable failures for points.
void PrintTo(const wxRealPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

TEST(ShapeOperations, RectangleOutlineIsSnappedByPenWidth)
{
    {
        Canvas c(40, 40);
        c.draw(RO_Rectangle(c.context(), 10.2, 10.2, 20, 20, 0, blackPen(1), wxNullBrush));
        // The left edge lies on x = 9.5 and covers column 9 only; the right
        // edge on 29.5.
        EXPECT_TRUE(c.opaque(9, 20));
        EXPECT_FALSE(c.painted(8, 20));
        EXPECT_FALSE(c.painted(10, 20));
        EXPECT_TRUE(c.opaque(29, 20));
        EXPECT_FALSE(c.painted(30, 20));
        EXPECT_TRUE(c.opaque(20, 9));
    }
    {
        Canvas c(40, 40);
        c.draw(RO_Rectangle(c.context(), 10.2, 10.2, 20, 20, 0, blackPen(2), wxNullBrush));
        // On x = 10.0: columns 9 and 10.
        EXPECT_TRUE(c.opaque(9, 20));
        EXPECT_TRUE(c.opaque(10, 20));
        EXPECT_FALSE(c.painted(8, 20));
        EXPECT_FALSE(c.painted(11, 20));
    }
}

TEST(ShapeOperations, RectangleFillsAndStrokesByBrushAndPen)
{
    const wxBrush red(*wxRED);
    const wxBrush transparentStyle(*wxRED, wxBRUSHSTYLE_TRANSPARENT);
    const wxPen transparentPenStyle(*wxBLACK, 1, wxPENSTYLE_TRANSPARENT);
    struct Case {
        const char* name;
        const wxPen& pen;
        const wxBrush& brush;
        bool filled;
        bool outlined;
    };
    const Case cases[] = {
        {"both", blackPen(1), red, true, true},
        {"null brush", blackPen(1), wxNullBrush, false, true},
        {"stock transparent brush", blackPen(1), *wxTRANSPARENT_BRUSH, false, true},
        {"transparent-style brush", blackPen(1), transparentStyle, false, true},
        {"null pen", wxNullPen, red, true, false},
        {"stock transparent pen", *wxTRANSPARENT_PEN, red, true, false},
        {"transparent-style pen", transparentPenStyle, red, true, false},
        {"neither", *wxTRANSPARENT_PEN, *wxTRANSPARENT_BRUSH, false, false},
    };
    for (const Case& k : cases) {
        Canvas c(30, 30);
        c.draw(RO_Rectangle(c.context(), wxRect(5, 5, 20, 20), 0, k.pen, k.brush));
        EXPECT_EQ(c.pixel(15, 15) == 0xffff0000u, k.filled) << k.name;
        EXPECT_EQ(c.pixel(4, 15) == 0xff000000u, k.outlined) << k.name;
        EXPECT_EQ(c.painted(15, 15), k.filled) << k.name;
        EXPECT_EQ(c.painted(4, 15), k.outlined) << k.name;
    }
}

TEST(ShapeOperations, ColoursGoToCairoAsChannelsOver255WithAlpha)
{
    Canvas c(10, 10);
    c.draw(RO_Rectangle(c.context(), 0, 0, 10, 10, 0, *wxTRANSPARENT_PEN,
                        wxBrush(wxColour(255, 0, 102, 128))));
    // Premultiplied: 255 at alpha 128 is 128, 102 is 51.
    EXPECT_EQ(c.pixel(5, 5), 0x80800033u);
}

TEST(ShapeOperations, OnlyLinesFollowThePenStyle)
{
    struct Case {
        wxPenStyle style;
        int width;
        std::vector<int> on;
        std::vector<int> off;
    };
    // Horizontal lines from x = 0; with an odd width they start at -0.5.
    const Case cases[] = {
        {wxPENSTYLE_SOLID, 1, {1, 4, 7, 20}, {}},
        {wxPENSTYLE_DOT, 3, {1, 7, 13}, {4, 10, 16}},
        {wxPENSTYLE_LONG_DASH, 2, {1, 9, 13}, {10, 11, 22}},
        {wxPENSTYLE_SHORT_DASH, 2, {1, 5, 9}, {6, 7, 14}},
        {wxPENSTYLE_DOT_DASH, 2, {1, 4, 9, 13}, {2, 3, 10, 11}},
    };
    for (const Case& k : cases) {
        const wxPen pen(*wxBLACK, k.width, k.style);
        Canvas c(40, 20);
        c.draw(RO_Line(c.context(), 0, 10, 39, 10, 0, pen));
        for (int x : k.on)
            EXPECT_TRUE(c.opaque(x, 9)) << "style " << k.style << " x " << x;
        for (int x : k.off)
            EXPECT_FALSE(c.painted(x, 9)) << "style " << k.style << " x " << x;

        Canvas box(40, 20);
        box.draw(RO_Rectangle(box.context(), 0, 5, 39, 10, 0, pen, wxNullBrush));
        for (int x = 2; x < 36; ++x)  // the top edge covers row 4 at every width
            EXPECT_TRUE(box.opaque(x, 4)) << "rectangle, style " << k.style << " x " << x;
    }

    // A line of width 3 on y = 10 snaps to 9.5 and covers rows 8 to 10.
    Canvas c(40, 20);
    c.draw(RO_Line(c.context(), 0.3, 10.2, 30, 10.2, 0, blackPen(3)));
    EXPECT_TRUE(c.opaque(5, 8));
    EXPECT_TRUE(c.opaque(5, 10));
    EXPECT_FALSE(c.painted(5, 7));
    EXPECT_FALSE(c.painted(5, 11));

    // A transparent pen draws no line.
    Canvas none(40, 20);
    none.draw(RO_Line(none.context(), 0, 10, 39, 10, 0, *wxTRANSPARENT_PEN));
    EXPECT_FALSE(none.paintedOutside(0, 0, 0, 0));
}

TEST(ShapeOperations, RoundedRectangleRadiusShapesTheCorners)
{
    Canvas square(40, 40);
    square.draw(RO_RoundedRectangle(square.context(), 10, 10, 20, 20, 0, 0, blackPen(1),
                                    *wxTRANSPARENT_BRUSH));
    EXPECT_TRUE(square.opaque(9, 9));  // the corner point itself
    EXPECT_TRUE(square.opaque(29, 29));
    EXPECT_TRUE(square.opaque(20, 9));

    Canvas round(40, 40);
    round.draw(
        RO_RoundedRectangle(round.context(), 10, 10, 20, 20, 6, 0, blackPen(1), wxBrush(*wxRED)));
    EXPECT_FALSE(round.painted(9, 9));
    EXPECT_TRUE(round.opaque(20, 9));  // edges are straight between the arcs
    EXPECT_EQ(round.pixel(20, 20), 0xffff0000u);
}

TEST(ShapeOperations, CircleSitsInItsBoundingSquare)
{
    Canvas c(40, 40);
    c.draw(RO_Circle(c.context(), 10, 10, 10, 0, *wxTRANSPARENT_PEN, wxBrush(*wxBLUE)));
    EXPECT_EQ(c.pixel(20, 20), 0xff0000ffu);
    EXPECT_EQ(c.pixel(11, 20), 0xff0000ffu);
    EXPECT_EQ(c.pixel(20, 28), 0xff0000ffu);
    EXPECT_FALSE(c.painted(11, 11));  // the square's corner is outside
    EXPECT_FALSE(c.paintedOutside(10, 10, 30, 30));
}

TEST(ShapeOperations, EquilateralTriangles)
{
    const double r = 5 / std::sin(M_PI / 3);  // a side of 10 or 11: half is 5
    for (int side : {10, 11}) {
        const RO_Triangle t(nullptr, 20, 30, side, 0, blackPen(1), *wxTRANSPARENT_BRUSH);
        EXPECT_DOUBLE_EQ(t.point(0).x, 20);
        EXPECT_DOUBLE_EQ(t.point(0).y, 30 - r);
        EXPECT_DOUBLE_EQ(t.point(1).x, 25);
        EXPECT_DOUBLE_EQ(t.point(1).y, 30 + r / 2);
        EXPECT_DOUBLE_EQ(t.point(2).x, 15);
        EXPECT_DOUBLE_EQ(t.point(2).y, 30 + r / 2);
    }

    // Turned by 90 degrees (clockwise on screen) the apex points right;
    // offsets are rounded to whole units, symmetrically about the centre.
    const RO_Triangle right(nullptr, 20, 30, 10, 90.0, 0, blackPen(1), *wxTRANSPARENT_BRUSH);
    EXPECT_EQ(right.point(0), wxRealPoint(26, 30));
    EXPECT_EQ(right.point(1), wxRealPoint(17, 35));
    EXPECT_EQ(right.point(2), wxRealPoint(17, 25));
    const RO_Triangle down(nullptr, 20, 30, 10, 180.0, 0, blackPen(1), *wxTRANSPARENT_BRUSH);
    EXPECT_EQ(down.point(0), wxRealPoint(20, 36));
    EXPECT_EQ(down.point(1), wxRealPoint(15, 27));
    EXPECT_EQ(down.point(2), wxRealPoint(25, 27));

    Canvas c(40, 40);
    c.draw(RO_Triangle(c.context(), 5, 5, 35, 5, 20, 35, 0, *wxTRANSPARENT_PEN, wxBrush(*wxGREEN)));
    EXPECT_EQ(c.pixel(20, 10), 0xff00ff00u);
    EXPECT_FALSE(c.painted(6, 30));
}

TEST(ShapeOperations, LinesFarBeyondTheClipKeepTheirDashesWhereTheyShow)
{
    // Lines of width 2 (their ends snap to whole units) that run a hundred
    // thousand units past a 40 by 40 canvas, drawn with a translation as a
    // scrolled chart is. Along a line the pattern starts at its start:
    // on for `on` units of every `period`.
    struct Case {
        const char* what;
        wxPenStyle style;
        double x1, y1, x2, y2;
        int on, period;
    };
    const Case cases[] = {
        {"dotted, down", wxPENSTYLE_DOT, 10, -100001, 10, 100001, 2, 4},
        {"dotted, up", wxPENSTYLE_DOT, 10, 100001, 10, -100001, 2, 4},
        {"long dash, right", wxPENSTYLE_LONG_DASH, -99999, 10, 100001, 10, 10, 12},
        {"dot dash, left", wxPENSTYLE_DOT_DASH, 100003, 10, -100003, 10, 0, 12},
        {"solid, down", wxPENSTYLE_SOLID, 10, -100001, 10, 100001, 1, 1},
    };
    const double shift = 5000;  // the canvas shows y (or x) 5000 to 5040
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const bool vertical = k.x1 == k.x2;
        Canvas c(40, 40);
        cairo_translate(c.context(), vertical ? 0 : -shift, vertical ? -shift : 0);
        c.draw(RO_Line(c.context(), k.x1, k.y1, k.x2, k.y2, 0, wxPen(*wxBLACK, 2, k.style)));
        const double start = std::trunc((vertical ? k.y1 : k.x1) + 0.5);
        const double end = vertical ? k.y2 : k.x2;
        for (int i = 0; i < 40; ++i) {
            // The unit [u, u + 1) along the line, as a distance from its start.
            const double u = shift + i;
            const double along = end > start ? u - start : start - (u + 1);
            const double phase = std::fmod(along, k.period);
            // Dot dash: 2 on, 2 off, 6 on, 2 off.
            const bool on = k.style == wxPENSTYLE_DOT_DASH ? phase < 2 || (phase >= 4 && phase < 10)
                                                           : phase < k.on;
            const int x = vertical ? 9 : i;
            const int y = vertical ? i : 9;
            EXPECT_EQ(c.opaque(x, y), on) << "unit " << u;
            EXPECT_EQ(c.painted(x, y), on) << "unit " << u;
        }
    }

    // A line that passes the canvas by draws nothing; one that ends on it
    // ends where it ends.
    Canvas c(40, 40);
    const wxPen dotted(*wxBLACK, 2, wxPENSTYLE_DOT);
    c.draw(RO_Line(c.context(), 100, -100000, 100, 100000, 0, dotted));
    c.draw(RO_Line(c.context(), -100000, -60, 100000, -60, 0, dotted));
    EXPECT_FALSE(c.paintedOutside(0, 0, 0, 0));
    c.draw(RO_Line(c.context(), 20, -100000, 20, 11, 0, wxPen(*wxBLACK, 2)));
    EXPECT_TRUE(c.opaque(19, 10));
    EXPECT_FALSE(c.painted(19, 11));
}

}  // namespace shapeoperationstest
