#include "dialogs/cloneorblankdlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/dialogbuttons.h"

wxIMPLEMENT_ABSTRACT_CLASS(CloneOrBlankDlg, wxDialog);

wxBoxSizer* CloneOrBlankDlg::createNameRow(const Ids& ids)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
             5);
    name_ = new wxTextCtrl(this, ids.name);
    row->Add(name_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    Bind(wxEVT_TEXT, &CloneOrBlankDlg::onNameChanged, this, ids.name);
    return row;
}

void CloneOrBlankDlg::addChoices(wxBoxSizer* top, const Ids& ids, const wxString& cloneLabel,
                                 const wxString& blankLabel, const wxSize& listSize)
{
    clone_ = new wxRadioButton(this, ids.clone, cloneLabel, wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP);
    clone_->SetValue(true);
    top->Add(clone_, 0, wxALL, 5);
    list_ =
        new wxListView(this, ids.list, wxDefaultPosition, listSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    top->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 15);
    blank_ = new wxRadioButton(this, ids.blank, blankLabel);
    blank_->SetValue(false);
    top->Add(blank_, 0, wxALL, 5);
    Bind(wxEVT_RADIOBUTTON, &CloneOrBlankDlg::onRadio, this, ids.clone);
    Bind(wxEVT_RADIOBUTTON, &CloneOrBlankDlg::onRadio, this, ids.blank);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CloneOrBlankDlg::onSelectionChanged, this, ids.list);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CloneOrBlankDlg::onSelectionChanged, this, ids.list);
}

void CloneOrBlankDlg::addCreateButtons(wxBoxSizer* top)
{
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    create_ = addOkCancelButtons(this, top, _("&Create"));
    Bind(wxEVT_BUTTON, &CloneOrBlankDlg::onCreate, this, wxID_OK);
}

void CloneOrBlankDlg::selectOffered(wxUIntPtr offered)
{
    for (long row = 0; row < list_->GetItemCount(); ++row)
        if (offered && list_->GetItemData(row) == offered) {
            list_->Select(row);
            list_->EnsureVisible(row);
        }
    list_->SetFocus();
}

bool CloneOrBlankDlg::choiceComplete() const
{
    return (clone_->GetValue() && list_->GetFirstSelected() >= 0) || blank_->GetValue();
}

void CloneOrBlankDlg::onSelectionChanged(wxListEvent&)
{
    updateCreateButton();
}
