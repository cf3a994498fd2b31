// The row of standard buttons at the foot of a dialog whose OK button
// carries a word of its own ("&Create", "&Import") beside "&Cancel"; and
// the Enter key of every modal dialog, which presses its default button.
#pragma once

#include <wx/string.h>

class wxButton;
class wxDialog;
class wxSizer;
class wxWindow;

// Adds the row to `top` (expanded, 5 pixels round) and answers the OK
// button (id wxID_OK, labelled `okLabel`).
wxButton* addOkCancelButtons(wxWindow* dialog, wxSizer* top, const wxString& okLabel);

// The button that accepts `dialog`: the affirmative button of its standard
// button row ("&OK", "&Save", "&Create", ...), else its child with the
// dialog's affirmative id (wxID_OK); null when it has none.
wxButton* affirmativeButton(wxDialog& dialog);

// From now on every dialog shown modally has a default button, its
// affirmative button unless it chose another, and Enter presses it
// wherever the focus is, unless the focused control uses Enter itself: a
// button (Enter presses that button), a multi-line text or one that
// handles Enter, an in-place editor, a tree control, a grid, or a list or
// tree-list whose rows react to being activated. A disabled default
// button takes no Enter. Idempotent; the program's start calls it
// with the dialogs' hooks.
void installEnterPressesDefault();
