/*
 * Turns time points into English date texts and reads one such form back. Both directions take
 * their names from the same tables through range-checked lookups, so neither depends on the
 * locale. Writing expands a pattern in one pass or prints the fixed form. Reading chains the steps
 * of a cursor, each starting where the one before it stopped, and checks the ranges afterwards,
 * before a date is built.
 */
#include "base/englishdate.h"

#include <cstdio>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/asciitext.h"

using boost::posix_time::ptime;

namespace qrv {

namespace {

// The years the date library can represent; its date constructor throws for others, so the parser
// tests these bounds first.
constexpr int kFirstYear = 1400;
constexpr int kLastYear = 9999;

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
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return wxString::FromAscii(buffer);
}

// Reads over a text from left to right; every step fails without moving.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }

    // Moves over spaces and tabs only. With `required` false it succeeds even when there are none;
    // otherwise at least one must be passed.
    bool skipBlanks(bool required)
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
        return !required || pos_ > start;
    }

    bool literal(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Takes at most `maxDigits` digits and leaves the rest of a longer run to the next step: a day
    // of "123" reads as 12, and the blank required after it then fails on the 3. The parser asks
    // for at most four digits, so `read` cannot overflow. `value` is set only on success.
    bool number(std::size_t minDigits, std::size_t maxDigits, int& value)
    {
        std::size_t end = pos_;
        int read = 0;
        while (end < text_.size() && end - pos_ < maxDigits && isAsciiDigit(text_[end]))
            read = read * 10 + (text_[end++] - '0');
        if (end - pos_ < minDigits)
            return false;
        value = read;
        pos_ = end;
        return true;
    }

    // The index (from `first`) of the three-letter name that comes next.
    bool name(const char* (*names)(int), int first, int last, int& index)
    {
        // Near the end the word is shorter than three letters and matches no name. The range must
        // stay within the lookup's own: an index outside gives the empty text, which would match
        // at the end of the input and push the position past it.
        const std::string_view word = text_.substr(pos_, 3);
        for (int i = first; i <= last; ++i) {
            if (equalsIgnoringAsciiCase(word, names(i))) {
                index = i;
                pos_ += 3;
                return true;
            }
        }
        return false;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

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
    return month >= 1 && month <= 12 ? kMonthAbbreviations[month - 1] : "";
}

const char* englishMonthName(int month)
{
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
}

wxString formatEnglishDate(const ptime& t, const wxString& pattern)
{
    if (t.is_special())
        return wxString();

    const boost::gregorian::date day = t.date();
    const boost::posix_time::time_duration time = t.time_of_day();
    const int year = day.year();
    const int month = day.month();
    const int weekday = day.day_of_week();
    const int hour = static_cast<int>(time.hours());
    // Midnight and noon both show as 12: hour 0 gives 12, 12 gives 12, 15 gives 3.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;

    wxString out;
    out.reserve(pattern.length() + 16);
    for (auto it = pattern.begin(); it != pattern.end(); ++it) {
        if (*it != '%' || it + 1 == pattern.end()) {
            out += *it;
            continue;
        }
        // The token letter is consumed here and expanded text is not scanned again, so "%%d" gives
        // "%d" and not the day.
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
                // 2005 gives "05".
                out += twoDigits(year % 100);
                break;
            case 'Y':
                out << year;
                break;
            case '%':
                out += '%';
                break;
            default:
                out += '%';
                out += *it;
                break;
        }
    }
    return out;
}

wxString escapeDatePattern(const wxString& text)
{
    // formatEnglishDate undoes this: "50%" becomes "50%%" and prints as "50%" again.
    wxString out = text;
    out.Replace("%", "%%");
    return out;
}

std::string englishDateTimeText(const ptime& t)
{
    if (t.is_special())
        return std::string();
    const boost::gregorian::date day = t.date();
    const boost::posix_time::time_duration time = t.time_of_day();
    // The form takes 25 characters plus the terminator, so it fits. That matters because snprintf
    // returns the untruncated length, which is then used to build the string.
    char buffer[40];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d",
                      englishWeekdayAbbreviation(day.day_of_week()), static_cast<int>(day.day()),
                      englishMonthAbbreviation(day.month()), static_cast<int>(day.year()),
                      static_cast<int>(time.hours()), static_cast<int>(time.minutes()),
                      static_cast<int>(time.seconds()));
    return std::string(buffer, length);
}

std::optional<ptime> parseEnglishDateTime(std::string_view text)
{
    Cursor in(text);
    int weekday = 0, day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    in.skipBlanks(false);
    // The && chain stops at the first step that fails, so no later step runs on a misplaced
    // cursor. The weekday is read only to get past it.
    const bool read = in.name(englishWeekdayAbbreviation, 0, 6, weekday) && in.literal(',') &&
                      in.skipBlanks(true) && in.number(1, 2, day) && in.skipBlanks(true) &&
                      in.name(englishMonthAbbreviation, 1, 12, month) && in.skipBlanks(true) &&
                      in.number(4, 4, year) && in.skipBlanks(true) && in.number(2, 2, hour) &&
                      in.literal(':') && in.number(2, 2, minute) && in.literal(':') &&
                      in.number(2, 2, second) && in.skipBlanks(false) && in.atEnd();
    // The order matters: a failed read may leave the month at 0, and year and month must be in
    // range before the month's last day is looked up. 29 Feb 2012 passes; 29 Feb 2013 does not, as
    // that month ends at 28. A second of 60 is refused.
    if (!read || year < kFirstYear || year > kLastYear || day < 1 ||
        day > boost::gregorian::gregorian_calendar::end_of_month_day(
                  static_cast<unsigned short>(year), static_cast<unsigned short>(month)) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    using namespace boost::posix_time;
    return ptime(boost::gregorian::date(year, month, day),
                 hours(hour) + minutes(minute) + seconds(second));
}

}  // namespace qrv
