/*
 * Reduces toolkit pens and brushes and layout descriptions to small values, sets pens up on cairo,
 * and helps keep drawing near the clip. Whether a pen strokes or a brush fills is settled at
 * construction, so drawing code only has to test a flag. Execution compares an operation's box, if
 * it has one, with the clip's reach and then runs its draw inside a saved state.
 */
#include "chart/renderoperation.h"

#include <algorithm>
#include <cmath>

namespace {

wxPenStyle penStyleOf(DrawStyle style)
{
    switch (style) {
        case DrawStyle::Dot:
            return wxPENSTYLE_DOT;
        case DrawStyle::LongDash:
            return wxPENSTYLE_LONG_DASH;
        case DrawStyle::ShortDash:
            return wxPENSTYLE_SHORT_DASH;
        case DrawStyle::DotDash:
            return wxPENSTYLE_DOT_DASH;
        case DrawStyle::Transparent:
            return wxPENSTYLE_TRANSPARENT;
        default:
            // The descriptions hold no dash list or stipple; hatched pens
            // stroke solid here as well.
            return wxPENSTYLE_SOLID;
    }
}

}  // namespace

RenderColour RenderColour::of(const wxColour& colour)
{
    if (!colour.IsOk())
        return RenderColour{};
    return RenderColour{colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
}

void RenderColour::setSource(cairo_t* context) const
{
    cairo_set_source_rgba(context, red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0);
}

RenderPen::RenderPen(const wxPen& pen)
{
    if (!pen.IsOk())
        return;
    const wxColour c = pen.GetColour();
    colour = RenderColour::of(c);
    width = pen.GetWidth();
    style = pen.GetStyle();
    // A null colour has already become opaque black above, so this flag is what keeps it from
    // being drawn.
    strokes = c.IsOk() && style != wxPENSTYLE_TRANSPARENT;
}

RenderPen::RenderPen(const PenDescription& pen)
    : colour(RenderColour::of(pen.colour)),
      width(pen.width > 0 ? pen.width : 0),
      style(penStyleOf(pen.style)),
      strokes(pen.colour.IsOk() && pen.style != DrawStyle::Transparent)
{
}

RenderBrush::RenderBrush(const wxBrush& brush)
{
    if (!brush.IsOk())
        return;
    const wxColour c = brush.GetColour();
    colour = RenderColour::of(c);
    fills = c.IsOk() && brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT;
}

RenderBrush::RenderBrush(const BrushDescription& brush)
    : colour(RenderColour::of(brush.colour)),
      fills(brush.colour.IsOk() && brush.style != DrawStyle::Transparent)
{
}

double snapToPixel(double v, int penWidth)
{
    // 10.3 becomes 10 - 0.5 = 9.5 for width 1 and 10 for width 2.
    const double whole = std::trunc(v + 0.5);
    return penWidth % 2 != 0 ? whole - 0.5 : whole;
}

std::int32_t wholeDeviceUnits(double v)
{
    // Tested first because clamping would let not-a-number through, and converting that to an
    // integer is undefined.
    if (std::isnan(v))
        return 0;
    constexpr double kFarthest = 1 << 30;
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), -kFarthest, kFarthest));
}

void applyPenToCairo(const RenderPen& pen, cairo_t* context)
{
    pen.colour.setSource(context);
    const double w = pen.width;
    cairo_set_line_width(context, w);

    const double dot[] = {w, w};
    const double longDash[] = {5 * w, w};
    const double shortDash[] = {3 * w, w};
    const double dotDash[] = {w, w, 3 * w, w};
    // A width of 0 would make every dash length 0.
    const bool canDash = pen.width > 0;
    switch (pen.style) {
        case wxPENSTYLE_SOLID:
            cairo_set_dash(context, nullptr, 0, 0.0);
            break;
        case wxPENSTYLE_DOT:
            if (canDash)
                cairo_set_dash(context, dot, 2, 0.0);
            break;
        case wxPENSTYLE_LONG_DASH:
            if (canDash)
                cairo_set_dash(context, longDash, 2, 0.0);
            break;
        case wxPENSTYLE_SHORT_DASH:
            if (canDash)
                cairo_set_dash(context, shortDash, 2, 0.0);
            break;
        case wxPENSTYLE_DOT_DASH:
            if (canDash)
                cairo_set_dash(context, dotDash, 4, 0.0);
            break;
        default:
            break;
    }
}

double dashPeriod(const RenderPen& pen)
{
    const double w = pen.width;
    // Solid is answered before the width is looked at, so a solid pen of width 0 gives 0 and not
    // -1.
    if (pen.style == wxPENSTYLE_SOLID)
        return 0;
    if (pen.width <= 0)
        return -1;
    // Each result is the sum of the matching array in applyPenToCairo, so change both together: a
    // dot dash of width 2 repeats after 2 + 2 + 6 + 2 = 12.
    switch (pen.style) {
        case wxPENSTYLE_DOT:
            return 2 * w;
        case wxPENSTYLE_LONG_DASH:
        case wxPENSTYLE_DOT_DASH:
            return 6 * w;
        case wxPENSTYLE_SHORT_DASH:
            return 4 * w;
        default:
            return -1;
    }
}

RenderBox RenderBox::around(double x1, double y1, double x2, double y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool RenderBox::meets(const RenderBox& other) const
{
    // Edges that just touch count as meeting, so a box of zero width or height can still be drawn.
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
}

RenderBox clipReach(cairo_t* context, double margin)
{
    RenderBox reach;
    cairo_clip_extents(context, &reach.left, &reach.top, &reach.right, &reach.bottom);
    reach.left -= margin;
    reach.top -= margin;
    reach.right += margin;
    reach.bottom += margin;
    return reach;
}

bool cutSpan(double& from, double& to, double low, double high)
{
    // References to the caller's own variables keep the direction: from = 100, to = -20 cut to
    // 0..50 leaves from = 50, to = 0.
    double& lesser = from <= to ? from : to;
    double& greater = from <= to ? to : from;
    if (greater < low || lesser > high || std::isnan(from) || std::isnan(to))
        return false;
    lesser = std::max(lesser, low);
    greater = std::min(greater, high);
    return true;
}

void RenderOperation::execute(cairo_t* context) const
{
    // Returning before cairo_save keeps saves and restores paired; an operation without a box goes
    // straight on to drawing.
    if (const std::optional<RenderBox> painted = box())
        if (!painted->meets(clipReach(context)))
            return;
    cairo_save(context);
    // The path is not part of what cairo_save keeps, so one left by earlier drawing has to be
    // dropped here.
    cairo_new_path(context);
    draw(context);
    cairo_restore(context);
}
