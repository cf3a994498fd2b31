// Cairo font faces for wxWidgets fonts, made once and kept for the run.
#pragma once

#include <cstddef>

#include <cairo.h>

class wxFont;

namespace quelb {

// Owns one reference to a cairo font face.
class FontFace {
public:
    explicit FontFace(cairo_font_face_t* face) : face_(face) {}
    ~FontFace() { cairo_font_face_destroy(face_); }
    FontFace(FontFace&& other) noexcept : face_(other.face_) { other.face_ = nullptr; }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    FontFace& operator=(FontFace&&) = delete;

    cairo_font_face_t* get() const { return face_; }

private:
    cairo_font_face_t* face_;
};

// The cairo face for the font's typeface, weight and style. The face
// belongs to a process-wide cache: callers neither reference nor destroy it,
// and they set the size on their context themselves. Fonts with the same
// face name, family, weight and style share one face, so a font object that
// is reassigned, or a new one at the address of a destroyed one, always gets
// the face of what it describes now. GUI thread only.
cairo_font_face_t* fontFaceForWxFont(const wxFont& font);

// Number of faces made so far (for checking that the cache is used).
size_t fontFaceCacheSize();

}  // namespace quelb
