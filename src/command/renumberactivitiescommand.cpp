#include "command/renumberactivitiescommand.h"

#include <random>
#include <set>
#include <vector>

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "model/activitymanager.h"

namespace {

// 24 characters drawn from the letters and digits by the system's random
// source: no identifier a user types will ever be one of them.
wxString temporaryIdentifier(std::random_device& random)
{
    static const char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
    std::uniform_int_distribution<int> pick(0, 61);
    wxString id;
    for (int i = 0; i < 24; ++i)
        id += kAlphabet[pick(random)];
    return id;
}

// An identifier without a digit keeps the text part and number the
// activity had; starting from "0" gives it those of a new activity.
void setIdentifier(Activity& activity, const wxString& id)
{
    activity.setId("0");
    activity.setId(id);
}

}  // namespace

RenumberActivitiesCommand::RenumberActivitiesCommand(CommandView* view, const Renames& renames)
    : wxCommand(true, "Renumber Activities"), view_(view), storepoint_(view), renames_(renames)
{
    for (const auto& [from, to] : renames_) {
        if (!reverse_.emplace(to, from).second)
            ready_ = false;
    }
    if (view_)
        linesBefore_ = view_->networkLines();
    for (const auto& [id, line] : linesBefore_) {
        const auto renamed = renames_.find(id);
        linesAfter_[renamed != renames_.end() ? renamed->second : id] = line;
    }
}

bool RenumberActivitiesCommand::applyRenames(ActivityManager& manager, const Renames& renames)
{
    std::vector<const Activity*> activities;
    manager.listActivities(activities);

    // The identifiers after the renaming must be distinct.
    std::set<wxString> after;
    for (const Activity* a : activities) {
        const auto renamed = renames.find(a->getId());
        if (!after.insert(renamed != renames.end() ? renamed->second : a->getId()).second)
            return false;
    }

    std::random_device random;
    std::map<wxString, wxString> original;  // temporary to old
    std::vector<std::pair<const Activity*, wxString>> moved;
    for (const Activity* a : activities) {
        if (renames.find(a->getId()) == renames.end())
            continue;
        wxString temporary;
        do {
            temporary = temporaryIdentifier(random);
        } while (manager.hasActivity(temporary) || renames.count(temporary) != 0 ||
                 original.count(temporary) != 0);
        const wxString old = a->getId();
        Activity values(*a);
        setIdentifier(values, temporary);
        if (!manager.updateActivity(values, old))
            continue;
        original[temporary] = old;
        moved.emplace_back(a, temporary);
    }
    for (const auto& [activity, temporary] : moved) {
        const wxString& old = original[temporary];
        Activity values(*activity);
        setIdentifier(values, renames.at(old));
        manager.updateActivity(values, temporary);
    }
    return true;
}

bool RenumberActivitiesCommand::apply(const Renames& renames, const NetworkLineMap& lines)
{
    if (!ready_)
        return false;
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager || !applyRenames(*manager, renames))
        return false;
    // The layout's lines become those under the identifiers now in use.
    std::vector<wxString> ids;
    for (const auto& [id, line] : view_->networkLines())
        ids.push_back(id);
    view_->removeNetworkLines(ids);
    view_->mergeNetworkLines(lines);
    announceChange(view_, UpdateMask::RowsChanged);
    return true;
}

bool RenumberActivitiesCommand::Do()
{
    return apply(renames_, linesAfter_);
}

bool RenumberActivitiesCommand::Undo()
{
    return apply(reverse_, linesBefore_);
}
