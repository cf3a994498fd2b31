// The relationship editor, the multiple relationship dialog (from the panes'
// "Relate multiple" and from a link dropped on empty chart space), the radio
// prompt and the activity editor options.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/filename.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "dialogs/activityeditoroptionsdlg.h"
#include "dialogs/editrelationships.h"
#include "dialogs/findcalendar.h"
#include "dialogs/multirelatedlg.h"
#include "dialogs/predsuccpanel.h"
#include "dialogs/promptradio.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/timeconvert.h"
#include "relationfixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace relationshipdialogstest {

using relationtest::RelationFixture;
using Step = qvtest::ModalScript::Step;

namespace {

// Links made through relate() go straight to the manager and leave neither an undo step nor a
// modified document, so history() and IsModified() show just what the dialogs did. The edit()
// helper runs one Edit Relationships dialog from opening to closing.
class RelationDialogsTest : public ::testing::Test, protected RelationFixture {
protected:
    // Returns the relationship as looked up in the model after adding, not the local one, so tests
    // pass the dialog what is really stored. Without a lag argument the lag is zero days.
    Relationship relate(Activity* from, Activity* to, Relationship::Type type,
                        schedule::BaseSpan lag = {0, schedule::Day})
    {
        Relationship r(from, to);
        r.setType(type);
        r.setLag(lag);
        EXPECT_EQ(o.manager->relate(r, true), ActivityManager::RelateAdded);
        return findRelationship(from, to, type);
    }

    // Opens Edit Relationships on `relationships` as the chart's menu does.
    void edit(const std::vector<Relationship>& relationships, Step step)
    {
        // The command takes its relationships from the view, so they have to be set before the
        // hook is called.
        o.view->contextRelationships() = relationships;
        // The script must be in place before the hook, which comes back only once the modal dialog
        // has closed. The counts checked below catch a dialog that never opened or one too many.
        qvtest::ModalScript script({std::move(step)});
        shell.app().hooks().editContextRelationships(*o.view, o.view->getFrameWindow());
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.unexpected(), 0u);
    }

    wxCommandProcessor& commands() { return *o.document->GetCommandProcessor(); }
};

// Rows are addressed by id, so the position is translated first. Looking the row up on each call
// also keeps the helpers right after the list has been rebuilt.
FieldListCtrl::Row& row(EditRelationships& d, unsigned index)
{
    return d.list()->getRow(d.list()->getRowId(index));
}

// The cast to a reference throws if the cell holds another kind of control, which fails the test
// at that point.
wxTextCtrl& lagOf(EditRelationships& d, unsigned index)
{
    return dynamic_cast<wxTextCtrl&>(*row(d, index).getControl("Lag"));
}

wxChoice& typeOf(EditRelationships& d, unsigned index)
{
    return dynamic_cast<wxChoice&>(*row(d, index).getControl("Type"));
}

// Takes the base class shared by choices and check list boxes, so it reads the type choice of a
// row as well as the activity list.
std::vector<wxString> items(const wxItemContainerImmutable& c)
{
    std::vector<wxString> out;
    for (unsigned i = 0; i < c.GetCount(); ++i)
        out.push_back(c.GetString(i));
    return out;
}

}  // namespace

TEST_F(RelationDialogsTest, EditRelationshipsAppliesTypesAndLagsAsOneStep)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    Activity* c = add("A30");
    // The lag is zero but in hours, not the default days, so the check after OK can tell a kept
    // unit from a reset one.
    const Relationship fs = relate(a, b, Relationship::FinishToStart, {0, schedule::Hour});
    // This link is not passed to the dialog, yet it still limits the types offered for the first
    // one, because the pair already has it.
    relate(a, b, Relationship::StartToStart);
    const Relationship cfs = relate(b, c, Relationship::FinishToStart);

    // Row 0 is A10 to A20 and row 1 is A20 to A30, in the order given.
    edit({fs, cfs}, [](wxDialog& dialog) {
        auto& d = dynamic_cast<EditRelationships&>(dialog);
        EXPECT_EQ(d.GetTitle(), "Edit Relationships");
        ASSERT_EQ(d.list()->getRowCount(), 2u);
        EXPECT_EQ(dynamic_cast<wxStaticText*>(row(d, 0).getControl("Predecessor"))->GetLabel(),
                  "A10");
        // Its twin's Start to Start is taken.
        EXPECT_EQ(items(typeOf(d, 0)), (std::vector<wxString>{"Start to Finish", "Finish to Start",
                                                              "Finish to Finish"}));
        EXPECT_EQ(typeOf(d, 0).GetStringSelection(), "Finish to Start");
        auto* driving = dynamic_cast<wxCheckBox*>(row(d, 0).getControl("Driving"));
        ASSERT_NE(driving, nullptr);
        EXPECT_FALSE(driving->IsEnabled());
        // Row 0 changes its lag alone, row 1 both type and lag, so OK has to carry the two kinds
        // of change together.
        lagOf(d, 0).SetValue("5");
        typeOf(d, 1).SetStringSelection("Finish to Finish");
        lagOf(d, 1).SetValue("-2");
        EXPECT_GT(dialogtest::screenshot(d, "edit-relationships.png"), 4u);
        dialogtest::pressAndClose(d, wxID_OK);
    });
    // The lag keeps its unit; the type changed in place.
    const Relationship now = findRelationship(a, b, Relationship::FinishToStart);
    EXPECT_EQ(now.getLag().count, 5);
    EXPECT_EQ(now.getLag().unit, schedule::Hour);
    EXPECT_FALSE(hasRelationship(b, c, Relationship::FinishToStart));
    EXPECT_EQ(findRelationship(b, c, Relationship::FinishToFinish).getLag().count, -2);
    EXPECT_EQ(history(), std::vector<wxString>{"Change Relationships"});
    EXPECT_TRUE(o.document->IsModified());

    // One Undo has to take back both rows: the lag of 5 returns to 0 and Finish to Finish becomes
    // Finish to Start again.
    ASSERT_TRUE(commands().Undo());
    EXPECT_EQ(findRelationship(a, b, Relationship::FinishToStart).getLag().count, 0);
    EXPECT_TRUE(hasRelationship(b, c, Relationship::FinishToStart));
    EXPECT_FALSE(hasRelationship(b, c, Relationship::FinishToFinish));
}

TEST_F(RelationDialogsTest, LagTextsAreSignedWholeNumbers)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    const Relationship fs = relate(a, b, Relationship::FinishToStart);
    // Each text is applied on top of the lag the one before it left, so 3 becomes -2 and then 0.
    // Zero comes last because the refused texts below expect to find the lag still at 0.
    const std::pair<wxString, int> accepted[] = {{"+3", 3}, {"-2", -2}, {"0", 0}};
    for (const auto& [text, count] : accepted) {
        SCOPED_TRACE(text);
        edit({findRelationship(a, b, Relationship::FinishToStart)}, [&](wxDialog& dialog) {
            auto& d = dynamic_cast<EditRelationships&>(dialog);
            lagOf(d, 0).SetValue(text);
            dialogtest::pressAndClose(d, wxID_OK);
        });
        EXPECT_EQ(findRelationship(a, b, Relationship::FinishToStart).getLag().count, count);
    }
    // Not a whole number: a message and the dialog stays open.
    for (const wxString text : {"", "1.5", "9999999999", "+"}) {
        SCOPED_TRACE(text);
        // Cleared for each text, so that exactly one message is counted per refusal.
        shell.notifier.clear();
        edit({findRelationship(a, b, Relationship::FinishToStart)}, [&](wxDialog& dialog) {
            auto& d = dynamic_cast<EditRelationships&>(dialog);
            // The four texts cover nothing typed, a fraction, a number too large for a 32-bit int
            // (the limit is 2147483647) and a sign without digits.
            lagOf(d, 0).SetValue(text);
            qvtest::pressButton(d, wxID_OK);
            EXPECT_TRUE(d.IsModal());
            // The refused OK leaves the dialog running, so the step has to end it itself or edit()
            // would never return.
            d.EndModal(wxID_CANCEL);
        });
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Invalid Value");
        EXPECT_EQ(findRelationship(a, b, Relationship::FinishToStart).getLag().count, 0);
    }
    (void)fs;
}

TEST_F(RelationDialogsTest, DeleteTakesEffectOnlyOnOK)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    const Relationship fs = relate(a, b, Relationship::FinishToStart);
    const Relationship ss = relate(a, b, Relationship::StartToStart);
    // Makes a script step that deletes row 0 and closes with the given button, so the Cancel and
    // OK runs differ in nothing else.
    auto deleteFirst = [](int button) {
        return [button](wxDialog& dialog) {
            auto& d = dynamic_cast<EditRelationships&>(dialog);
            d.list()->selectRow(d.list()->getRowId(0));
            qvtest::pressButton(d, EditRelationships::ID_DELETE);
            EXPECT_EQ(d.list()->getRowCount(), 1u);
            // The dialog's own list shrinks at once, while the model is changed only by OK.
            EXPECT_EQ(d.relationships().size(), 1u);
            dialogtest::pressAndClose(d, button);
        };
    };
    // Cancel goes first: it leaves both links in the model, so the same two relationships can be
    // opened again for the OK run.
    edit({fs, ss}, deleteFirst(wxID_CANCEL));
    EXPECT_TRUE(hasRelationship(a, b, Relationship::FinishToStart));
    EXPECT_TRUE(history().empty());
    EXPECT_FALSE(o.document->IsModified());

    edit({fs, ss}, deleteFirst(wxID_OK));
    EXPECT_FALSE(hasRelationship(a, b, Relationship::FinishToStart));
    EXPECT_TRUE(hasRelationship(a, b, Relationship::StartToStart));
    EXPECT_EQ(history(), std::vector<wxString>{"Change Relationships"});
    EXPECT_TRUE(o.document->IsModified());
    // Undo also puts the Finish to Start link back, which the last edit below opens once more.
    ASSERT_TRUE(commands().Undo());
    EXPECT_TRUE(hasRelationship(a, b, Relationship::FinishToStart));

    // OK without changes leaves no step behind.
    const std::size_t steps = history().size();
    edit({fs}, [](wxDialog& d) { dialogtest::pressAndClose(d, wxID_OK); });
    EXPECT_EQ(history().size(), steps);
}

// "Lag to..." rebuilds every row from the dialog's relationships, whether
// the user picks a day or cancels the date: the lagged relationship moves
// to the end as the model now holds it, and what the other rows hold typed
// stays in them for OK.
TEST_F(RelationDialogsTest, LagToRebuildsTheRowsCancelledOrNot)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    Activity* c = add("A30");
    const Relationship ab = relate(a, b, Relationship::FinishToStart);
    const Relationship bc = relate(b, c, Relationship::FinishToStart);
    // Lag To works from scheduled dates, so the chain needs its dates before the dialog opens.
    dialogtest::reschedule(o);
    // A10 works Monday 4 to Friday 8 March; A20 starts Monday 11.
    ASSERT_EQ(b->currentStart(), boost::posix_time::ptime(boost::gregorian::date(2024, 3, 11)));

    // The cancelled case has to come first, since it expects a lag of 0 and the second case leaves
    // 2 in the model.
    const struct {
        const char* name;
        int answer;
        long lag;  // A10 -> A20 afterwards
        std::size_t steps;
    } cases[] = {
        {"cancelled", wxID_CANCEL, 0, 0},
        // Monday and Tuesday lie between Friday's end and Wednesday 13.
        {"a day picked", wxID_OK, 2, 1},
    };
    for (const auto& c0 : cases) {
        SCOPED_TRACE(c0.name);
        const std::size_t before = history().size();
        // Looked up afresh on each pass, so the dialog starts from the lag the model holds at that
        // time.
        o.view->contextRelationships() = {findRelationship(a, b, Relationship::FinishToStart),
                                          findRelationship(b, c, Relationship::FinishToStart)};
        // Two steps for two nested dialogs: the first step drives the editor, and the second
        // answers the date dialog which the first one's Lag To button opens.
        qvtest::ModalScript script(
            {[&](wxDialog& dialog) {
                 auto& d = dynamic_cast<EditRelationships&>(dialog);
                 ASSERT_EQ(d.list()->getRowCount(), 2u);
                 // An edit of the other row that OK would have taken.
                 lagOf(d, 1).SetValue("7");
                 typeOf(d, 1).SetStringSelection("Finish to Finish");
                 // Lag To acts on the selected row, here A10 to A20. The text typed above is in
                 // the other row.
                 d.list()->selectRow(d.list()->getRowId(0));
                 // The date dialog runs inside this press, so the second step has already answered
                 // it when the next line reads the rows.
                 qvtest::pressButton(d, EditRelationships::ID_LAG_TO);
                 ASSERT_EQ(d.list()->getRowCount(), 2u);
                 auto idOf = [&](unsigned index) {
                     return dynamic_cast<wxStaticText*>(row(d, index).getControl("Predecessor"))
                         ->GetLabel();
                 };
                 // The order has turned round: row 0 is now A20 to A30 with its typed 7 and Finish
                 // to Finish, and row 1 is the lagged A10 to A20.
                 EXPECT_EQ(idOf(0), "A20");
                 EXPECT_EQ(lagOf(d, 0).GetValue(), "7");
                 EXPECT_EQ(typeOf(d, 0).GetStringSelection(), "Finish to Finish");
                 EXPECT_EQ(idOf(1), "A10");
                 EXPECT_EQ(lagOf(d, 1).GetValue(), wxString::Format("%ld", c0.lag));
                 // The dialog's own relationships follow the same order as its rows, with the
                 // lagged one at the back.
                 EXPECT_EQ(d.relationships().back().getLag().count, c0.lag);
                 if (c0.answer == wxID_OK)
                     EXPECT_GT(dialogtest::screenshot(d, "edit-relationships-lagged.png"), 4u);
                 dialogtest::pressAndClose(d, wxID_CANCEL);
             },
             [&](wxDialog& dialog) {
                 auto& date = dynamic_cast<FindCalendar&>(dialog);
                 EXPECT_EQ(date.GetTitle(), "Lag To...");
                 // The day is set in both cases, so the cancelled one also shows that a date
                 // changed but not confirmed has no effect.
                 date.dateControl()->SetValue(
                     toWxDateTime(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 13))));
                 dialogtest::pressAndClose(date, c0.answer);
             }});
        // The chart's "Edit Relationships..." on the two relationships.
        dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::EditRelationships);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 2u);
        EXPECT_EQ(script.unexpected(), 0u);
        // Only the lag itself reached the model; Cancel dropped the rest.
        EXPECT_EQ(findRelationship(a, b, Relationship::FinishToStart).getLag().count, c0.lag);
        // The 7 typed for A20 to A30 was never confirmed with OK, so the model keeps 0.
        EXPECT_EQ(findRelationship(b, c, Relationship::FinishToStart).getLag().count, 0);
        // A picked day is an undo step of its own, made even though the editor around it was then
        // cancelled.
        EXPECT_EQ(history().size(), before + c0.steps);
    }
    (void)ab;
    (void)bc;
}

// Lag To on a relationship to the successor's finish names the finish as
// the table does, by the day of its last work, and takes the day picked as
// the day the successor is to finish on.
TEST_F(RelationDialogsTest, LagToAFinishNamesAndTakesTheDayOfTheLastWork)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    relate(a, b, Relationship::FinishToFinish);
    dialogtest::reschedule(o);
    // Both work Monday 4 to Friday 8 March 2024.
    ASSERT_EQ(b->currentLast().date(), boost::gregorian::date(2024, 3, 8));

    // Kept outside the step, so the date first offered can be checked after the dialog has gone.
    wxDateTime offered;
    o.view->setContextRelationship(findRelationship(a, b, Relationship::FinishToFinish));
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& date = dynamic_cast<FindCalendar&>(dialog);
        // Read before SetValue below replaces it.
        offered = date.dateControl()->GetValue();
        // A20 to finish on Wednesday 13 March.
        date.dateControl()->SetValue(
            toWxDateTime(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 13))));
        dialogtest::pressAndClose(date, wxID_OK);
    }});
    // Calls the command for a single relationship directly, so the date dialog is the only one
    // shown, with no editor around it.
    shell.app().hooks().lagContextRelationship(*o.view, o.view->getFrameWindow());
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 1u);
    EXPECT_EQ(toPtime(offered).date(), boost::gregorian::date(2024, 3, 8))
        << "the day A20 finishes on, Friday 8 March";
    // Monday 11, Tuesday 12 and Wednesday 13 lie between A10's finish and
    // the end of Wednesday.
    EXPECT_EQ(findRelationship(a, b, Relationship::FinishToFinish).getLag().count, 3);
    // The new lag moves A20 only when the schedule is calculated again: three working days after
    // Friday 8 March end on Wednesday 13, the day picked.
    dialogtest::reschedule(o);
    EXPECT_EQ(b->currentLast().date(), boost::gregorian::date(2024, 3, 13));
}

// For A10 the list lacks A10 itself and A5, which is already linked to it, though as a predecessor
// and not a successor. For the hammock only H10 itself is missing. The entries are ordered with
// the digits read as a number, so A9 comes before A10 whatever the order of adding, and an
// activity without a description shows its id alone.
TEST_F(RelationDialogsTest, TheMultipleRelationshipListLeavesOutWhatCannotBeChosen)
{
    Activity* task = add("A10", Activity::Task, "Frame");
    add("A9", Activity::Task, "Footings");
    add("B1");
    add("H10", Activity::Hammock, "Summary");
    Activity* related = add("A5");
    Activity* hammock = o.manager->findActivity("H10");
    relate(related, task, Relationship::FinishToStart);

    // The third argument picks the side: true offers successors and false predecessors, as the two
    // titles show.
    MultiRelateDlg forTask(o.view, task, true, Relationship::StartToStart,
                           o.view->getFrameWindow());
    EXPECT_EQ(forTask.GetTitle(), "Add Successor");
    EXPECT_EQ(items(*forTask.activityList()),
              (std::vector<wxString>{"A9 - Footings", "B1", "H10 - Summary"}));
    // Positions in the type box map to types: 2 is Start to Start and 3 is Start to Finish. The
    // type given to the constructor is preselected.
    EXPECT_EQ(forTask.typeBox()->GetSelection(), 2);
    EXPECT_EQ(forTask.getRelationshipType(), Relationship::StartToStart);
    forTask.typeBox()->SetSelection(3);
    EXPECT_EQ(forTask.getRelationshipType(), Relationship::StartToFinish);
    // Shown without a modal loop, just for the picture, so no script is needed to close it.
    forTask.Show();
    EXPECT_GT(dialogtest::screenshot(forTask, "multiple-relationships.png"), 4u);
    forTask.Hide();

    MultiRelateDlg forHammock(o.view, hammock, false, Relationship::FinishToStart,
                              o.view->getFrameWindow());
    EXPECT_EQ(forHammock.GetTitle(), "Add Predecessor");
    EXPECT_EQ(items(*forHammock.activityList()),
              (std::vector<wxString>{"A5", "A9 - Footings", "A10 - Frame", "B1"}));
}

TEST_F(RelationDialogsTest, RelateMultipleMakesOneCommandForAllChecked)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    Activity* c = add("A30");
    // The Successors pane works on the selected activity, so A10 has to be selected before the
    // button's event is sent.
    select({a});
    PredSuccPanel* succ = panel(false);
    ASSERT_NE(succ, nullptr);

    // Messages are counted inside the step, so the count has to start from none.
    shell.notifier.clear();
    qvtest::ModalScript script({[this](wxDialog& dialog) {
        auto& d = dynamic_cast<MultiRelateDlg&>(dialog);
        // Nothing checked: a message, and the dialog stays.
        qvtest::pressButton(d, wxID_OK);
        EXPECT_TRUE(d.IsModal());
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].message, "Please choose at least one successor");
        EXPECT_EQ(shell.notifier.messages()[0].caption, "No successor chosen");
        // Rows 0 and 1 are A20 and A30, since A10 is not offered as its own successor.
        d.activityList()->Check(0);
        d.activityList()->Check(1);
        // Position 1 of the type box is Finish to Finish, and the one choice applies to both
        // checked activities.
        d.typeBox()->SetSelection(1);
        dialogtest::pressAndClose(d, wxID_OK);
    }});
    // Sends the button's event to the pane directly instead of clicking. ProcessEvent returns
    // after the handler has run, so the dialog has been opened and closed by then.
    wxCommandEvent click(wxEVT_BUTTON, PredSuccPanel::ID_RELATE_MULTIPLE);
    click.SetEventObject(succ);
    succ->GetEventHandler()->ProcessEvent(click);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(typesBetween(a, b), std::vector<wxString>{"Finish to Finish"});
    EXPECT_EQ(typesBetween(a, c), std::vector<wxString>{"Finish to Finish"});
    EXPECT_EQ(history(), std::vector<wxString>{"New Relationship(s)"});
    EXPECT_TRUE(o.document->IsModified());
    // A single Undo removes both links, as they were made by one command.
    ASSERT_TRUE(commands().Undo());
    EXPECT_TRUE(typesBetween(a, b).empty());
    EXPECT_TRUE(typesBetween(a, c).empty());
}

TEST_F(RelationDialogsTest, ALinkDroppedOnEmptySpaceAsksForSuccessors)
{
    Activity* a = add("A10");
    Activity* b = add("A20");
    // Declared outside the block so that it outlives the script, which has to be gone before the
    // next one is set up.
    std::optional<std::vector<Relationship>> chosen;
    {
        qvtest::ModalScript script({[](wxDialog& dialog) {
            auto& d = dynamic_cast<MultiRelateDlg&>(dialog);
            // The type the link was dragged with arrives preselected in the dialog.
            EXPECT_EQ(d.getRelationshipType(), Relationship::StartToStart);
            d.activityList()->Check(0);
            dialogtest::pressAndClose(d, wxID_OK);
        }});
        // The answer is a list of relationships from A10 to each activity checked, in the chosen
        // type. Row 0 is A20, so one comes back.
        chosen = o.view->chooseSuccessors(*a, Relationship::StartToStart);
    }
    ASSERT_TRUE(chosen.has_value());
    ASSERT_EQ(chosen->size(), 1u);
    EXPECT_EQ((*chosen)[0].getPredecessor(), a);
    EXPECT_EQ((*chosen)[0].getSuccessor(), b);
    EXPECT_EQ((*chosen)[0].getType(), Relationship::StartToStart);
    {
        qvtest::ModalScript script(
            {[](wxDialog& d) { dialogtest::pressAndClose(d, wxID_CANCEL); }});
        // Cancel gives no value at all, which a caller can tell apart from an empty list.
        EXPECT_FALSE(o.view->chooseSuccessors(*a, Relationship::FinishToStart).has_value());
    }
}

// --- Radio prompt -------------------------------------------------------------------

TEST(PromptRadio, AnswersTheChosenIndex)
{
    dialogtest::DialogShell shell;
    wxArrayString choices;
    choices.Add("Assign activities to the default root account.");
    choices.Add("Assign activities to the parent cost account.");
    const wxString message =
        "There are activities assigned to the cost account(s) being deleted.\n"
        "What do you want to do with these activities?";
    struct Case {
        int choose;  // -1: leave as opened
        int button;
        int result;
        int index;
    };
    // Left as opened, OK answers index 0, the first choice. With the second picked, OK answers 1,
    // but Cancel answers -1 and drops the pick.
    const Case cases[] = {
        {-1, wxID_OK, wxID_OK, 0}, {1, wxID_OK, wxID_OK, 1}, {1, wxID_CANCEL, wxID_CANCEL, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choose);
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            auto& d = dynamic_cast<PromptRadio&>(dialog);
            EXPECT_EQ(d.GetTitle(), "Delete Cost Account");
            EXPECT_EQ(d.messageControl()->GetLabel(), message);
            ASSERT_NE(d.radioButton(1), nullptr);
            EXPECT_TRUE(d.radioButton(0)->GetValue());
            // With -1 no button is touched, so that case tests the preselected first choice.
            if (c.choose >= 0)
                d.radioButton(c.choose)->SetValue(true);
            if (c.choose == 1)
                EXPECT_GT(dialogtest::screenshot(d, "radio-prompt.png"), 4u);
            dialogtest::pressAndClose(d, c.button);
        }});
        // 99 is none of the expected results, so each case shows that promptRadio itself wrote the
        // index, on Cancel too.
        int index = 99;
        EXPECT_EQ(promptRadio(message, "Delete Cost Account", index, choices, nullptr), c.result);
        EXPECT_EQ(index, c.index);
    }
}

// --- Activity editor options --------------------------------------------------------

namespace {

// Reads the bytes unchanged. A file that does not exist gives an empty string, so comparing before
// and after works even if no settings have been saved yet.
std::string readFile(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(ActivityEditorOptions, OKStoresAndSavesTheChoiceAndCancelChangesNothing)
{
    dialogtest::DialogShell shell;
    QuorviaApp& app = shell.app();
    const wxString settings = wxFileName(app.getUserDataDir(), "settings.dat").GetFullPath();
    // Taken before a dialog opens, as the state that Cancel must leave byte for byte.
    const std::string before = readFile(settings);
    // In the order of the dialog's check boxes: box 0 is row 1 and box 4 is the buttons.
    const char* const keys[] = {"editor.row_1.visible", "editor.row_2.visible",
                                "editor.row_3.visible", "editor.row_4.visible",
                                "editor.buttons.visible"};

    // Cancel after changing boxes: nothing stored, nothing written.
    {
        // One box goes from ticked to cleared and the other from cleared to ticked, so a leak in
        // either direction would show in the checks below.
        qvtest::ModalScript script({[](wxDialog& dialog) {
            auto& d = dynamic_cast<ActivityEditorOptionsDlg&>(dialog);
            d.checkBox(0)->SetValue(false);
            d.checkBox(4)->SetValue(true);
            dialogtest::pressAndClose(d, wxID_CANCEL);
        }});
        dialogtest::sendMenu(*app.mainFrame(), cmd::EditorOptions);
        EXPECT_EQ(script.shown(), 1u);
    }
    // Still on for row 1 and off for the buttons, the opposite of what was set in the cancelled
    // dialog.
    EXPECT_TRUE(app.isSettingOn(keys[0]));
    EXPECT_FALSE(app.isSettingOn(keys[4]));
    EXPECT_EQ(readFile(settings), before);

    // A first run shows the four rows ticked and the buttons cleared.
    {
        qvtest::ModalScript script({[](wxDialog& dialog) {
            auto& d = dynamic_cast<ActivityEditorOptionsDlg&>(dialog);
            EXPECT_EQ(d.GetTitle(), "Activity Editor Options");
            const ActivityEditorOptionsDlg::Flags first = {true, true, true, true, false};
            // Also shows that a new dialog starts from the stored settings and not from the boxes
            // changed before Cancel.
            EXPECT_EQ(d.getFlags(), first);
            EXPECT_EQ(d.checkBox(3)->GetLabel(), "Cost Account, Budget, and Billed ");
            d.checkBox(1)->SetValue(false);
            d.checkBox(4)->SetValue(true);
            EXPECT_GT(dialogtest::screenshot(d, "activity-editor-options.png"), 4u);
            dialogtest::pressAndClose(d, wxID_OK);
        }});
        dialogtest::sendMenu(*app.mainFrame(), cmd::EditorOptions);
        EXPECT_EQ(script.shown(), 1u);
    }
    // The first-run flags with boxes 1 and 4 turned over: true, true, true, true, false becomes
    // true, false, true, true, true.
    const bool expected[] = {true, false, true, true, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(app.isSettingOn(keys[i]), expected[i]) << keys[i];
    // The app's answers above could come from memory alone, so the file is read again to show that
    // OK also wrote it.
    const std::string saved = readFile(settings);
    EXPECT_NE(saved, before);
    // Looks for a fragment of the key of the row just hidden, so the check does not rest on how
    // the file lays out the rest.
    EXPECT_NE(saved.find("row_2"), std::string::npos);
}

}  // namespace relationshipdialogstest
