/*
 * Checks colour values on three paths: arithmetic on an existing colour, construction from HSL or
 * a hex string, and painting through cairo. The value tests all compare through expectColour,
 * while the last one reads a painted pixel back from the surface.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "render/colour.h"
#include "render/surface.h"

namespace colourtest {

using quelb::Colour;

namespace {

// The tolerance absorbs rounding in sums such as 0.5 + 0.2, yet still tells 171/256 from 170/255.
void expectColour(const Colour& c, double r, double g, double b, double a)
{
    EXPECT_NEAR(c.r, r, 1e-12);
    EXPECT_NEAR(c.g, g, 1e-12);
    EXPECT_NEAR(c.b, b, 1e-12);
    EXPECT_NEAR(c.a, a, 1e-12);
}

}  // namespace

TEST(Colour, LightenAndDarkenCapEachChannelAndKeepAlpha)
{
    const Colour c(0.9, 0.5, 0.0, 0.3);
    expectColour(c.lighten(0.2), 1.0, 0.7, 0.2, 0.3);
    expectColour(c.darken(0.2), 0.7, 0.3, 0.0, 0.3);
    expectColour(Colour(1, 1, 1).lighten(0.01), 1, 1, 1, 1);
}

TEST(Colour, FromHslGivesPrimariesAndGreys)
{
    expectColour(Colour::fromHsl(0, 1, 0.5), 1, 0, 0, 1);
    expectColour(Colour::fromHsl(1.0 / 3.0, 1, 0.5), 0, 1, 0, 1);
    expectColour(Colour::fromHsl(2.0 / 3.0, 1, 0.5, 0.25), 0, 0, 1, 0.25);
    for (double h : {0.0, 0.4, 0.9})
        expectColour(Colour::fromHsl(h, 0, 0.3), 0.3, 0.3, 0.3, 1);
    // Light colours take the other branch for q: hsl(0, 1, 0.75) is #ff8080.
    expectColour(Colour::fromHsl(0, 1, 0.75), 1, 0.5, 0.5, 1);
}

TEST(Colour, FromHexReadsEachChannelOver256)
{
    // A byte b is expected as (b + 1) / 256: ff gives 256/256, aa (170) gives 171/256, and 00
    // gives 1/256 rather than zero.
    expectColour(Colour::fromHex("#FFaa00"), 1.0, 171 / 256.0, 1 / 256.0, 1.0);
    expectColour(Colour::fromHex("#7f7f7f"), 0.5, 0.5, 0.5, 1.0);
}

TEST(Colour, FromHexRejectsAnythingButHashAndSixDigits)
{
    for (const char* bad : {"ffaa00", "#ffaa0", "#ffaa000", " #ffaa00", "#ffaa00 ", "#ffag00", "",
                            "#", "#ffaa00\n"}) {
        try {
            Colour::fromHex(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "invalid color hex string: must be in the form of #ffffff");
        }
    }
}

TEST(Colour, SetSourcePaintsWithAllFourChannels)
{
    quelb::image::Surface s(CAIRO_FORMAT_ARGB32, 2, 2);
    Colour(1.0, 0.0, 0.0, 0.5).setSource(s);
    cairo_paint(s.context());
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(s.surface());
    const uint32_t pixel = *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s.surface()));
    // Premultiplied ARGB: half-transparent red.
    EXPECT_EQ(pixel >> 24, 0x80u);
    // Red is stored as 1.0 * 0.5, so it equals the alpha byte: 127.5 rounded up to 0x80.
    EXPECT_EQ((pixel >> 16) & 0xff, 0x80u);
    EXPECT_EQ(pixel & 0xffff, 0u);
}

}  // namespace colourtest
