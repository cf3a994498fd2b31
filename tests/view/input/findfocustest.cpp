// Find and Replace under a user's hands: when a search runs to the end,
// the "Finished Searching" message is answered with Enter, and the keys
// come back to the Find/Replace dialog, where the user was searching.
#include <gtk/gtk.h>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/fdrepdlg.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "app/wxnotifier.h"
#include "base/notifier.h"
#include "model/activity.h"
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

}  // namespace

}  // namespace findfocustest
