// Escape in the Task Notes and Resource Assignments panes hands the keys
// back to the activities, as it does from the editor and the relationship
// panes; what was typed into the notes stays there. Task Notes' Discard,
// which goes grey as it acts, hands its keys to the notes.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include "dialogs/tasknotes.h"
#include "editor/keyboardfocus.h"
#include "keysteps.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "modalscript.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "resource/assignresources.h"
#include "schedulefixture.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"

namespace paneescapeinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

template <typename Pane>
Pane* findPane(wxWindow& window)
{
    if (auto* pane = dynamic_cast<Pane*>(&window))
        return pane;
    for (wxWindow* child : window.GetChildren())
        if (Pane* pane = findPane<Pane>(*child))
            return pane;
    return nullptr;
}

// The project window active with the pane `name` shown and the first
// activity chosen with a click in the table.
void showPane(Opened& o, const char* name)
{
    if (!o.view->isPaneShown(name))
        o.view->togglePane(name);
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    ListControlView& table = *o.view->getTable();
    qvtest::clickAt(table, wxPoint(60, table.GetClientSize().y / 2));
    ASSERT_TRUE(keysteps::keysOn(table));
    qvtest::waitForQuiet();
}

}  // namespace

TEST(PaneEscape, TaskNotesGiveTheKeysBackAndKeepTheTyping)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "A1", 3);
    showPane(o, "tasknotes");
    TaskNotes* notes = findPane<TaskNotes>(*o.view->getFrameWindow());
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(notes->IsShownOnScreen());
    wxTextCtrl& text = *dynamic_cast<wxTextCtrl*>(notes->FindWindow(TaskNotes::ID_TEXT));
    ASSERT_TRUE(text.IsEnabled());
    qvtest::clickAt(text, wxPoint(20, 10));
    ASSERT_TRUE(keysteps::keysOn(text));
    qvtest::typeText("Pour on Monday");
    ASSERT_TRUE(qvtest::waitUntil([&] { return text.GetValue() == "Pour on Monday"; }));
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(keysteps::keysOn(*activitiesWindow(*o.view)));
    EXPECT_EQ(text.GetValue(), "Pour on Monday");
    // From the Save button too, reached with Tab from the notes.
    wxWindow& save = *notes->FindWindow(wxID_OK);
    ASSERT_TRUE(save.IsEnabled());
    qvtest::clickAt(text, wxPoint(20, 10));
    ASSERT_TRUE(keysteps::keysOn(text));
    ASSERT_TRUE(keysteps::tabTo(save));
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(keysteps::keysOn(*activitiesWindow(*o.view)));
    qvtest::saveWindowPicture(*o.view->getFrameWindow(), "task-notes-escape");
}

// Discard, pressed with Space, puts the notes back and goes grey with Save:
// the keys go to the notes, which take typing at once.
TEST(PaneEscape, TaskNotesDiscardHandsTheKeysToTheNotes)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "A1", 3);
    showPane(o, "tasknotes");
    TaskNotes* notes = findPane<TaskNotes>(*o.view->getFrameWindow());
    ASSERT_NE(notes, nullptr);
    wxTextCtrl& text = *dynamic_cast<wxTextCtrl*>(notes->FindWindow(TaskNotes::ID_TEXT));
    wxWindow& save = *notes->FindWindow(wxID_OK);
    wxWindow& discard = *notes->FindWindow(wxID_CANCEL);
    qvtest::clickAt(text, wxPoint(20, 10));
    ASSERT_TRUE(keysteps::keysOn(text));
    qvtest::typeText("Pour");
    ASSERT_TRUE(qvtest::waitUntil([&] { return discard.IsEnabled(); }));
    ASSERT_TRUE(keysteps::tabTo(discard));
    qvtest::pressKey(WXK_SPACE);
    ASSERT_TRUE(qvtest::waitUntil([&] { return text.GetValue().empty(); }));
    EXPECT_FALSE(discard.IsEnabled());
    EXPECT_FALSE(save.IsEnabled());
    EXPECT_TRUE(keysteps::keysOn(text));
    // The notes take typing again at once.
    qvtest::typeText("x");
    EXPECT_TRUE(qvtest::waitUntil([&] { return text.GetValue() == "x"; }));
}

TEST(PaneEscape, ResourceAssignmentsGiveTheKeysBack)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "A1", 3);
    o.manager->resourceLibrary().addResource(std::make_shared<Resource>(
        "Crane", Resource::NonLabor, "hours", 1.0, schedule::Day, 8.0, 100.0, 0.0));
    showPane(o, "resources");
    AssignResources* pane = findPane<AssignResources>(*o.view->getFrameWindow());
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->IsShownOnScreen());
    // Add... clicked, its dialog closed with Escape: the keys are back in
    // the pane.
    wxWindow& add = *pane->FindWindow(AssignResources::ID_ADD);
    qvtest::ModalScript script({qvtest::live([](wxDialog& d) {
        EXPECT_TRUE(keysteps::closesOnEscape(d));
    })});
    qvtest::clickAt(add, wxPoint(add.GetSize().x / 2, add.GetSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1; }));
    ASSERT_TRUE(keysteps::keysOn(*pane));
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(keysteps::keysOn(*activitiesWindow(*o.view)));
}

}  // namespace paneescapeinput
