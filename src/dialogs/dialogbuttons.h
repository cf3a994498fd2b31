// The row of standard buttons at the foot of a dialog whose OK button
// carries a word of its own ("&Create", "&Import") beside "&Cancel".
#pragma once

#include <wx/string.h>

class wxButton;
class wxSizer;
class wxWindow;

// Adds the row to `top` (expanded, 5 pixels round) and answers the OK
// button (id wxID_OK, labelled `okLabel`).
wxButton* addOkCancelButtons(wxWindow* dialog, wxSizer* top, const wxString& okLabel);
