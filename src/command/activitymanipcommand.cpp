/*
 * Applies one activity's edited values as an undoable step. Do first brings the activity's
 * relationships to types that its new type allows, then writes the values, shifts the cost between
 * accounts and sets the calendar. The relationships it re-typed or removed and the calendar it
 * replaced are recorded for Undo, so Undo depends on what the last Do left behind. Both directions
 * end by announcing an update mask worked out from the difference between before_ and after_.
 */
#include "command/activitymanipcommand.h"

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/relationshiprules.h"

namespace {

bool sameConstraint(const Constraint& a, const Constraint& b)
{
    return a.type == b.type && a.datetime == b.datetime;
}

}  // namespace

ActivityManipCommand::ActivityManipCommand(const Activity& before, CommandView* view)
    : wxCommand(true, "Activity Change"),
      before_(before),
      after_(before),
      view_(view),
      storepoint_(view)
{
    // Marks the edited values as not yet given: Do refuses this identifier, so a command submitted
    // before setChangedActivity changes nothing.
    after_.setId("-1");
}

void ActivityManipCommand::setChangedActivity(const Activity& after)
{
    after_ = after;
    ready_ = true;
}

void ActivityManipCommand::setCalendar(bool useDefault, const CalendarPtr& calendar)
{
    // When both are given, the default calendar wins, because Do tests this flag first.
    useDefaultCalendar_ = useDefault;
    chosenCalendar_ = calendar;
}

bool ActivityManipCommand::needsReorganize() const
{
    if (rekeys() || after_.getType() != before_.getType())
        return true;
    bool sortedValueChanged = false;
    // Without a view the key is -1 and no value counts as sorted. A key with no case here also
    // reports no change, so only the other conditions can then ask for a reorganization.
    switch (view_ ? view_->sortKey() : -1) {
        case 0:
            sortedValueChanged = after_.getId() != before_.getId();
            break;
        case 1:
            sortedValueChanged = after_.getDescription() != before_.getDescription();
            break;
        case 3:
            sortedValueChanged = after_.currentStart() != before_.currentStart();
            break;
        case 4:
            sortedValueChanged = after_.currentFinish() != before_.currentFinish();
            break;
        default:
            break;
    }
    // Both lists are filled by retypeRelationships, so the answer is complete only after Do has
    // run it. They can be non-empty with an unchanged type, if a relationship was not allowed
    // between its ends to begin with.
    return sortedValueChanged || !retyped_.empty() || !removed_.empty();
}

bool ActivityManipCommand::needsReschedule() const
{
    return after_.currentStart() != before_.currentStart() ||
           after_.currentFinish() != before_.currentFinish() ||
           after_.duration() != before_.duration() ||
           after_.remainingDuration() != before_.remainingDuration() ||
           after_.atCompletionDuration() != before_.atCompletionDuration() ||
           !sameConstraint(after_.getConstraint(), before_.getConstraint());
}

int ActivityManipCommand::updateMask() const
{
    // For example, a new description alone leaves just RowsUnchanged while the view sorts by key
    // 0, but adds the reorganize and scroll bits when it sorts by key 1.
    int mask = UpdateMask::RowsUnchanged;
    if (needsReorganize())
        mask |= UpdateMask::ReorganizeCurrent | UpdateMask::ScrollToFocus;
    if (needsReschedule())
        mask |= UpdateMask::RescheduleIfAutomatic;
    return mask;
}

// Must run before the activity is updated: it recognizes the activity's own end of a relationship
// by before_'s identifier, and judges that end by after_'s type and the other end by the type it
// has.
void ActivityManipCommand::retypeRelationships(ActivityManager& manager, const Activity& held)
{
    const wxString& id = before_.getId();
    for (const Relationship& r : relationshipsOfActivity(&held)) {
        const Activity* p = r.getPredecessor();
        const Activity* s = r.getSuccessor();
        const Activity::Type pt = p->getId() == id ? after_.getType() : p->getType();
        const Activity::Type st = s->getId() == id ? after_.getType() : s->getType();
        const Relationship::Type n = nearestAllowedRelationshipType(pt, st, r.getType());
        if (n == r.getType())
            continue;
        // The old relationship leaves first, so that it and its replacement never stand between
        // the same two activities together.
        ActivityManager::unrelate(r);
        if (n != Relationship::Unset) {
            // A copy is changed because r must keep the old type for the record that Undo replays.
            Relationship retyped = r;
            retyped.setType(n);
            // A re-typed link the model refuses (it would duplicate or loop)
            // is simply gone, and comes back on Undo like a removed one.
            if (manager.relate(retyped, true) == ActivityManager::RelateAdded) {
                retyped_.emplace_back(IndirectRelationship(r), IndirectRelationship(retyped));
                continue;
            }
        }
        // Reached in two ways: no type is allowed between the two ends, or the model refused the
        // re-typed relationship.
        removed_.emplace_back(r);
    }
}

void ActivityManipCommand::undoRetyping(ActivityManager& manager)
{
    // Runs backwards through the changes, taking each new relationship out before its old one
    // returns. The list is kept, since updateMask still reads it at the end of Undo.
    for (auto it = retyped_.rbegin(); it != retyped_.rend(); ++it) {
        unrelateIndirect(manager, it->second);
        relateIndirect(manager, it->first);
    }
}

void ActivityManipCommand::restoreRemoved(ActivityManager& manager)
{
    for (const IndirectRelationship& r : removed_)
        relateIndirect(manager, r);
}

void ActivityManipCommand::moveCost(ActivityManager& manager, const Activity& from,
                                    const Activity& to)
{
    const int32_t a = from.getCostAccount();
    const int32_t b = to.getCostAccount();
    // Within one account only the difference is booked: a cost going from 500 to 700 adds 200.
    // Between accounts the first loses the whole 500 and the second gains the whole 700. Calling
    // this with the arguments swapped therefore reverses it exactly.
    if (a == b) {
        if (to.totalCost() != from.totalCost())
            manager.addToAccountBudget(b, to.totalCost() - from.totalCost());
        if (to.billed() != from.billed())
            manager.addToAccountBilled(b, to.billed() - from.billed());
        return;
    }
    manager.addToAccountBudget(a, -from.totalCost());
    manager.addToAccountBilled(a, -from.billed());
    manager.addToAccountBudget(b, to.totalCost());
    manager.addToAccountBilled(b, to.billed());
}

bool ActivityManipCommand::Do()
{
    if (!ready_ || after_.getId() == "-1")
        return false;
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    // Do also runs for a redo; entries left from the earlier run would make Undo replay them
    // twice.
    retyped_.clear();
    removed_.clear();
    const Activity* held = manager->findActivity(before_.getId());
    if (!held)
        return false;

    retypeRelationships(*manager, *held);
    if (!manager->updateActivity(after_, rekeys() ? before_.getId() : wxString("-1"))) {
        // When the model refuses the values, the relationships are put back and the records
        // dropped. Accounts and calendar have not been touched yet, so nothing else needs
        // reversing.
        undoRetyping(*manager);
        restoreRemoved(*manager);
        retyped_.clear();
        removed_.clear();
        return false;
    }
    // The accounts follow the cost in both forms: a new identifier does not
    // make the cost change any less real.
    moveCost(*manager, before_, after_);

    // Looked up again, since the activity may now be known by a new identifier. The calendar state
    // is read before it is changed below, as Undo needs the old one.
    const Activity* changed = manager->findActivity(after_.getId());
    hadNoOwnCalendar_ = manager->usesDefaultCalendar(changed);
    previousCalendar_ = manager->calendarOf(changed);
    if (useDefaultCalendar_)
        manager->clearActivityCalendar(changed);
    else if (chosenCalendar_)
        manager->setActivityCalendar(changed, chosenCalendar_);

    announceChange(view_, updateMask());
    return true;
}

bool ActivityManipCommand::Undo()
{
    if (!ready_)
        return false;
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    // The relationships were recorded while the activity had its old identifier, so after an
    // identifier change that has to return before they are replayed. Otherwise the re-typing is
    // reversed first.
    if (rekeys()) {
        if (!manager->updateActivity(before_, after_.getId()))
            return false;
        restoreRemoved(*manager);
        undoRetyping(*manager);
    } else {
        undoRetyping(*manager);
        if (!manager->updateActivity(before_, "-1")) {
            // The old values were refused, so the re-typed relationships are reinstated to match
            // the values that stay. The removed ones were not restored yet and need no step here.
            for (const Retyped& pair : retyped_) {
                unrelateIndirect(*manager, pair.first);
                relateIndirect(*manager, pair.second);
            }
            return false;
        }
        restoreRemoved(*manager);
    }
    moveCost(*manager, after_, before_);

    const Activity* restored = manager->findActivity(before_.getId());
    // An activity that followed the default calendar goes back to following it, rather than being
    // given previousCalendar_ as its own.
    if (hadNoOwnCalendar_)
        manager->clearActivityCalendar(restored);
    else
        manager->setActivityCalendar(restored, previousCalendar_);

    announceChange(view_, updateMask());
    return true;
}
