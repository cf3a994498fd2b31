/*
 * Checks the conversions between RGB, HSL and HSV, with hues as fractions of a full circle, and
 * the lightening of one 8-bit channel. A table of worked colours pins the values in both
 * directions, then special hues and a grid over the whole cube cover what the table leaves out.
 */
#include <gtest/gtest.h>

#include "base/colourspace.h"

namespace colourspacetest {

using qrv::ColourTriple;
using qrv::hslToRgb;
using qrv::hsvToRgb;
using qrv::lightenChannel;
using qrv::rgbToHsl;
using qrv::rgbToHsv;

namespace {

// Hues such as 1/3 have no exact binary form, so results are compared within this tolerance.
constexpr double kNear = 1e-9;

void expectTriple(const ColourTriple& actual, double a, double b, double c)
{
    EXPECT_NEAR(actual.a, a, kNear);
    EXPECT_NEAR(actual.b, b, kNear);
    EXPECT_NEAR(actual.c, c, kNear);
}

// Hand-worked colours: rgb, hsl and hsv of each.
const struct {
    const char* name;
    // Steel worked through: the largest channel is 0.6 and the smallest 0.2, a spread of 0.4.
    // Lightness is 0.8 / 2 = 0.4, HSL saturation 0.4 / 0.8 = 0.5, HSV saturation 0.4 / 0.6 = 2/3.
    // Blue leads, so the hue is (4 + (0.2 - 0.4) / 0.4) / 6 = 210/360.
    ColourTriple rgb, hsl, hsv;
} kColours[] = {
    {"red", {1, 0, 0}, {0, 1, 0.5}, {0, 1, 1}},
    {"green", {0, 1, 0}, {1.0 / 3, 1, 0.5}, {1.0 / 3, 1, 1}},
    {"blue", {0, 0, 1}, {2.0 / 3, 1, 0.5}, {2.0 / 3, 1, 1}},
    {"orange", {1, 0.5, 0}, {1.0 / 12, 1, 0.5}, {1.0 / 12, 1, 1}},
    {"steel", {0.2, 0.4, 0.6}, {210.0 / 360, 0.5, 0.4}, {210.0 / 360, 2.0 / 3, 0.6}},
    {"dark red", {0.5, 0, 0}, {0, 1, 0.25}, {0, 1, 0.5}},
    {"grey", {0.5, 0.5, 0.5}, {0, 0, 0.5}, {0, 0, 0.5}},
    {"black", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
};

}  // namespace

TEST(ColourSpace, KnownColoursConvertBothWays)
{
    for (const auto& c : kColours) {
        SCOPED_TRACE(c.name);
        const ColourTriple& rgb = c.rgb;
        expectTriple(rgbToHsl(rgb), c.hsl.a, c.hsl.b, c.hsl.c);
        expectTriple(rgbToHsv(rgb.a, rgb.b, rgb.c), c.hsv.a, c.hsv.b, c.hsv.c);
        expectTriple(hslToRgb(c.hsl), rgb.a, rgb.b, rgb.c);
        expectTriple(hsvToRgb(c.hsv.a, c.hsv.b, c.hsv.c), rgb.a, rgb.b, rgb.c);
    }
}

TEST(ColourSpace, TiesAndTheFullCircle)
{
    // Magenta ties red and blue; red is tested first and gives 5/6, not the
    // 5/6 + 1 a blue branch would wrap from.
    EXPECT_NEAR(rgbToHsl(1, 0, 1).a, 5.0 / 6, kNear);
    EXPECT_NEAR(rgbToHsv(1, 0, 1).a, 5.0 / 6, kNear);
    // Yellow ties red and green.
    EXPECT_NEAR(rgbToHsl(1, 1, 0).a, 1.0 / 6, kNear);

    // A hue of 1 is red, in both forms.
    expectTriple(hsvToRgb(1, 0.8, 0.6), hsvToRgb(0, 0.8, 0.6).a, hsvToRgb(0, 0.8, 0.6).b,
                 hsvToRgb(0, 0.8, 0.6).c);
    expectTriple(hslToRgb(1, 1, 0.5), 1, 0, 0);

    // No saturation: every channel is the value or the lightness.
    expectTriple(hsvToRgb(0.3, 0, 0.7), 0.7, 0.7, 0.7);
    expectTriple(hslToRgb(0.3, 0, 0.2), 0.2, 0.2, 0.2);
}

TEST(ColourSpace, RoundTripsOverTheCube)
{
    for (int r = 0; r <= 4; ++r)
        for (int g = 0; g <= 4; ++g)
            for (int b = 0; b <= 4; ++b) {
                // Quarter steps are exact in binary and give 125 colours, among them greys, whose
                // hue is lost without harm because their saturation is 0.
                const ColourTriple rgb(r / 4.0, g / 4.0, b / 4.0);
                SCOPED_TRACE(testing::Message() << rgb.a << ", " << rgb.b << ", " << rgb.c);
                expectTriple(hslToRgb(rgbToHsl(rgb)), rgb.a, rgb.b, rgb.c);
                expectTriple(hsvToRgb(rgbToHsv(rgb)), rgb.a, rgb.b, rgb.c);
            }
}

TEST(ColourSpace, LightenChannelRoundsAndStaysInRange)
{
    // The amount is a share of 255. The last case needs the cap to act before the conversion to an
    // integer, since a double that large has no integer value.
    const struct {
        int channel;
        double amount;
        int expected;
    } cases[] = {
        {100, 0.1, 126},   // 100 + 25.5 + 0.5
        {250, 0.1, 255},   // capped
        {200, -0.1, 175},  // darkening
        {100, -0.5, 0},    // clamped at 0
        {0, 0.0, 0},      {255, 0.0, 255}, {10, 1e300, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lightenChannel(uint8_t(c.channel), c.amount), c.expected)
            << c.channel << " by " << c.amount;
}

}  // namespace colourspacetest
