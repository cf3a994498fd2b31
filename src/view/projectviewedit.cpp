// The Edit menu's commands on the selected activities: delete, select all,
// invert, fill cell, find and replace, renumber, and the network lines.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/intl.h>
#include <wx/textentry.h>

#include "base/notifier.h"
#include "command/activitydeletecommand.h"
#include "command/activityselection.h"
#include "command/changenetworklinecommand.h"
#include "command/fillcellcommand.h"
#include "command/projectviewupdatehints.h"
#include "command/renumberactivitiescommand.h"
#include "filter/appliedfilters.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "organize/barorganization.h"
#include "organize/networkorganization.h"
#include "organize/organization.h"
#include "project/projectdata.h"
#include "view/activityeditorpane.h"
#include "view/customchildframe.h"
#include "view/directvisualtextctrl.h"
#include "view/findreplace.h"
#include "view/projectview.h"
#include "view/textfocus.h"
#include "view/viewcommands.h"
#include "view/viewpanes.h"

namespace {

constexpr int kSelectionUpdate = UpdateMask::SidePanels | UpdateMask::ViewWindows;  // 0x1800

wxCommandProcessor* commandsOf(wxDocument* document)
{
    return document ? document->GetCommandProcessor() : nullptr;
}

}  // namespace

void ProjectView::onDelete(wxCommandEvent& event)
{
    wxWindow* focus = wxWindow::FindFocus();
    if (deleteInTextField(focus))
        return;
    if (selection_ && selection_->count() > 0) {
        const int answer =
            qrv::showMessage("Are you sure you want to delete all selected activities?", "Delete",
                             wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        if (answer != wxYES)
            return;
        const std::vector<const Activity*> doomed(selection_->begin(), selection_->end());
        const Activity* focused = selection_->focusedActivity();
        // The selection moves off first, to the row after the first one
        // deleted.
        selectNextActivity(false, false, false, false);
        wxCommandProcessor* commands = commandsOf(GetDocument());
        if (commands && commands->Submit(new ActivityDeleteCommand(doomed, this), true))
            return;
        // Not deleted: the activities the user chose stay chosen.
        selection_->clear();
        for (const Activity* a : doomed)
            selection_->select(a);
        if (focused)
            selection_->focus(focused);
        updateViews(kSelectionUpdate);
        return;
    }
    if (selectedLooseImage_ != -1) {
        const int answer =
            qrv::showMessage("Are you sure you want to delete the selected image?", "Delete Image",
                             wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        if (answer == wxYES)
            viewcommands::deleteLooseImage(*this, selectedLooseImage_);
        return;
    }
    // Nothing of ours is selected: the key goes on.
    event.Skip();
}

void ProjectView::onSelectAll(wxCommandEvent&)
{
    // Ctrl+A typed in a text field (the activity editor, a pane) means the
    // field's text, as everywhere else on the desktop; selecting every
    // activity under the user's typing would leave the keys acting on rows
    // they cannot see.
    if (wxTextEntry* text = focusedTextEntry()) {
        text->SelectAll();
        return;
    }
    LayoutData* layout = activeLayout();
    ActivityManager* schedule = activityManager();
    if (!selection_ || !layout || !schedule)
        return;
    selection_->clear();
    std::vector<const Activity*> all, shown;
    schedule->listActivities(all);
    // Only what the filters let the view show.
    layout->appliedFilters().apply(all, shown);
    for (const Activity* a : shown)
        selection_->select(a);
    updateViews(kSelectionUpdate);
}

void ProjectView::onInvertSelection(wxCommandEvent&)
{
    // The rows are read after the typing is applied, which may move them.
    applyEditorChanges(*this);
    Organization* organization = getOrganization();
    if (!selection_ || !organization)
        return;
    for (const Activity* a : organization->getActivities())
        selection_->toggle(a);
    updateViews(kSelectionUpdate);
}

void ProjectView::onFillCell(wxCommandEvent&)
{
    if (wxCommandProcessor* commands = commandsOf(GetDocument()))
        commands->Submit(new FillCellCommand(selection_, this), true);
}

void ProjectView::onFindReplace(wxCommandEvent&)
{
    if (!findReplace_ && frame_)
        findReplace_ = std::make_unique<ProjectFindReplace>(*this, *frame_);
    if (findReplace_)
        findReplace_->show();
}

void ProjectView::onRenumber(wxCommandEvent&)
{
    wxString question = "Renumber the activities using the order they are currently displayed?";
    if (projectStorepoints().size() > 1)
        question +=
            " Changing activity IDs can break the links between activities across "
            "storepoints which may make comparisons difficult to track.";
    if (qrv::showMessage(question, "Renumber Activities?", wxOK | wxCANCEL | wxICON_QUESTION) ==
        wxOK)
        renumberActivities();
}

void ProjectView::renumberActivities()
{
    ActivityManager* schedule = activityManager();
    ProjectData* data = project();
    if (!schedule || !data)
        return;
    std::vector<const Activity*> order;
    if (getViewType() == 1) {
        // The network: by line, then by current start. An activity without
        // a line counts as below the last line.
        schedule->listActivities(order);
        const NetworkLineMap& lines = networkLines();
        const int32_t unplaced = maxNetworkLine() + 1;
        auto lineOf = [&](const Activity* a) {
            const auto it = lines.find(a->getId());
            return it != lines.end() && it->second > 0 ? it->second : unplaced;
        };
        std::stable_sort(order.begin(), order.end(), [&](const Activity* a, const Activity* b) {
            const int32_t la = lineOf(a), lb = lineOf(b);
            if (la != lb)
                return la < lb;
            return a->currentStart() < b->currentStart();
        });
    } else {
        order = data->barOrganization().getActivities();
        // Every activity is renumbered: those the filters or rolled-up groups
        // hide follow the shown ones, in the schedule's order, so that no
        // old identifier is left to clash with a new one.
        std::set<const Activity*> shown(order.begin(), order.end());
        std::vector<const Activity*> all;
        schedule->listActivities(all);
        for (const Activity* a : all)
            if (!shown.count(a))
                order.push_back(a);
    }
    const uint32_t step = idIncrement();
    RenumberActivitiesCommand::Renames renames;
    uint64_t number = 0;
    for (const Activity* a : order) {
        number += step;
        renames[a->getId()] = wxString::Format("%llu", static_cast<unsigned long long>(number));
    }
    if (wxCommandProcessor* commands = commandsOf(GetDocument()))
        commands->Submit(new RenumberActivitiesCommand(this, renames), true);
}

void ProjectView::onCollapseNetworkLines(wxCommandEvent&)
{
    collapseNetworkLines();
}

void ProjectView::collapseNetworkLines()
{
    if (!selection_ || selection_->count() == 0)
        return;
    const NetworkLineMap& lines = networkLines();
    const std::vector<const Activity*> selected(selection_->begin(), selection_->end());
    int32_t lowest = maxNetworkLine() + 1;
    for (const Activity* a : selected) {
        const auto it = lines.find(a->getId());
        if (it != lines.end())
            lowest = std::min(lowest, it->second);
    }
    if (wxCommandProcessor* commands = commandsOf(GetDocument()))
        commands->Submit(new ChangeNetworkLineCommand(selected, lowest, this), true);
}

void ProjectView::freezeNetworkLines()
{
    ProjectData* data = project();
    if (!data || getViewType() != 1)
        return;
    const NetworkOrganization& organization = data->networkOrganization();
    std::vector<std::pair<wxString, int32_t>> placed;
    for (const Activity* a : organization.getActivities())
        placed.emplace_back(a->getId(), organization.rowOf(a));
    if (placed.empty())
        return;
    if (wxCommandProcessor* commands = commandsOf(GetDocument()))
        commands->Submit(new ChangeNetworkLineCommand(placed, this), true);
}

void ProjectView::gatherNetworkLines()
{
    ProjectData* data = project();
    if (!data || getViewType() != 1)
        return;
    const std::vector<const Activity*> organized = data->networkOrganization().getActivities();
    if (organized.empty())
        return;
    if (wxCommandProcessor* commands = commandsOf(GetDocument()))
        commands->Submit(new ChangeNetworkLineCommand(organized, 1, this), true);
}
