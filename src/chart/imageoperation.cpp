#include "chart/imageoperation.h"

#include <cstdlib>
#include <cstring>

#include <glog/logging.h>

RO_Image::RO_Image(cairo_t* creator, cairo_surface_t* surface, double x, double y, double width,
                   double height, std::int32_t layer)
    : RenderOperation(creator, layer),
      surface_(surface ? cairo_surface_reference(surface) : nullptr),
      x_(x),
      y_(y),
      width_(width),
      height_(height)
{
}

RO_Image::RO_Image(cairo_t* creator, cairo_surface_t* surface, const wxRect& rect,
                   std::int32_t layer)
    : RO_Image(creator, surface, rect.x, rect.y, rect.width, rect.height, layer)
{
}

RO_Image::~RO_Image()
{
    if (surface_)
        cairo_surface_destroy(surface_);
}

void RO_Image::draw(cairo_t* context) const
{
    if (!surface_)
        return;
    cairo_set_source_surface(context, surface_, x_, y_);
    cairo_rectangle(context, x_, y_, width_, height_);
    cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    cairo_fill(context);
}

namespace {

// Turns the mask colour into alpha: 0 where a pixel has the mask colour,
// the pixel's own alpha (opaque when there was none) elsewhere.
void maskToAlpha(wxImage& image)
{
    const unsigned char mr = image.GetMaskRed();
    const unsigned char mg = image.GetMaskGreen();
    const unsigned char mb = image.GetMaskBlue();
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    if (!image.HasAlpha()) {
        image.SetAlpha();  // uninitialised: every entry is set below
        std::memset(image.GetAlpha(), 255, pixels);
    }
    const unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (size_t i = 0; i < pixels; ++i, rgb += 3)
        if (rgb[0] == mr && rgb[1] == mg && rgb[2] == mb)
            alpha[i] = 0;
    image.SetMask(false);
}

std::uint32_t premultiplied(unsigned c, unsigned a)
{
    return (c * a + 127) / 255;
}

}  // namespace

cairo_surface_t* createCairoSurfaceFromImage(wxImage image)
{
    if (!image.IsOk())
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    if (image.HasMask())
        maskToAlpha(image);

    const bool alpha = image.HasAlpha();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    cairo_surface_t* surface =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        LOG(ERROR) << "Cannot make a cairo surface of " << width << " x " << height
                   << " for an image: " << cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }

    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* rgb = image.GetData();
    const unsigned char* a = alpha ? image.GetAlpha() : nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x, rgb += 3) {
            if (a) {
                const unsigned av = *a++;
                row[x] = (std::uint32_t{av} << 24) | (premultiplied(rgb[0], av) << 16) |
                         (premultiplied(rgb[1], av) << 8) | premultiplied(rgb[2], av);
            } else {
                row[x] = (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

wxImage createImageFromCairoSurface(wxImage& image, cairo_surface_t* surface)
{
    image = wxImage();
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return image;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return image;

    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (width <= 0 || height <= 0 || !data)
        return image;
    const int stride = cairo_image_surface_get_stride(surface);

    auto* buffer =
        static_cast<unsigned char*>(std::malloc(static_cast<size_t>(width) * height * 3));
    if (!buffer)
        return image;
    unsigned char* out = buffer;
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            *out++ = (row[x] >> 16) & 0xff;
            *out++ = (row[x] >> 8) & 0xff;
            *out++ = row[x] & 0xff;
        }
    }
    image = wxImage(width, height, buffer);  // takes the buffer
    return image;
}
