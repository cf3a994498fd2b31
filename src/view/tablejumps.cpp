/*
 * Turns the paging, Home and End keys into jumps over the table's rows. target() only calculates:
 * it gets the rows in order and two functions for their tops and bottoms, and returns the row to
 * land on. jump() supplies these from the organization and the canvas, then scrolls to the row,
 * selects it or the run up to it, and has the views updated.
 */
#include "view/tablejumps.h"

#include <algorithm>

#include <wx/defs.h>

#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/storepoint.h"
#include "model/updateperiod.h"
#include "organize/organization.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace tablejumps {

namespace {

constexpr int kJumpUpdate = UpdateMask::SidePanels | UpdateMask::ViewWindows;  // 0x1800

}  // namespace

bool jumpOfKey(int keyCode, Jump& jump)
{
    switch (keyCode) {
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            jump = Jump::PageUp;
            return true;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            jump = Jump::PageDown;
            return true;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            jump = Jump::First;
            return true;
        case WXK_END:
        case WXK_NUMPAD_END:
            jump = Jump::Last;
            return true;
        // For other keys the caller's jump is left untouched.
        default:
            return false;
    }
}

const Activity* target(const std::vector<const Activity*>& rows, const Activity* from, Jump jump,
                       int pageHeight, const std::function<int(const Activity*)>& top,
                       const std::function<int(const Activity*)>& bottom)
{
    if (rows.empty())
        return nullptr;
    const auto at = from ? std::find(rows.begin(), rows.end(), from) : rows.end();
    // With no row to start from, a page down lands on the first row and a page up on the last.
    if (jump == Jump::First || (at == rows.end() && jump == Jump::PageDown))
        return rows.front();
    if (jump == Jump::Last || at == rows.end())
        return rows.back();

    const Activity* landed = nullptr;
    if (jump == Jump::PageDown) {
        // With rows 20 tall, a page of 100 and a start at the row with top 0, the limit is 100:
        // the fourth row after it ends at 100 and is landed on, as the fifth would end at 120.
        const int limit = top(from) + pageHeight;
        for (auto it = at + 1; it != rows.end(); ++it) {
            // When even the next row does not fit in the page it is landed on all the same, so a
            // tall row cannot stop the paging.
            if (bottom(*it) > limit)
                return landed ? landed : *it;
            landed = *it;
        }
        // Null when the start is already the last row; jump() then changes nothing.
        return landed;
    }
    // The mirror of the page down: from a bottom of 200 with a page of 100, the farthest row whose
    // top is still at 100 or below it on the canvas is taken.
    const int limit = bottom(from) - pageHeight;
    for (auto it = at; it != rows.begin();) {
        --it;
        if (top(*it) < limit)
            return landed ? landed : *it;
        landed = *it;
    }
    return landed;
}

void jump(ProjectView& view, Jump jump, bool extend)
{
    Organization* organization = view.getOrganization();
    const std::shared_ptr<ActivitySelection> selection = view.getSelection();
    ProjectViewVisualWindow* canvas = view.getVisualWindow();
    if (!organization || !selection || !canvas)
        return;
    std::vector<const Activity*> rows = organization->getActivities();
    if (view.isUpdating()) {
        // As the arrows do in update mode: only rows that touch the period.
        LayoutData* layout = view.activeLayout();
        const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [storepoint](const Activity* a) {
                                      // Without a storepoint every row is dropped, and the empty
                                      // list makes target() return null.
                                      return !storepoint || !touchesUpdatePeriod(*storepoint, *a);
                                  }),
                   rows.end());
    }
    // Positions come from the whole organization, so in update mode the rows passed over still
    // take up their height in a page.
    const auto top = [&](const Activity* a) { return canvas->rowTop(organization->rowOf(a)); };
    const auto bottom = [&](const Activity* a) {
        return canvas->rowTop(organization->rowOf(a) + 1);
    };
    const Activity* focus = selection->focusedActivity();
    // A focused row that the jumps pass over (update mode) starts nothing.
    const Activity* from =
        focus && std::find(rows.begin(), rows.end(), focus) != rows.end() ? focus : nullptr;
    const Activity* landed =
        target(rows, from, jump, canvas->GetClientSize().GetHeight(), top, bottom);
    if (!landed)
        return;

    view.scrollToActivity(landed, false);
    // With no usable starting row there is no run to extend, and the jump selects just the row it
    // lands on.
    if (extend && from) {
        // Every row between the two, the one landed on included.
        auto first = std::find(rows.begin(), rows.end(), from);
        auto last = std::find(rows.begin(), rows.end(), landed);
        // A jump upwards finds the landing row before the start, and the loop needs them in table
        // order.
        if (first > last)
            std::swap(first, last);
        // Both ends were taken from rows, so last points at a real element and may be included.
        for (auto it = first; it <= last; ++it)
            selection->select(*it);
        // The next extended jump starts from here. Nothing is cleared in this branch, so rows
        // selected earlier are kept.
        selection->focus(landed);
    } else {
        selection->clear();
        selection->select(landed);
        // This is the focus as read before the selection was cleared.
        if (!focus) {
            // From no focus the table's first column becomes the focused one,
            // as the arrows do.
            if (const LayoutData* layout = view.activeLayout()) {
                const auto& columns = layout->tableManager().columns();
                if (!columns.empty())
                    selection->setFocusedField(static_cast<int>(columns.front().column.kind),
                                               columns.front().column.extra);
            }
        }
    }
    view.updateViews(kJumpUpdate);
}

}  // namespace tablejumps
