// Stepping the selection to the activity shown before or after the current
// one, as the table's Up and Down keys, the activity editor and Delete do.
// In update mode the steps pass over activities whose current dates lie
// wholly outside the update period.
#include <vector>

#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/storepoint.h"
#include "organize/organization.h"
#include "view/projectview.h"

namespace {

constexpr int kStepUpdate = UpdateMask::SidePanels | UpdateMask::ViewWindows;  // 0x1800

// Whether the activity's current dates touch the update period.
bool inUpdatePeriod(const Storepoint* storepoint, const Activity* activity)
{
    return storepoint &&
           storepoint->overlapsUpdatePeriod(activity->currentStart(), activity->currentLast());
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

    if (const Activity* focus = selection_->focusedActivity()) {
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
