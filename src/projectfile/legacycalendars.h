// The non-work rules of calendars in files before 0.53 ("nonwork"
// elements: single days, monthly days and weekly days).
#pragma once

#include <optional>
#include <string_view>

#include <tinyxml.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace schedule {
class Calendar;
}

// A calendar day of any year from 1 on (older files wrote work-week days in
// the year 1, before the range of the date library).
struct LegacyDay {
    int year = 0;
    int month = 0;
    int day = 0;
    // 0 Sunday .. 6 Saturday, in the Gregorian calendar extended backwards.
    int weekday() const;
    // The date, or not-a-date-time outside the date library's years.
    boost::gregorian::date date() const;
};

// "%a, %d %b %Y" with English names in any letter case, e.g. "Mon, 02 Jan
// 2012"; what follows the year is ignored, and the weekday name is not
// checked against the date. Nothing for any other text or a day outside
// its month.
std::optional<LegacyDay> parseLegacyDay(std::string_view text);

// The date of a single non-work day: "%Y-%m-%d", else the C locale's date
// form "%m/%d/%y", else the toolkit's free-form date reader. Not-a-date-time
// when none reads it.
boost::gregorian::date parseLegacySingleDate(std::string_view text);

// Adds the rule of one "nonwork" element to the calendar; unknown types add
// nothing.
void addLegacyNonWork(const TiXmlElement& nonwork, schedule::Calendar& calendar);
