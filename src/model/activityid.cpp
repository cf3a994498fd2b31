/*
 * Splits an identifier into leading text and a number, taking the digits at its end or, when it
 * ends otherwise, its first run of digits.
 */
#include "model/activityid.h"

namespace {

bool isDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

uint32_t parseDigits(const wxString& id, size_t begin, size_t end)
{
    uint32_t value = 0;
    for (size_t i = begin; i < end; ++i)
        value = value * 10 + uint32_t(id[i].GetValue() - '0');
    return value;
}

}  // namespace

bool splitActivityId(const wxString& id, wxString& prefix, uint32_t& number)
{
    // Scanned by hand rather than with a regular expression: a recursive
    // matcher can overflow the stack on very long identifiers.
    const size_t length = id.length();
    // Nine digits reach 999999999 at most, which fits uint32_t; ten could overflow it.
    constexpr size_t kMaxDigits = 9;

    size_t runStart = length;
    // A longer run is cut from the left: A1234567890 gives A1 and 234567890.
    while (runStart > 0 && isDigit(id[runStart - 1]) && length - runStart < kMaxDigits)
        --runStart;
    if (runStart < length) {
        prefix = id.substr(0, runStart);
        number = parseDigits(id, runStart, length);
        return true;
    }

    for (size_t i = 0; i < length; ++i) {
        if (!isDigit(id[i]))
            continue;
        size_t end = i;
        while (end < length && end - i < kMaxDigits && isDigit(id[end]))
            ++end;
        prefix = id.substr(0, i);
        number = parseDigits(id, i, end);
        return true;
    }
    // Without digits, prefix and number stay untouched.
    return false;
}
