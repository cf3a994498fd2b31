/*
 * Asks how an XER import is to group activities: by WBS or by chosen activity codes. Create makes
 * the window and its controls, then fills the list of code types and ticks the first few. The two
 * radio buttons only switch that list on and off. getSelectedCodes reports the ticks whichever
 * button is set, so a caller has to ask organizeByCodes as well.
 */
#include "dialogs/importxerdlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "widgets/listkeys.h"

wxIMPLEMENT_DYNAMIC_CLASS(ImportXerDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ImportXerDlg, wxDialog)
    EVT_RADIOBUTTON(ImportXerDlg::ID_BY_WBS, ImportXerDlg::onByWbs)
    EVT_RADIOBUTTON(ImportXerDlg::ID_BY_CODES, ImportXerDlg::onByCodes)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // How many code types start ticked.
    constexpr unsigned kTickedAtStart = 4;

}  // namespace

ImportXerDlg::ImportXerDlg() = default;

ImportXerDlg::ImportXerDlg(const std::vector<wxString>& codeTypes, wxWindow* parent, wxWindowID id,
                           const wxString& caption, const wxPoint& pos, const wxSize& size,
                           long style)
{
    Create(codeTypes, parent, id, caption, pos, size, style);
}

// When the window cannot be made this returns false before any control exists; the control
// pointers then stay null, which the organizeBy methods and getSelectedCodes allow for.
bool ImportXerDlg::Create(const std::vector<wxString>& codeTypes, wxWindow* parent, wxWindowID id,
                          const wxString& caption, const wxPoint& pos, const wxSize& size,
                          long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);

    // Setting a radio button from code sends no event, so onByWbs has not run and the list's first
    // state is set here.
    codeTypes_->Enable(organizeByCodes());
    for (const wxString& name : codeTypes)
        codeTypes_->Append(name);
    // With six code types the first four are ticked; with two, both are.
    for (unsigned i = 0; i < codeTypes_->GetCount() && i < kTickedAtStart; ++i)
        codeTypes_->Check(i, true);
    return true;
}

void ImportXerDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // wxRB_GROUP opens the group that the next radio button joins, so that setting one clears the
    // other.
    byWbs_ = new wxRadioButton(this, ID_BY_WBS, _("Organize by WBS"), wxDefaultPosition,
                               wxDefaultSize, wxRB_GROUP);
    top->Add(byWbs_, 0, wxALIGN_LEFT | wxALL, 5);
    byCodes_ = new wxRadioButton(this, ID_BY_CODES, _("Organize by these Activity Codes"));
    top->Add(byCodes_, 0, wxALIGN_LEFT | wxALL, 5);
    // A file is organised by its WBS unless the user asks for codes.
    byWbs_->SetValue(true);

    auto* indented = new wxBoxSizer(wxHORIZONTAL);
    top->Add(indented, 1, wxGROW | wxALL, 0);
    indented->AddSpacer(17);
    codeTypes_ = new wxCheckListBox(this, ID_CODE_TYPES, wxDefaultPosition, wxSize(230, 150), 0,
                                    nullptr, wxLB_SINGLE);
    keepCurrentRow(*codeTypes_);
    indented->Add(codeTypes_, 1, wxGROW | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&Import")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
}

// The null test in the loop condition makes a dialog that was never created answer with an empty
// vector.
std::vector<wxString> ImportXerDlg::getSelectedCodes() const
{
    std::vector<wxString> ticked;
    for (unsigned i = 0; codeTypes_ && i < codeTypes_->GetCount(); ++i)
        if (codeTypes_->IsChecked(i))
            ticked.push_back(codeTypes_->GetString(i));
    return ticked;
}

void ImportXerDlg::onByWbs(wxCommandEvent& event)
{
    // Disabling the list leaves its ticks alone, so they are back in use when the user returns to
    // the codes.
    codeTypes_->Enable(false);
    event.Skip();
}

void ImportXerDlg::onByCodes(wxCommandEvent& event)
{
    codeTypes_->Enable(true);
    event.Skip();
}
