/*
 * Gives the checker and loop notes their wording, their place on the chart and the tests that tell
 * one note from another. Lookups begin at schedule(), which turns the weak storepoint reference
 * into an activity manager or null; the activity or relationship is then found by its identifier,
 * and anchorIn hands one of the activity's dates to pointAt. Nothing found is kept between calls,
 * so a failed lookup gives null, false or the point (-1, -1) instead of a stale pointer.
 */
#include "view/viewballoonnotes.h"

#include <cmath>

#include "chart/schedulevisualizer.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/constraint.h"
#include "model/storepoint.h"

namespace {

// The finding number is the index, so the order must stay in step with the numbers anchorIn tests:
// index 5 is the lag entry, index 6 the constraint entry.
const struct {
    const char* title;
    const char* text;
} kFindings[] = {
    {"ZAV Ivizozi: Open Start",
     "Numerous Start Points can result in an improper calculation of float "
     "and negatively skew the Critical Path, review the logic and see if "
     "these can be tied in better."},
    {"ZAV Ivizozi: Open Finish",
     "Numerous Finish Points can result in an improper calculation of float "
     "and negatively skew the Critical Path, review the logic and see if "
     "these can be tied in better."},
    {"ZAV Ivizozi: Excessive Free Float",
     "This can indicate that more detail needs to be added to the schedule "
     "or that relationships need to be reviewed for accuracy."},
    {"ZAV Ivizozi: Excessive Total Float",
     "This can indicate that more detail needs to be added to the schedule "
     "or that relationships need to be reviewed for accuracy."},
    {"ZAV Ivizozi: Excessive Duration",
     "This can typically be solved by breaking the activity into more detail."},
    {"ZAV Ivizozi: Excessive Lag",
     "Lag should be used sparingly and in most cases could be replaced by "
     "an activity such as curing concrete or letting paint dry."},
    {"ZAV Ivizozi: Unexplained Constraint",
     "Constraints can make it difficult to follow the logic of a schedule "
     "leading to ineffective schedules. While constraints are useful in some "
     "places, they should be kept at a minimum."},
};

// Bits 12, 14 and 16. Like the two bits of kYesNo (8 and 9) they lie inside the range that
// sameOnTheChart compares.
constexpr int32_t kAlwaysOffered = 0x15000;  // Recheck, Skip, Stop
constexpr int32_t kYesNo = 0x300;

// Picks the end of the bar a constraint note points at. Any type not listed, an activity without a
// constraint included, counts as the finish.
bool startsWithConstraint(const Activity& activity)
{
    switch (activity.getConstraint().type) {
        case Constraint::MustStartOn:
        case Constraint::StartNoEarlier:
        case Constraint::StartNoLater:
            return true;
        default:
            return false;
    }
}

// x at the time (rounded, halves up), y the stored anchor of the view type.
wxRealPoint pointAt(const ScheduleVisualizer& visualizer,
                    const boost::posix_time::ptime& time, const BalloonNote& note, int viewType)
{
    // A time that is not a date, or is infinite, has no place on the scale; the result is the same
    // point as for a missing activity.
    if (time.is_special())
        return {-1.0, -1.0};
    // Floor keeps the rounding in one direction on both sides of zero: 10.5 gives 11 and -2.5
    // gives -2, where std::round would give -3.
    const double x = std::floor(visualizer.timeToDevice(time) + 0.5);
    return {x, double(note.anchor(viewType == 1 ? 1 : 0))};
}

// The buttons (style bits 8 to 19), title and text agree when the other
// note is drawn on the chart too.
bool sameOnTheChart(const ChartBalloonNote& note, const BalloonNote& other)
{
    // A note that is not drawn on the chart has no buttons or wording to compare, so the caller's
    // own identity test decides alone.
    const auto* drawn = dynamic_cast<const ChartBalloonNote*>(&other);
    if (!drawn)
        return true;
    // The mask drops bits 0 to 7 and 20 upwards: styles 0x15000 and 0x15001 count as the same,
    // 0x15000 and 0x15100 do not.
    return (note.styleMask() & 0xFFF00) == (drawn->styleMask() & 0xFFF00) &&
           note.title() == drawn->title() && note.text() == drawn->text();
}

}  // namespace

wxString checkerNoteTitle(int finding)
{
    return finding >= 0 && finding < int(std::size(kFindings)) ? kFindings[finding].title : "";
}

wxString checkerNoteText(int finding)
{
    return finding >= 0 && finding < int(std::size(kFindings)) ? kFindings[finding].text : "";
}

ActivityManager* ViewNoteState::schedule() const
{
    // The lock lasts only until this function returns, and the raw pointer handed out does not
    // keep the storepoint alive. Callers use it at once and ask again the next time.
    const std::shared_ptr<Storepoint> storepoint = storepoint_.lock();
    return storepoint ? storepoint->activityManager() : nullptr;
}

// --- Checker notes ---------------------------------------------------------------

ViewCpmNote::ViewCpmNote(const std::shared_ptr<Storepoint>& storepoint,
                         const wxString& activityId, int finding, int32_t buttons)
    : BN_CPM(activityId, finding), ViewNoteState(buttons | kAlwaysOffered, storepoint)
{
}

bool ViewCpmNote::isSameAs(const BalloonNote& other) const
{
    return BN_CPM::isSameAs(other) && sameOnTheChart(*this, other);
}

const Activity* ViewCpmNote::currentActivity() const
{
    ActivityManager* manager = schedule();
    return manager ? manager->findActivity(activityId()) : nullptr;
}

wxRealPoint ViewCpmNote::anchorIn(const ScheduleVisualizer& visualizer, int viewType) const
{
    const Activity* activity = currentActivity();
    if (!activity)
        return {-1.0, -1.0};
    // Finding 0 points at the start, 1 to 5 at the finish, and 6 at the end its constraint holds:
    // StartNoLater gives the start. A number outside 0 to 6 falls back to the start.
    bool atStart = true;
    if (finding() >= 1 && finding() <= 5)
        atStart = false;
    else if (finding() == 6)
        atStart = startsWithConstraint(*activity);
    return pointAt(visualizer, atStart ? activity->currentStart() : activity->currentFinish(),
                   *this, viewType);
}

// --- Loop notes --------------------------------------------------------------------

ViewLoopNote::ViewLoopNote(const std::shared_ptr<Storepoint>& storepoint,
                           const Relationship& relationship, bool atStart)
    : BN_Loop(relationship), ViewNoteState(kYesNo, storepoint),
      predecessorId_(relationship.getPredecessor() ? relationship.getPredecessor()->getId()
                                                   : wxString()),
      successorId_(relationship.getSuccessor() ? relationship.getSuccessor()->getId()
                                               : wxString()),
      type_(relationship.getType()), lag_(relationship.getLag()), atStart_(atStart)
{
}

// Searches the predecessor's successor list and copies the first match into `out`, which is left
// untouched on false. Type and lag are matched as well as the successor, since one pair of
// activities can be linked more than once; a relationship whose lag was edited after the note was
// made therefore counts as gone.
bool ViewLoopNote::currentRelationship(Relationship& out) const
{
    ActivityManager* manager = schedule();
    const Activity* predecessor = manager ? manager->findActivity(predecessorId_) : nullptr;
    if (!predecessor)
        return false;
    for (const Relationship& r : predecessor->successors())
        if (r.getSuccessor() && r.getSuccessor()->getId() == successorId_ &&
            r.getType() == type_ && r.getLag() == lag_) {
            out = r;
            return true;
        }
    return false;
}

bool ViewLoopNote::isSameAs(const BalloonNote& other) const
{
    // The relationship is compared by its ends' identifiers: the activities
    // the copy points at may have gone.
    const auto* loop = dynamic_cast<const ViewLoopNote*>(&other);
    if (!loop)
        return BN_Loop::isSameAs(other);
    // The end the note points at, atStart_, takes no part: two notes on one relationship are the
    // same even if one points at the start and the other at the finish.
    return loop->predecessorId_ == predecessorId_ && loop->successorId_ == successorId_ &&
           loop->type_ == type_ && loop->lag_ == lag_ && sameOnTheChart(*this, other);
}

wxString ViewLoopNote::text() const
{
    // Built from the stored identifiers alone, so the question stays readable after either
    // activity has been deleted.
    return "The relationship from " + predecessorId_ + " to " + successorId_ +
           " seems to be causing a loop in the schedule. "
           "Do you want to delete the relationship?";
}

bool ViewLoopNote::isBalloonPlaced() const
{
    // Only the existence of the relationship matters here; the copy is thrown away.
    Relationship current;
    return isPlaced() && currentRelationship(current);
}

wxRealPoint ViewLoopNote::anchorIn(const ScheduleVisualizer& visualizer, int viewType) const
{
    // Needs the predecessor only, so a point still comes back after the relationship itself has
    // gone; isBalloonPlaced makes the stricter test.
    ActivityManager* manager = schedule();
    const Activity* predecessor = manager ? manager->findActivity(predecessorId_) : nullptr;
    if (!predecessor)
        return {-1.0, -1.0};
    return pointAt(visualizer,
                   atStart_ ? predecessor->currentStart() : predecessor->currentFinish(), *this,
                   viewType);
}
