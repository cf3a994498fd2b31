/*
 * Builds a sortable tick list over the storepoints of a project that was read beforehand, and
 * answers which of them are ticked. order_ holds the present sorting: a click on a column header
 * changes it and fills the list again, and fillRows passes it on together with the ticks to
 * restore.
 */
#include "dialogs/importstorepointsdlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/checkedlistctrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(ImportStorepointsDlg, CheckedImportDlg);

namespace {
constexpr int ID_IS_LIST = 10009;
}

ImportStorepointsDlg::ImportStorepointsDlg() = default;

ImportStorepointsDlg::ImportStorepointsDlg(ProjectData* other, const wxString& path,
                                           wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
    : CheckedImportDlg(other, path)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    showSource();
    // The controls come first, since list_ is made in createControls, and the columns have to
    // stand before the rows are filled in.
    insertStorepointColumns(*list_);
    fillList();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void ImportStorepointsDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    createSourceLabels();
    top->Add(title_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    top->AddSpacer(2);
    top->Add(file_, 0, wxLEFT | wxRIGHT, 5);
    createList(ID_IS_LIST, wxSize(300, 150));
    top->Add(list_, 1, wxEXPAND | wxALL, 5);
    addImportButtons(top);
    SetSizer(top);
    list_->Bind(wxEVT_LIST_COL_CLICK, &ImportStorepointsDlg::onColumnClick, this);
}

// Without another project the list is emptied, so no rows of an earlier filling remain.
void ImportStorepointsDlg::fillRows(const std::set<wxUIntPtr>& checked)
{
    if (other_)
        fillStorepointList(*list_, *other_, order_, checked);
    else
        list_->DeleteAllItems();
}

std::vector<StorepointPtr> ImportStorepointsDlg::checkedStorepoints() const
{
    if (!other_)
        return {};
    return checkedOf(other_->storepointSet());
}

void ImportStorepointsDlg::onColumnClick(wxListEvent& event)
{
    // The new order depends on the present one as well as on the column, so order_ is both read
    // and replaced before the refill.
    order_ = storepointOrderOfColumn(event.GetColumn(), order_);
    fillList();
}
