// The organization of the bar chart: which activities appear, in which
// order, under which activity-code headings, which groups are rolled up,
// how tall every row is and where it starts, which relationship lines join
// visible rows, and where balloon notes are anchored.
//
// After an organize, items() holds the root of the group tree (the groups
// and activity rows below it belong to it) and lines() the relationship
// lines in the order the relationships were listed. Tops and
// heights are in the unit of the layout's row size, in which heading texts
// are measured too; the first row starts at 0.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "organize/baritems.h"
#include "organize/barpaintindex.h"
#include "organize/organization.h"

class ActivityManager;
class ActivityCodeRef;
class CodeOption;
class Storepoint;
class LayoutData;
class OrganizedActivityCodeValue;
class Relationship;

class ActivityCodeBarOrganization : public Organization {
public:
    // `project` is not owned; its active layout is what organize reads.
    explicit ActivityCodeBarOrganization(ProjectContext* project);
    ~ActivityCodeBarOrganization() override;

    // Rebuilds everything from the active layout and logs the time it took.
    // False, with nothing changed, when the project has no active layout or
    // the layout shows no storepoint. Throws std::runtime_error "no key
    // storepoint" before anything changes when the layout's comparisons lack
    // its own storepoint, and the layout's "could not find specified bar"
    // when a bar style is missing (then the organization is left empty).
    bool organize() override;
    // Re-filters and re-sorts the rows organized last. When the same
    // activities keep rows in the same order, nothing is rebuilt; when only
    // the order changed, the rows are re-placed in the new order and the
    // groups and lines follow them; otherwise it organizes anew, as it does
    // when the layout, its storepoint, the activities or the relationships
    // are not those of the last organize.
    bool refreshValues() override;
    // The activities of the activity rows, in row order.
    std::vector<const Activity*> getActivities() const override;
    // The largest bottom edge of a group or activity row (hidden rows
    // included) not beyond start + length; 0 when none qualifies.
    double snap(double start, double length) const override;
    // The root group's height truncated; 0 before the first organize.
    double extent() const override;
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    // The row of the activity; -1 when it has none (filtered out, dropped,
    // or inside a rolled-up group).
    int rowOf(const Activity* activity) const override;
    // An activity row's height, a rolled-up group's whole height, an
    // expanded group's heading height, each truncated; barRowHeight() for a
    // row index out of range.
    double rowHeight(int row) const override;

    // The visible rows in display order: group headings and activity rows.
    // Not owning.
    const std::vector<OrganizedItem*>& getRows() const { return rows_; }
    // The lines between visible rows, in the order the relationships were
    // listed: by predecessor in listing order, then by place in its
    // successor list.
    const std::vector<OrganizedBarRelationship>& lines() const { return lines_; }
    // Where the rows and relationship lines lie, for painting.
    const BarPaintIndex& paintIndex() const { return paintIndex_; }
    // The height of an expanded activity row: one lane per compared
    // storepoint.
    double barRowHeight() const { return comparisonCount_ * laneHeight_; }
    unsigned comparisonCount() const { return comparisonCount_; }
    double laneHeight() const { return laneHeight_; }

    // The style name of an activity type's bars ("Bar Activity" for a type
    // it does not know, after logging an error).
    static const wxString& styleNameOf(int32_t activityType);

private:
    using Order = std::function<bool(const Activity*, const Activity*)>;
    // One activity the filters kept, in sorted order, with its row (null
    // when the work remaining rule dropped it).
    struct Slot {
        const Activity* activity;
        OrganizedBarActivity* row;
    };

    // Empties everything organize builds.
    void reset();
    // The filtered activities of the layout's schedule in listing order.
    static void filterActivities(const LayoutData& layout, const ActivityManager& schedule,
                                 std::vector<const Activity*>& out);
    static bool dropped(const LayoutData& layout, const Activity& activity);
    // Builds, rolls up and lays out the group tree from slots_; returns the
    // root, which is appended to items().
    OrganizedActivityCodeValue* organizeActivities(LayoutData& layout);
    // Puts the row in the group of its values of `codes` (the shown codes).
    void placeInGroup(const LayoutData& layout, std::unique_ptr<OrganizedBarActivity> item,
                      OrganizedActivityCodeValue& root, const std::vector<ActivityCodeRef>& codes);
    void applyRolledUp(const LayoutData& layout, OrganizedActivityCodeValue& root);
    void collectRows(OrganizedActivityCodeValue& root);
    void layoutGroups(OrganizedActivityCodeValue& root, const std::vector<CodeOption>& shown);
    // The lines between visible rows of `schedule`'s relationships.
    // `listed`, when not null, is the schedule's listing of its activities.
    void organizeRelationships(const LayoutData& layout, const ActivityManager& schedule,
                               const std::vector<const Activity*>* listed);
    void anchorNotes();
    // Puts the rows in the order of slots_: within their groups, on screen,
    // and at the ends of the lines.
    void replaceRows(const LayoutData& layout);
    void buildPaintIndex();

    std::vector<OrganizedItem*> rows_;
    std::vector<OrganizedBarRelationship> lines_;
    BarPaintIndex paintIndex_;
    // What the last organize was made from, for refreshValues.
    bool organized_ = false;
    const LayoutData* layout_ = nullptr;
    const Storepoint* storepoint_ = nullptr;
    const ActivityManager* schedule_ = nullptr;
    uint64_t logicGeneration_ = 0;
    std::size_t activityCount_ = 0;
    bool filtered_ = false;  // the layout applied filters
    int32_t displayMode_ = 0;
    bool workRemaining_ = false;
    // The filters' result in listing order, kept when filters applied.
    std::vector<const Activity*> filteredList_;
    std::vector<Slot> slots_;
    // The rows at the ends of each line, in item order.
    std::vector<std::pair<OrganizedBarActivity*, OrganizedBarActivity*>> lineEnds_;
    unsigned comparisonCount_ = 1;
    double laneHeight_ = 18.0;
};
