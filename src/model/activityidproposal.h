// Proposing the identifier of a new activity from its neighbours.
#pragma once

#include <cstdint>

#include <wx/string.h>

class ActivityManager;

// The identifier for an activity to go after the activity `after` in
// `schedule`'s identifier order, numbers stepped by `increment`: the
// middle of the gap to the next number of the same prefix when the gap is
// no wider than the increment, else `after`'s number plus the increment;
// after the last activity (or an unknown or empty `after`), the last
// number plus the increment; "10" in an empty schedule. The result is not
// checked against the identifiers in use.
wxString proposeActivityId(const ActivityManager& schedule, uint32_t increment,
                           const wxString& after);
