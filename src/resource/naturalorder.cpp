/*
 * Orders text by walking both strings in step, one run at a time, until a pair of runs differs.
 * The runs are views into the caller's strings, so nothing is copied while comparing.
 */
#include "resource/naturalorder.h"

#include <cstring>

#include "model/resource.h"

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The run starting at `pos`; advances `pos` past it.
std::string_view nextRun(const std::string& s, std::size_t& pos)
{
    const std::size_t start = pos;
    const bool digits = isDigit(s[pos]);
    while (pos < s.size() && isDigit(s[pos]) == digits)
        ++pos;
    return std::string_view(s).substr(start, pos - start);
}

// <0, 0, >0 as x is before, equal to or after y.
int compareRuns(std::string_view x, std::string_view y)
{
    // front() needs a non-empty run, which nextRun gives as long as its position is inside the
    // text.
    const bool xd = isDigit(x.front());
    const bool yd = isDigit(y.front());
    if (xd != yd)
        return xd ? -1 : 1;
    if (xd) {
        // 007 becomes 7 and 000 becomes empty, so zero sorts before other numbers.
        const auto stripped = [](std::string_view v) {
            const std::size_t first = v.find_first_not_of('0');
            return first == std::string_view::npos ? std::string_view() : v.substr(first);
        };
        x = stripped(x);
        y = stripped(y);
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
    }
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

bool naturalLess(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const int c = compareRuns(nextRun(a, i), nextRun(b, j));
        if (c != 0)
            return c < 0;
    }
    // The text that runs out first is less: Crane comes before Crane 2.
    const bool aDone = i >= a.size();
    const bool bDone = j >= b.size();
    if (aDone != bDone)
        return aDone;
    return a < b;
}

bool naturalLess(const wxString& a, const wxString& b)
{
    const wxScopedCharBuffer ua = a.ToUTF8();
    const wxScopedCharBuffer ub = b.ToUTF8();
    return naturalLess(std::string(ua.data(), ua.length()), std::string(ub.data(), ub.length()));
}

bool resourceNameLess(const std::shared_ptr<Resource>& a, const std::shared_ptr<Resource>& b)
{
    // Null sorts before non-null, and two nulls are equivalent, which keeps the ordering valid for
    // sorting.
    if (!a || !b)
        return !a && b;
    return naturalLess(a->getName(), b->getName());
}
