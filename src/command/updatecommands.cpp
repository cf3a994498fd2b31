#include "command/updatecommands.h"

#include <wx/docview.h>

#include "command/activityselection.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "layout/sightlines.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

const wxString kBeginUpdateCommandName = "Begin Update";

namespace {

// List, organization, panels and windows; nothing rescheduled.
constexpr int kUpdateModeMask = 0x180c;
// List, panels and windows.
constexpr int kDataDateMask = 0x1804;

LayoutData* activeLayoutOf(const CommandView* view)
{
    ProjectData* project = view ? view->commandProject() : nullptr;
    return project ? project->activeLayout() : nullptr;
}

// The plain refresh of every view (no rescheduling), then the document is
// marked modified.
void refreshViews(const CommandView* view)
{
    wxDocument* document = view ? view->commandDocument() : nullptr;
    if (!document)
        return;
    document->UpdateAllViews(nullptr, nullptr);
    document->Modify(true);
}

bool dataDateLineShown(const LayoutData* layout)
{
    return layout && layout->getSightlines().dataDateShown;
}

void showDataDateLine(LayoutData* layout, bool shown)
{
    if (!layout)
        return;
    SightLines lines = layout->getSightlines();
    lines.dataDateShown = shown;
    layout->setSightLines(lines);
}

}  // namespace

// --- Update on Schedule ---------------------------------------------------------

UpdateOnSchedCommand::UpdateOnSchedCommand(CommandView* view,
                                           const boost::posix_time::ptime& newDataDate)
    : wxCommand(true, "Update on Schedule"), view_(view), storepoint_(view),
      newDataDate_(newDataDate)
{
    const std::shared_ptr<Storepoint> shown = view ? view->shownStorepoint() : nullptr;
    if (!shown)
        return;
    oldDataDate_ = shown->dataDate;
    oldProposedDataDate_ = shown->proposedDataDate;
    if (const ActivityManager* schedule = shown->activityManager()) {
        std::vector<Activity*> copies;
        schedule->cloneActivities(copies);
        for (Activity* copy : copies)
            copies_.emplace_back(copy);
    }
}

UpdateOnSchedCommand::~UpdateOnSchedCommand() = default;

bool UpdateOnSchedCommand::Do()
{
    const std::shared_ptr<Storepoint> storepoint = storepoint_.storepoint(view_);
    ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    if (!schedule)
        return false;
    schedule->progressOnSchedule(newDataDate_);
    storepoint->dataDate = newDataDate_;
    storepoint->proposedDataDate = newDataDate_;
    refreshViews(view_);
    return true;
}

bool UpdateOnSchedCommand::Undo()
{
    const std::shared_ptr<Storepoint> storepoint = storepoint_.storepoint(view_);
    ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    if (!schedule)
        return false;
    for (const auto& copy : copies_)
        schedule->updateActivity(*copy, "-1");
    // Both dates as they were: an update in progress keeps its own
    // proposed date.
    storepoint->dataDate = oldDataDate_;
    storepoint->proposedDataDate = oldProposedDataDate_;
    refreshViews(view_);
    return true;
}

// --- Begin Update ------------------------------------------------------------------

BeginUpdateCommand::BeginUpdateCommand(CommandView* view, wxCommandProcessor* processor,
                                       const boost::posix_time::ptime& proposedDataDate,
                                       bool createStorepoint, const wxString& storepointName)
    : wxCommand(true, kBeginUpdateCommandName), view_(view), processor_(processor),
      name_(storepointName), createStorepoint_(createStorepoint),
      proposedDataDate_(proposedDataDate)
{
}

bool BeginUpdateCommand::Do()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project || project->isUpdating())
        return false;
    const StorepointPtr updated = project->beginUpdate(name_, createStorepoint_);
    if (!updated)
        return false;
    LayoutData* layout = project->activeLayout();
    if (layout) {
        layout->showNewestStorepoint();
        // Storepoints made within the same second are equally new: the one
        // this update works on is shown whatever the others' times.
        if (layout->storepoint() != updated.get())
            layout->setStorepoint(updated, true);
        layout->clearComparisons();
    }
    if (Storepoint* shown = layout ? layout->storepoint() : nullptr) {
        oldProposedDataDate_ = shown->proposedDataDate;
        shown->proposedDataDate = proposedDataDate_;
    }
    oldDataDateLine_ = dataDateLineShown(layout);
    showDataDateLine(layout, true);
    view_->setUpdateMenuState(true);
    announceChange(view_, kUpdateModeMask);
    return true;
}

bool BeginUpdateCommand::Undo()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project)
        return false;
    project->abandonUpdate();
    LayoutData* layout = project->activeLayout();
    if (layout) {
        layout->showNewestStorepoint();
        layout->clearComparisons();
    }
    if (Storepoint* shown = layout ? layout->storepoint() : nullptr)
        shown->proposedDataDate = oldProposedDataDate_;
    showDataDateLine(layout, oldDataDateLine_);
    view_->setUpdateMenuState(false);
    if (const auto selection = view_->getSelection())
        selection->clear();
    cutRedoHistory();
    announceChange(view_, kUpdateModeMask);
    return true;
}

void BeginUpdateCommand::cutRedoHistory()
{
    if (!processor_)
        return;
    wxList& commands = processor_->GetCommands();
    if (!commands.Find(this))
        return;
    // The processor's current command is this one while its Undo runs, so
    // only commands after it go.
    while (commands.GetCount() > 0 && commands.GetLast()->GetData() != this) {
        wxList::compatibility_iterator last = commands.GetLast();
        delete static_cast<wxCommand*>(last->GetData());
        commands.Erase(last);
    }
}

// --- End Update --------------------------------------------------------------------

EndUpdateCommand::EndUpdateCommand(CommandView* view)
    : wxCommand(true, "End Update"), view_(view)
{
}

bool EndUpdateCommand::Do()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    const std::shared_ptr<Storepoint> shown = view_ ? view_->shownStorepoint() : nullptr;
    if (!project || !shown || !project->isUpdating())
        return false;
    keptCopy_ = project->updateStorepoint();
    keptChild_ = project->updateChild();
    project->commitUpdate();
    storepoint_ = shown;
    oldDataDate_ = shown->dataDate;
    shown->dataDate = shown->proposedDataDate;
    view_->setUpdateMenuState(false);
    announceChange(view_, kDataDateMask);
    return true;
}

bool EndUpdateCommand::Undo()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project)
        return false;
    project->resumeUpdate(keptCopy_, keptChild_);
    if (const std::shared_ptr<Storepoint> storepoint = storepoint_.lock())
        storepoint->dataDate = oldDataDate_;
    view_->setUpdateMenuState(true);
    announceChange(view_, kDataDateMask);
    return true;
}
