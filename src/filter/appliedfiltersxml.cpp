/*
 * Saves a filter chain as XML and restores it, turning modes into texts and back. write fills each
 * child completely before handing it to its parent. read adds to the chain already held, so a
 * caller that wants only the stored entries must clear first.
 */
#include <tinyxml.h>

#include "filter/appliedfilters.h"
#include "filter/filterxml.h"
#include "filter/xmlattributes.h"

namespace {

// Modes are matched whole, not bit by bit, so a combination such as 3 gives the empty text, which
// read ignores.
const char* displayModeText(int32_t mode)
{
    switch (mode) {
        case AppliedFilters::Show:
            return "show";
        case AppliedFilters::Hide:
            return "hide";
        case AppliedFilters::Highlight:
            return "highlight";
        case AppliedFilters::Select:
            return "select";
        default:
            return "";
    }
}

const char* combineModeText(int32_t mode)
{
    // Same bit order as in evaluate. A mode of 6 is written as "exclude" and comes back as 2,
    // which evaluates alike.
    if (mode & AppliedFilter::Include)
        return "include";
    if (mode & AppliedFilter::Exclude)
        return "exclude";
    return "invert";
}

int32_t combineModeOf(const std::string& text)
{
    if (text == "include")
        return AppliedFilter::Include;
    if (text == "exclude")
        return AppliedFilter::Exclude;
    // Any other text, a missing attribute included, becomes Invert.
    return AppliedFilter::Invert;
}

}  // namespace

bool AppliedFilters::write(TiXmlNode& parent) const
{
    TiXmlElement element(FilterXml::AppliedFiltersElement);
    for (const AppliedFilter& entry : entries_) {
        TiXmlElement child(FilterXml::AppliedFilterElement);
        child.SetAttribute("sampleset", entry.sampleAll ? "all" : "working");
        child.SetAttribute("ifs", combineModeText(entry.combineMode));
        entry.filter.write(child);
        // InsertEndChild stores a copy, so whatever is set on the child after this would be lost.
        element.InsertEndChild(child);
    }
    element.SetAttribute("settings", displayModeText(displayMode_));
    parent.InsertEndChild(element);
    return true;
}

bool AppliedFilters::read(const TiXmlElement& element)
{
    for (const TiXmlElement* child = element.FirstChildElement(FilterXml::AppliedFilterElement);
         child; child = child->NextSiblingElement(FilterXml::AppliedFilterElement)) {
        // Without its filter an entry has nothing to select by.
        const TiXmlElement* filter = child->FirstChildElement(FilterXml::FilterElement);
        if (!filter)
            continue;
        AppliedFilter entry;
        // Anything but exactly "all" samples the result so far, unlike a default entry, which
        // samples all.
        entry.sampleAll = attributeOrEmpty(*child, "sampleset") == "all";
        entry.combineMode = combineModeOf(attributeOrEmpty(*child, "ifs"));
        entry.filter.read(*filter);
        entries_.push_back(std::move(entry));
    }

    if (const char* settings = element.Attribute("settings")) {
        const std::string text = settings;
        // Compares with the very texts write uses; an unknown text leaves the display mode
        // unchanged.
        for (const int32_t mode : {Show, Hide, Highlight, Select})
            if (text == displayModeText(mode))
                displayMode_ = mode;
    }
    return true;
}
