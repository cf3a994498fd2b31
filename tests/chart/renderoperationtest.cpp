/*
 * Checks the conversions that drawing relies on: snapping a coordinate to the pixel grid, and
 * reducing wx pens and brushes, or their descriptions, to plain values with a flag saying whether
 * they draw at all. These tests compare returned values only. The last test instead applies pens
 * to a real cairo context and reads its state back.
 */
#include <vector>

#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/pen.h>

#include "chart/renderoperation.h"
#include "render/surface.h"

namespace renderoperationtest {

namespace {

struct SnapCase {
    double v;
    int width;
    double expected;
};

}  // namespace

TEST(RenderOperation, SnapsOddPensToPixelCentresAndEvenPensToEdges)
{
    // The odd widths fit adding a half, truncating and taking the half off again: 10.2 gives 10.7,
    // 10, then 9.5, while 10.5 gives 11 and so 10.5. Width 0 counts as even.
    const SnapCase cases[] = {
        {10.2, 1, 9.5},  {10.2, 2, 10.0},  {10.2, 3, 9.5},
        {10.5, 1, 10.5}, {10.49, 2, 10.0}, {-2.7, 2, -2.0},  // truncated toward zero, not floored
        {-2.7, 1, -2.5}, {0.0, 1, -0.5},   {0.0, 0, 0.0},
    };
    for (const SnapCase& c : cases)
        EXPECT_DOUBLE_EQ(snapToPixel(c.v, c.width), c.expected) << c.v << " width " << c.width;
}

TEST(RenderOperation, PensStrokeUnlessNullOrTransparent)
{
    // Four different channel values, so that a swapped channel would show.
    const RenderPen dotted(wxPen(wxColour(10, 20, 30, 40), 3, wxPENSTYLE_DOT));
    EXPECT_TRUE(dotted.strokes);
    EXPECT_EQ(dotted.width, 3);
    EXPECT_EQ(dotted.style, wxPENSTYLE_DOT);
    EXPECT_EQ(dotted.colour.red, 10);
    EXPECT_EQ(dotted.colour.green, 20);
    EXPECT_EQ(dotted.colour.blue, 30);
    EXPECT_EQ(dotted.colour.alpha, 40);

    EXPECT_FALSE(RenderPen(wxNullPen).strokes);
    EXPECT_EQ(RenderPen(wxNullPen).width, 0);
    EXPECT_FALSE(RenderPen(*wxTRANSPARENT_PEN).strokes);
    // A pen merely made with the transparent style is as invisible as the
    // stock one.
    EXPECT_FALSE(RenderPen(wxPen(*wxRED, 1, wxPENSTYLE_TRANSPARENT)).strokes);

    const RenderPen described(PenDescription{wxColour(1, 2, 3), 2, DrawStyle::DotDash});
    EXPECT_TRUE(described.strokes);
    EXPECT_EQ(described.style, wxPENSTYLE_DOT_DASH);
    EXPECT_EQ(described.width, 2);
    EXPECT_EQ(described.colour.blue, 3);
    // A negative width is raised to 0 instead of being passed on.
    EXPECT_EQ(RenderPen(PenDescription{wxColour(1, 2, 3), -4, DrawStyle::Solid}).width, 0);
    EXPECT_FALSE(RenderPen(PenDescription{wxColour(1, 2, 3), 1, DrawStyle::Transparent}).strokes);
    // A missing colour suppresses the stroke even though width and style could draw.
    EXPECT_FALSE(RenderPen(PenDescription{wxNullColour, 1, DrawStyle::Solid}).strokes);
}

TEST(RenderOperation, BrushesFillUnlessNullOrTransparent)
{
    const RenderBrush solid(wxBrush(wxColour(200, 100, 50, 128)));
    EXPECT_TRUE(solid.fills);
    EXPECT_EQ(solid.colour.red, 200);
    EXPECT_EQ(solid.colour.alpha, 128);
    // A hatched brush counts as filling; only the null and transparent ones do not.
    EXPECT_TRUE(RenderBrush(wxBrush(*wxBLUE, wxBRUSHSTYLE_CROSS_HATCH)).fills);

    EXPECT_FALSE(RenderBrush(wxNullBrush).fills);
    EXPECT_FALSE(RenderBrush(*wxTRANSPARENT_BRUSH).fills);
    EXPECT_FALSE(RenderBrush(wxBrush(*wxRED, wxBRUSHSTYLE_TRANSPARENT)).fills);

    EXPECT_TRUE(RenderBrush(BrushDescription{wxColour(9, 8, 7), DrawStyle::Solid}).fills);
    EXPECT_FALSE(RenderBrush(BrushDescription{wxColour(9, 8, 7), DrawStyle::Transparent}).fills);
    EXPECT_FALSE(RenderBrush(BrushDescription{wxNullColour, DrawStyle::Solid}).fills);
}

TEST(RenderOperation, PenGivesColourWidthAndDashPattern)
{
    struct Case {
        wxPenStyle style;
        int width;
        // Lengths grow with the pen: a long dash is five widths on and one off, so width 2 gives
        // 10 and 2.
        std::vector<double> dashes;
    };
    // Cairo accepts no negative dash, so this value cannot be mistaken for a real pattern.
    const double unchanged = -1;  // marks "the dashes set before stay"
    const Case cases[] = {
        {wxPENSTYLE_SOLID, 3, {}},
        {wxPENSTYLE_DOT, 3, {3, 3}},
        {wxPENSTYLE_LONG_DASH, 2, {10, 2}},
        {wxPENSTYLE_SHORT_DASH, 2, {6, 2}},
        {wxPENSTYLE_DOT_DASH, 2, {2, 2, 6, 2}},
        {wxPENSTYLE_DOT, 0, {unchanged}},  // an all-zero pattern would break the context
        {wxPENSTYLE_CROSS_HATCH, 2, {unchanged}},
    };
    for (const Case& c : cases) {
        quelb::image::Surface s(CAIRO_FORMAT_ARGB32, 1, 1);
        // A pattern no case expects from its pen. It tells a solid pen, which must clear the
        // dashes, from the pens that must leave them alone.
        const double preset[] = {7, 1};
        cairo_set_dash(s.context(), preset, 2, 0);

        applyPenToCairo(wxPen(wxColour(51, 102, 255, 204), c.width, c.style), s.context());

        // A cairo error sticks to its context, so one check here covers every call made so far.
        EXPECT_EQ(cairo_status(s.context()), CAIRO_STATUS_SUCCESS);
        EXPECT_DOUBLE_EQ(cairo_get_line_width(s.context()), c.width);
        double r, g, b, a;
        cairo_pattern_get_rgba(cairo_get_source(s.context()), &r, &g, &b, &a);
        // Cairo takes channels from 0 to 1: 51 / 255 = 0.2, 102 / 255 = 0.4 and 204 / 255 = 0.8.
        EXPECT_DOUBLE_EQ(r, 0.2);
        EXPECT_DOUBLE_EQ(g, 0.4);
        EXPECT_DOUBLE_EQ(b, 1.0);
        EXPECT_DOUBLE_EQ(a, 0.8);

        const std::vector<double> expected =
            c.dashes == std::vector<double>{unchanged} ? std::vector<double>{7, 1} : c.dashes;
        // The count must size the vector first, because cairo_get_dash writes that many values
        // without checking for room.
        std::vector<double> dashes(cairo_get_dash_count(s.context()));
        double offset = 0;
        cairo_get_dash(s.context(), dashes.data(), &offset);
        EXPECT_EQ(dashes, expected) << "style " << c.style << " width " << c.width;
    }
}

}  // namespace renderoperationtest
