/*
 * Checks the conversion of wxImage pictures to cairo image surfaces and back. The tests build
 * small images from pixel tables, convert them and compare the raw 32-bit pixel words, since the
 * channel layout and premultiplied alpha show only there. The smart pointer owns each converted
 * surface, and the plain pointer taken from it is valid only while the smart pointer lives.
 */
#include <cstdint>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "layout/imagesurface.h"

namespace imagesurfacetest {

namespace {

// Flushing first makes pending drawing reach the memory. The stride is in bytes, so the row offset
// is added before the cast, while x counts whole pixels. Works only for 32-bit formats; the word
// reads as alpha, red, green, blue from the top byte down on either byte order.
std::uint32_t word(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x];
}

// Pixels are given row by row and must number width * height. Each one is set, so the image skips
// its initial clearing.
wxImage rgbImage(int width, int height, const unsigned char (*pixels)[3])
{
    wxImage image(width, height, false);
    for (int i = 0; i < width * height; ++i)
        image.SetRGB(i % width, i / width, pixels[i][0], pixels[i][1], pixels[i][2]);
    return image;
}

}  // namespace

TEST(ImageConversion, PlainImagesBecomeRgb24)
{
    const unsigned char pixels[][3] = {{200, 100, 50}, {1, 2, 3}, {255, 255, 255}, {0, 0, 0}};
    CairoSurfacePtr surface = createCairoSurfaceFromImage(rgbImage(2, 2, pixels));
    cairo_surface_t* s = surface.get();
    EXPECT_EQ(cairo_image_surface_get_format(s), CAIRO_FORMAT_RGB24);
    EXPECT_EQ(cairo_image_surface_get_width(s), 2);
    EXPECT_EQ(cairo_image_surface_get_height(s), 2);
    // RGB24 leaves the top byte undefined, so it is masked out before comparing.
    EXPECT_EQ(word(s, 0, 0) & 0xffffff, 0xc86432u);
    EXPECT_EQ(word(s, 1, 0) & 0xffffff, 0x010203u);
    EXPECT_EQ(word(s, 0, 1) & 0xffffff, 0xffffffu);

    wxImage back;
    createImageFromCairoSurface(back, s);
    ASSERT_TRUE(back.IsOk());
    EXPECT_EQ(back.GetSize(), wxSize(2, 2));
    EXPECT_EQ(back.GetRed(0, 0), 200);
    EXPECT_EQ(back.GetGreen(0, 0), 100);
    EXPECT_EQ(back.GetBlue(0, 0), 50);
    EXPECT_EQ(back.GetBlue(1, 0), 3);
    EXPECT_FALSE(back.HasAlpha());
}

TEST(ImageConversion, AlphaIsPremultipliedWithRounding)
{
    const unsigned char pixels[][3] = {{200, 100, 50}, {200, 100, 50}, {200, 100, 50}};
    wxImage image = rgbImage(3, 1, pixels);
    // This call creates the alpha channel, which must exist before single values can be set.
    image.SetAlpha();
    image.SetAlpha(0, 0, 128);
    image.SetAlpha(1, 0, 255);
    image.SetAlpha(2, 0, 0);
    CairoSurfacePtr surface = createCairoSurfaceFromImage(image);
    cairo_surface_t* s = surface.get();
    EXPECT_EQ(cairo_image_surface_get_format(s), CAIRO_FORMAT_ARGB32);
    // (200 * 128 + 127) / 255 = 100, 50 and 25 likewise.
    EXPECT_EQ(word(s, 0, 0), 0x80643219u);
    // Full alpha keeps the colour, as (200 * 255 + 127) / 255 = 200. Zero alpha clears all
    // channels, as 127 / 255 = 0.
    EXPECT_EQ(word(s, 1, 0), 0xffc86432u);
    EXPECT_EQ(word(s, 2, 0), 0u);

    // Back to an image the colours stay premultiplied.
    wxImage back;
    createImageFromCairoSurface(back, s);
    EXPECT_EQ(back.GetRed(0, 0), 100);
    EXPECT_EQ(back.GetBlue(0, 0), 25);
    EXPECT_FALSE(back.HasAlpha());
}

TEST(ImageConversion, MaskColourBecomesTransparency)
{
    const unsigned char pixels[][3] = {{255, 0, 255}, {10, 20, 30}};
    wxImage image = rgbImage(2, 1, pixels);
    image.SetMaskColour(255, 0, 255);
    CairoSurfacePtr surface = createCairoSurfaceFromImage(image);
    cairo_surface_t* s = surface.get();
    EXPECT_EQ(cairo_image_surface_get_format(s), CAIRO_FORMAT_ARGB32);
    // The masked pixel loses its colour as well as its alpha, as premultiplied data requires; the
    // other becomes fully opaque.
    EXPECT_EQ(word(s, 0, 0), 0u);
    EXPECT_EQ(word(s, 1, 0), 0xff0a141eu);
}

TEST(ImageConversion, UnusableInputGivesEmptyResults)
{
    EXPECT_EQ(createCairoSurfaceFromImage(wxImage()), nullptr);

    wxImage image(3, 3);
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    // The valid 3 x 3 image passed in must be invalid afterwards, so a failed conversion can't
    // pass off the old picture as its result.
    EXPECT_FALSE(createImageFromCairoSurface(image, a8).IsOk());
    EXPECT_FALSE(image.IsOk());
    // This surface was created directly and has no smart pointer, so its reference is released by
    // hand.
    cairo_surface_destroy(a8);
    EXPECT_FALSE(createImageFromCairoSurface(image, nullptr).IsOk());
}

}  // namespace imagesurfacetest
