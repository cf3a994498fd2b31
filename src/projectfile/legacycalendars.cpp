/*
 * Turns the "nonwork" elements of old calendars into rule objects added to a schedule::Calendar.
 * addLegacyNonWork picks the rule by the element's type and reads its attributes; the fixed date
 * forms are read by a Scanner, and a parser gives up with nullopt at the first part that does not
 * fit. Days are checked as plain year, month and day numbers before they become library dates,
 * since old files hold years the library refuses. A start that does not read becomes
 * not-a-date-time instead of an error.
 */
#include "projectfile/legacycalendars.h"

#include <cstdint>
#include <limits>
#include <string>

#include <wx/datetime.h>

#include "base/asciitext.h"
#include "base/englishdate.h"
#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "calendar/nonwork.h"
#include "model/timeconvert.h"

using boost::gregorian::date;

namespace {

// The date constructor throws outside these years, so libraryDate tests them first.
constexpr int kFirstLibraryYear = 1400;
constexpr int kLastLibraryYear = 9999;

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` indexes the table, so it must be 1 to 12; validDay tests it before calling.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool validDay(int year, int month, int day)
{
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// A cursor over a date text; every read fails softly.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void skipBlanks()
    {
        while (at_ < text_.size() && qrv::isAsciiSpace(text_[at_]))
            ++at_;
    }
    bool literal(char c)
    {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Between `least` and `most` digits.
    std::optional<int> number(std::size_t least, std::size_t most)
    {
        // Takes digits greedily up to `most` and moves on only when there are at least `least`, so
        // a failed read leaves the position as it was. Callers ask for four digits at most, which
        // keeps `value` far from overflow.
        std::size_t n = 0;
        int value = 0;
        while (n < most && at_ + n < text_.size() && qrv::isAsciiDigit(text_[at_ + n]))
            value = value * 10 + (text_[at_ + n++] - '0');
        if (n < least)
            return std::nullopt;
        at_ += n;
        return value;
    }
    // The three-letter English abbreviation among `names(1..count)` or
    // `names(0..count-1)`, any letter case.
    template <typename Names>
    std::optional<int> name(Names names, int first, int last)
    {
        if (at_ + 3 > text_.size())
            return std::nullopt;
        // Both ends are included and the index itself is returned, so months come out as 1 to 12.
        // Only three letters are compared: "Monday," matches "Mon", and the caller's literal(',')
        // then fails on the "d".
        for (int i = first; i <= last; ++i) {
            const char* candidate = names(i);
            bool same = true;
            for (int k = 0; k < 3 && same; ++k)
                same = qrv::asciiLower(text_[at_ + k]) == qrv::asciiLower(candidate[k]);
            if (same) {
                at_ += 3;
                return i;
            }
        }
        return std::nullopt;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

date libraryDate(int year, int month, int day)
{
    if (year < kFirstLibraryYear || year > kLastLibraryYear || !validDay(year, month, day))
        return date(boost::gregorian::not_a_date_time);
    return date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                static_cast<unsigned short>(day));
}

// "%Y-%m-%d".
std::optional<date> isoDashedDate(std::string_view text)
{
    Scanner s(text);
    s.skipBlanks();
    const auto year = s.number(1, 4);
    if (!year || !s.literal('-'))
        return std::nullopt;
    const auto month = s.number(1, 2);
    if (!month || !s.literal('-'))
        return std::nullopt;
    const auto day = s.number(1, 2);
    if (!day || !validDay(*year, *month, *day))
        return std::nullopt;
    // For a year the library cannot hold, as in 0001-01-01, this is a result holding
    // not-a-date-time, not nullopt, so parseLegacySingleDate stops here and tries no other form.
    return libraryDate(*year, *month, *day);
}

// "%m/%d/%y", the C locale's date form; two-digit years from 69 on are of
// the twentieth century.
std::optional<date> shortUsDate(std::string_view text)
{
    Scanner s(text);
    s.skipBlanks();
    const auto month = s.number(1, 2);
    if (!month || !s.literal('/'))
        return std::nullopt;
    const auto day = s.number(1, 2);
    if (!day || !s.literal('/'))
        return std::nullopt;
    const auto shortYear = s.number(2, 2);
    if (!shortYear)
        return std::nullopt;
    const int year = *shortYear + (*shortYear >= 69 ? 1900 : 2000);
    if (!validDay(year, *month, *day))
        return std::nullopt;
    return libraryDate(year, *month, *day);
}

std::optional<date> freeFormDate(std::string_view text)
{
    wxDateTime parsed;
    wxString::const_iterator end;
    const wxString wide = wxString::FromUTF8(text.data(), text.size());
    // FromUTF8 gives an empty string for bytes that are not UTF-8, so the first test covers those
    // as well as missing text. Text after the date is accepted, as `end` is not looked at.
    if (wide.empty() || !parsed.ParseDate(wide, &end) || !parsed.IsValid())
        return std::nullopt;
    try {
        return toPtime(parsed).date();
    } catch (const std::exception&) {
        return std::nullopt;  // a year the date library cannot hold
    }
}

// The leading decimal digits, 0 without any; large values are capped.
int32_t leadingNumber(const char* text)
{
    if (!text)
        return 0;
    int64_t value = 0;
    // Stops at the first character that is no digit: "2x" gives 2, "-3" gives 0. The cap is tested
    // after each digit, so a long run of them cannot overflow the 64-bit value.
    for (const char* c = text; qrv::isAsciiDigit(*c); ++c) {
        value = value * 10 + (*c - '0');
        if (value > std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

std::string_view attributeView(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? std::string_view(value) : std::string_view();
}

// The "until" of repeating rules: a day, or an open end for "No
// expiration" and for any text that is no day the library can hold.
date untilDate(const TiXmlElement& element)
{
    const std::string_view text = attributeView(element, "until");
    if (text != "No expiration")
        if (const auto day = parseLegacyDay(text)) {
            const date d = day->date();
            if (!d.is_special())
                return d;
        }
    return date(boost::gregorian::pos_infin);
}

bool isOpenUntil(const date& until)
{
    return until.is_pos_infinity();
}

}  // namespace

int LegacyDay::weekday() const
{
    // Sakamoto's method for the Gregorian calendar extended backwards.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count to the year before, which puts the leap day last. For 1 January
    // 1582, y is 1581: 1581 + 395 - 15 + 3 + 0 + 1 = 1965, and 1965 % 7 = 5, a Friday.
    const int y = month < 3 ? year - 1 : year;
    return (y + y / 4 - y / 100 + y / 400 + offsets[month - 1] + day) % 7;
}

date LegacyDay::date() const
{
    return libraryDate(year, month, day);
}

std::optional<LegacyDay> parseLegacyDay(std::string_view text)
{
    Scanner s(text);
    s.skipBlanks();
    if (!s.name(qrv::englishWeekdayAbbreviation, 0, 6) || !s.literal(','))
        return std::nullopt;
    s.skipBlanks();
    const auto day = s.number(1, 2);
    if (!day)
        return std::nullopt;
    s.skipBlanks();
    const auto month = s.name(qrv::englishMonthAbbreviation, 1, 12);
    if (!month)
        return std::nullopt;
    s.skipBlanks();
    const auto year = s.number(1, 4);
    if (!year || !validDay(*year, *month, *day))
        return std::nullopt;
    // Returned as numbers, because a library date could not hold the year 1 and its weekday would
    // be lost.
    return LegacyDay{*year, *month, *day};
}

date parseLegacySingleDate(std::string_view text)
{
    if (const auto d = isoDashedDate(text))
        return *d;
    if (const auto d = shortUsDate(text))
        return *d;
    if (const auto d = freeFormDate(text))
        return *d;
    return date(boost::gregorian::not_a_date_time);
}

void addLegacyNonWork(const TiXmlElement& nonwork, schedule::Calendar& calendar)
{
    using namespace schedule;
    const std::string_view type = attributeView(nonwork, "type");
    const date open(boost::gregorian::pos_infin);

    if (type == "single") {
        const date day = parseLegacySingleDate(attributeView(nonwork, "date"));
        calendar.addNonWork(std::make_shared<Daily>(day, open, 1, 1));
    } else if (type == "repeatday") {
        const auto day = parseLegacyDay(attributeView(nonwork, "date"));
        const date start = day ? day->date() : date(boost::gregorian::not_a_date_time);
        calendar.addNonWork(std::make_shared<Monthly>(
            start, untilDate(nonwork), leadingNumber(nonwork.Attribute("monthmod")), 0, true, 0));
    } else if (type == "repeatdayofweek") {
        const auto day = parseLegacyDay(attributeView(nonwork, "date"));
        date start = day ? day->date() : date(boost::gregorian::not_a_date_time);
        if (day && day->year < 1582) {
            // Days of old work weeks were written in the year 1: the same
            // weekday in the week (Monday first) of 1 January 1582.
            const date newYear(1582, 1, 1);
            // 1 January 1582 is a Friday, 5, so going (5 + 6) % 7 = 4 days back gives Monday 28
            // December 1581. A Sunday, 0, then lands (0 + 6) % 7 = 6 days on, at 3 January 1582.
            const date monday = newYear - boost::gregorian::days((newYear.day_of_week() + 6) % 7);
            start = monday + boost::gregorian::days((day->weekday() + 6) % 7);
        }
        const date until = untilDate(nonwork);
        const int32_t interval = leadingNumber(nonwork.Attribute("weekmod"));
        // With an open end and interval 1, a day up to the end of 1582 counts by its weekday
        // alone. "Mon, 01 Jan 0001" with "No expiration" and weekmod 1 gives InternalWeekly(1);
        // with weekmod 2 it gives a Weekly from 28 December 1581.
        if (day && day->year <= 1582 && isOpenUntil(until) && interval == 1)
            calendar.addNonWork(std::make_shared<InternalWeekly>(day->weekday()));
        else
            calendar.addNonWork(std::make_shared<Weekly>(start, until, interval, 0));
    }
}
