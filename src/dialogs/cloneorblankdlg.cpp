/*
 * Supplies the common controls of a dialog that creates something either as a clone of a listed
 * item or blank. The name row, the choices and the buttons are built first, and selectOffered can
 * then preselect a row. Radio and list events reach handlers bound on the dialog by control id,
 * and choiceComplete tells whether the current choice can be carried out.
 */
#include "dialogs/cloneorblankdlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <vector>

#include "dialogs/dialogbuttons.h"
#include "widgets/listkeys.h"

wxIMPLEMENT_ABSTRACT_CLASS(CloneOrBlankDlg, wxDialog);

namespace {

// The list of items to clone. The toolkit's list draws itself alike,
// enabled or not: black text, the chosen row in the selection colour. This
// one looks disabled while it is: its text grey and its chosen row without
// the selection colour, shaded instead; enabled again, it has its row
// chosen as before.
class CloneList : public wxListView {
public:
    using wxListView::wxListView;

    bool Enable(bool enable = true) override
    {
        // The base returns false when the state does not change. Stopping there keeps a second
        // disable from saving the grey as enabledText_ and emptying chosen_.
        if (!wxListView::Enable(enable))
            return false;
        if (enable)
            lookEnabled();
        else
            lookDisabled();
        return true;
    }

private:
    void lookDisabled()
    {
        enabledText_ = GetTextColour();
        SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        chosen_.clear();
        // Item data and background are saved before the row is altered. The item, unlike the row
        // number, still identifies the entry after a refill.
        for (long row = GetFirstSelected(); row >= 0; row = GetNextSelected(row))
            chosen_.push_back({GetItemData(row), GetItemBackgroundColour(row)});
        for (const Chosen& c : chosen_) {
            const long row = FindItem(-1, c.item);
            // Deselecting raises a list event, so onSelectionChanged runs while the list is being
            // disabled.
            Select(row, false);
            SetItemBackgroundColour(row, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        }
        Refresh();
    }

    void lookEnabled()
    {
        SetTextColour(enabledText_);
        // Rows are found by their items: the list may have been filled
        // again meanwhile.
        for (const Chosen& c : chosen_) {
            const long row = FindItem(-1, c.item);
            // An item no longer listed gives -1 and is skipped, which can leave the list without a
            // selection.
            if (row >= 0) {
                SetItemBackgroundColour(row, c.background);
                Select(row);
            }
        }
        chosen_.clear();
        Refresh();
    }

    struct Chosen {
        wxUIntPtr item;
        wxColour background;
    };
    // Filled while the list is disabled and emptied once the rows are restored.
    std::vector<Chosen> chosen_;
    wxColour enabledText_;
};

}  // namespace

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
    // wxRB_GROUP starts the group that blank_ joins below, so choosing one clears the other.
    clone_ = new wxRadioButton(this, ids.clone, cloneLabel, wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP);
    clone_->SetValue(true);
    top->Add(clone_, 0, wxALL, 5);
    list_ =
        new CloneList(this, ids.list, wxDefaultPosition, listSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    keepCurrentRow(*list_);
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
    // Bound on the dialog, onCreate gets the wxID_OK click ahead of wxDialog's own handling, which
    // would close the dialog.
    Bind(wxEVT_BUTTON, &CloneOrBlankDlg::onCreate, this, wxID_OK);
}

// Zero stands for no offer: no row is then selected, and the list just takes the focus.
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
    // Cloning needs a selected row, while blank is complete by itself, even with the list's
    // selection taken away. The name plays no part here.
    return (clone_->GetValue() && list_->GetFirstSelected() >= 0) || blank_->GetValue();
}

void CloneOrBlankDlg::onSelectionChanged(wxListEvent&)
{
    updateCreateButton();
}
