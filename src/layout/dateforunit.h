// The text of a time point as the project shows it for its base unit.
#pragma once

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"

class DateFormat;

// Second: the locale's time of day ("%X"); minute: "%I:%M%p %m/%d/%y";
// hour: the format's date and time; day, week, month: the format's date;
// year: "%Y". "Null" for a unit outside the seven. Except for the second,
// names and AM/PM are English whatever the locale. A special time point
// gives the empty text.
wxString formatDateForUnit(const boost::posix_time::ptime& t, schedule::BaseUnit unit,
                           const DateFormat& format);
