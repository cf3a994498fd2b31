// The network line numbers' window outside the network view: white, no
// regions, and a back buffer that only grows.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "view/networklinewindow.h"

namespace networklinewindowtest {

namespace {

TEST(NetworkLineWindow, OutsideTheNetworkItPaintsWhiteOnly)
{
    wxFrame host(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(300, 300));
    auto* window = new NetworkLineWindow(&host, nullptr);
    window->SetSize(40, 120);
    window->setVerticalOffset(250);
    window->renderToBuffer();
    // The cairo getters below take this pointer, so a missing buffer stops the test here.
    ASSERT_NE(window->buffer(), nullptr);
    EXPECT_TRUE(window->regions().empty());

    cairo_surface_t* buffer = window->buffer();
    const int w = cairo_image_surface_get_width(buffer);
    const int h = cairo_image_surface_get_height(buffer);
    EXPECT_EQ(w, window->GetClientSize().GetWidth());
    EXPECT_EQ(h, window->GetClientSize().GetHeight());
    const unsigned char* data = cairo_image_surface_get_data(buffer);
    const int stride = cairo_image_surface_get_stride(buffer);
    // Rows are stepped by the stride in bytes, which may be more than w * 4. The mask leaves out
    // the top byte, so only the three colour bytes have to be white.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xffffffu,
                      0xffffffu)
                << x << "," << y;

    // Both sides are halved, from 40x120 to 20x60, and the same surface pointer must come back, so
    // shrinking allocates no new buffer.
    window->SetSize(20, 60);
    window->renderToBuffer();
    EXPECT_EQ(window->buffer(), buffer);
}

}  // namespace

}  // namespace networklinewindowtest
