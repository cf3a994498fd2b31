#include "layout/currencytext.h"

#include <cmath>
#include <cstdint>
#include <string>

wxString formatCurrency(double amount, bool dropWholeCents)
{
    const bool negative = amount < 0;
    const double magnitude = std::fabs(amount);
    // Whole cents, rounded half up; amounts beyond 2^63 cents (or NaN)
    // cannot be counted and are shown as nothing rather than garbage.
    uint64_t cents = 0;
    const double scaled = std::floor(magnitude * 100.0 + 0.5);
    if (std::isfinite(scaled) && scaled < 9.2e18)
        cents = static_cast<uint64_t>(scaled);
    const bool showCents = !(dropWholeCents && magnitude - std::floor(magnitude) < 0.01);

    uint64_t whole = cents / 100;
    std::string digits;
    if (showCents) {
        const unsigned c = static_cast<unsigned>(cents % 100);
        digits.push_back(static_cast<char>('0' + c % 10));
        digits.push_back(static_cast<char>('0' + c / 10));
        digits.push_back('.');
    } else {
        whole = static_cast<uint64_t>(std::floor(magnitude + 0.5));
        if (!(std::isfinite(magnitude) && magnitude < 9.2e18))
            whole = 0;
    }
    int group = 0;
    do {
        if (group == 3) {
            digits.push_back(',');
            group = 0;
        }
        digits.push_back(static_cast<char>('0' + whole % 10));
        whole /= 10;
        ++group;
    } while (whole > 0);
    std::string text(digits.rbegin(), digits.rend());
    text = "$" + text;
    if (negative)
        text = "(" + text + ")";
    return wxString::FromUTF8(text.c_str());
}
