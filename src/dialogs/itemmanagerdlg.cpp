/*
 * Runs the list and the button column that managers of project items have in common. createListRow
 * makes the controls and binds their events, partly to handlers that the derived manager
 * implements, so it has to run before the other methods, which use list_ and the buttons
 * unchecked. Rows are known by their item data, not by their position, because refreshList makes
 * them anew and may reorder them. The methods that restore or choose a row after a change compare
 * that data.
 */
#include "dialogs/itemmanagerdlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "dialogs/otherprojectfile.h"
#include "project/projectdata.h"
#include "widgets/focusreturn.h"
#include "widgets/labeledits.h"
#include "widgets/listkeys.h"

wxIMPLEMENT_ABSTRACT_CLASS(ItemManagerDlg, wxDialog);

// The handlers are bound through this class's member pointers; for the virtual ones the call still
// reaches the derived manager's override.
wxBoxSizer* ItemManagerDlg::createListRow(const Ids& ids, const wxSize& listSize,
                                          bool stretchButtons)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    list_ = new wxListView(this, ids.list, wxDefaultPosition, listSize,
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS);
    keepCurrentRow(*list_);
    bindLabelEditsToRows(*list_);
    row->Add(list_, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    create_ = new wxButton(this, ids.create, _("Create"));
    delete_ = new wxButton(this, ids.remove, _("Delete"));
    rename_ = new wxButton(this, ids.rename, _("Rename"));
    makeActive_ = new wxButton(this, ids.makeActive, _("Make Active"));
    import_ = new wxButton(this, ids.import, _("Import"));
    for (wxButton* button : {create_, delete_, rename_, makeActive_, import_})
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 5);
    if (stretchButtons) {
        buttons->AddStretchSpacer();
        row->Add(buttons, 0, wxEXPAND | wxALL, 5);
    } else {
        row->Add(buttons, 0, wxALL, 5);
    }

    Bind(wxEVT_LIST_ITEM_SELECTED, &ItemManagerDlg::onSelectionChanged, this, ids.list);
    // Deselection is bound too, so that the buttons go off when no row is left selected.
    Bind(wxEVT_LIST_ITEM_DESELECTED, &ItemManagerDlg::onSelectionChanged, this, ids.list);
    Bind(wxEVT_LIST_END_LABEL_EDIT, &ItemManagerDlg::onEndLabelEdit, this, ids.list);
    Bind(wxEVT_BUTTON, &ItemManagerDlg::onCreate, this, ids.create);
    Bind(wxEVT_BUTTON, &ItemManagerDlg::onDelete, this, ids.remove);
    Bind(wxEVT_BUTTON, &ItemManagerDlg::onRename, this, ids.rename);
    Bind(wxEVT_BUTTON, &ItemManagerDlg::onMakeActive, this, ids.makeActive);
    Bind(wxEVT_BUTTON, &ItemManagerDlg::onImport, this, ids.import);
    return row;
}

// The button carries wxID_OK under the label Close, so wxDialog closes on it without a handler
// here.
void ItemManagerDlg::addCloseButton(wxBoxSizer* top)
{
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    auto* standard = new wxStdDialogButtonSizer;
    standard->AddButton(new wxButton(this, wxID_OK, _("&Close")));
    standard->Realize();
    top->Add(standard, 0, wxEXPAND | wxALL, 5);
}

void ItemManagerDlg::refreshList()
{
    // An open edit has to end while the old rows still stand; after fillList its row number could
    // belong to another item.
    endLabelEdit(*list_, false);
    fillList();
    updateButtons();
}

wxUIntPtr ItemManagerDlg::renamedRow() const
{
    return editedRowData(*list_);
}

void ItemManagerDlg::updateButtons()
{
    const int rows = list_->GetItemCount();
    const bool selected = list_->GetFirstSelected() >= 0;
    // With a single selected row Rename is on and Delete off; with two rows and one selected both
    // are on. Without a selection all three are off.
    const std::pair<wxButton*, bool> states[] = {
        {delete_, rows >= 2 && selected},
        {rename_, rows >= 1 && selected},
        {makeActive_, rows >= 1 && selected && makeActiveOffered()},
    };
    for (const auto& [button, on] : states) {
        // A button that goes off with the focus would take the keyboard
        // with it.
        if (!on)
            moveFocusOff(button, list_);
        button->Enable(on);
    }
}

void ItemManagerDlg::focusAfterNested(wxButton* opener)
{
    returnFocus(opener, list_);
}

void ItemManagerDlg::refillAfterRename(wxUIntPtr renamed)
{
    const long chosen = list_->GetFirstSelected();
    // The item data is read before the refill, since a new name can move the item: one renamed
    // from A to Z may go from row 0 to the last, and the row number would then point to another
    // item. If no row carries the data afterwards, nothing is chosen.
    const wxUIntPtr address = chosen >= 0 ? list_->GetItemData(chosen) : renamed;
    refreshList();
    for (long row = 0; row < list_->GetItemCount(); ++row)
        if (list_->GetItemData(row) == address)
            chooseListRow(*list_, row);
}

std::set<wxUIntPtr> ItemManagerDlg::rowAddresses() const
{
    std::set<wxUIntPtr> addresses;
    for (long row = 0; row < list_->GetItemCount(); ++row)
        addresses.insert(list_->GetItemData(row));
    return addresses;
}

// Expects `before` to be taken with rowAddresses before the item was made. Only the first new row
// is chosen; without a new one the selection stays as it is.
void ItemManagerDlg::chooseRowMadeSince(const std::set<wxUIntPtr>& before)
{
    for (long row = 0; row < list_->GetItemCount(); ++row)
        if (!before.count(list_->GetItemData(row))) {
            chooseListRow(*list_, row);
            return;
        }
}

void ItemManagerDlg::onRename(wxCommandEvent&)
{
    const long row = list_->GetFirstSelected();
    // This only opens the edit field; the typed name arrives later in onEndLabelEdit.
    if (row >= 0)
        list_->EditLabel(row);
}

// `path` is set even when null is returned; it is empty if no file was chosen. chooseImported
// hands it on to the dialog it opens.
std::unique_ptr<ProjectData> ItemManagerDlg::readChosenProject(wxString& path)
{
    path = chooseOtherProjectFile(this);
    if (path.empty())
        return nullptr;
    return readOtherProject(path, this, true);
}

void ItemManagerDlg::onSelectionChanged(wxListEvent&)
{
    updateButtons();
}
