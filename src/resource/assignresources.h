// The docked panel ("resources") that shows and edits the resource
// assignments of the view's focused activity. Edits are held in the panel
// until Apply, or until the view next refreshes its panels, and are then
// stored by one undoable command.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/panel.h>
#include <wx/toplevel.h>

#include "model/resourceassignment.h"
#include "view/resourcepanes.h"

class FieldListCtrl;
class FixedFieldCtrl;
class ProjectView;
class Resource;
class wxButton;
class wxChoice;
class wxCommand;

// The display of an amount: below 1 to the decimal place of its first
// significant digit, otherwise whole; 0 for amounts within 0.000001 of 0.
// A negative amount shows as the minus sign and the display of its size.
wxString formatAmount(double value);

class AssignResources : public wxPanel, public ResourceAssignmentPane {
public:
    enum {
        ID_LIST = 10009,
        ID_LIBRARY = 10010,
        ID_ADD = 10001,
        ID_DELETE = 10005,
        ID_APPLY = 10007,
        ID_CANCEL = 10015,
        ID_TOTAL_LOCK = 6000,
        ID_TOTAL_TEXT = 6001,
        ID_DAILY_LOCK = 6002,
        ID_DAILY_TEXT = 6003,
        ID_ACCRUE = 6004,
    };

    AssignResources(ProjectView& view, wxWindow* parent, wxWindowID id = 10000,
                    const wxString& caption = "Allocate Resources",
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    // ResourceAssignmentPane: apply, reload, set the buttons. Edits that
    // cannot be read stay while the rows still show the focused activity.
    void refresh() override;
    bool holdsEdits() const override { return modified_; }
    bool storeEdits() override;
    wxString refusal() const override;
    void focusRefusedField() override;
    void dropEdits() override { reload(); }

    // Stores the pending edits as one command; false when there were none
    // or they could not be read (the user is told, and with `keysToRefused`
    // the keys go to the amount that could not be read).
    bool apply(bool keysToRefused = false);
    // Drops pending edits and shows the focused activity's assignments.
    void reload();
    void addAssignment();
    void deleteSelected();
    void openLibrary();

    bool isModified() const { return modified_; }
    FieldListCtrl* list() const { return list_; }
    // The row's controls, for tests and the handlers.
    FixedFieldCtrl* totalField(std::size_t row) const;
    FixedFieldCtrl* dailyField(std::size_t row) const;
    wxChoice* accrueChoice(std::size_t row) const;

private:
    struct RowData {
        ResourceAssignment assignment;
        bool isNew = false;
        bool modified = false;
        // The exact amounts behind the two displayed texts: the loaded
        // values, or what the user typed and what follows from it.
        double total = 0.0;
        double daily = 0.0;
        // False while the field's text (typed by the user) is no number.
        bool totalValid = true;
        bool dailyValid = true;
    };

    // The control of a row that holds the keys: its row and that row's
    // resource, its column, whether it is an amount's lock, and a field's
    // marked text. No column when the keys are elsewhere.
    struct KeysInRow {
        std::size_t row = 0;
        std::shared_ptr<Resource> resource;
        wxString column;
        bool lock = false;
        long from = 0;
        long to = 0;
    };

    void buildControls();
    KeysInRow keysInRow() const;
    // Gives the keys to the same part of the same column of `row`.
    void giveKeysBack(const KeysInRow& keys, unsigned row);
    // Cancel: drops the pending edits.
    void cancelEdits();
    void addAssignmentRow(const ResourceAssignment& assignment, bool isNew);
    void setModified(bool modified);
    void updateButtons();
    // Switches a button on or off; the keys it holds stay on a live control.
    void enableButton(wxButton* button, bool enable);
    // When `from` holds the keys, the list takes them (where it can), so
    // that its rows made anew choose the edited one again.
    void keysToList(wxWindow* from);
    RowData* rowDataOf(wxWindow* control);
    std::size_t rowIndexOf(wxWindow* control) const;
    // The assignment the row's controls hold; empty when the locked
    // field's text is no number.
    std::optional<ResourceAssignment> assignmentFromRow(std::size_t row) const;
    const RowData* rowData(std::size_t row) const;
    // The first edited row whose assignment cannot be read, or the row
    // count when there is none.
    std::size_t refusedRow() const;
    // Submits `command` once the update in progress is over.
    void submitAfterUpdate(std::unique_ptr<wxCommand> command);
    void onAmountText(wxCommandEvent& event, bool total);
    void onNoteChange(wxCommandEvent& event);

    ProjectView& view_;
    bool modified_ = false;
    FieldListCtrl* list_ = nullptr;
    wxButton* libraryButton_ = nullptr;
    wxButton* addButton_ = nullptr;
    wxButton* deleteButton_ = nullptr;
    wxButton* applyButton_ = nullptr;
    wxButton* cancelButton_ = nullptr;
    std::vector<ResourceAssignment> pendingAdditions_;
    std::vector<ResourceAssignment> pendingRemovals_;
    // The activity the rows show.
    const Activity* shown_ = nullptr;
};
