// Fonts as layouts and the project file keep them: a description of our
// own, turned into a toolkit font only to draw. The description holds what
// the file stores, so a face the machine lacks (Arial, Tahoma) is kept and
// written as it was read; the fall-back happens when the font is made.
#pragma once

#include <optional>
#include <string_view>

#include <wx/font.h>
#include <wx/string.h>

enum class FontFamily { Default, Decorative, Roman, Script, Swiss, Modern };
enum class FontStyle { Normal, Italic, Slant };
enum class FontWeight { Normal, Light, Bold };

// The size a description has when the file gives none it can use.
constexpr int kDefaultFontPoints = 8;

struct FontDescription {
    wxString face;
    int points = kDefaultFontPoints;
    FontFamily family = FontFamily::Default;
    FontStyle style = FontStyle::Normal;
    FontWeight weight = FontWeight::Normal;
    bool underline = false;

    bool operator==(const FontDescription& other) const
    {
        return face == other.face && points == other.points && family == other.family &&
               style == other.style && weight == other.weight && underline == other.underline;
    }
    bool operator!=(const FontDescription& other) const { return !(*this == other); }
};

// File texts: "default", "decorative", "roman", "script", "swiss",
// "modern"; "normal", "italic", "slant"; "normal", "light", "bold". A value
// outside its enumeration is written as the first text.
const char* fontFamilyText(FontFamily family);
const char* fontStyleText(FontStyle style);
const char* fontWeightText(FontWeight weight);

// Exact, case-sensitive look-ups of the texts above; nothing for any other
// text.
std::optional<FontFamily> fontFamilyFromText(std::string_view text);
std::optional<FontStyle> fontStyleFromText(std::string_view text);
std::optional<FontWeight> fontWeightFromText(std::string_view text);

// The toolkit font to draw with. A size below 1 point draws at the default
// size. Needs the GUI library but no display.
wxFont makeWxFont(const FontDescription& font);

// The description of a toolkit font, as a font dialog returns it. A family
// the descriptions lack (teletype) is Default; weights lighter than normal
// are Light and those from semi-bold on are Bold.
FontDescription describeFont(const wxFont& font);
