// Fonts, pens and brushes as attributes of layout and project-file
// elements.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tinyxml.h>

#include "layout/fontdescription.h"
#include "layout/pendescription.h"

// Sets, in this order, "fontface", "fontpoint", "fontfamily", "fontstyle",
// "fontweight" and "fontunderline". Returns true.
bool writeFont(TiXmlElement& element, const FontDescription& font);

// Reads the six attributes above, a missing one as the empty text. A
// family, style or weight outside its table is the first of the table;
// underline only for exactly "true"; a point size that is not wholly a
// whole number leaves kDefaultFontPoints. Never fails.
FontDescription readFont(const TiXmlElement& element);

// "face: Arial; points: 7; family: swiss; style: normal; weight: normal;
// underline: false;". An empty face is left out: the reader could not tell
// "face: ;" from a face that holds the following fields. A semicolon of the
// face after its first character is written twice ("face: Sans;; Mono;").
// A face the reader cannot take back as it is (blanks around it or alone,
// too long a text) is written as the face the reader takes back from it:
// parseFontText of the text gives the font written, and that writes the
// same text again.
std::string fontText(const FontDescription& font);

// Reads "name: value;" fields in any order: face (blanks alone: no face; a
// run of semicolons after it holds half as many of the face's own, an odd
// one left over ending the field, so that a text written before faces held
// semicolons, each face followed by one, reads as it did),
// points (strictly a whole number, else ValueConversionError), family,
// style, weight (outside their tables: the first of the table), underline
// (false only for exactly "false"). An unknown field is logged as a
// warning and skipped; a field that is missing keeps the default
// description's value. A text longer than any font description, or too
// tangled to match, throws ValueConversionError; at most eight unknown
// fields are logged.
FontDescription parseFontText(std::string_view text);

// One attribute holding fontText. Returns true.
bool writeFontText(TiXmlElement& element, const std::string& name, const FontDescription& font);

// parseFontText of the attribute; nothing when the attribute is missing, so
// that the caller keeps its own font.
std::optional<FontDescription> readFontText(const TiXmlElement& element, const std::string& name);

// Sets prefix + "style" and prefix + "color". Writes nothing and returns
// false for no brush.
bool writeBrush(TiXmlElement& element, const std::optional<BrushDescription>& brush,
                const std::string& prefix);

// Nothing when prefix + "style" is missing; else the style (any other text:
// solid) and the colour (missing: black).
std::optional<BrushDescription> readBrush(const TiXmlElement& element, const std::string& prefix);

// Sets prefix + "style", prefix + "color" and prefix + "width". Writes
// nothing and returns false for no pen.
bool writePen(TiXmlElement& element, const std::optional<PenDescription>& pen,
              const std::string& prefix);

// Nothing when prefix + "style" is missing; else the style (any other text:
// solid), the colour (missing: black) and the width, read as a real number
// cut toward zero (missing: 0). A width that is no number, or none that
// fits a whole number, throws ValueConversionError.
std::optional<PenDescription> readPen(const TiXmlElement& element, const std::string& prefix);
