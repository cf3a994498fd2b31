/*
 * Moves time points by spans of base units and turns units and spans into text and back. The four
 * ptime operators all go through moved(), which converts units up to a week into microseconds and
 * hands months and years to addMonths(), a year being twelve months. Printing a span and reading a
 * unit share the table of lower-case stems, so a span with a valid unit can be read back as
 * written.
 */
#include "calendar/baseunit.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

namespace schedule {

namespace {

// Indexed by BaseUnit value, as are the two tables below, so the entries must keep the enum's
// order.
const char* const kTitles[] = {"Seconds", "Minutes", "Hours", "Days", "Weeks", "Months", "Years"};
const char* const kStems[] = {"second", "minute", "hour", "day", "week", "month", "year"};

// Ends at Week because months and years vary in length; moved() must branch those off before
// indexing here.
const int64_t kMicrosPerUnit[] = {
    1000000LL,               // second
    60LL * 1000000LL,        // minute
    3600LL * 1000000LL,      // hour
    86400LL * 1000000LL,     // day
    7LL * 86400LL * 1000000LL,  // week
};

int floorDivInt(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Calendar-month step of the date part, keeping the time of day. A date on
// the last day of its month lands on the last day of the target month.
boost::posix_time::ptime addMonths(const boost::posix_time::ptime& t, int64_t months)
{
    using namespace boost::gregorian;
    if (t.is_special())
        throw bad_year();

    const date d = t.date();
    const int year = d.year();
    const int month = d.month();
    const int day = d.day();

    // Months counted from year 0 with January as 0: 31 January 2024 plus one month is 24289, which
    // splits into year 2024 and month 2 and lands on 29 February.
    const int64_t total = int64_t(year) * 12 + (month - 1) + months;
    if (total < 0 || total > int64_t(100000) * 12)
        throw bad_year();
    const int targetYear = floorDivInt(int(total), 12);
    const int targetMonth = int(total - int64_t(targetYear) * 12) + 1;
    if (targetYear < 1400 || targetYear > 9999)
        throw bad_year();

    const int targetLast = gregorian_calendar::end_of_month_day(targetYear, targetMonth);
    // A month end moves up as well as down: 30 April plus a month gives 31 May, while 30 January
    // is merely capped at February's last day.
    const bool monthEnd = day == gregorian_calendar::end_of_month_day(year, month);
    const int targetDay = monthEnd ? targetLast : std::min(day, targetLast);

    return boost::posix_time::ptime(date(targetYear, targetMonth, targetDay), t.time_of_day());
}

boost::posix_time::ptime moved(const boost::posix_time::ptime& t, const BaseSpan& s, int sign)
{
    if (!isValidBaseUnit(s.unit))
        throw std::range_error("invalid base unit type");

    // Widened before the sign is applied, so negating the smallest 32-bit count does not overflow.
    const int64_t n = int64_t(s.count) * sign;
    switch (s.unit) {
    case Month:
        return addMonths(t, n);
    case Year:
        return addMonths(t, n * 12);
    default: {
        // A count read from a damaged file can be far beyond any date.
        int64_t micros = 0;
        // Only days and weeks can overflow here: the largest 32-bit count of hours is about 7.7e18
        // microseconds, under the 64-bit limit of about 9.2e18.
        if (__builtin_mul_overflow(n, kMicrosPerUnit[s.unit], &micros))
            throw std::out_of_range("span beyond any date");
        return t + boost::posix_time::microseconds(micros);
    }
    }
}

}  // namespace

bool isValidBaseUnit(int32_t value) { return value >= Second && value <= Year; }

std::string baseUnitLabel(BaseUnit unit, bool lowerCase, int count)
{
    if (!isValidBaseUnit(unit))
        return "[invalid type]";
    std::string label = kStems[unit];
    if (!lowerCase)
        label[0] = char(std::toupper(static_cast<unsigned char>(label[0])));
    if (count != 1 && count != -1)
        label += 's';
    return label;
}

std::ostream& operator<<(std::ostream& os, BaseUnit unit)
{
    if (isValidBaseUnit(unit))
        os << kTitles[unit];
    return os;
}

std::ostream& operator<<(std::ostream& os, const BaseSpan& span)
{
    return os << span.count << ' ' << baseUnitLabel(span.unit, true, span.count);
}

std::istream& operator>>(std::istream& is, BaseUnit& unit)
{
    std::string word;
    if (!(is >> word))
        return is;
    for (char& c : word)
        c = char(std::tolower(static_cast<unsigned char>(c)));

    for (int u = Second; u <= Year; ++u) {
        const std::string stem = kStems[u];
        if (word == stem || word == stem + "s") {
            unit = BaseUnit(u);
            return is;
        }
    }
    is.setstate(std::ios::failbit);
    return is;
}

std::istream& operator>>(std::istream& is, BaseSpan& span)
{
    int32_t count = 0;
    if (!(is >> count))
        return is;
    // Any character is swallowed here, so "3days" loses its d and fails on "ays".
    is.get();  // the separator, normally the blank written by operator<<
    BaseUnit unit = span.unit;
    if (!(is >> unit))
        return is;
    // Stored only after both parts were read, so a failed read leaves the span as it was.
    span.count = count;
    span.unit = unit;
    return is;
}

boost::posix_time::ptime operator+(const boost::posix_time::ptime& t, const BaseSpan& s)
{
    return moved(t, s, 1);
}

boost::posix_time::ptime operator-(const boost::posix_time::ptime& t, const BaseSpan& s)
{
    return moved(t, s, -1);
}

boost::posix_time::ptime& operator+=(boost::posix_time::ptime& t, const BaseSpan& s)
{
    t = moved(t, s, 1);
    return t;
}

boost::posix_time::ptime& operator-=(boost::posix_time::ptime& t, const BaseSpan& s)
{
    t = moved(t, s, -1);
    return t;
}

}  // namespace schedule
