#include "dialogs/importstorepointsdlg.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/checkedlistctrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(ImportStorepointsDlg, wxDialog);

namespace {
constexpr int ID_LIST = 10009;
}

ImportStorepointsDlg::ImportStorepointsDlg() = default;

ImportStorepointsDlg::ImportStorepointsDlg(ProjectData* other, const wxString& path,
                                           wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
    : other_(other), path_(path)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    const wxString title = other_ ? other_->title() : wxString();
    title_->SetLabel(title);
    wxFont bold = title_->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    title_->SetFont(bold);
    if (title.empty())
        GetSizer()->Hide(title_);
    file_->SetLabel(wxFileName(path_).GetFullName());
    insertStorepointColumns(*list_);
    fillList();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void ImportStorepointsDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    title_ = new wxStaticText(this, wxID_STATIC, "<project name>");
    top->Add(title_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    top->AddSpacer(2);
    file_ = new wxStaticText(this, wxID_STATIC, "<filename>");
    top->Add(file_, 0, wxLEFT | wxRIGHT, 5);
    list_ = new CheckedListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(300, 150), wxLC_REPORT);
    top->Add(list_, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    import_ = new wxButton(this, wxID_OK, _("&Import"));
    buttons->AddButton(import_);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    list_->Bind(EVT_CHECKEDLIST_ITEM_CHECKED, &ImportStorepointsDlg::onChecked, this);
    list_->Bind(EVT_CHECKEDLIST_ITEM_UNCHECKED, &ImportStorepointsDlg::onChecked, this);
    list_->Bind(wxEVT_LIST_COL_CLICK, &ImportStorepointsDlg::onColumnClick, this);
}

std::set<wxUIntPtr> ImportStorepointsDlg::checkedAddresses() const
{
    std::set<wxUIntPtr> out;
    for (long row = 0; row < list_->GetItemCount(); ++row)
        if (list_->IsChecked(row))
            out.insert(list_->GetItemData(row));
    return out;
}

void ImportStorepointsDlg::fillList()
{
    const std::set<wxUIntPtr> checked = checkedAddresses();
    if (other_)
        fillStorepointList(*list_, *other_, order_, checked);
    else
        list_->DeleteAllItems();
    updateImportButton();
}

void ImportStorepointsDlg::updateImportButton()
{
    import_->Enable(list_->GetCheckedItemCount() > 0);
}

std::vector<StorepointPtr> ImportStorepointsDlg::checkedStorepoints() const
{
    std::vector<StorepointPtr> out;
    if (!other_)
        return out;
    const std::set<wxUIntPtr> checked = checkedAddresses();
    for (const StorepointPtr& storepoint : other_->storepointSet())
        if (checked.count(reinterpret_cast<wxUIntPtr>(storepoint.get())))
            out.push_back(storepoint);
    return out;
}

void ImportStorepointsDlg::onChecked(wxListEvent& event)
{
    updateImportButton();
    event.Skip();
}

void ImportStorepointsDlg::onColumnClick(wxListEvent& event)
{
    order_ = storepointOrderOfColumn(event.GetColumn(), order_);
    fillList();
}
