// The three tiers of period labels above the bar chart and on printed
// pages.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "calendar/baseunit.h"
#include "layout/fontdescription.h"

class TiXmlElement;

class Timescale {
public:
    // One row of the timescale: the period whose boundaries and labels it
    // shows, and how it looks.
    struct Tier {
        bool shown = true;
        schedule::BaseUnit unit = schedule::Day;
        wxColour backgroundColour;
        FontDescription font;
        wxColour fontColour;

        Tier() = default;
        Tier(schedule::BaseUnit unit_, const wxColour& background, const FontDescription& font_,
             const wxColour& fontColour_, bool shown_)
            : shown(shown_),
              unit(unit_),
              backgroundColour(background),
              font(font_),
              fontColour(fontColour_)
        {
        }

        bool operator==(const Tier& other) const
        {
            return shown == other.shown && unit == other.unit &&
                   backgroundColour == other.backgroundColour && font == other.font &&
                   fontColour == other.fontColour;
        }
        bool operator!=(const Tier& other) const { return !(*this == other); }
    };

    // The default tiers for a project of that base unit: day gives years,
    // months, days; week years, months, weeks; month years, months, months;
    // year years three times; hour weeks, days, hours; minute days, hours,
    // minutes; second (and any other value) hours, minutes, seconds. Every
    // tier shown, on RGB 236,236,236 in Arial 8 point, RGB 115,115,115.
    explicit Timescale(schedule::BaseUnit projectUnit = schedule::Day);
    Timescale(const Tier& top, const Tier& middle, const Tier& bottom);

    const Tier& top() const { return tiers_[0]; }
    const Tier& middle() const { return tiers_[1]; }
    const Tier& bottom() const { return tiers_[2]; }
    Tier& top() { return tiers_[0]; }
    Tier& middle() { return tiers_[1]; }
    Tier& bottom() { return tiers_[2]; }
    // 0 top, 1 middle, 2 bottom.
    const Tier& tier(int index) const { return tiers_[index]; }
    Tier& tier(int index) { return tiers_[index]; }

    // Replaces the three tiers in this object, so that every holder of it
    // sees them.
    void assign(const Tier& top, const Tier& middle, const Tier& bottom);

    bool operator==(const Timescale& other) const
    {
        return tiers_[0] == other.tiers_[0] && tiers_[1] == other.tiers_[1] &&
               tiers_[2] == other.tiers_[2];
    }
    bool operator!=(const Timescale& other) const { return !(*this == other); }

    // Appends a "timescale" element with three "tier" children, top first:
    // "level" 1..3, "unit", "show", "backgroundcolor", the six font
    // attributes and "fontcolor". True.
    bool save(TiXmlElement& layout) const;

    // Reads the first "timescale" child of the layout element, if any, into
    // this object. "tier" children with a "level" other than 1, 2 or 3 are
    // skipped; the accepted ones fill top, middle and bottom in document
    // order (the level does not choose the place) and any further one is
    // ignored. Places left without a tier keep theirs; a missing "unit"
    // keeps the place's unit. A "unit" that is no unit word throws
    // ValueConversionError and leaves the tiers unchanged. True otherwise.
    bool load(const TiXmlElement& layout);

private:
    Tier tiers_[3];
};
