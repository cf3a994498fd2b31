/*
 * Keeps the resource graph's four series, each a shown flag and a colour, as attributes directly
 * on the element given. Writing and reading loop over one table of attribute names and member
 * pointers, so both use the same names.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include <tinyxml.h>

#include "layout/colourtext.h"
#include "layout/layoutsettings.h"
#include "layout/numbertext.h"
#include "layout/xmltext.h"

namespace {

// Ties a series to its two attributes; the member pointer is applied to whichever settings object
// is at hand.
struct SeriesNames {
    const char* shown;
    const char* colour;
    ResourceGraphSettings::Series ResourceGraphSettings::*series;
};

const std::array<SeriesNames, 4>& seriesNames()
{
    static const std::array<SeriesNames, 4> names{{
        {"show_allocation_bars", "allocation_bars_color", &ResourceGraphSettings::allocationBars},
        {"show_allocation_bars_over", "allocation_bars_over",
         &ResourceGraphSettings::overAllocation},
        {"show_maximum_allocation", "maximum_allocation_color",
         &ResourceGraphSettings::maximumAllocation},
        {"show_accumulation_curve", "accumulation_curve_color",
         &ResourceGraphSettings::accumulationCurve},
    }};
    return names;
}

bool isTrueText(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

}  // namespace

void writeResourceGraphSettings(TiXmlElement& element, const ResourceGraphSettings& settings)
{
    for (const SeriesNames& names : seriesNames()) {
        const ResourceGraphSettings::Series& series = settings.*names.series;
        setAttribute(element, names.shown, boolText(series.shown));
        setAttribute(element, names.colour, colourToString(series.colour));
    }
}

bool readResourceGraphSettings(const TiXmlElement& element, ResourceGraphSettings& settings)
{
    // With none of the eight attributes present, the settings stay untouched and the result is
    // false. A single one, even if empty, is enough to have all four series replaced.
    const bool any = std::any_of(seriesNames().begin(), seriesNames().end(),
                                 [&](const SeriesNames& n) {
                                     return attributeText(element, n.shown) ||
                                            attributeText(element, n.colour);
                                 });
    if (!any)
        return false;
    for (const SeriesNames& names : seriesNames()) {
        ResourceGraphSettings::Series& series = settings.*names.series;
        // A missing flag reads as not shown, and a missing colour as whatever colourFromString
        // makes of the empty text.
        series.shown = isTrueText(attributeText(element, names.shown).value_or(""));
        series.colour = colourFromString(attributeText(element, names.colour).value_or(""));
    }
    return true;
}
