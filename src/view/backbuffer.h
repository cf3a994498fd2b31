// The image a view window draws into before it is shown: it only grows, so
// that a window shrinking and growing again does not reallocate, and it is
// copied onto the window in one operation, which keeps painting free of
// flicker.
#pragma once

#include <cairo.h>

#include <wx/gdicmn.h>

class wxDC;

class BackBuffer {
public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // Makes the image at least `client` large (each side at least 1).
    void ensure(const wxSize& client);
    // Copies the image onto the device context, from its top-left corner.
    void paintOnto(wxDC& dc, const wxSize& client) const;

    cairo_surface_t* surface() const { return surface_; }
    // The image's size; (-1, -1) before the first ensure.
    wxSize size() const { return wxSize(width_, height_); }

private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = -1;
    int height_ = -1;
};
