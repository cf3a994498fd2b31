// The Project Info dialog from the project window's File menu: what it
// shows, OK as one undoable change that keeps the times of day, Cancel,
// and OK without changes.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/commandids.h"
#include "app/projectdocument.h"
#include "chart/schedulevisualizer.h"
#include "command/projectviewupdatehints.h"
#include "dialogfixture.h"
#include "dialogs/projectinfo.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace projectinfotest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using dialogtest::DialogShell;

namespace {

// Plain pointers that own nothing, gathered so that a test can reach the project's parts. They are
// null until openProject() fills them.
struct Opened {
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    Storepoint* storepoint = nullptr;
};

// A project whose project start and data date stand at 08:00 and whose
// finish is known.
Opened openProject(DialogShell& shell)
{
    Opened o;
    // The data date set below is one day after this start, so a dialog that mixed up the two
    // fields would be noticed.
    o.document =
        shell.newProject(NewProjectChoice{"Depot", "Bus depot", date(2024, 3, 4), "5 Day"});
    o.view = DialogShell::viewOf(o.document);
    o.storepoint = &DialogShell::storepointOf(o.document);
    // A time other than midnight is needed here: the date pickers are set to whole days, and the
    // tests check that 08:00 survives.
    o.storepoint->setProjectStart(ptime(date(2024, 3, 4), hours(8)));
    o.storepoint->dataDate = ptime(date(2024, 3, 5), hours(8));
    o.storepoint->proposedDataDate = ptime(date(2024, 3, 5), hours(8));
    // The dates above were written straight into the storepoint. Clearing the flag last means that
    // a modified document later on is the dialog's doing.
    o.document->Modify(false);
    return o;
}

// Returns only after the dialog has closed, so a ModalScript that closes it must already be in
// place.
void openInfo(Opened& o)
{
    dialogtest::sendMenu(*o.view->getFrameWindow(), cmd::ProjectInfo);
    dialogtest::pump();
}

void pickDay(wxDatePickerCtrl* picker, date day)
{
    // A ptime made from a date alone stands at midnight. An 08:00 found after OK therefore comes
    // from the old value and not from the picker.
    picker->SetValue(toWxDateTime(ptime(day)));
}

}  // namespace

// The controls are checked inside the script's step, while the dialog is open. The finish is
// copied out and compared once it has closed.
TEST(ProjectInfoDialog, ShowsTheProjectAndItsShownStorepoint)
{
    DialogShell shell;
    Opened o = openProject(shell);
    ProjectInfoValues shown;
    wxString finish;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& info = dynamic_cast<ProjectInfo&>(dialog);
        EXPECT_EQ(info.GetTitle(), "Project Info");
        EXPECT_EQ(info.nameControl()->GetValue(), "Depot");
        EXPECT_EQ(info.descriptionControl()->GetValue(), "Bus depot");
        EXPECT_EQ(toPtime(info.projectStartControl()->GetValue()).date(), date(2024, 3, 4));
        EXPECT_EQ(toPtime(info.dataDateControl()->GetValue()).date(), date(2024, 3, 5));
        EXPECT_EQ(info.incrementControl()->GetValue(), 10);
        finish = info.finishText()->GetLabel();
        EXPECT_GT(qvtest::saveScreenshot(info, "project-info-dialog.png"), 8u);
        // The step must end the dialog, or openInfo() would not return.
        qvtest::pressButton(info, wxID_CANCEL);
    }});
    openInfo(o);
    EXPECT_EQ(script.shown(), 1u);
    // A project without activities finishes where it starts, after no
    // work: the finish names the start day, as the footer and the reports
    // do.
    EXPECT_EQ(finish, "03/04/24");
    // Cancel changed nothing.
    EXPECT_FALSE(o.document->IsModified());
    EXPECT_EQ(o.document->getProject()->title(), "Depot");
    EXPECT_FALSE(o.document->GetCommandProcessor()->CanUndo());
}

// Four fields change in one OK and the project start is left alone. A single Undo must bring back
// the old values, the proposed data date included, and leave nothing more to undo.
TEST(ProjectInfoDialog, OkIsOneUndoableChangeThatKeepsTheTimesOfDay)
{
    DialogShell shell;
    Opened o = openProject(shell);
    const ptime start = o.storepoint->projectStart();
    std::vector<int> served;
    // The observer writes to a local vector through a reference, so it is taken off the view again
    // as soon as the dialog is done.
    o.view->setUpdateObserver([&served](int bit) { served.push_back(bit); });
    qvtest::ModalScript script({[](wxDialog& dialog) {
        auto& info = dynamic_cast<ProjectInfo&>(dialog);
        info.nameControl()->SetValue("Depot North");
        info.descriptionControl()->SetValue("Bus depot, phase 2");
        pickDay(info.dataDateControl(), date(2024, 3, 12));
        info.incrementControl()->SetValue(5);
        qvtest::pressButton(info, wxID_OK);
    }});
    openInfo(o);
    o.view->setUpdateObserver(nullptr);

    ProjectData& project = *o.document->getProject();
    EXPECT_EQ(project.title(), "Depot North");
    EXPECT_EQ(project.description(), "Bus depot, phase 2");
    // The project start was left alone and keeps 08:00; the new data date
    // keeps the time of day the old one had, and the proposed one follows.
    EXPECT_EQ(o.storepoint->projectStart(), start);
    EXPECT_EQ(o.storepoint->dataDate, ptime(date(2024, 3, 12), hours(8)));
    EXPECT_EQ(o.storepoint->proposedDataDate, ptime(date(2024, 3, 12), hours(8)));
    EXPECT_EQ(o.storepoint->idIncrement(), 5u);
    EXPECT_TRUE(o.document->IsModified());
    // Searches for the bit anywhere in the list, so the order of the updates and further ones do
    // not matter.
    EXPECT_NE(std::find(served.begin(), served.end(), UpdateMask::ChartCanvas), served.end());
    // Not rescheduled: the new dates take effect at the next run.
    EXPECT_EQ(std::find(served.begin(), served.end(), UpdateMask::Reschedule), served.end());

    wxCommandProcessor& commands = *o.document->GetCommandProcessor();
    ASSERT_TRUE(commands.CanUndo());
    ASSERT_TRUE(commands.Undo());
    EXPECT_EQ(project.title(), "Depot");
    EXPECT_EQ(project.description(), "Bus depot");
    EXPECT_EQ(o.storepoint->dataDate, ptime(date(2024, 3, 5), hours(8)));
    EXPECT_EQ(o.storepoint->proposedDataDate, ptime(date(2024, 3, 5), hours(8)));
    EXPECT_EQ(o.storepoint->idIncrement(), 10u);
    // Nothing is left after one Undo, which shows that the title, dates and increment were not
    // submitted as separate commands.
    EXPECT_FALSE(commands.CanUndo());
    ASSERT_TRUE(commands.Redo());
    EXPECT_EQ(project.title(), "Depot North");
}

// Moves the start from 4 March back to 26 February. The storepoint and the chart's origin must
// both take the new day with the old 08:00.
TEST(ProjectInfoDialog, NewProjectStartMovesTheChartOrigin)
{
    DialogShell shell;
    Opened o = openProject(shell);
    qvtest::ModalScript script({[](wxDialog& dialog) {
        pickDay(dynamic_cast<ProjectInfo&>(dialog).projectStartControl(), date(2024, 2, 26));
        qvtest::pressButton(dialog, wxID_OK);
    }});
    openInfo(o);
    EXPECT_EQ(o.storepoint->projectStart(), ptime(date(2024, 2, 26), hours(8)));
    EXPECT_EQ(o.view->getVisualizer()->origin(), ptime(date(2024, 2, 26), hours(8)));
    // The data date was not touched.
    EXPECT_EQ(o.storepoint->dataDate, ptime(date(2024, 3, 5), hours(8)));
}

// OK on an untouched dialog still marks the document as modified but puts no command in the
// history, so there is no empty step to undo.
TEST(ProjectInfoDialog, OkWithoutChangesRefreshesAndMarksOnly)
{
    DialogShell shell;
    Opened o = openProject(shell);
    // Taken as a value before the dialog opens, so one comparison afterwards covers every field
    // the type compares.
    const ProjectInfoValues before =
        ProjectInfoValues::of(*o.document->getProject(), *o.storepoint);
    qvtest::ModalScript script({[](wxDialog& dialog) { qvtest::pressButton(dialog, wxID_OK); }});
    openInfo(o);
    EXPECT_EQ(ProjectInfoValues::of(*o.document->getProject(), *o.storepoint), before);
    EXPECT_TRUE(o.document->IsModified());
    EXPECT_FALSE(o.document->GetCommandProcessor()->CanUndo());
}

// Runs the command without the dialog, first on the project's own storepoint and then on one the
// project does not hold. The second must refuse without touching the project.
TEST(ProjectInfoDialog, UndoRefusesOnceItsStorepointHasGone)
{
    DialogShell shell;
    Opened o = openProject(shell);
    ProjectData& project = *o.document->getProject();
    const StorepointPtr first = project.shownStorepoint();
    const ProjectInfoValues before = ProjectInfoValues::of(project, *first);
    ProjectInfoValues after = before;
    after.title = "Changed";
    // The command processor runs the command and takes ownership of it, hence the plain new
    // without a delete.
    auto* command = new ProjectInfoCommand(*o.view, first, before, after);
    ASSERT_TRUE(o.document->GetCommandProcessor()->Submit(command));
    EXPECT_EQ(project.title(), "Changed");

    // A storepoint the project no longer holds.
    auto stray = std::make_shared<Storepoint>("Stray", &project, project.baseUnit(), true);
    // This one stays on the stack and is never submitted; its Undo is called directly.
    ProjectInfoCommand orphan(*o.view, stray, before, after);
    // Emptied here so that the one message counted at the end comes from the refused Undo.
    shell.notifier.clear();
    // "Kept" differs from both titles the command knows, "Depot" and "Changed", so a write in
    // either direction would show.
    project.setTitle("Kept");
    EXPECT_FALSE(orphan.Undo());
    EXPECT_EQ(project.title(), "Kept");
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
}

}  // namespace projectinfotest
