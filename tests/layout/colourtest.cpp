/*
 * Tests reading and writing of colour text and the lightening of colours. Writing gives a fixed
 * rgb form without alpha; reading accepts broken text and still yields an opaque colour, with 0
 * for channels it cannot find.
 */
#include <gtest/gtest.h>

#include "layout/colourtext.h"
#include "layout/lightencolour.h"

namespace colourtest {

namespace {

void expectRgb(const wxColour& c, int r, int g, int b)
{
    ASSERT_TRUE(c.IsOk());
    EXPECT_EQ(c.Red(), r);
    EXPECT_EQ(c.Green(), g);
    EXPECT_EQ(c.Blue(), b);
    EXPECT_EQ(c.Alpha(), wxALPHA_OPAQUE);
}

}  // namespace

TEST(ColourText, WrittenAsRgbAndReadBack)
{
    EXPECT_EQ(colourToString(wxColour(0, 128, 255)), "rgb(0, 128, 255)");
    EXPECT_EQ(colourToString(wxColour(123, 162, 181, 40)), "rgb(123, 162, 181)");
    expectRgb(colourFromString("rgb(0, 128, 255)"), 0, 128, 255);
    for (int v = 0; v < 256; v += 17) {
        const wxColour c(v, 255 - v, (v * 7) % 256);
        EXPECT_EQ(colourFromString(colourToString(c)), c);
    }
    // The null colour has no channels to write.
    EXPECT_EQ(colourToString(wxNullColour), "rgb(0, 0, 0)");
}

TEST(ColourText, ReadingIsLenient)
{
    // 300 keeps its low byte, 300 - 256 = 44, and -1 becomes 255. An upper-case prefix counts as a
    // number of its own worth 0, so the others move on by one and the 3 is lost.
    const struct {
        const char* text;
        int r, g, b;
    } kCases[] = {
        {"rgb(300, -1, 7)", 44, 255, 7},
        {"255 0 0", 255, 0, 0},
        {"rgb(255,0,0)", 255, 0, 0},
        {"", 0, 0, 0},
        {"rgb()", 0, 0, 0},
        {"rgb(10)", 10, 0, 0},
        {"rgb(1, 2, 3, 4)", 1, 2, 3},
        {"rgb(12x, 5.9, +6)", 12, 5, 6},
        {"RGB(1, 2, 3)", 0, 1, 2},
        {"rgb(99999999999, 0, 0)", 255, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        expectRgb(colourFromString(c.text), c.r, c.g, c.b);
    }
}

TEST(LightenColour, ChannelsMoveByAmountAndClamp)
{
    // 0.1 of 255 is 25.5: 100 becomes 125.5, rounded up to 126, and 250 stops at 255.
    expectRgb(lightenColour(wxColour(250, 100, 0), 0.1), 255, 126, 26);
    expectRgb(lightenColour(wxColour(10, 100, 200, 0), -0.1), 0, 75, 175);
    expectRgb(lightenColour(wxColour(1, 2, 3), 0.0), 1, 2, 3);
    EXPECT_FALSE(lightenColour(wxNullColour, 0.5).IsOk());
}

}  // namespace colourtest
