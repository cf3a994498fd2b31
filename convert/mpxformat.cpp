/*
 * Turns model values into the texts of MPX fields: numbers, money, rates, durations, dates, times
 * and task links. The functions keep no state and build on one another: money goes from
 * ten-thousandths through digit splitting and grouping to a symbol and a rate unit, while lengths,
 * percentages and link lags pass through format_number. Quoting happens in field_text alone, so a
 * result such as "$1,234.56" has to go through it before it stands in a comma-separated line.
 */
#include "convert/mpxformat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "convert/codes.h"
#include "convert/timestamp.h"

namespace mpp::mpx {

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// The decimal digits of a non-negative amount of ten-thousandths, split
// into the whole part and the four fraction digits.
void split_amount(money amount, std::string& whole, std::string& fraction)
{
    // Padding to five digits leaves at least one for the whole part: 50 becomes "00050" and splits
    // into "0" and "0050".
    std::string digits = std::to_string(amount);
    if (digits.size() < 5) {
        digits.insert(0, 5 - digits.size(), '0');
    }
    whole = digits.substr(0, digits.size() - 4);
    fraction = digits.substr(digits.size() - 4);
}

// A separator goes in wherever the number of digits still to come is a multiple of three: in
// "1234567" before i = 1 and i = 4, giving 1,234,567. The test i > 0 keeps one from standing in
// front of "123456".
std::string grouped(const std::string& whole, const std::string& separator)
{
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out += separator;
        }
        out.push_back(whole[i]);
    }
    return out;
}

// A negative amount is a minus before the text of its magnitude, so the digit splitting meets no
// sign and the fraction is cut towards zero: -12345678 with two digits is "-1,234.56".
std::string amount_text(money amount, const currency_settings& currency)
{
    if (amount < 0) {
        // The magnitude of the smallest amount does not fit; one unit less
        // is as good as the same at this scale.
        const money magnitude = amount == INT64_MIN ? INT64_MAX : -amount;
        return "-" + amount_text(magnitude, currency);
    }
    std::string whole;
    std::string fraction;
    split_amount(amount, whole, fraction);
    std::string text = grouped(whole, currency.thousands_separator);
    // An amount has just four fraction digits to give, so a larger setting is held to 4. At 0 or
    // less the decimal separator goes with the digits.
    const int digits = currency.digits > 4 ? 4 : currency.digits;
    if (digits > 0) {
        text += currency.decimal_separator;
        text += fraction.substr(0, static_cast<std::size_t>(digits));
    }
    return text;
}

// Despite its name the setting holds a duration, read here in seconds. Zero or less falls back to
// an 8-hour day, which also keeps callers from dividing by zero.
double seconds_per_day(const project& settings)
{
    const std::int64_t s = settings.minutes_per_day.seconds;
    return s > 0 ? static_cast<double>(s) : 28800.0;
}

// The fallback is a week of 40 hours, five of the fallback days above.
double seconds_per_week(const project& settings)
{
    const std::int64_t s = settings.minutes_per_week.seconds;
    return s > 0 ? static_cast<double>(s) : 144000.0;
}

}  // namespace

// Cutting at the NUL comes first, so that the test for blanks looks at the end of what is really
// written. An empty text stays bare, and front() and back() are not called on it. The text 5" pipe
// becomes "5"" pipe".
std::string field_text(const std::string& raw)
{
    const std::string text = raw.substr(0, raw.find('\0'));
    bool quote = !text.empty() && (is_blank(text.front()) || is_blank(text.back()));
    for (char c : text) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        return text;
    }
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') {
            out += "\"\"";
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

std::string format_number(double value)
{
    // Infinity and NaN would print as words such as "inf" and "nan".
    if (!std::isfinite(value)) {
        return "0";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    std::string text = buffer;
    // 1234567 prints as 1.23457e+06 and is printed again with six fixed places, giving
    // 1234567.000000 and, once stripped, 1234567. In this branch more than six significant digits
    // can therefore remain.
    if (text.find('e') == std::string::npos) {
        return text;
    }
    // Large and tiny values without an exponent, which not every reader
    // of the format takes.
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    text = buffer;
    // 0.0000001 prints as 0.000000, loses its zeros and then its point and ends as "0"; its
    // negative would be left as "-0", which the return turns into "0".
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string format_percentage(double fraction)
{
    if (fraction == 0) {
        return "0";
    }
    return format_number(fraction * 100.0) + "%";
}

std::string format_currency(money amount, const currency_settings& currency)
{
    const std::string text = amount_text(amount, currency);
    switch (currency.symbol_position) {
        case symbol_position::after:
            return text + currency.symbol;
        case symbol_position::after_with_space:
            return text + " " + currency.symbol;
        case symbol_position::before_with_space:
            return currency.symbol + " " + text;
        case symbol_position::before:
        default:
            return currency.symbol + text;
    }
}

std::string format_rate(money amount, int unit, const currency_settings& currency)
{
    if (unit == 0) {
        return std::string();
    }
    // The amount is not converted between units: it has to be the price of one of the unit named.
    const std::string text = format_currency(amount, currency) + "/";
    switch (unit) {
        case rate_format::per_hour:
            return text + "h";
        case rate_format::per_day:
            return text + "d";
        case rate_format::per_week:
            return text + "w";
        case rate_format::per_month:
            return text + "m";
        case rate_format::per_year:
            return text + "y";
        default:
            // Minutes and units the format has no letter for: the slash
            // alone, which a reader takes as per hour.
            return text;
    }
}

// Elapsed lengths go by duration_format::unit of the code and by fixed day and week lengths;
// working lengths compare the code itself and divide by the project's day and week. With 8-hour
// days and 40-hour weeks 144000 seconds are "5d" or "1w", but "1.66667ed" as elapsed time. Codes
// not named here end in days.
std::string format_duration(const duration& length, int format_code, const project& settings)
{
    if (length.seconds == 0) {
        return std::string();
    }
    const double seconds = static_cast<double>(length.seconds);
    const int unit = duration_format::unit(format_code);
    if (length.elapsed) {
        // Clock time: minutes, hours, days of 24 hours and weeks of 7 days.
        switch (unit) {
            case duration_format::minutes:
                return format_number(seconds / 60) + "em";
            case duration_format::hours:
                return format_number(seconds / 3600) + "eh";
            case duration_format::weeks:
                return format_number(seconds / 604800) + "ew";
            default:
                return format_number(seconds / 86400) + "ed";
        }
    }
    switch (format_code) {
        case duration_format::minutes:
            return format_number(seconds / 60) + "m";
        case duration_format::hours:
            return format_number(seconds / 3600) + "h";
        case duration_format::weeks:
            return format_number(seconds / seconds_per_week(settings)) + "w";
        default:
            return format_number(seconds / seconds_per_day(settings)) + "d";
    }
}

std::string format_stated_duration(const duration& length, int format_code, const project& settings)
{
    if (length.seconds != 0) {
        return format_duration(length, format_code, settings);
    }
    // The unit format_duration would write a length of this kind in.
    const char* letter = "d";
    // This choice has to mirror the one in format_duration; if the two drift apart, a slack
    // changes its unit on reaching zero.
    switch (length.elapsed ? duration_format::unit(format_code) : format_code) {
        case duration_format::minutes:
            letter = "m";
            break;
        case duration_format::hours:
            letter = "h";
            break;
        case duration_format::weeks:
            letter = "w";
            break;
        default:
            break;
    }
    return std::string("0") + (length.elapsed ? "e" : "") + letter;
}

std::string format_date(datetime stamp, const project& settings)
{
    if (stamp == 0) {
        return std::string();
    }
    const auto f = local_fields_of(stamp);
    if (!f) {
        return std::string();
    }
    const std::string& sep = settings.date_separator;
    const std::string y = std::to_string(f->year);
    const std::string m = std::to_string(f->month);
    const std::string d = std::to_string(f->day);
    // 5 March 2012 with "/" is "5/3/2012" for order 1, "2012/3/5" for order 2 and "3/5/2012"
    // otherwise.
    switch (settings.date_order) {
        case 1:
            return d + sep + m + sep + y;
        case 2:
            return y + sep + m + sep + d;
        default:
            return m + sep + d + sep + y;
    }
}

std::string format_time(const duration& time, const project& settings)
{
    // The double modulo brings the time into 0 to 1439 minutes even when it is negative, where %
    // alone keeps the sign: -60 seconds are minute -1 and become 1439, which is 23:59. Odd seconds
    // are dropped.
    const std::int64_t minutes_of_day = ((time.seconds / 60) % 1440 + 1440) % 1440;
    int hours = static_cast<int>(minutes_of_day / 60);
    const int minutes = static_cast<int>(minutes_of_day % 60);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", minutes);
    if (settings.time_format != 0) {
        return std::to_string(hours) + settings.time_separator + buffer;
    }
    // Taken before the hour is folded into 1 to 12, since 13 turns into 1. Midnight and noon both
    // show 12 and differ only in the text after them.
    const bool pm = hours >= 12;
    if (hours == 0) {
        hours = 12;
    } else if (hours > 12) {
        hours -= 12;
    }
    return std::to_string(hours) + settings.time_separator + buffer + " " +
           (pm ? settings.pm_text : settings.am_text);
}

std::string constraint_text(int type)
{
    switch (type) {
        case constraint_type::as_late_as_possible:
            return "As late as possible";
        case constraint_type::finish_no_earlier_than:
            return "Finish no earlier than";
        case constraint_type::finish_no_later_than:
            return "finish no later than";
        case constraint_type::must_start_on:
            return "must start on";
        case constraint_type::must_finish_on:
            return "must finish on";
        case constraint_type::start_no_earlier_than:
            return "start no earlier than";
        case constraint_type::start_no_later_than:
            return "start no later than";
        // Also the ordinary path for as soon as possible, which has no case of its own.
        default:
            return "As soon as possible";
    }
}

std::string format_links(const std::vector<task_link>& links, const project& settings)
{
    // Where the decimal separator is a comma, a lag may hold one, and the
    // reader parts links by semicolons.
    const char* between = settings.currency.decimal_separator == "," ? ";" : ",";
    std::string out;
    for (const task_link& link : links) {
        if (!out.empty()) {
            out += between;
        }
        out += std::to_string(link.task_uid);
        switch (link.type) {
            case link_type::finish_finish:
                out += "FF";
                break;
            case link_type::start_finish:
                out += "SF";
                break;
            case link_type::start_start:
                out += "SS";
                break;
            default:
                out += "FS";
                break;
        }
        if (link.lag.seconds == 0) {
            continue;
        }
        const double seconds =
            static_cast<double>(link.lag.negative ? -link.lag.seconds : link.lag.seconds);
        double value = 0;
        std::string unit;
        if (duration_format::unit(link.lag_format) == duration_format::percent) {
            // A share of the predecessor's duration, kept as written.
            value = seconds;
            unit = "%";
        } else if (link.lag.elapsed) {
            value = seconds / 86400;
            unit = "ed";
        } else {
            // On an 8-hour day 57600 seconds are "+2", or "+2d" where the default unit is not
            // days. Shorter working lags are written in days too: 14400 seconds are "+0.5".
            value = seconds / seconds_per_day(settings);
            // Days go without a unit where days are the file's default.
            if (duration_format::unit(settings.duration_format) != duration_format::days) {
                unit = "d";
            }
        }
        const std::string number = format_number(value);
        // A negative number brings its own minus; the others need a plus to part the lag from the
        // link type.
        out += (number[0] == '-' ? "" : "+") + number + unit;
    }
    return out;
}

}  // namespace mpp::mpx
