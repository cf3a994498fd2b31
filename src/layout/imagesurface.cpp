/*
 * Copies pixels between toolkit images and cairo image surfaces. A wxImage holds packed RGB bytes,
 * with alpha in a separate plane and perhaps a mask colour, while cairo holds one native-endian
 * 32-bit word per pixel in rows of stride bytes. On the way to cairo a mask is first folded into
 * alpha on a private copy, then each pixel is premultiplied and packed. The way back unpacks the
 * words and ignores their top byte.
 */
#include "layout/imagesurface.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <glog/logging.h>

namespace {

// Turns the mask colour into alpha: 0 where a pixel has the mask colour,
// the pixel's own alpha (opaque when there was none) elsewhere.
void maskToAlpha(wxImage& image)
{
    const unsigned char mr = image.GetMaskRed();
    const unsigned char mg = image.GetMaskGreen();
    const unsigned char mb = image.GetMaskBlue();
    // Widened before multiplying, so that the product is not computed in int.
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    if (!image.HasAlpha()) {
        image.SetAlpha();  // uninitialised: every entry is set below
        std::memset(image.GetAlpha(), 255, pixels);
    }
    const unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    // The match is exact: with a mask red of 255, a pixel with red 254 keeps its alpha.
    for (size_t i = 0; i < pixels; ++i, rgb += 3)
        if (rgb[0] == mr && rgb[1] == mg && rgb[2] == mb)
            alpha[i] = 0;
    // From here on alpha alone carries the transparency.
    image.SetMask(false);
}

}  // namespace

CairoSurfacePtr createCairoSurfaceFromImage(const wxImage& source)
{
    if (!source.IsOk() || source.GetWidth() <= 0 || source.GetHeight() <= 0)
        return nullptr;
    wxImage masked;
    if (source.HasMask()) {
        // Plain wxImage copies share their pixel data, so a deep copy is needed before maskToAlpha
        // writes through the alpha pointer; otherwise the caller's image could change.
        masked = source.Copy();
        maskToAlpha(masked);
    }
    const wxImage& image = source.HasMask() ? masked : source;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const bool alpha = image.HasAlpha();
    CairoSurfacePtr surface(cairo_image_surface_create(
        alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
    // Cairo reports failure through the status of an error surface, not by a null pointer, so a
    // null test would miss it. The holder releases that surface too.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        LOG(ERROR) << "Cannot make a cairo surface of " << width << " x " << height
                   << " for an image: " << cairo_status_to_string(cairo_surface_status(surface.get()));
        return nullptr;
    }

    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards,
    // or it may go on using stale contents.
    cairo_surface_flush(surface.get());
    unsigned char* target = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* rgb = image.GetData();
    const unsigned char* alphas = alpha ? image.GetAlpha() : nullptr;
    for (int y = 0; y < height; ++y) {
        // Rows start stride bytes apart, which may exceed 4 * width, so the offset is worked out
        // in bytes before the cast.
        auto* row =
            reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            std::uint32_t r = rgb[3 * i];
            std::uint32_t g = rgb[3 * i + 1];
            std::uint32_t b = rgb[3 * i + 2];
            std::uint32_t a = 255;
            if (alphas) {
                a = alphas[i];
                // Adding 127 rounds to nearest: 200 at alpha 128 is (25600 + 127) / 255 = 100.
                // Alpha 0 gives 0 and alpha 255 leaves the colour unchanged, and no result exceeds
                // alpha, as premultiplied pixels require.
                r = (r * a + 127) / 255;
                g = (g * a + 127) / 255;
                b = (b * a + 127) / 255;
            }
            // Shifts build the value cairo defines regardless of byte order. For RGB24 cairo
            // ignores the top byte.
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

wxImage createImageFromCairoSurface(wxImage& image, cairo_surface_t* surface)
{
    // Reset first, so that each early return hands back an invalid image rather than the caller's
    // previous picture.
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
    // The data pointer is null once a surface has been finished.
    if (width <= 0 || height <= 0 || !data)
        return image;
    const int stride = cairo_image_surface_get_stride(surface);

    // Must come from malloc, because wxImage releases a buffer it takes over with free.
    auto* buffer =
        static_cast<unsigned char*>(std::malloc(static_cast<size_t>(width) * height * 3));
    if (!buffer)
        return image;
    unsigned char* out = buffer;
    for (int y = 0; y < height; ++y) {
        // The colours come out as stored: a word of 0x80640000 gives red 100, not the 200 it had
        // before premultiplying.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            *out++ = (row[x] >> 16) & 0xff;
            *out++ = (row[x] >> 8) & 0xff;
            *out++ = row[x] & 0xff;
        }
    }
    image = wxImage(width, height, buffer);  // takes the buffer
    // The returned wxImage shares its pixel data with the caller's `image`.
    return image;
}
