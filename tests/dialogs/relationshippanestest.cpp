// The predecessor and successor panes and the task notes pane of a project
// window: relating by typing an identifier, the refusals, lag and type
// edits in the grid, Go to and Delete, the panes following the selection,
// and the notes saved as one undoable change.
#include <tuple>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "dialogs/predsuccpanel.h"
#include "dialogs/tasknotes.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "project/projectdata.h"
#include "relationfixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace relationshippanestest {

using relationtest::RelationFixture;

namespace {

// SetCellValue on a wxGrid raises no event, so writing the text alone would leave the panel
// unaware of it. The changed event that a user's edit would raise is built by hand with the same
// row and column and sent to the grid.
void changeCell(PredSuccPanel& panel, int row, int col, const wxString& text)
{
    PredSuccGrid* grid = panel.grid();
    // The text goes in before the event, so that whatever handles the event finds the new value in
    // the cell.
    grid->SetCellValue(row, col, text);
    wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, col);
    grid->GetEventHandler()->ProcessEvent(changed);
    dialogtest::pump();
}

// The entry row is the last one: with two relationships shown there are three rows and the text
// goes into row 2. The panel must be showing an activity, since a disabled panel has no rows and
// the index would come out as -1.
void typeId(PredSuccPanel& panel, const wxString& id)
{
    changeCell(panel, panel.grid()->GetNumberRows() - 1, PredSuccPanel::ColId, id);
}

// Sends the button's command event without a mouse, so the pane need not be on screen. The id must
// belong to a child of the panel, because the result of FindWindow is dereferenced unchecked. As a
// command event it travels from the button up to its parents, where the panel can handle it.
void press(PredSuccPanel& panel, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(panel.FindWindow(id));
    panel.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
    dialogtest::pump();
}

// The fixture is a protected base, so the bodies below, which gtest turns into derived classes,
// reach its helpers and its shell and window by plain name.
class PanesTest : public ::testing::Test, protected RelationFixture {
protected:
    // Undo runs through the document's own command processor, the one that edits in the panes
    // submit to.
    wxCommandProcessor& commands() { return *o.document->GetCommandProcessor(); }
};

}  // namespace

TEST_F(PanesTest, TypingAnIdCreatesEachFreeTypeInTurn)
{
    Activity* a = add("A10", Activity::Task, "Excavate");
    Activity* b = add("A20", Activity::Task, "Pour");
    select({a});
    PredSuccPanel* succ = panel(false);
    ASSERT_NE(succ, nullptr);
    EXPECT_TRUE(succ->IsEnabled());
    // An activity without relationships still has one row, the blank one for typing.
    EXPECT_EQ(succ->grid()->GetNumberRows(), 1);

    // The order in which typing the same identifier again uses up the types; the loop index picks
    // the type expected next.
    const std::vector<wxString> expected = {"Finish to Start", "Start to Start",
                                            "Finish to Finish", "Start to Finish"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The identifier never changes, so the panel itself must move on to the next free type. On
        // the third pass (i = 2) there are three relationships and four rows: row 2 holds Finish
        // to Finish and row 3 is blank.
        typeId(*succ, "A20");
        ASSERT_EQ(typesBetween(a, b).size(), i + 1);
        EXPECT_EQ(typesBetween(a, b).back(), expected[i]);
        // The new relationship is a row above a fresh entry row.
        EXPECT_EQ(succ->grid()->GetNumberRows(), int(i + 2));
        EXPECT_EQ(succ->grid()->GetCellValue(int(i), PredSuccPanel::ColId), "A20");
        EXPECT_EQ(succ->grid()->GetCellValue(int(i), PredSuccPanel::ColDescription), "Pour");
        EXPECT_EQ(succ->grid()->GetCellValue(int(i), PredSuccPanel::ColType), expected[i]);
        EXPECT_EQ(succ->grid()->GetCellValue(int(i) + 1, PredSuccPanel::ColId), "");
    }
    // Four typed identifiers make four commands, not one merged command, which is why the single
    // Undo at the end takes back just one relationship.
    EXPECT_EQ(history(), std::vector<wxString>(4, "New Relationship(s)"));
    EXPECT_TRUE(o.document->IsModified());
    EXPECT_TRUE(shell.notifier.messages().empty());

    // With all four types taken, a fifth attempt has nothing left to create: one message appears,
    // the history stays at four, and the typed text is cleared from entry row 4.
    typeId(*succ, "A20");
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message,
              "All possible relationships between these two activities already exist.");
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Cannot create relationship");
    EXPECT_EQ(history().size(), 4u);
    EXPECT_EQ(succ->grid()->GetCellValue(4, PredSuccPanel::ColId), "");

    // The other panel of B shows the same four from its side.
    select({b});
    // Four relationships and the entry row make five rows, filled although nothing here has shown
    // the pane yet; it is toggled on afterwards for the picture.
    EXPECT_EQ(panel(true)->grid()->GetNumberRows(), 5);
    EXPECT_EQ(panel(true)->grid()->GetCellValue(0, PredSuccPanel::ColId), "A10");
    o.view->togglePane("pred");
    EXPECT_GT(dialogtest::screenshot(*panel(true), "predecessor-panel.png"), 4u);

    // One undo takes back one relationship.
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(typesBetween(a, b).size(), 3u);
}

// Every refusal must do three things: give exactly one message, blank the entry cell, and leave
// document and history untouched.
TEST_F(PanesTest, RefusedIdentifiersSayWhyAndEmptyTheCell)
{
    Activity* task = add("A10");
    add("A20");
    Activity* hammock = add("H10", Activity::Hammock);
    add("H20", Activity::Hammock);
    add("F10", Activity::FinishFlag);

    // One attempt: the activity selected, the panel typed into (predecessors or successors), the
    // text typed, and the message expected.
    struct Case {
        const Activity* shown;
        bool predecessors;
        wxString typed;
        wxString message;
        wxString caption;
    };
    // "a20" fails although A20 exists, so identifiers are matched with their case. F10 has no
    // relationship to the task yet, but a finish flag offers no type as a predecessor, so the list
    // of free types is empty from the start and the message is the same as when all are used up.
    const Case cases[] = {
        {task, false, "Z99", "There are no activities with that ID.", "Invalid Value"},
        {task, false, "a20", "There are no activities with that ID.", "Invalid Value"},
        {task, true, "A10", "An activity can not relate to itself.", "Invalid Value"},
        {hammock, false, "H20", "You may not relate two hammock activities.", "Invalid Value"},
        {task, true, "F10", "All possible relationships between these two activities already exist.",
         "Cannot create relationship"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages pile up in the notifier, so without this the check for exactly one would fail
        // from the second case on.
        shell.notifier.clear();
        select({c.shown});
        PredSuccPanel* p = panel(c.predecessors);
        typeId(*p, c.typed);
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].message, c.message);
        EXPECT_EQ(shell.notifier.messages()[0].caption, c.caption);
        EXPECT_EQ(p->grid()->GetCellValue(p->grid()->GetNumberRows() - 1, 0), "");
    }
    // Checked once after all cases, so a command submitted by any of them would show. It also
    // relies on the activities added above leaving no history and no modified mark.
    EXPECT_TRUE(history().empty());
    EXPECT_FALSE(o.document->IsModified());
}

// typesBetween takes predecessor first and successor second, so swapping its arguments tells a
// reversed relationship from a plain one.
TEST_F(PanesTest, AHammockPredecessorIsTurnedRoundWhenTheUserAgrees)
{
    Activity* task = add("A10");
    Activity* hammock = add("H10", Activity::Hammock);

    // A hammock typed as a task's successor is simply related.
    select({task});
    typeId(*panel(false), "H10");
    EXPECT_EQ(typesBetween(task, hammock), std::vector<wxString>{"Finish to Start"});
    // Clears the relationship again; otherwise the checks for no relationship after answering No
    // would find this one.
    ASSERT_TRUE(commands().Undo());

    // A task typed as a hammock's successor asks first; No makes nothing.
    select({hammock});
    // The answer has to be queued before typing, because the question comes up while the typed
    // cell is being handled.
    shell.notifier.scriptAnswers({wxNO});
    typeId(*panel(false), "A10");
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Invalid Relationship");
    EXPECT_EQ(shell.notifier.messages()[0].message,
              "Activity H10 is a Hammock and cannot be the predecessor in a relationship.  "
              "Would you like to reverse the relationship?");
    // Both directions are checked: No must neither create the relationship as typed nor the
    // reversed one.
    EXPECT_TRUE(typesBetween(task, hammock).empty());
    EXPECT_TRUE(typesBetween(hammock, task).empty());

    // The same typing with Yes gives A10 as predecessor and H10 as successor, although A10 was
    // typed as the hammock's successor.
    shell.notifier.scriptAnswers({wxYES});
    typeId(*panel(false), "A10");
    EXPECT_EQ(typesBetween(task, hammock), std::vector<wxString>{"Finish to Start"});
    EXPECT_TRUE(typesBetween(hammock, task).empty());
}

TEST_F(PanesTest, ThePanelsFollowTheSelection)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    Activity* flag = add("F10", Activity::StartFlag);
    select({});
    EXPECT_FALSE(panel(true)->IsEnabled());
    EXPECT_FALSE(panel(false)->IsEnabled());
    // Without an activity even the entry row is gone, so there is no cell to type an identifier
    // into.
    EXPECT_EQ(panel(true)->grid()->GetNumberRows(), 0);

    // Two selected activities count like none: the panels show a single activity or nothing.
    select({a, b});
    EXPECT_FALSE(panel(true)->IsEnabled());
    EXPECT_EQ(panel(false)->shownActivity(), nullptr);

    // A flag drives nothing: only its predecessors can be edited.
    select({flag});
    EXPECT_TRUE(panel(true)->IsEnabled());
    EXPECT_FALSE(panel(false)->IsEnabled());
    EXPECT_EQ(panel(false)->grid()->GetNumberRows(), 0);

    // Coming from the flag, the successor panel has to be enabled again and not stay as the flag
    // left it.
    select({a});
    EXPECT_TRUE(panel(true)->IsEnabled());
    EXPECT_TRUE(panel(false)->IsEnabled());
    EXPECT_EQ(panel(false)->shownActivity(), a);
}

TEST_F(PanesTest, LagAndTypeCellsChangeTheRelationship)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    Relationship r(a, b);
    r.setType(Relationship::FinishToStart);
    r.setLag({3, schedule::Hour});
    // Related directly through the manager and not by a command, so the history is still empty and
    // the first edit must be its only entry.
    ASSERT_EQ(o.manager->relate(r, true), ActivityManager::RelateAdded);
    select({a});
    PredSuccPanel* succ = panel(false);
    EXPECT_EQ(succ->grid()->GetCellValue(0, PredSuccPanel::ColLag), "3");

    // An edited lag takes the project's unit.
    changeCell(*succ, 0, PredSuccPanel::ColLag, "4");
    // The relationship is looked up afresh, since the local r still holds the lag it was built
    // with.
    Relationship now = findRelationship(a, b, Relationship::FinishToStart);
    EXPECT_EQ(now.getLag().count, 4);
    EXPECT_EQ(now.getLag().unit, o.document->getProject()->baseUnit());
    EXPECT_EQ(history(), std::vector<wxString>{"Change Relationship"});
    EXPECT_TRUE(o.document->IsModified());

    // Not a number: the old count comes back and nothing is submitted.
    changeCell(*succ, 0, PredSuccPanel::ColLag, "x7");
    // The count that comes back is the last accepted one, 4, and not the 3 the relationship
    // started with.
    EXPECT_EQ(succ->grid()->GetCellValue(0, PredSuccPanel::ColLag), "4");
    EXPECT_EQ(history().size(), 1u);
    // Empty is no lag.
    changeCell(*succ, 0, PredSuccPanel::ColLag, "");
    EXPECT_EQ(findRelationship(a, b, Relationship::FinishToStart).getLag().count, 0);
    EXPECT_EQ(succ->grid()->GetCellValue(0, PredSuccPanel::ColLag), "0");
    // A negative count is a valid lag and is stored with its sign.
    changeCell(*succ, 0, PredSuccPanel::ColLag, "-2");
    EXPECT_EQ(findRelationship(a, b, Relationship::FinishToStart).getLag().count, -2);

    // A new type replaces the old one: Finish to Start is gone and Start to Start stands in the
    // same row, not beside it. This is one command, so one Undo brings Finish to Start back.
    changeCell(*succ, 0, PredSuccPanel::ColType, "Start to Start");
    EXPECT_FALSE(hasRelationship(a, b, Relationship::FinishToStart));
    EXPECT_TRUE(hasRelationship(a, b, Relationship::StartToStart));
    EXPECT_EQ(succ->shownRelationships()[0].getType(), Relationship::StartToStart);
    EXPECT_EQ(history().back(), "Change Relationship");

    ASSERT_TRUE(commands().Undo());
    EXPECT_TRUE(hasRelationship(a, b, Relationship::FinishToStart));
}

// A row is offered its own type and those no other row between the same two activities holds, less
// those the activities do not allow. Row 0 keeps Finish to Start but loses Start to Start, which
// row 1 holds; row 1 the other way round. A finish milestone as successor leaves just the types
// that end at its finish.
TEST_F(PanesTest, TheTypeChoiceOffersOnlyFreeAllowedTypes)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    Activity* m = add("M10", Activity::FinishMilestone);
    for (auto [from, to, type] : {std::tuple{a, b, Relationship::FinishToStart},
                                  std::tuple{a, b, Relationship::StartToStart},
                                  std::tuple{a, m, Relationship::FinishToFinish}}) {
        Relationship r(from, to);
        r.setType(type);
        ASSERT_EQ(o.manager->relate(r, true), ActivityManager::RelateAdded);
    }
    select({a});
    PredSuccGrid* grid = panel(false)->grid();
    // Copies the choices into a vector, so that gtest can compare them in order. That order (Start
    // to Start, Start to Finish, Finish to Start, Finish to Finish) differs from the one in which
    // typed identifiers take types.
    auto offered = [this](int row) {
        std::vector<wxString> names;
        for (const wxString& name : panel(false)->typeChoices(row))
            names.push_back(name);
        return names;
    };
    EXPECT_EQ(offered(0), (std::vector<wxString>{"Start to Finish", "Finish to Start",
                                                 "Finish to Finish"}));
    EXPECT_EQ(offered(1), (std::vector<wxString>{"Start to Start", "Start to Finish",
                                                 "Finish to Finish"}));
    EXPECT_EQ(offered(2), (std::vector<wxString>{"Start to Finish", "Finish to Finish"}));
    // Rows follow the successor list: A20 FS, A20 SS, M10 FF.
    EXPECT_EQ(grid->GetCellValue(0, PredSuccPanel::ColType), "Finish to Start");
    EXPECT_EQ(grid->GetCellValue(2, PredSuccPanel::ColType), "Finish to Finish");
    // A finish milestone shows no start.
    EXPECT_EQ(grid->GetCellValue(2, PredSuccPanel::ColStart), "");
    EXPECT_NE(grid->GetCellValue(2, PredSuccPanel::ColFinish), "");
    // An ordinary task does show a start, so the blank above comes from the milestone and not from
    // an unfilled column.
    EXPECT_NE(grid->GetCellValue(0, PredSuccPanel::ColStart), "");
}

TEST_F(PanesTest, GoToAndDeleteWorkOnTheCurrentRowOnly)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    Relationship r(a, b);
    r.setType(Relationship::FinishToStart);
    ASSERT_EQ(o.manager->relate(r, true), ActivityManager::RelateAdded);
    select({b});
    PredSuccPanel* pred = panel(true);

    // On the entry row nothing happens.
    pred->grid()->SetGridCursor(1, 0);
    press(*pred, PredSuccPanel::ID_DELETE);
    press(*pred, PredSuccPanel::ID_GO_TO);
    EXPECT_TRUE(hasRelationship(a, b, Relationship::FinishToStart));
    EXPECT_EQ(o.view->getSelection()->focusedActivity(), b);

    pred->grid()->SetGridCursor(0, 0);
    press(*pred, PredSuccPanel::ID_GO_TO);
    EXPECT_EQ(o.view->getSelection()->focusedActivity(), a);
    // Go to replaces the selection and does not add to it; with a single activity selected the
    // panels can show A10.
    EXPECT_EQ(o.view->getSelection()->count(), 1u);
    EXPECT_EQ(panel(false)->shownActivity(), a);
    // Moving the selection is no command, so Undo will not step through it. The Delete pressed on
    // the entry row left nothing here either.
    EXPECT_TRUE(history().empty());

    // After Go to, the successor panel shows A10, so the same relationship is now deleted from its
    // other end.
    PredSuccPanel* succ = panel(false);
    succ->grid()->SetGridCursor(0, 0);
    press(*succ, PredSuccPanel::ID_DELETE);
    EXPECT_FALSE(hasRelationship(a, b, Relationship::FinishToStart));
    EXPECT_EQ(history(), std::vector<wxString>{"Delete Relationship(s)"});
    EXPECT_TRUE(o.document->IsModified());
    EXPECT_EQ(succ->grid()->GetNumberRows(), 1);
    ASSERT_TRUE(commands().Undo());
    EXPECT_TRUE(hasRelationship(a, b, Relationship::FinishToStart));
}

TEST_F(PanesTest, ClosingHidesThePaneAndTheViewMenuShowsItAgain)
{
    wxWindow& frame = *o.view->getFrameWindow();
    for (auto [pane, command, predecessors] :
         {std::tuple{"pred", int(viewcmd::Predecessors), true},
          std::tuple{"succ", int(viewcmd::Successors), false}}) {
        SCOPED_TRACE(pane);
        EXPECT_FALSE(o.view->isPaneShown(pane));
        dialogtest::sendMenu(frame, command);
        EXPECT_TRUE(o.view->isPaneShown(pane));
        // Closing must hide the panel and not destroy it, since the window hands out the panel
        // again afterwards.
        panel(predecessors)->Close();
        dialogtest::pump();
        EXPECT_FALSE(o.view->isPaneShown(pane));
        ASSERT_NE(panel(predecessors), nullptr);
    }
}

// --- Task notes ---------------------------------------------------------------------

// The panes name a milestone's day as the table does: a finish milestone
// held to Saturday 9 March stands where Monday 11's work starts, and the
// successor pane of A10 shows it on Monday 11, not the Sunday before.
TEST_F(PanesTest, AMilestoneShowsOnTheDayTheTableNames)
{
    Activity* a = add("A10");
    Activity* m = add("M10", Activity::FinishMilestone);
    select({a});
    typeId(*panel(false), "M10");
    ASSERT_EQ(typesBetween(a, m).size(), 1u);
    // A copy is changed and handed to updateActivity, so the manager takes the constraint as one
    // update.
    Activity held = *o.manager->findActivity("M10");
    held.setConstraint(Constraint(Constraint::MustStartOn,
                                  boost::posix_time::ptime(boost::gregorian::date(2024, 3, 9))));
    ASSERT_TRUE(o.manager->updateActivity(held));
    dialogtest::reschedule(o);
    // Makes sure the schedule really moved the milestone from Saturday to Monday; otherwise the
    // date compared below would prove nothing.
    ASSERT_EQ(o.manager->findActivity("M10")->currentStart(),
              boost::posix_time::ptime(boost::gregorian::date(2024, 3, 11)));
    select({o.manager->findActivity("A10")});
    const ProjectData& project = *o.view->project();
    // The expected text goes through the project's own date format, so the check holds whatever
    // format is set.
    EXPECT_EQ(panel(false)->grid()->GetCellValue(0, PredSuccPanel::ColFinish),
              project.formatDate(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 11))));
}

TEST_F(PanesTest, NotesFollowTheSelectionAndSaveAsOneChange)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    for (auto [activity, text] : {std::pair{a, "Check the rebar"}, std::pair{b, "Wet cure"}}) {
        Activity changed = *activity;
        changed.setNotes(text);
        // Stored straight through the manager, so these notes add nothing to the history counted
        // later.
        o.manager->updateActivity(changed);
    }
    TaskNotes* pane = notes();
    ASSERT_NE(pane, nullptr);
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::TaskNotes);
    EXPECT_TRUE(o.view->isPaneShown("tasknotes"));

    select({a});
    EXPECT_EQ(pane->textControl()->GetValue(), "Check the rebar");
    EXPECT_FALSE(pane->saveButton()->IsEnabled());
    EXPECT_FALSE(pane->discardButton()->IsEnabled());
    pane->textControl()->AppendText("!");
    EXPECT_TRUE(pane->saveButton()->IsEnabled());
    EXPECT_TRUE(pane->discardButton()->IsEnabled());
    // Typing the stored text back disables Save: the buttons depend on the difference from the
    // stored notes, not on whether the text was touched.
    pane->textControl()->SetValue("Check the rebar");
    EXPECT_FALSE(pane->saveButton()->IsEnabled());

    // Discard restores the notes exactly.
    pane->textControl()->SetValue("scribble");
    qvtest::pressButton(*pane, wxID_CANCEL);
    EXPECT_EQ(pane->textControl()->GetValue(), "Check the rebar");
    EXPECT_FALSE(pane->discardButton()->IsEnabled());

    // An edit left unsaved is stored, as one change, before another
    // activity is shown: a change of the selection drops no typing.
    pane->textControl()->SetValue("kept");
    // Selecting another activity is what stores the edit, and it must go to A10 although the pane
    // now shows the notes of A20.
    select({b});
    EXPECT_EQ(pane->textControl()->GetValue(), "Wet cure");
    EXPECT_EQ(a->getNotes(), "kept");
    EXPECT_EQ(history(), std::vector<wxString>{"Activity Change"});
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(a->getNotes(), "Check the rebar");
    // With two activities selected the pane is empty. That blank must not be stored as an edit
    // when A10 is selected next, or the history below would not hold exactly one change.
    select({a, b});
    EXPECT_EQ(pane->textControl()->GetValue(), "");

    select({a});
    pane->textControl()->SetValue("Check the rebar\nand the cover");
    EXPECT_GT(dialogtest::screenshot(*pane, "task-notes.png"), 4u);
    qvtest::pressButton(*pane, wxID_OK);
    EXPECT_EQ(a->getNotes(), "Check the rebar\nand the cover");
    // Still one entry although two changes were submitted: the first was undone and the new one
    // took its place.
    EXPECT_EQ(history(), std::vector<wxString>{"Activity Change"});
    EXPECT_TRUE(o.document->IsModified());
    EXPECT_FALSE(pane->saveButton()->IsEnabled());

    ASSERT_TRUE(commands().Undo());
    dialogtest::pump();
    EXPECT_EQ(a->getNotes(), "Check the rebar");
    // A10 is still selected, so the pane itself must refresh after Undo; no change of selection
    // does it.
    EXPECT_EQ(pane->textControl()->GetValue(), "Check the rebar");
}

TEST_F(PanesTest, TheNotesPaneHidesOnCloseAndF8)
{
    wxWindow& frame = *o.view->getFrameWindow();
    TaskNotes* pane = notes();
    ASSERT_NE(pane, nullptr);
    dialogtest::sendMenu(frame, viewcmd::TaskNotes);
    ASSERT_TRUE(o.view->isPaneShown("tasknotes"));
    pane->textControl()->SetValue("kept");
    pane->Close();
    dialogtest::pump();
    EXPECT_FALSE(o.view->isPaneShown("tasknotes"));
    dialogtest::sendMenu(frame, viewcmd::TaskNotes);
    EXPECT_TRUE(o.view->isPaneShown("tasknotes"));
    // The same pane object is hidden and shown again, so text typed but not saved survives
    // closing.
    EXPECT_EQ(pane->textControl()->GetValue(), "kept");
    // The key goes to the text control, where the focus would be while typing, and must still hide
    // the pane.
    dialogtest::sendKey(*pane->textControl(), wxEVT_KEY_DOWN, WXK_F8);
    dialogtest::pump();
    EXPECT_FALSE(o.view->isPaneShown("tasknotes"));
}

// Every pane of the window shown, in the bar chart and in the network: the
// narrow Predecessors and Successors grids cut no text. Each column is
// wider than its header and than every text in it (type names, dates, the
// descriptions); what does not fit the pane is reached by scrolling it.
TEST_F(PanesTest, WithEveryPaneShownTheGridsCutNoText)
{
    Activity* shown = add("A1000", Activity::Task, "Frame the east wall");
    const struct {
        Relationship::Type type;
        const char* description;
    } others[] = {
        {Relationship::FinishToStart, "Rough-in plumbing and drains"},
        {Relationship::StartToStart, "Electrical conduit"},
        {Relationship::FinishToFinish, "Inspection"},
        {Relationship::StartToFinish, "Close up"},
    };
    int number = 1000;
    for (const bool predecessor : {true, false})
        for (const auto& other : others) {
            // The number rises by 10 before each use: predecessors become A1010 to A1040,
            // successors A1050 to A1080.
            Activity* a =
                add(wxString::Format("A%d", number += 10), Activity::Task, other.description);
            Relationship r(predecessor ? a : shown, predecessor ? shown : a);
            r.setType(other.type);
            // A two-digit lag on one side and a negative one on the other give the lag column
            // texts of different widths.
            r.setLag(schedule::BaseSpan(predecessor ? 12 : -3, schedule::Day));
            ASSERT_EQ(o.manager->relate(r, true), ActivityManager::RelateAdded) << number;
        }
    dialogtest::reschedule(o);
    // togglePane would hide a pane that is already shown, so it is called just for the hidden
    // ones.
    for (const char* pane : {"acs", "ae", "tasknotes", "pred", "succ", "resources"})
        if (!o.view->isPaneShown(pane))
            o.view->togglePane(pane);
    wxWindow& frame = *o.view->getFrameWindow();
    for (const int viewCommand : {int(viewcmd::ShowBarChart), int(viewcmd::ShowNetwork)}) {
        SCOPED_TRACE(viewCommand == viewcmd::ShowNetwork ? "network" : "bar chart");
        dialogtest::sendMenu(frame, viewCommand);
        select({shown});
        dialogtest::pump();
        for (const bool predecessors : {true, false}) {
            SCOPED_TRACE(predecessors ? "Predecessors" : "Successors");
            PredSuccPanel* pane = panel(predecessors);
            ASSERT_NE(pane, nullptr);
            ASSERT_TRUE(pane->IsShownOnScreen());
            PredSuccGrid& grid = *pane->grid();
            // Four relationships, one of each type, and the entry row.
            ASSERT_EQ(grid.GetNumberRows(), 5);
            EXPECT_EQ(grid.GetCellValue(0, PredSuccPanel::ColType), "Finish to Start");
            // Measures with the font passed in, because headers and cells may be drawn in
            // different fonts and each text must be compared in its own.
            const auto widthOf = [&grid](const wxString& text, const wxFont& font) {
                int width = 0;
                int height = 0;
                grid.GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
                return width;
            };
            for (int col = 0; col < grid.GetNumberCols(); ++col) {
                SCOPED_TRACE(grid.GetColLabelValue(col));
                // Strictly greater: a column exactly as wide as its text would leave no room
                // around it.
                EXPECT_GT(grid.GetColSize(col),
                          widthOf(grid.GetColLabelValue(col), grid.GetLabelFont()));
                // For this column the header is measured but the cell values are not.
                if (col == PredSuccPanel::ColDriving)
                    continue;
                for (int row = 0; row < grid.GetNumberRows(); ++row) {
                    const wxString text = grid.GetCellValue(row, col);
                    EXPECT_GT(grid.GetColSize(col), widthOf(text, grid.GetCellFont(row, col)))
                        << text;
                }
            }
            // The pane is narrower than the columns: they scroll.
            EXPECT_GT(grid.GetScrollRange(wxHORIZONTAL), grid.GetScrollThumb(wxHORIZONTAL));
        }
        // Taken after both panels are checked, and of the top-level window, so that the picture
        // holds all panes together.
        dialogtest::screenshot(*wxGetTopLevelParent(&frame), viewCommand == viewcmd::ShowNetwork
                                                                 ? "panes-all-network.png"
                                                                 : "panes-all-bars.png");
    }
}

}  // namespace relationshippanestest
