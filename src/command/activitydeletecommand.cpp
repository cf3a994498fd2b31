#include "command/activitydeletecommand.h"

#include <algorithm>
#include <set>

#include "command/activityselection.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "model/relationshipqueries.h"

ActivityDeleteCommand::ActivityDeleteCommand(const std::vector<const Activity*>& activities,
                                             CommandView* view)
    : wxCommand(true, "Delete Activities"), view_(view), storepoint_(view)
{
    for (const Activity* a : activities)
        if (a)
            deleted_.emplace(a->getId(), *a);
}

bool ActivityDeleteCommand::Do()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    deletedIds_.clear();
    relationships_.clear();
    attachments_.clear();
    resourceOrders_.clear();

    std::vector<const Activity*> held;
    for (auto& [id, copy] : deleted_)
        if (const Activity* a = manager->findActivity(id)) {
            copy = *a;  // recorded afresh: a redo restores what it deletes now
            held.push_back(a);
        }
    if (held.empty())
        return false;

    // A link between two deleted activities is listed twice; keep it once.
    for (const Relationship& r : relationshipsOfActivities(held)) {
        const IndirectRelationship record(r);
        if (std::find(relationships_.begin(), relationships_.end(), record) == relationships_.end())
            relationships_.push_back(record);
    }
    const auto codeValues = manager->codeValuesOfActivities(held);
    // The places all activities had, and the order of the assignments of
    // every resource they use, taken before any goes.
    std::set<const Resource*> resources;
    for (const Activity* a : held) {
        attachments_[a->getId()].place = manager->listingPlace(a->getId());
        for (const ResourceAssignment& assignment :
             manager->resourceLibrary().assignmentsOfActivity(a)) {
            if (!resources.insert(assignment.resource.get()).second)
                continue;
            auto& order = resourceOrders_.emplace_back();
            for (const ResourceAssignment& other :
                 manager->resourceLibrary().assignmentsOfResource(assignment.resource))
                order.emplace_back(other.activity ? other.activity->getId() : wxString(), other);
        }
    }

    for (const Activity* a : held) {
        const wxString id = a->getId();
        Attachments& attached = attachments_[id];
        const auto values = codeValues.find(id);
        if (values != codeValues.end())
            attached.codeValues = values->second;
        for (ResourceAssignment assignment : manager->resourceLibrary().assignmentsOfActivity(a)) {
            assignment.activity = nullptr;
            attached.assignments.push_back(assignment);
        }
        if (!manager->usesDefaultCalendar(a))
            attached.ownCalendar = manager->calendarOf(a);
        if (manager->deleteActivity(id, &attached.checker))
            deletedIds_.push_back(id);
    }
    announceChange(view_, UpdateMask::LogicChanged);
    return true;
}

bool ActivityDeleteCommand::Undo()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    ActivitySelection* selection = StorepointBinding::selectionOver(view_, *manager);

    // Only what was re-added gets its attachments back: an identifier taken
    // in the meantime belongs to another activity.
    std::set<wxString> restored;
    for (const wxString& id : deletedIds_) {
        const Activity* a = manager->addActivity(deleted_.at(id));
        if (!a)
            continue;
        restored.insert(id);
        if (selection)
            selection->select(a);
    }
    for (const wxString& id : deletedIds_) {
        if (!restored.count(id))
            continue;
        const Activity* a = manager->findActivity(id);
        const Attachments& attached = attachments_.at(id);
        for (ResourceAssignment assignment : attached.assignments) {
            assignment.activity = a;
            manager->resourceLibrary().addAssignment(assignment);
        }
        manager->clearCodeValues(id);
        if (!attached.codeValues.empty())
            manager->assignCodeValues(id, attached.codeValues);
        if (attached.ownCalendar)
            manager->setActivityCalendar(a, attached.ownCalendar);
    }
    // Each resource's assignments go back into the order they had.
    ResourceLibrary& library = manager->resourceLibrary();
    for (const auto& order : resourceOrders_) {
        if (order.empty())
            continue;
        std::vector<ResourceAssignment> now;
        for (const ResourceAssignment& a :
             library.assignmentsOfResource(order.front().second.resource))
            now.push_back(a);
        for (const ResourceAssignment& a : now)
            library.removeAssignment(a);
        std::set<wxString> ordered;
        for (auto [id, assignment] : order) {
            if (!manager->hasActivity(id))
                continue;
            assignment.activity = manager->findActivity(id);
            if (library.addAssignment(assignment))
                ordered.insert(id);
        }
        // One the order did not hold (none, while the history is whole)
        // stays, after them.
        for (const ResourceAssignment& a : now)
            if (a.activity && !ordered.count(a.activity->getId()))
                library.addAssignment(a);
    }
    // Each activity goes back to its place in the listing, the earliest
    // first, so that the order is the order before the deletion.
    std::vector<std::pair<std::size_t, wxString>> places;
    for (const wxString& id : restored)
        places.emplace_back(attachments_.at(id).place, id);
    std::sort(places.begin(), places.end());
    for (const auto& [place, id] : places)
        if (place != SIZE_MAX)
            manager->moveToListingPlace(id, place);
    // Each finding's place was taken from the list as the earlier deletions
    // left it, so the places are given back last deleted first.
    for (auto it = deletedIds_.rbegin(); it != deletedIds_.rend(); ++it)
        if (restored.count(*it))
            manager->restoreCheckerEntries(manager->findActivity(*it),
                                           attachments_.at(*it).checker);
    const auto gone = [&](const wxString& id) { return deleted_.count(id) && !restored.count(id); };
    for (const IndirectRelationship& r : relationships_)
        if (!gone(r.predecessor) && !gone(r.successor))
            relateIndirect(*manager, r);

    announceChange(view_, UpdateMask::LogicChanged);
    return true;
}
