// The ZAV Ivizozi as a guided walk over the findings of one run: the share
// of critical activities first, then one finding at a time as a balloon
// note on its activity, answered by Recheck, Explain, Skip or Stop. The
// walk keeps the findings by activity identifier: an activity deleted
// meanwhile is passed over, never reached through a stale pointer.
#include <algorithm>

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include "app/mainquorviaframe.h"
#include "app/quorviaapp.h"
#include "base/notifier.h"
#include "command/cpmresultscommand.h"
#include "command/projectviewupdatehints.h"
#include "command/relationshipcommands.h"
#include "command/schedulenowcommand.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/organization.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewballoonnotes.h"
#include "view/viewcommandids.h"

namespace {

// The lists in the order the walk presents them: the list's kind of
// finding (also the kind an explanation of it records) and the note's
// finding number.
struct WalkStep {
    ExplanationType list;
    int finding;
};

const WalkStep kWalk[ProjectView::kCheckerLists] = {
    {ExplanationType::OpenStart, 0},
    {ExplanationType::OpenFinish, 1},
    {ExplanationType::NonExemptConstraint, 6},
    {ExplanationType::ExcessiveFreeFloat, 2},
    {ExplanationType::ExcessiveTotalFloat, 3},
    {ExplanationType::ExcessiveDuration, 4},
    {ExplanationType::ExcessiveLag, 5},
};

constexpr int32_t kExplainButton = 0x2000;

// The explanation type a note's finding records; NoExplanation for the
// open starts and finishes, which cannot be explained.
ExplanationType explanationOf(int finding)
{
    for (const WalkStep& step : kWalk)
        if (step.finding == finding)
            return finding >= 2 && finding <= 6 ? step.list : ExplanationType::NoExplanation;
    return ExplanationType::NoExplanation;
}

MainQuorviaFrame* mainFrameIfAny()
{
    QuorviaApp* app = quorviaAppIfAny();
    return app ? app->mainFrame() : nullptr;
}

// Whether the view has a row (a node) for the activity.
bool showsActivity(const ProjectView& view, const Activity* activity)
{
    const Organization* organization = view.getOrganization();
    return organization && organization->rowOf(activity) >= 0;
}

// Tells the user that the activity of a finding is not shown; true when
// the walk is to go on past it (Yes), false when it is to stop (No).
bool askToSkipHidden(int finding, const Activity& activity)
{
    const wxString name = activity.getDescription().empty()
                              ? activity.getId()
                              : activity.getId() + " - " + activity.getDescription();
    const int answer = qrv::showMessage(
        wxString::Format("Activity %s is not shown in this view: its filters or a rolled-up "
                         "group hide it, so this finding cannot be pointed out.\n\n"
                         "Skip this finding and go on with the next one? (No stops the "
                         "ZAV Ivizozi.)",
                         name),
        checkerNoteTitle(finding), wxYES_NO | wxNO_DEFAULT | wxCENTRE);
    return answer == wxYES;
}

}  // namespace

void ProjectView::setCheckerMenuState(bool running)
{
    if (toolsMenu_) {
        for (int id : {viewcmd::RunChecker, viewcmd::CheckerSettings, viewcmd::ReviewExplanations})
            if (toolsMenu_->FindItem(id))
                toolsMenu_->Enable(id, !running && servesCommand(id));
        if (toolsMenu_->FindItem(viewcmd::StopChecker))
            toolsMenu_->Enable(viewcmd::StopChecker, running);
    }
    if (MainQuorviaFrame* main = mainFrameIfAny())
        main->updateToolbar(this);
}

void ProjectView::onRunChecker(wxCommandEvent&)
{
    startCpmChecker();
}

void ProjectView::onStopChecker(wxCommandEvent&)
{
    stopCpmChecker();
}

void ProjectView::startCpmChecker()
{
    if (checking_) {
        qrv::showMessage("The ZAV Ivizozi is already running.\n", "ZAV Ivizozi in Progress",
                         wxOK | wxCENTRE);
        return;
    }
    // Typing a pane refuses holds the walk back before it starts.
    if (!runCpmChecker())
        return;
    checking_ = true;
    setCheckerMenuState(true);

    const ProjectData* data = project();
    const CPMParameters parameters = data ? data->cpmParameters() : CPMParameters();
    if (percentCritical_ < parameters.perclow) {
        qrv::showMessage(
            wxString::Format("%d%% of your schedule is critical. Your ZAV Ivizozi specifications\n"
                             "restrict this schedule to at least %d%%. This can be caused by an\n"
                             "improperly tied schedule or an insufficient amount of detail.",
                             percentCritical_, parameters.perclow),
            "ZAV Ivizozi: Percent Critical Low", wxOK | wxCENTRE);
        updateViews(UpdateMask::ViewWindows);
    } else if (percentCritical_ > parameters.perchigh) {
        qrv::showMessage(
            wxString::Format("%d%% of your schedule is critical. Your ZAV Ivizozi specifications\n"
                             "restrict this schedule to %d%% at the most. Too many critical\n"
                             "activities can make the true critical path hard to identify.\n"
                             "Relationships should be reviewed.",
                             percentCritical_, parameters.perchigh),
            "ZAV Ivizozi: Percent Critical High", wxOK | wxCENTRE);
        updateViews(UpdateMask::ViewWindows);
    }
    nextCpmFinding(false);
}

bool ProjectView::runCpmChecker()
{
    // The run's record is a step of the history: typing a pane refuses
    // stops it here, told once, before anything is changed.
    if (!keepPaneTyping())
        return false;
    for (auto& list : checkerLists_)
        list.clear();
    percentCritical_ = 0;
    ProjectData* data = project();
    LayoutData* layout = activeLayout();
    ActivityManager* schedule = activityManager();
    if (!data || !schedule)
        return true;
    CPMResults results;
    schedule->runCpmChecker(data->cpmParameters(), results, [layout](const Activity& activity) {
        return layout && layout->isCritical(activity);
    });
    // The record of the run is saved with the project: a step of its
    // history, unless it holds what the record held (no step, false from
    // Submit: the typing was kept above, so nothing else refuses it).
    if (wxCommandProcessor* history =
            GetDocument() ? GetDocument()->GetCommandProcessor() : nullptr)
        history->Submit(new CpmResultsCommand(this, results));
    for (int i = 0; i < kCheckerLists; ++i)
        for (const Activity* activity : schedule->findings(kWalk[i].list))
            if (activity)
                checkerLists_[i].push_back(activity->getId());
    percentCritical_ = schedule->percentCritical();
    return true;
}

void ProjectView::nextCpmFinding(bool skip)
{
    ProjectData* data = project();
    if (!data)
        return;
    data->balloonNotes().clear(BalloonNote::CpmKind);
    // Skipping drops the finding shown, which heads its list.
    if (skip && checkerList_ >= 0) {
        auto& shown = checkerLists_[checkerList_];
        if (!shown.empty() && shown.front() == checkerActivityId_)
            shown.erase(shown.begin());
    }
    checkerActivityId_.clear();
    checkerList_ = -1;
    ActivityManager* schedule = activityManager();
    for (int i = 0; i < kCheckerLists; ++i) {
        auto& list = checkerLists_[i];
        while (!list.empty()) {
            // An activity deleted since the run has nothing left to show.
            const Activity* activity = schedule ? schedule->findActivity(list.front()) : nullptr;
            if (!activity) {
                list.erase(list.begin());
                continue;
            }
            const int finding = kWalk[i].finding;
            // A note can only point at a row the view shows. For one that
            // its filters (or a rolled-up group) hide, the user says whether
            // to go on past it or to stop: the walk never waits on a note
            // nobody can see.
            if (!showsActivity(*this, activity)) {
                if (askToSkipHidden(finding, *activity)) {
                    list.erase(list.begin());
                    continue;
                }
                stopCpmChecker();
                return;
            }
            const int32_t buttons = finding >= 2 ? kExplainButton : 0;
            // The note names the activity; an undo that frees it leaves the
            // note pointing nowhere, not at freed memory.
            std::unique_ptr<BalloonNote> note =
                std::make_unique<ViewCpmNote>(shownStorepoint(), list.front(), finding, buttons);
            data->balloonNotes().addUnique(note);
            checkerActivityId_ = list.front();
            checkerList_ = i;
            scrollToActivity(activity, true);
            updateViews(UpdateMask::ChartCanvas | UpdateMask::ReorganizeCurrent);
            return;
        }
    }
    // Refused by a pane's typing (the user told why), the walk ends
    // without a run: there is no finding left to show.
    if (runCpmChecker())
        qrv::showMessage("Finished checking CPM.", "ZAV Ivizozi", wxOK | wxCENTRE);
    stopCpmChecker();
}

void ProjectView::recheckCpm()
{
    if (ProjectData* data = project())
        data->balloonNotes().clear(BalloonNote::CpmKind);
    // Scheduled again first, as Schedule Now schedules: a step of the
    // history when the dates move (false from Submit: nothing moved; the
    // caller kept the panes' typing first).
    if (wxCommandProcessor* history =
            GetDocument() ? GetDocument()->GetCommandProcessor() : nullptr)
        history->Submit(new ScheduleNowCommand(this));
    if (runCpmChecker())
        nextCpmFinding(false);
}

bool ProjectView::createExplanation(int finding, const wxString& activityId)
{
    const ExplanationType type = explanationOf(finding);
    if (type == ExplanationType::NoExplanation)
        return false;
    QuorviaApp* app = quorviaAppIfAny();
    if (!app || !app->hooks().explainFinding)
        return false;
    return app->hooks().explainFinding(*this, frame_, activityId, static_cast<int>(type));
}

void ProjectView::stopCpmChecker()
{
    checking_ = false;
    checkerActivityId_.clear();
    checkerList_ = -1;
    setCheckerMenuState(false);
    if (ProjectData* data = project())
        data->balloonNotes().clear(BalloonNote::CpmKind);
    updateViews(UpdateMask::ViewWindows);
}

void ProjectView::dropGoneFinding()
{
    if (!checking_ || checkerList_ < 0 || walkOnOwed_)
        return;
    ProjectData* data = project();
    if (!data)
        return;
    const ActivityManager* shown = activityManager();
    std::vector<BalloonNote*> notes;
    data->balloonNotes().collect(notes, BalloonNote::CpmKind);
    // No note: the walk itself is between two findings (a recheck).
    if (notes.empty())
        return;
    const bool stands = std::any_of(notes.begin(), notes.end(), [shown](BalloonNote* note) {
        const auto* finding = dynamic_cast<const ViewCpmNote*>(note);
        return finding && shown && finding->schedule() == shown &&
               shown->hasActivity(finding->activityId());
    });
    if (stands)
        return;
    // Dropped as Skip drops it, so that the walk goes on past it.
    data->balloonNotes().clear(BalloonNote::CpmKind);
    auto& list = checkerLists_[checkerList_];
    if (!list.empty() && list.front() == checkerActivityId_)
        list.erase(list.begin());
    checkerActivityId_.clear();
    checkerList_ = -1;
    // Not from inside the update: the next finding may ask whether to pass
    // a hidden activity, and it scrolls and updates the views itself.
    walkOnOwed_ = true;
    CallAfter([this] {
        walkOnOwed_ = false;
        if (checking_ && checkerList_ < 0)
            nextCpmFinding(false);
    });
}

bool ProjectView::handleBalloonNoteButton(BalloonNote* note, int button)
{
    ProjectData* data = project();
    if (!data || !note)
        return false;
    // The note may have gone since its button was pressed.
    auto listed = [data, note] {
        std::vector<BalloonNote*> notes;
        data->balloonNotes().collect(notes, BalloonNote::AnyKind);
        return std::find(notes.begin(), notes.end(), note) != notes.end();
    };
    if (!listed())
        return false;

    if (auto* loop = dynamic_cast<ViewLoopNote*>(note)) {
        if (button == 0x100) {
            Relationship relationship;
            wxCommandProcessor* processor =
                GetDocument() ? GetDocument()->GetCommandProcessor() : nullptr;
            // Held back by typing a pane refuses, the note stays for the
            // user to answer again (told why by the gate). A relationship
            // already gone has nothing left to delete: the note is answered.
            if (!keepPaneTyping())
                return true;
            if (loop->currentRelationship(relationship) && processor)
                processor->Submit(new RelationshipDeleteCommand({relationship}, this));
        }
        loop->setAnswered();
        updateViews(UpdateMask::ChartCanvas);
        return true;
    }

    auto* finding = dynamic_cast<ViewCpmNote*>(note);
    if (!finding)
        return false;
    // Recheck schedules and runs again; Skip and Explain run again at the
    // walk's end. Held back by typing a pane refuses, the note stays for
    // the user to answer again, told why once by the gate.
    if (button == 0x1000 || button == 0x2000 || button == 0x4000) {
        if (!keepPaneTyping())
            return true;
        // What the typing changed may have taken the note away (its
        // activity given another identifier): nothing is left to answer.
        if (!listed())
            return true;
    }
    switch (button) {
        case 0x1000:
            finding->setAnswered();
            recheckCpm();
            return true;
        case 0x2000:
            if (!createExplanation(finding->finding(), finding->activityId()))
                return false;
            finding->setAnswered();
            nextCpmFinding(true);
            return true;
        case 0x4000:
            finding->setAnswered();
            nextCpmFinding(true);
            return true;
        case 0x10000:
            finding->setAnswered();
            stopCpmChecker();
            return true;
        default:
            return false;
    }
}

const Activity* ProjectView::checkerActivity() const
{
    const ActivityManager* schedule = activityManager();
    return schedule && !checkerActivityId_.empty() ? schedule->findActivity(checkerActivityId_)
                                                   : nullptr;
}
