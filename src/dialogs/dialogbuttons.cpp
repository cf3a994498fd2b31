#include "dialogs/dialogbuttons.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxButton* addOkCancelButtons(wxWindow* dialog, wxSizer* top, const wxString& okLabel)
{
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(dialog, wxID_OK, okLabel);
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(dialog, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    return ok;
}
