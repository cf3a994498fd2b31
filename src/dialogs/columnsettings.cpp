/*
 * Shows one column's settings in a small form and hands the edited values back to the caller.
 * Create builds the controls, sizes the window around them and then writes the given values in.
 * The controls themselves hold the state: label() and width() read straight from them, so a caller
 * asks for the results while the dialog object still exists.
 */
#include "dialogs/columnsettings.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(ColumnSettings, wxDialog);

// Leaves the control pointers null, so Create has to succeed before label() or width() is called.
ColumnSettings::ColumnSettings() = default;

ColumnSettings::ColumnSettings(const wxString& officialName, const wxString& label, int width,
                               wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
{
    Create(officialName, label, width, parent, id, caption, pos, size, style);
}

bool ColumnSettings::Create(const wxString& officialName, const wxString& label, int width,
                            wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos, const wxSize& size, long style)
{
    // Stops command events of the controls from travelling on to the parent window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    // The size the caller gives, but never so small that a control is cut.
    const wxSize least = GetSizer()->ComputeFittingWindowSize(this);
    // For example, a requested 300 by 200 with a least size of 320 by 180 gives 320 by 200. The
    // least size also limits later resizing by the user.
    SetMinSize(least);
    SetSize(wxSize(std::max(size.x, least.x), std::max(size.y, least.y)));
    Centre(wxBOTH);
    officialName_->SetLabel(officialName);
    label_->SetValue(label);
    // A width outside the range is pulled to its nearer end: 0 becomes 2 and 600 becomes 500.
    width_->SetValue(std::clamp(width, kMinWidth, kMaxWidth));
    return true;
}

void ColumnSettings::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // Rows and columns count from 0, and cells fill from left to right, so each caption is added
    // just before its control. Spare space goes to row 1, the multi-line label, and to column 1,
    // the controls.
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(1);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    const auto label = [&](const wxString& text, int flags) {
        grid->Add(new wxStaticText(this, wxID_STATIC, text), 0, flags | wxALL, 5);
    };
    label(_("Column"), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    officialName_ = new wxStaticText(this, wxID_STATIC, _("Official Column Name"));
    officialName_->SetFont(
        wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    grid->Add(officialName_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    label(_("Label"), wxALIGN_RIGHT | wxALIGN_TOP);
    label_ = new wxTextCtrl(this, ID_LABEL, wxEmptyString, wxDefaultPosition, wxSize(150, 50),
                            wxTE_MULTILINE);
    grid->Add(label_, 1, wxEXPAND | wxALL, 5);
    label(_("Width"), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    width_ = new wxSpinCtrl(this, ID_WIDTH, "10", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                            kMinWidth, kMaxWidth, 10);
    grid->Add(width_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("&OK"));
    // Enter presses OK wherever the focus is, but in a control that uses
    // Enter itself.
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

wxString ColumnSettings::label() const
{
    return label_->GetValue();
}

int ColumnSettings::width() const
{
    return width_->GetValue();
}
