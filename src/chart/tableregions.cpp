/*
 * Hit testing for the header and cell regions of the table. Each test is const yet stores the part
 * it hit through setHitPart, so a region reports the result of its latest test, whichever of the
 * three ran last. clone() goes through the copy constructors, which clear that result.
 */
#include "chart/tableregions.h"

MR_CLCHeader::MR_CLCHeader(const Column& column, const MR_Rectangle& body, const MR_Rectangle& grip,
                           double z)
    : MouseRegion(ColumnHeader, z), column_(column), body_(body), grip_(grip)
{
}

MR_CLCHeader::MR_CLCHeader(const MR_CLCHeader& other)
    : MouseRegion(other), column_(other.column_), body_(other.body_), grip_(other.grip_)
{
    // Cleared after the base copy, so a part the source hit cannot carry over.
    setHitPart(Missed);
}

std::unique_ptr<MouseRegion> MR_CLCHeader::clone() const
{
    return std::make_unique<MR_CLCHeader>(*this);
}

bool MR_CLCHeader::contains(double x, double y) const
{
    const int part = grip_.contains(x, y) ? Grip : body_.contains(x, y) ? Body : Missed;
    setHitPart(part);
    return part != Missed;
}

bool MR_CLCHeader::intersects(const RegionRect& rect) const
{
    // A rectangle touching both parts reports Grip, even if it covers far more of the body.
    const int part = grip_.intersects(rect) ? Grip : body_.intersects(rect) ? Body : Missed;
    setHitPart(part);
    return part != Missed;
}

bool MR_CLCHeader::isInside(const RegionRect& rect) const
{
    // A rectangle ending exactly at the column's right edge holds the body but not the grip
    // astride that edge, so it gives Missed.
    const bool inside = grip_.isInside(rect) && body_.isInside(rect);
    setHitPart(inside ? Whole : Missed);
    return inside;
}

MR_CLCCell::MR_CLCCell(const Activity* activity, const Column& column, const MR_Rectangle& cell,
                       double z)
    : MouseRegion(TableCell, z), activity_(activity), column_(column), cell_(cell)
{
}

MR_CLCCell::MR_CLCCell(const MR_CLCCell& other)
    : MouseRegion(other),
      activity_(other.activity_),
      column_(other.column_),
      cell_(other.cell_),
      tooltip_(other.tooltip_)
{
    // 0 is also what record() stores for a miss; the tooltip is kept.
    setHitPart(0);
}

std::unique_ptr<MouseRegion> MR_CLCCell::clone() const
{
    return std::make_unique<MR_CLCCell>(*this);
}

MR_CLCActivityCode::MR_CLCActivityCode(const CodePath& path, double x, double y, double width,
                                       double height, double z)
    : MR_Rectangle(ActivityCodeGroup, x, y, width, height, z), path_(path)
{
}
