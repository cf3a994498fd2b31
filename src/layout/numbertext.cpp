/*
 * Converts numbers to and from text without regard to the user's locale. The readers come in two
 * kinds: the lenient ones take the number at the front of the text and fall back to 0, while
 * parseReal throws ValueConversionError unless the whole text is a number. The real-number readers
 * strip the sign themselves, as from_chars accepts no leading plus, and apply it to the result.
 */
#include "layout/numbertext.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "base/asciitext.h"

namespace {

// The special values, with the letter case the files use: all lower or all
// upper, never mixed.
bool parseSpecialReal(std::string_view text, double& value)
{
    if (text == "inf" || text == "INF" || text == "infinity" || text == "INFINITY") {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text.substr(0, 3) == "nan" || text.substr(0, 3) == "NAN") {
        const std::string_view rest = text.substr(3);
        // The sole closing parenthesis must be the last character: "nan(12)" passes, "nan(1)2)"
        // does not. The text inside is dropped.
        const bool payload = rest.size() >= 2 && rest.front() == '(' && rest.back() == ')' &&
                             rest.find(')') == rest.size() - 1;
        if (rest.empty() || payload) {
            value = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
    }
    return false;
}

}  // namespace

std::string wholeText(long long value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code is not checked.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

int parseWholeLenient(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && qrv::isAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Once far beyond int the value stops growing, so long digit runs
    // cannot overflow; it is clamped below.
    constexpr long long kSaturated = 1LL << 40;
    long long value = 0;
    for (; i < text.size() && qrv::isAsciiDigit(text[i]); ++i) {
        // The last multiplication starts below 2^40, so value stays near 1.1e13 at most, far
        // inside long long yet well beyond int.
        if (value < kSaturated)
            value = value * 10 + (text[i] - '0');
    }
    // Negated before clamping, so "-2147483648" comes out exact, though its magnitude is one more
    // than INT_MAX.
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double parseRealLenient(std::string_view text)
{
    const auto skipDigits = [&text](std::size_t i) {
        while (i < text.size() && qrv::isAsciiDigit(text[i]))
            ++i;
        return i;
    };
    std::size_t i = 0;
    while (i < text.size() && qrv::isAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t end = skipDigits(i);
    bool anyDigit = end > start;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = skipDigits(end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!anyDigit)
        return 0.0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t j = end + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t exponentEnd = skipDigits(j);
        // An exponent without digits is left out: "2.5e+kg" keeps end just after the 5 and reads
        // as 2.5.
        if (exponentEnd > j)
            end = exponentEnd;
    }
    double value = 0.0;
    const auto [ptr, ec] =
        std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != text.data() + end)
        return 0.0;
    return negative ? -value : value;
}

std::string realText(double value)
{
    // Long enough for a sign, 17 digits, a point and a three-digit exponent.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

double parseReal(std::string_view text)
{
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    double value = 0.0;
    // Tried on the text without its sign, so "-inf" is read as inf and then negated.
    if (parseSpecialReal(body, value))
        return negative ? -value : value;

    // from_chars takes no "+" and would take a second sign or its own
    // spellings of the special values: the body must start like a number.
    if (!body.empty() && (qrv::isAsciiDigit(body.front()) || body.front() == '.')) {
        const char* end = body.data() + body.size();
        const auto [ptr, ec] = std::from_chars(body.data(), end, value);
        // from_chars stops at the first character it cannot use, so "1.5x" leaves ptr short of end
        // and falls through to the throw, as does "1e999" through its error code.
        if (ec == std::errc() && ptr == end)
            return negative ? -value : value;
    }
    throw ValueConversionError(conversionMessage("not a real number", text));
}
