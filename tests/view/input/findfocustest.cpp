// Find and Replace under a user's hands: when a search runs to the end,
// the "Finished Searching" message is answered with Enter, and the keys
// come back to the Find/Replace dialog, where the user was searching. A
// match found by Return, Find or Replace is shown marked in the activity
// editor's description while the keys stay in the dialog, so that the next
// letter typed is the dialog's and changes no description; Replace All
// that finds nothing changes nothing, not even the project's mark.
#include <algorithm>
#include <vector>

#include <gtk/gtk.h>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/fdrepdlg.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "app/wxnotifier.h"
#include "command/activityselection.h"
#include "editor/editactivity.h"
#include "base/notifier.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "modalscript.h"
#include "mousefixture.h"
#include "picture.h"
#include "projecthands.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"

namespace findfocustest {

namespace {

using FindFocus = hands::ProjectHands;

// The top-level window a window lies in.
wxWindow* topOf(wxWindow* window)
{
    while (window && !window->IsTopLevel())
        window = window->GetParent();
    return window;
}

bool isActive(wxWindow& top)
{
    return gtk_window_is_active(GTK_WINDOW(top.GetHandle()));
}

TEST_F(FindFocus, TheDialogHasTheKeysAgainAfterFinishedSearching)
{
    openSample();
    ListControlView& table = *view().getTable();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, "A1010"));
    ASSERT_EQ(qvtest::realFocus(), &table) << qvtest::describeFocus();

    // The program's own message boxes, answered with the keyboard.
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
    wxString message;
    bool answered = false;
    qvtest::ModalScript script({[&](wxDialog& box) {
        if (auto* shown = dynamic_cast<wxMessageDialog*>(&box))
            message = shown->GetMessage();
        // The window manager now and then leaves a new window without the
        // keyboard; the toolkit gives a modal window the keys all the same:
        // not checked.
        (void)qvtest::waitUntil([&box] { return isActive(box); }, 2000);
        qvtest::pressKey(WXK_RETURN);
        answered = true;
    }});

    // Ctrl+F: the dialog, with the keys in its search field.
    qvtest::pressKey('F', wxMOD_CONTROL);
    CustomMDIChildFrame& frame = *view().getFrameWindow();
    wxFindReplaceDialog* dialog = frame.findDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*dialog));
    auto* field = dynamic_cast<wxTextCtrl*>(qvtest::realFocus());
    ASSERT_NE(field, nullptr) << qvtest::describeFocus();
    ASSERT_EQ(topOf(field), dialog);

    // A search that finds nothing, started with the Find button.
    qvtest::typeText("zzqq");
    auto* find = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_FIND));
    ASSERT_NE(find, nullptr);
    qvtest::clickAt(*find, wxPoint(find->GetClientSize().x / 2, find->GetClientSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return answered; }, 5000)) << "no message shown";
    EXPECT_EQ(message, "Finished Searching");

    // The dialog is the active window again, the button pressed last
    // holding the keys: the next key is the dialog's.
    ASSERT_TRUE(qvtest::waitUntil([&] { return isActive(*dialog); }))
        << qvtest::describeFocus();
    EXPECT_EQ(qvtest::realFocus(), find) << qvtest::describeFocus();
    EXPECT_TRUE(dialog->IsEnabled());
    EXPECT_EQ(field->GetValue(), "zzqq");
    qvtest::saveWindowPicture(*dialog, "find-replace-after-finished-searching");
    // Escape closes the dialog, not anything of the project's.
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return frame.findDialog() == nullptr; }))
        << "Escape did not reach the dialog; " << qvtest::describeFocus();
    EXPECT_EQ(history().GetCommands().GetCount(), 0u);
    EXPECT_FALSE(document_->IsModified());
}


// "rough-in" found by Return in the search field, then by the Find button,
// then replaced by "install" with the Replace button: after each, the match
// is the chosen activity, its description is shown in the editor with the
// match marked, and the keys are still in the dialog. The letter typed next
// goes there; no description changes but by Replace, and each Replace is
// one step.
TEST_F(FindFocus, AMatchIsShownWhileTheKeysStayInTheDialog)
{
    openSample();
    ListControlView& table = *view().getTable();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, "A1010"));
    ASSERT_EQ(qvtest::realFocus(), &table) << qvtest::describeFocus();
    auto* editor = dynamic_cast<EditActivity*>(view().getEditor());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsShownOnScreen());
    wxTextCtrl& description = *editor->textControl(EditorText::Description);

    qvtest::pressKey('F', wxMOD_CONTROL);
    CustomMDIChildFrame& frame = *view().getFrameWindow();
    wxFindReplaceDialog* dialog = frame.findDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*dialog));
    std::vector<wxTextCtrl*> fields;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            fields.push_back(field);
    ASSERT_EQ(fields.size(), 2u);  // find, replace
    wxTextCtrl& findField = *fields[0];
    ASSERT_EQ(qvtest::realFocus(), &findField) << qvtest::describeFocus();
    qvtest::typeText("rough-in");

    // The activity chosen alone, as the last search left it.
    auto chosen = [this]() -> const Activity* {
        const auto selection = view().getSelection();
        return selection && selection->count() == 1 ? selection->focusedActivity() : nullptr;
    };
    std::vector<wxString> matched;
    // Waits for a match other than those before, and checks what it shows
    // and where the keys are.
    auto expectMatchShown = [&](const char* how) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(qvtest::waitUntil([&] {
            const Activity* a = chosen();
            return a && a->getDescription().Lower().Contains("rough-in") &&
                   std::find(matched.begin(), matched.end(), a->getId()) == matched.end();
        })) << "no new match chosen";
        qvtest::waitForQuiet();
        const Activity& match = *chosen();
        matched.push_back(match.getId());
        const wxString text = match.getDescription();
        const long at = long(text.Lower().find("rough-in"));
        ASSERT_NE(at, long(wxString::npos)) << text;
        EXPECT_EQ(description.GetValue(), text);
        long from = -1, to = -1;
        description.GetSelection(&from, &to);
        EXPECT_EQ(from, at);
        EXPECT_EQ(to, at + 8);
        EXPECT_TRUE(isActive(*dialog)) << qvtest::describeFocus();
        ASSERT_EQ(topOf(qvtest::realFocus()), dialog) << qvtest::describeFocus();
        // The next letter is the dialog's: no description changes.
        const std::size_t steps = history().GetCommands().GetCount();
        wxWindow* keys = qvtest::realFocus();
        qvtest::typeText("x");
        if (keys == &findField) {
            EXPECT_TRUE(qvtest::waitUntil([&] { return findField.GetValue() == "rough-inx"; }))
                << findField.GetValue();
            qvtest::pressKey(WXK_BACK);
            EXPECT_TRUE(qvtest::waitUntil([&] { return findField.GetValue() == "rough-in"; }));
        }
        qvtest::waitForQuiet();
        EXPECT_EQ(schedule().findActivity(match.getId())->getDescription(), text);
        EXPECT_EQ(description.GetValue(), text);
        EXPECT_FALSE(editor->hasPendingChanges());
        EXPECT_EQ(history().GetCommands().GetCount(), steps);
    };

    qvtest::pressKey(WXK_RETURN);
    expectMatchShown("Return in the search field");
    qvtest::saveWindowPicture(*view().getFrameWindow(), "find-match-shown");

    auto* find = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_FIND));
    ASSERT_NE(find, nullptr);
    qvtest::clickAt(*find, wxPoint(find->GetClientSize().x / 2, find->GetClientSize().y / 2));
    expectMatchShown("the Find button");

    const wxString replaced = matched.back();
    const wxString before = schedule().findActivity(replaced)->getDescription();
    wxTextCtrl& replaceField = *fields[1];
    qvtest::clickAt(replaceField, wxPoint(replaceField.GetSize().x / 2,
                                          replaceField.GetSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &replaceField; }))
        << qvtest::describeFocus();
    qvtest::typeText("install");
    auto* replace = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_REPLACE));
    ASSERT_NE(replace, nullptr);
    const std::size_t steps = history().GetCommands().GetCount();
    qvtest::clickAt(*replace,
                    wxPoint(replace->GetClientSize().x / 2, replace->GetClientSize().y / 2));
    expectMatchShown("the Replace button");
    const long at = long(before.Lower().find("rough-in"));
    EXPECT_EQ(schedule().findActivity(replaced)->getDescription(),
              before.Left(at) + "install" + before.Mid(at + 8));
    EXPECT_EQ(history().GetCommands().GetCount(), steps + 1);
}

// Replace All that finds nothing: "Finished Searching", and the project
// is as it was: no step, and not marked changed.
TEST_F(FindFocus, ReplaceAllThatFindsNothingLeavesTheProjectUnchanged)
{
    openSample();
    ListControlView& table = *view().getTable();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, "A1010"));
    ASSERT_FALSE(document_->IsModified());
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
    qvtest::ModalScript script({[](wxDialog& box) {
        EXPECT_TRUE(qvtest::waitUntil([&box] { return isActive(box); }, 2000))
            << "the box never held the keys";
        qvtest::pressKey(WXK_RETURN);
    }});
    qvtest::pressKey('F', wxMOD_CONTROL);
    wxFindReplaceDialog* dialog = view().getFrameWindow()->findDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*dialog));
    qvtest::typeText("zzqq");
    auto* all = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_REPLACE_ALL));
    ASSERT_NE(all, nullptr);
    qvtest::clickAt(*all, wxPoint(all->GetClientSize().x / 2, all->GetClientSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1; }, 5000))
        << "no message shown";
    ASSERT_TRUE(qvtest::waitUntil([&] { return isActive(*dialog); })) << qvtest::describeFocus();
    EXPECT_EQ(history().GetCommands().GetCount(), 0u);
    EXPECT_FALSE(document_->IsModified());
}

}  // namespace

}  // namespace findfocustest
