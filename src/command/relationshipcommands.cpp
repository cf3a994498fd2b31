/*
 * Four undoable commands add, delete, replace and bulk-edit relationships. Each holds its
 * relationships as IndirectRelationship records; Do and Undo ask the storepoint binding for an
 * ActivityManager and resolve the records against it, and without a manager they return false and
 * change nothing. Apart from the replace command, Do notes what it really changed, by pruning its
 * list or filling separate ones, and Undo works from that. Every successful run ends with one
 * announceChange carrying LogicChanged.
 */
#include "command/relationshipcommands.h"

#include <glog/logging.h>
#include <wx/intl.h>

#include "base/notifier.h"
#include "base/text.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "command/relationshiplegality.h"
#include "model/activitymanager.h"

namespace {

// "The relationship A to B (Finish to Start) with a lag of 2": a record
// named for the user, whose ends may be gone.
wxString describe(const IndirectRelationship& r)
{
    // The cast gives %ld the long it expects, whatever integer type the count has.
    return wxString::Format("The relationship %s to %s (%s) with a lag of %ld", r.predecessor,
                            r.successor, relationshipTypeName(r.type), long(r.lag.count));
}

// Keeps the order and makes one record for each relationship. The records are turned back with
// toDirect, which yields nothing when an end cannot be found, so callers test its result.
std::vector<IndirectRelationship> indirect(const std::vector<Relationship>& relationships)
{
    std::vector<IndirectRelationship> out;
    out.reserve(relationships.size());
    for (const Relationship& r : relationships)
        out.emplace_back(r);
    return out;
}

}  // namespace

// --- RelationshipCreateCommand -----------------------------------------------

RelationshipCreateCommand::RelationshipCreateCommand(const std::vector<Relationship>& relationships,
                                                     CommandView* view, bool showMessages)
    : wxCommand(true, "New Relationship(s)"),
      showMessages_(showMessages),
      view_(view),
      storepoint_(view)
{
    if (!view_)
        return;
    relationships_ = indirect(relationships);
    ready_ = true;
}

bool RelationshipCreateCommand::Do()
{
    if (!ready_)
        return false;
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;

    // The iterator moves on only past a record the model added; erase already returns the next
    // one. With records A, B and C where B is refused, the list ends as A and C: Undo removes just
    // those two, and a Redo no longer tries B.
    for (auto it = relationships_.begin(); it != relationships_.end();) {
        const auto direct = it->toDirect(*manager);
        if (!direct) {
            // Whatever the flag says: the record is dropped for good.
            showRelateRefusal(ActivityManager::RelateInvalidActivity);
            it = relationships_.erase(it);
            continue;
        }
        if (const auto refusal = relationshipRefusal(*direct, true)) {
            qrv::showMessage(*refusal, "Cannot Create Relationship", wxOK | wxICON_EXCLAMATION);
            it = relationships_.erase(it);
            continue;
        }
        // Only the form handed to the model is reversed. The record keeps the direction it was
        // given, so Undo has to apply the same reversal to find the relationship again.
        const int result = manager->relate(hammockReversed(*direct), true);
        if (result == ActivityManager::RelateAdded) {
            ++it;
            continue;
        }
        if (showMessages_)
            showRelateRefusal(result);
        it = relationships_.erase(it);
    }
    // An empty list means that nothing was added, since an added record stays in it. The schedule
    // is as it was, and the views need no update.
    if (relationships_.empty())
        return false;
    // LogicChanged holds RescheduleIfAutomatic besides the row updates, because a changed link can
    // move dates.
    announceChange(view_, UpdateMask::LogicChanged);
    ready_ = true;
    return true;
}

bool RelationshipCreateCommand::Undo()
{
    if (!ready_)
        return false;
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    for (const IndirectRelationship& r : relationships_) {
        // Removed in the form Do handed to the model, then as the model
        // stored it.
        const auto direct = r.toDirect(*manager);
        // An end that has gone leaves nothing to remove for this record, and the loop goes on with
        // the others.
        if (direct)
            ActivityManager::unrelate(storedForm(hammockReversed(*direct)));
    }
    announceChange(view_, UpdateMask::LogicChanged);
    ready_ = true;
    return true;
}

// --- RelationshipDeleteCommand -----------------------------------------------

RelationshipDeleteCommand::RelationshipDeleteCommand(const std::vector<Relationship>& relationships,
                                                     CommandView* view)
    : wxCommand(true, "Delete Relationship(s)"),
      relationships_(indirect(relationships)),
      view_(view),
      storepoint_(view)
{
}

bool RelationshipDeleteCommand::Do()
{
    // Without a view the command is finished for good: ready_ becomes true again only beyond this
    // check, so each later Do or Undo fails here too.
    if (!ready_ || !view_) {
        ready_ = false;
        return false;
    }
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    // Each Do starts its own list. Without this a Redo would add to the records of the run before,
    // and Undo would relate them twice.
    removed_.clear();
    for (const IndirectRelationship& r : relationships_)
        if (unrelateIndirect(*manager, r))
            removed_.push_back(r);
    // Partial success is enough. If two of three records are found, those two go without a message
    // and the step counts as done; the user is told only when none was found.
    if (removed_.empty()) {
        // Asked to delete what the schedule no longer holds as it was when
        // the command was made: the user learns that nothing was deleted.
        if (!relationships_.empty())
            qrv::showMessage(wxString::Format(_("%s is not in the schedule as it was when it was "
                                                "chosen. Nothing was deleted."),
                                              describe(relationships_.front())),
                             GetName(), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    announceChange(view_, UpdateMask::LogicChanged);
    ready_ = true;
    return true;
}

bool RelationshipDeleteCommand::Undo()
{
    if (!ready_ || !view_) {
        ready_ = false;
        return false;
    }
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    // Works from removed_, not relationships_, so a record that Do did not find is not created
    // here.
    for (const IndirectRelationship& r : removed_)
        relateIndirect(*manager, r);
    announceChange(view_, UpdateMask::LogicChanged);
    ready_ = true;
    return true;
}

// --- RelationshipManipCommand ------------------------------------------------

RelationshipManipCommand::RelationshipManipCommand(const Relationship& oldRelationship,
                                                   const Relationship& newRelationship,
                                                   CommandView* view)
    : wxCommand(true, "Change Relationship"),
      view_(view),
      storepoint_(view),
      new_(newRelationship),
      old_(oldRelationship)
{
}

bool RelationshipManipCommand::Do()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    // The new relationship is resolved and checked before the old one is touched, so a failure in
    // either test leaves the schedule unchanged.
    const auto replacement = new_.toDirect(*manager);
    if (!replacement) {
        showRelateRefusal(ActivityManager::RelateInvalidActivity);
        return false;
    }
    if (const auto refusal = relationshipRefusal(*replacement, false)) {
        qrv::showMessage(*refusal, "Cannot create relationship", wxOK);
        return false;
    }
    // Resolved before the removal, because this direct form is what goes back in if the model
    // refuses the replacement. The removal is the last condition, so it happens only when the old
    // ends were found.
    const auto original = old_.toDirect(*manager);
    if (!original || !unrelateIndirect(*manager, old_)) {
        LOG(ERROR) << "The relationship to change is not in the schedule ("
                   << qrv::toUtf8(old_.predecessor) << " -> " << qrv::toUtf8(old_.successor) << ")";
        qrv::showMessage(wxString::Format(_("%s is not in the schedule as it was when the change "
                                            "was made. Nothing was changed."),
                                          describe(old_)),
                         GetName(), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // The old relationship is already out at this point, so any result other than RelateAdded must
    // put it back before returning.
    const int result = manager->relate(*replacement, true);
    if (result != ActivityManager::RelateAdded) {
        // Refused: the schedule keeps the relationship it had.
        manager->relate(*original, true);
        showRelateRefusal(result);
        return false;
    }
    announceChange(view_, UpdateMask::LogicChanged);
    return true;
}

bool RelationshipManipCommand::Undo()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    // The steps of Do in reverse: the new relationship leaves before the old one returns, so the
    // two are not in the schedule together.
    unrelateIndirect(*manager, new_);
    relateIndirect(*manager, old_);
    announceChange(view_, UpdateMask::LogicChanged);
    return true;
}

// --- BulkRelationshipManipCommand --------------------------------------------

BulkRelationshipManipCommand::BulkRelationshipManipCommand(
    CommandView* view, const std::vector<Change>& changes,
    const std::vector<Relationship>& deletions)
    : wxCommand(true, "Change Relationships"),
      view_(view),
      storepoint_(view),
      deletions_(indirect(deletions))
{
    changes_.reserve(changes.size());
    for (const Change& change : changes)
        changes_.emplace_back(IndirectRelationship(change.first),
                              IndirectRelationship(change.second));
}

bool BulkRelationshipManipCommand::Do()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    // Both lists describe the latest run only. Of five changes, say one lacks a new end, one has
    // an old relationship that is not found and one is refused by the model: appliedChanges_ then
    // holds the other two, and Undo touches just those.
    appliedChanges_.clear();
    appliedDeletions_.clear();
    bool missingEnd = false;
    for (const IndirectChange& change : changes_) {
        // Tested before the old relationship is removed, so a change whose new ends are missing
        // leaves the old one in place. The flag gathers such cases for a single message after the
        // loop.
        if (!change.second.toDirect(*manager)) {
            missingEnd = true;
            continue;
        }
        // With no old relationship to replace, the new one is not added either, and the change is
        // left out of the applied list.
        if (!unrelateIndirect(*manager, change.first))
            continue;
        if (relateIndirect(*manager, change.second))
            appliedChanges_.push_back(change);
        else
            relateIndirect(*manager, change.first);
    }
    // One box for the whole edit; the old relationships stay.
    if (missingEnd)
        showRelateRefusal(ActivityManager::RelateInvalidActivity);
    // Deletions run after the changes, so they see the schedule with the replacements already in
    // it.
    for (const IndirectRelationship& r : deletions_)
        if (unrelateIndirect(*manager, r))
            appliedDeletions_.push_back(r);
    // One applied change or deletion is enough to keep the step, even if the message about missing
    // ends was shown.
    if (appliedChanges_.empty() && appliedDeletions_.empty())
        return false;
    announceChange(view_, UpdateMask::LogicChanged);
    return true;
}

bool BulkRelationshipManipCommand::Undo()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    // Deletions were made last in Do, so they are put back first, before the changes are reversed.
    for (const IndirectRelationship& r : appliedDeletions_)
        relateIndirect(*manager, r);
    for (const IndirectChange& change : appliedChanges_) {
        // As in Do, the relationship now in place is removed before its counterpart is added.
        unrelateIndirect(*manager, change.second);
        relateIndirect(*manager, change.first);
    }
    announceChange(view_, UpdateMask::LogicChanged);
    return true;
}
