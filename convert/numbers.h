// Number parsing shared by the readers: always in the C locale, never
// overflowing, whatever the user's locale is.
#pragma once

#include <optional>
#include <string>

namespace mpp {

// strtod in the C locale. Accepts what strtod accepts (leading white space,
// a sign, exponents); `end` points past the number, or at `s` when there is
// none.
double c_strtod(const char* s, char** end);

// The whole text read by strtol in base 10 (leading white space and a sign
// allowed, nothing after the digits); an empty text is 0. Empty when the
// text is not such a number or the value does not fit 32 bits.
std::optional<int> whole_int(const std::string& text);

// The whole text read by strtod; an empty text is 0. Infinities and NaN are
// refused: no file means them.
std::optional<double> whole_double(const std::string& text);

// Like atoi: the leading number of the text, 0 when there is none; values
// beyond 32 bits stop at the ends of the range.
int leading_int(const std::string& text);

// 0 to 9 only, whatever the locale.
inline bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Lowers A to Z only, so keyword comparisons do not depend on a locale.
std::string ascii_lower(std::string text);

}  // namespace mpp
