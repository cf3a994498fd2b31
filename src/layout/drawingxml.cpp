#include "layout/drawingxml.h"

#include <algorithm>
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

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A face may hold semicolons, which end a field: after its first
// character each is written twice, and a run of semicolons after a value
// is read as half as many of them in the face, an odd one left over ending
// the field. A file written before faces were written so holds a single
// semicolon after each face, never two: it reads as it always did.

// The face as written within `room` bytes (the reader refuses a longer
// text): blanks around it are no part of it, as the reader takes none, and
// a face too long is cut between characters. Empty for no face.
std::string writtenFace(const wxString& face, std::size_t room)
{
    std::string text = fileText(face);
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    std::string written;
    for (std::size_t i = first; i < last;) {
        // One character: its UTF-8 bytes.
        std::size_t next = i + 1;
        while (next < last && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        const bool doubled = text[i] == ';' && i != first;
        if (written.size() + (next - i) + (doubled ? 1 : 0) > room)
            break;
        written.append(text, i, next - i);
        if (doubled)
            written += ';';
        i = next;
    }
    // A cut may leave blanks at the end, which the reader would not take.
    while (!written.empty() && isBlank(written.back()))
        written.pop_back();
    return written;
}

// The rest of a face whose field the field pattern ended at `at`, a run of
// semicolons after `gap` blanks: appends the face's semicolons and the
// text up to the run that ends the field, and answers where the field
// ends.
std::string_view::const_iterator readFaceRest(std::string& face,
                                              std::string_view::const_iterator gap,
                                              std::string_view::const_iterator end)
{
    for (auto at = gap;;) {
        const auto run = std::find(at, end, ';');
        const auto runEnd = std::find_if(run, end, [](char c) { return c != ';'; });
        face.append(at, run);
        const std::size_t count = std::size_t(runEnd - run);
        face.append(count / 2, ';');
        if (count % 2 == 1 || runEnd == end)
            return runEnd;
        at = runEnd;
    }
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
    const std::string face = writtenFace(
        font.face, kMaxFontTextLength - fields.size() - std::string("face: ; ").size());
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
        std::string value = match.str(2);
        begin = match[0].second;

        if (name == "face") {
            // The pattern ends the face at its first semicolon; a run of
            // two or more holds the face's own.
            const auto gap = match[2].second;
            const auto run = std::find(gap, text.end(), ';');
            const auto runEnd = std::find_if(run, text.end(), [](char c) { return c != ';'; });
            if (runEnd - run >= 2) {
                value.append(gap, run);
                value.append(std::size_t(runEnd - run) / 2, ';');
                if ((runEnd - run) % 2 == 0 && runEnd != text.end())
                    begin = readFaceRest(value, runEnd, text.end());
                while (!value.empty() && isBlank(value.back()))
                    value.pop_back();
            }
            font.face = blankValue(value) ? wxString() : textFromFile(value);
        }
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
