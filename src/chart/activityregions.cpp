/*
 * Hit testing and tooltips for the bar chart's activities and relationship lines. A bar region
 * tests its own copies of two handles and a bar and stores which one matched; its tooltip then
 * reads that stored part, so a hit test has to come before the tooltip request. A relationship
 * region combines the answers of its line pieces and stores no part. Activities and the view are
 * plain pointers that must stay valid as long as a region or its clone is used.
 */
#include "chart/activityregions.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "chart/visualizerview.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/milestoneday.h"
#include "model/relationship.h"
#include "project/projectdata.h"

wxString activityEndTooltip(const VisualizerView* view, const Activity& activity, bool start)
{
    // Without a view or a project the chain ends in null pointers, and the date falls back to
    // Boost's simple text form instead of the project's format.
    const ProjectData* project = view ? view->visualizedProject() : nullptr;
    // A milestone's end names the day the table names it by.
    const LayoutData* layout = project ? project->activeLayout() : nullptr;
    const MilestoneDays days(layout ? layout->storepoint() : nullptr);
    const boost::posix_time::ptime t = start ? days.start(activity, activity.currentStart())
                                             : days.last(activity, activity.currentLast());
    const wxString date =
        project ? project->formatDate(t) : wxString(boost::posix_time::to_simple_string(t));
    return activity.getId() + (start ? " Start: " : " Finish: ") + date;
}

// --- Bar ---------------------------------------------------------------------------

MR_BarchartActivity::MR_BarchartActivity(const VisualizerView* view, const Activity* activity,
                                         double anchorX, double anchorY,
                                         const MouseRegion& startHandle,
                                         const MouseRegion& finishHandle, const MouseRegion& bar,
                                         double z)
    : MouseRegion(BarchartActivity, z),
      view_(view),
      activity_(activity),
      anchorX_(anchorX),
      anchorY_(anchorY),
      startHandle_(startHandle.clone()),
      finishHandle_(finishHandle.clone()),
      bar_(bar.clone())
{
}

// The shapes are held by unique_ptr, so a copy must clone them; the view and activity pointers are
// shared. A field added to the class has to be copied here too, since clone() relies on this
// constructor.
MR_BarchartActivity::MR_BarchartActivity(const MR_BarchartActivity& other)
    : MouseRegion(other),
      view_(other.view_),
      activity_(other.activity_),
      anchorX_(other.anchorX_),
      anchorY_(other.anchorY_),
      startHandle_(other.startHandle_->clone()),
      finishHandle_(other.finishHandle_->clone()),
      bar_(other.bar_->clone())
{
}

std::unique_ptr<MouseRegion> MR_BarchartActivity::clone() const
{
    return std::make_unique<MR_BarchartActivity>(*this);
}

bool MR_BarchartActivity::contains(double x, double y) const
{
    // Without an activity, the usual order applies, finish handle first.
    const bool startOnly = activity_ && (activity_->getType() == Activity::StartMilestone ||
                                         activity_->getType() == Activity::StartFlag);
    int part = 0;
    if (!startOnly && finishHandle_->contains(x, y))
        part = FinishHandle;
    else if (startHandle_->contains(x, y))
        part = StartHandle;
    else if (bar_->contains(x, y))
        part = Bar;
    // A miss stores 0, which clears the part left by an earlier test.
    setHitPart(part);
    return part != 0;
}

bool MR_BarchartActivity::intersects(const RegionRect& rect) const
{
    int part = 0;
    if (finishHandle_->intersects(rect))
        part = FinishHandle;
    else if (startHandle_->intersects(rect))
        part = StartHandle;
    else if (bar_->intersects(rect))
        part = Bar;
    setHitPart(part);
    return part != 0;
}

bool MR_BarchartActivity::isInside(const RegionRect& rect) const
{
    // Only the bar counts, so handles may stick out of the rectangle. Storing Whole makes
    // getTooltip give the id and description rather than a date.
    const bool inside = bar_->isInside(rect);
    setHitPart(inside ? Whole : 0);
    return inside;
}

wxString MR_BarchartActivity::getTooltip() const
{
    if (!activity_)
        return {};
    // The part comes from the latest contains, intersects or isInside call on this same object.
    if (hitPart() == StartHandle || hitPart() == FinishHandle)
        return activityEndTooltip(view_, *activity_, hitPart() == StartHandle);
    if (activity_->getDescription().empty())
        return activity_->getId();
    return wxString::Format("%s - %s", activity_->getId(), activity_->getDescription());
}

// --- Relationship ------------------------------------------------------------------

MR_Relationship::MR_Relationship(const Activity* predecessor, const Activity* successor,
                                 int32_t type, std::vector<MR_Line> lines, double z)
    : MouseRegion(Relationship, z),
      predecessor_(predecessor),
      successor_(successor),
      type_(type),
      lines_(std::move(lines))
{
}

std::unique_ptr<MouseRegion> MR_Relationship::clone() const
{
    // The implicit copy is enough: the line pieces are held by value.
    return std::make_unique<MR_Relationship>(*this);
}

bool MR_Relationship::contains(double x, double y) const
{
    for (const MR_Line& line : lines_)
        if (line.contains(x, y))
            return true;
    return false;
}

bool MR_Relationship::intersects(const RegionRect& rect) const
{
    for (const MR_Line& line : lines_)
        if (line.intersects(rect))
            return true;
    return false;
}

bool MR_Relationship::isInside(const RegionRect& rect) const
{
    // One piece outside settles it, whereas one piece hit is enough for contains and intersects.
    for (const MR_Line& line : lines_)
        if (!line.isInside(rect))
            return false;
    return true;
}

wxString MR_Relationship::getTooltip() const
{
    // A missing end leaves its id blank, as in " to B200 (...)".
    return wxString::Format("%s to %s (%s)", predecessor_ ? predecessor_->getId() : wxString(),
                            successor_ ? successor_->getId() : wxString(),
                            relationshipTypeName(static_cast<Relationship::Type>(type_)));
}
