#include "chart/mouseregions.h"

#include <algorithm>

#include "model/activity.h"

bool MR_Rectangle::contains(double px, double py) const
{
    return px >= x_ && px < x_ + width_ && py >= y_ && py < y_ + height_;
}

MR_RoundedRectangle::MR_RoundedRectangle(int32_t kind, double x, double y, double width,
                                         double height, double radius, double z)
    : MR_Rectangle(kind, x, y, width, height, z),
      radius_(std::max(0.0, std::min({radius, width / 2, height / 2})))
{
}

bool MR_RoundedRectangle::contains(double px, double py) const
{
    if (!MR_Rectangle::contains(px, py))
        return false;
    const double r = radius_;
    if (r <= 0)
        return true;
    // The centre of the corner circle nearest the point, when the point lies
    // in a corner square.
    double cx = px;
    double cy = py;
    if (px < x() + r)
        cx = x() + r;
    else if (px > x() + width() - r)
        cx = x() + width() - r;
    if (py < y() + r)
        cy = y() + r;
    else if (py > y() + height() - r)
        cy = y() + height() - r;
    if (cx == px || cy == py)
        return true;
    const double dx = px - cx;
    const double dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

bool MR_Line::near(double px, double py) const
{
    const double dx = to_.x - from_.x;
    const double dy = to_.y - from_.y;
    const double length2 = dx * dx + dy * dy;
    double t = 0.0;
    if (length2 > 0.0)
        t = std::clamp(((px - from_.x) * dx + (py - from_.y) * dy) / length2, 0.0, 1.0);
    const double ex = from_.x + t * dx - px;
    const double ey = from_.y + t * dy - py;
    return ex * ex + ey * ey <= kTolerance * kTolerance;
}

MR_BarchartActivity::MR_BarchartActivity(const VisualizerView* view, const Activity* activity,
                                         double anchorX, double anchorY,
                                         const MR_Rectangle& startHandle,
                                         const MR_Rectangle& finishHandle, const MR_Rectangle& bar,
                                         double z)
    : MouseRegion(BarchartActivity, z),
      view_(view),
      activity_(activity),
      anchorX_(anchorX),
      anchorY_(anchorY),
      startHandle_(startHandle),
      finishHandle_(finishHandle),
      bar_(bar)
{
}

int MR_BarchartActivity::hitTest(double px, double py) const
{
    const bool startOnly = activity_ && (activity_->getType() == Activity::StartMilestone ||
                                         activity_->getType() == Activity::StartFlag);
    if (!startOnly && finishHandle_.contains(px, py))
        return FinishHandle;
    if (startHandle_.contains(px, py))
        return StartHandle;
    if (bar_.contains(px, py))
        return Bar;
    return 0;
}

MR_Relationship::MR_Relationship(const Activity* predecessor, const Activity* successor,
                                 int32_t type, std::vector<MR_Line> lines, double z)
    : MouseRegion(Relationship, z),
      predecessor_(predecessor),
      successor_(successor),
      type_(type),
      lines_(std::move(lines))
{
}

int MR_Relationship::hitTest(double px, double py) const
{
    for (const MR_Line& line : lines_) {
        if (line.near(px, py))
            return 1;
    }
    return 0;
}

MR_BalloonNote::MR_BalloonNote(ChartBalloonNote* note, const MR_RoundedRectangle& area, double z)
    : MR_RoundedRectangle(BalloonNote, area.x(), area.y(), area.width(), area.height(),
                          area.radius(), z),
      note_(note)
{
}

MR_BalloonNoteButton::MR_BalloonNoteButton(ChartBalloonNote* note, const MR_RoundedRectangle& area,
                                           int32_t button, double z)
    : MR_RoundedRectangle(BalloonNoteButton, area.x(), area.y(), area.width(), area.height(),
                          area.radius(), z),
      note_(note),
      button_(button)
{
}

void MouseRegionList::add(std::unique_ptr<MouseRegion> region)
{
    if (!region)
        return;
    regions_.push_back(std::move(region));
    sorted_ = false;
}

void MouseRegionList::clear()
{
    regions_.clear();
    sorted_ = true;
}

void MouseRegionList::sort()
{
    std::stable_sort(regions_.begin(), regions_.end(),
                     [](const std::unique_ptr<MouseRegion>& a,
                        const std::unique_ptr<MouseRegion>& b) { return a->z() < b->z(); });
    sorted_ = true;
}

const MouseRegion* MouseRegionList::hitTest(double x, double y, int* part)
{
    if (!sorted_)
        sort();
    for (const auto& region : regions_) {
        const int hit = region->hitTest(x, y);
        if (hit != 0) {
            if (part)
                *part = hit;
            return region.get();
        }
    }
    if (part)
        *part = 0;
    return nullptr;
}
