/*
 * Finds the text entry behind a window and carries out Delete on it by rewriting its whole value,
 * then reports the change as typing would.
 */
#include "view/textfocus.h"

#include <algorithm>

#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/window.h>

wxTextEntry* asTextEntry(wxWindow* window)
{
    return window ? dynamic_cast<wxTextEntry*>(window) : nullptr;
}

wxTextEntry* focusedTextEntry()
{
    return asTextEntry(wxWindow::FindFocus());
}

bool deleteInTextField(wxWindow* window)
{
    wxTextEntry* entry = asTextEntry(window);
    if (!entry || !entry->IsEditable())
        return false;
    long from = 0, to = 0;
    entry->GetSelection(&from, &to);
    wxString text = entry->GetValue();
    const long length = static_cast<long>(text.length());
    // Clamped to the text, with `to` no less than `from`, so that the erase below gets a valid
    // range.
    from = std::max(0L, std::min(from, length));
    to = std::max(from, std::min(to, length));
    // With the caret at 1 in "abcd" the range becomes 1 to 2 and "b" goes.
    if (from == to) {
        // Nothing selected: the character after the caret, none at the end.
        from = std::min(entry->GetInsertionPoint(), length);
        to = std::min(from + 1, length);
    }
    text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    // ChangeValue sends no event, so listeners hear only of the one sent below, once the caret is
    // in place.
    entry->ChangeValue(text);
    entry->SetInsertionPoint(from);
    if (auto* control = dynamic_cast<wxTextCtrl*>(window))
        control->MarkDirty();
    wxCommandEvent updated(wxEVT_TEXT, window->GetId());
    updated.SetEventObject(window);
    updated.SetString(text);
    window->GetEventHandler()->ProcessEvent(updated);
    return true;
}
