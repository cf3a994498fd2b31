// The ZAV Ivizozi's walk in the project window: a schedule with one finding
// of each kind is walked in order through its balloon notes with Skip,
// Explain and Recheck, and ends with "Finished checking CPM."; a deleted
// activity is passed over; the loop note's Yes deletes its relationship.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "command/activitydeletecommand.h"
#include "dialogs/createexplanation.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/constraint.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewballoonnotes.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace checkerwalktest {

using boost::posix_time::ptime;
using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

// Each button is one bit, so a note's style mask can hold several, while a press passes just one.
// The mask 0xFFF00 used below keeps bits 8 to 19, where all six lie. Recheck, Skip and Stop
// together give 0x15000, so an Explain bit would make that comparison fail.
constexpr int kRecheck = 0x1000;
constexpr int kExplain = 0x2000;
constexpr int kSkip = 0x4000;
constexpr int kStop = 0x10000;
constexpr int kYes = 0x100;
constexpr int kNo = 0x200;

// Both activities must already exist, as they are looked up by id. The assertion in this helper
// leaves only the helper, so after a failure the calling test goes on with a schedule that lacks
// the link.
void relate(Opened& o, const char* from, const char* to, int lagDays = 0)
{
    Relationship r(o.manager->findActivity(from), o.manager->findActivity(to));
    r.setType(Relationship::FinishToStart);
    r.setLag({lagDays, schedule::Day});
    ASSERT_EQ(o.manager->relate(r, true), ActivityManager::RelateAdded);
}

// Worked by hand, in working days from Monday 4 March (A1 0-5, A2 0-1,
// A6 5-6, A3 6-36, A4 44-49 after the lag of 8, A5 36-37, A8 5-6, A7 6-7):
//   open starts:   A1 (allowed), A2            -> A2
//   open finishes: A4 (allowed), A5            -> A5
//   constraints:   A6 (none allowed)           -> A6
//   free float:    A7 (29 > 20)                -> A7
//   total float:   A7, A8 (37 > 20; A5 has 12) -> A7, A8
//   duration:      A3 (30 > 20)                -> A3
//   lag:           A3 (8 > 5, to A4)           -> A3
// Critical: A1, A6, A3, A4 of eight, 50 %.
Opened checkedSchedule(DialogShell& shell)
{
    Opened o = dialogtest::openSchedule(shell);
    // Only the activities below.
    std::vector<const Activity*> listed;
    // Two passes: the ids are copied out first, because the listed pointers cannot be relied on
    // once activities are being deleted.
    o.manager->listActivities(listed);
    std::vector<wxString> existing;
    for (const Activity* a : listed)
        existing.push_back(a->getId());
    for (const wxString& id : existing)
        o.manager->deleteActivity(id);
    const struct {
        const char* id;
        int days;
    } tasks[] = {{"A1", 5}, {"A2", 1}, {"A3", 30}, {"A4", 5},
                 {"A5", 1}, {"A6", 1}, {"A7", 1},  {"A8", 1}};
    for (const auto& t : tasks)
        dialogtest::addTask(o, t.id, t.days);
    relate(o, "A1", "A6");
    relate(o, "A1", "A8");
    relate(o, "A2", "A3");
    relate(o, "A6", "A3");
    // The only lag, and the one that sets the project's length: 5 + 1 + 30 days bring A3 to its
    // end at 36, the lag of 8 puts the start of A4 at 44, and its 5 days end at 49. A5 ends at 37,
    // which leaves it 49 - 37 = 12 days of total float.
    relate(o, "A3", "A4", 8);
    relate(o, "A3", "A5");
    relate(o, "A8", "A7");
    relate(o, "A7", "A4");
    // The constraint is put on a copy, which is then handed back through updateActivity. A6 still
    // starts at 5, right behind A1, so the constraint adds a finding without moving the dates
    // worked out above.
    Activity six = *o.manager->findActivity("A6");
    six.setConstraint(Constraint(Constraint::StartNoEarlier, ptime(dialogtest::kToday)));
    o.manager->updateActivity(six);
    CPMParameters p;
    // The first three limits are counts: one open start and one open finish are allowed, so the
    // second of each is reported, and with 0 the first constraint already is. The float, duration
    // and lag limits are in days.
    p.openstart = 1;
    p.openfin = 1;
    p.constraints = 0;
    p.excessfloat = 20;
    p.excesstotalfloat = 20;
    p.excessdur = 20;
    p.excesslag = 5;
    // A wide band around the 50 % of this schedule, so that the percent critical message stays
    // away unless a test narrows the band.
    p.perclow = 10;
    p.perchigh = 90;
    o.document->getProject()->setCpmParameters(p);
    // Comes after the links, the constraint and the parameters, so that the dates and floats the
    // checker reads belong to the finished schedule.
    dialogtest::reschedule(o);
    // Drops messages from the setup, so the tests can count the checker's own from zero.
    shell.notifier.clear();
    return o;
}

// Gives null when there is no checker note and also when there are several, so a note left behind
// by an earlier step makes the tests fail instead of being passed over.
ViewCpmNote* shownNote(Opened& o)
{
    std::vector<BalloonNote*> notes;
    o.document->getProject()->balloonNotes().collect(notes, BalloonNote::CpmKind);
    return notes.size() == 1 ? dynamic_cast<ViewCpmNote*>(notes.front()) : nullptr;
}

using Finding = std::pair<int, wxString>;

// Without a single note the result is -1 and an empty id, which no real finding in these tests
// equals. A comparison then fails with a readable value and no null pointer is followed.
Finding shown(Opened& o)
{
    ViewCpmNote* note = shownNote(o);
    return note ? Finding{note->finding(), note->activityId()} : Finding{-1, ""};
}

// Fetches the note anew for each press, since a press can replace it with the next one. A note
// pointer should not be kept across this call. Pumping afterwards lets queued work finish before
// the caller looks.
void press(Opened& o, int button)
{
    ViewCpmNote* note = shownNote(o);
    ASSERT_NE(note, nullptr);
    o.view->handleBalloonNoteButton(note, button);
    dialogtest::pump();
}

wxFrame& frameOf(Opened& o)
{
    return *dynamic_cast<wxFrame*>(o.view->getFrameWindow());
}

// An item missing from the menu bar reads as disabled.
bool enabled(Opened& o, int id)
{
    wxMenuItem* item = o.view->menuBar()->FindItem(id);
    return item && item->IsEnabled();
}

}  // namespace

TEST(CheckerWalk, ShowsEveryKindOfFindingInOrderAndFinishes)
{
    DialogShell shell;
    Opened o = checkedSchedule(shell);
    ASSERT_TRUE(enabled(o, viewcmd::RunChecker));
    EXPECT_FALSE(enabled(o, viewcmd::StopChecker));

    dialogtest::sendMenu(frameOf(o), viewcmd::RunChecker);
    dialogtest::pump();
    EXPECT_TRUE(o.view->isCheckingMode());
    // Four of the eight activities are critical. 50 lies between the limits of 10 and 90, so no
    // message accompanies the start.
    EXPECT_EQ(o.view->percentCritical(), 50);
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_FALSE(enabled(o, viewcmd::RunChecker));
    EXPECT_FALSE(enabled(o, viewcmd::CheckerSettings));
    EXPECT_FALSE(enabled(o, viewcmd::ReviewExplanations));
    EXPECT_TRUE(enabled(o, viewcmd::StopChecker));

    ASSERT_NE(shownNote(o), nullptr);
    EXPECT_EQ(shownNote(o)->title(), "ZAV Ivizozi: Open Start");
    // Open starts and finishes cannot be explained.
    EXPECT_EQ(shownNote(o)->styleMask() & 0xFFF00, kRecheck | kSkip | kStop);
    EXPECT_EQ(o.view->checkerActivity(), o.manager->findActivity("A2"));
    dialogtest::screenshot(frameOf(o), "checker-walk-note.png");

    // The numbers name the kind of finding, not its place: constraints are kind 6 but come third.
    // An activity can come up under several kinds, as A7 and A3 do, and A7 precedes A8 within
    // total float.
    const std::vector<Finding> expected = {{0, "A2"}, {1, "A5"}, {6, "A6"}, {2, "A7"},
                                           {3, "A7"}, {3, "A8"}, {4, "A3"}, {5, "A3"}};
    std::vector<Finding> walked;
    // Eight findings are expected. The limit of 20 ends the loop if the walk never finishes, and
    // the comparison below then shows what it kept repeating.
    while (o.view->isCheckingMode() && walked.size() < 20) {
        walked.push_back(shown(o));
        if (walked.back().first >= 2)
            EXPECT_TRUE(shownNote(o)->styleMask() & kExplain);
        press(o, kSkip);
    }
    EXPECT_EQ(walked, expected);
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "Finished checking CPM.");
    EXPECT_EQ(shell.notifier.messages()[0].caption, "ZAV Ivizozi");
    EXPECT_EQ(shownNote(o), nullptr);
    EXPECT_TRUE(enabled(o, viewcmd::RunChecker));
    EXPECT_FALSE(enabled(o, viewcmd::StopChecker));
}

TEST(CheckerWalk, ExplainRecordsAndMovesOnRecheckStartsAgain)
{
    DialogShell shell;
    Opened o = checkedSchedule(shell);
    o.view->startCpmChecker();
    // Two skips pass A2 and A5 and reach A6, the first finding that can be explained.
    press(o, kSkip);
    press(o, kSkip);
    ASSERT_EQ(shown(o), Finding(6, "A6"));

    // A cancelled explanation leaves the note as it was.
    {
        qvtest::ModalScript script(
            {[](wxDialog& dialog) { dialogtest::pressAndClose(dialog, wxID_CANCEL); }});
        // Calls the view directly, not through press, because the result matters: false says that
        // the cancelled note was not dealt with.
        EXPECT_FALSE(o.view->handleBalloonNoteButton(shownNote(o), kExplain));
        EXPECT_EQ(script.shown(), 1u);
    }
    ASSERT_EQ(shown(o), Finding(6, "A6"));
    EXPECT_FALSE(shownNote(o)->isBalloonAnswered());

    {
        qvtest::ModalScript script({[](wxDialog& dialog) {
            auto& d = dynamic_cast<CreateExplanation&>(dialog);
            d.textControl()->SetValue("Fixed by the owner's delivery date");
            dialogtest::pressAndClose(d, wxID_OK);
        }});
        press(o, kExplain);
        EXPECT_EQ(script.shown(), 1u);
    }
    EXPECT_TRUE(o.manager->isExplained(ExplanationType::NonExemptConstraint,
                                       o.manager->findActivity("A6")));
    EXPECT_EQ(shown(o), Finding(2, "A7"));
    EXPECT_EQ(o.document->GetCommandProcessor()->GetCurrentCommand()->GetName(),
              "Create Explanation");

    // Recheck runs again from the start; the explained constraint is gone.
    press(o, kRecheck);
    // A2 was only skipped and so comes back, while an explanation lasts beyond the run.
    EXPECT_EQ(shown(o), Finding(0, "A2"));
    // The argument is the place in the walk, counted from 0: open starts, open finishes,
    // constraints. It is not finding number 2, free float, under which A7 is still reported.
    EXPECT_TRUE(o.view->checkerFindings(2).empty());

    press(o, kStop);
    EXPECT_FALSE(o.view->isCheckingMode());
    EXPECT_EQ(shownNote(o), nullptr);
    // Stop ends the walk silently. The finished message belongs to a walk that ran through.
    EXPECT_TRUE(shell.notifier.messages().empty());
}

// A finding's activity deleted during the walk is passed over: the note of
// the one deleted goes, and the walk goes on to the next finding whose
// activity is there.
TEST(CheckerWalk, DeletedActivitiesArePassedOver)
{
    DialogShell shell;
    Opened o = checkedSchedule(shell);
    o.view->startCpmChecker();
    ASSERT_EQ(shown(o), Finding(0, "A2"));
    wxCommandProcessor* processor = o.document->GetCommandProcessor();
    // The shown one and the next one.
    ASSERT_TRUE(processor->Submit(new ActivityDeleteCommand(
        {o.manager->findActivity("A2"), o.manager->findActivity("A5")}, o.view)));
    dialogtest::pump();
    // With A2 and A5 both gone in one command, the walk has to step over two findings at once.
    EXPECT_EQ(shown(o), Finding(6, "A6"));
    // Refresh only marks the window and Update paints it at once. The note must be the same after
    // painting, so drawing may not move the walk on.
    o.view->getVisualWindow()->Refresh();
    o.view->getVisualWindow()->Update();
    dialogtest::pump();
    EXPECT_EQ(shown(o), Finding(6, "A6"));
    press(o, kStop);
    EXPECT_FALSE(o.view->isCheckingMode());
}

TEST(CheckerWalk, StartingTwiceOnlySaysSo)
{
    DialogShell shell;
    Opened o = checkedSchedule(shell);
    o.view->startCpmChecker();
    // Remembered to show that the second start neither restarts nor advances the walk.
    const Finding first = shown(o);
    o.view->startCpmChecker();
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].caption, "ZAV Ivizozi in Progress");
    EXPECT_EQ(shown(o), first);
    dialogtest::sendMenu(frameOf(o), viewcmd::StopChecker);
    dialogtest::pump();
    EXPECT_FALSE(o.view->isCheckingMode());
}

TEST(CheckerWalk, PercentCriticalOutsideItsBandIsReported)
{
    DialogShell shell;
    Opened o = checkedSchedule(shell);
    CPMParameters p = o.document->getProject()->cpmParameters();
    // Below the schedule's 50 %, so the upper limit is broken while the lower one of 10 still
    // holds.
    p.perchigh = 40;
    o.document->getProject()->setCpmParameters(p);
    o.view->startCpmChecker();
    ASSERT_FALSE(shell.notifier.messages().empty());
    EXPECT_EQ(shell.notifier.messages()[0].caption, "ZAV Ivizozi: Percent Critical High");
    EXPECT_EQ(shell.notifier.messages()[0].message,
              "50% of your schedule is critical. Your ZAV Ivizozi specifications\n"
              "restrict this schedule to 40% at the most. Too many critical\n"
              "activities can make the true critical path hard to identify.\n"
              "Relationships should be reviewed.");
    // The message does not replace the walk, so it is ended here before the shell goes.
    o.view->stopCpmChecker();
}

TEST(LoopNote, YesDeletesTheRelationshipAsOneUndoableCommand)
{
    DialogShell shell;
    Opened o = checkedSchedule(shell);
    ProjectData& project = *o.document->getProject();
    const Activity* a1 = o.manager->findActivity("A1");
    // A copy, because Yes removes the relationship from the activity while both notes below still
    // need it.
    const Relationship r = a1->successors().front();
    // Read from the relationship, since A1 has two successors, A6 and A8, and the test does not
    // depend on which is first.
    const wxString successor = r.getSuccessor()->getId();

    auto note = std::make_unique<ViewLoopNote>(o.view->shownStorepoint(), r, false);
    // The project's notes take ownership in the call to add, which leaves the unique pointer
    // empty. This plain pointer is what the test goes on using.
    ViewLoopNote* loop = note.get();
    EXPECT_EQ(loop->text(), "The relationship from A1 to " + successor +
                                " seems to be causing a loop in the schedule. "
                                "Do you want to delete the relationship?");
    project.balloonNotes().add(std::move(note));
    const std::size_t relationships = a1->successors().size();
    EXPECT_TRUE(o.view->handleBalloonNoteButton(loop, kYes));
    EXPECT_TRUE(loop->isBalloonAnswered());
    EXPECT_EQ(a1->successors().size(), relationships - 1);
    wxCommandProcessor* processor = o.document->GetCommandProcessor();
    ASSERT_EQ(processor->GetCommands().GetCount(), 1u);
    processor->Undo();
    // Back from one successor to two. The undone command stays in the processor's list for a redo,
    // so the count at the end is still 1.
    EXPECT_EQ(a1->successors().size(), relationships);

    // No only answers the note.
    auto second = std::make_unique<ViewLoopNote>(o.view->shownStorepoint(), r, true);
    ViewLoopNote* other = second.get();
    project.balloonNotes().add(std::move(second));
    EXPECT_TRUE(o.view->handleBalloonNoteButton(other, kNo));
    EXPECT_TRUE(other->isBalloonAnswered());
    EXPECT_EQ(a1->successors().size(), relationships);
    EXPECT_EQ(processor->GetCommands().GetCount(), 1u);
}

}  // namespace checkerwalktest
