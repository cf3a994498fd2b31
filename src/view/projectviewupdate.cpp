// The update handler of the project view: every change of the project
// reaches the windows through the document's UpdateAllViews with a hint
// mask, served here in one fixed order.
#include <exception>

#include <glog/logging.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include "app/mainstatusbar.h"
#include "app/quorviastatusbar.h"
#include "base/text.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "filter/appliedfilters.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/barorganization.h"
#include "organize/networkorganization.h"
#include "organize/organization.h"
#include "project/projectdata.h"
#include "view/activityeditorpane.h"
#include "view/barsplitter.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/resourcepanes.h"
#include "view/tablewindows.h"
#include "view/viewcommandids.h"
#include "view/viewkeyboard.h"
#include "view/viewpanes.h"
#include "view/visualwindow.h"
#include "widgets/focusreturn.h"

namespace {

// How deep the views of the process are inside their update handlers. An
// update asked for from inside one (for example by a slot the rescheduling
// fires) is dropped, not queued.
int updateDepth = 0;

struct DepthGuard {
    DepthGuard() { ++updateDepth; }
    ~DepthGuard() { --updateDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

bool ProjectView::updateInProgress()
{
    return updateDepth != 0;
}

void ProjectView::updateViews(unsigned long hints)
{
    ProjectViewUpdateHints hint(static_cast<int>(hints));
    if (wxDocument* document = GetDocument())
        document->UpdateAllViews(nullptr, &hint);
    else
        OnUpdate(nullptr, &hint);
}

void ProjectView::OnUpdate(wxView*, wxObject* hint)
{
    if (updateDepth != 0)
        return;
    DepthGuard guard;
    const int mask = updateMaskOf(hint);
    if (batching_) {
        pendingMask_ |= mask;
        return;
    }
    serveUpdate(mask);
}

void ProjectView::beginBatchUpdate()
{
    batching_ = true;
}

void ProjectView::endBatchUpdate()
{
    batching_ = false;
    if (pendingMask_ != 0) {
        ProjectViewUpdateHints hint(pendingMask_);
        OnUpdate(nullptr, &hint);
    }
    pendingMask_ = 0;
}

void ProjectView::setAutoScheduling(bool on)
{
    autoScheduling_ = on;
    if (scheduleMenu_ && scheduleMenu_->FindItem(ViewCommand::AutoScheduling))
        scheduleMenu_->Check(ViewCommand::AutoScheduling, on);
}

void ProjectView::serveUpdate(int mask)
{
    auto served = [this](int bit) {
        if (updateObserver_)
            updateObserver_(bit);
    };
    LayoutData* layout = activeLayout();
    dropGoneFinding();
    // The rows organized while the view was made stand until the first
    // update that asks for more than measuring and painting windows; that
    // update (the one its maker asks for) may rely on them when it asks only
    // for the rows again, rescheduled or not.
    constexpr int kWindowsOnly = UpdateMask::Table | UpdateMask::ChildWindowA |
                                 UpdateMask::ChartCanvas | UpdateMask::ChildWindowB |
                                 UpdateMask::ChildWindowC | UpdateMask::SidePanels |
                                 UpdateMask::ViewWindows | UpdateMask::ScrollToFocus;
    constexpr int kRowsAgain = kWindowsOnly | UpdateMask::ReorganizeCurrent |
                               UpdateMask::Reschedule | UpdateMask::RescheduleIfAutomatic;
    bool organizedWhileCreated = false;
    if ((mask & ~kWindowsOnly) != 0) {
        organizedWhileCreated = organizedWhileCreated_ && (mask & ~kRowsAgain) == 0;
        organizedWhileCreated_ = false;
    }

    bool rescheduled = false;
    if ((mask & UpdateMask::Reschedule) ||
        ((mask & UpdateMask::RescheduleIfAutomatic) && autoScheduling_)) {
        served(mask & UpdateMask::Reschedule ? UpdateMask::Reschedule
                                             : UpdateMask::RescheduleIfAutomatic);
        Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
        const bool ok = storepoint && rescheduleStorepoint(*storepoint);
        if (autoScheduling_ && !ok)
            setAutoScheduling(false);
        rescheduled = true;
    }

    if (mask & UpdateMask::RescheduleAll) {
        served(UpdateMask::RescheduleAll);
        rescheduleCompared();
    }

    if (mask & UpdateMask::Refilter) {
        served(UpdateMask::Refilter);
        if (editMenu_)
            editMenu_->Enable(viewcmd::CollapseNetworkLines, getViewType() == 1);
        if (reorganizeOwed_) {
            mask |= UpdateMask::ReorganizeCurrent;
            reorganizeOwed_ = false;
        }
        if (checking_)
            if (const Activity* finding = checkerActivity())
                scrollToActivity(finding, true);
    }

    if ((mask & UpdateMask::ReorganizeCurrent) || rescheduled) {
        served(UpdateMask::ReorganizeCurrent);
        // The other view type's organization is stale now: the next switch
        // rebuilds it.
        if (!(mask & UpdateMask::Refilter))
            reorganizeOwed_ = true;
        // Reorganizing both, just below, covers the current organization.
        if (!(mask & UpdateMask::ReorganizeBoth)) {
            if ((mask & UpdateMask::ReorganizeCurrent) && !organizedWhileCreated) {
                reorganizeCurrent();
            } else {
                // Only the schedule's values changed: the rows are worked
                // out again only as far as those values move them.
                dropNoteAnchors();
                if (Organization* organization = getOrganization())
                    organization->refreshValues();
                hideProgress();
            }
            updateStatusText();
        }
    }

    if (mask & UpdateMask::ReorganizeBoth) {
        served(UpdateMask::ReorganizeBoth);
        reorganizeBoth();
        reorganizeOwed_ = false;
        updateStatusText();
    }

    if (mask & UpdateMask::SidePanels) {
        served(UpdateMask::SidePanels);
        refreshPanels();
    }

    if (mask & UpdateMask::ScrollToFocus) {
        served(UpdateMask::ScrollToFocus);
        if (selection_ && selection_->count() > 0)
            scrollToActivity(selection_->focusedActivity(), false);
    }

    if (mask & UpdateMask::Table) {
        served(UpdateMask::Table);
        remeasure();
    }

    // The resource graph follows the new dates and the new rows.
    if (mask & (UpdateMask::RescheduleIfAutomatic | UpdateMask::Reschedule |
                UpdateMask::ReorganizeCurrent | UpdateMask::ReorganizeBoth))
        if (ResourceGraphPane* graph = resourceGraphPane(resourceWindow_))
            graph->refreshGraph();

    if (mask & UpdateMask::ViewWindows)
        mask |= getViewType() == 1
                    ? UpdateMask::ChildWindowA | UpdateMask::ChartCanvas | UpdateMask::ChildWindowB
                    : UpdateMask::ChartCanvas | UpdateMask::ChildWindowB | UpdateMask::ChildWindowC;

    repaint(mask);
}

bool ProjectView::rescheduleStorepoint(Storepoint& storepoint)
{
    ActivityManager* schedule = storepoint.activityManager();
    if (!schedule)
        return false;
    if (LayoutData* layout = activeLayout()) {
        schedule->setStatusOnMaster(layout->statusOnMaster());
        schedule->setRetainedLogic(layout->retainedLogic());
    }
    const auto& start = isUpdating() ? storepoint.proposedDataDate : storepoint.dataDate;
    bool ok = false;
    try {
        ok = schedule->schedule(start);
    } catch (const std::exception& e) {
        // A calendar that cannot answer (a date beyond the years it counts)
        // counts as a failed run, which turns automatic scheduling off;
        // letting it leave the update handler would end the program.
        LOG(ERROR) << "Scheduling " << qrv::toUtf8(storepoint.getName()) << " failed: " << e.what();
        ok = false;
    }
    hideProgress();
    return ok;
}

void ProjectView::rescheduleCompared()
{
    LayoutData* layout = activeLayout();
    if (!layout)
        return;
    // A copy: a computation may fire slots that touch the list.
    std::vector<std::shared_ptr<Storepoint>> storepoints;
    for (const Comparison& comparison : layout->comparisons())
        if (comparison.storepoint)
            storepoints.push_back(comparison.storepoint);
    for (const auto& storepoint : storepoints)
        rescheduleStorepoint(*storepoint);
}

void ProjectView::reorganizeCurrent()
{
    dropNoteAnchors();
    if (Organization* organization = getOrganization())
        organization->organize();
    hideProgress();
}

void ProjectView::reorganizeBoth()
{
    dropNoteAnchors();
    if (ProjectData* data = project()) {
        data->barOrganization().organize();
        data->networkOrganization().organize();
    }
    hideProgress();
}

void ProjectView::refreshPanels()
{
    static bool refreshing = false;
    if (refreshing)
        return;
    // Every reload of the panes passes the typing gate first: what they
    // hold typed goes to the activities and rows it was typed for instead of
    // being dropped by the reload, whoever asks for it (another project's
    // options, a zoom). It does nothing inside a command or the gate's own
    // steps, whose typing went before them. Typing a pane refuses stays as
    // it is, with the rows and fields it was typed into: the reload waits
    // until it is mended or dropped (another project's options, shown then).
    if (!applyTyping(*this))
        return;
    refreshing = true;
    // A pane that holds the keys may switch itself off for the new
    // selection (the relationship panes without exactly one activity) and
    // take them with it, or make its fields anew (the resource assignments)
    // and destroy the one that held them: unless the pane gave them to a
    // control of its own, they go back to the control that held them last,
    // or to the table, or the chart in the network view. Held weakly, as
    // the reload may destroy it.
    const bool keysHere = frame_ && holdsFocus(frame_);
    const wxWeakRef<wxWindow> keys(keysHere ? wxWindow::FindFocus() : nullptr);
    const auto resources = paneWindows_.find("resources");
    if (resources != paneWindows_.end())
        if (ResourceAssignmentPane* assignments = resourceAssignmentPane(resources->second))
            assignments->refresh();
    if (ActivityEditorPane* editor = activityEditorPane(editor_))
        editor->refresh();
    const auto selector = paneWindows_.find("acs");
    if (selector != paneWindows_.end())
        if (CodeSelectorPane* codes = codeSelectorPane(selector->second))
            codes->updateFromSelection();
    // Panes that show the focused activity fill themselves again; panes
    // that are still plain panels repaint with the frame.
    for (const auto& [name, window] : paneWindows_) {
        if (auto* pane = dynamic_cast<RefreshedPane*>(window))
            pane->refreshPane();
        else if (window && window->IsShown())
            window->Refresh();
    }
    updateSelectionMenus();
    if (keysHere && (!keys || !canHoldKeys(keys)) && keyboard_ &&
        !canHoldKeys(keysHolder(*frame_)))
        restoreKeys();
    refreshing = false;
}

void ProjectView::remeasure()
{
    if (visualWindow_) {
        visualWindow_->updateScrollbars(true);
        visualWindow_->Refresh(false);
    }
    // The table scrolls sideways by the pixel from now on, so that its range
    // ends at the last column.
    if (tablePanel_)
        tablewindow::remeasure(*tablePanel_, tableWidth());
    // The sash comes back to a narrower table as a user's move would, so
    // that what follows the sash (the resource list under the table, the
    // graph under the chart) moves with it.
    if (barSplitter_)
        barSplitter_->clampSash();
}

void ProjectView::repaint(int mask)
{
    const std::pair<int, wxWindow*> windows[] = {
        {UpdateMask::ChildWindowA, lineNumberWindow_},
        {UpdateMask::ChartCanvas, visualWindow_},
        {UpdateMask::ChildWindowB, timescaleWindow_},
        {UpdateMask::ChildWindowC, tablePanel_},
    };
    for (const auto& [bit, window] : windows) {
        if (!(mask & bit))
            continue;
        if (updateObserver_)
            updateObserver_(bit);
        if (window) {
            window->Refresh(true);
            window->Update();
        }
    }
}

wxString ProjectView::visibleText() const
{
    const Organization* organization = getOrganization();
    const ActivityManager* schedule = activityManager();
    const unsigned long visible =
        organization ? static_cast<unsigned long>(organization->visibleActivityCount()) : 0;
    const unsigned total = schedule ? static_cast<unsigned>(schedule->activityCount()) : 0;
    wxString filters;
    if (LayoutData* layout = activeLayout()) {
        std::vector<AppliedFilter> applied;
        layout->appliedFilters().getFilters(applied);
        for (const AppliedFilter& entry : applied) {
            filters += filters.empty() ? wxString(" (filtered by ") : wxString(", ");
            filters += entry.filter.getName();
        }
        if (!filters.empty())
            filters += ")";
    }
    return wxString::Format("%lu of %u %s visible%s", visible, total,
                            total == 1 ? "activity" : "activities", filters);
}

void ProjectView::showProgress()
{
    if (QuorviaStatusBar* bar = quorviaStatusBar())
        bar->showProgress();
}

void ProjectView::setProgressRange(int range)
{
    if (QuorviaStatusBar* bar = quorviaStatusBar())
        bar->setProgressRange(range);
}

void ProjectView::setProgress(int value)
{
    if (QuorviaStatusBar* bar = quorviaStatusBar())
        bar->setProgress(value);
}

void ProjectView::setProgressText(const wxString& text)
{
    if (QuorviaStatusBar* bar = quorviaStatusBar())
        bar->setProgressText(text);
}

void ProjectView::hideProgress()
{
    if (QuorviaStatusBar* bar = quorviaStatusBar())
        bar->hideProgress();
}

void ProjectView::updateStatusText()
{
    wxStatusBar* bar = statusBar_ ? statusBar_.get() : mainStatusBar();
    if (!bar)
        return;
    LayoutData* layout = activeLayout();
    Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    const wxString texts[] = {layout ? layout->getName() : wxString(),
                              storepoint ? storepoint->getName() : wxString(), visibleText()};
    for (int field = 0; field < 3 && field < bar->GetFieldsCount(); ++field)
        bar->SetStatusText(texts[field], field);
}
