// One node of the bar chart's tree of activity-code groups: a heading (code,
// value) with its own activity rows and its sub-groups, the sub-groups kept
// in the order of the next level's code value list. The root is a group
// too, without code, value or heading.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "model/stringhash.h"
#include "organize/organizeditem.h"

class Activity;
class ActivityCode;

class OrganizedActivityCodeValue : public OrganizedItem {
public:
    using Children = std::vector<std::unique_ptr<OrganizedActivityCodeValue>>;
    using Rows = std::vector<std::unique_ptr<OrganizedActivity>>;

    // `orderingCode` is the code whose values the sub-groups are: they are
    // kept in the order of its value list, then values it does not list
    // (by their text), then "<unassigned>".
    OrganizedActivityCodeValue(const wxString& codeName, const wxString& valueName,
                               const ActivityCode& orderingCode,
                               OrganizedActivityCodeValue* parent);
    ~OrganizedActivityCodeValue() override;

    // Parent null, children and rows cloned.
    std::unique_ptr<OrganizedItem> clone() const override;

    wxString getCodeName() const { return codeName_; }
    wxString getValueName() const { return valueName_; }

    // Takes ownership. A group joins the children under its value name
    // (a second group of a value already present is dropped); a bar row or
    // a network node joins the activity rows; anything else is dropped.
    void addChild(std::unique_ptr<OrganizedItem> item);

    // Re-orders the own rows (not the sub-groups') by `less`, stably.
    template <class Less>
    void sortRows(Less less)
    {
        std::stable_sort(
            rows_.begin(), rows_.end(),
            [&less](const std::unique_ptr<OrganizedActivity>& a,
                    const std::unique_ptr<OrganizedActivity>& b) { return less(*a, *b); });
    }

    // The children's activities (depth first, in child order), then those of
    // the own rows in row order; rows without an activity are left out.
    std::vector<const Activity*> collectActivities() const;
    // Rows in this group and below; without `includeHidden`, hidden bar rows
    // do not count.
    int activityCount(bool includeHidden) const;
    // Raises `best` to the largest bottom edge of this group, its sub-groups
    // and every activity row below it (hidden ones included) that is above
    // `best` and not beyond start + length. A group's bottom edge is its top
    // plus its height truncated; a row's its top truncated plus its height
    // truncated.
    void findBottomEdge(double start, double length, double& best) const;

    OrganizedActivityCodeValue* parent() const { return parent_; }
    const Children& children() const { return children_; }
    const Rows& activityRows() const { return rows_; }

    // Written by the bar organization's layout, read by the renderers.
    int top = 0;
    // Heading, own rows and sub-groups.
    double height = 0.0;
    // Stays 0 when the parent is rolled up.
    double headingHeight = 0.0;
    bool rolledUp = false;

private:
    // Copies the fields and the rows, not the children; parent null.
    OrganizedActivityCodeValue(const OrganizedActivityCodeValue& other);
    // Sort key of a value among the children.
    uint64_t positionOf(const wxString& value) const;
    bool before(const wxString& a, const wxString& b) const;

    OrganizedActivityCodeValue* parent_;
    wxString codeName_;
    wxString valueName_;
    std::unordered_map<wxString, uint64_t, WxStringHash> positions_;
    Children children_;
    Rows rows_;
};
