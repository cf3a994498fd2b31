// Drawing surfaces: a cairo surface with one cairo context on it, its size
// and its resolution. Stages render onto a surface and actors draw through
// its context. Surfaces are short-lived: made for one paint or one page.
#pragma once

#include <string>

#include <cairo.h>

namespace quelb {

class SurfaceBase {
public:
    virtual ~SurfaceBase();
    SurfaceBase(const SurfaceBase&) = delete;
    SurfaceBase& operator=(const SurfaceBase&) = delete;

    // Resolution in dots per inch.
    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;

    cairo_t* context() const { return context_; }
    cairo_surface_t* surface() const { return surface_; }
    double width() const { return width_; }
    double height() const { return height_; }

protected:
    // Takes ownership of `surface` and creates the context on it. Nothing is
    // drawn and the surface is not cleared.
    SurfaceBase(cairo_surface_t* surface, unsigned width, unsigned height);

    // Draws through a context that belongs to someone else (the paint or
    // print context of the toolkit). The context and its target are
    // referenced for the surface's life, and the context's state is saved
    // and restored around it, so the owner finds it as it left it. A null
    // context gives an RGB image of the size instead (a back buffer).
    struct BorrowContext {};
    SurfaceBase(BorrowContext, cairo_t* context, unsigned width, unsigned height);

private:
    cairo_surface_t* surface_;
    cairo_t* context_;
    double width_;
    double height_;
    bool borrowed_ = false;
};

// A rectangle of another cairo surface; the target stays the caller's.
class SubSurface : public SurfaceBase {
public:
    SubSurface(cairo_surface_t* target, double x, double y, double width, double height,
               double dpiX, double dpiY);

    double dpiX() const override { return dpiX_; }
    double dpiY() const override { return dpiY_; }

    double x() const { return x_; }
    double y() const { return y_; }

private:
    double x_, y_, w_, h_, dpiX_, dpiY_;
    cairo_surface_t* target_;
};

namespace image {

// An in-memory image. Its resolution is that of the screen's logical
// pixels unless told otherwise, so text measured on it matches the screen.
class Surface : public SurfaceBase {
public:
    Surface(cairo_format_t format, int width, int height, double dpi = 96.0);

    double dpiX() const override { return dpi_; }
    double dpiY() const override { return dpi_; }

private:
    double dpi_;
};

}  // namespace image

namespace pdf {

// A PDF file; width and height are in points, so the resolution is 72.
class Surface : public SurfaceBase {
public:
    Surface(const std::string& fileName, double widthPoints, double heightPoints);

    double dpiX() const override { return 72.0; }
    double dpiY() const override { return 72.0; }
};

}  // namespace pdf

}  // namespace quelb
