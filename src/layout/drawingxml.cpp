#include "layout/drawingxml.h"

#include <climits>
#include <cmath>

#include <glog/logging.h>
#include <boost/regex.hpp>

#include "layout/colourtext.h"
#include "layout/numbertext.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"

namespace {

// Far above any real font text (a face name and five short fields), low
// enough that matching stays cheap on a corrupt file.
constexpr std::size_t kMaxFontTextLength = 4096;
constexpr int kMaxFontWarnings = 8;

std::string attributeOrEmpty(const TiXmlElement& element, const std::string& name)
{
    return attributeText(element, name).value_or(std::string());
}

// "name: value;": blanks around the name and the value are no part of
// them, and a value ends at the first semicolon after its first character.
const boost::regex& fontField()
{
    static const boost::regex kField("\\s*(.+?)\\s*:\\s*(.+?)\\s*[;]+");
    return kField;
}

// A value of blanks alone ("face: ;" reads as the blank before the
// semicolon) names no face: it is the empty face, which the writer leaves
// out, so that it is written the same way every time.
bool blankValue(const std::string& value)
{
    static const boost::regex kBlank("\\s*");
    return boost::regex_match(value, kBlank);
}

// The face as the reader takes it back from "face: <face>;", written
// within `room` bytes (the reader refuses a longer text). The face of a
// file or of the font dialog is the face itself; one the form cannot hold
// (blanks around it, a semicolon inside it, too long) is written as the
// face it reads back as, so that what is written reads back as itself and
// the fields after it stay theirs. Empty for no face.
std::string faceAsRead(const wxString& face, std::size_t room)
{
    std::string text = fileText(face);
    if (text.size() > room) {
        std::size_t cut = room;
        // Not inside a character's UTF-8 bytes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    const std::string field = "face: " + text + ";";
    boost::smatch match;
    try {
        if (!boost::regex_search(field, match, fontField()) || blankValue(match.str(2)))
            return std::string();
    } catch (const boost::regex_error&) {
        return std::string();
    }
    return match.str(2);
}

int penWidthFromText(const std::string& text)
{
    const double width = std::trunc(parseReal(text));
    if (!(width >= INT_MIN && width <= INT_MAX))
        throw ValueConversionError(conversionMessage("pen width out of range", text));
    return static_cast<int>(width);
}

}  // namespace

bool writeFont(TiXmlElement& element, const FontDescription& font)
{
    setAttribute(element, "fontface", fileText(font.face));
    setAttribute(element, "fontpoint", wholeText(font.points));
    setAttribute(element, "fontfamily", fontFamilyText(font.family));
    setAttribute(element, "fontstyle", fontStyleText(font.style));
    setAttribute(element, "fontweight", fontWeightText(font.weight));
    setAttribute(element, "fontunderline", boolText(font.underline));
    return true;
}

FontDescription readFont(const TiXmlElement& element)
{
    FontDescription font;
    font.face = textFromFile(attributeOrEmpty(element, "fontface"));
    try {
        font.points = parseWholeStrict<int>(attributeOrEmpty(element, "fontpoint"));
    } catch (const ValueConversionError&) {
        font.points = kDefaultFontPoints;
    }
    font.family =
        fontFamilyFromText(attributeOrEmpty(element, "fontfamily")).value_or(FontFamily::Default);
    font.style =
        fontStyleFromText(attributeOrEmpty(element, "fontstyle")).value_or(FontStyle::Normal);
    font.weight =
        fontWeightFromText(attributeOrEmpty(element, "fontweight")).value_or(FontWeight::Normal);
    font.underline = parseBool(attributeOrEmpty(element, "fontunderline"));
    return font;
}

std::string fontText(const FontDescription& font)
{
    std::string fields = "points: " + wholeText(font.points);
    fields += std::string("; family: ") + fontFamilyText(font.family);
    fields += std::string("; style: ") + fontStyleText(font.style);
    fields += std::string("; weight: ") + fontWeightText(font.weight);
    fields += std::string("; underline: ") + boolText(font.underline) + ";";
    // "face: ;" would read back as a face holding the next field, and that
    // field would be lost; without the field the face reads back empty.
    const std::string face =
        faceAsRead(font.face, kMaxFontTextLength - fields.size() - std::string("face: ; ").size());
    return face.empty() ? fields : "face: " + face + "; " + fields;
}

FontDescription parseFontText(std::string_view text)
{
    if (text.size() > kMaxFontTextLength)
        throw ValueConversionError(conversionMessage("font text too long", text));

    FontDescription font;
    int warnings = 0;
    auto begin = text.begin();
    boost::match_results<std::string_view::const_iterator> match;
    while (true) {
        try {
            if (!boost::regex_search(begin, text.end(), match, fontField()))
                break;
        } catch (const boost::regex_error&) {
            // The matcher gives up on texts that would take it too long.
            throw ValueConversionError(conversionMessage("unreadable font text", text));
        }
        const std::string name = match.str(1);
        const std::string value = match.str(2);
        begin = match[0].second;

        if (name == "face")
            font.face = blankValue(value) ? wxString() : textFromFile(value);
        else if (name == "points")
            font.points = parseWholeStrict<int>(value);
        else if (name == "family")
            font.family = fontFamilyFromText(value).value_or(FontFamily::Default);
        else if (name == "style")
            font.style = fontStyleFromText(value).value_or(FontStyle::Normal);
        else if (name == "weight")
            font.weight = fontWeightFromText(value).value_or(FontWeight::Normal);
        else if (name == "underline")
            font.underline = value != "false";
        else if (warnings++ < kMaxFontWarnings)
            // Each warning carries the whole text: a corrupt one full of
            // fields would flood the log.
            LOG(WARNING) << "Unknown font field while deserializing font attribute: " << text;
    }
    return font;
}

bool writeFontText(TiXmlElement& element, const std::string& name, const FontDescription& font)
{
    setAttribute(element, name, fontText(font));
    return true;
}

std::optional<FontDescription> readFontText(const TiXmlElement& element, const std::string& name)
{
    const std::optional<std::string> text = attributeText(element, name);
    if (!text)
        return std::nullopt;
    return parseFontText(*text);
}

bool writeBrush(TiXmlElement& element, const std::optional<BrushDescription>& brush,
                const std::string& prefix)
{
    if (!brush)
        return false;
    setAttribute(element, prefix + "style", brushStyleText(brush->style));
    setAttribute(element, prefix + "color", colourToString(brush->colour));
    return true;
}

std::optional<BrushDescription> readBrush(const TiXmlElement& element, const std::string& prefix)
{
    const std::optional<std::string> style = attributeText(element, prefix + "style");
    if (!style)
        return std::nullopt;
    BrushDescription brush;
    brush.style = brushStyleFromText(*style);
    brush.colour = colourFromString(attributeOrEmpty(element, prefix + "color"));
    return brush;
}

bool writePen(TiXmlElement& element, const std::optional<PenDescription>& pen,
              const std::string& prefix)
{
    if (!pen)
        return false;
    setAttribute(element, prefix + "style", penStyleText(pen->style));
    setAttribute(element, prefix + "color", colourToString(pen->colour));
    setAttribute(element, prefix + "width", wholeText(pen->width));
    return true;
}

std::optional<PenDescription> readPen(const TiXmlElement& element, const std::string& prefix)
{
    const std::optional<std::string> style = attributeText(element, prefix + "style");
    if (!style)
        return std::nullopt;
    PenDescription pen;
    pen.style = penStyleFromText(*style);
    pen.colour = colourFromString(attributeOrEmpty(element, prefix + "color"));
    const std::optional<std::string> width = attributeText(element, prefix + "width");
    pen.width = width ? penWidthFromText(*width) : 0;
    return pen;
}
