/*
 * Saves a filter as an XML element with one child per criterion, and loads it back. The criteria
 * that read creates are owned by the filter.
 */
#include <tinyxml.h>

#include "base/asciitext.h"
#include "filter/activityfilter.h"
#include "filter/criteria.h"
#include "filter/criteriaxml.h"
#include "filter/filterxml.h"
#include "filter/xmlattributes.h"

bool ActivityFilter::write(TiXmlNode& parent) const
{
    TiXmlElement element(FilterXml::FilterElement);
    setTextAttribute(element, "name", name_);
    element.SetAttribute("matchesall", matchesAll_ ? "true" : "false");
    for (const Criteria* c : criteria_) {
        TiXmlElement child(CriteriaXml::Element);
        if (c)
            writeCriteria(*c, child);
        // InsertEndChild stores a copy, so the child must be filled in before this call and may be
        // a local.
        element.InsertEndChild(child);
    }
    parent.InsertEndChild(element);
    return true;
}

bool ActivityFilter::read(const TiXmlElement& element)
{
    name_ = textAttribute(element, "name");
    matchesAll_ = qrv::equalsIgnoringAsciiCase(attributeOrEmpty(element, "matchesall"), "true");
    // The old criteria are deleted first, so loading replaces them instead of appending.
    deleteCriteria();
    for (const TiXmlElement* child = element.FirstChildElement(CriteriaXml::Element); child;
         child = child->NextSiblingElement(CriteriaXml::Element)) {
        if (Criteria* c = readCriteria(*child))
            criteria_.push_back(c);
    }
    return true;
}
