// The "relationships" element of a storepoint: one "relationship" element
// per logic link. The clipboard bundle writes and reads single elements
// through the same functions.
#pragma once

#include <functional>

#include <tinyxml.h>
#include <wx/string.h>

#include "model/quorviaversion.h"
#include "model/relationship.h"

class Activity;
class ActivityExtractor;
class ActivityManager;

// Finds an activity by identifier; null when there is none.
using ActivityLookup = std::function<Activity*(const wxString& id)>;

// Appends one "relationship" element.
void writeRelationshipElement(TiXmlElement& parent, const Relationship& relationship);

// Appends "relationships" with every relationship of the schedule, each
// activity's successors in turn.
void writeRelationships(TiXmlElement& storepointElement, const ActivityManager& manager);

// One relationship with both ends looked up (a missing end is logged and
// left null), its lag and its type, unchecked. Throws ValueConversionError
// for a missing type (or lag, from 0.53) or a lag that does not convert.
Relationship readRelationshipElement(const TiXmlElement& element, const QuorviaVersion& version,
                                     const ActivityLookup& lookup);
Relationship readRelationshipElement(const TiXmlElement& element, const QuorviaVersion& version,
                                     const ActivityExtractor& extractor);

// Relates every child element of the storepoint's "relationships" in
// document order, without the loop test. A type the two activities do not
// allow is changed to the nearest allowed one (logged); relationships with
// a missing end or no allowed type are dropped, as are those the schedule
// refuses (logged there). False, nothing read, for files before 0.25.
// Throws as readRelationshipElement does, and for a missing
// "relationships"; what was related before stays.
bool readRelationships(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                       ActivityManager& manager);
