// The activity code strip of the shipped sample under the user's keys and
// mouse: Escape in a box and in its check box, and a value chosen from a
// box's list, each leave the keyboard on the activity table.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "editor/codeselector.h"
#include "editorfixture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"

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

}  // namespace codeselectorinputtest
