/*
 * Stores a network diagram's fonts, colours and line height as attributes directly on the layout
 * element, and reads them back. load treats each attribute separately: one that is absent leaves
 * the current member as it is, so loading into a fresh NetworkStyle falls back to its defaults.
 */
#include "layout/networkstyle.h"

#include <limits>

#include <tinyxml.h>

#include "layout/colourtext.h"
#include "layout/drawingxml.h"
#include "layout/numbertext.h"
#include "layout/xmltext.h"

FontDescription NetworkStyle::defaultFont(FontFamily family)
{
    FontDescription font;
    font.face = "Arial";
    font.points = 7;
    font.family = family;
    return font;
}

bool NetworkStyle::save(TiXmlElement& layout) const
{
    writeFontText(layout, "network_description_font", descriptionFont);
    writeFontText(layout, "network_node_font", nodeFont);
    setAttribute(layout, "network_completed_duration_color",
                 colourToString(completedDurationColour));
    setAttribute(layout, "network_noncritical_duration_color",
                 colourToString(noncriticalDurationColour));
    setAttribute(layout, "network_line_height", wholeText(lineHeight));
    return true;
}

bool NetworkStyle::load(const TiXmlElement& layout)
{
    if (auto font = readFontText(layout, "network_description_font"))
        descriptionFont = *font;
    if (auto font = readFontText(layout, "network_node_font"))
        nodeFont = *font;
    if (auto text = attributeText(layout, "network_completed_duration_color"))
        completedDurationColour = colourFromString(*text);
    if (auto text = attributeText(layout, "network_noncritical_duration_color"))
        noncriticalDurationColour = colourFromString(*text);
    if (auto text = attributeText(layout, "network_line_height")) {
        // Unsigned in the file; a height beyond the stored type is as wrong
        // as one that is no number.
        const auto height = parseWholeStrict<uint32_t>(*text);
        // 2147483648 still parses as uint32_t but is above the int32_t maximum, so it is refused
        // here; 4294967296 already throws inside parseWholeStrict. The check must come before the
        // cast below, whose type could not hold such a value.
        if (height > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            throw ValueConversionError(conversionMessage("line height out of range", *text));
        lineHeight = static_cast<int32_t>(height);
    }
    return true;
}
