// The undoable edits of resources, assignments and cost accounts: each
// carries everything one panel or dialog changed, so a single Undo takes the
// whole edit back.
//
// Assignments are remembered by activity identifier rather than by pointer:
// a command can be done again after the activity it names was deleted and
// re-created by other commands, and the pointer would then be stale.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <wx/cmdproc.h>

#include "command/storepointbinding.h"
#include "model/resourceassignment.h"
#include "model/treeaccount.h"

class Activity;
class ActivityManager;
class CommandView;
class Resource;

class ResourceAssignmentsManipCommand : public wxCommand {
public:
    using Change = std::pair<ResourceAssignment, ResourceAssignment>;

    // The activities of the assignments must be alive now; the command
    // keeps their identifiers.
    ResourceAssignmentsManipCommand(CommandView* view, const std::vector<ResourceAssignment>& added,
                                    const std::vector<ResourceAssignment>& removed,
                                    const std::vector<Change>& changed);

    // Every step is tried; false when any add or remove was refused (the
    // others stay in effect and the views are still updated).
    bool Do() override;
    bool Undo() override;

private:
    struct Record {
        wxString activityId;
        std::shared_ptr<Resource> resource;
        ResourceAssignment::FixedType fixedType;
        double allocation;
        ResourceAssignment::AccrueAt accrueAt;
    };
    static Record recordOf(const ResourceAssignment& a);
    bool add(ActivityManager& manager, const Record& r) const;
    bool remove(ActivityManager& manager, const Record& r) const;

    CommandView* view_;
    StorepointBinding storepoint_;
    std::vector<Record> added_;
    std::vector<Record> removed_;
    std::vector<std::pair<Record, Record>> changed_;
};

class ResourcesManipCommand : public wxCommand {
public:
    using ResourcePtr = std::shared_ptr<Resource>;
    using ResourceSet = std::unordered_set<ResourcePtr>;
    // Library resource -> a resource holding the values it is to take.
    using ChangeMap = std::unordered_map<ResourcePtr, ResourcePtr>;

    ResourcesManipCommand(CommandView* view, const ResourceSet& added, const ResourceSet& removed,
                          const ChangeMap& changed);

    // Removals first, then the changed values, then additions, so that a
    // name given up by one resource can be taken by another in the same
    // edit. When the library refuses any step (a name taken), everything
    // done is taken back, the user is told, and the answer is false.
    bool Do() override;
    bool Undo() override;

private:
    // Exchanges the data of the library's resource and the command's copy.
    // Names go through a temporary unique name first, so that two resources
    // swapping names never meet. False when a rename was refused.
    static bool exchange(const std::vector<std::pair<ResourcePtr, ResourcePtr>>& pairs);
    void rollback(ActivityManager& manager, std::size_t removedDone, bool changedDone,
                  std::size_t addedDone);

    CommandView* view_;
    StorepointBinding storepoint_;
    std::vector<ResourcePtr> added_;
    std::vector<ResourcePtr> removed_;
    std::vector<std::pair<ResourcePtr, ResourcePtr>> changed_;
    // Filled by Do: the assignments of each removed resource, with their
    // activities' identifiers.
    std::map<ResourcePtr, std::vector<std::pair<wxString, ResourceAssignment>>> saved_;
};

class CostAccountManipCommand : public wxCommand {
public:
    // Takes the activities (heap copies holding their new values). The old
    // accounts, next id and activity values are read from the schedule the
    // view shows now.
    CostAccountManipCommand(CommandView* view, int32_t nextId,
                            const std::vector<TreeAccount>& accounts,
                            std::vector<Activity*>&& activities);
    ~CostAccountManipCommand() override;

    bool Do() override;
    bool Undo() override;

private:
    CommandView* view_;
    StorepointBinding storepoint_;
    std::vector<TreeAccount> oldAccounts_;
    std::vector<TreeAccount> newAccounts_;
    std::vector<std::unique_ptr<Activity>> oldActivities_;
    std::vector<std::unique_ptr<Activity>> newActivities_;
    int32_t newNextId_;
    int32_t oldNextId_ = 0;
};
