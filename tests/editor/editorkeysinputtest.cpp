// The activity editor of the shipped sample under the user's keys and
// mouse: what its number fields let through, the Tab order through the
// date pickers, Escape in a picker's text, where the keyboard goes after
// Cancel, and where Escape sends it in the network view.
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
#include "editor/datefield.h"
#include "editor/editactivity.h"
#include "editorfixture.h"
#include "sampleeditor.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "tempdir.h"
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

// The ID field emptied with the keys (all of its text selected, Delete,
// Return): the activity keeps its relationships under the empty ID, is
// saved and read back with them, and is scheduled again: a longer lag from
// its predecessor moves its dates.
TEST_F(EditorKeys, AnEmptiedIdIsSavedReopenedAndRescheduled)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1210");
    const Activity& held = activity("A1210");
    const std::size_t predecessors = held.predecessors().size();
    const std::size_t successors = held.successors().size();
    ASSERT_GT(predecessors + successors, 0u);
    // Six working days after A1190's start on Tuesday 27 May 2025, the
    // holiday of Monday 26 May left out.
    ASSERT_EQ(held.earlyStart(), ptime(date(2025, 6, 4)));
    wxTextCtrl& id = field(EditorText::Id);
    focusOn(id);
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::pressKey(WXK_DELETE);
    ASSERT_TRUE(qvtest::waitUntil([&] { return id.GetValue().empty(); }));
    EXPECT_TRUE(o.editor->enterButton()->IsEnabled());
    qvtest::pressKey(WXK_RETURN);
    ActivityManager& schedule = pvtest::ViewShell::scheduleOf(o.document);
    ASSERT_TRUE(qvtest::waitUntil([&] { return schedule.hasActivity(""); }));
    EXPECT_FALSE(schedule.hasActivity("A1210"));

    qvtest::TempDir temp;
    const wxString path = temp.at("emptied.qvx");
    ASSERT_TRUE(o.document->OnSaveDocument(path));
    ProjectDocument* again = shell.open(path);
    ASSERT_NE(again, nullptr);
    ActivityManager& reread = pvtest::ViewShell::scheduleOf(again);
    ASSERT_TRUE(reread.hasActivity(""));
    EXPECT_EQ(reread.findActivity("")->predecessors().size(), predecessors);
    EXPECT_EQ(reread.findActivity("")->successors().size(), successors);

    // Its start to start lag behind A1190 grows from six working days to
    // ten: from Tuesday 27 May to Tuesday 10 June; its twenty days then end
    // with Tuesday 8 July, Friday 4 July being a holiday.
    Activity& emptied = *reread.findActivity("");
    ASSERT_EQ(emptied.predecessors().size(), 1u);
    Relationship link = emptied.predecessors().front();
    ASSERT_EQ(link.getPredecessor()->getId(), "A1190");
    ASSERT_EQ(link.getLag(), schedule::BaseSpan(6, schedule::Day));
    ASSERT_TRUE(ActivityManager::unrelate(link));
    link.setLag({10, schedule::Day});
    ASSERT_EQ(reread.relate(link, true), ActivityManager::RelateAdded);

    // F9 schedules the project read back.
    ProjectView* view = pvtest::ViewShell::viewOf(again);
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    view->getFrameWindow()->Raise();
    focusOn(*view->getTable());
    qvtest::pressKey(WXK_F9);
    EXPECT_TRUE(qvtest::waitUntil([&] { return emptied.earlyStart() != ptime(date(2025, 6, 4)); }));
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_EQ(emptied.earlyStart(), ptime(date(2025, 6, 10)));
    EXPECT_EQ(emptied.earlyFinish(), ptime(date(2025, 7, 9)));
}

}  // namespace editorkeysinputtest
