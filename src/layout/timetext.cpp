/*
 * Writes time points as ISO text and reads them back strictly. Writing settles the special values
 * first, since they have no calendar fields to print. Reading cuts the text at the first "T",
 * checks the date's shape before its calendar range, then the clock and the fraction, and adds the
 * parts up in composeTime. A bad shape ends in ValueConversionError and a date out of range in its
 * subclass DateRangeError, so a caller that tells them apart must catch the subclass first.
 */
#include "layout/timetext.h"

#include <cstdio>
#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/asciitext.h"
#include "base/englishdate.h"
#include "layout/valueerror.h"

using boost::posix_time::ptime;

namespace {

constexpr int kFirstYear = 1400;
constexpr int kLastYear = 9999;

// True for an empty text too, so callers must check the length themselves.
bool allDigits(std::string_view text)
{
    for (char c : text)
        if (!qrv::isAsciiDigit(c))
            return false;
    return true;
}

// Expects ASCII digits and has no overflow check; callers here pass at most six digits.
int digitsValue(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

bool validDate(int year, int month, int day)
{
    // Tested first because the month length below needs a month of 1..12 and a year that fits an
    // unsigned short.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1)
        return false;
    // February allows day 29 in 2012 but 28 in 2011.
    return day <= boost::gregorian::gregorian_calendar::end_of_month_day(
                      static_cast<unsigned short>(year), static_cast<unsigned short>(month));
}

// A date and a time of day whose fields may run past their units; a result
// beyond the last representable day is a range error.
ptime composeTime(int year, int month, int day, boost::posix_time::time_duration time)
{
    // "99991231T240000" carries past the last day. Whether that shows as an exception, a special
    // value or a year above 9999, it reaches the one throw below.
    try {
        const ptime t(boost::gregorian::date(year, month, day), time);
        if (!t.is_special() && t.date().year() <= kLastYear)
            return t;
    } catch (const std::out_of_range&) {
    }
    throw DateRangeError("time point beyond the last representable day");
}

}  // namespace

std::string isoTimeText(const ptime& t)
{
    if (t.is_not_a_date_time())
        return "not-a-date-time";
    if (t.is_pos_infinity())
        return "+infinity";
    if (t.is_neg_infinity())
        return "-infinity";

    const boost::gregorian::date day = t.date();
    const boost::posix_time::time_duration time = t.time_of_day();
    const long long micros = time.fractional_seconds() *
                             (1000000 / boost::posix_time::time_duration::ticks_per_second());
    char buffer[40];
    int length = std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d%02d",
                               static_cast<int>(day.year()), static_cast<int>(day.month()),
                               static_cast<int>(day.day()), static_cast<int>(time.hours()),
                               static_cast<int>(time.minutes()), static_cast<int>(time.seconds()));
    // Zero padding keeps the place value: 500 microseconds become ".000500".
    if (micros != 0)
        length += std::snprintf(buffer + length, sizeof buffer - length, ".%06lld", micros);
    return std::string(buffer, length);
}

ptime parseIsoTime(std::string_view text)
{
    const std::size_t split = text.find('T');
    if (split == std::string_view::npos)
        throw ValueConversionError(conversionMessage("not an ISO time", text));
    const std::string_view datePart = text.substr(0, split);
    const std::string_view timePart = text.substr(split + 1);

    if (datePart.size() != 8 || !allDigits(datePart))
        throw ValueConversionError(conversionMessage("not an ISO date", text));
    const int year = digitsValue(datePart.substr(0, 4));
    const int month = digitsValue(datePart.substr(4, 2));
    const int day = digitsValue(datePart.substr(6, 2));
    if (!validDate(year, month, day))
        throw DateRangeError(conversionMessage("date out of range", text));

    // A shorter text gives a shorter piece here, not an exception; the size test then refuses it.
    const std::string_view clock = timePart.substr(0, 6);
    if (clock.size() != 6 || !allDigits(clock))
        throw ValueConversionError(conversionMessage("not an ISO time of day", text));
    long long micros = 0;
    if (timePart.size() > 6) {
        // One separator character of any kind, then one to six digits.
        const std::string_view fraction = timePart.substr(7);
        if (fraction.empty() || fraction.size() > 6 || !allDigits(fraction))
            throw ValueConversionError(conversionMessage("not an ISO time fraction", text));
        micros = digitsValue(fraction);
        // Scales to microseconds by the digits left out: "25" becomes 250000.
        for (std::size_t i = fraction.size(); i < 6; ++i)
            micros *= 10;
    }

    using namespace boost::posix_time;
    // The clock fields are not range-checked: "256100" is 25 h 61 min, which gives 02:01:00 on the
    // next day.
    const time_duration time = hours(digitsValue(clock.substr(0, 2))) +
                               minutes(digitsValue(clock.substr(2, 2))) +
                               seconds(digitsValue(clock.substr(4, 2))) + microseconds(micros);
    return composeTime(year, month, day, time);
}

std::string toolkitDateText(const ptime& t)
{
    if (t.is_special())
        throw ValueConversionError("a special time point has no date text");
    return qrv::englishDateTimeText(t);
}
