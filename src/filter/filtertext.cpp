#include "filter/filtertext.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <wx/strconv.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

using boost::posix_time::ptime;

namespace {

constexpr int kFirstYear = 1400;
constexpr int kLastYear = 9999;

// Values of this size or more would print hundreds of digits in the
// two-decimal form.
constexpr double kTwoDecimalLimit = 1e15;

const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* const kNotADateTime = "not-a-date-time";
const char* const kPlusInfinity = "+infinity";
const char* const kMinusInfinity = "-infinity";

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// Reads over a text from left to right; a failed step does not move.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }

    bool blanks(bool required)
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

    bool number(std::size_t minDigits, std::size_t maxDigits, int& value)
    {
        std::size_t end = pos_;
        value = 0;
        while (end < text_.size() && end - pos_ < maxDigits && isAsciiDigit(text_[end]))
            value = value * 10 + (text_[end++] - '0');
        if (end - pos_ < minDigits)
            return false;
        pos_ = end;
        return true;
    }

    // The index of the three-letter name that comes next.
    template <std::size_t N>
    bool name(const char* const (&names)[N], int& index)
    {
        const std::string_view word = text_.substr(pos_, 3);
        for (std::size_t i = 0; i < N; ++i) {
            if (equalsIgnoringAsciiCase(word, names[i])) {
                index = static_cast<int>(i);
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

std::string_view trimmedBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = asciiLower(c);
    return out;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

std::string filterNumberText(double value)
{
    // Enough for a sign, 17 digits, a point and an exponent, or for 15
    // whole digits and two decimals.
    char buffer[40];
    if (std::isfinite(value) && std::fabs(value) < kTwoDecimalLimit) {
        const auto fixed =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
        double back = 0.0;
        std::from_chars(buffer, fixed.ptr, back);
        if (back == value)
            return std::string(buffer, fixed.ptr);
    }
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, shortest.ptr);
}

double parseFilterNumber(const std::string& text)
{
    return strtod_l(text.c_str(), nullptr, cLocale());
}

std::string filterDateText(const ptime& t)
{
    if (t.is_not_a_date_time())
        return kNotADateTime;
    if (t.is_pos_infinity())
        return kPlusInfinity;
    if (t.is_neg_infinity())
        return kMinusInfinity;

    const boost::gregorian::date day = t.date();
    const boost::posix_time::time_duration time = t.time_of_day();
    char buffer[40];
    const int length = std::snprintf(
        buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d", kWeekdays[day.day_of_week()],
        static_cast<int>(day.day()), kMonths[day.month() - 1], static_cast<int>(day.year()),
        static_cast<int>(time.hours()), static_cast<int>(time.minutes()),
        static_cast<int>(time.seconds()));
    return std::string(buffer, length);
}

std::optional<ptime> parseFilterDate(std::string_view text)
{
    const std::string_view trimmed = trimmedBlanks(text);
    if (trimmed == kNotADateTime)
        return ptime(boost::posix_time::not_a_date_time);
    if (trimmed == kPlusInfinity)
        return ptime(boost::posix_time::pos_infin);
    if (trimmed == kMinusInfinity)
        return ptime(boost::posix_time::neg_infin);

    Cursor in(trimmed);
    int weekday = 0, day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    const bool read = in.name(kWeekdays, weekday) && in.literal(',') && in.blanks(true) &&
                      in.number(1, 2, day) && in.blanks(true) && in.name(kMonths, month) &&
                      in.blanks(true) && in.number(4, 4, year) && in.blanks(true) &&
                      in.number(2, 2, hour) && in.literal(':') && in.number(2, 2, minute) &&
                      in.literal(':') && in.number(2, 2, second) && in.atEnd();
    ++month;
    if (!read || year < kFirstYear || year > kLastYear || day < 1 ||
        day > boost::gregorian::gregorian_calendar::end_of_month_day(
                  static_cast<unsigned short>(year), static_cast<unsigned short>(month)) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    using namespace boost::posix_time;
    return ptime(boost::gregorian::date(year, month, day),
                 hours(hour) + minutes(minute) + seconds(second));
}

bool isWellFormedUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;  // overlong
            else if (lead == 0xED)
                high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;  // overlong
            else if (lead == 0xF4)
                high = 0x8F;  // beyond U+10FFFF
        } else {
            return false;
        }
        if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
                return false;
        i += length;
    }
    return true;
}

wxString filterTextFromFile(std::string_view text)
{
    if (text.empty())
        return wxString();
    if (isWellFormedUtf8(text))
        return wxString::FromUTF8(text.data(), text.size());
    static wxCSConv cp1252("CP1252");
    const wxString windows(text.data(), cp1252, text.size());
    if (!windows.empty())
        return windows;
    // The five bytes CP1252 leaves undefined.
    return wxString(text.data(), wxConvISO8859_1, text.size());
}
