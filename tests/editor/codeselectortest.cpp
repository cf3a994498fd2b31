// The activity code selector of the sample's project window: one tinted box
// per code, the selected activities' values, one undoable assignment per
// changed value, the layout's shown flags, and "<unassigned>" never stored
// as a value.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "app/projectdocument.h"
#include "editor/codeselector.h"
#include "editorfixture.h"
#include "layout/codeoption.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace codeselectortest {

using edtest::Opened;

namespace {

// Drives the activity code strip of the sample project with events built by hand and passed
// straight to the controls' handlers, so no real keyboard or mouse is needed. The fixture opens
// the sample and refreshes the codes; a test then selects activities by id, acts on a box or its
// tick, pumps the pending events and compares the schedule, the command history and the layout's
// flags with what the box shows. Pumping comes before the checks because part of the work is done
// only after the handler has returned. The tint test stands apart and calls the colour function
// without a project.
class CodeSelectorTest : public ::testing::Test {
protected:
    CodeSelectorTest()
        : shell(pvtest::ViewShell::Options{boost::gregorian::date(2025, 5, 19), true, {}})
    {
        o = edtest::panesOf(shell.open(wxString::FromUTF8(edtest::samplePath())));
        o.view->refreshActivityCodes(true);
        pvtest::pump();
    }

    ActivityManager& schedule() { return pvtest::ViewShell::scheduleOf(o.document); }
    // The code must have a box in the strip, as the result of the lookup is dereferenced
    // unchecked. Call this again after a step instead of keeping the reference, since a step may
    // build the strip anew.
    CodeCombo& combo(const wxString& code) { return *o.codes->box(code)->combo(); }
    // Counts the whole history: an undone command stays in the list until another is submitted, so
    // Undo does not lower the number.
    std::size_t commandCount() { return o.commands().GetCommands().size(); }

    // Chooses `value` from the box's list as the user would.
    void choose(const wxString& code, const wxString& value)
    {
        CodeCombo& box = combo(code);
        // Setting the selection from code sends no event, so the one a user's choice would send is
        // built below with the same text and index.
        box.SetStringSelection(value);
        wxCommandEvent event(wxEVT_COMBOBOX, box.GetId());
        event.SetEventObject(&box);
        event.SetString(value);
        event.SetInt(box.GetSelection());
        box.GetEventHandler()->ProcessEvent(event);
        pvtest::pump();
    }

    // The event carries no text: what gets applied is whatever the box holds when this is called.
    void enterIn(const wxString& code)
    {
        CodeCombo& box = combo(code);
        wxCommandEvent event(wxEVT_TEXT_ENTER, box.GetId());
        event.SetEventObject(&box);
        box.GetEventHandler()->ProcessEvent(event);
        pvtest::pump();
    }

    // Reads the layout active at the time of the call. A code without an option also gives false,
    // so a false result alone does not prove that the code is there and hidden.
    bool optionShown(const wxString& code)
    {
        for (const CodeOption& option : o.document->getProject()->activeLayout()->codeOptions())
            if (option.codeName() == code)
                return option.isShown();
        return false;
    }

    // Built in this order and destroyed in reverse: the shell outlives the panes' handles in `o`,
    // which the constructor's body fills once the shell exists.
    edtest::EditorPanes panes;
    pvtest::ViewShell shell;
    Opened o;
};

}  // namespace

// The window colour is passed in, so the expected numbers do not depend on the desktop's theme.
TEST(CodeTint, WindowColourTintedTowardsTheCode)
{
    const wxColour white(255, 255, 255);
    struct Case {
        wxColour code;
        wxColour expected;
    };
    // The strongest channel of the code keeps the window's value and the others drop by up to 35,
    // in proportion to their distance from it. For (180, 231, 24) on white, red drops by 35 * 51 /
    // 231 = 7.7 to 247 and blue by 35 * 207 / 231 = 31.4 to 223, fractions cut off. Black and an
    // invalid colour have no strongest channel and leave the window as it is.
    const Case cases[] = {
        {wxColour(255, 0, 0), wxColour(255, 220, 220)},
        {wxColour(180, 231, 24), wxColour(247, 255, 223)},
        {wxColour(0, 0, 0), white},
        {wxColour(), white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.IsOk() ? c.code.GetAsString().ToStdString() : std::string("none"));
        EXPECT_EQ(tintedCodeBackground(white, c.code), c.expected);
    }
    // A grey window keeps the same shift.
    EXPECT_EQ(tintedCodeBackground(wxColour(200, 200, 200), wxColour(0, 255, 0)),
              wxColour(165, 200, 165));
}

TEST_F(CodeSelectorTest, EveryBoxIsTintedWithItsCodesColour)
{
    ASSERT_NE(o.codes, nullptr);
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const struct {
        const char* code;
        wxColour colour;
    } options[] = {{"Phase", wxColour(180, 231, 24)},
                   {"Area", wxColour(142, 183, 242)},
                   {"Responsibility", wxColour(245, 117, 98)}};
    for (const auto& option : options) {
        SCOPED_TRACE(option.code);
        const CodeCtrl* box = o.codes->box(option.code);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->innerPanel()->GetBackgroundColour(),
                  tintedCodeBackground(window, option.colour));
        // Needed beside the check above, which would also pass if the tint function returned the
        // window colour unchanged.
        EXPECT_NE(box->innerPanel()->GetBackgroundColour(), window);
    }
    o.select({"A1010"});
    o.view->togglePane("acs");
    pvtest::pump();
    edtest::screenshot(*o.view->getFrameWindow(), "codeselector-sample.png");
}

TEST_F(CodeSelectorTest, ShowsTheSelectedActivitiesValues)
{
    o.select({"A1010"});
    EXPECT_EQ(combo("Phase").GetValue(), "Preconstruction");
    EXPECT_EQ(combo("Area").GetValue(), "Site");
    EXPECT_EQ(combo("Responsibility").GetValue(), "General Contractor");
    // The code's values, then the two shared texts.
    EXPECT_EQ(combo("Area").GetString(combo("Area").GetCount() - 2), "<none>");
    EXPECT_EQ(combo("Area").GetString(combo("Area").GetCount() - 1), "<unassigned>");

    // The two activities share a phase but differ in the other two codes, and a box with differing
    // values is left empty.
    o.select({"A1010", "A1020"});
    EXPECT_EQ(combo("Phase").GetValue(), "Preconstruction");
    EXPECT_EQ(combo("Area").GetValue(), "");
    EXPECT_EQ(combo("Responsibility").GetValue(), "");

    o.select({});
    EXPECT_EQ(combo("Phase").GetValue(), "<unassigned>");
    // The ticks come from the layout, not from the selection, so they hold with nothing selected.
    EXPECT_TRUE(o.codes->box("Phase")->checkBox()->GetValue());
    EXPECT_FALSE(o.codes->box("Area")->checkBox()->GetValue());
}

TEST_F(CodeSelectorTest, ChoosingAValueIsOneUndoableAssignment)
{
    o.select({"A1010"});
    const std::size_t before = commandCount();
    choose("Area", "Level 2");
    EXPECT_EQ(schedule().codeValueOf("A1010", "Area"), "Level 2");
    EXPECT_EQ(commandCount(), before + 1);
    EXPECT_EQ(o.commands().GetCurrentCommand()->GetName(), "Activity code assignment");
    EXPECT_TRUE(o.document->IsModified());

    o.commands().Undo();
    pvtest::pump();
    EXPECT_EQ(schedule().codeValueOf("A1010", "Area"), "Site");
    // Selecting again loads the boxes from the schedule, so the last check does not rest on the
    // selection outliving the undo.
    o.select({"A1010"});
    EXPECT_EQ(combo("Area").GetValue(), "Site");
}

TEST_F(CodeSelectorTest, EnterOnAnUnchangedBoxMakesNoCommand)
{
    o.select({"A1010"});
    const std::size_t before = commandCount();
    enterIn("Phase");
    EXPECT_EQ(commandCount(), before);
}

TEST_F(CodeSelectorTest, TypingANewValueAddsItToTheCode)
{
    o.select({"A1010"});
    combo("Area").SetValue("Basement");
    enterIn("Area");
    EXPECT_EQ(schedule().codeValueOf("A1010", "Area"), "Basement");
    // The new value must be an entry of the list, not just text left in the field.
    EXPECT_NE(combo("Area").FindString("Basement"), wxNOT_FOUND);
}

// A code the activity has no value for shows "<unassigned>"; the box
// unchanged is no change, and a click on a check box (which applies with
// force) must not store "<unassigned>" as the activity's value.
TEST_F(CodeSelectorTest, UnassignedIsNeverStoredAsAValue)
{
    // Added to the schedule directly, so the strip has no box for it until the refresh.
    ASSERT_TRUE(schedule().addActivityCode("Crew"));
    o.view->refreshActivityCodes(true);
    o.select({"A1010"});
    ASSERT_NE(o.codes->box("Crew"), nullptr);
    EXPECT_EQ(combo("Crew").GetValue(), "<unassigned>");
    EXPECT_FALSE(o.codes->hasChanges());
    const std::size_t before = commandCount();

    enterIn("Crew");
    EXPECT_EQ(commandCount(), before);

    CodeShownCheckBox& phase = *o.codes->box("Phase")->checkBox();
    // As with the combo box, setting the tick sends no event; the click is made by hand with 0 for
    // unticked.
    phase.SetValue(false);
    wxCommandEvent clicked(wxEVT_CHECKBOX, phase.GetId());
    clicked.SetEventObject(&phase);
    clicked.SetInt(0);
    phase.GetEventHandler()->ProcessEvent(clicked);
    pvtest::pump();
    EXPECT_FALSE(optionShown("Phase"));
    EXPECT_FALSE(schedule().hasCodeValue("A1010", "Crew"));
    // The tick alone is the step: no code assignment beside it.
    EXPECT_EQ(commandCount(), before + 1);
    EXPECT_EQ(o.commands().GetCurrentCommand()->GetName(), "Hide Code");

    // Choosing "<unassigned>" takes the value away.
    choose("Area", "<unassigned>");
    EXPECT_FALSE(schedule().hasCodeValue("A1010", "Area"));
    // The tick was the first step and this assignment the second; the Undo below takes back only
    // the assignment.
    EXPECT_EQ(commandCount(), before + 2);
    o.commands().Undo();
    pvtest::pump();
    EXPECT_EQ(schedule().codeValueOf("A1010", "Area"), "Site");
}

// A check box's step waits until its click is done; shown another layout
// by then, the click is dropped: neither layout changes, nothing is kept.
TEST_F(CodeSelectorTest, ATickWaitingWhenTheLayoutIsSwitchedIsDropped)
{
    o.select({"A1010"});
    ProjectData& project = *o.document->getProject();
    const std::shared_ptr<LayoutData> clickedIn = project.getActiveLayout();
    // The copy starts with the same flags, so Phase is shown in both layouts.
    const std::shared_ptr<LayoutData> other = clickedIn->duplicate("Other");
    ASSERT_TRUE(project.addLayout(other));
    ASSERT_TRUE(optionShown("Phase"));
    const std::size_t before = commandCount();

    CodeShownCheckBox& phase = *o.codes->box("Phase")->checkBox();
    phase.SetValue(false);
    wxCommandEvent clicked(wxEVT_CHECKBOX, phase.GetId());
    clicked.SetEventObject(&phase);
    clicked.SetInt(0);
    phase.GetEventHandler()->ProcessEvent(clicked);
    // Must come after the click is processed and before the pump: the step is still pending here,
    // and pumping first would carry it out in the layout clicked in.
    ASSERT_TRUE(project.setActiveLayout(other));
    pvtest::pump();
    EXPECT_TRUE(optionShown("Phase"));
    // The helper reads only the active layout, so each layout is made active in turn to check its
    // flag.
    ASSERT_TRUE(project.setActiveLayout(clickedIn));
    EXPECT_TRUE(optionShown("Phase"));
    EXPECT_EQ(commandCount(), before);
}

TEST_F(CodeSelectorTest, AProjectWithoutCodesSaysSo)
{
    Opened fresh = edtest::panesOf(shell.newProject(2));
    ASSERT_NE(fresh.codes, nullptr);
    // A new project brings codes of its own; without them:
    pvtest::ViewShell::scheduleOf(fresh.document).clearActivityCodes();
    // Clearing the codes changes only the schedule; the refresh brings the strip in line with it.
    fresh.view->refreshActivityCodes(true);
    pvtest::pump();
    ASSERT_NE(fresh.codes->noCodesText(), nullptr);
    EXPECT_EQ(fresh.codes->noCodesText()->GetLabel(), "No codes");
}

}  // namespace codeselectortest
