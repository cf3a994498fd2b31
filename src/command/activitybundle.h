// Copied activities with what travels with them through the clipboard: the
// relationships among them, their code values, resource assignments, own
// calendars and network-diagram lines. Copy fills a bundle from a schedule,
// the clipboard carries it as XML (bundlexml.h), and paste reads it into the
// target schedule (PasteActivityCommand).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "layout/networklines.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationship.h"
#include "model/resourcelibrary.h"

namespace schedule {
class Calendar;
}

// Relationship ends and resource assignments point at elements of
// `activities`, so a bundle is moved, never copied: moving the vector keeps
// its elements where they are.
struct ActivityBundle {
    using CalendarPtr = std::shared_ptr<schedule::Calendar>;

    ActivityBundle();
    ActivityBundle(ActivityBundle&&) noexcept;
    ActivityBundle& operator=(ActivityBundle&&) noexcept;
    ActivityBundle(const ActivityBundle&) = delete;
    ActivityBundle& operator=(const ActivityBundle&) = delete;
    ~ActivityBundle();

    // Copies without relationship lists, in the order of the rows they were
    // copied from.
    std::vector<Activity> activities;
    // Among the copied activities only; an end a read bundle could not
    // resolve is null.
    std::vector<Relationship> relationships;
    // Identifier to the activity's values (only activities with values).
    std::map<wxString, ActivityManager::CodeValues> codeValues;
    // The resources the copied activities use, and their assignments.
    std::shared_ptr<ResourceLibrary> resources;
    // The own calendars of the copied activities, by name.
    std::map<std::string, CalendarPtr> calendars;
    // A copy of the source schedule's default calendar; may be empty.
    CalendarPtr defaultCalendar;
    // Identifier to the activity's own calendar, one of `calendars`.
    std::map<wxString, CalendarPtr> activityCalendars;
    // Identifier to the activity's line in the network diagram.
    NetworkLineMap networkLines;
    // The name of each cost account the copied activities are charged to,
    // by the account's id: an id alone names a different account in
    // another schedule.
    std::map<int32_t, wxString> costAccounts;
    // Whether the bundle names its accounts at all: bundles of earlier
    // builds carry the ids alone.
    bool costAccountsNamed = true;

    // Re-points the assignments of `resources` at the activities of the
    // same identifiers here (those of other activities stay as they are).
    void syncAssignments();
};

// What Copy puts on the clipboard: copies of `activities` (the selected
// activities of `manager`, in row order), the relationships whose two ends
// are among them, their code values, a library of the resources their
// assignments use, their own calendars (one copy per name) with a copy of
// the default calendar, `lines` (identifier to network line) and the names
// of the cost accounts they are charged to.
ActivityBundle bundleActivities(const ActivityManager& manager,
                                const std::vector<const Activity*>& activities,
                                const NetworkLineMap& lines);
