// The calendars a new schedule starts from.
#pragma once

#include <memory>
#include <vector>

namespace schedule {
class Calendar;
}

// "5 Day" (Saturdays and Sundays off), "6 Day" (Sundays off) and "7 Day"
// (every day works), in that order. No default is chosen: whoever adds
// them to a schedule sets its default calendar.
std::vector<std::shared_ptr<schedule::Calendar>> createDefaultCalendars();
