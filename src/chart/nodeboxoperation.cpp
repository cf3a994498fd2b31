#include "chart/nodeboxoperation.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Sprite = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// Everything that makes two boxes look different, but where they stand.
using BoxKey = std::tuple<int, int, int, uint32_t, int, bool, uint32_t, bool>;

uint32_t packed(const RenderColour& c)
{
    return (uint32_t{c.red} << 24) | (uint32_t{c.green} << 16) | (uint32_t{c.blue} << 8) | c.alpha;
}

std::map<BoxKey, Sprite>& sprites()
{
    static std::map<BoxKey, Sprite> made;
    return made;
}

// Room around the box for its outline and the smoothed edges.
int paddingFor(const RenderPen& pen)
{
    return (pen.strokes ? pen.width : 0) + 2;
}

bool isWhole(double v)
{
    return std::isfinite(v) && v == std::trunc(v);
}

// A drawing that only moves by whole units.
bool wholeShift(cairo_t* context)
{
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && isWhole(m.x0) && isWhole(m.y0);
}

// Sizes beyond any node box are drawn directly.
constexpr int kLargest = 512;
// Styles and sizes change with the zoom and the selection; a few dozen
// cover a session, more are dropped and made again.
constexpr std::size_t kMostKept = 256;

}  // namespace

std::size_t RO_NodeBox::cachedBoxes()
{
    return sprites().size();
}

void RO_NodeBox::draw(cairo_t* context) const
{
    const int w = static_cast<int>(width());
    const int h = static_cast<int>(height());
    if (!wholeShift(context) || !isWhole(x()) || !isWhole(y()) || w != width() || h != height() ||
        w <= 0 || h <= 0 || w > kLargest || h > kLargest) {
        RO_RoundedRectangle::draw(context);
        return;
    }
    const int pad = paddingFor(pen());
    const BoxKey key{w,
                     h,
                     radius(),
                     packed(pen().colour),
                     pen().width,
                     pen().strokes,
                     packed(brush().colour),
                     brush().fills};
    auto& made = sprites();
    auto found = made.find(key);
    if (found == made.end()) {
        if (made.size() >= kMostKept)
            made.clear();
        Sprite sprite(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w + 2 * pad, h + 2 * pad));
        cairo_t* own = cairo_create(sprite.get());
        // The same box at (pad, pad) through the ordinary drawing.
        const RO_RoundedRectangle box(nullptr, pad, pad, w, h, radius(), layer(), pen(), brush());
        box.execute(own);
        cairo_destroy(own);
        cairo_surface_flush(sprite.get());
        found = made.emplace(key, std::move(sprite)).first;
    }
    const double left = x() - pad;
    const double top = y() - pad;
    cairo_set_source_surface(context, found->second.get(), left, top);
    cairo_rectangle(context, left, top, w + 2 * pad, h + 2 * pad);
    cairo_fill(context);
}
