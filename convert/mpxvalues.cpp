#include "convert/mpxvalues.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "convert/mpxwords.h"
#include "convert/numbers.h"

namespace mpp::mpx {

namespace {

bool is_space_or_tab(char c)
{
    return c == ' ' || c == '\t';
}
const char* skip_blanks(const char* p)
{
    while (is_space_or_tab(*p)) {
        ++p;
    }
    return p;
}

// Durations are kept well inside 64 bits so that sums of a few stay exact.
constexpr double max_seconds = 4.6e18;

// strtol at `p` with at least one digit; the value must fit 32 bits.
bool leading_long(const char*& p, long& value)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    p = end;
    value = v;
    return true;
}

bool starts_with(const char* p, const std::string& prefix)
{
    return !prefix.empty() && std::strncmp(p, prefix.c_str(), prefix.size()) == 0;
}

bool three_digits_at(const char* p)
{
    return is_digit(p[0]) && is_digit(p[1]) && is_digit(p[2]) && !is_digit(p[3]);
}

// Reads a number at `p` in the file's notation: a sign, digits, thousands
// separators between groups of three, the decimal separator and digits. A
// point also serves as decimal separator where it is no separator of the
// file's own. Moves `p` past it; false (and `p` unmoved) when there is no
// digit.
bool scan_number(const char*& p, const currency_settings& c, double& value)
{
    const std::string& decimal = c.decimal_separator;
    const std::string& thousands =
        c.thousands_separator == c.decimal_separator ? std::string() : c.thousands_separator;
    const char* s = skip_blanks(p);
    std::string plain;  // the number in the C locale's notation
    if (*s == '-' || *s == '+') {
        if (*s == '-') {
            plain.push_back('-');
        }
        ++s;
    }
    int digits = 0;
    while (true) {
        if (is_digit(*s)) {
            plain.push_back(*s++);
            ++digits;
        } else if (digits > 0 && starts_with(s, thousands) &&
                   three_digits_at(s + thousands.size())) {
            s += thousands.size();
        } else {
            break;
        }
    }
    std::size_t point = 0;
    if (starts_with(s, decimal)) {
        point = decimal.size();
    } else if (*s == '.' && decimal != "." && thousands != ".") {
        point = 1;
    }
    if (point > 0 && (digits > 0 || is_digit(s[point]))) {
        s += point;
        plain.push_back('.');
        while (is_digit(*s)) {
            plain.push_back(*s++);
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    value = c_strtod(plain.c_str(), nullptr);
    if (!std::isfinite(value)) {
        return false;
    }
    p = s;
    return true;
}

// The notation of numbers whatever record 10 declares: a point before the
// fraction and no grouping, as numbers other than amounts are written.
const currency_settings& c_notation()
{
    static const currency_settings notation = [] {
        currency_settings c;
        c.decimal_separator = ".";
        c.thousands_separator.clear();
        return c;
    }();
    return notation;
}

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_space_or_tab(text[begin])) {
        ++begin;
    }
    while (end > begin && is_space_or_tab(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// A keyword by its word, else its number.
std::optional<int> word_or_integer(const std::optional<int>& word, const std::string& text)
{
    if (word) {
        return word;
    }
    return whole_int(trimmed(text));
}

// Seconds of one unit of a duration format: work time counts the file's
// working day and week, elapsed time the clock's.
double unit_seconds(int format, bool elapsed, const project& settings)
{
    const double day = elapsed ? 86400.0 : static_cast<double>(settings.minutes_per_day.seconds);
    const double week =
        elapsed ? 7 * 86400.0 : static_cast<double>(settings.minutes_per_week.seconds);
    switch (format) {
        case 0:
            return 60;
        case 1:
            return 3600;
        case 2:
            return day;
        case 3:
            return week;
        case 4:
            // A month is four working weeks, or thirty days of the clock.
            return elapsed ? 30 * 86400.0 : 4 * week;
        default:
            return 1;
    }
}

// The unit as the format's own rule has it: an optional 'e', then 'm'
// (minutes, "mo" months), 'h', 'd' or 'w'; what follows is not looked at.
std::optional<words::time_unit> letter_unit(const std::string& rest)
{
    std::size_t i = 0;
    words::time_unit u;
    if (i < rest.size() && rest[i] == 'e') {
        u.elapsed = true;
        ++i;
    }
    if (i >= rest.size()) {
        return std::nullopt;
    }
    switch (rest[i]) {
        case 'm':
            u.format = i + 1 < rest.size() && rest[i + 1] == 'o' ? 4 : 0;
            return u;
        case 'h':
            u.format = 1;
            return u;
        case 'd':
            u.format = 2;
            return u;
        case 'w':
            u.format = 3;
            return u;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<int> parse_integer(const std::string& text)
{
    return whole_int(text);
}

std::optional<double> parse_number(const std::string& text, const project& settings)
{
    const char* p = text.c_str();
    double v = 0;
    if (*skip_blanks(p) == '\0') {
        return 0.0;
    }
    if (!scan_number(p, settings.currency, v) || *skip_blanks(p) != '\0') {
        // Settings written in the C notation whatever record 10 says ("7.5"
        // hours a day where the thousands separator is a point).
        return whole_double(trimmed(text));
    }
    return v;
}

std::optional<bool> parse_flag(const std::string& text)
{
    return words::flag(text);
}

std::optional<int> parse_constraint(const std::string& text)
{
    auto v = word_or_integer(words::constraint(text), text);
    if (v && (*v < 0 || *v > 7)) {
        return std::nullopt;
    }
    return v;
}

std::optional<std::int16_t> parse_priority(const std::string& text)
{
    if (auto v = word_or_integer(words::priority(text), text)) {
        return static_cast<std::int16_t>(*v);
    }
    return std::nullopt;
}

std::optional<int> parse_accrual(const std::string& text)
{
    return word_or_integer(words::accrual(text), text);
}

std::optional<int> parse_task_type(const std::string& text)
{
    return word_or_integer(words::task_type(text), text);
}

namespace {

std::optional<double> percentage_in(const std::string& text, const currency_settings& notation)
{
    const char* p = text.c_str();
    double v = 0;
    if (!scan_number(p, notation, v)) {
        return std::nullopt;
    }
    p = skip_blanks(p);
    if (*p == '\0') {
        return v;
    }
    if (*p == '%') {
        return v / 100.0;
    }
    return std::nullopt;
}

std::optional<duration> duration_in(const std::string& text, int default_format,
                                    const project& settings, const currency_settings& notation)
{
    const char* p = text.c_str();
    double v = 0;
    if (!scan_number(p, notation, v)) {
        return std::nullopt;
    }
    // MS Project marks an estimated duration with a question mark; the
    // length is the same.
    std::string rest = trimmed(p);
    if (!rest.empty() && rest.back() == '?') {
        rest = trimmed(rest.substr(0, rest.size() - 1));
    }
    words::time_unit u{default_format, false};
    if (rest == "e") {
        u.elapsed = true;
    } else if (!rest.empty()) {
        auto word = words::duration_unit(rest);
        if (!word) {
            word = letter_unit(rest);
        }
        if (!word) {
            return std::nullopt;
        }
        u = *word;
    }
    const double seconds = v * unit_seconds(u.format, u.elapsed, settings);
    if (!std::isfinite(seconds) || std::fabs(seconds) >= max_seconds) {
        return std::nullopt;
    }
    duration result;
    result.elapsed = u.elapsed;
    result.seconds = std::llround(seconds);
    return result;
}

}  // namespace

std::optional<double> parse_percentage(const std::string& text, const project& settings)
{
    // Writers give percentages in the C notation whatever record 10 says
    // ("42.8571%", "3.125%" where the point groups thousands); a
    // percentage in the thousands is next to unknown, so that reading wins
    // over a grouping of thousands.
    if (auto v = percentage_in(text, c_notation())) {
        return v;
    }
    return percentage_in(text, settings.currency);
}

std::optional<duration> parse_duration(const std::string& text, int default_format,
                                       const project& settings)
{
    // Grouped thousands are common in work ("1.200h"), so the file's
    // notation comes first; a length it cannot read ("2.5d" where the
    // point groups thousands) is tried in the C notation.
    if (auto d = duration_in(text, default_format, settings, settings.currency)) {
        return d;
    }
    return duration_in(text, default_format, settings, c_notation());
}

std::optional<money> parse_money(const std::string& text, const currency_settings& currency)
{
    const std::string& symbol = currency.symbol;
    std::string rest = trimmed(text);
    bool negative = false;
    // Negative amounts as Windows writes them: in parentheses, or with a
    // minus before or after the symbol.
    if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')') {
        negative = true;
        rest = trimmed(rest.substr(1, rest.size() - 2));
    }
    if (!rest.empty() && rest.front() == '-') {
        negative = !negative;
        rest = trimmed(rest.substr(1));
    }
    if (rest.size() < symbol.size()) {
        return std::nullopt;
    }
    const int position = currency.symbol_position;
    if (position == 1 || position == 3) {
        // The symbol before the amount is optional, character by character.
        std::size_t i = 0;
        for (char c : symbol) {
            if (i < rest.size() && rest[i] == c) {
                ++i;
            }
        }
        while (i < rest.size() && is_space_or_tab(rest[i])) {
            ++i;
        }
        rest = rest.substr(i);
    } else if (position == 0 || position == 2) {
        if (rest.compare(rest.size() - symbol.size(), symbol.size(), symbol) != 0) {
            return std::nullopt;
        }
        std::size_t n = rest.size() - symbol.size();
        while (n > 0 && is_space_or_tab(rest[n - 1])) {
            --n;
        }
        rest = rest.substr(0, n);
    }
    if (!rest.empty() && rest.front() == '-') {
        negative = !negative;
        rest = rest.substr(1);
    }
    if (!currency.thousands_separator.empty() &&
        currency.thousands_separator != currency.decimal_separator) {
        const std::string& sep = currency.thousands_separator;
        std::string kept;
        for (std::size_t i = 0; i < rest.size();) {
            if (rest.compare(i, sep.size(), sep) == 0) {
                i += sep.size();
            } else {
                kept.push_back(rest[i++]);
            }
        }
        rest.swap(kept);
    }
    std::string whole = rest;
    std::string fraction;
    if (!currency.decimal_separator.empty()) {
        const std::size_t at = rest.find(currency.decimal_separator);
        if (at != std::string::npos) {
            whole = rest.substr(0, at);
            fraction = rest.substr(at + currency.decimal_separator.size());
        }
    }
    constexpr money limit = std::numeric_limits<money>::max() / 10000;
    money units = 0;
    for (char c : whole) {
        if (!is_digit(c)) {
            return std::nullopt;
        }
        units = units * 10 + (c - '0');
        if (units >= limit) {
            return std::nullopt;
        }
    }
    money amount = units * 10000;
    money weight = 1000;
    for (std::size_t k = 0; k < fraction.size() && k < 4; ++k, weight /= 10) {
        if (!is_digit(fraction[k])) {
            return std::nullopt;
        }
        amount += (fraction[k] - '0') * weight;
    }
    return negative ? -amount : amount;
}

std::optional<rate_value> parse_rate(const std::string& text, const currency_settings& currency)
{
    const std::size_t slash = text.find('/');
    rate_value result;
    auto amount = parse_money(text.substr(0, slash), currency);
    if (!amount) {
        return std::nullopt;
    }
    result.amount = *amount;
    const std::string unit = slash == std::string::npos ? std::string() : text.substr(slash + 1);
    if (auto u = words::rate_unit(unit)) {
        result.unit = *u;
        return result;
    }
    // Else the first letter, as the format's own rule reads it.
    switch (trimmed(unit)[0]) {
        case 'h':
            result.unit = 2;
            break;
        case 'd':
        case 't':
            result.unit = 3;
            break;
        case 'w':
            result.unit = 4;
            break;
        case 'm':
            result.unit = 5;
            break;
        case 'y':
        case 'j':
            result.unit = 6;
            break;
        default:
            return std::nullopt;
    }
    return result;
}

std::optional<std::vector<task_link>> parse_links(const std::string& text, const project& settings)
{
    std::vector<task_link> links;
    if (text.empty()) {
        return links;
    }
    // A decimal comma belongs to a lag ("2EA+1,5t"), so links are parted by
    // semicolons there.
    const bool comma_parts = settings.currency.decimal_separator != ",";
    std::size_t start = 0;
    while (true) {
        std::size_t end = start;
        while (end < text.size() && text[end] != ';' && !(comma_parts && text[end] == ',')) {
            ++end;
        }
        const std::string entry = trimmed(text.substr(start, end - start));
        const char* p = entry.c_str();
        long number = 0;
        if (!leading_long(p, number) || number == 0) {
            return std::nullopt;
        }
        task_link link;
        link.task_uid = static_cast<int>(number);
        link.type = 1;
        link.lag_format = 2;
        if (*p != '\0') {
            const auto type = words::link_type(p[0], p[1]);
            if (!type) {
                return std::nullopt;
            }
            link.type = *type;
            p += 2;
            if (*skip_blanks(p) != '\0') {
                auto lag = parse_duration(p, settings.duration_format, settings);
                if (!lag) {
                    return std::nullopt;
                }
                link.lag = *lag;
            }
        }
        links.push_back(link);
        if (end >= text.size()) {
            break;
        }
        start = end + 1;
    }
    return links;
}

}  // namespace mpp::mpx
