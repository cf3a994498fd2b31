/*
 * Draws through the cairo context behind a wxDC when it has one; otherwise the destructor converts
 * the pixels of an image surface and draws them onto the wxDC, which must therefore outlive this
 * object.
 */
#include "render/dcsurface.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

namespace quelb {
namespace detail {

namespace {

double resolution(int ppi)
{
    return ppi > 0 ? ppi : 96.0;
}

}  // namespace

DcSurface::DcSurface(wxDC& dc, unsigned width, unsigned height)
    : SurfaceBase(BorrowContext{}, static_cast<cairo_t*>(dc.GetHandle()), width, height),
      dc_(dc),
      dpiX_(resolution(dc.GetPPI().x)),
      dpiY_(resolution(dc.GetPPI().y)),
      backBuffer_(dc.GetHandle() == nullptr)
{
}

DcSurface::~DcSurface()
{
    if (!backBuffer_)
        return;
    // A context without cairo underneath: copy the back buffer onto it.
    cairo_surface_t* buffer = surface();
    // Cairo requires a flush before the pixel memory is read directly, or pending drawing could be
    // missed.
    cairo_surface_flush(buffer);
    const int w = cairo_image_surface_get_width(buffer);
    const int h = cairo_image_surface_get_height(buffer);
    if (w <= 0 || h <= 0)
        return;
    wxImage image(w, h, false);
    const unsigned char* data = cairo_image_surface_get_data(buffer);
    const int stride = cairo_image_surface_get_stride(buffer);
    unsigned char* rgb = image.GetData();
    for (int row = 0; row < h; ++row) {
        const uint32_t* pixel = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = 0; col < w; ++col, rgb += 3) {
            // The top byte is dropped and the rest reordered for wxImage: 0xff336699 becomes the
            // bytes 33, 66, 99.
            rgb[0] = (pixel[col] >> 16) & 0xff;
            rgb[1] = (pixel[col] >> 8) & 0xff;
            rgb[2] = pixel[col] & 0xff;
        }
    }
    dc_.DrawBitmap(wxBitmap(image), 0, 0);
}

}  // namespace detail
}  // namespace quelb
