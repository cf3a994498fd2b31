/*
 * Pairs a cairo surface with one context and releases both in a single base destructor. The base
 * constructors differ in where the pair comes from: a surface handed in by a derived class, a
 * borrowed context, or a back buffer made when there is no context to borrow. The derived classes
 * here create the cairo surface and pass its size on in whole units.
 */
#include "render/surface.h"

#include <algorithm>

#include <cairo-pdf.h>

namespace quelb {

namespace {

// Truncates toward zero; negative extents become 0 rather than wrapping.
unsigned truncatedExtent(double v)
{
    return v > 0.0 ? static_cast<unsigned>(v) : 0u;
}

}  // namespace

SurfaceBase::SurfaceBase(cairo_surface_t* surface, unsigned width, unsigned height)
    : surface_(surface), context_(cairo_create(surface)), width_(width), height_(height)
{
}

SurfaceBase::SurfaceBase(BorrowContext, cairo_t* context, unsigned width, unsigned height)
    : width_(width), height_(height), borrowed_(context != nullptr)
{
    if (context) {
        surface_ = cairo_surface_reference(cairo_get_target(context));
        context_ = cairo_reference(context);
        cairo_save(context_);
    } else {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                              static_cast<int>(height));
        context_ = cairo_create(surface_);
    }
}

SurfaceBase::~SurfaceBase()
{
    // Undoes the save made on a borrowed context while that context is still held. An owned
    // context has no matching save, and a restore would put it in an error state.
    if (borrowed_)
        cairo_restore(context_);
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
}

SubSurface::SubSurface(cairo_surface_t* target, double x, double y, double width, double height,
                       double dpiX, double dpiY)
    : SurfaceBase(cairo_surface_create_for_rectangle(target, x, y, width, height),
                  truncatedExtent(width), truncatedExtent(height)),
      x_(x),
      y_(y),
      w_(width),
      h_(height),
      dpiX_(dpiX),
      dpiY_(dpiY),
      target_(target)
{
}

namespace image {

Surface::Surface(cairo_format_t format, int width, int height, double dpi)
    : SurfaceBase(cairo_image_surface_create(format, width, height),
                  static_cast<unsigned>(std::max(width, 0)),
                  static_cast<unsigned>(std::max(height, 0))),
      dpi_(dpi)
{
}

}  // namespace image

namespace pdf {

// Cairo finishes the file when the last reference to the surface goes, so the PDF can be
// incomplete while this object lives.
Surface::Surface(const std::string& fileName, double widthPoints, double heightPoints)
    : SurfaceBase(cairo_pdf_surface_create(fileName.c_str(), widthPoints, heightPoints),
                  truncatedExtent(widthPoints), truncatedExtent(heightPoints))
{
}

}  // namespace pdf

}  // namespace quelb
