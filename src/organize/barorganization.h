// The organization of the bar chart: which activities appear, in which
// order, under which activity-code headings, which groups are rolled up,
// how tall every row is and where it starts, which relationship lines join
// visible rows, and where balloon notes are anchored.
//
// After an organize, items() holds the root of the group tree followed by
// the relationship lines in the order the relationships were listed; the
// groups and activity rows below the root belong to the root. Tops and
// heights are in the unit of the layout's row size, in which heading texts
// are measured too; the first row starts at 0.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "organize/organization.h"

class ActivityManager;
class CodeOption;
class LayoutData;
class OrganizedActivityCodeValue;
class OrganizedBarActivity;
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
    std::vector<OrganizedItem*> getRows() const { return rows_; }
    // The height of an expanded activity row: one lane per compared
    // storepoint.
    double barRowHeight() const { return comparisonCount_ * laneHeight_; }
    unsigned comparisonCount() const { return comparisonCount_; }
    double laneHeight() const { return laneHeight_; }

    // The style name of an activity type's bars ("Bar Activity" for a type
    // it does not know, after logging an error).
    static const wxString& styleNameOf(int32_t activityType);

private:
    // Builds, rolls up and lays out the group tree; returns the root, which
    // is appended to items().
    OrganizedActivityCodeValue* organizeActivities(LayoutData& layout,
                                                   const std::vector<const Activity*>& all);
    void placeInGroup(const LayoutData& layout, std::unique_ptr<OrganizedBarActivity> item,
                      OrganizedActivityCodeValue& root, const std::vector<CodeOption>& shown);
    void applyRolledUp(const LayoutData& layout, OrganizedActivityCodeValue& root);
    void collectRows(OrganizedActivityCodeValue& root);
    void layoutGroups(OrganizedActivityCodeValue& root, const std::vector<CodeOption>& shown);
    void organizeRelationships(const LayoutData& layout,
                               const std::vector<Relationship>& relationships);
    void anchorNotes();

    std::vector<OrganizedItem*> rows_;
    unsigned comparisonCount_ = 1;
    double laneHeight_ = 18.0;
};
