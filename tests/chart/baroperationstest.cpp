#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "canvas.h"
#include "chart/baroperations.h"

namespace baroperationstest {

using charttest::Canvas;

namespace {

std::uint32_t argb(int r, int g, int b)
{
    return 0xff000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

std::uint32_t argb(const RenderColour& c)
{
    return argb(c.red, c.green, c.blue);
}

BarInfo bar(const wxColour& body)
{
    BarInfo info(BarShape::Rectangle);
    info.setBody(BrushDescription{body, DrawStyle::Solid});
    info.setHeight(8);
    return info;
}

BarEndpointInfo symbol(EndpointShape shape, const wxColour& body, int width = 12, int height = 12,
                       BarFillKind fill = BarFillKind::Vector)
{
    BarEndpointInfo info(fill);
    info.setShape(shape);
    info.setBody(BrushDescription{body, DrawStyle::Solid});
    info.setOutline(PenDescription{});
    info.setSize(wxSize(width, height));
    return info;
}

// A stretch of one exact colour along a line of pixels, [begin, end).
struct Stretch {
    std::uint32_t colour;
    double begin;
    double end;
};

// The painted runs along a column (or a row), leaving out the blended
// pixels at the edges between shades.
std::vector<Stretch> runsAlong(const Canvas& c, int fixed, int length, bool column)
{
    std::vector<Stretch> runs;
    for (int i = 0; i < length; ++i) {
        const std::uint32_t p = column ? c.pixel(fixed, i) : c.pixel(i, fixed);
        if (!runs.empty() && runs.back().colour == p && runs.back().end == i)
            runs.back().end = i + 1;
        else
            runs.push_back({p, double(i), double(i + 1)});
    }
    std::vector<Stretch> kept;
    for (const Stretch& r : runs)
        if (r.colour >> 24 == 255 && r.end - r.begin >= 3)
            kept.push_back(r);
    return kept;
}

void expectRuns(const std::vector<Stretch>& actual, const std::vector<Stretch>& expected,
                double slack, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].colour, expected[i].colour) << what << " run " << i;
        EXPECT_NEAR(actual[i].begin, expected[i].begin, slack) << what << " run " << i;
        EXPECT_NEAR(actual[i].end, expected[i].end, slack) << what << " run " << i;
    }
}

}  // namespace

TEST(BarOperations, ShadesOfWorkedColours)
{
    struct Case {
        wxColour base;
        std::uint32_t dark, darker, light;
    };
    const Case cases[] = {
        {wxColour(128, 128, 128), argb(95, 95, 95), argb(76, 76, 76), argb(180, 180, 180)},
        {wxColour(255, 255, 255), argb(255, 255, 255), argb(236, 236, 236), argb(255, 255, 255)},
        {wxColour(0, 0, 0), argb(0, 0, 0), argb(0, 0, 0), argb(57, 57, 57)},
        {wxColour(0, 0, 255), argb(0, 0, 188), argb(0, 0, 169), argb(86, 86, 255)},
        // The alpha of the base is ignored: the shades of half-clear grey are
        // those of grey, and opaque.
        {wxColour(128, 128, 128, 40), argb(95, 95, 95), argb(76, 76, 76), argb(180, 180, 180)},
    };
    for (const Case& k : cases) {
        const BarShades s = BarShades::of(RenderColour::of(k.base));
        const std::string name = k.base.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
        EXPECT_EQ(argb(s.dark), k.dark) << name;
        EXPECT_EQ(argb(s.darker), k.darker) << name;
        EXPECT_EQ(argb(s.light), k.light) << name;
        EXPECT_EQ(s.dark.alpha, 255) << name;
        EXPECT_EQ(s.darker.alpha, 255) << name;
        EXPECT_EQ(s.light.alpha, 255) << name;
    }
}

TEST(BarOperations, BarIsThreeNestedRectanglesOnWholePixels)
{
    Canvas c(30, 20);
    const RO_ActivityBar op(c.context(), bar(wxColour(128, 128, 128, 40)), 2, 3, 20, 8, 150);
    EXPECT_EQ(op.layer(), 150);
    c.draw(op);

    const std::uint32_t dark = argb(95, 95, 95), light = argb(180, 180, 180),
                        body = argb(128, 128, 128);
    // Across the middle row, then down a middle column.
    const std::uint32_t across[] = {0, dark, light, body, body, light, dark, 0};
    const int xs[] = {1, 2, 3, 4, 19, 20, 21, 22};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c.pixel(xs[i], 7), across[i]) << "x " << xs[i];
    const std::uint32_t down[] = {0, dark, light, body, body, light, dark, 0};
    const int ys[] = {2, 3, 4, 5, 8, 9, 10, 11};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c.pixel(10, ys[i]), down[i]) << "y " << ys[i];
    EXPECT_FALSE(c.paintedOutside(2, 3, 22, 11));
}

TEST(BarOperations, RectangleSymbolIsCentredWithTheDarkerRim)
{
    struct Case {
        int targetWidth, symbolWidth, symbolHeight;
        int left, top;  // worked by hand from the target centre
    };
    const Case cases[] = {
        {30, 12, 12, 9, 4},
        {31, 12, 12, 10, 4},  // half units round up
        {30, 16, 8, 7, 6},
    };
    for (const Case& k : cases) {
        Canvas c(40, 20);
        c.draw(RO_ActivityEndpoint(c.context(),
                                   symbol(EndpointShape::Rectangle, wxColour(128, 128, 128),
                                          k.symbolWidth, k.symbolHeight),
                                   0, 0, k.targetWidth, 20, 120));
        const int right = k.left + k.symbolWidth - 1;
        const int bottom = k.top + k.symbolHeight - 1;
        const int midY = k.top + k.symbolHeight / 2;
        EXPECT_EQ(c.pixel(k.left, midY), argb(76, 76, 76)) << k.targetWidth;
        EXPECT_EQ(c.pixel(k.left + 1, midY), argb(180, 180, 180)) << k.targetWidth;
        EXPECT_EQ(c.pixel(k.left + 2, midY), argb(128, 128, 128)) << k.targetWidth;
        EXPECT_EQ(c.pixel(right, midY), argb(76, 76, 76)) << k.targetWidth;
        EXPECT_EQ(c.pixel(k.left + 3, bottom), argb(76, 76, 76)) << k.targetWidth;
        EXPECT_FALSE(c.paintedOutside(k.left, k.top, right + 1, bottom + 1)) << k.targetWidth;
    }
}

TEST(BarOperations, TrianglesAreNestedBySidesThreeApart)
{
    // Drawn ten times enlarged so that every rim is several pixels thick.
    constexpr double kZoom = 10.0;
    const BarShades shades = BarShades::of(RenderColour::of(wxColour(0, 0, 255)));
    const std::uint32_t darker = argb(shades.darker), light = argb(shades.light),
                        body = argb(0, 0, 255);
    struct Case {
        EndpointShape shape;
        int height;
        int sides[3];  // worked by hand: the side of an equilateral triangle that high
    };
    const Case cases[] = {
        {EndpointShape::Triangle, 12, {14, 11, 8}},
        {EndpointShape::Triangle, 10, {12, 9, 6}},
        {EndpointShape::InvertedTriangle, 12, {14, 11, 8}},
    };
    for (const Case& k : cases) {
        // Half a pixel across, so that the centre line runs down the middle
        // of a column of pixels.
        constexpr double kShift = 0.5;
        Canvas c(300, 300);
        cairo_translate(c.context(), kShift, 0);
        cairo_scale(c.context(), kZoom, kZoom);
        c.draw(RO_ActivityEndpoint(c.context(), symbol(k.shape, wxColour(0, 0, 255), 20, k.height),
                                   0, 0, 30, 30, 120));

        // Down the centre line: from the apex through the three apexes, the
        // body, then the three bases; centres sit half a unit off the grid.
        const double cy = 15.5;
        const double sign = k.shape == EndpointShape::Triangle ? 1.0 : -1.0;
        double r[3];
        for (int i = 0; i < 3; ++i)
            r[i] = k.sides[i] / std::sqrt(3.0);  // centre to corner
        const double apex[] = {cy - sign * r[0], cy - sign * r[1], cy - sign * r[2]};
        const double base[] = {cy + sign * r[0] / 2, cy + sign * r[1] / 2, cy + sign * r[2] / 2};
        std::vector<Stretch> expected = {
            {darker, apex[0], apex[1]}, {light, apex[1], apex[2]},  {body, apex[2], base[2]},
            {light, base[2], base[1]},  {darker, base[1], base[0]},
        };
        for (Stretch& e : expected) {
            if (sign < 0)
                std::swap(e.begin, e.end);
            e.begin *= kZoom;
            e.end *= kZoom;
        }
        if (sign < 0)
            std::reverse(expected.begin(), expected.end());
        // Near an apex the triangle is narrower than the pixel column, so
        // those ends come up to two pixels late; a side one unit off would
        // move them by three or more.
        expectRuns(runsAlong(c, int(15.5 * kZoom + kShift), 300, true), expected, 2.0,
                   k.shape == EndpointShape::Triangle ? "up" : "down");

        // A row between the outer and the middle base crosses the outer rim
        // only, as wide as the outer triangle there: sides[0] at its base.
        const int row = int((cy + sign * (r[0] + r[1]) / 4) * kZoom);
        const double d = sign * ((row + 0.5) / kZoom - cy);  // from the centre toward the base
        const double half = k.sides[0] / 2.0 * (r[0] + d) / (1.5 * r[0]);
        const std::vector<Stretch> across = runsAlong(c, row, 300, false);
        ASSERT_EQ(across.size(), 1u) << k.height;
        EXPECT_EQ(across[0].colour, darker);
        EXPECT_NEAR(across[0].begin, (15.5 - half) * kZoom + kShift, 1.5) << k.height;
        EXPECT_NEAR(across[0].end, (15.5 + half) * kZoom + kShift, 1.5) << k.height;
    }
}

TEST(BarOperations, CircleIsSizedByHeightAndPlacedByWidth)
{
    constexpr double kZoom = 10.0;
    Canvas c(400, 200);
    cairo_scale(c.context(), kZoom, kZoom);
    // A 20 x 12 symbol in a 40 x 20 target: the left edge is placed for a
    // width of 20 (x = 10) while the radius is 6, so the centre is at 16.5,
    // not at the target's centre.
    c.draw(RO_ActivityEndpoint(c.context(),
                               symbol(EndpointShape::Circle, wxColour(128, 128, 128), 20, 12), 0, 0,
                               40, 20, 120));
    const std::uint32_t darker = argb(76, 76, 76), light = argb(180, 180, 180),
                        body = argb(128, 128, 128);
    const double cx = 16.5, cy = 10.5;
    auto z = [&](double v) { return v * kZoom; };
    expectRuns(runsAlong(c, int(z(cy)), 400, false),
               {{darker, z(cx - 6), z(cx - 5)},
                {light, z(cx - 5), z(cx - 4)},
                {body, z(cx - 4), z(cx + 4)},
                {light, z(cx + 4), z(cx + 5)},
                {darker, z(cx + 5), z(cx + 6)}},
               1.5, "across");
    expectRuns(runsAlong(c, int(z(cx)), 200, true),
               {{darker, z(cy - 6), z(cy - 5)},
                {light, z(cy - 5), z(cy - 4)},
                {body, z(cy - 4), z(cy + 4)},
                {light, z(cy + 4), z(cy + 5)},
                {darker, z(cy + 5), z(cy + 6)}},
               1.5, "down");
}

TEST(BarOperations, OperationsWithoutAVectorSymbolOrABodyDrawNothing)
{
    BarEndpointInfo noBody = symbol(EndpointShape::Rectangle, *wxRED);
    noBody.setBody(std::nullopt);
    struct Case {
        const char* name;
        BarEndpointInfo endpoint;
    };
    const Case cases[] = {
        {"fill none", symbol(EndpointShape::Rectangle, *wxRED, 12, 12, BarFillKind::None)},
        {"bitmap", symbol(EndpointShape::Rectangle, *wxRED, 12, 12, BarFillKind::Bitmap)},
        {"text", symbol(EndpointShape::Circle, *wxRED, 12, 12, BarFillKind::Text)},
        {"unknown shape", symbol(static_cast<EndpointShape>(7), *wxRED)},
        {"no body", noBody},
        {"null body colour", symbol(EndpointShape::Triangle, wxNullColour)},
    };
    for (const Case& k : cases) {
        Canvas c(30, 30);
        c.draw(RO_ActivityEndpoint(c.context(), k.endpoint, wxRect(0, 0, 30, 30), 118));
        EXPECT_FALSE(c.paintedOutside(0, 0, 0, 0)) << k.name;
    }

    BarInfo bodiless(BarShape::Rectangle);
    Canvas c(30, 30);
    c.draw(RO_ActivityBar(c.context(), bodiless, 2, 2, 20, 8, 150));
    c.draw(RO_ActivityBar(c.context(), bar(wxNullColour), 2, 2, 20, 8, 150));
    EXPECT_FALSE(c.paintedOutside(0, 0, 0, 0));
}

}  // namespace baroperationstest
