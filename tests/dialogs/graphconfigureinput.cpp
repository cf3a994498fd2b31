// The resource graph's Configure... under the user's mouse and keys, on the
// sample opened from its file: OK is one step of the history, which marks
// the project changed and which one Ctrl+Z takes back, in the layout and in
// the graph; Cancel changes nothing.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "dialogfixture.h"
#include "dialogs/configureresourcegraph.h"
#include "editor/editactivity.h"
#include "keysteps.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "modalscript.h"
#include "realinput.h"
#include "resource/graphwindow.h"
#include "resource/utilizationwindow.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace graphconfigureinput {

using dialogtest::DialogShell;

namespace {

void clickMiddle(wxWindow& window)
{
    qvtest::clickAt(window, wxPoint(window.GetSize().x / 2, window.GetSize().y / 2));
}

}  // namespace

TEST(ResourceGraphInput, OkIsOneStepCtrlZTakesBackCancelChangesNothing)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr) << "the sample did not open";
    wxWindow& frame = *view->getFrameWindow();
    dialogtest::sendMenu(frame, viewcmd::ResourceGraph);
    dialogtest::pump();
    auto* window = dynamic_cast<ResourceUtilizationWindow*>(view->getResourceWindow());
    ASSERT_NE(window, nullptr);
    wxButton& configure = *window->configureButton();
    ASSERT_TRUE(qvtest::waitUntil([&] { return configure.IsShownOnScreen(); }));
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&configure));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));

    LayoutData& layout = *view->activeLayout();
    wxCommandProcessor& history = *document->GetCommandProcessor();
    history.ClearCommands();
    document->Modify(false);
    const ResourceGraphSettings before = layout.resourceGraphSettings();
    ASSERT_TRUE(before.accumulationCurve.shown);
    const auto graphShows = [&] { return window->graphWindow()->renderer().settings(); };

    // Configure... clicked, the accumulation curve's tick taken away, and
    // the window ended by the button `id`.
    const auto untickAndEndWith = [&](int id) {
        qvtest::ModalScript script({qvtest::live([&](wxDialog& d) {
            auto& dialog = dynamic_cast<ConfigureResourceGraph&>(d);
            clickMiddle(*dialog.checkBox(3));
            ASSERT_TRUE(qvtest::waitUntil([&] { return !dialog.checkBox(3)->GetValue(); }));
            clickMiddle(*d.FindWindow(id));
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
        })});
        clickMiddle(configure);
        ASSERT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1u; }));
        qvtest::waitForQuiet();
        EXPECT_EQ(script.unexpected(), 0u);
    };

    // Cancel after a tick taken away: nothing changes.
    ASSERT_NO_FATAL_FAILURE(untickAndEndWith(wxID_CANCEL));
    EXPECT_EQ(layout.resourceGraphSettings(), before);
    EXPECT_EQ(graphShows(), before);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(document->IsModified());

    // OK after the same: one step, the project marked changed.
    ASSERT_NO_FATAL_FAILURE(untickAndEndWith(wxID_OK));
    ResourceGraphSettings after = before;
    after.accumulationCurve.shown = false;
    EXPECT_EQ(layout.resourceGraphSettings(), after);
    EXPECT_EQ(graphShows(), after);
    EXPECT_EQ(history.GetCommands().GetCount(), 1u);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_TRUE(document->IsModified());

    // One Ctrl+Z, where the dialog left the keys, takes it back.
    ASSERT_TRUE(qvtest::waitForActive(*top));
    ASSERT_NE(qvtest::realFocus(), nullptr) << qvtest::describeFocus();
    EXPECT_TRUE(qvtest::realFocus()->IsShownOnScreen()) << qvtest::describeFocus();
    qvtest::pressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qvtest::waitUntil([&] { return layout.resourceGraphSettings() == before; }))
        << qvtest::describeFocus();
    EXPECT_EQ(graphShows(), before);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    ASSERT_NE(qvtest::realFocus(), nullptr) << qvtest::describeFocus();
    EXPECT_TRUE(qvtest::realFocus()->IsShownOnScreen()) << qvtest::describeFocus();

    // OK with nothing changed: no step, yet the project is marked changed
    // as after every OK, in its caption as for Ctrl+S and Close.
    history.ClearCommands();
    document->Modify(false);
    {
        qvtest::ModalScript script({qvtest::live([&](wxDialog& d) {
            clickMiddle(*d.FindWindow(wxID_OK));
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
        })});
        clickMiddle(configure);
        ASSERT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1u; }));
        qvtest::waitForQuiet();
        EXPECT_EQ(script.unexpected(), 0u);
    }
    EXPECT_EQ(layout.resourceGraphSettings(), before);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(dialogtest::showsChanged(*view));
}

// An ID another activity has typed in the activity editor, no Enter, then
// Configure...: the typing is refused before the window opens (its choices
// would be lost after), the user is told once, nothing changes, and the
// keys are back in the ID field with the text as typed.
TEST(ResourceGraphInput, ConfigureWaitsForTypingTheEditorRefuses)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr) << "the sample did not open";
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::ResourceGraph);
    dialogtest::pump();
    auto* window = dynamic_cast<ResourceUtilizationWindow*>(view->getResourceWindow());
    ASSERT_NE(window, nullptr);
    wxButton& configure = *window->configureButton();
    ASSERT_TRUE(qvtest::waitUntil([&] { return configure.IsShownOnScreen(); }));

    Activity* chosen = view->activityManager()->findActivity("A1010");
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(view->activityManager()->findActivity("A1020"), nullptr);
    auto selection = view->getSelection();
    selection->clear();
    selection->select(chosen);
    selection->focus(chosen);
    view->updateViews(0x1800);
    dialogtest::pump();
    auto* editor = dynamic_cast<EditActivity*>(view->getEditor());
    ASSERT_NE(editor, nullptr);
    wxTextCtrl& id = *editor->textControl(EditorText::Id);
    ASSERT_TRUE(qvtest::waitUntil([&] { return id.IsShownOnScreen() && id.GetValue() == "A1010"; }));
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&id));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));

    LayoutData& layout = *view->activeLayout();
    wxCommandProcessor& history = *document->GetCommandProcessor();
    history.ClearCommands();
    const ResourceGraphSettings before = layout.resourceGraphSettings();
    ASSERT_TRUE(before.accumulationCurve.shown);

    clickMiddle(id);
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &id; }))
        << qvtest::describeFocus();
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("A1020");
    ASSERT_TRUE(qvtest::waitUntil([&] { return id.GetValue() == "A1020"; })) << id.GetValue();
    shell.notifier.clear();

    // The user's choice, had the window opened: the curve unticked, OK.
    qvtest::ModalScript script({qvtest::live([&](wxDialog& d) {
        auto& dialog = dynamic_cast<ConfigureResourceGraph&>(d);
        clickMiddle(*dialog.checkBox(3));
        ASSERT_TRUE(qvtest::waitUntil([&] { return !dialog.checkBox(3)->GetValue(); }));
        clickMiddle(*d.FindWindow(wxID_OK));
        EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
    })});
    clickMiddle(configure);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !shell.notifier.messages().empty(); }))
        << "nothing was said";
    qvtest::waitForQuiet();
    EXPECT_EQ(script.shown(), 0u) << "the window opened";
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(shell.notifier.messages()[0].message.Contains(
        "The ID \"A1020\" belongs to another activity"))
        << shell.notifier.messages()[0].message;
    EXPECT_EQ(layout.resourceGraphSettings(), before);
    EXPECT_EQ(window->graphWindow()->renderer().settings(), before);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(id.GetValue(), "A1020");
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &id; }))
        << qvtest::describeFocus();
    view->dropTyping();
    qvtest::waitForQuiet();
}

}  // namespace graphconfigureinput
