#include "chart/renderoperations.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills (keeping the path) and then strokes the current path, for the
// shapes that are not snapped.
void fillAndStroke(cairo_t* context, const RenderPen& pen, const RenderBrush& brush)
{
    if (brush.fills) {
        brush.colour.setSource(context);
        cairo_fill_preserve(context);
    }
    if (pen.strokes) {
        pen.colour.setSource(context);
        cairo_set_line_width(context, pen.width);
        cairo_stroke(context);
    }
}

// Cuts a horizontal or vertical line from (x1, y1) to (x2, y2) to the part
// that can touch the clip: the start moves forward by whole periods of the
// dash pattern, so the dashes fall where they fell, and the end moves back.
// A bar chart's relationship legs may run over thousands of rows off
// screen, and cairo lays every dash out however much of it is clipped.
// False when no part can touch the clip.
bool cutToClip(cairo_t* context, double& x1, double& y1, double& x2, double& y2, double period,
               double width)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    // Beyond the reach of caps and joins, and of antialiasing.
    const double margin = 2 * width + std::max(period, 0.0) + 2;
    left -= margin;
    top -= margin;
    right += margin;
    bottom += margin;
    const bool vertical = x1 == x2;
    double& from = vertical ? y1 : x1;
    double& to = vertical ? y2 : x2;
    const double across = vertical ? x1 : y1;
    const double low = vertical ? top : left;
    const double high = vertical ? bottom : right;
    if (across < (vertical ? left : top) || across > (vertical ? right : bottom))
        return false;
    const double length = std::fabs(to - from);
    const double direction = to >= from ? 1.0 : -1.0;
    // The stretch [begin, end] of distances from `from` inside low..high.
    double begin = direction > 0 ? low - from : from - high;
    double end = direction > 0 ? high - from : from - low;
    begin = std::max(begin, 0.0);
    end = std::min(end, length);
    if (begin > end)
        return false;
    if (period > 0)
        begin = std::floor(begin / period) * period;
    const double start = from;
    from = start + direction * begin;
    to = start + direction * end;
    return true;
}

// Cuts the line from (x1, y1) to (x2, y2) to the part inside the clip's
// reach; the start moves on by whole periods of the dash pattern (when it
// has one), so the dashes fall where they fell. False when no part is
// inside.
bool cutToReach(cairo_t* context, double& x1, double& y1, double& x2, double& y2, double period)
{
    const RenderBox reach = clipReach(context);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    // Keeps the part where p * t <= q.
    const auto keep = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!keep(-dx, x1 - reach.left) || !keep(dx, reach.right - x1) || !keep(-dy, y1 - reach.top) ||
        !keep(dy, reach.bottom - y1))
        return false;
    const double length = std::hypot(dx, dy);
    if (period > 0 && length > 0 && t0 > 0)
        t0 = std::floor(t0 * length / period) * period / length;
    const double startX = x1;
    const double startY = y1;
    x1 = startX + t0 * dx;
    y1 = startY + t0 * dy;
    x2 = startX + t1 * dx;
    y2 = startY + t1 * dy;
    return true;
}

}  // namespace

RO_Line::RO_Line(cairo_t* creator, double x1, double y1, double x2, double y2, std::int32_t layer,
                 const RenderPen& pen)
    : RenderOperation(creator, layer), x1_(x1), y1_(y1), x2_(x2), y2_(y2), pen_(pen)
{
}

void RO_Line::draw(cairo_t* context) const
{
    if (!pen_.strokes)
        return;
    const int w = pen_.width;
    double x1 = snapToPixel(x1_, w), y1 = snapToPixel(y1_, w);
    double x2 = snapToPixel(x2_, w), y2 = snapToPixel(y2_, w);
    const double period = dashPeriod(pen_);
    const bool straight = x1 == x2 || y1 == y2;
    if (straight && period >= 0 && (x1 != x2 || y1 != y2)) {
        if (!cutToClip(context, x1, y1, x2, y2, period, w))
            return;
    } else if (!cutToReach(context, x1, y1, x2, y2, period)) {
        return;
    }
    cairo_move_to(context, x1, y1);
    cairo_line_to(context, x2, y2);
    applyPenToCairo(pen_, context);
    cairo_stroke(context);
}

RO_Rectangle::RO_Rectangle(cairo_t* creator, double x, double y, double width, double height,
                           std::int32_t layer, const RenderPen& pen, const RenderBrush& brush)
    : RenderOperation(creator, layer),
      x_(x),
      y_(y),
      width_(width),
      height_(height),
      pen_(pen),
      brush_(brush)
{
}

RO_Rectangle::RO_Rectangle(cairo_t* creator, const wxRect& rect, std::int32_t layer,
                           const RenderPen& pen, const RenderBrush& brush)
    : RO_Rectangle(creator, rect.x, rect.y, rect.width, rect.height, layer, pen, brush)
{
}

std::optional<RenderBox> RO_Rectangle::box() const
{
    return RenderBox::around(x_, y_, x_ + width_, y_ + height_);
}

bool RO_Rectangle::cutRectangle(cairo_t* context, double& x0, double& y0, double& x1, double& y1)
{
    const RenderBox reach = clipReach(context);
    return cutSpan(x0, x1, reach.left, reach.right) && cutSpan(y0, y1, reach.top, reach.bottom);
}

void RO_Rectangle::draw(cairo_t* context) const
{
    if (brush_.fills) {
        double x0 = x_, y0 = y_, x1 = x_ + width_, y1 = y_ + height_;
        if (cutRectangle(context, x0, y0, x1, y1)) {
            cairo_rectangle(context, x0, y0, x1 - x0, y1 - y0);
            brush_.colour.setSource(context);
            cairo_fill(context);
        }
    }
    if (pen_.strokes) {
        const int w = pen_.width;
        double x0 = snapToPixel(x_, w);
        double y0 = snapToPixel(y_, w);
        double x1 = snapToPixel(x_ + width_, w);
        double y1 = snapToPixel(y_ + height_, w);
        // A side cut off lies beyond the reach, where it does not show.
        if (!cutRectangle(context, x0, y0, x1, y1))
            return;
        cairo_rectangle(context, x0, y0, x1 - x0, y1 - y0);
        pen_.colour.setSource(context);
        cairo_set_line_width(context, w);
        cairo_stroke(context);
    }
}

RO_RoundedRectangle::RO_RoundedRectangle(cairo_t* creator, double x, double y, double width,
                                         double height, std::int32_t radius, std::int32_t layer,
                                         const RenderPen& pen, const RenderBrush& brush)
    : RO_Rectangle(creator, x, y, width, height, layer, pen, brush), radius_(radius)
{
}

bool RO_RoundedRectangle::path(cairo_t* context, double x, double y) const
{
    // Corners cut off lie beyond the reach, where they do not show.
    double x0 = x, y0 = y, x1 = x + width(), y1 = y + height();
    if (!cutRectangle(context, x0, y0, x1, y1))
        return false;
    const double r = radius_;
    cairo_new_path(context);
    cairo_arc(context, x0 + r, y0 + r, r, M_PI, 1.5 * M_PI);
    cairo_arc(context, x1 - r, y0 + r, r, 1.5 * M_PI, 2 * M_PI);
    cairo_arc(context, x1 - r, y1 - r, r, 0, 0.5 * M_PI);
    cairo_arc(context, x0 + r, y1 - r, r, 0.5 * M_PI, M_PI);
    cairo_close_path(context);
    return true;
}

void RO_RoundedRectangle::draw(cairo_t* context) const
{
    if (brush().fills && path(context, x(), y())) {
        brush().colour.setSource(context);
        cairo_fill(context);
    }
    if (pen().strokes) {
        const int w = pen().width;
        if (!path(context, snapToPixel(x(), w), snapToPixel(y(), w)))
            return;
        pen().colour.setSource(context);
        cairo_set_line_width(context, w);
        cairo_stroke(context);
    }
}

RO_Circle::RO_Circle(cairo_t* creator, double x, double y, double radius, std::int32_t layer,
                     const RenderPen& pen, const RenderBrush& brush)
    : RenderOperation(creator, layer), x_(x), y_(y), radius_(radius), pen_(pen), brush_(brush)
{
}

std::optional<RenderBox> RO_Circle::box() const
{
    return RenderBox::around(x_, y_, x_ + 2 * radius_, y_ + 2 * radius_);
}

void RO_Circle::draw(cairo_t* context) const
{
    cairo_translate(context, x_ + radius_, y_ + radius_);
    cairo_arc(context, 0, 0, radius_, 0, 2 * M_PI);
    fillAndStroke(context, pen_, brush_);
}

RO_Triangle::RO_Triangle(cairo_t* creator, double x1, double y1, double x2, double y2, double x3,
                         double y3, std::int32_t layer, const RenderPen& pen,
                         const RenderBrush& brush)
    : RenderOperation(creator, layer), xs_{x1, x2, x3}, ys_{y1, y2, y3}, pen_(pen), brush_(brush)
{
}

RO_Triangle::RO_Triangle(cairo_t* creator, double cx, double cy, int side, std::int32_t layer,
                         const RenderPen& pen, const RenderBrush& brush)
    : RenderOperation(creator, layer), pen_(pen), brush_(brush)
{
    const double half = side / 2;
    const double r = half / std::sin(M_PI / 3);
    xs_[0] = cx;
    ys_[0] = cy - r;
    xs_[1] = cx + half;
    ys_[1] = cy + r / 2;
    xs_[2] = cx - half;
    ys_[2] = cy + r / 2;
}

RO_Triangle::RO_Triangle(cairo_t* creator, double cx, double cy, int side, double degrees,
                         std::int32_t layer, const RenderPen& pen, const RenderBrush& brush)
    : RO_Triangle(creator, cx, cy, side, layer, pen, brush)
{
    // Offsets are rounded to nearest with halves away from zero, so the
    // turned triangle stays symmetric about its centre whatever the sign of
    // an offset.
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (int i = 0; i < 3; ++i) {
        const double dx = xs_[i] - cx;
        const double dy = ys_[i] - cy;
        xs_[i] = cx + std::round(dx * c - dy * s);
        ys_[i] = cy + std::round(dx * s + dy * c);
    }
}

std::optional<RenderBox> RO_Triangle::box() const
{
    RenderBox box = RenderBox::around(xs_[0], ys_[0], xs_[1], ys_[1]);
    box.left = std::min(box.left, xs_[2]);
    box.right = std::max(box.right, xs_[2]);
    box.top = std::min(box.top, ys_[2]);
    box.bottom = std::max(box.bottom, ys_[2]);
    return box;
}

void RO_Triangle::draw(cairo_t* context) const
{
    cairo_move_to(context, xs_[0], ys_[0]);
    cairo_line_to(context, xs_[1], ys_[1]);
    cairo_line_to(context, xs_[2], ys_[2]);
    cairo_close_path(context);
    fillAndStroke(context, pen_, brush_);
}
