// Texts of numbers and flags in files: decimal, C locale, whatever locale
// the user runs.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "layout/valueerror.h"

// "%d": decimal, a leading minus when negative, no grouping.
std::string wholeText(long long value);

// The whole text must be a decimal integer with an optional leading "+" or
// "-" that fits T; anything else, the empty text included, throws
// ValueConversionError.
template <typename T>
T parseWholeStrict(std::string_view text)
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    const bool allDigits =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (allDigits) {
        // Reading the magnitude with its sign keeps the most negative value.
        std::string signedDigits = negative ? "-" : "";
        signedDigits.append(digits);
        T value{};
        const char* end = signedDigits.data() + signedDigits.size();
        const auto [ptr, ec] = std::from_chars(signedDigits.data(), end, value);
        if (ec == std::errc() && ptr == end)
            return value;
        // "-0" is zero for unsigned types too.
        if (negative && std::is_unsigned_v<T> &&
            digits.find_first_not_of('0') == std::string_view::npos)
            return T{0};
    }
    throw ValueConversionError(conversionMessage("not a whole number", text));
}

// Leading white space and an optional sign are skipped, the digits that
// follow are read and reading stops at the first other character; a text
// without digits gives 0. Values beyond int give the nearest limit. Never
// throws.
int parseWholeLenient(std::string_view text);

// The decimal number at the front of the text (after white space: an
// optional sign, digits with an optional fraction, an optional exponent),
// whatever follows it; 0 when there is none or it is beyond the range of a
// double. Never throws.
double parseRealLenient(std::string_view text);

// "%.17g" in the C locale: every value reads back unchanged. NaN is written
// "nan" ("-nan" with its sign set), infinities "inf" and "-inf".
std::string realText(double value);

// The whole text must be a decimal number (optional sign, fraction and
// exponent). Also accepted, each with an optional sign: "nan" or "NAN",
// optionally followed by a text in parentheses, "inf", "INF", "infinity" and
// "INFINITY". Anything else, a value beyond the range of double included,
// throws ValueConversionError.
double parseReal(std::string_view text);

// "true" or "false".
inline const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// Exactly "true" is true; every other text is false.
inline bool parseBool(std::string_view text)
{
    return text == "true";
}
