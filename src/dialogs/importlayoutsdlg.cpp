/*
 * Builds a tick list over the layouts of a project that was read beforehand, and answers which of
 * them are ticked. The constructor lays out labels, list and buttons before it fills anything;
 * fillRows supplies the rows and checkedLayouts reads the ticks back.
 */
#include "dialogs/importlayoutsdlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/checkedlistctrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(ImportLayoutsDlg, CheckedImportDlg);

ImportLayoutsDlg::ImportLayoutsDlg() = default;

ImportLayoutsDlg::ImportLayoutsDlg(ProjectData* other, const wxString& path, wxWindow* parent,
                                   wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
    : CheckedImportDlg(other, path)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    createSourceLabels();
    top->Add(title_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(file_, 0, wxALL, 5);
    createList(10013, wxSize(225, 150));
    top->Add(list_, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    addImportButtons(top);
    SetSizer(top);

    showSource();
    // The column has to exist before the rows come, because fillLayoutList sets the width of
    // column 0.
    list_->InsertColumn(0, _("Name"));
    fillList();
    // Taken after the filling, which can widen the list, so that the smallest size has room for
    // it.
    top->SetSizeHints(this);
    CentreOnParent();
}

void ImportLayoutsDlg::fillRows(const std::set<wxUIntPtr>& checked)
{
    if (other_)
        fillLayoutList(*list_, *other_, checked);
}

std::set<LayoutDataPtr> ImportLayoutsDlg::checkedLayouts() const
{
    if (!other_)
        return {};
    const std::vector<LayoutDataPtr> chosen = checkedOf(other_->layouts());
    return std::set<LayoutDataPtr>(chosen.begin(), chosen.end());
}
