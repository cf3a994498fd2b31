// The one text measurer shared by the organizations and the chart
// renderers. A wxFont of p points is measured at cairo size p * 4/3 (points
// to pixels at 96 dots per inch) and drawn at that size rounded to a whole
// number. Extents are cached per face, size, kind of context and text for
// the whole run: a context that hints its fonts at one scale measures
// otherwise than paper or a picture at another scale does.
#pragma once

#include <string>

#include <cairo.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxFont;

namespace quelb {

// p * 4/3: the size at which text is measured.
double fontMeasureSize(const wxFont& font);
// The integer part of (p * 4/3 + 0.5): the size at which text is drawn.
double fontDrawSize(const wxFont& font);

// The extents of `text` (UTF-8) in `face` at `size`, measured on `context`
// the first time they are asked for on a context of its kind (hinted at the
// same scale, or not hinted) and cached from then on. The context is left as
// it was. The reference stays valid for the whole run.
const cairo_text_extents_t& cachedTextExtents(const std::string& text, cairo_font_face_t* face,
                                              double size, cairo_t* context);
const cairo_text_extents_t& cachedTextExtents(const wxString& text, cairo_font_face_t* face,
                                              double size, cairo_t* context);

// Width and height of the text's ink in whole device units (integer parts),
// in the font's face at its measuring size. A null context measures on the
// library's own measuring context.
wxSize measureText(const wxString& text, const wxFont& font, cairo_t* context);
// The same on the library's own measuring context, for code without a
// window or surface at hand.
wxSize measureText(const wxString& text, const wxFont& font);

// A context on a 1 x 1 image surface, kept for the run, for measuring.
cairo_t* measuringContext();

}  // namespace quelb
