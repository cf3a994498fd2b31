/*
 * Turns the distance between two times into a signed count of units. Seconds to hours divide the
 * elapsed microseconds, while days and weeks subtract calendar dates. Months and years start from
 * an estimate by year and month number, then back off while the step passes the target.
 */
#include "calendar/timerange.h"

#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

namespace schedule {

namespace {

using boost::gregorian::date;

// The date `months` calendar months after d; a month end stays a month end
// (the rule of the date library's month iterator).
date monthStep(const date& d, int months)
{
    using boost::gregorian::gregorian_calendar;
    // Months counted from year 0 with January as 0, so division and remainder carry across years:
    // 31 January 2023 plus 1 gives 24277, which is year 2023, month 2, and the day becomes 28.
    const int total = int(d.year()) * 12 + (int(d.month()) - 1) + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    const int last = gregorian_calendar::end_of_month_day(year, month);
    const bool monthEnd = d.day() == gregorian_calendar::end_of_month_day(d.year(), d.month());
    return date(year, month, monthEnd ? last : std::min<int>(d.day(), last));
}

// Whole steps of `stepMonths` from `from` towards `to` that do not pass `to`.
int32_t wholeMonthSteps(const date& from, const date& to, int stepMonths)
{
    if (from == to)
        return 0;
    const int monthsApart =
        (int(to.year()) - int(from.year())) * 12 + (int(to.month()) - int(from.month()));
    // This ignores the day of the month, so it can be one too far: 15 January to 10 March starts
    // at 2, lands on 15 March and drops to 1.
    int steps = monthsApart / stepMonths;
    if (from < to) {
        while (steps > 0 && monthStep(from, steps * stepMonths) > to)
            --steps;
    } else {
        while (steps < 0 && monthStep(from, steps * stepMonths) < to)
            ++steps;
    }
    return steps;
}

}  // namespace

int32_t unitsBetween(const boost::posix_time::ptime& from, const boost::posix_time::ptime& to,
                     BaseUnit unit)
{
    if (!isValidBaseUnit(unit))
        throw std::runtime_error("invalid base unit type specified");
    if (from.is_special() || to.is_special())
        return 0;

    const int64_t micros = (to - from).total_microseconds();
    switch (unit) {
    case Second:
        return int32_t(micros / 1000000LL);
    case Minute:
        return int32_t(micros / 60000000LL);
    case Hour:
        return int32_t(micros / 3600000000LL);
    case Day:
        // From 23:59 to 00:01 the next day is one Day, though zero Hours.
        return int32_t((to.date() - from.date()).days());
    case Week:
        return int32_t((to.date() - from.date()).days() / 7);
    case Month:
        return wholeMonthSteps(from.date(), to.date(), 1);
    case Year:
        return wholeMonthSteps(from.date(), to.date(), 12);
    }
    return 0;
}

}  // namespace schedule
