// What the layout and storepoint managers share: the project's items in a
// list renamed in place, beside a column of Create, Delete, Rename, Make
// Active and Import buttons, and a Close button below. The buttons and the
// list's events go to the manager's handlers; each manager keeps its own
// ids, list and what its actions do.
#pragma once

#include <memory>
#include <set>

#include <wx/dialog.h>

#include "project/projectdata.h"

class wxBoxSizer;
class wxButton;
class wxListEvent;
class wxListView;

class ItemManagerDlg : public wxDialog {
public:
    wxListView* list() const { return list_; }
    wxButton* createButton() const { return create_; }
    wxButton* deleteButton() const { return delete_; }
    wxButton* renameButton() const { return rename_; }
    wxButton* makeActiveButton() const { return makeActive_; }
    wxButton* importButton() const { return import_; }

    // The rows made anew from the project. A name typed into a row and not
    // yet confirmed is its row's first, as a click elsewhere makes it: a new
    // order or an action's refill never gives it to another row.
    void refreshList();

    // Delete needs a selected row and another to remain; Rename a selected
    // row; Make Active a selected row, while the manager offers it.
    void updateButtons();

    // The handlers, reachable for tests that drive them as the events would.
    virtual void onCreate(wxCommandEvent& event) = 0;
    virtual void onDelete(wxCommandEvent& event) = 0;
    void onRename(wxCommandEvent& event);
    virtual void onEndLabelEdit(wxListEvent& event) = 0;
    virtual void onMakeActive(wxCommandEvent& event) = 0;
    virtual void onImport(wxCommandEvent& event) = 0;

protected:
    struct Ids {
        int list;
        int create;
        int remove;
        int rename;
        int makeActive;
        int import;
    };

    ItemManagerDlg() = default;

    // The row of the list beside its buttons, made in that order and bound
    // to the handlers. `stretchButtons` lets the button column take the
    // row's height.
    wxBoxSizer* createListRow(const Ids& ids, const wxSize& listSize, bool stretchButtons);
    // The line and the Close button at the foot of `top`.
    void addCloseButton(wxBoxSizer* top);

    // Import up to the user's choice: the file dialog, the chosen file read
    // into a scratch project, then the `Dialog` (id, caption) over it. On
    // its OK `chosen` gets what `ticked` answers, and the scratch project
    // is returned: it must outlive the taking over. Null when the user
    // cancelled or the file could not be read whole (reported): an import
    // then offers nothing, not the scratch project's defaults.
    template <class Dialog, class Chosen>
    std::unique_ptr<ProjectData> chooseImported(wxWindowID id, const wxString& caption,
                                                Chosen (Dialog::*ticked)() const, Chosen& chosen);

    // Whether Make Active may be offered for a selected row.
    virtual bool makeActiveOffered() const { return true; }
    // The rows, made anew from the project.
    virtual void fillList() = 0;
    // The item data of the row a name was typed into, wherever the row
    // stands now (in the end-edit handler).
    wxUIntPtr renamedRow() const;

    // After a dialog opened by `opener` has closed: the keyboard goes back
    // to `opener`, or to the list when the button can no longer take it.
    void focusAfterNested(wxButton* opener);
    // After a rename of the item at `renamed` has ended: the rows are made
    // anew, and the row chosen then (the one a click that ended the typing
    // chose), or else the renamed one, is chosen again, so that the
    // buttons act on it and the keys go on from it.
    void refillAfterRename(wxUIntPtr renamed);
    // The items the rows stand for, by address.
    std::set<wxUIntPtr> rowAddresses() const;
    // After a nested dialog made an item and the rows were made anew: the
    // row of the item not among `before` is chosen, so that Delete and
    // Rename act on it, and scrolled into sight.
    void chooseRowMadeSince(const std::set<wxUIntPtr>& before);

    wxListView* list_ = nullptr;
    wxButton* create_ = nullptr;
    wxButton* delete_ = nullptr;
    wxButton* rename_ = nullptr;
    wxButton* makeActive_ = nullptr;
    wxButton* import_ = nullptr;

private:
    void onSelectionChanged(wxListEvent& event);

    std::unique_ptr<ProjectData> readChosenProject(wxString& path);

    wxDECLARE_ABSTRACT_CLASS(ItemManagerDlg);
};

template <class Dialog, class Chosen>
std::unique_ptr<ProjectData> ItemManagerDlg::chooseImported(wxWindowID id, const wxString& caption,
                                                            Chosen (Dialog::*ticked)() const,
                                                            Chosen& chosen)
{
    wxString path;
    std::unique_ptr<ProjectData> other = readChosenProject(path);
    std::unique_ptr<ProjectData> taken;
    if (other) {
        Dialog dialog(other.get(), path, this, id, caption);
        if (dialog.ShowModal() == wxID_OK) {
            chosen = (dialog.*ticked)();
            taken = std::move(other);
        }
    }
    focusAfterNested(import_);
    return taken;
}
