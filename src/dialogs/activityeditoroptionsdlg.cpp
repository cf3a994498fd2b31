/*
 * Lets the user tick which rows of the activity editor are visible and whether its management
 * buttons show. editActivityEditorOptions() turns the caller's values into an array of five flags,
 * runs the dialog on it and writes the result back only after OK. The array index is the link
 * between values and check boxes: 0 to 3 are the rows, 4 is the buttons.
 */
#include "dialogs/activityeditoroptionsdlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "app/quorviaapp.h"
#include "app/shellhooks.h"

namespace {

constexpr int kEditorOptionsHelp = 1024;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ActivityEditorOptionsDlg, wxDialog);

// Only Help needs a handler; OK and Cancel use standard identifiers that wxDialog handles itself.
wxBEGIN_EVENT_TABLE(ActivityEditorOptionsDlg, wxDialog)
    EVT_BUTTON(wxID_HELP, ActivityEditorOptionsDlg::onHelp)
wxEND_EVENT_TABLE()

ActivityEditorOptionsDlg::ActivityEditorOptionsDlg() = default;

ActivityEditorOptionsDlg::ActivityEditorOptionsDlg(const Flags& flags, wxWindow* parent,
                                                   wxWindowID id, const wxString& caption,
                                                   const wxPoint& pos, const wxSize& size,
                                                   long style)
{
    // Create() has to run before setFlags(), since it makes the check boxes that the flags are
    // written to.
    Create(parent, id, caption, pos, size, style);
    setFlags(flags);
}

bool ActivityEditorOptionsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                      const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void ActivityEditorOptionsDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* rows = new wxStaticBoxSizer(wxVERTICAL, this, _("Select Visible Rows"));
    top->Add(rows, 0, wxEXPAND | wxALL, 5);
    const wxString labels[] = {_("Activity Id, Description, and Duration"),
                               _("Start, Finish, Percent Complete, and Remaining Duration"),
                               _("Activity Type, Constraint, and Calendar"),
                               _("Cost Account, Budget, and Billed ")};
    // Identifiers run on from ID_ROW_1, so the third box (i = 2) gets ID_ROW_1 + 2. The boxes are
    // children of the static box, not of the dialog, as wxStaticBoxSizer recommends for its
    // contents.
    for (int i = 0; i < 4; ++i) {
        boxes_[i] = new wxCheckBox(rows->GetStaticBox(), ID_ROW_1 + i, labels[i]);
        rows->Add(boxes_[i], 0, wxALL, 5);
    }
    boxes_[4] = new wxCheckBox(this, ID_BUTTONS, _("Show activity management buttons"));
    top->Add(boxes_[4], 0, wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    // Realize() puts the buttons into the platform's usual order, so it must come after the last
    // AddButton().
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

void ActivityEditorOptionsDlg::setFlags(const Flags& flags)
{
    // Needs the controls to exist: with a default-constructed dialog, call Create() first.
    for (int i = 0; i < 5; ++i)
        boxes_[i]->SetValue(flags[i]);
}

ActivityEditorOptionsDlg::Flags ActivityEditorOptionsDlg::getFlags() const
{
    Flags flags{};
    for (int i = 0; i < 5; ++i)
        flags[i] = boxes_[i]->GetValue();
    return flags;
}

void ActivityEditorOptionsDlg::onHelp(wxCommandEvent&)
{
    // Without an application object the Help button does nothing.
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(kEditorOptionsHelp);
}

bool editActivityEditorOptions(wxWindow* parent, EditorOptionValues& values)
{
    // The order here must match both boxes_ and the assignments after the dialog closes: a false
    // row2 becomes flags[1] and clears the second box.
    const ActivityEditorOptionsDlg::Flags flags = {values.row1, values.row2, values.row3,
                                                   values.row4, values.buttons};
    ActivityEditorOptionsDlg dialog(flags, parent, 10000, _("Activity Editor Options"),
                                    wxDefaultPosition, wxSize(400, 300),
                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // Any answer but OK leaves the caller's values untouched.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // ShowModal() only hides the dialog, so its check boxes can still be read here.
    const ActivityEditorOptionsDlg::Flags chosen = dialog.getFlags();
    values.row1 = chosen[0];
    values.row2 = chosen[1];
    values.row3 = chosen[2];
    values.row4 = chosen[3];
    values.buttons = chosen[4];
    // True means OK was pressed, even when no box was changed.
    return true;
}
