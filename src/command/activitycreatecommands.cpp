/*
 * Adds one activity, with optional code values, a network line and relationships, and takes it out
 * again on Undo. Do adds the activity first, because everything else refers to it by identifier or
 * pointer. Undo moves the selection and removes the relationships while the activity still exists,
 * then deletes it and the code values that came with it. Once the ready flag is cleared, both Do
 * and Undo refuse.
 */
#include "command/activitycreatecommands.h"

#include <wx/docview.h>

#include "base/notifier.h"
#include "command/activityselection.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "command/relationshiplegality.h"
#include "model/activitymanager.h"

namespace {

ActivitySelection* selectionOf(const CommandView* view, const ActivityManager& manager)
{
    return StorepointBinding::selectionOver(view, manager);
}

void selectOnly(ActivityManager& manager, ActivitySelection* selection, const wxString& id)
{
    if (!selection)
        return;
    // The old selection goes even when the identifier is not found, which leaves nothing selected.
    selection->clear();
    if (manager.hasActivity(id))
        selection->select(manager.findActivity(id));
}

}  // namespace

void moveSelectionOff(const ActivityManager& manager, ActivitySelection* selection,
                      const wxString& id)
{
    if (!selection)
        return;
    std::vector<const Activity*> listed;
    manager.listActivities(listed);
    if (listed.size() < 2) {
        selection->clear();
        return;
    }
    // The search starts at 1 because the first activity has none before it. With A, B, C listed, C
    // selects B, while A or an unlisted identifier leaves the selection unchanged.
    for (std::size_t i = 1; i < listed.size(); ++i)
        if (listed[i]->getId() == id) {
            selection->clear();
            selection->select(listed[i - 1]);
            return;
        }
}

// --- ActivityCreateCommand -----------------------------------------------------

ActivityCreateCommand::ActivityCreateCommand(const Activity& activity, wxDocument* document,
                                             CommandView* view)
    : wxCommand(true, "New Activity"),
      activity_(activity),
      document_(document),
      view_(view),
      storepoint_(view)
{
    // The identifier "-1" marks an activity that cannot be added. A command without a document
    // gets it too, so Do refuses on either check.
    ready_ = document_ && activity_.getId() != "-1";
    if (!ready_)
        activity_.setId("-1");
}

bool ActivityCreateCommand::Do()
{
    if (!ready_ || !document_ || activity_.getId() == "-1") {
        ready_ = false;
        return false;
    }
    ActivityManager* manager = storepoint_.schedule(view_);
    // A schedule that cannot be reached fails this call only; the ready flag stays set, so a later
    // call can still succeed.
    if (!manager)
        return false;
    if (!manager->addActivity(activity_)) {
        ready_ = false;
        return false;
    }
    addedCodeValues_.clear();
    // Keeps just the values that were new to their codes' lists. A value listed before stays
    // listed after Undo.
    if (!codeValues_.empty())
        addedCodeValues_ = manager->setCodeValues(activity_.getId(), codeValues_);
    if (networkLine_ >= 0 && view_)
        view_->mergeNetworkLines({{activity_.getId(), networkLine_}});
    selectOnly(*manager, selectionOf(view_, *manager), activity_.getId());
    announceChange(document_, UpdateMask::ActivitiesAdded);
    ready_ = true;
    return true;
}

bool ActivityCreateCommand::Undo()
{
    if (!ready_ || !document_) {
        ready_ = false;
        return false;
    }
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    // This must precede the deletion: the neighbour is found through the activity's own place in
    // the listing.
    moveSelectionOff(*manager, selectionOf(view_, *manager), activity_.getId());
    if (!manager->deleteActivity(activity_.getId())) {
        ready_ = false;
        return false;
    }
    // The values leave the lists only after the activity that carried them is gone.
    for (const auto& [code, value] : addedCodeValues_)
        manager->removeActivityCodeValue(code, value);
    addedCodeValues_.clear();
    if (networkLine_ >= 0 && view_)
        view_->removeNetworkLines({activity_.getId()});
    announceChange(document_, UpdateMask::RowsChanged);
    ready_ = true;
    return true;
}

// --- CreateRelatedActivityCommand ----------------------------------------------

CreateRelatedActivityCommand::CreateRelatedActivityCommand(
    const Activity& activity, const std::vector<IndirectRelationship>& relationships,
    CommandView* view)
    : wxCommand(true, relationships.empty() ? "Create Related Activity" : "Create Activity"),
      activity_(activity),
      view_(view),
      storepoint_(view)
{
    // When the command is not ready, the given relationships are not kept.
    ready_ = view_ && activity_.getId() != "-1";
    if (ready_)
        relationships_ = relationships;
}

bool CreateRelatedActivityCommand::Do()
{
    if (!ready_ || !view_ || activity_.getId() == "-1") {
        ready_ = false;
        return false;
    }
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    if (!manager->addActivity(activity_)) {
        ready_ = false;
        return false;
    }
    addedCodeValues_.clear();
    if (!codeValues_.empty())
        addedCodeValues_ = manager->setCodeValues(activity_.getId(), codeValues_);
    if (networkLine_ >= 0)
        view_->mergeNetworkLines({{activity_.getId(), networkLine_}});
    selectOnly(*manager, selectionOf(view_, *manager), activity_.getId());
    // The new activity is announced before the relationships are tried, since a refusal below
    // stops to show a message.
    announceChange(view_, UpdateMask::ActivitiesAdded);

    for (auto it = relationships_.begin(); it != relationships_.end();) {
        const auto direct = it->toDirect(*manager);
        if (!direct) {
            showRelateRefusal(ActivityManager::RelateInvalidActivity);
            // An end that cannot be found drops the relationship for good, so neither Undo nor a
            // redo meets it again. The iterator from erase already points at the next one.
            it = relationships_.erase(it);
            continue;
        }
        if (const auto refusal = relationshipRefusal(*direct, false)) {
            qrv::showMessage(*refusal, "Cannot create relationship", wxOK);
            // A relationship refused by kind stays in the list, so a redo tests it and explains it
            // again.
            ++it;
            continue;
        }
        // Only relationships the model reports as added are kept; any other result drops the
        // entry.
        if (manager->relate(hammockReversed(*direct), true) == ActivityManager::RelateAdded)
            ++it;
        else
            it = relationships_.erase(it);
    }
    announceChange(view_, UpdateMask::LogicChanged);
    ready_ = true;
    return true;
}

bool CreateRelatedActivityCommand::Undo()
{
    if (!ready_ || !view_) {
        ready_ = false;
        return false;
    }
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    moveSelectionOff(*manager, selectionOf(view_, *manager), activity_.getId());
    // Relationships are removed before the activity, because resolving their identifiers needs
    // both ends in the schedule. The same reversal as in Do is applied, so that the link matches
    // the one added there.
    for (const IndirectRelationship& r : relationships_) {
        const auto direct = r.toDirect(*manager);
        if (direct)
            ActivityManager::unrelate(storedForm(hammockReversed(*direct)));
    }
    if (!manager->deleteActivity(activity_.getId())) {
        ready_ = false;
        return false;
    }
    for (const auto& [code, value] : addedCodeValues_)
        manager->removeActivityCodeValue(code, value);
    addedCodeValues_.clear();
    if (networkLine_ >= 0)
        view_->removeNetworkLines({activity_.getId()});
    announceChange(view_, UpdateMask::RowsChanged);
    ready_ = true;
    announceChange(view_, UpdateMask::LogicChanged);
    return true;
}
