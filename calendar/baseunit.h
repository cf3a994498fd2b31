// Base units of work arithmetic and spans of whole units.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace schedule {

// The order of the values matters: calendars compare units by value.
enum BaseUnit : int32_t {
    Second = 0,
    Minute = 1,
    Hour = 2,
    Day = 3,
    Week = 4,
    Month = 5,
    Year = 6,
};

// True for the seven units above.
bool isValidBaseUnit(int32_t value);

// A count of whole units; never normalised (1 day and 24 hours differ).
struct BaseSpan {
    int32_t count = 0;
    BaseUnit unit = Day;

    BaseSpan() = default;
    BaseSpan(int32_t count_, BaseUnit unit_) : count(count_), unit(unit_) {}

    bool operator==(const BaseSpan& other) const
    {
        return count == other.count && unit == other.unit;
    }
    bool operator!=(const BaseSpan& other) const { return !(*this == other); }
};

// "day", "Days", "week", ...: the stem, its first letter lower-cased when
// `lowerCase`, plus "s" unless count is 1 or -1. "[invalid type]" for a
// value outside the seven units.
std::string baseUnitLabel(BaseUnit unit, bool lowerCase, int count);

// Plural title: "Seconds" ... "Years"; an invalid unit writes nothing.
std::ostream& operator<<(std::ostream& os, BaseUnit unit);
// "3 days", "1 day", "-1 day", "0 days".
std::ostream& operator<<(std::ostream& os, const BaseSpan& span);

// One word, any case: "day", "Days", "WEEK"...; anything else fails the
// stream and leaves the unit alone.
std::istream& operator>>(std::istream& is, BaseUnit& unit);
// An integer, exactly one separator character, then a unit word.
std::istream& operator>>(std::istream& is, BaseSpan& span);

// Moves a time point by a span: seconds to weeks by fixed lengths, months
// and years by calendar months (a month end stays a month end).
// Throws std::range_error("invalid base unit type") for a bad unit, and the
// date library's year range error for a month or year step on a special or
// out-of-range time.
boost::posix_time::ptime operator+(const boost::posix_time::ptime& t, const BaseSpan& s);
boost::posix_time::ptime operator-(const boost::posix_time::ptime& t, const BaseSpan& s);
boost::posix_time::ptime& operator+=(boost::posix_time::ptime& t, const BaseSpan& s);
boost::posix_time::ptime& operator-=(boost::posix_time::ptime& t, const BaseSpan& s);

}  // namespace schedule
