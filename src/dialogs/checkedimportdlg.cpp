/*
 * Builds the shared controls of an import dialog and keeps its Import button in step with the
 * ticks. A derived dialog creates labels, list and buttons, sets its sizer, then calls showSource
 * and fillList, which use those controls without a null check. Each row's item data must hold the
 * address of its item, since checkedOf matches ticked rows to items by it.
 */
#include "dialogs/checkedimportdlg.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/dialogbuttons.h"
#include "project/projectdata.h"
#include "widgets/checkedlistctrl.h"

wxIMPLEMENT_ABSTRACT_CLASS(CheckedImportDlg, wxDialog);

void CheckedImportDlg::createSourceLabels()
{
    title_ = new wxStaticText(this, wxID_STATIC, "<project name>");
    file_ = new wxStaticText(this, wxID_STATIC, "<filename>");
}

void CheckedImportDlg::createList(wxWindowID id, const wxSize& size)
{
    list_ = new CheckedListCtrl(this, id, wxDefaultPosition, size, wxLC_REPORT);
    // One handler serves both events because it counts the ticks anew.
    list_->Bind(EVT_CHECKEDLIST_ITEM_CHECKED, &CheckedImportDlg::onChecked, this);
    list_->Bind(EVT_CHECKEDLIST_ITEM_UNCHECKED, &CheckedImportDlg::onChecked, this);
}

void CheckedImportDlg::addImportButtons(wxBoxSizer* top)
{
    import_ = addOkCancelButtons(this, top, _("&Import"));
}

void CheckedImportDlg::showSource()
{
    const wxString title = other_ ? other_->title() : wxString();
    // The other project's title and file name are shown as they are: an "&"
    // in them is no mnemonic.
    title_->SetLabel(wxControl::EscapeMnemonics(title));
    wxFont bold = title_->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    title_->SetFont(bold);
    // An empty title, also the result of a null other_, gives up its line in the sizer.
    if (title.empty())
        GetSizer()->Hide(title_);
    file_->SetLabel(wxControl::EscapeMnemonics(wxFileName(path_).GetFullName()));
}

std::set<wxUIntPtr> CheckedImportDlg::checkedAddresses() const
{
    std::set<wxUIntPtr> out;
    for (long row = 0; row < list_->GetItemCount(); ++row)
        if (list_->IsChecked(row))
            out.insert(list_->GetItemData(row));
    return out;
}

void CheckedImportDlg::fillList()
{
    // The ticks are read before fillRows runs, as refilling replaces the rows that hold them.
    fillRows(checkedAddresses());
    updateImportButton();
}

void CheckedImportDlg::updateImportButton()
{
    import_->Enable(list_->GetCheckedItemCount() > 0);
}

void CheckedImportDlg::onChecked(wxListEvent& event)
{
    updateImportButton();
    event.Skip();
}
