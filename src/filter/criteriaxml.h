// Criteria as "criteria" elements. The writers are the kinds' own write
// members (criteria.h); the readers below never fail: a missing attribute
// reads as the empty text, so a number as 0 and a date as unset.
#pragma once

#include "filter/criteria.h"

class TiXmlElement;

// The element name and the "type" texts, compared exactly.
namespace CriteriaXml {
inline constexpr const char* Element = "criteria";
inline constexpr const char* StringType = "String";
inline constexpr const char* NumberType = "Number";
inline constexpr const char* DateTimeType = "DateTime";
inline constexpr const char* ActivityCodeType = "ActivityCode";
inline constexpr const char* CalendarType = "Calendar";
}  // namespace CriteriaXml

// Sets the "criteria" element's attributes for the criterion's kind; a kind
// of unknown type code leaves the element empty. True.
bool writeCriteria(const Criteria& criteria, TiXmlElement& element);

// A new criterion, owned by the caller, from a "criteria" element; the
// "type" attribute is not looked at.
StringCriteria* readStringCriteria(const TiXmlElement& element);
NumberCriteria* readNumberCriteria(const TiXmlElement& element);
// "value1" and "value2" go through one scratch date that starts unset and
// that only a readable text changes: an unreadable "value1" gives an unset
// date, an unreadable "value2" the date of "value1".
DateTimeCriteria* readDateTimeCriteria(const TiXmlElement& element);
// An operator missing from the file stays empty; the criterion turns
// invalid when first tested.
ActivityCodeCriteria* readActivityCodeCriteria(const TiXmlElement& element);
CalendarCriteria* readCalendarCriteria(const TiXmlElement& element);

// By the "type" attribute; null for any other type text.
Criteria* readCriteria(const TiXmlElement& element);
