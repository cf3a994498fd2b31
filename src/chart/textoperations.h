// Text render operations. Every text is measured through the process-wide
// extents cache (quelb::cachedTextExtents) in the font's cairo face at its
// drawing size: a font of p points draws at the integer part of
// p * 4/3 + 0.5 device units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "chart/renderoperation.h"

// Where one line of text goes: the point given to cairo_move_to (the start
// of its baseline) and the UTF-8 text.
struct TextPlacement {
    double x;
    double y;
    std::string text;
};

// One line whose anchor (x, y), rounded to whole units, is the left end of
// the text and the top of its ink. A null colour draws black.
class RO_Text : public RenderOperation {
public:
    RO_Text(cairo_t* creator, double x, double y, const wxString& text, std::int32_t layer,
            const wxColour& colour, const wxFont& font);

    double x() const { return x_; }
    double y() const { return y_; }
    const std::string& text() const { return text_; }
    const RenderColour& colour() const { return colour_; }
    cairo_font_face_t* fontFace() const { return face_; }
    double fontSize() const { return size_; }

protected:
    void draw(cairo_t* context) const override;
    std::optional<RenderBox> box() const override;

    // Face, size and colour on the context.
    void startText(cairo_t* context) const;
    const cairo_text_extents_t& extents(const std::string& text, cairo_t* context) const;

private:
    double x_, y_;
    std::string text_;
    RenderColour colour_;
    cairo_font_face_t* face_;
    double size_;
};

// One line turned about the start of its baseline, which is the anchor
// (rounded to whole units); a positive angle turns clockwise on screen.
class RO_RotatedText : public RO_Text {
public:
    RO_RotatedText(cairo_t* creator, double x, double y, double degrees, const wxString& text,
                   std::int32_t layer, const wxColour& colour, const wxFont& font);

    double angle() const { return degrees_; }

protected:
    void draw(cairo_t* context) const override;

private:
    double degrees_;
};

// Lines (the text split at newlines; empty lines are dropped) aligned in a
// box and cut at its edges, never wrapped. Alignment takes the toolkit's
// bits: wxALIGN_CENTER_HORIZONTAL, wxALIGN_RIGHT, wxALIGN_BOTTOM,
// wxALIGN_CENTER_VERTICAL; none means left and top, and centring wins over
// right or bottom. Right-aligned lines end 2 units inside the box.
class RO_ClippedText : public RO_Text {
public:
    RO_ClippedText(cairo_t* creator, double x, double y, double clipWidth, double clipHeight,
                   const wxString& text, std::int32_t layer, std::int32_t alignment,
                   const wxColour& colour, const wxFont& font, int /*unused*/ = 1);

    double clipWidth() const { return clipWidth_; }
    double clipHeight() const { return clipHeight_; }
    std::int32_t alignment() const { return alignment_; }

    // The lines as they are drawn, measured on `context`.
    std::vector<TextPlacement> layout(cairo_t* context) const;

protected:
    void draw(cairo_t* context) const override;
    std::optional<RenderBox> box() const override;

private:
    double clipWidth_, clipHeight_;
    std::int32_t alignment_;
};

// Words flowed into one region per line, in order; a word that does not
// fit moves whole to the next region, and in the last region the first
// word that does not fit is cut to the longest prefix that fits with "..."
// after it. Text left after the last region is not drawn. Only the x, y and
// width of each region are used.
class RO_RegionsText : public RO_Text {
public:
    RO_RegionsText(cairo_t* creator, const wxString& text, const std::vector<wxRect>& regions,
                   std::int32_t layer, const wxColour& colour, const wxFont& font);

    const std::vector<wxRect>& regions() const { return regions_; }

    // The lines as they are drawn, one per region used, measured on
    // `context`; a line may be empty.
    std::vector<TextPlacement> layout(cairo_t* context) const;

protected:
    void draw(cairo_t* context) const override;
    std::optional<RenderBox> box() const override;

private:
    std::vector<wxRect> regions_;
};
