// The texts the activity editor shows and reads: the names of activity
// types and constraint types, and the number formats of its fields.
#pragma once

#include <map>
#include <optional>

#include <wx/string.h>

#include "calendar/baseunit.h"
#include "model/activity.h"
#include "model/constraint.h"

namespace schedule {
class Calendar;
}

namespace editortext {

// Activity type to its name, in type order, and back.
const std::map<Activity::Type, wxString>& activityTypeNames();
const std::map<wxString, Activity::Type>& activityTypesByName();
// Constraint type to its name and back. As-late-as-possible has no name:
// the editor never offers it.
const std::map<Constraint::Type, wxString>& constraintTypeNames();
const std::map<wxString, Constraint::Type>& constraintTypesByName();

// The count of a span as a decimal integer, without its unit.
wxString durationCountText(const schedule::BaseSpan& span);
// Fixed notation with two decimals and a point, whatever the locale.
wxString formatFixed2(double value);

// A whole decimal integer (optionally signed) as a span of `unit`; nothing
// for any other text.
std::optional<schedule::BaseSpan> readDuration(const wxString& text, schedule::BaseUnit unit);

// A finite decimal or exponent number read in the C locale; nothing for
// any other text ("nan" and "inf" among them).
std::optional<double> readNumber(const wxString& text);

// "Default (name)" for the default calendar entry, else the bare name.
wxString calendarEntryText(bool isDefault, const schedule::Calendar* calendar);

}  // namespace editortext
