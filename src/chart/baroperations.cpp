/*
 * Draws the bevelled bars and end symbols of activities with cairo. An operation takes its
 * geometry and style when it is created and paints later, in draw, where BarShades::of derives the
 * rim colours from the body colour. Each figure is then filled as three nested shapes from the
 * outside in, dark rim, light rim and body, so the order of the fills makes the bevel. Without a
 * valid body colour nothing is painted. Once past its early returns, draw leaves the context
 * translated, so the matrix has to be saved and restored around each call.
 */
#include "chart/baroperations.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/colourspace.h"

namespace {
// The height of an equilateral triangle divided by its side.
constexpr double kSin60 = 0.86602540378443864676;

// The rims are 19 steps per channel further apart than the HSL shades, so
// even white and black bodies keep a visible bevel.
constexpr int kRimStep = 19;

// Clamps before the cast, so 270 becomes 255 instead of wrapping to 14.
std::uint8_t channel(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Adds a half to round to the nearest step: 0.5 gives 128.
std::uint8_t plainChannel(double c)
{
    return channel(static_cast<int>(255.0 * c + 0.5));
}

// The same rounding, one rim step down: 0.5 gives 109, and anything that would fall below 1 gives
// 0.
std::uint8_t darkerChannel(double c)
{
    const int v = static_cast<int>(255.0 * c - kRimStep + 0.5);
    return channel(v < 1 ? 0 : v);
}

// One rim step up: 0.5 gives 147, while 0.95 would reach 261 and is held at 255.
std::uint8_t lighterChannel(double c)
{
    return channel(static_cast<int>(255.0 * c + kRimStep + 0.5));
}

// Shades are opaque whatever the alpha of the body colour.
void setOpaqueSource(cairo_t* context, const RenderColour& colour)
{
    cairo_set_source_rgb(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

void fillRectangle(cairo_t* context, double x, double y, double width, double height,
                   const RenderColour& colour)
{
    // A bar may run on far beyond what cairo can place: it is cut to the
    // clip's reach first.
    double x1 = x + width, y1 = y + height;
    const RenderBox reach = clipReach(context);
    // Each span is cut in place, so the rectangle below uses the shortened ends; nothing is drawn
    // when either direction has no part within reach.
    if (!cutSpan(x, x1, reach.left, reach.right) || !cutSpan(y, y1, reach.top, reach.bottom))
        return;
    cairo_rectangle(context, x, y, x1 - x, y1 - y);
    setOpaqueSource(context, colour);
    cairo_fill(context);
}

// The circle is centred on the origin, so the caller has to translate to its centre first.
void fillCircle(cairo_t* context, double radius, const RenderColour& colour)
{
    // A negative radius draws nothing; cairo is not asked for it.
    if (radius < 0.0)
        return;
    cairo_arc(context, 0.0, 0.0, radius, 0.0, 2.0 * M_PI);
    setOpaqueSource(context, colour);
    cairo_fill(context);
}

// The body colour an operation shades from, when the style gives one.
std::optional<RenderColour> bodyColourOf(const std::optional<BrushDescription>& body)
{
    if (!body || !body->colour.IsOk())
        return std::nullopt;
    return RenderColour::of(body->colour);
}

}  // namespace

BarShades BarShades::of(const RenderColour& base)
{
    const qrv::ColourTriple hsl =
        qrv::rgbToHsl(base.red / 255.0, base.green / 255.0, base.blue / 255.0);
    const double l = hsl.c;
    // The distance of both shades from the body shrinks to nothing at white. A neutral grey of
    // lightness 0.5 has k about 0.13, which gives dark 94, darker 75 and light 180. For white k is
    // 0, and only the rim step keeps darker, at 236, apart from light at 255.
    const double k = 0.15 * (1.0 - l * l * l);
    const qrv::ColourTriple dark = qrv::hslToRgb(hsl.a, hsl.b, std::max(l - k, 0.0));
    const qrv::ColourTriple light = qrv::hslToRgb(hsl.a, hsl.b, std::min(l + k, 1.0));

    BarShades shades;
    shades.dark = {plainChannel(dark.a), plainChannel(dark.b), plainChannel(dark.c), 255};
    shades.darker = {darkerChannel(dark.a), darkerChannel(dark.b), darkerChannel(dark.c), 255};
    shades.light = {lighterChannel(light.a), lighterChannel(light.b), lighterChannel(light.c), 255};
    return shades;
}

// Only the body colour is taken from the bar style, and it is settled here, so later changes to
// that style do not reach a queued bar.
RO_ActivityBar::RO_ActivityBar(cairo_t* creator, const BarInfo& bar, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height, std::int32_t layer)
    : RenderOperation(creator, layer),
      body_(bodyColourOf(bar.body)),
      x_(x),
      y_(y),
      width_(width),
      height_(height)
{
}

void RO_ActivityBar::draw(cairo_t* context) const
{
    if (!body_)
        return;
    const RenderColour& body = *body_;
    const BarShades shades = BarShades::of(body);
    // Half a unit in, half a unit back: each rectangle covers whole pixels.
    cairo_translate(context, 0.5, 0.5);
    const double x = x_ - 0.5;
    const double y = y_ - 0.5;
    // A bar of 100 by 12 is covered by 98 by 10 and then by 96 by 8, which leaves rims one unit
    // wide on every side.
    fillRectangle(context, x, y, width_, height_, shades.dark);
    fillRectangle(context, x + 1, y + 1, width_ - 2.0, height_ - 2.0, shades.light);
    fillRectangle(context, x + 2, y + 2, width_ - 4.0, height_ - 4.0, body);
}

RO_ActivityEndpoint::RO_ActivityEndpoint(cairo_t* creator, const BarEndpointInfo& endpoint,
                                         std::int32_t x, std::int32_t y, std::int32_t width,
                                         std::int32_t height, std::int32_t layer)
    : RenderOperation(creator, layer),
      endpoint_(endpoint),
      x_(x),
      y_(y),
      width_(width),
      height_(height)
{
}

RO_ActivityEndpoint::RO_ActivityEndpoint(cairo_t* creator, const BarEndpointInfo& endpoint,
                                         const wxRect& target, std::int32_t layer)
    : RO_ActivityEndpoint(creator, endpoint, target.x, target.y, target.width, target.height, layer)
{
}

std::optional<RenderBox> RO_ActivityEndpoint::box() const
{
    // The symbol stands centred on its place, as large as it is made.
    const wxSize size = endpoint_.effectiveSize();
    // The full largest dimension is used, not half of it, because a triangle reaches further than
    // half its height: one 12 high has its apex about 8.1 from the centre.
    const double reach = std::max({size.GetWidth(), size.GetHeight(), width_, height_});
    const double cx = x_ + width_ * 0.5;
    const double cy = y_ + height_ * 0.5;
    return RenderBox{cx - reach, cy - reach, cx + reach, cy + reach};
}

void RO_ActivityEndpoint::draw(cairo_t* context) const
{
    // Endpoints with another fill kind paint nothing in this operation.
    if (endpoint_.fillKind != BarFillKind::Vector)
        return;
    const std::optional<RenderColour> body = bodyColourOf(endpoint_.body);
    if (!body)
        return;
    const RenderColour& base = *body;
    const BarShades shades = BarShades::of(base);
    cairo_translate(context, 0.5, 0.5);

    const wxSize size = endpoint_.effectiveSize();
    const double sw = size.GetWidth();
    const double sh = size.GetHeight();
    // The symbol keeps its own size and is centred in the target, rounded to a whole unit: 9 wide
    // in a target 12 wide at 100 gives 100 + 6 - 4.5 + 0.5 = 102.
    const int left = static_cast<int>(x_ + width_ * 0.5 - sw * 0.5 + 0.5);
    const int top = static_cast<int>(y_ + height_ * 0.5 - sh * 0.5 + 0.5);

    switch (endpoint_.shape) {
        case EndpointShape::Rectangle: {
            const double x = left - 0.5;
            const double y = top - 0.5;
            fillRectangle(context, x, y, sw, sh, shades.darker);
            fillRectangle(context, x + 1, y + 1, sw - 2, sh - 2, shades.light);
            fillRectangle(context, x + 2, y + 2, sw - 4, sh - 4, base);
            break;
        }
        case EndpointShape::Circle: {
            // The height alone sets the radius: 12 high gives discs of 6, 5 and 4. At 3 high the
            // innermost radius is -0.5 and fillCircle leaves it out.
            const double r = sh * 0.5;
            cairo_translate(context, left + r, top + r);
            fillCircle(context, r, shades.darker);
            fillCircle(context, r - 1, shades.light);
            fillCircle(context, r - 2, base);
            break;
        }
        case EndpointShape::Triangle:
            // Triangles take their centre from the target themselves, so left and top play no part
            // here.
            drawTriangles(context, size.GetHeight(), 1.0, shades, base);
            break;
        case EndpointShape::InvertedTriangle:
            drawTriangles(context, size.GetHeight(), -1.0, shades, base);
            break;
        default:
            break;
    }
}

// `direction` 1 puts the apex up, -1 mirrors the triangles about the centre
// line, apex down.
void RO_ActivityEndpoint::drawTriangles(cairo_t* context, int height, double direction,
                                        const BarShades& shades, const RenderColour& base) const
{
    // The side of an equilateral triangle `height` high, in whole units.
    const int side = static_cast<int>(height / kSin60 + 0.5);
    const double cx = x_ + width_ * 0.5;
    const double cy = y_ + height_ * 0.5;
    // A height of 12 gives sides of 14, 11 and 8. Since all three share one centre, 3 off the side
    // moves every edge inwards by about 0.87, a rim nearly one unit wide.
    const int sides[] = {side, side - 3, side - 6};
    const RenderColour* colours[] = {&shades.darker, &shades.light, &base};
    for (int i = 0; i < 3; ++i) {
        const double t = sides[i];
        // The distance from the centre to a corner. The apex lies r away and the base r / 2 on the
        // other side: a side of 14 gives about 8.08 and 4.04, together close to the 12 asked for.
        const double r = (t / 2.0) / kSin60;
        cairo_move_to(context, cx, cy - direction * r);
        cairo_line_to(context, cx + t / 2.0, cy + direction * r / 2.0);
        cairo_line_to(context, cx - t / 2.0, cy + direction * r / 2.0);
        cairo_close_path(context);
        setOpaqueSource(context, *colours[i]);
        cairo_fill(context);
    }
}
