// The XER text format shared by its reader and writer: row lines cut into
// fields, quoting, dates, day numbers and hour counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"

namespace qrvimp {

// The fields of one line. One tab separates two fields; a single tab at the
// start of a line is passed over; a field in double quotes may hold tabs,
// and two double quotes in a row stand for one in any field. An empty line
// has no fields.
std::vector<std::string> splitXerFields(std::string_view line);

// The time point of an XER date: "2012-12-25 08:00", "2012-12-2508:00" or
// "2012-12-25" (midnight; so is "2012-12-25 0800"). A text of another
// shape throws std::runtime_error "invalid date time string"; numbers that
// are no valid date or time of day (month 13, 24:00, a year before 1400)
// give not-a-date-time.
boost::posix_time::ptime parseXerDateTime(std::string_view text);

// Days after 1899-12-30 (1899-12-31 is day 1), the day numbers of
// calendar data.
int64_t xerDayNumber(const boost::gregorian::date& day);
// The date of a day number; nothing outside the years 1400 to 9999.
std::optional<boost::gregorian::date> dateOfXerDayNumber(int64_t number);

// "%Y-%m-%d %H:%M", or "%Y-%m-%d" without time; empty for an unset time.
std::string formatXerDate(const boost::posix_time::ptime& t, bool withTime);
// The date at 08:00 (starts) and at 17:00 (finishes).
std::string formatXerStart(const boost::posix_time::ptime& t);
std::string formatXerFinish(const boost::posix_time::ptime& t);

// The value as written into a row: each line break (CR LF, CR or LF) a
// blank, since a reader cuts rows at line ends; double quotes doubled; and
// the whole in double quotes when it holds a tab.
std::string quoteXerValue(std::string_view value);

// How many hours make one unit of each kind on a calendar: 8, 40, 172 and
// 2000 unless the file's calendar says otherwise (a 24-hour calendar has
// 24-hour days).
struct XerHours {
    double day = 8.0;
    double week = 40.0;
    double month = 172.0;
    double year = 2000.0;

    // Hours in one unit of `unit`.
    double perUnit(schedule::BaseUnit unit) const;
};

// A signed hour count as written in an XER file: decimal digits with an
// optional sign and fraction, nothing else (no blanks). Nothing when the
// text is not such a number or lies beyond a 32-bit count of hours.
std::optional<double> parseXerHours(std::string_view text);

// The span of `hours` in `unit`, truncated toward zero (16 hours are 2
// days of 8 hours, -12 are -1, 7 are 0); nothing when the count does not
// fit a span.
std::optional<schedule::BaseSpan> spanFromXerHours(double hours, schedule::BaseUnit unit,
                                                   const XerHours& perUnit);

// The span of work that `hours` take in `unit`, a part of a unit counted as
// a whole one (4 hours of an 8-hour day still need that day); nothing when
// the count does not fit a span.
std::optional<schedule::BaseSpan> workSpanFromXerHours(double hours, schedule::BaseUnit unit,
                                                       const XerHours& perUnit);

// An unsigned 32-bit identifier written in decimal digits only.
std::optional<uint32_t> parseXerId(std::string_view text);

}  // namespace qrvimp
