/*
 * Turns a zoom into a whole line height and point size, and a chart y back into a line number.
 * Font requests are first reduced to whole points, then looked up in one map. Zooms that round to
 * the same size therefore share a font.
 */
#include "chart/networkscale.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

int networkLineHeightAt(uint32_t lineHeight, double zoom)
{
    const double h = std::trunc(static_cast<double>(lineHeight) * zoom);
    // Not a number and anything below one unit give the one-unit line.
    if (!(h >= 1.0))
        return 1;
    return static_cast<int>(std::min(h, 1.0e9));
}

int networkLineUnder(double y, int lineHeight, bool atLeastOne)
{
    const int64_t h = std::max(lineHeight, 1);
    int64_t line = 0;
    // With h = 20, y = 9 gives 19 / 20 = 0 and y = 10 gives 1; not-a-number fails the test and
    // stays at 0.
    if (y >= 0 && y < 4.0e18)
        line = (h / 2 + static_cast<int64_t>(y)) / h;
    if (atLeastOne && line < 1)
        line = 1;
    return static_cast<int>(std::min<int64_t>(line, INT32_MAX));
}

namespace {

using FontKey = std::tuple<wxString, int, int, int, int, bool>;

std::map<FontKey, wxFont>& fonts()
{
    static std::map<FontKey, wxFont> made;
    return made;
}

}  // namespace

const wxFont& networkFontAtPoints(FontDescription font, int points)
{
    font.points = std::max(points, 1);
    const FontKey key{font.face,
                      font.points,
                      static_cast<int>(font.family),
                      static_cast<int>(font.style),
                      static_cast<int>(font.weight),
                      font.underline};
    // References handed out earlier stay valid as the map grows, since std::map does not move its
    // elements.
    auto& made = fonts();
    auto found = made.find(key);
    if (found == made.end())
        found = made.emplace(key, makeWxFont(font)).first;
    return found->second;
}

const wxFont& networkFont(const FontDescription& font, double zoom)
{
    const double points = std::trunc(font.points * zoom + 0.5);
    // Not-a-number and sizes of 10000 or more fall back to 1 point.
    return networkFontAtPoints(font,
                               points >= 1.0 && points < 10000.0 ? static_cast<int>(points) : 1);
}
