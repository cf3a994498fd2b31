/*
 * Parses text into numbers: the whole_ functions refuse text with anything left over, while
 * leading_int takes what it can and clamps. Floating-point reads go through c_strtod, so a decimal
 * comma in the user's locale cannot change them.
 */
#include "convert/numbers.h"

#include <locale.h>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace mpp {

namespace {

locale_t c_locale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

double c_strtod(const char* s, char** end)
{
    return strtod_l(s, end, c_locale());
}

std::optional<int> whole_int(const std::string& text)
{
    const char* s = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse good text.
    errno = 0;
    const long v = std::strtol(s, &end, 10);
    // Empty text passes because end equals s and the size is 0; "12a" fails because end stops at
    // the a.
    if (end != s + text.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

std::optional<double> whole_double(const std::string& text)
{
    const char* s = text.c_str();
    char* end = nullptr;
    const double v = c_strtod(s, &end);
    if (end != s + text.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

int leading_int(const std::string& text)
{
    errno = 0;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v < INT_MIN) {
        return INT_MIN;
    }
    if (v > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(v);
}

std::string ascii_lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace mpp
