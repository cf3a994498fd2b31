/*
 * Turns the text of project XML elements into model values, and the format's numeric codes into
 * the model's codes. Times, dates and durations are read by moving one character pointer through a
 * chain of scan_int and scan_char calls, which stops at the first part that does not fit and then
 * gives no value. What follows the last part read is not looked at. The code maps are plain
 * switches or tables, mostly with a fallback for unknown codes. Nothing is shared between calls.
 */
#include "convert/mspdivalues.h"

#include <cctype>
#include <climits>
#include <limits>

#include "convert/numbers.h"
#include "convert/timestamp.h"

namespace mpp::mspdi {

namespace {

bool is_space(char c)
{
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads an integer the way scanf's %d (or %<width>d) does: white space
// skipped, then at most `width` characters of a sign and digits, at least one
// digit. Values beyond 32 bits are refused.
bool scan_int(const char*& p, int& out, int width = INT_MAX)
{
    // White space does not count towards the width.
    while (is_space(*p)) {
        ++p;
    }
    // Digits are read through a copy, so on failure p has moved past white space at most and out
    // is untouched.
    const char* q = p;
    int used = 0;
    bool negative = false;
    // The sign uses up one character of the width: with a width of 2, "-12" reads as -1 and leaves
    // the "2".
    if ((*q == '+' || *q == '-') && used < width) {
        negative = *q == '-';
        ++q;
        ++used;
    }
    long long value = 0;
    int digits = 0;
    while (used < width && is_digit(*q)) {
        value = value * 10 + (*q - '0');
        // Tested after each digit, so a long run of digits is refused long before the 64-bit value
        // could overflow.
        if (value > INT_MAX) {
            return false;
        }
        ++q;
        ++used;
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    out = static_cast<int>(negative ? -value : value);
    p = q;
    return true;
}

bool scan_char(const char*& p, char c)
{
    // At the end of the text this compares with the terminating zero, so the pointer does not step
    // past it.
    if (*p != c) {
        return false;
    }
    ++p;
    return true;
}

}  // namespace

std::optional<int> parse_integer(const std::string& text)
{
    return whole_int(text);
}

std::optional<bool> parse_boolean(const std::string& text)
{
    const std::string t = ascii_lower(text);
    if (t == "true" || t == "yes" || t == "1") {
        return true;
    }
    if (t == "false" || t == "no" || t == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<double> parse_number(const std::string& text)
{
    return whole_double(text);
}

// The result counts ten-thousandths: "12.5" gives 12 units, 120000, plus 5 * 1000, so 125000. The
// sign is applied last, so that the decimals of a negative amount move it away from zero as well.
std::optional<money> parse_currency(const std::string& text)
{
    const std::size_t dot = text.find('.');
    const std::size_t whole_end = dot == std::string::npos ? text.size() : dot;
    bool negative = false;
    std::size_t i = 0;
    if (whole_end > 0 && text[0] == '-') {
        negative = true;
        i = 1;
    }
    constexpr money limit = std::numeric_limits<money>::max() / 10000;
    money units = 0;
    for (; i < whole_end; ++i) {
        if (!is_digit(text[i])) {
            return std::nullopt;
        }
        units = units * 10 + (text[i] - '0');
        // Staying below the limit leaves room for the multiplication by 10000 and for up to 9999
        // from the decimals.
        if (units >= limit) {
            return std::nullopt;
        }
    }
    money amount = units * 10000;
    if (dot != std::string::npos) {
        money weight = 1000;
        // The weights run 1000, 100, 10, 1; characters after the fourth decimal are not read.
        for (std::size_t k = dot + 1; k < text.size() && k <= dot + 4; ++k, weight /= 10) {
            if (!is_digit(text[k])) {
                return std::nullopt;
            }
            amount += (text[k] - '0') * weight;
        }
    }
    return negative ? -amount : amount;
}

std::optional<duration> parse_time(const std::string& text)
{
    const char* p = text.c_str();
    int h = 0;
    int m = 0;
    int s = 0;
    if (!(scan_int(p, h, 2) && scan_char(p, ':') && scan_int(p, m, 2) && scan_char(p, ':') &&
          scan_int(p, s, 2))) {
        return std::nullopt;
    }
    return duration(h, m, s);
}

std::optional<datetime> parse_date_time(const std::string& text)
{
    const char* p = text.c_str();
    local_fields f;
    if (!(scan_int(p, f.year, 4) && scan_char(p, '-') && scan_int(p, f.month, 2) &&
          scan_char(p, '-') && scan_int(p, f.day, 2) && scan_char(p, 'T') &&
          scan_int(p, f.hour, 2) && scan_char(p, ':') && scan_int(p, f.minute, 2) &&
          scan_char(p, ':') && scan_int(p, f.second, 2))) {
        return std::nullopt;
    }
    return make_local_timestamp(f);
}

std::optional<duration> parse_duration(const std::string& text)
{
    const char* p = text.c_str();
    int h = 0;
    int m = 0;
    int s = 0;
    // Hours have no width limit, so "PT120H30M0S" gives 120 hours. All three numbers must be
    // there: "PT8H" gives no value.
    if (!(scan_char(p, 'P') && scan_char(p, 'T') && scan_int(p, h) && scan_char(p, 'H') &&
          scan_int(p, m) && scan_char(p, 'M') && scan_int(p, s))) {
        return std::nullopt;
    }
    return duration(h, m, s);
}

// Undoes mapped_duration_format of the writer. Where two neighbouring codes form a pair, the
// second gives the first one's value plus 32: 7 gives 2 and 8 gives 34. Code 53 shares the value 7
// with code 21, so it would be written back as 21.
int map_duration_format(int code)
{
    switch (code) {
        case 3:
            return 0;
        case 4:
            return 32;
        case 5:
            return 1;
        case 6:
            return 33;
        case 7:
            return 2;
        case 8:
            return 34;
        case 9:
            return 3;
        case 10:
            return 35;
        case 11:
            return 4;
        case 12:
            return 36;
        case 19:
            return 6;
        case 20:
            return 38;
        case 21:
            return 7;
        case 35:
            return 16;
        case 36:
            return 48;
        case 37:
            return 17;
        case 38:
            return 49;
        case 39:
            return 18;
        case 40:
            return 50;
        case 41:
            return 19;
        case 42:
            return 51;
        case 43:
            return 20;
        case 44:
            return 52;
        case 51:
            return 22;
        case 52:
            return 54;
        case 53:
            return 7;
        default:
            // An unlisted code within 0 to 53 gives -1, such as 0; one outside that range, such as
            // 60, gives 2.
            return code >= 0 && code <= 53 ? -1 : 2;
    }
}

int map_work_format(int code)
{
    switch (code) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
            return 3;
        case 5:
            return 4;
        case 7:
            return 5;
        default:
            return 1;
    }
}

int map_rate_format(int code)
{
    switch (code) {
        case 1:
        case 3:
        case 4:
        case 5:
            return code;
        case 8:
            return 6;
        default:
            return 2;
    }
}

int map_symbol_position(int code)
{
    switch (code) {
        case 1:
            return 0;
        case 2:
            return 3;
        case 3:
            return 2;
        default:
            return 1;
    }
}

int map_project_accrual(int code)
{
    switch (code) {
        case 1:
            return 0;
        case 3:
            return 1;
        default:
            return 2;
    }
}

int map_task_accrual(int code)
{
    switch (code) {
        case 1:
            return 0;
        case 3:
            return 1;
        default:
            return 2;
    }
}

int map_resource_accrual(int code)
{
    switch (code) {
        case 1:
            return 0;
        case 2:
            return 1;
        default:
            return 2;
    }
}

std::optional<int> map_constraint_type(int code)
{
    // Indexed by the XML code, so 2 gives 4 and 6 gives 2. The range test below must come before
    // the lookup.
    static const int codes[] = {0, 1, 4, 5, 6, 7, 2, 3};
    if (code < 0 || code > 7) {
        return std::nullopt;
    }
    return codes[code];
}

}  // namespace mpp::mspdi
