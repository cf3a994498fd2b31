/*
 * Runs a mouse drag of one end of an activity, either as a date change or as the drawing of a
 * relationship. The constructor copies the activity twice, into saved_ to put back and changed_ to
 * work on, and fixes the offsets and row band that onMouse tests on each event. Date steps write
 * changed_ into the model at once so that the views follow the drag. A release in date mode puts
 * saved_ back and submits the difference as one command, while a release in link mode creates
 * relationships. The destructor restores saved_ unless commit ran, so both abandoned and linking
 * drags leave the dates as they were.
 */
#include "view/activitydrag.h"

#include <algorithm>
#include <cmath>

#include <wx/event.h>

#include "app/embeddedgraphics.h"
#include "calendar/calendar.h"
#include "calendar/timerange.h"
#include "chart/activityregions.h"
#include "chart/networkregions.h"
#include "chart/schedulevisualizer.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/activitytimeeditor.h"
#include "organize/barorganization.h"
#include "project/projectdata.h"
#include "view/projectview.h"
#include "view/viewcommands.h"
#include "view/visualwindow.h"

using boost::posix_time::ptime;

namespace {

// The anchor the drawing gave the pressed bar or node: the activity's start
// as drawn, in the middle of its row.
RegionPoint anchorOf(const MouseRegion& region)
{
    if (region.kind() == MouseRegion::BarchartActivity) {
        const auto& bar = static_cast<const MR_BarchartActivity&>(region);
        return {bar.anchorX(), bar.anchorY()};
    }
    if (region.kind() == MouseRegion::NetworkActivity) {
        const auto& node = static_cast<const MR_NetworkActivity&>(region);
        return {node.anchorX(), node.anchorY()};
    }
    return {};
}

// moveStart does not hold the start of these types back to their finish.
bool isStartOnly(Activity::Type type)
{
    return type == Activity::StartMilestone || type == Activity::StartFlag;
}

// moveFinish does not push the finish of these types past their start.
bool isFinishOnly(Activity::Type type)
{
    return type == Activity::FinishMilestone || type == Activity::FinishFlag;
}

}  // namespace

// The first letter of the type comes from the dragged end, the second from the target's: dragging
// a finish onto a start gives FinishToStart.
Relationship::Type MA_ActivityDrag::linkType(bool fromStart, bool toStart)
{
    if (fromStart)
        return toStart ? Relationship::StartToStart : Relationship::StartToFinish;
    return toStart ? Relationship::FinishToStart : Relationship::FinishToFinish;
}

MA_ActivityDrag::MA_ActivityDrag(ProjectView* view, int type, const Activity* activity,
                                 const wxMouseEvent& press, const MouseRegion& region)
    : MouseAction(view, type),
      activity_(activity),
      saved_(*activity),
      changed_(*activity),
      canvas_(view ? view->getVisualWindow() : nullptr)
{
    const Activity::Type kind = activity->getType();
    cannotLink_ =
        kind == Activity::StartFlag || kind == Activity::FinishFlag || kind == Activity::Hammock;
    if (canvas_)
        canvas_->SetFocus();
    const wxPoint p =
        canvas_ ? canvas_->toLogical(press.GetX(), press.GetY()) : press.GetPosition();
    const RegionPoint r = anchorOf(region);
    // The offsets keep the grip steady: added to a later pointer position they give the dragged
    // end, not the pixel pressed. With the anchor at x 100 and a press at 97, offsetX_ is 4, so a
    // pointer at 120 asks for the date at 124.
    if (dragsStart()) {
        offsetX_ = r.x - p.x + 1;
        offsetY_ = r.y - p.y + 1;
        anchorX_ = r.x;
        anchorY_ = r.y;
    } else {
        // The region knows only where the start is drawn, so the finish is placed by adding the
        // drawn length. If start and finish map to 80 and 130, w is 50, and an anchor at 100 puts
        // the finish at 150. Without a visualizer w is 0 and the finish falls on the start's
        // anchor.
        const ScheduleVisualizer* visualizer = view ? view->getVisualizer() : nullptr;
        const double w = visualizer ? visualizer->timeToDevice(activity->currentFinish()) -
                                          visualizer->timeToDevice(activity->currentStart())
                                    : 0.0;
        anchorX_ = r.x + w;
        anchorY_ = r.y;
        offsetX_ = r.x - p.x + w;
        offsetY_ = r.y - p.y + 1;
    }

    // The row band, centred on the dragged end.
    const double centre = p.y + offsetY_;
    double half = 0;
    // Half the row height, taken from the zoomed line height for view type 1 and from the bar
    // organization otherwise. A line height of 40 at zoom 1 gives 20, so a centre of 200 makes a
    // band from 180 to 220. With neither view nor project the band has no height.
    if (view && view->getViewType() == 1) {
        const LayoutData* layout = view->activeLayout();
        const unsigned lineHeight = layout ? layout->networkLineHeight() : 40u;
        const auto h = static_cast<int>(std::trunc(lineHeight * view->getZoom(1)));
        half = dragsStart() ? static_cast<double>(h >> 1) : h / 2.0;
    } else if (ProjectData* project = view ? view->project() : nullptr) {
        half = project->barOrganization().barRowHeight() * 0.5;
    }
    bandTop_ = centre - half;
    bandBottom_ = centre + half;
    linkCursor_ = dragsStart() ? EmbeddedGraphics::cur_tie_start : EmbeddedGraphics::cur_tie_finish;
}

// Also runs after a link release, which leaves committed_ false; putting saved_ back is then
// harmless to the relationship because it concerns the activity's own data.
MA_ActivityDrag::~MA_ActivityDrag()
{
    if (committed_)
        return;
    restoreSaved();
    // Every window that may have shown the dragged dates shows the ones put
    // back: the chart, and the table (or the network's line numbers), which
    // may have been painted meanwhile with the dates of the drag.
    if (view() && view()->GetDocument())
        refresh(UpdateMask::ChartCanvas | UpdateMask::ViewWindows |
                (linkMode_ ? 0 : UpdateMask::ReorganizeCurrent));
}

MA_ActivityDragLeft::MA_ActivityDragLeft(ProjectView* view, const Activity* activity,
                                         const wxMouseEvent& press, const MouseRegion& region)
    : MA_ActivityDrag(view, ActivityDragLeft, activity, press, region)
{
}

MA_ActivityDragRight::MA_ActivityDragRight(ProjectView* view, const Activity* activity,
                                           const wxMouseEvent& press, const MouseRegion& region)
    : MA_ActivityDrag(view, ActivityDragRight, activity, press, region)
{
}

wxCursor MA_ActivityDrag::getCursor() const
{
    return linkMode_ ? linkCursor_ : wxCursor(wxCURSOR_SIZEWE);
}

Activity* MA_ActivityDrag::held() const
{
    // The manager is asked for the pointer first; activity_->getId() is read only once the
    // activity is known to be still in the schedule.
    ActivityManager* manager = view() ? view()->activityManager() : nullptr;
    if (!manager || manager->findActivityIterator(activity_) == manager->activitiesEnd())
        return nullptr;
    return manager->findActivity(activity_->getId());
}

void MA_ActivityDrag::restoreSaved()
{
    if (held())
        view()->activityManager()->updateActivity(saved_);
}

ptime MA_ActivityDrag::dataDate() const
{
    // A default ptime is not_a_date_time, which is_special() reports, so callers then apply no
    // lower limit.
    return view() ? view()->schedulingDataDate() : ptime();
}

bool MA_ActivityDrag::onMouse(wxMouseEvent& event, const MouseRegion* region)
{
    const wxPoint q =
        canvas_ ? canvas_->toLogical(event.GetX(), event.GetY()) : event.GetPosition();
    pointerX_ = dragsStart() ? q.x : q.x + static_cast<int>(std::trunc(offsetX_));
    pointerY_ = q.y;
    // The start drag tests the pointer's row corrected by the grip offset, the finish drag the raw
    // pointer row.
    const double testedY = dragsStart() ? q.y + offsetY_ : q.y;
    const bool link = (testedY < bandTop_ || testedY > bandBottom_ || event.ControlDown()) &&
                      !event.ShiftDown() && !cannotLink_;

    int mask = 0;
    if (event.LeftIsDown() && !event.LeftUp()) {
        if (link)
            mask |= hoverStep(region);
        else
            mask |= dateStep(static_cast<int>(std::trunc(q.x + offsetX_)));
    }
    // A release makes no date step of its own: commit submits what the last step with the button
    // down left in changed_.
    if (event.LeftUp()) {
        if (link)
            linkRelease(region);
        else
            commit();
        return true;
    }
    // Set only after the steps, because hoverStep reads the previous event's mode to notice that
    // linking has just begun.
    linkMode_ = link;
    if (throttle()) {
        mask |= autoScrollHorizontal(event, UpdateMask::ChildWindowB | UpdateMask::Table);
        mask |= autoScrollVertical(
            event, UpdateMask::ChildWindowC | UpdateMask::ChildWindowA | UpdateMask::Table);
    }
    if (mask != 0)
        refresh(mask);
    return false;
}

int MA_ActivityDrag::dateStep(int x)
{
    const ScheduleVisualizer* visualizer = view() ? view()->getVisualizer() : nullptr;
    if (!visualizer)
        return 0;
    const ptime t = visualizer->deviceToTime(x);
    // A position that maps to no ordinary time leaves the dates alone.
    if (t.is_special())
        return 0;
    return dragsStart() ? moveStart(t) : moveFinish(t);
}

int MA_ActivityDrag::moveStart(const ptime& requested)
{
    if (requested == changed_.currentFinish())
        return 0;
    Activity* model = held();
    if (!model)
        return 0;
    ptime t = requested;
    // The order of the two bounds decides conflicts. With a data date of the 10th and a last day
    // of the 5th, a request for the 3rd is first raised to the 10th and then lowered to the 5th.
    const ptime limit = dataDate();
    if (!limit.is_special() && t < limit)
        t = limit;
    // The finish bounds the start last: a finished activity lies wholly
    // before the data date, and raising its start to that date would put
    // the start after the finish.
    if (!isStartOnly(changed_.getType()))
        t = std::min(t, changed_.currentLast());
    ActivityManager& manager = *view()->activityManager();
    ActivityTimeEditor(&changed_, manager.calendarOf(model))
        .setCurrentStart(t, ActivityTimeEditor::KeepFinish);
    manager.updateActivity(changed_);
    // Reads back what the model now holds, so the next step and commit's comparison work from the
    // stored values.
    changed_ = *model;
    return UpdateMask::ChildWindowA | UpdateMask::ChartCanvas;
}

int MA_ActivityDrag::moveFinish(const ptime& requested)
{
    Activity* model = held();
    if (!model)
        return 0;
    ptime t = requested;
    // A finish dragged to or before the start becomes one base unit after it, so the bar keeps a
    // length.
    if (!isFinishOnly(changed_.getType()) && t <= changed_.currentStart()) {
        t = changed_.currentStart() + schedule::BaseSpan{1, changed_.getBaseUnit()};
    } else {
        const ptime limit = dataDate();
        if (!limit.is_special() && t < limit)
            t = limit;
    }
    ActivityManager& manager = *view()->activityManager();
    const auto calendar = manager.calendarOf(model);
    // The work already done stays the same.
    const int32_t done = changed_.atCompletionDuration().count - changed_.remainingDuration().count;
    ActivityTimeEditor(&changed_, calendar).setCurrentFinish(t, ActivityTimeEditor::KeepStart);
    if ((changed_.isStarted() || changed_.isFinished()) && calendar) {
        const schedule::BaseSpan work = calendar->workDuration(schedule::TimeRange(
            changed_.currentStart(), changed_.currentFinish(), changed_.getBaseUnit()));
        changed_.setRemainingDuration(schedule::BaseSpan{work.count - done, work.unit});
    }
    manager.updateActivity(changed_);
    changed_ = *model;
    return UpdateMask::ChartCanvas;
}

int MA_ActivityDrag::targetEnd(const MouseRegion* region, const Activity** target) const
{
    if (!region)
        return 0;
    const Activity* other = nullptr;
    int end = 0;
    if (region->kind() == MouseRegion::BarchartActivity) {
        other = static_cast<const MR_BarchartActivity*>(region)->activity();
        if (region->hitPart() == MR_BarchartActivity::StartHandle)
            end = 1;
        else if (region->hitPart() == MR_BarchartActivity::FinishHandle)
            end = 2;
    } else if (region->kind() == MouseRegion::NetworkActivity) {
        other = static_cast<const MR_NetworkActivity*>(region)->activity();
        if (region->hitPart() == MR_NetworkActivity::StartHandle)
            end = 1;
        else if (region->hitPart() == MR_NetworkActivity::FinishHandle)
            end = 2;
    }
    // The dragged activity is no target for itself, so no link can join it to itself.
    if (!other || other == activity_)
        return 0;
    if (target)
        *target = other;
    // Can be 0 although *target was filled, as over the middle of another bar; callers must test
    // the result before using the target.
    return end;
}

int MA_ActivityDrag::hoverStep(const MouseRegion* region)
{
    const int bits =
        dragsStart() ? UpdateMask::ChildWindowA | UpdateMask::ChartCanvas : UpdateMask::ChartCanvas;
    // Done once on entering link mode: the model gets its old dates back, and changed_ is reset so
    // that a return to the band starts from them.
    if (!linkMode_) {
        // Linking leaves the dates as they were.
        restoreSaved();
        changed_ = saved_;
    }
    const int end = targetEnd(region, nullptr);
    overTarget_ = end != 0;
    // The cursor previews the relationship type that linkRelease would create at this spot.
    if (end == 0)
        linkCursor_ =
            dragsStart() ? EmbeddedGraphics::cur_tie_start : EmbeddedGraphics::cur_tie_finish;
    else if (dragsStart())
        linkCursor_ = end == 1 ? EmbeddedGraphics::cur_tie_ss : EmbeddedGraphics::cur_tie_sf;
    else
        linkCursor_ = end == 1 ? EmbeddedGraphics::cur_tie_fs : EmbeddedGraphics::cur_tie_ff;
    return bits;
}

void MA_ActivityDrag::linkRelease(const MouseRegion* region)
{
    Activity* predecessor = held();
    ActivityManager* manager = view() ? view()->activityManager() : nullptr;
    if (!predecessor || !manager)
        return;
    const Activity* target = nullptr;
    const int end = targetEnd(region, &target);
    if (end != 0) {
        // The region offers only a const activity; the manager's own object is looked up by
        // identifier for the relationship.
        Activity* successor = manager->findActivity(target->getId());
        if (!successor)
            return;
        Relationship link(predecessor, successor);
        link.setType(linkType(dragsStart(), end == 1));
        viewcommands::createRelationships(*view(), {link});
        relationshipMade_ = true;
        return;
    }
    const bool emptySpace = !region || (region->kind() != MouseRegion::BarchartActivity &&
                                        region->kind() != MouseRegion::NetworkActivity);
    if (!emptySpace)
        return;  // the activity itself, or a part that is no end
    // The user picks the successors in a dialog; the slot is locked while it
    // is open so that nothing drops this action under it.
    ActiveMouseAction::setLocked(true);
    // While the canvas holds the capture, mouse input goes to it and not to the dialog about to
    // open.
    if (canvas_ && canvas_->HasCapture())
        canvas_->ReleaseMouse();
    const auto chosen = view()->chooseSuccessors(
        *predecessor, dragsStart() ? Relationship::StartToStart : Relationship::FinishToStart);
    if (chosen && !chosen->empty())
        viewcommands::createRelationships(*view(), *chosen);
    relationshipMade_ = true;
    ActiveMouseAction::setLocked(false);
}

void MA_ActivityDrag::commit()
{
    Activity* model = held();
    const bool moved = dragsStart() ? changed_.currentStart() != saved_.currentStart()
                                    : changed_.currentLast() != saved_.currentLast();
    if (model && moved) {
        // The model still carries the provisional dates. They are taken back first so that the
        // command finds the activity as it was before the drag and makes the whole change itself.
        view()->activityManager()->updateActivity(saved_);
        viewcommands::changeActivity(*view(), *model, changed_);
    }
    // Set even when nothing moved; it tells the destructor not to put saved_ back over the result.
    committed_ = true;
}
