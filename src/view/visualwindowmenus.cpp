// The chart canvas's context menus: one for the bar chart, one for the
// network diagram, each built on a right release for what lies under the
// pointer. Before a menu opens the canvas tells the view what it was opened
// on (its context activity and relationships), which the view's commands
// read. Items whose command this view does not serve
// are shown disabled rather than doing nothing.
#include <wx/menu.h>

#include "app/commandids.h"
#include "chart/activityregions.h"
#include "chart/networkregions.h"
#include "command/activityselection.h"
#include "layout/layoutdata.h"
#include "layout/nodedateoptions.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "view/projectview.h"
#include "view/tablewindows.h"
#include "view/visualwindow.h"

namespace {

// Both builders call this last, on the finished menu, so it also covers the items the append
// helpers added.
void disableUnserved(wxMenu& menu, const ProjectView& view)
{
    tablewindow::disableUnserved(menu, [&view](int id) { return view.servesCommand(id); });
}

}  // namespace

// Takes ownership of the menu and keeps it in lastMenu_ after it closes; the menu of the previous
// call is destroyed here.
void ProjectViewVisualWindow::popUp(std::unique_ptr<wxMenu> menu, const wxPoint& at)
{
    lastMenu_ = std::move(menu);
    // With showMenus_ off, the menu is still built and stored, but nothing opens and no command is
    // sent.
    if (!showMenus_)
        return;
    // The chosen command runs once the menu has gone: a dialog it opens
    // from inside the menu's own loop finds the toolkit's focus still
    // tracked for the canvas, so its Tab key and its date fields go astray.
    const int chosen = GetPopupMenuSelectionFromUser(*lastMenu_, at);
    // The popup returns wxID_NONE when the user dismisses it without choosing.
    if (chosen == wxID_NONE)
        return;
    // The id is captured by value because the lambda runs after popUp has returned. By then
    // onMouse has normally unwound as well, so its re-entry guard and the view's batch update no
    // longer enclose the command.
    CallAfter([this, chosen] {
        wxCommandEvent command(wxEVT_MENU, chosen);
        command.SetEventObject(this);
        GetEventHandler()->ProcessEvent(command);
    });
}

// dispatchMouse calls this for mouse events of every sort, so the RightUp test does the filtering.
// Regions are looked up in logical coordinates, while the popup is placed at the event's own
// window position.
void ProjectViewVisualWindow::showBarchartMenu(const wxMouseEvent& event, const MouseRegion* region)
{
    if (!event.RightUp())
        return;
    popUp(buildBarchartMenu(toLogical(event.GetX(), event.GetY()), region), event.GetPosition());
}

void ProjectViewVisualWindow::showNetworkMenu(const wxMouseEvent& event, const MouseRegion* region)
{
    if (!event.RightUp())
        return;
    // Stored in logical coordinates before the menu opens, and still set when the deferred command
    // runs.
    contextPoint_ = toLogical(event.GetX(), event.GetY());
    popUp(buildNetworkMenu(contextPoint_, region), event.GetPosition());
}

// The region is null over empty space; the menu then holds just the common items.
std::unique_ptr<wxMenu> ProjectViewVisualWindow::buildBarchartMenu(const wxPoint& point,
                                                                   const MouseRegion* region)
{
    auto menu = std::make_unique<wxMenu>();
    if (region && region->kind() == MouseRegion::BarchartActivity) {
        const auto& bar = static_cast<const MR_BarchartActivity&>(*region);
        view_->setContextActivity(bar.activity());
        // A press on a bar's handles still sets the context activity but offers no notes item.
        if (bar.hitPart() == MR_BarchartActivity::Bar) {
            menu->Append(ViewCommand::TaskNotes, "View Tasks Notes...");
            menu->AppendSeparator();
        }
    } else if (region && region->kind() == MouseRegion::Relationship) {
        appendRelationshipItems(*menu, point);
    }
    appendCommonItems(*menu, false, region);
    disableUnserved(*menu, *view_);
    return menu;
}

std::unique_ptr<wxMenu> ProjectViewVisualWindow::buildNetworkMenu(const wxPoint& point,
                                                                  const MouseRegion* region)
{
    auto menu = std::make_unique<wxMenu>();
    if (region && region->kind() == MouseRegion::NetworkActivity) {
        const auto& node = static_cast<const MR_NetworkActivity&>(*region);
        view_->setContextActivity(node.activity());
        const LayoutData* layout = view_->activeLayout();
        if (node.hitPart() == MR_NetworkActivity::StartHandle) {
            // Without an active layout the date counts as hidden, so the item reads "Show Node
            // Date...".
            const bool shown = layout && layout->startNodeDateOptions(node.activity()).shown;
            menu->Append(ViewCommand::StartNodeDate,
                         shown ? "Hide Node Date..." : "Show Node Date...");
        } else if (node.hitPart() == MR_NetworkActivity::FinishHandle) {
            const bool shown = layout && layout->finishNodeDateOptions(node.activity()).shown;
            menu->Append(ViewCommand::FinishNodeDate,
                         shown ? "Hide Node Date..." : "Show Node Date...");
        }
        // Offered on whichever part of the node was hit, unlike the bar chart, which asks for the
        // bar itself.
        menu->Append(ViewCommand::TaskNotes, "View Tasks Notes...");
        menu->AppendSeparator();
    } else if (region && region->kind() == MouseRegion::Relationship) {
        appendRelationshipItems(*menu, point);
    }
    appendCommonItems(*menu, true, region);
    menu->AppendSeparator();
    const auto selection = view_->getSelection();
    const std::size_t selected = selection ? selection->count() : 0;
    if (selected > 0)
        menu->Append(ViewCommand::CollapseSelectedLines, "Collapse Selected Lines");
    // One command under two labels. With one activity selected the menu has "Collapse Selected
    // Lines" but still says "Group by Activity Codes"; from two on it says "Group Selected by
    // Activity Codes".
    menu->Append(ViewCommand::GroupByActivityCodes,
                 selected < 2 ? "Group by Activity Codes" : "Group Selected by Activity Codes");
    // Must follow appendCommonItems, whose Enable call for a loose image could otherwise turn
    // Delete back on after it was disabled here.
    disableUnserved(*menu, *view_);
    return menu;
}

void ProjectViewVisualWindow::appendRelationshipItems(wxMenu& menu, const wxPoint& point)
{
    // A reference to the view's own list, so what is pushed below is what the view holds. The list
    // and the single relationship are both reset first, so nothing stays from an earlier menu.
    std::vector<Relationship>& listed = view_->contextRelationships();
    listed.clear();
    view_->setContextRelationship(std::nullopt);
    ActivityManager* manager = view_->activityManager();
    const MR_Relationship* under = nullptr;
    // Lines may cross or overlap, so every relationship under the point is collected, not just the
    // topmost.
    for (MouseRegion* hit : regions_.findAll(point.x, point.y, MouseRegion::Relationship)) {
        const auto* line = static_cast<const MR_Relationship*>(hit);
        if (!under)
            under = line;
        if (!manager || !line->predecessor() || !line->successor())
            continue;
        const Relationship found =
            findRelationship(line->predecessor(), line->successor(),
                             static_cast<Relationship::Type>(line->relationshipType()));
        // A result without a predecessor counts as not found and is left out.
        if (found.getPredecessor())
            listed.push_back(found);
    }
    // With several relationships the single context relationship stays empty and the list alone
    // carries them; lag and delete, which act on one, are not offered.
    if (listed.size() >= 2) {
        menu.Append(ViewCommand::EditRelationships, "Edit Relationships...");
    } else if (listed.size() == 1 && under) {
        view_->setContextRelationship(listed.front());
        const wxString ends = under->predecessor()->getId() + " to " + under->successor()->getId();
        menu.Append(ViewCommand::EditRelationships, "Edit Relationship...");
        menu.Append(ViewCommand::LagTo, "Lag (" + ends + ") To...");
        menu.Append(ViewCommand::DeleteRelationship, "Delete Relationship (" + ends + ")");
    }
    menu.AppendSeparator();
}

void ProjectViewVisualWindow::appendCommonItems(wxMenu& menu, bool network,
                                                const MouseRegion* region)
{
    const auto selection = view_->getSelection();
    const std::size_t selected = selection ? selection->count() : 0;
    menu.Append(tablewindow::Cut, "C&ut\tCtrl+X");
    menu.Append(tablewindow::Copy, "&Copy\tCtrl+C");
    menu.Append(tablewindow::Paste, "&Paste\tCtrl+V");
    menu.Append(tablewindow::Delete, "&Delete\tDelete");
    // Paste is left enabled, as it needs no selected activity.
    if (selected == 0)
        for (int id : {tablewindow::Cut, tablewindow::Copy, tablewindow::Delete})
            menu.Enable(id, false);
    // Over a loose image, Delete follows the image selection and overrides the loop above, so it
    // has to come after it. With no activity selected but an image selected, Delete is enabled;
    // with three activities selected and no image (-1), it is disabled.
    if (network && region && region->kind() == MouseRegion::NetworkLooseImage)
        menu.Enable(tablewindow::Delete, view_->selectedLooseImage() != -1);
    menu.AppendSeparator();
    tablewindow::appendLinkMenus(menu, selected);
    menu.AppendSeparator();
    menu.Append(cmd::ViewActivityEditor,
                view_->isPaneShown("ae") ? "Hide Activity Editor" : "Show Activity Editor");
    if (network)
        menu.Append(cmd::ViewBarChart, "Switch to Barchart View");
    else
        menu.Append(cmd::ViewNetwork, "Switch to Network View");
}
