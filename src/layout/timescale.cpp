/*
 * Keeps the three tiers of a time scale in a fixed array, top to bottom, and carries them to and
 * from XML. The tiers are either derived from the project's base unit, with one common look, or
 * handed in ready-made. Saving writes the array in order as levels 1 to 3. Loading works on a copy
 * of the present tiers and assigns all three at the end, so a tier the file does not list keeps
 * its values.
 */
#include "layout/timescale.h"

#include <tinyxml.h>

#include "layout/colourtext.h"
#include "layout/drawingxml.h"
#include "layout/numbertext.h"
#include "layout/unitword.h"
#include "layout/xmltext.h"

namespace {

Timescale::Tier defaultTier(schedule::BaseUnit unit)
{
    FontDescription font;
    font.face = "Arial";
    font.points = 8;
    return Timescale::Tier(unit, wxColour(236, 236, 236), font, wxColour(115, 115, 115), true);
}

struct TierUnits {
    schedule::BaseUnit top, middle, bottom;
};

// Each row runs from coarse to fine and ends in the project's own unit, so days give Year, Month,
// Day. Where no coarser unit is left the unit repeats, as for Month and Year. A value outside the
// list gets the row for seconds.
TierUnits defaultUnits(schedule::BaseUnit projectUnit)
{
    using namespace schedule;
    switch (projectUnit) {
        case Minute:
            return {Day, Hour, Minute};
        case Hour:
            return {Week, Day, Hour};
        case Day:
            return {Year, Month, Day};
        case Week:
            return {Year, Month, Week};
        case Month:
            return {Year, Month, Month};
        case Year:
            return {Year, Year, Year};
        case Second:
        default:
            return {Hour, Minute, Second};
    }
}

}  // namespace

Timescale::Timescale(schedule::BaseUnit projectUnit)
{
    const TierUnits units = defaultUnits(projectUnit);
    tiers_[0] = defaultTier(units.top);
    tiers_[1] = defaultTier(units.middle);
    tiers_[2] = defaultTier(units.bottom);
}

Timescale::Timescale(const Tier& top, const Tier& middle, const Tier& bottom)
    : tiers_{top, middle, bottom}
{
}

void Timescale::assign(const Tier& top, const Tier& middle, const Tier& bottom)
{
    tiers_[0] = top;
    tiers_[1] = middle;
    tiers_[2] = bottom;
}

bool Timescale::save(TiXmlElement& layout) const
{
    TiXmlElement timescale("timescale");
    for (int level = 1; level <= 3; ++level) {
        const Tier& t = tiers_[level - 1];
        TiXmlElement tier("tier");
        setAttribute(tier, "level", wholeText(level));
        setAttribute(tier, "unit", unitWordText(t.unit));
        setAttribute(tier, "show", boolText(t.shown));
        setAttribute(tier, "backgroundcolor", colourToString(t.backgroundColour));
        writeFont(tier, t.font);
        setAttribute(tier, "fontcolor", colourToString(t.fontColour));
        timescale.InsertEndChild(tier);
    }
    layout.InsertEndChild(timescale);
    return true;
}

bool Timescale::load(const TiXmlElement& layout)
{
    // A layout without a time scale is no failure: the present tiers stay and the result is still
    // true.
    const TiXmlElement* timescale = layout.FirstChildElement("timescale");
    if (!timescale)
        return true;

    Tier read[3] = {tiers_[0], tiers_[1], tiers_[2]};
    int count = 0;
    for (const TiXmlElement* tier = timescale->FirstChildElement("tier"); tier && count < 3;
         tier = tier->NextSiblingElement("tier")) {
        const int level = parseWholeLenient(attributeText(*tier, "level").value_or(""));
        // The level only decides whether an element counts. Slots are filled in document order,
        // and a skipped element uses up none.
        if (level < 1 || level > 3)
            continue;
        Tier& t = read[count++];
        t.font = readFont(*tier);
        t.fontColour = colourFromString(attributeText(*tier, "fontcolor").value_or(""));
        t.backgroundColour = colourFromString(attributeText(*tier, "backgroundcolor").value_or(""));
        // A missing unit keeps the one the slot already had, whereas the font, colours and shown
        // state are replaced in any case.
        if (const auto unit = attributeText(*tier, "unit"))
            t.unit = parseUnitWord(*unit);
        t.shown = parseBool(attributeText(*tier, "show").value_or(""));
    }
    assign(read[0], read[1], read[2]);
    return true;
}
