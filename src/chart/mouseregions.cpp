/*
 * Answers geometric questions about hit areas: whether a point lies in a shape, whether a shape
 * meets a rectangle, and whether it lies wholly inside one. Rounded rectangles and circles share
 * one disc test, while triangles and lines rest on the sign of a cross product. The list owns the
 * regions and asks them these questions through the virtual tests, in list order. A point search
 * therefore gives the topmost region only if the list was sorted after the last addition. The
 * pointers it hands out are borrowed and end with the next reset.
 */
#include "chart/mouseregions.h"

#include <algorithm>
#include <cmath>

namespace {

// The sign tells on which side of u the vector v points; zero means that they are parallel or that
// one has no length.
double crossOf(double ux, double uy, double vx, double vy)
{
    return ux * vy - uy * vx;
}

// The circle rule: a disc of radius r about (cx, cy) meets the rectangle.
bool discMeets(double cx, double cy, double r, const RegionRect& q)
{
    if (q.contains(cx, cy))
        return true;
    const double right = q.x + q.width;
    const double bottom = q.y + q.height;
    // With the centre straight above or below the rectangle, the nearest point lies on a
    // horizontal edge, so the vertical distance alone decides.
    if (cx >= q.x && cx <= right)
        return std::min(std::fabs(cy - q.y), std::fabs(cy - bottom)) <= r;
    if (cy >= q.y && cy <= bottom)
        return std::min(std::fabs(cx - q.x), std::fabs(cx - right)) <= r;
    // Only the diagonal positions are left, where a corner is nearest. For a rectangle from (0, 0)
    // to (10, 10), a centre at (13, 14) is hypot(3, 4) = 5 away, so a radius of 5 just touches.
    const double nx = cx < q.x ? q.x : right;
    const double ny = cy < q.y ? q.y : bottom;
    return std::hypot(cx - nx, cy - ny) <= r;
}

}  // namespace

// --- Rounded rectangle ---------------------------------------------------------

MR_RoundedRectangle::MR_RoundedRectangle(double x, double y, double width, double height,
                                         double radius, double z)
    : MR_Rectangle(RoundedRectangle, x, y, width, height, z),
      radius_(std::max(0.0, std::min({radius, width / 2, height / 2})))
{
}

bool MR_RoundedRectangle::contains(double px, double py) const
{
    if (!MR_Rectangle::contains(px, py))
        return false;
    const double r = radius_;
    // This band and the next form a cross that covers everything but the four corner squares.
    if (px >= x() + r && px <= x() + width() - r)
        return true;
    if (py >= y() + r && py <= y() + height() - r)
        return true;
    const double left = x() + r;
    const double right = x() + width() - r;
    const double top = y() + r;
    const double bottom = y() + height() - r;
    // Testing all four centres gives no false hit, since a point in one corner square is nearest
    // to that corner's own centre. With a 20 by 20 rectangle at the origin and radius 5, (2, 2) is
    // 4.24 from (5, 5) and hits; (1, 1) is 5.66 away and misses.
    for (const auto& [cx, cy] : {std::pair{left, top}, std::pair{right, top},
                                 std::pair{left, bottom}, std::pair{right, bottom}}) {
        if (std::hypot(px - cx, py - cy) <= r)
            return true;
    }
    return false;
}

bool MR_RoundedRectangle::intersects(const RegionRect& q) const
{
    if (!rect().overlaps(q))
        return false;
    const double r = radius_;
    // The corner centres are cut to whole units here, 10.5 + 5 giving 15, whereas contains() keeps
    // the fraction.
    const double left = std::trunc(x() + r);
    const double right = std::trunc(x() + width() - r);
    const double top = std::trunc(y() + r);
    const double bottom = std::trunc(y() + height() - r);
    if (RegionRect{left, top, right - left, bottom - top}.overlaps(q))
        return true;
    // The full-height and full-width strips are the rounded shape without its corners; what meets
    // neither can only touch a corner disc.
    if (RegionRect{x() + r, y(), width() - 2 * r, height()}.overlaps(q) ||
        RegionRect{x(), y() + r, width(), height() - 2 * r}.overlaps(q))
        return true;
    return discMeets(left, top, r, q) || discMeets(right, top, r, q) ||
           discMeets(left, bottom, r, q) || discMeets(right, bottom, r, q);
}

// --- Circle --------------------------------------------------------------------

bool MR_Circle::contains(double px, double py) const
{
    return std::hypot(px - centre_.x, py - centre_.y) <= radius_;
}

bool MR_Circle::intersects(const RegionRect& q) const
{
    return discMeets(centre_.x, centre_.y, radius_, q);
}

bool MR_Circle::isInside(const RegionRect& q) const
{
    // The disc lies in the rectangle exactly when its bounding square does.
    return RegionRect{centre_.x - radius_, centre_.y - radius_, 2 * radius_, 2 * radius_}.liesIn(q);
}

// --- Triangle ------------------------------------------------------------------

bool MR_Triangle::contains(double px, double py) const
{
    // Each product places the point against one edge, taken in turn round the triangle, so either
    // winding works. For (0, 0), (10, 0), (0, 10) and the point (2, 2) they are 60, 20 and 20.
    // Equal signs mean inside; the strict comparison keeps points on an edge out.
    const double c1 = crossOf(c_.x - b_.x, c_.y - b_.y, px - b_.x, py - b_.y);
    const double c2 = crossOf(b_.x - a_.x, b_.y - a_.y, px - a_.x, py - a_.y);
    const double c3 = crossOf(a_.x - c_.x, a_.y - c_.y, px - c_.x, py - c_.y);
    return c1 * c2 > 0 && c1 * c3 > 0;
}

bool MR_Triangle::intersects(const RegionRect& q) const
{
    // Through the virtual test, as a sizer handle may refine it.
    if (contains(q.x, q.y) || contains(q.x + q.width, q.y) || contains(q.x, q.y + q.height) ||
        contains(q.x + q.width, q.y + q.height))
        return true;
    return q.contains(a_.x, a_.y) || q.contains(b_.x, b_.y) || q.contains(c_.x, c_.y);
}

bool MR_Triangle::isInside(const RegionRect& q) const
{
    // A rectangle is convex, so holding the three corners means holding the whole triangle.
    return q.contains(a_.x, a_.y) && q.contains(b_.x, b_.y) && q.contains(c_.x, c_.y);
}

// --- Line ----------------------------------------------------------------------

bool segmentsCross(const RegionPoint& a, const RegionPoint& b, const RegionPoint& c,
                   const RegionPoint& d)
{
    const double abx = b.x - a.x;
    const double aby = b.y - a.y;
    const double cdx = d.x - c.x;
    const double cdy = d.y - c.y;
    // This also turns away segments without length and those that overlap on one line.
    if (crossOf(abx, aby, cdx, cdy) == 0)
        return false;
    const double d1 = crossOf(abx, aby, c.x - a.x, c.y - a.y);
    const double d2 = crossOf(abx, aby, d.x - a.x, d.y - a.y);
    const double d3 = crossOf(cdx, cdy, a.x - c.x, a.y - c.y);
    const double d4 = crossOf(cdx, cdy, b.x - c.x, b.y - c.y);
    // Negating the comparison lets a zero product through, which is how an end on the other line
    // counts. With ab from (0, 0) to (10, 0) and cd from (5, 0) to (5, 5), d1 is 0 and d3, d4 are
    // 25 and -25, so they cross.
    return !(d1 * d2 > 0) && !(d3 * d4 > 0);
}

bool MR_Line::contains(double px, double py) const
{
    const double length = std::ceil(std::hypot(from_.x - to_.x, from_.y - to_.y));
    // A line without length is never hit, and the division below needs a length other than zero.
    if (length == 0)
        return false;
    // The projection's place along the segment, from `to` (0) to `from` (1).
    const double t =
        ((py - to_.y) * (from_.y - to_.y) + (from_.x - to_.x) * (px - to_.x)) / (length * length);
    if (!(t >= 0 && t <= 1))
        return false;
    const double nx = std::ceil(to_.x + t * (from_.x - to_.x));
    const double ny = std::ceil(to_.y + t * (from_.y - to_.y));
    // Rounding up makes the tolerance work in whole units: beside a horizontal line at y = 0, a
    // point at 1.4 counts as 2 away and hits, one at 2.4 counts as 3 and misses.
    return std::ceil(std::hypot(nx - std::ceil(px), ny - std::ceil(py))) <= kTolerance;
}

bool MR_Line::intersects(const RegionRect& q) const
{
    const RegionPoint tl{q.x, q.y};
    const RegionPoint tr{q.x + q.width, q.y};
    const RegionPoint bl{q.x, q.y + q.height};
    const RegionPoint br{q.x + q.width, q.y + q.height};
    return segmentsCross(from_, to_, tl, tr) || segmentsCross(from_, to_, tl, bl) ||
           segmentsCross(from_, to_, bl, br) || segmentsCross(from_, to_, tr, br);
}

bool MR_Line::isInside(const RegionRect& q) const
{
    return q.contains(from_.x, from_.y) && q.contains(to_.x, to_.y);
}

// --- List ----------------------------------------------------------------------

bool MouseRegionList::add(std::unique_ptr<MouseRegion> region)
{
    if (!region)
        return false;
    regions_.push_back(std::move(region));
    // The new region may belong before others, so the order has to be made anew.
    sorted_ = false;
    return true;
}

void MouseRegionList::reset()
{
    // Pointers returned by earlier searches dangle from here on.
    regions_.clear();
    sorted_ = false;
}

void MouseRegionList::sort()
{
    // The sort must be stable: among regions of equal z the one added first comes first, and
    // find() returns it.
    std::stable_sort(regions_.begin(), regions_.end(),
                     [](const std::unique_ptr<MouseRegion>& a,
                        const std::unique_ptr<MouseRegion>& b) { return a->getZ() < b->getZ(); });
    sorted_ = true;
}

MouseRegion* MouseRegionList::find(double x, double y, int32_t kind) const
{
    for (const auto& region : regions_) {
        // The geometric test comes before the kind check on purpose of its side effect: a region
        // of another kind also records its hit part.
        if (region->contains(x, y) && (kind == 0 || region->kind() == kind))
            return region.get();
    }
    return nullptr;
}

std::vector<MouseRegion*> MouseRegionList::findAll(double x, double y, int32_t kind) const
{
    std::vector<MouseRegion*> out;
    for (const auto& region : regions_) {
        // There is no early end, so every region's point test runs, including those behind the
        // first hit.
        if (region->contains(x, y) && (kind == 0 || region->kind() == kind))
            out.push_back(region.get());
    }
    return out;
}

std::vector<MouseRegion*> MouseRegionList::findAllIntersecting(const RegionRect& rect,
                                                               int32_t kind) const
{
    std::vector<MouseRegion*> out;
    for (const auto& region : regions_) {
        if (region->intersects(rect) && (kind == 0 || region->kind() == kind))
            out.push_back(region.get());
    }
    return out;
}

std::vector<MouseRegion*> MouseRegionList::findAllInside(const RegionRect& rect, int32_t kind) const
{
    std::vector<MouseRegion*> out;
    for (const auto& region : regions_) {
        if (region->isInside(rect) && (kind == 0 || region->kind() == kind))
            out.push_back(region.get());
    }
    return out;
}
