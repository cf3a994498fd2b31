// Removing activities with everything attached to them: relationships,
// code values, resource assignments, their own calendars and the checker's
// findings and explanations of them. Undo puts all of it back, each
// activity in its place in the schedule's listing, and selects the
// restored activities.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <wx/cmdproc.h>

#include "command/indirectrelationship.h"
#include "command/storepointbinding.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resourceassignment.h"

class CommandView;

class ActivityDeleteCommand : public wxCommand {
public:
    ActivityDeleteCommand(const std::vector<const Activity*>& activities, CommandView* view);

    bool Do() override;
    bool Undo() override;

private:
    // What one Do took away with an activity; the activity itself is the
    // copy in deleted_.
    struct Attachments {
        ActivityManager::CodeValues codeValues;
        std::vector<ResourceAssignment> assignments;  // activity left null
        ActivityManager::CalendarPtr ownCalendar;     // empty: the default one
        CheckerEntries checker;
        // Its place in the listing order before the deletion.
        std::size_t place = SIZE_MAX;
    };

    std::map<wxString, Activity> deleted_;
    CommandView* view_;
    StorepointBinding storepoint_;
    // Recorded by each Do: the activities it deleted, in order, with their
    // relationships (each once) and attachments.
    std::vector<wxString> deletedIds_;
    std::vector<IndirectRelationship> relationships_;
    std::map<wxString, Attachments> attachments_;
    // The assignments of each resource the deleted activities used, in the
    // resource's order, by activity identifier: Undo puts that order back.
    std::vector<std::vector<std::pair<wxString, ResourceAssignment>>> resourceOrders_;
};
