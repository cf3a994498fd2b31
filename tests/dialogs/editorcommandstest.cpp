// What the user typed into the activity editor of a real project window is
// applied, as one undoable "Activity Change", before any command moves the
// selection: Select All, Invert Selection, Find's Go To, Find and Replace,
// the successor pane's Go To and the spell check, each reached from its
// menu item or button. A command the history undoes meanwhile does not
// apply it into the middle of its own undo.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/fdrepdlg.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/findactdlg.h"
#include "dialogs/predsuccpanel.h"
#include "dialogs/spellcheckdialog.h"
#include "editor/editactivity.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationship.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace editorcommandstest {

namespace {

using Step = qvtest::ModalScript::Step;

void collectPanels(wxWindow* window, std::vector<PredSuccPanel*>& found)
{
    if (auto* panel = dynamic_cast<PredSuccPanel*>(window))
        found.push_back(panel);
    for (wxWindow* child : window->GetChildren())
        collectPanels(child, found);
}

// Four tasks in display order, A10 to A40, A20 followed by A30, in the bar
// chart of a project window with the program's dialogs and spelling engine.
struct Window {
    dialogtest::DialogShell shell;
    dialogtest::Opened o = dialogtest::openSchedule(shell);
    EditActivity* editor = nullptr;

    Window()
    {
        if (o.manager->hasActivity("10"))
            o.manager->deleteActivity("10");
        dialogtest::addTask(o, "A10", 3, "Pour teh slab");
        Activity* a20 = dialogtest::addTask(o, "A20", 2, "Frame walls");
        Activity* a30 = dialogtest::addTask(o, "A30", 4, "Roof");
        dialogtest::addTask(o, "A40", 1, "Paint");
        Relationship link(a20, a30);
        link.setType(Relationship::FinishToStart);
        o.manager->relate(link, true);
        dialogtest::reschedule(o);
        editor = dynamic_cast<EditActivity*>(o.view->getEditor());
    }

    wxCommandProcessor& commands() { return *o.document->GetCommandProcessor(); }
    std::vector<wxString> history() { return dialogtest::commandNames(o); }
    std::vector<wxString> selected() { return dialogtest::selectedIds(o); }
    wxString description(const wxString& id)
    {
        return o.manager->findActivity(id)->getDescription();
    }
    void select(const char* id)
    {
        auto selection = o.view->getSelection();
        selection->clear();
        selection->select(o.manager->findActivity(id));
        o.view->updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
        dialogtest::pump();
    }
    // Types into the description field, then moves the keyboard focus on
    // to the Type choice as Tab would: the edit is pending, not applied.
    void typeDescription(const wxString& text)
    {
        wxTextCtrl& field = *editor->textControl(EditorText::Description);
        field.SetFocus();
        field.SetValue(text);
        dialogtest::pump();
        editor->typeChoice()->SetFocus();
        dialogtest::pump();
    }
    void send(int id)
    {
        dialogtest::sendMenu(*o.view->getFrameWindow(), id);
        dialogtest::pump();
    }
    PredSuccPanel* successors()
    {
        std::vector<PredSuccPanel*> panels;
        collectPanels(o.view->getFrameWindow(), panels);
        for (PredSuccPanel* panel : panels)
            if (!panel->isPredecessorPanel())
                return panel;
        return nullptr;
    }
    void installSpelling() { ASSERT_NE(shell.installSpelling(), nullptr); }
};

void press(wxWindow& window, int id)
{
    wxWindow* button = window.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    dialogtest::pump();
}

}  // namespace

TEST(EditorCommands, EveryCommandThatMovesTheSelectionAppliesTheTypingFirst)
{
    struct Command {
        const char* name;
        std::function<void(Window&)> run;
        std::vector<wxString> selectedAfter;
    };
    const std::vector<Command> commands{
        {"Edit > Select All",
         [](Window& w) { w.send(viewcmd::SelectAll); },
         {"A10", "A20", "A30", "A40"}},
        {"Edit > Invert Selection",
         [](Window& w) { w.send(viewcmd::InvertSelection); },
         {"A10", "A30", "A40"}},
        {"Edit > Find, a row chosen and OK",
         [](Window& w) {
             qvtest::ModalScript script({[](wxDialog& dialog) {
                 auto& d = dynamic_cast<FindActDlg&>(dialog);
                 d.fieldControl()->SetSelection(FindActDlg::ById);
                 wxCommandEvent chosen(wxEVT_RADIOBOX, FindActDlg::ID_FIELD);
                 chosen.SetEventObject(d.fieldControl());
                 chosen.SetInt(FindActDlg::ById);
                 d.fieldControl()->GetEventHandler()->ProcessEvent(chosen);
                 d.textControl()->ChangeValue("A30");
                 qvtest::pressButton(d, FindActDlg::ID_SEARCH);
                 ASSERT_EQ(d.listControl()->GetItemCount(), 1);
                 d.listControl()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                 dialogtest::pressAndClose(d, wxID_OK);
             }});
             w.send(viewcmd::FindActivity);
             EXPECT_EQ(script.shown(), 1u);
         },
         {"A30"}},
        {"Edit > Find/Replace, Find",
         [](Window& w) {
             CustomMDIChildFrame& frame = *w.o.view->getFrameWindow();
             frame.findData().SetFindString("Paint");
             w.send(viewcmd::FindReplace);
             wxFindReplaceDialog* dialog = frame.findDialog();
             ASSERT_NE(dialog, nullptr);
             press(*dialog, wxID_FIND);
             press(*dialog, wxID_CANCEL);
         },
         {"A40"}},
        {"Go To in the successor pane",
         [](Window& w) {
             w.send(viewcmd::Successors);
             PredSuccPanel* panel = w.successors();
             ASSERT_NE(panel, nullptr);
             panel->grid()->SetGridCursor(0, 0);
             press(*panel, PredSuccPanel::ID_GO_TO);
         },
         {"A30"}},
        {"Tools > Spell Checker, closed at the first question",
         [](Window& w) {
             w.installSpelling();
             qvtest::ModalScript script({[](wxDialog& dialog) {
                 auto& d = dynamic_cast<SpellCheckDialog&>(dialog);
                 EXPECT_EQ(d.wordText()->GetValue(), "teh");
                 qvtest::pressButton(d, wxID_CLOSE);
             }});
             w.send(viewcmd::SpellCheck);
             EXPECT_EQ(script.shown(), 1u);
         },
         {"A10"}},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        Window w;
        ASSERT_NE(w.editor, nullptr);
        w.select("A20");
        w.typeDescription("Frame the east walls");
        ASSERT_TRUE(w.editor->enterButton()->IsEnabled());
        ASSERT_TRUE(w.history().empty());

        command.run(w);
        if (&command == &commands.back())
            dialogtest::screenshot(*w.o.view->getFrameWindow(), "editor-typing-applied.png");

        EXPECT_EQ(w.description("A20"), "Frame the east walls");
        EXPECT_EQ(w.history(), std::vector<wxString>{"Activity Change"});
        EXPECT_TRUE(w.o.document->IsModified());
        EXPECT_EQ(w.selected(), command.selectedAfter);
        // Nothing is left pending.
        EXPECT_FALSE(w.editor->cancelButton()->IsEnabled());

        // One undo takes the typing back.
        if (w.commands().CanUndo()) {
            EXPECT_TRUE(w.commands().Undo());
            EXPECT_EQ(w.description("A20"), "Frame walls");
        }
    }
}

TEST(EditorCommands, AnUndoThatMovesTheSelectionKeepsTheHistoryStraight)
{
    Window w;
    ASSERT_NE(w.editor, nullptr);
    // A new activity, selected; its description typed but not applied.
    w.select("A40");
    w.send(viewcmd::UnrelatedActivity);
    ASSERT_EQ(w.history().size(), 1u);
    ASSERT_EQ(w.selected().size(), 1u);
    const wxString created = w.selected().front();
    const wxString before = w.description(created);
    ASSERT_NE(before, "Landscaping");
    w.typeDescription("Landscaping");

    // Undo applies the typing as a step of its own and takes back that
    // step: the new activity stays, with the description it was made with.
    w.send(wxID_UNDO);
    ASSERT_TRUE(w.o.manager->hasActivity(created));
    EXPECT_EQ(w.description(created), before);
    EXPECT_EQ(w.history().size(), 2u);
    EXPECT_TRUE(w.commands().CanRedo());

    // A second Undo takes the activity away, with nothing pending to apply
    // into the middle of it.
    w.send(wxID_UNDO);
    EXPECT_FALSE(w.o.manager->hasActivity(created));
    EXPECT_EQ(w.history().size(), 2u);
    EXPECT_EQ(w.commands().GetCurrentCommand(), nullptr);

    // Redo twice gives both steps back, the typing last.
    w.send(wxID_REDO);
    ASSERT_TRUE(w.o.manager->hasActivity(created));
    EXPECT_EQ(w.description(created), before);
    w.send(wxID_REDO);
    EXPECT_EQ(w.description(created), "Landscaping");
    EXPECT_EQ(w.history().size(), 2u);
    EXPECT_FALSE(w.commands().CanRedo());
}

TEST(EditorCommands, ReplaceAllWorksOnWhatWasTyped)
{
    Window w;
    ASSERT_NE(w.editor, nullptr);
    w.select("A20");
    w.typeDescription("Frame the east walls");
    CustomMDIChildFrame& frame = *w.o.view->getFrameWindow();
    frame.findData().SetFindString("walls");
    frame.findData().SetReplaceString("studs");
    w.send(viewcmd::FindReplace);
    wxFindReplaceDialog* dialog = frame.findDialog();
    ASSERT_NE(dialog, nullptr);
    press(*dialog, wxID_REPLACE_ALL);
    dialogtest::screenshot(*dialog, "find-replace-all-over-typing.png");
    press(*dialog, wxID_CANCEL);

    // The typing first, then the replacement in it: two changes.
    EXPECT_EQ(w.description("A20"), "Frame the east studs");
    EXPECT_EQ(w.history(), (std::vector<wxString>{"Activity Change", "Activity Change"}));
    ASSERT_TRUE(w.commands().Undo());
    EXPECT_EQ(w.description("A20"), "Frame the east walls");
    ASSERT_TRUE(w.commands().Undo());
    EXPECT_EQ(w.description("A20"), "Frame walls");
}

}  // namespace editorcommandstest
