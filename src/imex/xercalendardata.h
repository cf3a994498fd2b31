// The calendar text of an XER file (the clndr_data column): which weekdays
// work and which days are exceptions. Work periods and their hours are
// passed over: an imported calendar knows work days and non-work days.
#pragma once

#include <array>
#include <string_view>

#include <boost/container/flat_set.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace qrvimp {

struct XerCalendar {
    struct Exception {
        boost::posix_time::ptime date;  // midnight of the day
        bool work = false;              // the day has work periods

        bool operator<(const Exception& o) const
        {
            return date < o.date || (date == o.date && !work && o.work);
        }
        bool operator==(const Exception& o) const { return date == o.date && work == o.work; }
    };

    // Sunday first; all work until the text says otherwise.
    std::array<bool, 7> workDays{true, true, true, true, true, true, true};
    boost::container::flat_set<Exception> exceptions;
    // False when the text is cut short or holds entries that could not be
    // read; what could be read is kept all the same.
    bool wellFormed = true;
};

// Reads the "DaysOfWeek" and "Exceptions" sections wherever they stand.
// A day whose entry lists no work period is a non-work day; day numbers
// outside 1 to 7, and exception days beyond the years 1400 to 9999, are
// passed over. Never throws.
XerCalendar parseCalendarData(std::string_view text);

}  // namespace qrvimp
