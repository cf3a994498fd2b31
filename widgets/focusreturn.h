// Where the keyboard goes when a dialog opened from another one has closed.
// The toolkit gives the focus back to the control that had it, but that
// control may have been disabled meanwhile (a button that needs a selection
// the nested dialog took away), and a window disabled for a while by a
// progress display keeps no focus at all: the dialog is then left with the
// keyboard nowhere, and even Escape is dead until Tab.
#pragma once

#include <wx/window.h>

// Gives the focus to `opener` when it can still take it, else to
// `fallback`, else to the first control of `opener`'s dialog that can.
inline void returnFocus(wxWindow* opener, wxWindow* fallback)
{
    for (wxWindow* window : {opener, fallback})
        if (window && window->IsShownOnScreen() && window->IsEnabled() &&
            window->AcceptsFocusFromKeyboard()) {
            window->SetFocus();
            return;
        }
    if (wxWindow* top = opener ? wxGetTopLevelParent(opener) : nullptr)
        top->SetFocus();
}

// Before `control` is disabled: when it holds the focus, the focus moves to
// `fallback`, so that it is not lost with the control.
inline void moveFocusOff(wxWindow* control, wxWindow* fallback)
{
    if (control && wxWindow::FindFocus() == control)
        returnFocus(fallback, nullptr);
}
