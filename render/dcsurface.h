// Surfaces over a wxWidgets device context: a window's paint context and a
// printer's page. On GTK every such context is a cairo context, and the
// surface draws through it directly, so the paint's clip (the update
// region) and the printer's page transform apply.
#pragma once

#include "render/surface.h"

class wxDC;

namespace quelb {

namespace detail {

// Shared by the window and printing kinds.
class DcSurface : public SurfaceBase {
public:
    ~DcSurface() override;

    double dpiX() const override { return dpiX_; }
    double dpiY() const override { return dpiY_; }

protected:
    DcSurface(wxDC& dc, unsigned width, unsigned height);

private:
    wxDC& dc_;
    double dpiX_;
    double dpiY_;
    // Set when the context has no cairo context of its own: the drawing
    // then goes to an image that is copied onto the context at the end.
    bool backBuffer_;
};

}  // namespace detail

namespace window {

// Draws on a window's paint context (or another screen context). The
// resolution is the context's logical pixels per inch, 96 when unknown.
class Surface : public detail::DcSurface {
public:
    Surface(wxDC& dc, unsigned width, unsigned height) : DcSurface(dc, width, height) {}
};

}  // namespace window

namespace printing {

// Draws on a printer page; the resolution is the printer's.
class Surface : public detail::DcSurface {
public:
    Surface(wxDC& dc, unsigned width, unsigned height) : DcSurface(dc, width, height) {}
};

}  // namespace printing

}  // namespace quelb
