// The "activitycodes" element of a storepoint: each activity code with its
// list of values. Which value an activity carries is stored with the
// activity (activitysection.h).
#pragma once

#include <tinyxml.h>

#include "model/quorviaversion.h"

class ActivityManager;

// Appends "activitycodes": one "actcode" per code in the manager's order,
// one "value" per listed value; the two placeholder texts are never
// written. True.
bool writeActivityCodes(TiXmlElement& storepointElement, const ActivityManager& manager);

// Replaces the manager's codes by those of the storepoint's
// "activitycodes". Every child element is a code and every child of it a
// value, whatever their names; codes of one name are merged, and empty,
// repeated and placeholder values are dropped. False, nothing read, for
// files before 0.25. Throws ValueConversionError for a missing
// "activitycodes"; the manager is then unchanged.
bool readActivityCodes(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                       ActivityManager& manager);
