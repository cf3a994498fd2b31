/*
 * Lets the user pick a sort key and a direction, and turns the answer into one layout change.
 * showSortDialog reads the current order from the active layout, runs the dialog modally, and
 * builds a before and an after format from the result. The dialog itself never touches the layout;
 * it only offers selectedKey and ascending, which are read after it closes with OK.
 */
#include "dialogs/sortdialog.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "dialogs/formatcommit.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "layout/sortkeys.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "widgets/radioarrows.h"

wxIMPLEMENT_DYNAMIC_CLASS(SortDialog, wxDialog);

SortDialog::SortDialog() = default;

SortDialog::SortDialog(int32_t key, bool ascending, wxWindow* parent, wxWindowID id,
                       const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    Create(key, ascending, parent, id, caption, pos, size, style);
}

bool SortDialog::Create(int32_t key, bool ascending, wxWindow* parent, wxWindowID id,
                        const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // The first item is the fallback for an unknown key. A known key doubles as the item's index,
    // so key 3 selects the fourth item.
    sortBy_->SetSelection(0);
    if (isKnownSortKey(key))
        sortBy_->SetSelection(key);
    // Both buttons are set from the one flag, so exactly one of them starts selected.
    ascending_->SetValue(ascending);
    descending_->SetValue(!ascending);
    return true;
}

void SortDialog::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxArrayString labels;
    // Labels are added in key order from 0, which makes the index of an item equal to its key.
    // Create relies on this when it selects by key.
    for (int32_t key = 0; key < kSortKeyCount; ++key)
        labels.Add(wxGetTranslation(sortKeyLabel(key)));
    sortBy_ = new wxRadioBox(this, ID_SORT_BY, _("Sort by"), wxDefaultPosition, wxDefaultSize,
                             labels, 2, wxRA_SPECIFY_COLS);
    chooseByArrows(*sortBy_);
    top->Add(sortBy_, 1, wxEXPAND | wxALL, 5);
    auto* order = new wxBoxSizer(wxHORIZONTAL);
    top->Add(order, 0, wxALL, 5);
    order->Add(new wxStaticText(this, wxID_STATIC, _("Order:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
               5);
    // wxRB_GROUP starts a new group, and the next button joins it by lacking the flag; this makes
    // the two exclude each other.
    ascending_ = new wxRadioButton(this, ID_ASCENDING, _("Ascending"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    order->Add(ascending_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    descending_ = new wxRadioButton(this, ID_DESCENDING, _("Descending"));
    order->Add(descending_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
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

int32_t SortDialog::selectedKey() const
{
    // The first label the selected text holds: with these labels, the
    // selected item's own key.
    const wxString selected = sortBy_->GetStringSelection();
    // The lowest matching key wins, so a new label must not contain the text of an earlier one:
    // choosing it would return the earlier key.
    for (int32_t key = 0; key < kSortKeyCount; ++key)
        if (selected.Contains(wxGetTranslation(sortKeyLabel(key))))
            return key;
    // Reached when the selected text holds none of the labels.
    return LayoutData::SortById;
}

bool SortDialog::ascending() const
{
    // One button is enough to read, since the two form a group.
    return ascending_->GetValue();
}

void showSortDialog(ProjectView& view, wxWindow* parent)
{
    LayoutData* layout = view.activeLayout();
    if (!layout)
        return;
    SortDialog dialog(layout->sortKey(), layout->sortAscending(), parent, 10000, _("Sort Schedule"),
                      wxDefaultPosition, wxSize(400, 300),
                      wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const LayoutFormat before = LayoutFormat::of(*layout);
    // Starting from a full copy leaves the sort key and direction as the only fields that can
    // differ, so the comparison below sees nothing but the sort order.
    LayoutFormat after = before;
    after.sortKey = dialog.selectedKey();
    after.sortAscending = dialog.ascending();
    // A new order is one step to undo, like every other change of the
    // layout from a dialog; the same order again changes nothing and leaves
    // nothing to undo.
    if (after != before)
        commitLayoutFormat(view, before, after, _("Sort"));
}
