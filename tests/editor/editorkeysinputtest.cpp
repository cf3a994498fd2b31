// The activity editor of the shipped sample under the user's keys and
// mouse: what its number fields let through, the Tab order through the
// date pickers, Escape in a picker's text, where the keyboard goes after
// Cancel, where Escape sends it in the network view, an emptied ID, and
// On Schedule over a refused field and during an update, and a
// milestone made a task and given no length.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/updatecommands.h"
#include "editor/datefield.h"
#include "editor/editactivity.h"
#include "editorfixture.h"
#include "sampleeditor.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace editorkeysinputtest {

using boost::gregorian::date;
using boost::posix_time::ptime;

namespace {

using qvtest::focusOn;
using qvtest::typeIntoPicker;

class EditorKeys : public edtest::SampleEditor {
protected:
    wxString focusedId() const
    {
        const Activity* focused = o.view->getSelection()->focusedActivity();
        return focused ? focused->getId() : wxString();
    }
    // Whether the keys go to `window` or to a widget it is made of.
    static bool keysIn(const wxWindow& window)
    {
        for (const wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
            if (w == &window)
                return true;
        return false;
    }
};

}  // namespace

// Letters typed into a number field are refused as they are typed; what
// the filter lets through stays.
TEST_F(EditorKeys, NumberFieldsRefuseLetters)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1210");
    struct Case {
        EditorText field;
        std::string typed;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {EditorText::Budget, "12abc", "12"},
        {EditorText::Billed, "7.5x", "7.5"},
        {EditorText::OriginalDuration, "1q2", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxTextCtrl& text = field(c.field);
        focusOn(text);
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(c.typed);
        EXPECT_TRUE(qvtest::waitUntil([&] { return text.GetValue() == c.kept; }))
            << text.GetValue();
    }
    // Percent Complete of an activity under way.
    std::vector<const Activity*> all;
    pvtest::ViewShell::scheduleOf(o.document).listActivities(all);
    wxString underWay;
    for (const Activity* a : all)
        if (underWay.empty() && a->getType() == Activity::Task && a->isStarted() &&
            !a->isFinished())
            underWay = a->getId();
    ASSERT_FALSE(underWay.empty());
    showAndChoose(underWay);
    wxTextCtrl& percent = field(EditorText::Percent);
    ASSERT_TRUE(percent.IsEnabled());
    focusOn(percent);
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("4x5");
    EXPECT_TRUE(qvtest::waitUntil([&] { return percent.GetValue() == "45"; }))
        << percent.GetValue();
    qvtest::pressKey(WXK_ESCAPE);
}

// Tab walks the fields in their order through both date pickers, each
// Actual box before its date, and Shift+Tab walks back the same way.
TEST_F(EditorKeys, TabWalksThroughTheStartAndFinishPickers)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1210");
    ASSERT_TRUE(o.editor->startPicker()->IsShownOnScreen());
    ASSERT_TRUE(o.editor->finishPicker()->IsShownOnScreen());
    // A1210 has not started: its progress fields are off, so the Finish
    // picker is followed by the Type choice.
    ASSERT_FALSE(field(EditorText::Remaining).IsEnabled());
    const std::vector<std::pair<const char*, wxWindow*>> order = {
        {"Original Duration", &field(EditorText::OriginalDuration)},
        {"start Actual", o.editor->startActualBox()},
        {"Start", o.editor->startPicker()},
        {"finish Actual", o.editor->finishActualBox()},
        {"Finish", o.editor->finishPicker()},
        {"Type", o.editor->typeChoice()},
    };
    focusOn(*order.front().second);
    for (std::size_t i = 1; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].first);
        qvtest::pressKey(WXK_TAB);
        EXPECT_TRUE(qvtest::waitUntil([&] { return keysIn(*order[i].second); }))
            << qvtest::describeFocus();
        if (order[i].second == o.editor->startPicker())
            qvtest::saveWindowPicture(*o.editor, "editor-tab-on-start.png");
        if (order[i].second == o.editor->finishPicker())
            qvtest::saveWindowPicture(*o.editor, "editor-tab-on-finish.png");
    }
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        SCOPED_TRACE(std::string("back to ") + order[i].first);
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_TRUE(qvtest::waitUntil([&] { return keysIn(*order[i].second); }))
            << qvtest::describeFocus();
    }
}

// Escape in the Start picker's text, half-way through typing a date,
// drops the typing as in any other field: the picker shows its date again,
// nothing is refused, and the table takes the keyboard.
TEST_F(EditorKeys, EscapeInAPickersTextCancels)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1210");
    wxDatePickerCtrl& start = *o.editor->startPicker();
    wxTextCtrl& text = *textFieldOf(start);
    const wxString shown = text.GetValue();
    const auto stored = activity("A1210").currentStart();
    typeIntoPicker(start, "06/0");
    ASSERT_NE(text.GetValue(), shown);

    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == o.view->getTable(); }))
        << qvtest::describeFocus();
    qvtest::waitForQuiet();
    EXPECT_EQ(text.GetValue(), shown);
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_FALSE(o.editor->cancelButton()->IsEnabled());
    EXPECT_EQ(activity("A1210").currentStart(), stored);
}

// A click on Cancel drops the typing and switches Cancel off; the keyboard
// is then on the table, whose Down steps to the next activity.
TEST_F(EditorKeys, CancelLeavesTheKeyboardOnTheTable)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1010");
    wxTextCtrl& description = field(EditorText::Description);
    const wxString stored = description.GetValue();
    focusOn(description);
    qvtest::typeText("xyz");
    wxButton& cancel = *o.editor->cancelButton();
    ASSERT_TRUE(qvtest::waitUntil([&] { return cancel.IsEnabled(); }));

    qvtest::clickAt(cancel, wxPoint(cancel.GetSize().x / 2, cancel.GetSize().y / 2));
    EXPECT_TRUE(qvtest::waitUntil([&] { return !cancel.IsEnabled(); }));
    EXPECT_EQ(description.GetValue(), stored);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == o.view->getTable(); }))
        << qvtest::describeFocus();

    qvtest::pressKey(WXK_DOWN);
    EXPECT_TRUE(qvtest::waitUntil([&] { return focusedId() != "A1010"; })) << focusedId();
    EXPECT_EQ(activity("A1010").getDescription(), stored);
}

// In the network view the table is hidden: Escape in a field, Return, and
// F4 (which hides the editor after applying its typing) give the keyboard
// to the network chart that is shown.
TEST_F(EditorKeys, InTheNetworkTheChartTakesTheKeyboard)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1010");
    wxCommandEvent network(wxEVT_MENU, cmd::ViewNetwork);
    o.view->getFrameWindow()->GetEventHandler()->ProcessEvent(network);
    pvtest::pump();
    ASSERT_EQ(o.view->getViewType(), 1);
    ASSERT_FALSE(o.view->getTable()->IsShownOnScreen());
    showAndChoose("A1010");
    wxWindow& chart = *o.view->getVisualWindow();

    wxTextCtrl& description = field(EditorText::Description);
    focusOn(description);
    qvtest::typeText("xyz");
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &chart; }))
        << qvtest::describeFocus();
    EXPECT_EQ(description.GetValue(), activity("A1010").getDescription());

    focusOn(description);
    qvtest::pressKey(WXK_RETURN);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &chart; }))
        << qvtest::describeFocus();

    showAndChoose("A1010");
    focusOn(description);
    qvtest::typeText("xyz");
    const wxString typed = description.GetValue();
    ASSERT_NE(typed, activity("A1010").getDescription());
    qvtest::pressKey(WXK_F4);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !o.editor->IsShownOnScreen(); }));
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &chart; }))
        << qvtest::describeFocus();
    EXPECT_EQ(activity("A1010").getDescription(), typed);
}

// The ID field emptied with the keys (all of its text selected and
// deleted, taken back with Ctrl+U, or rubbed out with BackSpace), then
// Return: relationships and
// comparisons find an activity by its ID, so the empty ID is refused with
// its reason. The activity keeps its ID and its relationships, the field
// keeps what was typed with the keys in it, and Escape shows the ID again.
TEST_F(EditorKeys, AnEmptiedIdIsRefusedWithItsReason)
{
    QV_REQUIRE_REAL_INPUT();
    struct Way {
        const char* name;
        std::function<void(wxTextCtrl&)> empty;
    };
    const Way ways[] = {
        {"Ctrl+A and Delete",
         [](wxTextCtrl&) {
             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::pressKey(WXK_DELETE);
         }},
        {"Ctrl+U",
         [](wxTextCtrl&) {
             qvtest::pressKey(WXK_END);
             qvtest::pressKey('U', wxMOD_CONTROL);
         }},
        {"BackSpace",
         [](wxTextCtrl& id) {
             qvtest::pressKey(WXK_END);
             for (std::size_t i = id.GetValue().size(); i > 0; --i)
                 qvtest::pressKey(WXK_BACK);
         }},
    };
    ActivityManager& schedule = pvtest::ViewShell::scheduleOf(o.document);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        showAndChoose("A1210");
        const Activity& held = activity("A1210");
        const std::size_t predecessors = held.predecessors().size();
        const std::size_t successors = held.successors().size();
        ASSERT_GT(predecessors + successors, 0u);
        const std::size_t commands = o.commands().GetCommands().size();
        wxTextCtrl& id = field(EditorText::Id);
        focusOn(id);
        way.empty(id);
        ASSERT_TRUE(qvtest::waitUntil([&] { return id.GetValue().empty(); }));
        EXPECT_FALSE(o.editor->enterButton()->IsEnabled());
        const std::size_t told = shell.notifier.messages().size();
        qvtest::pressKey(WXK_RETURN);
        ASSERT_EQ(shell.notifier.messages().size(), told + 1);
        EXPECT_TRUE(shell.notifier.messages().back().message.Contains(
            "The ID must not be empty: the activity's relationships and comparisons find it by "
            "its ID."))
            << shell.notifier.messages().back().message;
        EXPECT_TRUE(schedule.hasActivity("A1210"));
        EXPECT_FALSE(schedule.hasActivity(""));
        EXPECT_EQ(activity("A1210").predecessors().size(), predecessors);
        EXPECT_EQ(activity("A1210").successors().size(), successors);
        EXPECT_EQ(o.commands().GetCommands().size(), commands);
        EXPECT_EQ(id.GetValue(), "");
        EXPECT_TRUE(qvtest::waitUntil([&] { return keysIn(id); })) << qvtest::describeFocus();
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_EQ(id.GetValue(), "A1210");
    }
}

// On Schedule pressed while the editor refuses a field (the Original
// Duration emptied) is refused with the editor's reason and changes no
// field: mending the duration then applies nothing the user did not give.
// Outside an update the data date comes before A1210's start: nothing to
// change, which the user is told. During an update it goes by the update's
// data date: A1210, unstarted, runs twenty working days from Wednesday 4
// June 2025 to Tuesday 1 July; by Monday 9 June three of them are done and
// seventeen are left.
TEST_F(EditorKeys, OnScheduleWaitsForARefusedFieldAndGoesByTheUpdatesDate)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1210");
    ASSERT_FALSE(activity("A1210").isStarted());
    ASSERT_EQ(activity("A1210").currentStart(), ptime(date(2025, 6, 4)));
    const std::size_t commands = o.commands().GetCommands().size();
    wxTextCtrl& duration = field(EditorText::OriginalDuration);
    wxButton& onSchedule = *o.editor->onScheduleButton();
    focusOn(duration);
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::pressKey(WXK_DELETE);
    ASSERT_TRUE(qvtest::waitUntil([&] { return duration.GetValue().empty(); }));
    const wxString remaining = field(EditorText::Remaining).GetValue();
    const std::size_t told = shell.notifier.messages().size();
    qvtest::clickAt(onSchedule, wxPoint(onSchedule.GetSize().x / 2, onSchedule.GetSize().y / 2));
    ASSERT_EQ(shell.notifier.messages().size(), told + 1);
    EXPECT_TRUE(shell.notifier.messages().back().message.Contains("Original Duration"))
        << shell.notifier.messages().back().message;
    EXPECT_FALSE(o.editor->startActualBox()->GetValue());
    EXPECT_FALSE(o.editor->finishActualBox()->GetValue());
    EXPECT_EQ(field(EditorText::Remaining).GetValue(), remaining);
    EXPECT_TRUE(qvtest::waitUntil([&] { return keysIn(duration); })) << qvtest::describeFocus();
    // Mended, and applied with Ctrl+Return: nothing was the user's to apply.
    qvtest::typeText("20");
    qvtest::pressKey(WXK_RETURN, wxMOD_CONTROL);
    qvtest::waitForQuiet();
    EXPECT_FALSE(activity("A1210").isStarted());
    EXPECT_EQ(o.commands().GetCommands().size(), commands);

    // Outside an update the data date is Monday 12 May, before the start:
    // nothing to change, and the user is told so.
    showAndChoose("A1210");
    const std::size_t toldBefore = shell.notifier.messages().size();
    qvtest::clickAt(onSchedule, wxPoint(onSchedule.GetSize().x / 2, onSchedule.GetSize().y / 2));
    ASSERT_EQ(shell.notifier.messages().size(), toldBefore + 1);
    EXPECT_TRUE(shell.notifier.messages().back().message.Contains("nothing to change"))
        << shell.notifier.messages().back().message;
    EXPECT_FALSE(activity("A1210").isStarted());
    EXPECT_EQ(o.commands().GetCommands().size(), commands);

    // An update to Monday 9 June begun.
    auto* begin =
        new BeginUpdateCommand(o.view, &o.commands(), ptime(date(2025, 6, 9)), false, wxString());
    ASSERT_TRUE(o.commands().Submit(begin));
    ASSERT_TRUE(o.view->isUpdating());
    showAndChoose("A1210");
    const std::size_t before = o.commands().GetCommands().size();
    qvtest::clickAt(onSchedule, wxPoint(onSchedule.GetSize().x / 2, onSchedule.GetSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return o.commands().GetCommands().size() == before + 1; }))
        << "On Schedule stored nothing";
    const Activity& progressed = activity("A1210");
    EXPECT_EQ(progressed.actualStart(), ptime(date(2025, 6, 4)));
    EXPECT_FALSE(progressed.isFinished());
    EXPECT_EQ(progressed.remainingDuration(), schedule::BaseSpan(17, schedule::Day));
}

// A start milestone made a task with the keys on the Type choice shows the
// day the model gives a task; the user types 0 over it and presses
// Return. A duration of 0 is a start milestone's: the Type shows Start
// Milestone again before Return, and Return stores what the user sees, no
// task of one day given without a word (the milestone as it was: nothing
// to store).
TEST_F(EditorKeys, ATaskMadeFromAMilestoneAndGivenZeroStaysTheMilestone)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1000");
    ASSERT_EQ(activity("A1000").getType(), Activity::StartMilestone);
    const std::size_t commands = o.commands().GetCommands().size();
    wxChoice& type = *o.editor->typeChoice();
    focusOn(type);
    qvtest::pressKey(WXK_HOME);
    ASSERT_TRUE(qvtest::waitUntil([&] { return type.GetStringSelection() == "Task"; }));
    wxTextCtrl& duration = field(EditorText::OriginalDuration);
    ASSERT_TRUE(qvtest::waitUntil([&] { return duration.GetValue() == "1"; }))
        << duration.GetValue();
    focusOn(duration);
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("0");
    ASSERT_TRUE(qvtest::waitUntil([&] { return duration.GetValue() == "0"; }));
    EXPECT_EQ(type.GetStringSelection(), "Start Milestone");
    qvtest::pressKey(WXK_RETURN);
    qvtest::waitForQuiet();
    EXPECT_EQ(activity("A1000").getType(), Activity::StartMilestone);
    EXPECT_EQ(activity("A1000").duration().count, 0);
    EXPECT_EQ(o.commands().GetCommands().size(), commands);
    EXPECT_TRUE(shell.notifier.messages().empty());
}

}  // namespace editorkeysinputtest
