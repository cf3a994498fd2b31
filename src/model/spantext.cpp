#include "model/spantext.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

namespace {

bool isCBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Base-10 integer at the start of `text`, clamped to 32 bits. Done by hand
// so that neither the user's locale nor the width of long changes it.
int32_t leadingCount(const wxString& text, size_t length)
{
    size_t i = 0;
    while (i < length && isCBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Accumulated as a magnitude one past the largest positive value, so
    // that the most negative value is reachable; stops growing there.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i].GetValue() - '0');
        if (magnitude > kLimit)
            magnitude = kLimit;
    }
    if (negative)
        return static_cast<int32_t>(-magnitude);
    return static_cast<int32_t>(std::min<int64_t>(magnitude, kLimit - 1));
}

// Lower-cases ASCII letters only, so that no locale (Turkish dotless i)
// changes which words match.
wxString asciiLower(const wxString& text)
{
    wxString lower;
    lower.reserve(text.length());
    for (wxUniChar c : text)
        lower += c >= 'A' && c <= 'Z' ? wxUniChar(c.GetValue() + ('a' - 'A')) : c;
    return lower;
}

}  // namespace

schedule::BaseSpan parseBaseSpan(const wxString& text)
{
    using namespace schedule;
    if (text.empty())
        return {0, Day};

    BaseUnit unit;
    switch (text.Last().GetValue()) {
        case 'H':
            unit = Hour;
            break;
        case 'M':
            unit = Month;
            break;
        case 'W':
            unit = Week;
            break;
        case 'Y':
            unit = Year;
            break;
        case 'd':
            unit = Day;
            break;
        case 'm':
            unit = Minute;
            break;
        case 's':
            unit = Second;
            break;
        default:
            return {0, Day};
    }
    return {leadingCount(text, text.length() - 1), unit};
}

schedule::BaseUnit baseUnitFromWord(const wxString& text)
{
    using namespace schedule;
    static const std::map<wxString, BaseUnit> kWords = {
        {"seconds", Second}, {"minutes", Minute}, {"hours", Hour}, {"days", Day},
        {"weeks", Week},     {"months", Month},   {"years", Year},
    };
    const auto found = kWords.find(asciiLower(text));
    return found == kWords.end() ? Second : found->second;
}
