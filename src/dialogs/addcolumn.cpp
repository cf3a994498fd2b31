#include "dialogs/addcolumn.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "base/notifier.h"
#include "dialogs/formatpagekeys.h"
#include "widgets/listkeys.h"

wxIMPLEMENT_DYNAMIC_CLASS(AddColumn, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(AddColumn, wxDialog)
    EVT_BUTTON(wxID_OK, AddColumn::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    AddColumn::AddColumn() = default;

AddColumn::AddColumn(const Candidates& candidates, wxWindow* parent, wxWindowID id,
                     const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    Create(candidates, parent, id, caption, pos, size, style);
}

bool AddColumn::Create(const Candidates& candidates, wxWindow* parent, wxWindowID id,
                       const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    for (const auto& [column, name] : candidates)
        list_->Append(name);
    // The user picks; nothing is chosen for them. The keys start on the
    // list, its first entry ringed, so that the first Down chooses it.
    list_->SetSelection(wxNOT_FOUND);
    list_->SetFocus();
    return true;
}

void AddColumn::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    list_ = new wxListBox(this, ID_COLUMNS, wxDefaultPosition, wxSize(200, 150), 0, nullptr,
                          wxLB_SINGLE);
    // Enter means nothing to the list: it presses OK.
    enterPressesDefault(*list_);
    keepCurrentRow(*list_);
    top->Add(list_, 1, wxEXPAND | wxALL, 5);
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

wxString AddColumn::selectedName() const
{
    return list_->GetStringSelection();
}

void AddColumn::onOk(wxCommandEvent& event)
{
    if (list_->GetSelection() == wxNOT_FOUND) {
        // The keys to the list to choose in; the box gives them back there.
        // Taking the focus, the desktop's list chooses its first entry: the
        // user chooses, so the choice is undone (the cursor stays on it).
        list_->SetFocus();
        list_->SetSelection(wxNOT_FOUND);
        qrv::showMessage(_("Please select a column to add first."), _("Add Column"),
                         wxOK | wxCENTRE);
        return;
    }
    event.Skip();
}
