// Steps of a keyboard user in a dialog under real input: where GTK really
// has the keys, Tab until they reach a control, Escape, and the row a tree
// list has chosen.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/window.h>

#include "dialogfixture.h"
#include "modalscript.h"
#include "pickerinput.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "widgets/treelistctrl.h"

namespace keysteps {

// Whether `entry` shows its text marked as in error, as the toolkit marks
// an entry (its text and frame red).
inline bool marked(wxWindow& entry)
{
    return gtk_style_context_has_class(
        gtk_widget_get_style_context(static_cast<GtkWidget*>(entry.GetHandle())),
        GTK_STYLE_CLASS_ERROR);
}

// What answers one dialog; `live` runs it once the dialog is the active
// window and cancels a dialog it leaves open.
using Step = std::function<void(wxDialog&)>;
using qvtest::live;

// Whether the keys really are on `window` or a control inside it.
inline bool keysWithin(const wxWindow& window)
{
    for (const wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
        if (w == &window)
            return true;
    return false;
}

// Waits until the keys are on `window` (or inside it).
inline ::testing::AssertionResult keysOn(const wxWindow& window)
{
    if (qvtest::waitUntil([&window] { return keysWithin(window); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qvtest::describeFocus();
}

// Presses Tab until the keys are on `window`, as a keyboard user goes to it.
inline ::testing::AssertionResult tabTo(const wxWindow& window)
{
    for (int presses = 0; presses < 30 && !keysWithin(window); ++presses)
        qvtest::pressKey(WXK_TAB);
    return keysOn(window);
}

// Pressing `key` ends the dialog's modal loop.
inline ::testing::AssertionResult closesOn(wxDialog& dialog, int key)
{
    qvtest::pressKey(key);
    if (qvtest::waitUntil([&dialog] { return !dialog.IsModal(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the dialog stayed open; " << qvtest::describeFocus();
}

// Escape ends the dialog's modal loop.
inline ::testing::AssertionResult closesOnEscape(wxDialog& dialog)
{
    return closesOn(dialog, WXK_ESCAPE);
}

// The text of the tree's chosen row, "<none>" without one.
inline wxString selectedText(TreeListCtrl& tree)
{
    const wxTreeItemId item = tree.GetSelection();
    return item.IsOk() ? tree.GetItemText(item) : wxString("<none>");
}

// Sends the menu command `command` to the project window, as its menu
// does, and answers the dialogs it opens with `steps`, one each: each step
// runs, no other dialog opens, and none of them is a message box.
inline void runMenu(dialogtest::Opened& o, int command, std::vector<Step> steps)
{
    const std::size_t expected = steps.size();
    qvtest::ModalScript script(std::move(steps));
    dialogtest::sendMenu(*o.view->getFrameWindow(), command);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), expected);
    EXPECT_EQ(script.unexpected(), 0u);
    // The steps answer the menu's own windows: a message box in place of
    // one (an error where the window should open) passed, as a step that
    // presses Escape ends it too.
    for (const std::string& box : script.messageBoxes())
        ADD_FAILURE() << "a message box in place of the menu's window: " << box;
}

}  // namespace keysteps
