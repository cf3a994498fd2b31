/*
 * Converts between the text of XER rows and typed values, in both directions, keeping nothing from
 * one call to the next but a few constants. On the way in, a line is cut into unquoted fields,
 * whose text can then be read as a date, an hour count or an identifier. On the way out, dates are
 * formatted and values quoted so that each stays within one line. Hour counts become whole-unit
 * spans through XerHours, either truncated or rounded up. Unusable text mostly gives an empty
 * optional, while parseXerDateTime throws when the shape is wrong.
 */
#include "imex/xerformat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace qrvimp {

namespace {

// Compares with the ASCII range, so the locale plays no part and a negative char is simply no
// digit.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Every two double quotes in a row become one, left to right.
std::string undoubleQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The first quote of a pair is kept and the second skipped: three quotes in a row leave
        // two, and a lone quote stays.
        out.push_back(text[i]);
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
            ++i;
    }
    return out;
}

// The end of a quoted field opening at `open`, or npos when none starts
// there. The run after the opening quote takes every character but a
// double quote, and pairs of double quotes; when it reaches the end of the
// line, it gives back from its end up to the last pair, whose first quote
// then closes the field.
std::size_t closingQuote(std::string_view line, std::size_t open)
{
    // Remembered for a run that never closes. In a line of a quote, ab and two quotes, the pair at
    // 3 is taken whole, the end is reached and 3 is returned; the caller then goes on at the
    // second quote.
    std::size_t lastPair = std::string_view::npos;
    std::size_t j = open + 1;
    while (j < line.size()) {
        if (line[j] != '"') {
            ++j;
        } else if (j + 1 < line.size() && line[j + 1] == '"') {
            lastPair = j;
            j += 2;
        } else {
            return j;
        }
    }
    return lastPair;
}

// Digits only, into a bounded number.
std::optional<uint64_t> digitsValue(std::string_view digits, uint64_t limit)
{
    // Without this check an empty text would pass as zero.
    if (digits.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
        // Checked after each digit, so value is at most limit before it is multiplied; with the
        // 32-bit limits used here the 64-bit product cannot overflow, however long the text.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<std::string> splitXerFields(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        // Passes the separator before a field as well as a tab at the start of the line. Only one
        // is taken, so A, two tabs and B give A, an empty field and B, and a tab at the end gives
        // a last empty field.
        if (line[pos] == '\t')
            ++pos;
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = closingQuote(line, pos);
            if (close != std::string_view::npos) {
                fields.push_back(undoubleQuotes(line.substr(pos + 1, close - pos - 1)));
                // Text right after the closing quote begins a new field even without a tab between
                // them.
                pos = close + 1;
                continue;
            }
        }
        // Also reached when a quote opens but nothing closes it; the quote is then ordinary text
        // and the field ends at the next tab.
        std::size_t end = line.find('\t', pos);
        if (end == std::string_view::npos)
            end = line.size();
        fields.push_back(undoubleQuotes(line.substr(pos, end - pos)));
        pos = end;
    }
    return fields;
}

boost::posix_time::ptime parseXerDateTime(std::string_view text)
{
    const auto fail = [] { throw std::runtime_error("invalid date time string"); };
    // (\d{4})-(\d{2})-(\d{2}) ?(\d*):?(\d*), matched as a whole.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        fail();
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(text[i]))
            fail();
    std::size_t pos = 10;
    if (pos < text.size() && text[pos] == ' ')
        ++pos;
    // The digit run is greedy: without a colon "0800" goes wholly to the hour and the minute stays
    // empty, which below means midnight.
    const std::size_t hourBegin = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    const std::string_view hour = text.substr(hourBegin, pos - hourBegin);
    if (pos < text.size() && text[pos] == ':')
        ++pos;
    const std::size_t minuteBegin = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    const std::string_view minute = text.substr(minuteBegin, pos - minuteBegin);
    // Anything left over is a wrong shape, for instance the seconds of "08:00:00".
    if (pos != text.size())
        fail();

    const auto number = [&](std::size_t at, std::size_t length) {
        // The positions read were checked to be digits and four digits cannot exceed 9999, so the
        // optional always holds a value.
        return int(*digitsValue(text.substr(at, length), 9999));
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    int hours = 0;
    int minutes = 0;
    if (!hour.empty() && !minute.empty()) {
        // The limit only bounds long digit runs; exceeding it gives not-a-date-time, like hour 24,
        // and not an exception.
        const std::optional<uint64_t> h = digitsValue(hour, 1000);
        const std::optional<uint64_t> m = digitsValue(minute, 1000);
        if (!h || !m || *h > 23 || *m > 59)
            return {};
        hours = int(*h);
        minutes = int(*m);
    }
    // Tested before the date is built, because the Boost constructor throws on values out of
    // range. The month must be valid before its last day is asked for: 2013-02-29 then fails
    // against 28.
    if (year < 1400 || month < 1 || month > 12 || day < 1)
        return {};
    if (day > boost::gregorian::gregorian_calendar::end_of_month_day(year, month))
        return {};
    return boost::posix_time::ptime(
        boost::gregorian::date(year, month, day),
        boost::posix_time::hours(hours) + boost::posix_time::minutes(minutes));
}

int64_t xerDayNumber(const boost::gregorian::date& day)
{
    static const boost::gregorian::date kEpoch(1899, 12, 30);
    return (day - kEpoch).days();
}

std::optional<boost::gregorian::date> dateOfXerDayNumber(int64_t number)
{
    static const boost::gregorian::date kEpoch(1899, 12, 30);
    static const int64_t kFirst = xerDayNumber(boost::gregorian::date(1400, 1, 1));
    static const int64_t kLast = xerDayNumber(boost::gregorian::date(9999, 12, 31));
    // The range check comes first, so the cast to long loses nothing even where long has 32 bits.
    if (number < kFirst || number > kLast)
        return std::nullopt;
    return kEpoch + boost::gregorian::days(long(number));
}

std::string formatXerDate(const boost::posix_time::ptime& t, bool withTime)
{
    if (t.is_special())
        return {};
    const boost::gregorian::date d = t.date();
    const boost::posix_time::time_duration time = t.time_of_day();
    char buffer[32];
    if (withTime)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", int(d.year()),
                      int(d.month()), int(d.day()), int(time.hours()), int(time.minutes()));
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", int(d.year()), int(d.month()),
                      int(d.day()));
    return buffer;
}

std::string formatXerStart(const boost::posix_time::ptime& t)
{
    if (t.is_special())
        return {};
    // The time of day passed in is dropped: 2012-12-25 13:45 becomes "2012-12-25 08:00".
    return formatXerDate(boost::posix_time::ptime(t.date(), boost::posix_time::hours(8)), true);
}

std::string formatXerFinish(const boost::posix_time::ptime& t)
{
    if (t.is_special())
        return {};
    // Later than the hour used for starts, so a start and a finish on the same date stay in order.
    return formatXerDate(boost::posix_time::ptime(t.date(), boost::posix_time::hours(17)), true);
}

std::string quoteXerValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 2);
    const bool hasTab = value.find('\t') != std::string_view::npos;
    if (hasTab)
        out.push_back('"');
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // CR LF is taken as one break and leaves one blank, while LF followed by CR leaves two.
        if (c == '\r' || c == '\n') {
            out.push_back(' ');
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            continue;
        }
        out.push_back(c);
        if (c == '"')
            out.push_back('"');
    }
    if (hasTab)
        out.push_back('"');
    return out;
}

double XerHours::perUnit(schedule::BaseUnit unit) const
{
    switch (unit) {
        case schedule::Second:
            return 1.0 / 3600.0;
        case schedule::Minute:
            return 1.0 / 60.0;
        case schedule::Hour:
            return 1.0;
        case schedule::Day:
            return day;
        case schedule::Week:
            return week;
        case schedule::Month:
            return month;
        case schedule::Year:
            return year;
    }
    // Reached only by a value outside the cases above; the switch has no default.
    throw std::range_error("invalid base unit type");
}

std::optional<double> parseXerHours(std::string_view text)
{
    std::size_t pos = 0;
    bool negative = false;
    // The sign is taken by hand because std::from_chars accepts no leading plus.
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t intBegin = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    const std::size_t intEnd = pos;
    std::size_t fracBegin = pos;
    std::size_t fracEnd = pos;
    if (pos < text.size() && text[pos] == '.') {
        fracBegin = ++pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
        fracEnd = pos;
    }
    // One side of the point may be empty, so "8." and ".5" pass but "." does not. Exponents, "inf"
    // and "nan" stop the digit scan and fail here too.
    if (pos != text.size() || (intEnd == intBegin && fracEnd == fracBegin))
        return std::nullopt;
    // The digits are checked above, so the C-locale conversion sees a plain
    // number whatever locale the user runs.
    double value = 0.0;
    const char* first = text.data() + intBegin;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (negative)
        value = -value;
    if (!(std::fabs(value) <= double(std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    return value;
}

std::optional<schedule::BaseSpan> spanFromXerHours(double hours, schedule::BaseUnit unit,
                                                   const XerHours& perUnit)
{
    const double per = perUnit.perUnit(unit);
    // Written as a negation so that NaN is refused along with zero and negative unit lengths.
    if (!(per > 0.0))
        return std::nullopt;
    // A hair of tolerance so that 7.5 hours on a 7.5-hour day make one day
    // although the quotient is computed in binary.
    double count = hours / per;
    // The tolerance points away from zero: a quotient of 2.9999999999 becomes 3, while 2.999 stays
    // 2.
    count = std::trunc(count + (count >= 0 ? 1e-9 : -1e-9));
    // Must precede the cast, which is undefined for a value beyond int32_t; NaN fails the
    // comparison as well.
    if (!(std::fabs(count) <= double(std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    return schedule::BaseSpan(int32_t(count), unit);
}

std::optional<schedule::BaseSpan> workSpanFromXerHours(double hours, schedule::BaseUnit unit,
                                                       const XerHours& perUnit)
{
    const double per = perUnit.perUnit(unit);
    if (!(per > 0.0))
        return std::nullopt;
    // The same hair of tolerance as above, the other way: 16 hours on an
    // 8-hour day stay two days although the quotient is computed in binary.
    double count = hours / per;
    // Rounds away from zero: 20 hours on an 8-hour day are 2.5 and give 3, where spanFromXerHours
    // gives 2, and -20 hours give -3. A quotient of 2.0000000001 stays 2.
    count = count >= 0 ? std::ceil(count - 1e-9) : std::floor(count + 1e-9);
    if (!(std::fabs(count) <= double(std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    return schedule::BaseSpan(int32_t(count), unit);
}

std::optional<uint32_t> parseXerId(std::string_view text)
{
    // The limit makes the cast below lossless: "4294967295" is accepted, "4294967296" is not, and
    // leading zeros do no harm.
    const std::optional<uint64_t> value = digitsValue(text, std::numeric_limits<uint32_t>::max());
    if (!value)
        return std::nullopt;
    return uint32_t(*value);
}

}  // namespace qrvimp
