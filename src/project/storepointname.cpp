#include "project/storepointname.h"

#include <climits>
#include <cstdint>

namespace {

bool isAsciiDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Splits off the trailing digits. False when there are none or their value
// plus one does not fit an int; a name like "Update 99999999999" then
// keeps its digits in the base and counting starts at 1.
bool splitTrailingNumber(const wxString& text, wxString& base, int64_t& start)
{
    size_t first = text.length();
    while (first > 0 && isAsciiDigit(text[first - 1]))
        --first;
    if (first == text.length())
        return false;
    int64_t value = 0;
    for (size_t i = first; i < text.length(); ++i) {
        value = value * 10 + (int(text[i].GetValue()) - '0');
        if (value >= INT_MAX)
            return false;
    }
    base = text.Left(first);
    start = value + 1;
    return true;
}

}  // namespace

wxString uniqueStorepointName(const wxString& wanted,
                              const std::function<bool(const wxString&)>& taken)
{
    wxString base = wanted;
    int64_t n = 1;
    if (!splitTrailingNumber(wanted, base, n)) {
        base = wanted;
        n = 1;
    }
    base.Trim(true).Trim(false);
    for (;; ++n) {
        const wxString candidate = wxString::Format("%s %lld", base, static_cast<long long>(n));
        if (!taken(candidate))
            return candidate;
    }
}
