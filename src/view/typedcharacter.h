// The character a key types, for the windows where the first key typed
// over them starts an edit with it: the table's focused cell, the one node
// chosen on the network.
#pragma once

#include <wx/event.h>

// The printable character the character event `event` types, of whichever
// alphabet the keyboard's layout writes; 0 for a blank, a control
// character, or a key that types none (the arrows, the function keys).
inline wxChar typedCharacter(const wxKeyEvent& event)
{
    wxChar c = event.GetUnicodeKey();
    // An event the program makes itself may name a plain key by its code
    // alone.
    if (c == WXK_NONE && event.GetKeyCode() > WXK_SPACE && event.GetKeyCode() < WXK_DELETE)
        c = wxChar(event.GetKeyCode());
    if (c == WXK_NONE || c <= WXK_SPACE || (c >= WXK_DELETE && c < 0xA0))
        return 0;
    return c;
}
