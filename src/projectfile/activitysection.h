// The "activities" element of a storepoint: one "activity" element per
// activity, with its constraint and code values. The clipboard bundle
// writes and reads single activity elements through the same functions.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>
#include <wx/string.h>

#include "calendar/baseunit.h"
#include "model/activity.h"
#include "model/quorviaversion.h"

class ActivityManager;
namespace schedule {
class Calendar;
}

// An activity's code values: code name to value name. Elements are written
// in the map's order.
using CodeValueMap = std::map<wxString, wxString>;

// The activity codes belong to the schedule's code library, which this
// section reaches only through these two hooks. Without them no
// "assignedcode" is written and those read are dropped.
using CodeValuesOf = std::function<CodeValueMap(const Activity& activity)>;
using SetCodeValues = std::function<void(const wxString& id, const CodeValueMap& values)>;

// Appends one "activity" element. `calendar` is the activity's own
// calendar, null when it uses the schedule's default one.
void writeActivityElement(TiXmlElement& parent, const Activity& activity, const CodeValueMap& codes,
                          const schedule::Calendar* calendar);

// Appends "activities" with one element per activity in list order; the
// calendar of each comes from `manager`, its code values from `codes`.
void writeActivityList(TiXmlElement& parent, const std::vector<const Activity*>& activities,
                       const ActivityManager& manager, const CodeValuesOf& codes = {});

// The whole schedule's activities, in the manager's listing order.
void writeActivities(TiXmlElement& storepointElement, const ActivityManager& manager,
                     const CodeValuesOf& codes = {});

// Reads one "activity" element into a new activity (without
// relationships). `codes` receives its code values, `calendarName` its
// "calendarName". Files before 0.53 derive dates and durations in the
// calendar of that name in `manager`, or in its default calendar for an
// empty name; without a manager, or when the name is unknown, every time
// counts as work.
//
// Throws ValueConversionError for a missing required attribute or
// "constraint" child, or a number, span, unit or time that does not
// convert; a calendar query may throw for dates its range cannot hold.
Activity readActivityElement(const TiXmlElement& element, CodeValueMap& codes,
                             const QuorviaVersion& version, schedule::BaseUnit defaultUnit,
                             std::string& calendarName, const ActivityManager* manager);

// Replaces the manager's activities by those of the storepoint's
// "activities" element (relationships are read later); activities whose
// identifier is taken are skipped. From 0.53 each activity gets the
// calendar it names. False, nothing read, for files before 0.25. Throws as
// readActivityElement does, and for a missing "activities".
bool readActivities(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                    ActivityManager& manager, schedule::BaseUnit defaultUnit,
                    const SetCodeValues& setCodes = {});
