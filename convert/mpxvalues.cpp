#include "convert/mpxvalues.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "convert/numbers.h"
#include "convert/timestamp.h"

namespace mpp::mpx {

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}
bool is_digit(char c)
{
    return c >= '0' && c <= '9';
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
    return std::strncmp(p, prefix.c_str(), prefix.size()) == 0;
}

}  // namespace

std::optional<int> parse_integer(const std::string& text)
{
    return whole_int(text);
}

std::optional<double> parse_number(const std::string& text)
{
    return whole_double(text);
}

std::optional<bool> parse_flag(const std::string& text)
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

std::optional<int> parse_constraint(const std::string& text)
{
    static const char* const names[] = {
        "as soon as possible",   "as late as possible", "finish no earlier than",
        "finish no later than",  "must start on",       "must finish on",
        "start no earlier than", "start no later than",
    };
    const std::string t = ascii_lower(text);
    for (int i = 0; i < 8; ++i) {
        if (t == names[i]) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::int16_t> parse_priority(const std::string& text)
{
    static const struct {
        const char* name;
        std::int16_t value;
    } names[] = {{"highest", 900}, {"high", 750}, {"normal", 500},
                 {"medium", 500},  {"low", 250},  {"lowest", 100}};
    const std::string t = ascii_lower(text);
    for (const auto& n : names) {
        if (t == n.name) {
            return n.value;
        }
    }
    if (auto v = whole_int(text)) {
        return static_cast<std::int16_t>(*v);
    }
    return std::nullopt;
}

std::optional<double> parse_percentage(const std::string& text)
{
    const char* s = text.c_str();
    char* end = nullptr;
    const double v = c_strtod(s, &end);
    if (end == s || !std::isfinite(v)) {
        return std::nullopt;
    }
    const char* p = end;
    while (is_blank(*p)) {
        ++p;
    }
    if (*p == '\0') {
        return v;
    }
    if (*p == '%') {
        return v / 100.0;
    }
    return std::nullopt;
}

std::optional<duration> parse_duration(const std::string& text, int default_format,
                                       const project& settings)
{
    const char* s = text.c_str();
    char* end = nullptr;
    const double v = c_strtod(s, &end);
    if (end == s || !std::isfinite(v)) {
        return std::nullopt;
    }
    const char* p = end;
    while (is_blank(*p)) {
        ++p;
    }
    duration result;
    if (*p == 'e') {
        result.elapsed = true;
        ++p;
    }
    const double day = static_cast<double>(settings.minutes_per_day.seconds);
    const double week = static_cast<double>(settings.minutes_per_week.seconds);
    double factor = 1;
    switch (*p) {
        case 'm':
            factor = p[1] == 'o' ? 4 * week : 60;
            break;
        case 'h':
            factor = 3600;
            break;
        case 'd':
            factor = day;
            break;
        case 'w':
            factor = week;
            break;
        case '\0':
            switch (default_format) {
                case 0:
                    factor = 60;
                    break;
                case 1:
                    factor = 3600;
                    break;
                case 2:
                    factor = day;
                    break;
                case 3:
                    factor = week;
                    break;
                case 4:
                    factor = 4 * week;
                    break;
                default:
                    factor = 1;
                    break;
            }
            break;
        default:
            return std::nullopt;
    }
    const double seconds = v * factor;
    if (!std::isfinite(seconds) || std::fabs(seconds) >= max_seconds) {
        return std::nullopt;
    }
    result.seconds = std::llround(seconds);
    return result;
}

std::optional<money> parse_money(const std::string& text, const currency_settings& currency)
{
    const std::string& symbol = currency.symbol;
    if (text.size() < symbol.size()) {
        return std::nullopt;
    }
    std::string rest;
    const int position = currency.symbol_position;
    if (position == 1 || position == 3) {
        // The symbol before the amount is optional, character by character.
        std::size_t i = 0;
        for (char c : symbol) {
            if (i < text.size() && text[i] == c) {
                ++i;
            }
        }
        while (i < text.size() && is_blank(text[i])) {
            ++i;
        }
        rest = text.substr(i);
    } else if (position == 0 || position == 2) {
        if (text.compare(text.size() - symbol.size(), symbol.size(), symbol) != 0) {
            return std::nullopt;
        }
        std::size_t n = text.size() - symbol.size();
        while (n > 0 && is_blank(text[n - 1])) {
            --n;
        }
        rest = text.substr(0, n);
    } else {
        rest = text;
    }
    if (!currency.thousands_separator.empty()) {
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
    bool negative = false;
    std::size_t i = 0;
    if (!whole.empty() && whole[0] == '-') {
        negative = true;
        i = 1;
    }
    constexpr money limit = std::numeric_limits<money>::max() / 10000;
    money units = 0;
    for (; i < whole.size(); ++i) {
        if (!is_digit(whole[i])) {
            return std::nullopt;
        }
        units = units * 10 + (whole[i] - '0');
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
    const char unit =
        slash == std::string::npos || slash + 1 >= text.size() ? '\0' : text[slash + 1];
    switch (unit) {
        case '\0':
        case 'h':
            result.unit = 2;
            break;
        case 'd':
            result.unit = 3;
            break;
        case 'w':
            result.unit = 4;
            break;
        case 'm':
            result.unit = 5;
            break;
        case 'y':
            result.unit = 6;
            break;
        default:
            return std::nullopt;
    }
    return result;
}

std::optional<duration> parse_time(const std::string& text, const project& settings)
{
    const char* s = text.c_str();
    const char* p = s;
    long hour = 0;
    long minute = 0;
    if (!leading_long(p, hour) || hour < 0 || hour > 23) {
        return std::nullopt;
    }
    const std::string& sep = settings.time_separator;
    const std::size_t at = sep.empty() ? std::string::npos : text.find(sep);
    if (at == std::string::npos || s + at != p) {
        return std::nullopt;
    }
    p += sep.size();
    if (!leading_long(p, minute) || minute < 0 || minute > 59) {
        return std::nullopt;
    }
    while (is_blank(*p)) {
        ++p;
    }
    const std::string rest(p);
    if (rest.empty()) {
    } else if (rest == settings.am_text) {
        if (hour > 12) {
            return std::nullopt;
        }
        if (hour == 12) {
            hour = 0;
        }
    } else if (rest == settings.pm_text) {
        if (hour > 12) {
            return std::nullopt;
        }
        if (hour < 12) {
            hour += 12;
        }
    } else {
        return std::nullopt;
    }
    duration result;
    result.seconds = hour * 3600 + minute * 60;
    return result;
}

std::optional<datetime> parse_date(const std::string& text, const project& settings)
{
    if (text == "NA") {
        return datetime{0};
    }
    const std::string& sep = settings.date_separator;
    if (sep.empty()) {
        return std::nullopt;
    }
    const char* p = text.c_str();
    long parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (!starts_with(p, sep)) {
                return std::nullopt;
            }
            p += sep.size();
        }
        if (!leading_long(p, parts[i])) {
            return std::nullopt;
        }
    }
    while (is_blank(*p)) {
        ++p;
    }
    if (*p != '\0') {
        return std::nullopt;
    }
    long year = parts[2];
    long month = parts[0];
    long day = parts[1];
    if (settings.date_order == 1) {
        day = parts[0];
        month = parts[1];
    } else if (settings.date_order == 2) {
        year = parts[0];
        month = parts[1];
        day = parts[2];
    }
    if (year < 30) {
        year += 2000;
    } else if (year <= 100) {
        year += 1900;
    }
    local_fields f;
    f.year = static_cast<int>(year);
    f.month = static_cast<int>(month);
    f.day = static_cast<int>(day);
    auto stamp = make_local_timestamp(f);
    if (!stamp) {
        return std::nullopt;
    }
    return *stamp;
}

std::optional<std::vector<task_link>> parse_links(const std::string& text, const project& settings)
{
    std::vector<task_link> links;
    if (text.empty()) {
        return links;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string entry =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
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
            static const struct {
                const char* text;
                int type;
            } types[] = {{"FF", 0}, {"FS", 1}, {"SF", 2}, {"SS", 3}};
            bool known = false;
            for (const auto& t : types) {
                if (p[0] == t.text[0] && p[1] == t.text[1]) {
                    link.type = t.type;
                    known = true;
                }
            }
            if (!known) {
                return std::nullopt;
            }
            p += 2;
            if (*p != '\0') {
                auto lag = parse_duration(p, settings.duration_format, settings);
                if (!lag) {
                    return std::nullopt;
                }
                link.lag = *lag;
            }
        }
        links.push_back(link);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return links;
}

}  // namespace mpp::mpx
