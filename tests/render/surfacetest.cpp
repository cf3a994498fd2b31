/*
 * Checks the sizes and resolutions that image, PDF and sub-surfaces report, then reads back pixels
 * or file bytes to confirm that drawing reached its target. The sub-surface and the PDF live in
 * inner blocks, so their destructors have run before the results are read.
 */
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "render/surface.h"
#include "testenv.h"

namespace surfacetest {

TEST(Surface, SubSurfaceTruncatesItsSizeAndKeepsGivenResolution)
{
    quelb::image::Surface page(CAIRO_FORMAT_ARGB32, 200, 100);
    {
        quelb::SubSurface sub(page.surface(), 10, 20, 100.9, 50.2, 300, 150);
        EXPECT_EQ(sub.width(), 100.0);
        EXPECT_EQ(sub.height(), 50.0);
        EXPECT_EQ(sub.dpiX(), 300.0);
        EXPECT_EQ(sub.dpiY(), 150.0);
        // The sub-surface's origin is the rectangle's corner on the target.
        cairo_set_source_rgb(sub.context(), 1, 0, 0);
        cairo_rectangle(sub.context(), 0, 0, 1, 1);
        cairo_fill(sub.context());
    }
    // The target outlives the sub-surface and can still be drawn on.
    cairo_set_source_rgb(page.context(), 0, 0, 1);
    cairo_rectangle(page.context(), 0, 0, 1, 1);
    cairo_fill(page.context());
    // Cairo requires a flush before an image's memory is read directly.
    cairo_surface_flush(page.surface());
    EXPECT_EQ(cairo_surface_status(page.surface()), CAIRO_STATUS_SUCCESS);

    const unsigned char* data = cairo_image_surface_get_data(page.surface());
    const int stride = cairo_image_surface_get_stride(page.surface());
    auto pixel = [&](int x, int y) {
        // The stride counts bytes and may exceed four per pixel, so the row is found before the
        // cast and the column after it.
        return reinterpret_cast<const uint32_t*>(data + y * stride)[x];
    };
    EXPECT_EQ(pixel(10, 20), 0xffff0000u);
    EXPECT_EQ(pixel(0, 0), 0xff0000ffu);
    // The red square is one unit wide, so its right neighbour stays transparent.
    EXPECT_EQ(pixel(11, 20), 0u);
}

TEST(Surface, ImageAndPdfResolutions)
{
    const quelb::image::Surface screenImage(CAIRO_FORMAT_RGB24, 3, 4);
    EXPECT_EQ(screenImage.width(), 3.0);
    EXPECT_EQ(screenImage.height(), 4.0);
    EXPECT_EQ(screenImage.dpiX(), 96.0);
    const quelb::image::Surface printImage(CAIRO_FORMAT_RGB24, 3, 4, 300);
    EXPECT_EQ(printImage.dpiY(), 300.0);

    const std::string file = qvtest::artifactDir() + "/surface-test.pdf";
    {
        quelb::pdf::Surface pdf(file, 595.9, 842.1);
        EXPECT_EQ(pdf.width(), 595.0);
        EXPECT_EQ(pdf.height(), 842.0);
        EXPECT_EQ(pdf.dpiX(), 72.0);
        cairo_rectangle(pdf.context(), 72, 72, 144, 72);
        cairo_fill(pdf.context());
    }
    // Opened only after the block above has destroyed the surface, which finishes the document.
    FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Four bytes are read into five, so the last zero ends the string.
    char head[5] = {};
    EXPECT_EQ(std::fread(head, 1, 4, f), 4u);
    std::fclose(f);
    EXPECT_STREQ(head, "%PDF");
}

}  // namespace surfacetest
