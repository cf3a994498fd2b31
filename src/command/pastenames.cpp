#include "command/pastenames.h"

#include <cstdint>

#include "calendar/calendar.h"
#include "calendar/nonwork.h"

namespace {

// Runs of digits too long for a counter count as part of the base, so the
// numbering starts afresh after them.
constexpr size_t kMaxDigits = 18;

// Where the trailing decimal digits start, or npos when there are none
// (or too many).
template <typename Text>
size_t trailingNumberStart(const Text& name)
{
    size_t start = name.length();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
        --start;
    if (start == name.length() || name.length() - start > kMaxDigits)
        return Text::npos;
    return start;
}

template <typename Text>
uint64_t numberFrom(const Text& name, size_t start)
{
    uint64_t number = 0;
    for (size_t i = start; i < name.length(); ++i)
        number = number * 10 + uint64_t(int(name[i]) - '0');
    return number;
}

}  // namespace

std::string uniqueCalendarName(const std::string& name,
                               const std::function<bool(const std::string&)>& taken)
{
    std::string base = name;
    uint64_t k = 1;
    const size_t digits = trailingNumberStart(name);
    if (digits != std::string::npos) {
        base = name.substr(0, digits);
        k = numberFrom(name, digits) + 1;
    }
    std::string candidate;
    for (;; ++k) {
        candidate = base + " " + std::to_string(k);
        if (!taken(candidate))
            return candidate;
    }
}

wxString uniqueResourceName(const wxString& name, const std::function<bool(const wxString&)>& taken)
{
    wxString base = name;
    uint64_t k = 1;
    const size_t digits = trailingNumberStart(name);
    if (digits != wxString::npos) {
        base = name.substr(0, digits);
        k = numberFrom(name, digits);
    } else if (!base.EndsWith(" ")) {
        base += " ";
    }
    wxString candidate;
    for (;; ++k) {
        candidate = base + wxString::Format("%llu", static_cast<unsigned long long>(k));
        if (!taken(candidate))
            return candidate;
    }
}

bool identicalCalendars(const schedule::Calendar& a, const schedule::Calendar& b)
{
    // The work masks follow from the rules, so equal rules make equal masks.
    if (a.getName() != b.getName())
        return false;
    const auto covered = [](const schedule::Calendar& from, const schedule::Calendar& in) {
        for (const auto& rule : from.rules()) {
            bool found = false;
            for (const auto& other : in.rules())
                if (rule->equals(*other)) {
                    found = true;
                    break;
                }
            if (!found)
                return false;
        }
        return true;
    };
    return covered(a, b) && covered(b, a);
}
