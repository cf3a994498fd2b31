// The activity code strip of the shipped sample under the user's keys and
// mouse: Escape in a box and in its check box, and a value chosen from a
// box's list, each leave the keyboard on the activity table; a value chosen
// while the activity editor refuses its typing is not kept; a check box
// clicked is one step of the history, taken back by one Ctrl+Z.
#include <functional>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/rollupcommand.h"
#include "editor/codeselector.h"
#include "editor/editactivity.h"
#include "editorfixture.h"
#include "layout/codeoption.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace codeselectorinputtest {

namespace {

using qvtest::focusOn;

class CodeStripKeys : public ::testing::Test {
protected:
    CodeStripKeys()
        : shell(pvtest::ViewShell::Options{boost::gregorian::date(2025, 5, 19), true, {}})
    {
        o = edtest::panesOf(shell.open(wxString::FromUTF8(edtest::samplePath())));
        o.view->refreshActivityCodes(true);
        pvtest::pump();
    }

    void showAndChoose(const wxString& id)
    {
        ASSERT_NE(o.codes, nullptr);
        ASSERT_TRUE(qvtest::waitForActive(*shell.app().mainFrame()));
        if (!o.view->isPaneShown("acs"))
            o.view->togglePane("acs");
        o.select({id});
        qvtest::waitForQuiet();
        ASSERT_TRUE(combo("Area").IsShownOnScreen());
    }

    ActivityManager& schedule() { return pvtest::ViewShell::scheduleOf(o.document); }
    CodeCombo& combo(const wxString& code) { return *o.codes->box(code)->combo(); }
    std::size_t commandCount() { return o.commands().GetCommands().size(); }
    wxString focusedId() const
    {
        const Activity* focused = o.view->getSelection()->focusedActivity();
        return focused ? focused->getId() : wxString();
    }
    bool tableHasKeys()
    {
        return qvtest::waitUntil([&] { return qvtest::realFocus() == o.view->getTable(); });
    }

    // The last activity, A1440, chosen by End in the table.
    void chooseTheLastWithEnd()
    {
        showAndChoose("A1010");
        wxWindow& table = *o.view->getTable();
        focusOn(table);
        ASSERT_TRUE(tableHasKeys()) << qvtest::describeFocus();
        qvtest::pressKey(WXK_END);
        ASSERT_TRUE(qvtest::waitUntil([&] { return focusedId() == "A1440"; })) << focusedId();
        qvtest::waitForQuiet();
    }
    int rowOfTheLast()
    {
        return o.view->getOrganization()->rowOf(schedule().findActivity("A1440"));
    }

    // A click on the Area code's tick, then Ctrl+Z: each one step, A1440
    // still chosen, and `check` after each.
    void tickAreaAndTakeBack(const std::function<void(const char*)>& check)
    {
        const auto tick = [&]() -> CodeShownCheckBox& { return *o.codes->box("Area")->checkBox(); };
        const bool was = tick().GetValue();
        o.commands().ClearCommands();

        qvtest::clickAt(tick(), wxPoint(tick().GetSize().x / 2, tick().GetSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return commandCount() == 1u; }));
        qvtest::waitForQuiet();
        EXPECT_EQ(tick().GetValue(), !was);
        EXPECT_EQ(focusedId(), "A1440");
        check("after the tick");

        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &tick(); }))
            << qvtest::describeFocus();
        qvtest::pressKey('Z', wxMOD_CONTROL);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !o.commands().CanUndo(); }));
        qvtest::waitForQuiet();
        EXPECT_EQ(tick().GetValue(), was);
        EXPECT_EQ(focusedId(), "A1440");
        check("after Ctrl+Z");
    }

    edtest::EditorPanes panes;
    pvtest::ViewShell shell;
    edtest::Opened o;
};

}  // namespace

// Escape after typing into a box, and Escape on a box's check box: the
// typing is dropped and the table takes the keyboard, as after the
// editor's own Escape.
TEST_F(CodeStripKeys, EscapeGivesTheTableTheKeyboard)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1010");
    CodeCombo& area = combo("Area");
    const wxString stored = schedule().codeValueOf("A1010", "Area");
    ASSERT_EQ(area.GetValue(), stored);
    focusOn(area);
    qvtest::typeText("zz");
    ASSERT_NE(area.GetValue(), stored);
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(tableHasKeys()) << qvtest::describeFocus();
    EXPECT_EQ(area.GetValue(), stored);

    CodeShownCheckBox& shown = *o.codes->box("Area")->checkBox();
    const bool wasShown = shown.GetValue();
    focusOn(shown);
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(tableHasKeys()) << qvtest::describeFocus();
    EXPECT_EQ(shown.GetValue(), wasShown);
    EXPECT_EQ(schedule().codeValueOf("A1010", "Area"), stored);
}

// A value chosen from a box's list (opened with a click on its arrow) is
// assigned once; the table then has the keyboard, so the next Down steps to
// the next activity and assigns nothing more.
TEST_F(CodeStripKeys, AValueChosenFromTheListLeavesTheKeysOnTheTable)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1010");
    CodeCombo& area = combo("Area");
    const wxString before = schedule().codeValueOf("A1010", "Area");
    const std::size_t commands = commandCount();

    qvtest::clickAt(area, wxPoint(area.GetSize().x - 8, area.GetSize().y / 2));
    qvtest::waitForQuiet();
    qvtest::pressKey(WXK_DOWN);
    qvtest::pressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::waitUntil([&] { return commandCount() == commands + 1; }))
        << qvtest::describeFocus();
    const wxString chosen = schedule().codeValueOf("A1010", "Area");
    EXPECT_NE(chosen, before);
    EXPECT_TRUE(tableHasKeys()) << qvtest::describeFocus();
    qvtest::saveWindowPicture(*o.view->getFrameWindow(), "codestrip-after-pick.png");

    qvtest::pressKey(WXK_DOWN);
    EXPECT_TRUE(qvtest::waitUntil([&] { return focusedId() != "A1010"; })) << focusedId();
    qvtest::waitForQuiet();
    EXPECT_EQ(commandCount(), commands + 1);
    EXPECT_EQ(schedule().codeValueOf("A1010", "Area"), chosen);
}

// A value chosen from a box's list while the activity editor refuses a
// field (a duration of 2.5 days): the editor's reason is told, nothing is
// assigned, and the box shows the stored value again, as a check box
// clicked then shows the layout's tick: nothing waits to be stored by the
// next command once the editor's typing is dropped.
TEST_F(CodeStripKeys, AValueChosenWhileTheEditorRefusesShowsTheStoredValueAgain)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1010");
    CodeCombo& area = combo("Area");
    const wxString stored = schedule().codeValueOf("A1010", "Area");
    ASSERT_EQ(area.GetValue(), stored);
    const std::size_t commands = commandCount();
    wxTextCtrl& duration = *o.editor->textControl(EditorText::OriginalDuration);
    const wxString days = duration.GetValue();
    focusOn(duration);
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("2.5");
    ASSERT_EQ(duration.GetValue(), "2.5");

    const std::size_t told = shell.notifier.messages().size();
    qvtest::clickAt(area, wxPoint(area.GetSize().x - 8, area.GetSize().y / 2));
    qvtest::waitForQuiet();
    qvtest::pressKey(WXK_DOWN);
    qvtest::pressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::waitUntil([&] { return shell.notifier.messages().size() > told; }))
        << "nothing was told";
    EXPECT_EQ(shell.notifier.messages().size(), told + 1);
    EXPECT_EQ(area.GetValue(), stored);
    EXPECT_EQ(commandCount(), commands);
    EXPECT_EQ(duration.GetValue(), "2.5");

    // The editor's typing dropped with Escape; Return in the description
    // then applies what is left, and the box assigns nothing.
    focusOn(duration);
    qvtest::pressKey(WXK_ESCAPE);
    ASSERT_EQ(duration.GetValue(), days);
    focusOn(*o.editor->textControl(EditorText::Description));
    qvtest::pressKey(WXK_RETURN);
    qvtest::waitForQuiet();
    EXPECT_EQ(commandCount(), commands);
    EXPECT_EQ(schedule().codeValueOf("A1010", "Area"), stored);
}

// A click on a code's check box shows the code: one step of the history,
// the project marked changed, the keys still on that code's box (the step
// builds the strip again). One Ctrl+Z there hides the code again, in the
// layout and in the strip, and the keys stay on the box.
TEST_F(CodeStripKeys, ATickClickedIsOneStepThatCtrlZTakesBack)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1010");
    const auto layoutShows = [&] {
        for (const CodeOption& option : o.view->activeLayout()->codeOptions())
            if (option.codeName() == "Area")
                return option.isShown();
        return false;
    };
    // The box is made anew by every step: found by its code each time.
    const auto tick = [&]() -> CodeShownCheckBox& { return *o.codes->box("Area")->checkBox(); };
    const bool was = layoutShows();
    ASSERT_EQ(tick().GetValue(), was);
    o.commands().ClearCommands();
    o.document->Modify(false);

    qvtest::clickAt(tick(), wxPoint(tick().GetSize().x / 2, tick().GetSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return layoutShows() != was; }));
    qvtest::waitForQuiet();
    EXPECT_EQ(tick().GetValue(), !was);
    EXPECT_EQ(commandCount(), 1u);
    EXPECT_TRUE(o.document->IsModified());
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &tick(); }))
        << qvtest::describeFocus();

    qvtest::pressKey('Z', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return layoutShows() == was; }))
        << qvtest::describeFocus();
    qvtest::waitForQuiet();
    EXPECT_EQ(tick().GetValue(), was);
    EXPECT_FALSE(o.commands().CanUndo());
    EXPECT_TRUE(o.commands().CanRedo());
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &tick(); }))
        << qvtest::describeFocus();
}

// The last activity chosen with End, then a tick that groups the rows by
// a code anew: the chosen activity stays in sight under its new heading,
// after the tick and after the Ctrl+Z that takes it back.
TEST_F(CodeStripKeys, ATickKeepsTheChosenActivityInSight)
{
    QV_REQUIRE_REAL_INPUT();
    ASSERT_NO_FATAL_FAILURE(chooseTheLastWithEnd());
    ProjectViewVisualWindow& canvas = *o.view->getVisualWindow();
    // Its row wholly between the top and the bottom of the rows shown.
    const auto inSight = [&] {
        const int row = rowOfTheLast();
        const int top = canvas.rowTop(row) - canvas.verticalOffset();
        const int bottom = canvas.rowTop(row + 1) - canvas.verticalOffset();
        return row >= 0 && top >= 0 && bottom <= canvas.GetClientSize().y;
    };
    ASSERT_TRUE(inSight());
    tickAreaAndTakeBack([&](const char* when) { EXPECT_TRUE(inSight()) << when; });
}

// The chosen activity rolled up into its group has no row: a tick, and its
// Ctrl+Z, leave the chart where it was, where they took it back to the top.
TEST_F(CodeStripKeys, ATickLeavesTheChartWhereItWasWhenTheChosenActivityHasNoRow)
{
    QV_REQUIRE_REAL_INPUT();
    ASSERT_NO_FATAL_FAILURE(chooseTheLastWithEnd());
    // As a double click on its group's heading rolls it up.
    ASSERT_TRUE(o.commands().Submit(new RollUpCommand(o.view, {{"Phase", "Closeout"}}, true)));
    qvtest::waitForQuiet();
    ASSERT_LT(rowOfTheLast(), 0);
    EXPECT_EQ(focusedId(), "A1440");
    ProjectViewVisualWindow& canvas = *o.view->getVisualWindow();
    const int scrolled = canvas.verticalOffset();
    ASSERT_GT(scrolled, 0) << "End shows the last rows, below the first page";
    // The rows regrouped by the tick stand at other heights: the chart back
    // at its top would show 0.
    tickAreaAndTakeBack([&](const char* when) { EXPECT_GT(canvas.verticalOffset(), 0) << when; });
    EXPECT_EQ(canvas.verticalOffset(), scrolled) << "after Ctrl+Z";
}

}  // namespace codeselectorinputtest
