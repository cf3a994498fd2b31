/*
 * Turns criteria into attributes of an XML element and back. writeCriteria picks the kind by type
 * code, and the kind's write sets the common attributes and then its operands. readCriteria picks
 * a reader by the "type" text and returns a new object that the caller must delete. Each reader
 * has to use the attribute names of the matching write, since a name that is not found reads as
 * empty and raises no error.
 */
#include "filter/criteriaxml.h"

#include <tinyxml.h>

#include "filter/criteria.h"
#include "filter/filtertext.h"
#include "filter/xmlattributes.h"

using boost::posix_time::ptime;

namespace {

// "type", "equality" and "field" come first, in this order.
void writeCommon(const Criteria& criteria, const char* type, TiXmlElement& element)
{
    // TinyXML keeps attributes in the order they were first set, so each write must call this
    // before it sets its operands.
    element.SetAttribute("type", type);
    setTextAttribute(element, "equality", criteria.getEquality());
    setTextAttribute(element, "field", criteria.getField());
}

// Steps the scratch date on when the attribute holds a readable date.
ptime readDate(const TiXmlElement& element, const char* name, ptime& scratch)
{
    // The scratch date is passed by reference, so a date read here is still there for the next
    // call and serves as its fallback.
    if (const auto date = parseFilterDate(attributeOrEmpty(element, name)))
        scratch = *date;
    return scratch;
}

}  // namespace

bool StringCriteria::write(TiXmlElement& element) const
{
    writeCommon(*this, CriteriaXml::StringType, element);
    setTextAttribute(element, "value1", value1_);
    // Both values are written whatever the operator, so a second value that the operator does not
    // use still survives saving.
    setTextAttribute(element, "value2", value2_);
    return true;
}

bool NumberCriteria::write(TiXmlElement& element) const
{
    writeCommon(*this, CriteriaXml::NumberType, element);
    // readNumberCriteria parses this text with parseFilterNumber, so the two formats have to stay
    // in step.
    element.SetAttribute("value1", filterNumberText(value1_));
    element.SetAttribute("value2", filterNumberText(value2_));
    return true;
}

bool DateTimeCriteria::write(TiXmlElement& element) const
{
    writeCommon(*this, CriteriaXml::DateTimeType, element);
    element.SetAttribute("value1", filterDateText(value1_));
    element.SetAttribute("value2", filterDateText(value2_));
    return true;
}

bool ActivityCodeCriteria::write(TiXmlElement& element) const
{
    // The valid flag is not stored: a criterion found invalid starts out valid again when read
    // back, until it is next tested.
    writeCommon(*this, CriteriaXml::ActivityCodeType, element);
    setTextAttribute(element, "value", value_);
    return true;
}

bool CalendarCriteria::write(TiXmlElement& element) const
{
    writeCommon(*this, CriteriaXml::CalendarType, element);
    setTextAttribute(element, "calendar", calendar_);
    return true;
}

bool writeCriteria(const Criteria& criteria, TiXmlElement& element)
{
    // write is not virtual and not declared in Criteria, so the kind must be found by its code. A
    // new kind needs a case here as well as a type text in readCriteria.
    switch (criteria.getType()) {
        case Criteria::String:
            return static_cast<const StringCriteria&>(criteria).write(element);
        case Criteria::Number:
            return static_cast<const NumberCriteria&>(criteria).write(element);
        case Criteria::DateTime:
            return static_cast<const DateTimeCriteria&>(criteria).write(element);
        case Criteria::Calendar:
            return static_cast<const CalendarCriteria&>(criteria).write(element);
        case Criteria::ActivityCode:
            return static_cast<const ActivityCodeCriteria&>(criteria).write(element);
        default:
            // The element has no "type" then, so readCriteria would return null for it.
            return true;
    }
}

StringCriteria* readStringCriteria(const TiXmlElement& element)
{
    // The constructor takes the field before the operator, the reverse of the order in the file.
    // Both are texts, so swapping them would compile without complaint.
    return new StringCriteria(textAttribute(element, "field"), textAttribute(element, "equality"),
                              textAttribute(element, "value1"), textAttribute(element, "value2"));
}

NumberCriteria* readNumberCriteria(const TiXmlElement& element)
{
    return new NumberCriteria(textAttribute(element, "field"), textAttribute(element, "equality"),
                              parseFilterNumber(attributeOrEmpty(element, "value1")),
                              parseFilterNumber(attributeOrEmpty(element, "value2")));
}

DateTimeCriteria* readDateTimeCriteria(const TiXmlElement& element)
{
    ptime scratch;
    // The order of these two calls matters. A readable "value1" with a missing "value2" gives the
    // first date twice; an unreadable "value1" with a readable "value2" gives an unset date and
    // the second date.
    const ptime value1 = readDate(element, "value1", scratch);
    const ptime value2 = readDate(element, "value2", scratch);
    return new DateTimeCriteria(textAttribute(element, "field"), textAttribute(element, "equality"),
                                value1, value2);
}

ActivityCodeCriteria* readActivityCodeCriteria(const TiXmlElement& element)
{
    return new ActivityCodeCriteria(textAttribute(element, "field"),
                                    textAttribute(element, "equality"),
                                    textAttribute(element, "value"));
}

CalendarCriteria* readCalendarCriteria(const TiXmlElement& element)
{
    return new CalendarCriteria(textAttribute(element, "field"), textAttribute(element, "equality"),
                                textAttribute(element, "calendar"));
}

Criteria* readCriteria(const TiXmlElement& element)
{
    // The match is case-sensitive, so "string" gives null. Callers have to check for null before
    // using the result.
    const std::string type = attributeOrEmpty(element, "type");
    if (type == CriteriaXml::StringType)
        return readStringCriteria(element);
    if (type == CriteriaXml::NumberType)
        return readNumberCriteria(element);
    if (type == CriteriaXml::DateTimeType)
        return readDateTimeCriteria(element);
    if (type == CriteriaXml::ActivityCodeType)
        return readActivityCodeCriteria(element);
    if (type == CriteriaXml::CalendarType)
        return readCalendarCriteria(element);
    return nullptr;
}
