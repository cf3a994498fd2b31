// The common interface of the bar-chart and network organizations: each
// turns the filtered, sorted activities of the active layout's storepoint
// into the organized items a view draws, and answers the geometry questions
// of drawing, printing and scrolling.
//
// Every organize replaces all items: a pointer to an item is valid only
// until the next organize of the same organization. refreshValues may keep
// them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "organize/activityitemindex.h"
#include "organize/organizeditem.h"

class Activity;
class OrganizationView;
class ProjectContext;

namespace OrganizationKind {
enum : int32_t {
    Network = 0,   // NetworkOrganization
    BarChart = 1,  // ActivityCodeBarOrganization
};
}

class Organization {
public:
    using Items = std::vector<std::unique_ptr<OrganizedItem>>;
    // Not owning: the items belong to items() or to the groups below it.
    using ActivityIndex = ActivityItemIndex;

    virtual ~Organization();
    Organization(const Organization&) = delete;
    Organization& operator=(const Organization&) = delete;

    // Rebuilds the items, the index and the visible count from the
    // project's active layout. True when done.
    virtual bool organize() = 0;
    // Brings the items up to date after a change of the activities' values
    // only (dates, floats and progress after a reschedule, an edited
    // duration): no activity added, removed, re-keyed, re-typed or
    // re-coded, no relationship changed and the layout as it was. What
    // those values decide (which activities the filters and the work
    // remaining rule keep, their order) is worked out again; the result is
    // always that of organize(). This one organizes anew.
    virtual bool refreshValues() { return organize(); }
    // The activities of the visible rows (nodes) in display order.
    virtual std::vector<const Activity*> getActivities() const = 0;
    // A row boundary at which printing may end a page that starts at
    // `start` and may be `length` long.
    virtual double snap(double start, double length) const = 0;
    // The height of all rows.
    virtual double extent() const = 0;
    virtual int rowCount() const = 0;
    // -1 when the activity has no row.
    virtual int rowOf(const Activity* activity) const = 0;
    virtual double rowHeight(int row) const = 0;

    int32_t kind() const { return kind_; }
    // Counts the organizes and the refreshes that moved rows: what a
    // window works out from the rows' heights may be kept while it stays.
    uint64_t generation() const { return generation_; }
    // Activities the last organize left visible.
    int visibleActivityCount() const { return visibleActivityCount_; }
    const Items& items() const { return items_; }
    const ActivityIndex& activityIndex() const { return activityIndex_; }
    // Null when the activity has no item.
    OrganizedActivity* itemOf(const Activity* activity) const;

    ProjectContext* project() const { return project_; }
    // The view that shows the organization now; null when none does (then
    // zoom is 1 and time positions are 0, and no notes are anchored). Not
    // owned: a view clears it before it goes.
    void setView(OrganizationView* view) { view_ = view; }
    OrganizationView* view() const { return view_; }

protected:
    // `project` is not owned.
    Organization(ProjectContext* project, int32_t kind);

    // Empties the index, then deletes every item.
    void clearItems();
    // The rows or their heights changed.
    void noteChange() { ++generation_; }

    Items items_;
    ActivityIndex activityIndex_;
    int visibleActivityCount_ = 0;

private:
    int32_t kind_;
    uint64_t generation_ = 0;
    ProjectContext* project_;
    OrganizationView* view_ = nullptr;
};
