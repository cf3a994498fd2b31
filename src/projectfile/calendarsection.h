// The "allcalendars" element of a storepoint (and of the clipboard bundle):
// the work calendars with their non-work rules.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "model/quorviaversion.h"

class ActivityManager;
namespace schedule {
class Calendar;
}

using CalendarHandle = std::shared_ptr<schedule::Calendar>;

// Appends "allcalendars" to `parent`: one "calendar" per calendar in list
// order, each with one "non_work" per rule in rule order. The calendar
// whose name equals `defaultName` (byte for byte) carries "default".
// Returns true.
bool writeCalendarElements(TiXmlElement& parent, const std::vector<CalendarHandle>& calendars,
                           const std::string& defaultName);

// Reads the "allcalendars" child of `element` and appends its calendars to
// `calendars`; `defaultCalendar` becomes the last one carrying "default"
// (left alone when none does). Files from 0.53 hold "non_work" rules,
// older ones (from 0.25) "nonwork" rules in an older vocabulary. False, and
// nothing read, for files older than 0.25.
//
// Throws ValueConversionError for a missing "allcalendars", a missing
// calendar name or rule type (files from 0.53), or a time, number or flag
// that does not convert; the calendars read before stay in `calendars`.
bool readCalendarElements(const TiXmlElement& element, const QuorviaVersion& version,
                          std::vector<CalendarHandle>& calendars, CalendarHandle& defaultCalendar);

// A storepoint's calendars: the manager's list, with "default" only on a
// calendar named "" (the storepoint names its default calendar itself).
bool writeCalendars(TiXmlElement& storepointElement, const ActivityManager& manager);

// Adds the calendars read to the manager in order; the calendar carrying
// "default" is not made the default here. Returns what the element reader
// returns.
bool readCalendars(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                   ActivityManager& manager);
