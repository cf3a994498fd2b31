// Names for calendars and resources pasted into a schedule that already
// uses their names, and the test of whether a pasted calendar can stand
// for one of the schedule's own.
#pragma once

#include <functional>
#include <string>

#include <wx/string.h>

namespace schedule {
class Calendar;
}

// "Night2" gives "Night 3", then "Night 4", ...; a name without trailing
// digits, "5 Day", gives "5 Day 1", "5 Day 2", ...: the first candidate
// for which `taken` is false.
std::string uniqueCalendarName(const std::string& name,
                               const std::function<bool(const std::string&)>& taken);

// "Crane 2" gives "Crane 3", ... (the text before the digits is kept as it
// is); a name without trailing digits, "Crane", gives "Crane 1", "Crane 2",
// ... (a space added unless the name ends in one).
wxString uniqueResourceName(const wxString& name,
                            const std::function<bool(const wxString&)>& taken);

// Whether a pasted calendar can stand for one of the schedule's own: the
// same name, and each calendar's non-work rules all have an equal rule in
// the other (so the two work alike).
bool identicalCalendars(const schedule::Calendar& a, const schedule::Calendar& b);
