/*
 * Holds how one activity code is displayed: its fonts, colours and whether it is shown, plus a
 * shared palette of five colours. The setters and getters call refresh() before they touch their
 * fields, and new ones should do the same. The italic and small fonts are not set on their own but
 * derived from the main font in setFont, which the constructor also uses.
 */
#include "layout/codeoption.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<wxColour>& palette()
{
    static std::vector<wxColour> colours;
    return colours;
}

}  // namespace

void initCodeOptionPalette()
{
    // A filled palette is left alone, so calling this repeatedly is harmless and codeOptionPalette
    // can do it on each access.
    std::vector<wxColour>& colours = palette();
    if (!colours.empty())
        return;
    colours = {wxColour(180, 231, 24), wxColour(142, 183, 242), wxColour(245, 117, 98),
               wxColour(64, 255, 163), wxColour(255, 192, 64)};
}

const std::vector<wxColour>& codeOptionPalette()
{
    initCodeOptionPalette();
    return palette();
}

CodeOption::CodeOption() : fontColour_(0, 0, 0), colour_(255, 255, 255)
{
    // Derived here rather than left unset, so that every option can be
    // drawn whatever path made it.
    setFont(defaultFont());
}

FontDescription CodeOption::defaultFont()
{
    FontDescription font;
    font.face = "Arial";
    font.points = 8;
    return font;
}

int CodeOption::smallPoints(int points)
{
    // Seventy percent, rounded to the nearest whole point and never below 8: 20 points give 14, 13
    // give 9, and 12 or fewer give 8.
    const double scaled = std::floor(points * 0.7 + 0.5);
    return std::max(8, static_cast<int>(scaled));
}

// Here refresh() follows the assignment, so it works on the new code; the other setters call it
// first.
void CodeOption::setCode(const ActivityCodeRef& code)
{
    code_ = code;
    refresh();
}

ActivityCodeRef CodeOption::code() const
{
    refresh();
    return code_;
}

wxString CodeOption::codeName() const
{
    refresh();
    return code_.cachedName();
}

bool CodeOption::isValid() const
{
    refresh();
    return !code_.expired();
}

void CodeOption::setFont(const FontDescription& font)
{
    // The three fonts change together, so they cannot drift apart. The italic one replaces
    // whatever style the given font has, and the small one keeps everything but the size.
    refresh();
    font_ = font;
    italicFont_ = font;
    italicFont_.style = FontStyle::Italic;
    smallFont_ = font;
    smallFont_.points = smallPoints(font.points);
}

FontDescription CodeOption::font() const
{
    refresh();
    return font_;
}

FontDescription CodeOption::italicFont() const
{
    refresh();
    return italicFont_;
}

FontDescription CodeOption::smallFont() const
{
    refresh();
    return smallFont_;
}

void CodeOption::setFontColour(const wxColour& colour)
{
    refresh();
    fontColour_ = colour;
}

wxColour CodeOption::fontColour() const
{
    refresh();
    return fontColour_;
}

void CodeOption::setColour(const wxColour& colour)
{
    refresh();
    colour_ = colour;
}

wxColour CodeOption::colour() const
{
    refresh();
    return colour_;
}

void CodeOption::show()
{
    refresh();
    shown_ = true;
}

void CodeOption::hide()
{
    refresh();
    shown_ = false;
}

bool CodeOption::isShown() const
{
    refresh();
    return shown_;
}

bool CodeOption::operator==(const CodeOption& other) const
{
    // Codes are compared by name, not by identity, so options for two different codes of the same
    // name can be equal. Calling codeName() first also refreshes both sides before their fields
    // are read directly.
    return codeName() == other.codeName() && font_ == other.font_ &&
           italicFont_ == other.italicFont_ && smallFont_ == other.smallFont_ &&
           fontColour_ == other.fontColour_ && colour_ == other.colour_ && shown_ == other.shown_;
}
