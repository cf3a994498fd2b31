#include <cstdint>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "canvas.h"
#include "chart/imageoperation.h"

namespace imageoperationtest {

using charttest::Canvas;

TEST(ImageOperation, DrawsAtOwnSizeCutToItsRectangle)
{
    cairo_surface_t* red = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    {
        cairo_t* cr = cairo_create(red);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    Canvas c(12, 12);
    const RO_Image cut(c.context(), red, 2, 2, 3, 3, 0);
    const RO_Image large(c.context(), red, wxRect(7, 7, 5, 5), 0);
    // The operation keeps the surface alive after the caller lets go.
    cairo_surface_destroy(red);

    c.draw(cut);
    c.draw(large);
    EXPECT_EQ(c.pixel(2, 2), 0xffff0000u);
    EXPECT_EQ(c.pixel(4, 4), 0xffff0000u);
    EXPECT_FALSE(c.painted(5, 4));  // cut to 3 x 3
    EXPECT_FALSE(c.painted(1, 1));
    EXPECT_EQ(c.pixel(10, 10), 0xffff0000u);
    EXPECT_FALSE(c.painted(11, 11));  // never scaled up to the rectangle
}

}  // namespace imageoperationtest
