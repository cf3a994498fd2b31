/*
 * Turns numbers and time points into the text of the filter XML and back, whatever locale the
 * program runs in. Numbers go through to_chars and a strtod bound to the C locale, dates through
 * the English date functions with three fixed words for the special values. Each reader takes what
 * its writer gives, so change the two of a pair together.
 */
#include "filter/filtertext.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "base/englishdate.h"

using boost::posix_time::ptime;

namespace {

// Values of this size or more would print hundreds of digits in the
// two-decimal form.
constexpr double kTwoDecimalLimit = 1e15;

const char* const kNotADateTime = "not-a-date-time";
const char* const kPlusInfinity = "+infinity";
const char* const kMinusInfinity = "-infinity";

locale_t cLocale()
{
    // Created at the first call and kept until the program ends, so callers must not free it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

std::string_view trimmedBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string filterNumberText(double value)
{
    // Enough for a sign, 17 digits, a point and an exponent, or for 15
    // whole digits and two decimals.
    char buffer[40];
    if (std::isfinite(value) && std::fabs(value) < kTwoDecimalLimit) {
        // The two-decimal text is read back to see whether it lost anything: 6.0 gives "6.00" and
        // stays, while 99.999 gives "100.00", reads back as 100 and falls through to the shortest
        // form.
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
    // Special values carry no calendar date, so they are sorted out before the date text is made.
    if (t.is_not_a_date_time())
        return kNotADateTime;
    if (t.is_pos_infinity())
        return kPlusInfinity;
    if (t.is_neg_infinity())
        return kMinusInfinity;
    return qrv::englishDateTimeText(t);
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
    return qrv::parseEnglishDateTime(trimmed);
}
