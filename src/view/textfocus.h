// The text field that has the keyboard focus, for the Edit commands that
// work on its text while it has the focus: Delete and Select All. (Cut,
// Copy and Paste always take the activities: a field handles its own
// clipboard keys before the menu's accelerators see them.)
#pragma once

class wxTextEntry;
class wxWindow;

// The focused window as a text entry (text field, combo box, spin field);
// null when the focus is elsewhere.
wxTextEntry* focusedTextEntry();
wxTextEntry* asTextEntry(wxWindow* window);

// Delete pressed in an editable text field: removes the selected text, or
// the character after the caret, without an event of its own, puts the
// caret where the removal was, marks the field modified and sends it one
// text-updated event. False, changing nothing, when `window` is no
// editable text field.
bool deleteInTextField(wxWindow* window);
