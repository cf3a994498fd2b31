/*
 * Carries out and takes back edits of resource assignments, of the resources themselves, and of
 * cost accounts with the activities that use them. Each command gathers what it needs as plain
 * data or copies, then looks up the schedule through its storepoint binding on every run and gives
 * up with false when there is none. Undo works from the same data as Do, and views are told once,
 * after the model has been changed. The resource command is the one that rolls back a partly done
 * run.
 */
#include "command/resourcecommands.h"

#include <glog/logging.h>
#include <wx/translation.h>

#include "base/notifier.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"

namespace {

// The library's own object for `r`: the very object when it is filed there,
// otherwise the resource of the same name (the storepoint was replaced by an
// exact copy since the command was made).
std::shared_ptr<Resource> libraryResource(const ResourceLibrary& library,
                                          const std::shared_ptr<Resource>& r)
{
    if (!r)
        return {};
    // The lookup goes by the name the remembered object carries at this moment; callers treat an
    // empty answer as a refusal.
    const auto found = library.findResource(r->getName());
    return found;
}

}  // namespace

// --- Assignments ------------------------------------------------------------

ResourceAssignmentsManipCommand::ResourceAssignmentsManipCommand(
    CommandView* view, const std::vector<ResourceAssignment>& added,
    const std::vector<ResourceAssignment>& removed, const std::vector<Change>& changed)
    : wxCommand(true, "Modify resource assignments"), view_(view), storepoint_(view)
{
    for (const ResourceAssignment& a : added)
        added_.push_back(recordOf(a));
    for (const ResourceAssignment& a : removed)
        removed_.push_back(recordOf(a));
    for (const Change& c : changed)
        changed_.emplace_back(recordOf(c.first), recordOf(c.second));
}

ResourceAssignmentsManipCommand::Record ResourceAssignmentsManipCommand::recordOf(
    const ResourceAssignment& a)
{
    // An assignment without an activity is recorded under an empty identifier. The resource stays
    // a shared pointer, so it lives as long as the command does.
    return {a.activity ? a.activity->getId() : wxString(), a.resource, a.fixedType, a.allocation,
            a.accrueAt};
}

bool ResourceAssignmentsManipCommand::add(ActivityManager& manager, const Record& r) const
{
    if (!manager.hasActivity(r.activityId))
        return false;
    ResourceLibrary& library = manager.resourceLibrary();
    const auto resource = libraryResource(library, r.resource);
    if (!resource)
        return false;
    // The assignment is built anew with the activity and resource found just now, so no pointer
    // from an earlier run reaches the library.
    return library.addAssignment(ResourceAssignment(manager.findActivity(r.activityId), resource,
                                                    r.fixedType, r.allocation, r.accrueAt));
}

bool ResourceAssignmentsManipCommand::remove(ActivityManager& manager, const Record& r) const
{
    if (!manager.hasActivity(r.activityId))
        return false;
    ResourceLibrary& library = manager.resourceLibrary();
    const auto resource = libraryResource(library, r.resource);
    if (!resource)
        return false;
    return library.removeAssignment(ResourceAssignment(manager.findActivity(r.activityId),
                                                       resource, r.fixedType, r.allocation,
                                                       r.accrueAt));
}

bool ResourceAssignmentsManipCommand::Do()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    bool ok = true;
    // The call stands before "&& ok" on purpose: the other way round, one refusal would
    // short-circuit and the remaining records would never be tried.
    for (const Record& r : removed_)
        ok = remove(*manager, r) && ok;
    for (const Record& r : added_)
        ok = add(*manager, r) && ok;
    for (const auto& [before, after] : changed_) {
        // The old form goes before the new one arrives, so the two never stand side by side. For a
        // change of allocation from 1 to 2, Do removes the 1 and adds the 2; Undo removes the 2
        // and adds the 1.
        ok = remove(*manager, before) && ok;
        ok = add(*manager, after) && ok;
    }
    announceChange(view_, UpdateMask::RowsUnchanged);
    return ok;
}

bool ResourceAssignmentsManipCommand::Undo()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    bool ok = true;
    // The groups run in the opposite order to Do: changes first, then additions, then removals.
    for (const auto& [before, after] : changed_) {
        ok = remove(*manager, after) && ok;
        ok = add(*manager, before) && ok;
    }
    for (const Record& r : added_)
        ok = remove(*manager, r) && ok;
    for (const Record& r : removed_)
        ok = add(*manager, r) && ok;
    announceChange(view_, UpdateMask::RowsUnchanged);
    return ok;
}

// --- Resources --------------------------------------------------------------

ResourcesManipCommand::ResourcesManipCommand(CommandView* view, const ResourceSet& added,
                                             const ResourceSet& removed, const ChangeMap& changed)
    : wxCommand(true, "Resources modification"),
      view_(view),
      storepoint_(view),
      added_(added.begin(), added.end()),
      removed_(removed.begin(), removed.end())
{
    // The command keeps its own copies of the new values: the exchange
    // writes the old ones into them.
    for (const auto& [library, values] : changed)
        if (library && values)
            changed_.emplace_back(library, std::make_shared<Resource>(*values));
}

bool ResourcesManipCommand::exchange(const std::vector<std::pair<ResourcePtr, ResourcePtr>>& pairs)
{
    // Park every renamed resource under a name no one uses, then give each
    // its final values.
    std::vector<Resource> old;
    old.reserve(pairs.size());
    // The copies must be taken before any name is parked below, since they supply the old values,
    // names included, that the command keeps afterwards.
    for (const auto& pair : pairs)
        old.emplace_back(*pair.first);
    int serial = 0;
    // When "Crew" and "Crane" swap names, both are first parked under serials 0 and 1, so neither
    // final name is still held when it is assigned. Resources that keep their name are not parked.
    for (const auto& [library, other] : pairs)
        if (library->getName() != other->getName())
            library->setName(wxString::Format("\x01resource-rename-%d", serial++));
    bool ok = true;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [library, other] = pairs[i];
        *library = *other;
        // A refused rename shows as a name that differs after the assignment. The loop goes on
        // regardless, so every pair is exchanged and a second call can turn them all back.
        if (library->getName() != other->getName())
            ok = false;
        *other = old[i];
    }
    return ok;
}

bool ResourcesManipCommand::Do()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    ResourceLibrary& library = manager->resourceLibrary();
    // Each run records the assignments afresh, so a redo does not add to those of the run before.
    saved_.clear();
    std::size_t removedDone = 0;
    bool ok = true;
    for (const ResourcePtr& r : removed_) {
        // The assignments are saved before the resource is removed, because Undo and the rollback
        // rebuild them from this list.
        auto& saved = saved_[r];
        for (const ResourceAssignment& a : library.assignmentsOfResource(r))
            saved.emplace_back(a.activity ? a.activity->getId() : wxString(), a);
        if (!library.removeResource(r)) {
            ok = false;
            break;
        }
        ++removedDone;
    }
    // The three progress values tell the rollback how far the run came. If the second of three
    // removals is refused, removedDone is 1, changedDone is false and addedDone is 0, so only the
    // first resource is put back.
    bool changedDone = false;
    if (ok) {
        ok = exchange(changed_);
        // Set even when the exchange reports a failure: the data has been swapped by then and must
        // be swapped back.
        changedDone = true;
    }
    std::size_t addedDone = 0;
    if (ok)
        for (const ResourcePtr& r : added_) {
            if (!library.addResource(r)) {
                ok = false;
                break;
            }
            ++addedDone;
        }
    if (!ok) {
        LOG(ERROR) << "The resource library refused a change; nothing was changed";
        rollback(*manager, removedDone, changedDone, addedDone);
        qrv::showMessage(
            "The resource library could not take these changes (a resource name is already "
            "in use). Nothing was changed.",
            "Resource Library", wxOK | wxICON_ERROR);
        announceChange(view_, UpdateMask::RowsUnchanged);
        return false;
    }
    announceChange(view_, UpdateMask::RowsUnchanged);
    return true;
}

void ResourcesManipCommand::rollback(ActivityManager& manager, std::size_t removedDone,
                                     bool changedDone, std::size_t addedDone)
{
    ResourceLibrary& library = manager.resourceLibrary();
    // The steps are undone last to first, so that names taken by additions or changes are free
    // again before the removed resources return.
    for (std::size_t i = 0; i < addedDone; ++i)
        library.removeResource(added_[i]);
    // The exchange is its own inverse: the command's copies now hold the old values, and swapping
    // again restores both sides.
    if (changedDone)
        exchange(changed_);
    for (std::size_t i = 0; i < removedDone; ++i) {
        library.addResource(removed_[i]);
        for (const auto& [id, a] : saved_[removed_[i]])
            if (manager.hasActivity(id)) {
                ResourceAssignment back = a;
                // The saved pointer may be out of date, so the activity is found again by its
                // identifier; assignments of activities that no longer exist are left out.
                back.activity = manager.findActivity(id);
                library.addAssignment(back);
            }
    }
    saved_.clear();
}

bool ResourcesManipCommand::Undo()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    ResourceLibrary& library = manager->resourceLibrary();
    // Additions leave first and removed resources return last, the reverse of Do, which frees each
    // name before its former holder needs it. The exchange also leaves the new values in the
    // command's copies, ready for a redo.
    for (const ResourcePtr& r : added_)
        library.removeResource(r);
    exchange(changed_);
    for (const ResourcePtr& r : removed_) {
        library.addResource(r);
        for (const auto& [id, a] : saved_[r])
            if (manager->hasActivity(id)) {
                ResourceAssignment back = a;
                back.activity = manager->findActivity(id);
                library.addAssignment(back);
            }
    }
    announceChange(view_, UpdateMask::RowsUnchanged);
    return true;
}

// --- Cost accounts ----------------------------------------------------------

CostAccountManipCommand::CostAccountManipCommand(CommandView* view, int32_t nextId,
                                                 const std::vector<TreeAccount>& accounts,
                                                 std::vector<Activity*>&& activities)
    : wxCommand(true, _("Cost Account Change(s)")),
      view_(view),
      storepoint_(view),
      newAccounts_(accounts),
      newNextId_(nextId)
{
    // Ownership passes to the command here; the caller's list is then emptied so that no raw
    // pointer in it can be deleted twice.
    for (Activity* a : activities)
        newActivities_.emplace_back(a);
    activities.clear();
    // The old state is captured now, before the first Do. Without a schedule it stays empty and
    // the old next id stays 0.
    if (ActivityManager* manager = storepoint_.schedule(view_)) {
        manager->listCostAccounts(oldAccounts_);
        oldNextId_ = manager->nextAccountId();
        std::vector<Activity*> clones;
        manager->cloneActivities(clones);
        for (Activity* a : clones)
            oldActivities_.emplace_back(a);
    }
}

// Defined here because the owned activities are only forward declared in the header, and deleting
// them needs the full type.
CostAccountManipCommand::~CostAccountManipCommand() = default;

bool CostAccountManipCommand::Do()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    // The accounts are replaced before the activities are updated, and Undo keeps the same order.
    // Activities no longer in the schedule are skipped.
    manager->setCostAccounts(newAccounts_, newNextId_);
    for (const auto& a : newActivities_)
        if (manager->hasActivity(a->getId()))
            manager->updateActivity(*a, "-1");
    announceChange(view_, UpdateMask::RowsUnchanged);
    return true;
}

bool CostAccountManipCommand::Undo()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    manager->setCostAccounts(oldAccounts_, oldNextId_);
    for (auto it = oldActivities_.rbegin(); it != oldActivities_.rend(); ++it)
        if (manager->hasActivity((*it)->getId()))
            manager->updateActivity(**it, "-1");
    announceChange(view_, UpdateMask::RowsUnchanged);
    return true;
}
