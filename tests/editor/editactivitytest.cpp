// The activity editor docked in the project window of the shipped sample:
// it shows the selected activity, marks edits on its labels, applies them
// as one undoable "Activity Change" on Enter (and Return, which then steps
// on), drops them on Escape, and follows the row settings.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "calendar/calendar.h"
#include "command/activityselection.h"
#include "editor/costaccountchooser.h"
#include "editor/editactivity.h"
#include "editorfixture.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/treeaccount.h"
#include "organize/organization.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace editactivitytest {

using edtest::Opened;

namespace {

// Each test gets its own fixture object, so the sample is opened anew and edits made by one test
// do not reach the next. The tests drive the editor's controls through `o`, then compare three
// things: the controls, the model behind `schedule()`, and the command history.
class EditActivityTest : public ::testing::Test {
protected:
    EditActivityTest()
        : shell(pvtest::ViewShell::Options{boost::gregorian::date(2025, 5, 19), true, {}})
    {
        // Opening has to wait for the constructor body, when both `panes` and `shell` exist: the
        // window asks the pane factory for its editor while it is being built.
        o = edtest::panesOf(shell.open(wxString::FromUTF8(edtest::samplePath())));
    }

    ActivityManager& schedule() { return pvtest::ViewShell::scheduleOf(o.document); }
    // Dereferences the lookup directly, so the id must exist in the sample. Calling it again after
    // a change reads the model's present state.
    const Activity& activity(const wxString& id) { return *schedule().findActivity(id); }
    // The first task of the table that has not started (the sample is in
    // progress on its update day).
    const Activity* unstartedTask()
    {
        // Walks the activities in the order the organization lists them and takes the first match.
        // The result is null when nothing matches, which is why callers assert on it before use.
        for (const Activity* a : o.view->getOrganization()->getActivities())
            if (a->getType() == Activity::Task && a->isNotStarted())
                return a;
        return nullptr;
    }
    wxTextCtrl& field(EditorText which) { return *o.editor->textControl(which); }
    // Counts the commands kept in the history. Undo steps back through that list without removing
    // entries, so a count one higher than before means that one command was submitted.
    std::size_t commandCount() { return o.commands().GetCommands().size(); }
    wxString lastCommand()
    {
        // There is no current command before the first submission or once everything is undone; an
        // empty name stands for that case.
        const wxCommand* last = o.commands().GetCurrentCommand();
        return last ? last->GetName() : wxString();
    }

    // Declaration order matters here: `panes` installs the pane factory before `shell` can open a
    // window, and being destroyed last it keeps the factory in place until the shell is gone.
    edtest::EditorPanes panes;
    pvtest::ViewShell shell;
    Opened o;
};

}  // namespace

TEST_F(EditActivityTest, ShowsTheSelectedActivity)
{
    ASSERT_NE(o.editor, nullptr);
    // Selecting two activities first puts the panel into its emptied, disabled state. The checks
    // after the second selection therefore also show that the controls are enabled and filled
    // again.
    o.select({"A1010", "A1020"});
    o.select({"A1010"});
    EXPECT_TRUE(field(EditorText::Id).IsEnabled());
    EXPECT_TRUE(o.editor->typeChoice()->IsEnabled());
    EXPECT_TRUE(o.editor->calendarChoice()->IsEnabled());
    EXPECT_EQ(field(EditorText::Id).GetValue(), "A1010");
    EXPECT_EQ(field(EditorText::Description).GetValue(),
              "Mobilize site office and temporary facilities");
    EXPECT_EQ(field(EditorText::OriginalDuration).GetValue(), "5");
    EXPECT_EQ(field(EditorText::Budget).GetValue(), "38500.00");
    EXPECT_EQ(o.editor->typeChoice()->GetStringSelection(), "Task");
    // The type list is filled for a single activity and emptied for several, where the count is 0.
    EXPECT_EQ(o.editor->typeChoice()->GetCount(), 6u);
    // Monday 3 March to Friday 7 March 2025.
    const wxDateTime finish = o.editor->finishPicker()->GetValue();
    // Five working days from Monday the 3rd are the 3rd, 4th, 5th, 6th and 7th, so the picker
    // shows the last day worked and not the day after it.
    EXPECT_EQ(finish.GetDay(), 7);
    EXPECT_EQ(finish.GetMonth(), wxDateTime::Mar);
    // Loading an activity sets the controls from code, and that must not count as an edit: with
    // nothing typed there is nothing to apply or to drop.
    EXPECT_FALSE(o.editor->enterButton()->IsEnabled());
    EXPECT_FALSE(o.editor->cancelButton()->IsEnabled());
    edtest::screenshot(*o.view->getFrameWindow(), "editor-sample-a1010.png");
}

TEST_F(EditActivityTest, SeveralOrNoneSelectedEmptyAndDisableThePanel)
{
    o.select({"A1010", "A1020"});
    EXPECT_FALSE(field(EditorText::Id).IsEnabled());
    EXPECT_FALSE(o.editor->typeChoice()->IsEnabled());
    EXPECT_TRUE(field(EditorText::Id).GetValue().empty());
    EXPECT_TRUE(field(EditorText::Description).GetValue().empty());
    EXPECT_EQ(o.editor->typeChoice()->GetCount(), 0u);
    EXPECT_FALSE(o.editor->startPicker()->IsShown());
    // Deleting makes sense for several activities, so this button stays enabled while the fields
    // are not. `IsThisEnabled` reads the button's own flag and ignores a disabled parent, which
    // `IsEnabled` would take into account.
    EXPECT_TRUE(o.editor->deleteButton()->IsThisEnabled());

    o.select({});
    EXPECT_FALSE(field(EditorText::Description).IsEnabled());
    EXPECT_FALSE(o.editor->deleteButton()->IsThisEnabled());
}

TEST_F(EditActivityTest, CtrlReturnAppliesOneUndoableChangeAndStays)
{
    o.select({"A1010"});
    const std::size_t before = commandCount();
    // The document must start out unmodified, or the later `IsModified` check would prove nothing
    // about the applied change.
    ASSERT_FALSE(o.document->IsModified());

    // `SetValue` sends a text event as typing does, which lets the editor notice the edit;
    // `ChangeValue` would alter the text silently.
    field(EditorText::Description).SetValue("Mobilize site office");
    EXPECT_TRUE(o.editor->label(EditorLabel::Description)->GetFont().GetWeight() ==
                wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(o.editor->enterButton()->IsEnabled());
    edtest::screenshot(*o.editor, "editor-description-typed.png");

    // The last argument holds Control down. With it Return applies and keeps the activity; without
    // it the selection also moves to the next row.
    EXPECT_TRUE(edtest::pressKey(field(EditorText::Description), WXK_RETURN, true));
    EXPECT_EQ(activity("A1010").getDescription(), "Mobilize site office");
    EXPECT_EQ(commandCount(), before + 1);
    EXPECT_EQ(lastCommand(), "Activity Change");
    EXPECT_TRUE(o.document->IsModified());
    // Compares addresses, so the focused activity must be the very object the schedule finds, not
    // a copy with the same id.
    EXPECT_EQ(o.view->getSelection()->focusedActivity(), &activity("A1010"));
    // Reloaded: the field shows the model and is no longer marked.
    EXPECT_FALSE(o.editor->label(EditorLabel::Description)->GetFont().GetWeight() ==
                 wxFONTWEIGHT_BOLD);

    // Undo goes through the document's command processor, so the restored text shows that the
    // command kept the earlier description.
    o.commands().Undo();
    pvtest::pump();
    EXPECT_EQ(activity("A1010").getDescription(), "Mobilize site office and temporary facilities");
}

TEST_F(EditActivityTest, ReturnAppliesAndStepsToTheNextRow)
{
    // An unstarted task has all of its work left, so its remaining duration must follow the
    // original one. A task in progress would not give that simple equality.
    const Activity* task = unstartedTask();
    ASSERT_NE(task, nullptr);
    const wxString id = task->getId();
    o.select({id});
    Organization* rows = o.view->getOrganization();
    const int row = rows->rowOf(task);
    const std::size_t before = commandCount();
    // Adding two guarantees a value that differs from the stored one, whatever task was found: 20
    // days would become 22.
    const int days = task->duration().count + 2;
    const wxString typed = wxString::Format("%d", days);

    field(EditorText::OriginalDuration).SetValue(typed);
    // The finish moves to the last day of that many working days.
    const auto calendar = schedule().calendarOf(task);
    // The expected day comes from the task's own calendar, so days off are skipped the same way
    // for whatever task was picked. The finish picker has to show it before anything is applied.
    const boost::posix_time::ptime last =
        calendar->lastAfter(task->currentStart(), {days, schedule::Day});
    const wxDateTime finish = o.editor->finishPicker()->GetValue();
    EXPECT_EQ(finish.GetDay(), int(last.date().day()));
    EXPECT_EQ(field(EditorText::Remaining).GetValue(), typed);

    edtest::pressKey(field(EditorText::OriginalDuration), WXK_RETURN);
    EXPECT_EQ(activity(id).duration().count, days);
    EXPECT_EQ(commandCount(), before + 1);
    const Activity* focused = o.view->getSelection()->focusedActivity();
    ASSERT_NE(focused, nullptr);
    // `row` was taken before the change, so this holds only if the edited task keeps its place and
    // the row below it is an activity, not a heading.
    EXPECT_EQ(rows->rowOf(focused), row + 1);
    EXPECT_EQ(field(EditorText::Id).GetValue(), focused->getId());
}

TEST_F(EditActivityTest, EscapeDropsTheTyping)
{
    o.select({"A1010"});
    const std::size_t before = commandCount();
    // Two fields are edited but Escape is pressed in one of them; both must return to the stored
    // values, since the edit is dropped as a whole.
    field(EditorText::Description).SetValue("Something else");
    field(EditorText::Budget).SetValue("1");
    edtest::pressKey(field(EditorText::Description), WXK_ESCAPE);
    EXPECT_EQ(field(EditorText::Description).GetValue(),
              "Mobilize site office and temporary facilities");
    EXPECT_EQ(field(EditorText::Budget).GetValue(), "38500.00");
    EXPECT_EQ(commandCount(), before);
    EXPECT_FALSE(o.document->IsModified());
    // Reads the model as well as the field, because a restored text alone would not show that the
    // cost had stayed at 38500.
    EXPECT_DOUBLE_EQ(activity("A1010").totalCost(), 38500.0);
}

TEST_F(EditActivityTest, AnInvalidValueTurnsRedAndBlocksEnter)
{
    o.select({"A1010"});
    const std::size_t before = commandCount();
    // Durations are whole counts of days, so 2.5 is a number but not a valid duration.
    field(EditorText::OriginalDuration).SetValue("2.5");
    EXPECT_EQ(o.editor->label(EditorLabel::OriginalDuration)->GetForegroundColour(),
              wxColour(255, 0, 0));
    EXPECT_FALSE(o.editor->enterButton()->IsEnabled());
    // Cancel stays available although Enter is blocked: an invalid value is still an edit that can
    // be dropped.
    EXPECT_TRUE(o.editor->cancelButton()->IsEnabled());
    edtest::screenshot(*o.editor, "editor-invalid-duration.png");

    // The keyboard must be refused just like the button, or Return would be a way round the
    // disabled Enter. The stored five days and the unchanged command count show that nothing was
    // applied.
    edtest::pressKey(field(EditorText::OriginalDuration), WXK_RETURN, true);
    EXPECT_EQ(commandCount(), before);
    EXPECT_EQ(activity("A1010").duration().count, 5);
}

TEST_F(EditActivityTest, EnterButtonAppliesTypeAndConstraint)
{
    o.select({"A1010"});
    wxChoice* type = o.editor->typeChoice();
    // Setting a choice from code sends no event, so the event a user's pick would cause is built
    // and sent by hand. Without it the editor would not learn of the new type.
    type->SetStringSelection("Hammock");
    wxCommandEvent chosen(wxEVT_CHOICE, type->GetId());
    chosen.SetEventObject(type);
    chosen.SetString("Hammock");
    type->GetEventHandler()->ProcessEvent(chosen);

    wxChoice* constraint = o.editor->constraintChoice();
    constraint->SetStringSelection("Finish no later");
    // Unlike the event above, this one carries no text, so the chosen constraint has to come from
    // the control itself.
    wxCommandEvent constrained(wxEVT_CHOICE, constraint->GetId());
    constrained.SetEventObject(constraint);
    constraint->GetEventHandler()->ProcessEvent(constrained);
    // A constraint such as this one needs a date, so its picker appears as soon as the type is
    // chosen, before Enter.
    EXPECT_TRUE(o.editor->constraintPicker()->IsShown());

    qvtest::pressButton(*o.editor, EditActivity::ID_ENTER);
    pvtest::pump();
    EXPECT_EQ(activity("A1010").getType(), Activity::Hammock);
    EXPECT_EQ(activity("A1010").getConstraint().type, Constraint::FinishNoLater);
    // The finish day, Friday 7 March, is the constraint's date.
    EXPECT_EQ(activity("A1010").getConstraint().datetime.date(),
              boost::gregorian::date(2025, 3, 7));
    EXPECT_EQ(lastCommand(), "Activity Change");
}

TEST_F(EditActivityTest, CostAccountFromTheChooser)
{
    std::vector<TreeAccount> accounts;
    schedule().listCostAccounts(accounts);
    // Marks "none found". Accepted ids are above zero, so it cannot be mistaken for an account;
    // the loop has no break, so the last suitable account wins.
    int32_t other = -1;
    for (const TreeAccount& account : accounts)
        if (account.id != activity("A1010").getCostAccount() && account.id > 0)
            other = account.id;
    ASSERT_NE(other, -1);
    // Answers in place of the chooser dialog, which would otherwise wait for a user. The account
    // is returned as its id in text form, and `other` is captured by value.
    setCostAccountChooser([other](wxWindow*, ProjectView&, const wxString&) {
        return std::optional<wxString>(wxString::Format("%d", int(other)));
    });
    o.select({"A1010"});
    qvtest::pressButton(*o.editor, EditActivity::ID_ASSIGN_ACCOUNT);
    pvtest::pump();
    // The field shows the account's description although the chooser returned an id. The bold
    // label marks it as an edit that Enter still has to apply.
    EXPECT_EQ(o.editor->accountControl()->GetValue(), schedule().getCostAccount(other).description);
    EXPECT_TRUE(o.editor->label(EditorLabel::Account)->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
    qvtest::pressButton(*o.editor, EditActivity::ID_ENTER);
    pvtest::pump();
    // Takes the replacement out again: it was set through a free function, not on this editor, so
    // it would not end with the fixture.
    setCostAccountChooser({});
    EXPECT_EQ(activity("A1010").getCostAccount(), other);
}

TEST_F(EditActivityTest, RowSettingsHideTheirFields)
{
    // The settings are changed before the selection, and the second half selects a different
    // activity after flipping them, so both times the layout is checked on a newly chosen
    // activity.
    shell.app().setSetting("editor.row_2.visible", false);
    shell.app().setSetting("editor.buttons.visible", true);
    o.select({"A1010"});
    EXPECT_FALSE(o.editor->startPicker()->IsShown());
    EXPECT_FALSE(o.editor->finishPicker()->IsShown());
    EXPECT_FALSE(o.editor->textControl(EditorText::Remaining)->IsShown());
    EXPECT_FALSE(o.editor->textControl(EditorText::Percent)->IsShown());
    EXPECT_TRUE(o.editor->textControl(EditorText::Id)->IsShown());
    EXPECT_TRUE(o.editor->deleteButton()->IsShown());
    EXPECT_TRUE(o.editor->enterButton()->IsShown());
    edtest::screenshot(*o.editor, "editor-row2-hidden-buttons-shown.png");

    shell.app().setSetting("editor.row_2.visible", true);
    shell.app().setSetting("editor.buttons.visible", false);
    o.select({"A1020"});
    EXPECT_TRUE(o.editor->startPicker()->IsShown());
    // The buttons setting hides Delete but not Cancel, so an edit can still be dropped with the
    // mouse.
    EXPECT_FALSE(o.editor->deleteButton()->IsShown());
    EXPECT_TRUE(o.editor->cancelButton()->IsShown());
}

TEST_F(EditActivityTest, TypingOnATableCellStartsTheEdit)
{
    const Activity* task = unstartedTask();
    ASSERT_NE(task, nullptr);
    o.select({task->getId()});
    // Both the key code and the Unicode character are filled in, as a real character event has
    // them, so the digit is found whichever one is read.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = '9';
    key.m_uniChar = '9';
    FocusedField cell;
    cell.kind = 4;  // Original Duration
    o.editor->startEditing(cell, &key);
    // The typed digit replaces the old duration and is not appended to it: a stored 20 gives 9,
    // not 209.
    EXPECT_EQ(field(EditorText::OriginalDuration).GetValue(), "9");
    EXPECT_EQ(field(EditorText::Remaining).GetValue(), "9");
    EXPECT_TRUE(o.editor->enterButton()->IsEnabled());
}

// An activity that starts at 08:00 shows its start picker at midnight, so
// its Start field differs at once; Return must not submit an empty change
// nor mark the document modified.
TEST_F(EditActivityTest, ReturnOnAnActivityOffWholeDaysSubmitsNothing)
{
    // Works on a copy and hands it to the schedule directly, without a command, so the history
    // stays as it was.
    Activity moved(activity("A1010"));
    moved.setCurrentPeriod(moved.currentStart() + boost::posix_time::hours(8),
                           moved.currentFinish());
    ASSERT_TRUE(schedule().updateActivity(moved));
    // Clears the modified flag after the setup, so that the final check speaks for Return alone.
    o.document->Modify(false);
    o.select({"A1010"});
    // The italic style shows that the field already differs from the model with nothing typed;
    // without this the test would not reach the case it is about.
    EXPECT_EQ(o.editor->label(EditorLabel::Start)->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
    const std::size_t before = commandCount();

    edtest::pressKey(field(EditorText::Description), WXK_RETURN, true);
    EXPECT_EQ(commandCount(), before);
    EXPECT_FALSE(o.document->IsModified());
}

// A year typed wrong in a date field (0215 for 2015, or beyond the years a
// schedule holds) is refused with a message instead of being computed
// with: the field gets its date back and the activity stays as it was. A
// far date inside the years is taken.
TEST_F(EditActivityTest, ADateOutsideTheScheduleYearsIsRefused)
{
    o.select({"A1010"});
    // A copy, not a reference: comparing the live activity with itself later would succeed even if
    // its dates had changed.
    const Activity stored = activity("A1010");
    const std::size_t commands = commandCount();
    const struct {
        wxDatePickerCtrl* picker;
        const char* name;
    } fields[] = {{o.editor->startPicker(), "start"},
                  {o.editor->finishPicker(), "finish"},
                  {o.editor->constraintPicker(), "constraint"}};
    // Besides the two mistyped years, 9999 and 1400 lie one year beyond the limits on either side.
    // Boost dates can still represent both, so the refusal must come from the narrower range 1401
    // to 9998.
    const wxDateTime outside[] = {
        wxDateTime(3, wxDateTime::Mar, 215), wxDateTime(3, wxDateTime::Mar, 19015),
        wxDateTime(31, wxDateTime::Dec, 9999), wxDateTime(2, wxDateTime::Jan, 1400)};
    for (const auto& field : fields) {
        for (const wxDateTime& typed : outside) {
            SCOPED_TRACE(std::string(field.name) + " " + typed.FormatISODate().ToStdString());
            // Read anew in each pass, since the picker has to return to the date it held just
            // before this entry.
            const wxDateTime before = field.picker->GetValue();
            shell.notifier.clear();
            // What the picker holds and sends once the typing is read.
            field.picker->SetValue(typed);
            // `SetValue` on a picker sends no event, so the change is announced by hand.
            wxDateEvent changed(field.picker, typed, wxEVT_DATE_CHANGED);
            field.picker->GetEventHandler()->ProcessEvent(changed);
            // Must stop the test on failure, because the next lines index the first message. The
            // notifier was cleared in this pass, so one message means one refusal for this date.
            ASSERT_EQ(shell.notifier.messages().size(), 1u);
            EXPECT_EQ(shell.notifier.messages()[0].caption, "Activity Editor");
            EXPECT_EQ(shell.notifier.messages()[0].message,
                      "The date " + typed.FormatISODate() +
                          " lies outside the years 1401 to 9998, which a schedule can hold. The "
                          "field keeps its date.");
            EXPECT_TRUE(field.picker->GetValue().IsSameDate(before));
            // The refused date must leave no edit behind, or Enter could submit it.
            EXPECT_FALSE(o.editor->enterButton()->IsEnabled());
        }
    }
    edtest::screenshot(*o.editor, "editor-date-refused.png");
    qvtest::pressButton(*o.editor, EditActivity::ID_ENTER);
    pvtest::pump();
    EXPECT_EQ(commandCount(), commands);
    EXPECT_EQ(activity("A1010").currentStart(), stored.currentStart());
    EXPECT_EQ(activity("A1010").currentFinish(), stored.currentFinish());

    // Thousands of years away, but inside the years: taken as typed.
    shell.notifier.clear();
    // Guards against a range check that is too strict: 9015 is odd but below 9998, so it is kept,
    // brings no message and enables Enter.
    const wxDateTime far(3, wxDateTime::Mar, 9015);
    o.editor->finishPicker()->SetValue(far);
    wxDateEvent changed(o.editor->finishPicker(), far, wxEVT_DATE_CHANGED);
    o.editor->finishPicker()->GetEventHandler()->ProcessEvent(changed);
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_TRUE(o.editor->finishPicker()->GetValue().IsSameDate(far));
    EXPECT_TRUE(o.editor->enterButton()->IsEnabled());
}

// A1210 has not started (shown from Wednesday 4 June 2025 for 20 work
// days; budget 236000.00, billed 0.00 and not explicit). Its start moved to
// Monday 9 June drops 4, 5 and 6 June and leaves 17 work days before its
// finish; it has still done nothing, so it has billed nothing, before and
// after the change is applied.
TEST_F(EditActivityTest, MovingTheStartOfAnUnstartedTaskBillsNothing)
{
    o.select({"A1210"});
    // These assertions pin the starting figures; the 17 days expected below only follow from a
    // stored duration of 20 and a start on 4 June.
    ASSERT_EQ(field(EditorText::Billed).GetValue(), "0.00");
    ASSERT_EQ(field(EditorText::Budget).GetValue(), "236000.00");
    ASSERT_EQ(field(EditorText::OriginalDuration).GetValue(), "20");
    ASSERT_TRUE(
        o.editor->startPicker()->GetValue().IsSameDate(wxDateTime(4, wxDateTime::Jun, 2025)));
    const wxDateTime ninthOfJune(9, wxDateTime::Jun, 2025);
    o.editor->startPicker()->SetValue(ninthOfJune);
    wxDateEvent changed(o.editor->startPicker(), ninthOfJune, wxEVT_DATE_CHANGED);
    o.editor->startPicker()->GetEventHandler()->ProcessEvent(changed);

    // Moving the start keeps the finish and shortens the work: 20 days less the three dropped
    // gives 17.
    EXPECT_EQ(field(EditorText::OriginalDuration).GetValue(), "17");
    EXPECT_EQ(field(EditorText::Percent).GetValue(), "0.00");
    EXPECT_EQ(field(EditorText::Billed).GetValue(), "0.00");
    qvtest::pressButton(*o.editor, EditActivity::ID_ENTER);
    pvtest::pump();
    EXPECT_EQ(lastCommand(), "Activity Change");
    // (A run of the schedule may place the start again by its logic.)
    EXPECT_EQ(activity("A1210").duration(), (schedule::BaseSpan{17, schedule::Day}));
    EXPECT_EQ(activity("A1210").billed(), 0.0);
    // The 0.00 shown in the field must not be stored as an amount the user entered; billing has to
    // stay derived after the edit is applied.
    EXPECT_FALSE(activity("A1210").isBilledExplicit());
}

}  // namespace editactivitytest
