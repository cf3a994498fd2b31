/*
 * Moves a list of filters to and from one XML element, leaving the content of each child to
 * ActivityFilter.
 */
#include "filter/filterxml.h"

#include <tinyxml.h>

bool writeFilterLibrary(TiXmlNode& parent, const std::vector<ActivityFilter>& filters)
{
    TiXmlElement element(FilterXml::LibraryElement);
    for (const ActivityFilter& filter : filters)
        filter.write(element);
    // TinyXML inserts a copy of the element, so it must hold all its filters by now.
    parent.InsertEndChild(element);
    return true;
}

std::vector<ActivityFilter> readFilterLibrary(const TiXmlElement& element)
{
    std::vector<ActivityFilter> filters;
    for (const TiXmlElement* child = element.FirstChildElement(FilterXml::FilterElement); child;
         child = child->NextSiblingElement(FilterXml::FilterElement)) {
        filters.emplace_back();
        filters.back().read(*child);
    }
    return filters;
}
