/*
 * Writes a layout's bar styles as XML and reads them back. Saving builds one "bar" element per
 * style from label, endpoint and centre-bar elements, and links the finished "bars" element to the
 * layout last. Loading finds "bars", empties the list, then fills a fresh style from each "bar"
 * and appends it. Between those steps, temporary styles of old files pass through a name
 * conversion that splits the old name, looks up its storepoint and builds the current name. Writer
 * and reader share position names and attribute prefixes, which have to stay in step.
 */
#include "layout/barstylexml.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "layout/colourtext.h"
#include "layout/drawingxml.h"
#include "layout/numbertext.h"
#include "layout/xmltext.h"

namespace {

// The eight label positions, in the order "textinfo" elements are read
// into; writing interleaves the endpoints and the centre bar (below).
struct LabelSlot {
    const char* name;
    BarTextInfo BarDrawingInfo::*label;
};

// The names must equal the ones barElement writes; a label whose name is not found here is skipped
// on loading. An entry's index is also its place in the local array of readLabels.
constexpr std::array<LabelSlot, 8> kLabelSlots = {{
    {"top left", &BarDrawingInfo::topLeftText},
    {"top center", &BarDrawingInfo::topCenterText},
    {"top right", &BarDrawingInfo::topRightText},
    {"middle left", &BarDrawingInfo::middleLeftText},
    {"middle right", &BarDrawingInfo::middleRightText},
    {"bottom left", &BarDrawingInfo::bottomLeftText},
    {"bottom center", &BarDrawingInfo::bottomCenterText},
    {"bottom right", &BarDrawingInfo::bottomRightText},
}};

// The pen and the brush are attributes of the same element, told apart by these prefixes. Writing
// and reading must pass the same one.
const char* const kOutline = "outline_";
const char* const kBody = "body_";

std::string attributeOrEmpty(const TiXmlElement& element, const char* name)
{
    // TinyXML returns null for an absent attribute, and building a std::string from null is
    // undefined, so absence becomes an empty text here.
    const char* value = element.Attribute(name);
    return value ? std::string(value) : std::string();
}

// ---- writing

void appendChild(TiXmlElement& parent, std::unique_ptr<TiXmlElement> child)
{
    // LinkEndChild takes ownership of the node and the parent deletes it later, hence release()
    // rather than get().
    parent.LinkEndChild(child.release());
}

std::unique_ptr<TiXmlElement> textInfoElement(const char* position, const BarTextInfo& label)
{
    auto element = std::make_unique<TiXmlElement>("textinfo");
    setAttribute(*element, "name", position);
    setAttribute(*element, "type", barLabelFieldName(label.field));
    setAttribute(*element, "color", colourToString(label.colour));
    writeFont(*element, label.font);
    return element;
}

std::unique_ptr<TiXmlElement> endpointElement(const char* position, const BarEndpointInfo& end)
{
    // An end without a symbol takes no room, so its size is written as 0.
    const wxSize size = end.effectiveSize();
    auto element = std::make_unique<TiXmlElement>("endpointinfo");
    setAttribute(*element, "name", position);
    setAttribute(*element, "type", barFillKindName(end.fillKind));
    setAttribute(*element, "width", wholeText(size.GetWidth()));
    setAttribute(*element, "height", wholeText(size.GetHeight()));
    setAttribute(*element, "shape", endpointShapeName(end.shape));
    writePen(*element, end.outline, kOutline);
    writeBrush(*element, end.body, kBody);
    return element;
}

std::unique_ptr<TiXmlElement> centreElement(const BarInfo& bar)
{
    auto element = std::make_unique<TiXmlElement>("barinfo");
    setAttribute(*element, "name", "center");
    setAttribute(*element, "type", barShapeName(bar.shape));
    setAttribute(*element, "height", wholeText(bar.height));
    writePen(*element, bar.outline, kOutline);
    writeBrush(*element, bar.body, kBody);
    return element;
}

std::unique_ptr<TiXmlElement> barElement(const BarDrawingInfo& style)
{
    auto element = std::make_unique<TiXmlElement>("bar");
    setAttribute(*element, "name", fileText(style.name));
    setAttribute(*element, "description", fileText(style.description));
    setAttribute(*element, "temporary", boolText(style.temporary));
    // Elements follow the picture of a bar from top left to bottom right, with the endpoints and
    // the centre bar inside the middle row. Reading goes by element and position name, so it does
    // not depend on this order.
    appendChild(*element, textInfoElement("top left", style.topLeftText));
    appendChild(*element, textInfoElement("top center", style.topCenterText));
    appendChild(*element, textInfoElement("top right", style.topRightText));
    appendChild(*element, textInfoElement("middle left", style.middleLeftText));
    appendChild(*element, endpointElement("left", style.leftEndpoint));
    appendChild(*element, centreElement(style.bar));
    appendChild(*element, endpointElement("right", style.rightEndpoint));
    appendChild(*element, textInfoElement("middle right", style.middleRightText));
    appendChild(*element, textInfoElement("bottom left", style.bottomLeftText));
    appendChild(*element, textInfoElement("bottom center", style.bottomCenterText));
    appendChild(*element, textInfoElement("bottom right", style.bottomRightText));
    return element;
}

// ---- reading

// The digits of an old comparison-style name: "Comparison <digits>.<digits>
// <rest>". Nothing when the name has another form.
struct LegacyName {
    std::string version;
    std::string revision;
    std::string rest;
};

// Takes the name apart from the left. "Comparison 3.12 Bar Activity" gives version "3", revision
// "12" and rest "Bar Activity"; "Comparison 3 Bar Activity" gives nothing, because a blank stands
// where the dot must be. The parts are copies, so they outlive the viewed text.
std::optional<LegacyName> splitLegacyName(std::string_view name)
{
    constexpr std::string_view kPrefix = "Comparison ";
    if (name.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    name.remove_prefix(kPrefix.size());
    auto digitRun = [](std::string_view text) {
        // When the text is all digits the search returns npos, the largest size_t, and min turns
        // that into the text's length.
        return std::min(text.find_first_not_of("0123456789"), text.size());
    };
    const size_t versionDigits = digitRun(name);
    // The length test comes before the index, so the character after the digits is read only when
    // there is one. It also makes the removal of versionDigits + 1 characters below stay inside
    // the text.
    if (versionDigits == 0 || versionDigits == name.size() || name[versionDigits] != '.')
        return std::nullopt;
    LegacyName parts;
    parts.version = std::string(name.substr(0, versionDigits));
    name.remove_prefix(versionDigits + 1);
    const size_t revisionDigits = digitRun(name);
    if (revisionDigits == 0 || revisionDigits == name.size() || name[revisionDigits] != ' ')
        return std::nullopt;
    parts.revision = std::string(name.substr(0, revisionDigits));
    // The rest may be empty, as when the name ends right after the blank.
    parts.rest = std::string(name.substr(revisionDigits + 1));
    return parts;
}

// Old files named the comparison styles after the storepoint's legacy
// version and revision; the name of today is built from the storepoint's
// name. Nothing when the style cannot be tied to a storepoint.
std::optional<wxString> renamedLegacyStyle(const wxString& name, const LegacyBarContext& legacy)
{
    // Suppose the name is "Comparison 3.12 Bar Activity" and the storepoint with version 3 and
    // revision 12 is named "Baseline": the result is "Baseline (comparison) Bar Activity", the
    // name that look-ups of comparison styles build.
    const std::optional<LegacyName> parts = splitLegacyName(fileText(name));
    if (!parts)
        return std::nullopt;
    // Digits that do not fit end the reading, as any bad number in a file.
    const auto version = parseWholeStrict<int32_t>(parts->version);
    const auto revision = parseWholeStrict<int32_t>(parts->revision);
    // The first storepoint with both numbers wins. One without a legacy version or revision holds
    // an empty optional, which equals no number, so it is passed over.
    for (const LegacyBarStorepoint& storepoint : legacy.storepoints) {
        if (storepoint.version == version && storepoint.revision == revision)
            return BarStyleList::comparisonBarName(storepoint.name,
                                                   wxString::FromUTF8(parts->rest));
    }
    return std::nullopt;
}

bool legacyNamesConvertible(const LegacyBarContext& legacy)
{
    // One compared revision of 10 or more blocks the conversion for the whole layout, while 9
    // still passes. Comparisons without a revision do not count, and an empty list is convertible.
    return std::none_of(
        legacy.comparedRevisions.begin(), legacy.comparedRevisions.end(),
        [](const std::optional<int32_t>& revision) { return revision && *revision > 9; });
}

void readLabels(const TiXmlElement& element, const QuorviaVersion& version, BarDrawingInfo& style)
{
    const bool hasFonts = version >= "0.29";
    // Labels are gathered in default-made objects and then all eight are copied into the style, so
    // a position absent from the file ends up with the default label. If a position occurs twice,
    // the later element overwrites the earlier one.
    std::array<BarTextInfo, kLabelSlots.size()> labels;
    for (const TiXmlElement* text = element.FirstChildElement("textinfo"); text;
         text = text->NextSiblingElement("textinfo")) {
        const std::string position = attributeOrEmpty(*text, "name");
        const auto slot = std::find_if(kLabelSlots.begin(), kLabelSlots.end(),
                                       [&](const LabelSlot& s) { return position == s.name; });
        if (slot == kLabelSlots.end())
            continue;
        BarTextInfo& label = labels[static_cast<size_t>(slot - kLabelSlots.begin())];
        label.setField(barLabelFieldFromName(attributeOrEmpty(*text, "type")));
        label.setColour(colourFromString(attributeOrEmpty(*text, "color")));
        if (hasFonts)
            label.setFont(readFont(*text));
    }
    for (size_t i = 0; i < kLabelSlots.size(); ++i)
        style.*(kLabelSlots[i].label) = labels[i];
}

void readEndpoints(const TiXmlElement& element, BarDrawingInfo& style)
{
    // Both ends start from defaults and are set on the style even when the file has no element for
    // them. A repeated position overwrites the values of the earlier one.
    BarEndpointInfo left;
    BarEndpointInfo right;
    for (const TiXmlElement* end = element.FirstChildElement("endpointinfo"); end;
         end = end->NextSiblingElement("endpointinfo")) {
        const std::string position = attributeOrEmpty(*end, "name");
        BarEndpointInfo* target = position == "left"    ? &left
                                  : position == "right" ? &right
                                                        : nullptr;
        if (!target)
            continue;
        target->setFillKind(barFillKindFromName(attributeOrEmpty(*end, "type")));
        // Sizes are read leniently, so a missing width or height becomes 0 instead of ending the
        // load.
        target->setSize(wxSize(parseWholeLenient(attributeOrEmpty(*end, "width")),
                               parseWholeLenient(attributeOrEmpty(*end, "height"))));
        target->setShape(endpointShapeFromName(attributeOrEmpty(*end, "shape")));
        target->setOutline(readPen(*end, kOutline));
        target->setBody(readBrush(*end, kBody));
    }
    style.setLeftEndpoint(left);
    style.setRightEndpoint(right);
}

void readCentre(const TiXmlElement& element, BarDrawingInfo& style)
{
    BarInfo bar;
    // Only the first "barinfo" is looked at. If it is absent or not named "center", the style gets
    // a default centre bar.
    const TiXmlElement* centre = element.FirstChildElement("barinfo");
    if (centre && attributeOrEmpty(*centre, "name") == "center") {
        bar.setShape(barShapeFromName(attributeOrEmpty(*centre, "type")));
        bar.setHeight(parseWholeLenient(attributeOrEmpty(*centre, "height")));
        bar.setOutline(readPen(*centre, kOutline));
        bar.setBody(readBrush(*centre, kBody));
    }
    style.setBarInfo(bar);
}

}  // namespace

bool saveBars(TiXmlElement& layoutElement, const BarStyleList& bars)
{
    // The tree is built apart and linked at the end, so an exception while a style is being
    // written leaves the layout's element without a partial "bars".
    auto element = std::make_unique<TiXmlElement>("bars");
    for (const auto& style : bars)
        appendChild(*element, barElement(*style));
    appendChild(layoutElement, std::move(element));
    return true;
}

bool loadBars(const TiXmlElement& layoutElement, const QuorviaVersion& version, BarStyleList& bars,
              const LegacyBarContext& legacy)
{
    const bool legacyNames = version < "0.52";
    // Decided once for the whole file, before any style is read, since it depends on the layout's
    // comparisons and not on the single style.
    const bool convertLegacyNames = legacyNames && legacyNamesConvertible(legacy);

    const TiXmlElement* barsElement = layoutElement.FirstChildElement("bars");
    if (!barsElement)
        return true;

    // Cleared only after "bars" was found, which is what keeps the list intact for a layout
    // without one. From here on the old styles are gone, even if a later element throws.
    bars.clear();
    for (const TiXmlElement* element = barsElement->FirstChildElement("bar"); element;
         element = element->NextSiblingElement("bar")) {
        BarDrawingInfo style(textFromFile(attributeOrEmpty(*element, "name")),
                             textFromFile(attributeOrEmpty(*element, "description")));
        style.temporary = parseBool(attributeOrEmpty(*element, "temporary"));

        // Only temporary styles of old files are converted. Permanent styles keep their names,
        // even one that happens to begin with "Comparison ".
        if (legacyNames && style.temporary) {
            if (!convertLegacyNames)
                continue;
            const std::optional<wxString> renamed = renamedLegacyStyle(style.name, legacy);
            if (!renamed)
                continue;
            style.name = *renamed;
        }

        readLabels(*element, version, style);
        readEndpoints(*element, style);
        readCentre(*element, style);
        // The list stores its own copy, so the local style can be discarded. Appending only after
        // all parts were read keeps a half-read style out of the list when a pen width throws.
        bars.addBar(style);
    }
    return true;
}
