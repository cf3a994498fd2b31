/*
 * Hooks a dialog's keys ahead of its controls, closes it on a plain Escape and passes other keys
 * on with Skip, so typing still works.
 */
#include "dialogs/escapecloses.h"

#include <wx/dialog.h>
#include <wx/event.h>

void closeOnEscape(wxDialog& dialog)
{
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
        const bool here = !source || wxGetTopLevelParent(source) == &dialog;
        if (here && event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
            dialog.Close();
            return;
        }
        event.Skip();
    });
}
