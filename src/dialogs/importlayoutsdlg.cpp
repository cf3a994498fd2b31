#include "dialogs/importlayoutsdlg.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/checkedlistctrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(ImportLayoutsDlg, wxDialog);

ImportLayoutsDlg::ImportLayoutsDlg() = default;

ImportLayoutsDlg::ImportLayoutsDlg(ProjectData* other, const wxString& path, wxWindow* parent,
                                   wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
    : other_(other), path_(path)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    title_ = new wxStaticText(this, wxID_STATIC, "<project name>");
    top->Add(title_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    file_ = new wxStaticText(this, wxID_STATIC, "<filename>");
    top->Add(file_, 0, wxALL, 5);
    list_ = new CheckedListCtrl(this, 10013, wxDefaultPosition, wxSize(225, 150), wxLC_REPORT);
    top->Add(list_, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    import_ = new wxButton(this, wxID_OK, _("&Import"));
    buttons->AddButton(import_);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    list_->Bind(EVT_CHECKEDLIST_ITEM_CHECKED, &ImportLayoutsDlg::onChecked, this);
    list_->Bind(EVT_CHECKEDLIST_ITEM_UNCHECKED, &ImportLayoutsDlg::onChecked, this);

    const wxString title = other_ ? other_->title() : wxString();
    title_->SetLabel(title);
    wxFont bold = title_->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    title_->SetFont(bold);
    if (title.empty())
        top->Hide(title_);
    file_->SetLabel(wxFileName(path_).GetFullName());
    list_->InsertColumn(0, _("Name"));
    fillList();
    top->SetSizeHints(this);
    CentreOnParent();
}

std::set<wxUIntPtr> ImportLayoutsDlg::checkedAddresses() const
{
    std::set<wxUIntPtr> out;
    for (long row = 0; row < list_->GetItemCount(); ++row)
        if (list_->IsChecked(row))
            out.insert(list_->GetItemData(row));
    return out;
}

void ImportLayoutsDlg::fillList()
{
    const std::set<wxUIntPtr> checked = checkedAddresses();
    if (other_)
        fillLayoutList(*list_, *other_, checked);
    updateImportButton();
}

void ImportLayoutsDlg::updateImportButton()
{
    import_->Enable(list_->GetCheckedItemCount() > 0);
}

std::set<LayoutDataPtr> ImportLayoutsDlg::checkedLayouts() const
{
    std::set<LayoutDataPtr> out;
    if (!other_)
        return out;
    const std::set<wxUIntPtr> checked = checkedAddresses();
    for (const LayoutDataPtr& layout : other_->layouts())
        if (checked.count(reinterpret_cast<wxUIntPtr>(layout.get())))
            out.insert(layout);
    return out;
}

void ImportLayoutsDlg::onChecked(wxListEvent& event)
{
    updateImportButton();
    event.Skip();
}
