/*
 * Turns a time point into text by walking a pattern once, taking names from the fixed English
 * tables instead of the locale. The name lookups check their index and return string literals, so
 * a caller never gets null and has nothing to free. Text that should appear literally has to pass
 * through escapeDatePattern before it joins a pattern, or its percent signs could be read as
 * tokens.
 */
#include "layout/englishdate.h"

#include <cstdio>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

// Sunday comes first because Boost's day_of_week counts from 0 for Sunday.
const char* const kWeekdayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
const char* const kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

wxString twoDigits(int value)
{
    // "%02d" pads but never cuts: 5 gives "05".
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return wxString::FromAscii(buffer);
}

}  // namespace

const char* englishWeekdayAbbreviation(int weekday)
{
    return weekday >= 0 && weekday < 7 ? kWeekdayAbbreviations[weekday] : "";
}

const char* englishWeekdayName(int weekday)
{
    return weekday >= 0 && weekday < 7 ? kWeekdayNames[weekday] : "";
}

const char* englishMonthAbbreviation(int month)
{
    // Months count from 1 and the array from 0, so month 3 reads entry 2, "Mar".
    return month >= 1 && month <= 12 ? kMonthAbbreviations[month - 1] : "";
}

const char* englishMonthName(int month)
{
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
}

wxString formatEnglishDate(const boost::posix_time::ptime& t, const wxString& pattern)
{
    // Has to come before the fields are taken, since a special time point has no calendar day to
    // split.
    if (t.is_special())
        return wxString();

    const boost::gregorian::date day = t.date();
    const boost::posix_time::time_duration time = t.time_of_day();
    const int year = day.year();
    const int month = day.month();
    const int weekday = day.day_of_week();
    const int hour = static_cast<int>(time.hours());
    // Hours 0 and 12 both show as 12, and 13 shows as 1; the "%p" case tells them apart from the
    // 24-hour value.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;

    wxString out;
    out.reserve(pattern.length() + 16);
    for (auto it = pattern.begin(); it != pattern.end(); ++it) {
        // The second test copies a "%" at the very end as it is and keeps the step below from
        // reaching past the last character.
        if (*it != '%' || it + 1 == pattern.end()) {
            out += *it;
            continue;
        }
        ++it;
        switch ((*it).GetValue()) {
            case 'a':
                out += englishWeekdayAbbreviation(weekday);
                break;
            case 'A':
                out += englishWeekdayName(weekday);
                break;
            case 'b':
                out += englishMonthAbbreviation(month);
                break;
            case 'B':
                out += englishMonthName(month);
                break;
            case 'd':
                out += twoDigits(day.day());
                break;
            case 'H':
                out += twoDigits(hour);
                break;
            case 'I':
                out += twoDigits(hour12);
                break;
            case 'm':
                out += twoDigits(month);
                break;
            case 'M':
                out += twoDigits(static_cast<int>(time.minutes()));
                break;
            case 'p':
                out += hour < 12 ? "AM" : "PM";
                break;
            case 'S':
                out += twoDigits(static_cast<int>(time.seconds()));
                break;
            case 'y':
                // The remainder is padded too, so 2005 gives "05".
                out += twoDigits(year % 100);
                break;
            case 'Y':
                out << year;
                break;
            case '%':
                out += '%';
                break;
            default:
                // The "%" was already stepped over, so both characters are put back: "%Q" stays
                // "%Q".
                out += '%';
                out += *it;
                break;
        }
    }
    return out;
}

wxString escapeDatePattern(const wxString& text)
{
    wxString out = text;
    // Replaces each "%" once: "5%" becomes "5%%", which formatEnglishDate turns back into "5%".
    out.Replace("%", "%%");
    return out;
}
