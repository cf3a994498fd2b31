// Stepping the selection to the activity shown before or after the current
// one, as the table's Up and Down keys, the activity editor and Delete do.
// In update mode the steps pass over activities whose current dates lie
// wholly outside the update period.
#include <algorithm>
#include <vector>

#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/storepoint.h"
#include "model/updateperiod.h"
#include "organize/baritems.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"
#include "organize/organization.h"
#include "view/projectview.h"

namespace {

constexpr int kStepUpdate = UpdateMask::SidePanels | UpdateMask::ViewWindows;  // 0x1800

// Whether the activity's current dates touch the update period, as the
// table's tint of its row tells.
bool inUpdatePeriod(const Storepoint* storepoint, const Activity* activity)
{
    return storepoint && touchesUpdatePeriod(*storepoint, *activity);
}

}  // namespace

namespace {

// One move onto `target`: alone, or toggled into the selection.
void moveOnto(ProjectView& view, ActivitySelection& selection, const Activity* target, bool extend)
{
    if (!extend) {
        view.scrollToActivity(target, false);
        selection.clear();
        selection.select(target);
        return;
    }
    if (selection.toggle(target)) {
        view.scrollToActivity(target, false);
        selection.focus(target);
    }
}

// Where the focused activity stands among the shown rows while it has no
// row of its own, rolled up into its group: the index, in the activities
// of the shown rows, of the first one shown after the group's heading. -1
// when the activity is not inside a rolled-up group (a filter left it out),
// where a step starts as from no focus.
int rolledUpPlace(Organization* organization, const Activity* activity)
{
    auto* bars = dynamic_cast<ActivityCodeBarOrganization*>(organization);
    if (!bars || !activity)
        return -1;
    int shownBefore = 0;
    for (const OrganizedItem* row : bars->getRows()) {
        if (const auto* group = dynamic_cast<const OrganizedActivityCodeValue*>(row)) {
            if (!group->rolledUp)
                continue;
            const std::vector<const Activity*> inside = group->collectActivities();
            if (std::find(inside.begin(), inside.end(), activity) != inside.end())
                return shownBefore;
        } else if (dynamic_cast<const OrganizedBarActivity*>(row)) {
            ++shownBefore;
        }
    }
    return -1;
}

// A step from no focus starts in the table's first column.
void focusFirstColumn(const LayoutData* layout, ActivitySelection& selection)
{
    if (!layout)
        return;
    const auto& columns = layout->tableManager().columns();
    if (!columns.empty())
        selection.setFocusedField(static_cast<int>(columns.front().column.kind),
                                  columns.front().column.extra);
}

}  // namespace

void ProjectView::selectPreviousActivity(bool, bool extend)
{
    Organization* organization = getOrganization();
    if (!organization || !selection_)
        return;
    const std::vector<const Activity*> rows = organization->getActivities();
    if (rows.empty())
        return;
    LayoutData* layout = activeLayout();
    const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    const bool updating = isUpdating();

    const Activity* focus = selection_->focusedActivity();
    // The focused activity rolled up into its group: the step goes to the
    // row shown before the group.
    const bool focusShown = std::find(rows.begin(), rows.end(), focus) != rows.end();
    if (const int place = focus && !focusShown ? rolledUpPlace(organization, focus) : -1;
        place >= 0) {
        for (int i = place - 1; i >= 0; --i) {
            if (updating && !inUpdatePeriod(storepoint, rows[i]))
                continue;
            moveOnto(*this, *selection_, rows[i], extend);
            updateViews(kStepUpdate);
            return;
        }
        return;
    }
    if (focus && focusShown) {
        bool passed = false;
        for (std::size_t i = rows.size(); i-- > 0;) {
            const Activity* row = rows[i];
            if (passed) {
                if (!inUpdatePeriod(storepoint, row))
                    continue;
                moveOnto(*this, *selection_, row, extend);
                updateViews(kStepUpdate);
                return;
            }
            if (row != focus)
                continue;
            if (updating) {
                passed = true;
                continue;
            }
            if (i == 0)
                return;
            moveOnto(*this, *selection_, rows[i - 1], extend);
            updateViews(kStepUpdate);
            return;
        }
        return;
    }

    const Activity* target = nullptr;
    for (std::size_t i = rows.size(); i-- > 0 && !target;)
        if (!updating || inUpdatePeriod(storepoint, rows[i]))
            target = rows[i];
    if (!target)
        return;
    moveOnto(*this, *selection_, target, false);
    focusFirstColumn(layout, *selection_);
    updateViews(kStepUpdate);
}

void ProjectView::selectNextActivity(bool, bool extend, bool fromFocus, bool createAtEnd)
{
    Organization* organization = getOrganization();
    if (!organization || !selection_)
        return;
    const std::vector<const Activity*> rows = organization->getActivities();
    if (rows.empty())
        return;
    LayoutData* layout = activeLayout();
    const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    const bool updating = isUpdating();

    const Activity* start = fromFocus ? selection_->focusedActivity()
                                      : (selection_->count() > 0 ? *selection_->begin() : nullptr);
    // The start rolled up into its group: the step goes to the row shown
    // after the group.
    const bool startShown = std::find(rows.begin(), rows.end(), start) != rows.end();
    if (const int place = start && !startShown ? rolledUpPlace(organization, start) : -1;
        place >= 0) {
        for (std::size_t i = static_cast<std::size_t>(place); i < rows.size(); ++i) {
            if (updating && !inUpdatePeriod(storepoint, rows[i]))
                continue;
            moveOnto(*this, *selection_, rows[i], extend);
            updateViews(kStepUpdate);
            return;
        }
        return;
    }
    // A focus no row shows (a filter left it out) counts as none.
    if (fromFocus && start && !startShown)
        start = nullptr;
    if (start) {
        bool passed = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Activity* row = rows[i];
            if (passed) {
                if (!inUpdatePeriod(storepoint, row))
                    continue;
                moveOnto(*this, *selection_, row, extend);
                updateViews(kStepUpdate);
                return;
            }
            if (row != start)
                continue;
            if (updating) {
                passed = true;
                continue;
            }
            if (i + 1 < rows.size()) {
                moveOnto(*this, *selection_, rows[i + 1], extend);
                updateViews(kStepUpdate);
            } else if (createAtEnd) {
                newActivity();
            } else if (i != 0) {
                moveOnto(*this, *selection_, row, false);
                updateViews(kStepUpdate);
            }
            return;
        }
        return;
    }

    const Activity* target = nullptr;
    for (std::size_t i = 0; i < rows.size() && !target; ++i)
        if (!updating || inUpdatePeriod(storepoint, rows[i]))
            target = rows[i];
    if (!target)
        return;
    moveOnto(*this, *selection_, target, false);
    focusFirstColumn(layout, *selection_);
    updateViews(kStepUpdate);
}
