// Escape in a dialog that has no Cancel button. The toolkit turns Escape
// into a press of Cancel (or of OK when there is no Cancel); a dialog with
// neither, ended only by its close box or a button of its own, would
// otherwise ignore the key wherever the keyboard is in it.
#pragma once

class wxDialog;

// From now on a plain Escape typed anywhere in `dialog` closes it as its
// close box does (its close handler decides what that means). Keys typed
// into another window that has `dialog` as its parent (a preview, say) are
// left to that window.
void closeOnEscape(wxDialog& dialog);
