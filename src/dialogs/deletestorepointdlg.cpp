/*
 * Works in two passes: createControls lays out the labels with placeholder texts, then the
 * constructor writes the storepoint's values over them and fits the window again. The layout has
 * to come first, because the constructor uses the label pointers and the sizer it sets.
 */
#include "dialogs/deletestorepointdlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "model/storepoint.h"
#include "model/timeconvert.h"

wxIMPLEMENT_DYNAMIC_CLASS(DeleteStorepointDlg, wxDialog);

namespace {

// The locale's form of a time ("%x" date, "%c" date and time); an unset
// time shows as "(none)".
wxString localeText(const boost::posix_time::ptime& t, const char* format)
{
    const wxDateTime value = toWxDateTime(t);
    return value.IsValid() ? value.Format(format) : wxString(_("(none)"));
}

}  // namespace

// The dynamic class macro needs a constructor without arguments; this one creates no window and
// leaves the label pointers null.
DeleteStorepointDlg::DeleteStorepointDlg() = default;

DeleteStorepointDlg::DeleteStorepointDlg(const std::shared_ptr<Storepoint>& storepoint,
                                         wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
    : storepoint_(storepoint)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Without a storepoint the labels keep their placeholder texts.
    if (!storepoint_)
        return;
    // Shown as typed: an "&" in the name is no mnemonic.
    name_->SetLabel(wxControl::EscapeMnemonics(storepoint_->getName()));
    wxFont bold = name_->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    name_->SetFont(bold);
    dataDate_->SetLabel(localeText(storepoint_->dataDate, "%x"));
    created_->SetLabel(localeText(storepoint_->creationTime(), "%c"));
    // Fitted a second time, since the real texts and the bold name may need more room than the
    // placeholders did.
    GetSizer()->SetSizeHints(this);
}

void DeleteStorepointDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_STATIC,
                              _("Are you sure you want to permanently delete this storepoint? ")),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    name_ = new wxStaticText(this, wxID_STATIC, "<storepoint name>");
    top->Add(name_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // Two columns, with gaps of 5 between rows and 10 between columns: the four labels fill two
    // rows in the order added, caption before value.
    auto* dates = new wxFlexGridSizer(2, 5, 10);
    dates->Add(new wxStaticText(this, wxID_STATIC, _("Data date:")));
    dataDate_ = new wxStaticText(this, wxID_STATIC, "<data date>");
    dates->Add(dataDate_);
    dates->Add(new wxStaticText(this, wxID_STATIC, _("Date created:")));
    created_ = new wxStaticText(this, wxID_STATIC, "<date created>");
    dates->Add(created_);
    top->Add(dates, 0, wxLEFT | wxALL, 10);
    auto* buttons = new wxStdDialogButtonSizer;
    // The OK id makes this the sizer's affirmative button, which affirmativeButton() finds for the
    // modal hook to make the default when none is set.
    buttons->AddButton(new wxButton(this, wxID_OK, _("&Delete")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}
