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

StorepointPtr storepointWithId(const ProjectData& project, const boost::uuids::uuid& id)
{
    if (id.is_nil())
        return nullptr;
    for (const StorepointPtr& storepoint : project.storepointSet())
        if (storepoint->identifier == id)
            return storepoint;
    return nullptr;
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

BeginUpdateCommand::BeginUpdateCommand(CommandView* view, wxCommandProcessor* /*processor*/,
                                       const boost::posix_time::ptime& proposedDataDate,
                                       bool createStorepoint, const wxString& storepointName)
    : wxCommand(true, kBeginUpdateCommandName), view_(view),
      name_(storepointName), createStorepoint_(createStorepoint),
      proposedDataDate_(proposedDataDate)
{
}

bool BeginUpdateCommand::Do()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project || project->isUpdating())
        return false;
    ProjectShape before = ProjectShape::of(*project);
    const StorepointPtr updated = project->beginUpdate(name_, createStorepoint_, working_, made_);
    if (!updated)
        return false;
    before_ = std::move(before);
    // Begun again, the update works on the very storepoints it works on
    // now, which the steps done during it are bound to.
    working_ = storepointWithId(*project, project->updateStorepoint()->identifier);
    if (createStorepoint_)
        made_ = updated;
    LayoutData* layout = project->activeLayout();
    if (layout) {
        // Clearing the comparisons shows the newest storepoint.
        layout->clearComparisons();
        // Storepoints made within the same second are equally new, and an
        // update without a storepoint of its own may work on one older than
        // the newest: the one this update works on is shown whatever the
        // others' times, so that the edits of the update go to it, where
        // Cancel Update takes them back.
        if (layout->storepoint() != updated.get())
            layout->setStorepoint(updated, true);
    }
    if (Storepoint* shown = layout ? layout->storepoint() : nullptr) {
        // Begun again, the storepoints are those the first Do made, which
        // hold its date already: what stood before is what the first found.
        if (!begun_)
            oldProposedDataDate_ = shown->proposedDataDate;
        shown->proposedDataDate = proposedDataDate_;
    }
    if (!begun_)
        oldDataDateLine_ = dataDateLineShown(layout);
    begun_ = true;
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
    // What the user had set up to be shown and compared comes back: an
    // update given up leaves the project as it was.
    if (before_)
        before_->restore(*project);
    LayoutData* layout = project->activeLayout();
    if (Storepoint* shown = layout ? layout->storepoint() : nullptr)
        shown->proposedDataDate = oldProposedDataDate_;
    showDataDateLine(layout, oldDataDateLine_);
    view_->setUpdateMenuState(false);
    if (const auto selection = view_->getSelection())
        selection->clear();
    // The steps done after this one stay in the history to be done again:
    // begun again, the update works on the very storepoint it made, and a
    // step bound to the storepoint updated finds the copy put back in its
    // place by its identity.
    announceChange(view_, kUpdateModeMask);
    return true;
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

// --- Cancel Update without Begin Update -----------------------------------------

CancelUpdateCommand::CancelUpdateCommand(CommandView* view)
    : wxCommand(true, "Cancel Update"), view_(view)
{
}

bool CancelUpdateCommand::Do()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project || !project->isUpdating())
        return false;
    before_ = ProjectShape::of(*project);
    if (!keptCopy_ && project->updateStorepoint())
        keptCopy_ = project->updateStorepoint()->clone();
    if (keptCopy_) {
        keptChild_ = project->updateChild();
        updated_ = storepointWithId(*project, keptCopy_->identifier);
        child_ = storepointWithId(*project, keptChild_);
        // A copy of the one kept goes into the schedule, so that what the
        // views do to it (a reschedule) leaves the one kept as it was.
        project->resumeUpdate(keptCopy_->clone(), keptChild_);
    }
    project->abandonUpdate();
    // Every layout that showed or compared the storepoint the update made
    // returns to the one it was made from, which it showed when the update
    // began (the newest storepoint may be another), or, following the
    // newest, to the newest.
    before_->withStorepointFor(child_, updated_, project->newestStorepoint())
        .restoreLayouts(*project);
    view_->setUpdateMenuState(false);
    if (const auto selection = view_->getSelection())
        selection->clear();
    announceChange(view_, kUpdateModeMask | UpdateMask::Reschedule);
    return true;
}

bool CancelUpdateCommand::Undo()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project || !before_ || project->isUpdating())
        return false;
    if (updated_ && !project->replaceStorepoint(updated_->identifier, updated_))
        project->addStorepoint(updated_);
    if (child_ && !project->hasStorepoint(child_))
        project->addStorepoint(child_);
    project->resumeUpdate(keptCopy_ ? keptCopy_->clone() : nullptr, keptChild_);
    before_->restore(*project);
    view_->setUpdateMenuState(true);
    if (const auto selection = view_->getSelection())
        selection->clear();
    announceChange(view_, kUpdateModeMask);
    return true;
}

// --- Proposed data date --------------------------------------------------------------

ProposedDataDateCommand::ProposedDataDateCommand(CommandView* view,
                                                 const boost::posix_time::ptime& before,
                                                 const boost::posix_time::ptime& after)
    : wxCommand(true, "Move Proposed Data Date"),
      view_(view),
      storepoint_(view),
      before_(before),
      after_(after)
{
}

bool ProposedDataDateCommand::Do()
{
    return apply(after_);
}

bool ProposedDataDateCommand::Undo()
{
    return apply(before_);
}

bool ProposedDataDateCommand::apply(const boost::posix_time::ptime& date)
{
    const std::shared_ptr<Storepoint> storepoint = storepoint_.storepoint(view_);
    if (!storepoint)
        return false;
    storepoint->proposedDataDate = date;
    // Rescheduled from the new date when scheduling follows every change.
    announceChange(view_, UpdateMask::LogicChanged);
    return true;
}
