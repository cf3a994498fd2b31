/*
 * Converts fonts between three forms: the description that layouts keep, the words stored in the
 * project file and the toolkit's wxFont. Three tables pair each enumeration value with its text
 * and its toolkit constant, and two templates search them, one by value and one by text. The text
 * functions and makeWxFont go through these templates, while describeFont scans by toolkit
 * constant and maps the weight by number.
 */
#include "layout/fontdescription.h"

namespace {

struct FamilyEntry {
    FontFamily value;
    const char* text;
    wxFontFamily toolkit;
};
const FamilyEntry kFamilies[] = {
    {FontFamily::Default, "default", wxFONTFAMILY_DEFAULT},
    {FontFamily::Decorative, "decorative", wxFONTFAMILY_DECORATIVE},
    {FontFamily::Roman, "roman", wxFONTFAMILY_ROMAN},
    {FontFamily::Script, "script", wxFONTFAMILY_SCRIPT},
    {FontFamily::Swiss, "swiss", wxFONTFAMILY_SWISS},
    {FontFamily::Modern, "modern", wxFONTFAMILY_MODERN},
};

struct FontStyleEntry {
    FontStyle value;
    const char* text;
    wxFontStyle toolkit;
};
const FontStyleEntry kFontStyles[] = {
    {FontStyle::Normal, "normal", wxFONTSTYLE_NORMAL},
    {FontStyle::Italic, "italic", wxFONTSTYLE_ITALIC},
    {FontStyle::Slant, "slant", wxFONTSTYLE_SLANT},
};

struct WeightEntry {
    FontWeight value;
    const char* text;
    wxFontWeight toolkit;
};
const WeightEntry kWeights[] = {
    {FontWeight::Normal, "normal", wxFONTWEIGHT_NORMAL},
    {FontWeight::Light, "light", wxFONTWEIGHT_LIGHT},
    {FontWeight::Bold, "bold", wxFONTWEIGHT_BOLD},
};

// The first entry is each table's default.
template <typename Entry, std::size_t N, typename Value>
const Entry& entryOf(const Entry (&table)[N], Value value)
{
    // The tables have static storage, so the reference returned here and the text pointers taken
    // from it stay valid for the whole run.
    for (const Entry& e : table)
        if (e.value == value)
            return e;
    return table[0];
}

// Unparenthesised, the member access makes decltype give the declared type, such as FontFamily; in
// extra parentheses it would give a reference, which std::optional cannot hold.
template <typename Entry, std::size_t N>
auto valueOfText(const Entry (&table)[N], std::string_view text)
    -> std::optional<decltype(table[0].value)>
{
    // The string_view comparison goes by content and length, so the text needs no terminating
    // zero, and "Bold" or "bold " does not match "bold".
    for (const Entry& e : table)
        if (text == e.text)
            return e.value;
    return std::nullopt;
}

}  // namespace

const char* fontFamilyText(FontFamily family)
{
    return entryOf(kFamilies, family).text;
}
const char* fontStyleText(FontStyle style)
{
    return entryOf(kFontStyles, style).text;
}
const char* fontWeightText(FontWeight weight)
{
    return entryOf(kWeights, weight).text;
}

std::optional<FontFamily> fontFamilyFromText(std::string_view text)
{
    return valueOfText(kFamilies, text);
}

std::optional<FontStyle> fontStyleFromText(std::string_view text)
{
    return valueOfText(kFontStyles, text);
}

std::optional<FontWeight> fontWeightFromText(std::string_view text)
{
    return valueOfText(kWeights, text);
}

wxFont makeWxFont(const FontDescription& font)
{
    // A stored size of 0 or -3 draws at 8 points, but the description keeps its own number.
    const int points = font.points >= 1 ? font.points : kDefaultFontPoints;
    wxFontInfo info(points);
    // The family goes along with the face name so that the toolkit has something to choose by when
    // the machine lacks that face.
    info.Family(entryOf(kFamilies, font.family).toolkit)
        .Style(entryOf(kFontStyles, font.style).toolkit)
        .Weight(entryOf(kWeights, font.weight).toolkit)
        .Underlined(font.underline)
        .FaceName(font.face);
    return wxFont(info);
}

FontDescription describeFont(const wxFont& font)
{
    FontDescription d;
    // The getters below need a valid font; an invalid one gives the member defaults.
    if (!font.IsOk())
        return d;
    d.face = font.GetFaceName();
    d.points = font.GetPointSize();
    // When no row matches, the family keeps its initial Default; the style loop below likewise
    // leaves Normal.
    for (const FamilyEntry& e : kFamilies)
        if (e.toolkit == font.GetFamily())
            d.family = e.value;
    for (const FontStyleEntry& e : kFontStyles)
        if (e.toolkit == font.GetStyle())
            d.style = e.value;
    const int weight = font.GetNumericWeight();
    // Ranges rather than equality, because fonts come in between weights: 300 gives Light, 500
    // gives Normal, 600 and 700 give Bold.
    d.weight = weight < wxFONTWEIGHT_NORMAL      ? FontWeight::Light
               : weight >= wxFONTWEIGHT_SEMIBOLD ? FontWeight::Bold
                                                 : FontWeight::Normal;
    d.underline = font.GetUnderlined();
    return d;
}
