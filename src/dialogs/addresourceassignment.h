// Picks one resource of the shown schedule and how it is assigned: which
// amount is fixed, the amount and when it accrues. Changes nothing itself;
// the assignments panel builds the assignment.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <wx/dialog.h>
#include <wx/intl.h>

#include "model/resourceassignment.h"
#include "resource/resourcedialogs.h"

class ProjectView;
class Resource;
class wxImageList;
class wxListEvent;
class wxListView;
class wxPanel;
class wxRadioButton;
class wxTextCtrl;

class AddResourceAssignmentDialog : public wxDialog {
public:
    enum {
        ID_LIST = 10003,
        ID_TOTAL = 10004,
        ID_DAILY = 10006,
        ID_ALLOCATION = 10008,
        ID_PRORATED = 10011,
        ID_START = 10012,
        ID_END = 10013,
        ID_ATTRIBUTES = 10014,
    };

    AddResourceAssignmentDialog(ProjectView& view, wxWindow* parent, wxWindowID id = 10002,
                                const wxString& caption = _("Add Resource Assignment"),
                                const wxPoint& pos = wxDefaultPosition,
                                const wxSize& size = wxSize(400, 300),
                                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER |
                                             wxTAB_TRAVERSAL);
    ~AddResourceAssignmentDialog() override;

    std::shared_ptr<Resource> getResource() const;
    ResourceAssignment::FixedType getFixedType() const;
    double getAllocation() const { return allocation_; }
    ResourceAssignment::AccrueAt getAccrueAt() const;

    // Fills the list ordered by a column: 0 name, 1 type, 2 maximum.
    void fill(int sortColumn);

    wxListView* list() const { return list_; }
    wxTextCtrl* allocationText() const { return allocationText_; }
    wxPanel* attributes() const { return attributes_; }
    wxRadioButton* radio(int id) const;
    // The allocation with the selected resource's units ("8 hours"); empty
    // without a selection.
    wxString allocationWithUnits() const;
    // The focus handlers' work.
    void onAllocationFocus(bool gained);

private:
    void onSelectionChanged();
    // The list wide enough for its columns and the allocation field for
    // the longest allocation with units: nothing cut off.
    void fitListAndAllocation();
    // Shows `text` in the allocation field, unless it holds typing that
    // reads as no number, which stays until it is mended.
    void showAllocation(const wxString& text);
    // Whether the field holds text the user typed that reads as no number;
    // emptied text is none such.
    bool holdsTextOfNoNumber() const;

    ProjectView& view_;
    wxListView* list_ = nullptr;
    wxPanel* attributes_ = nullptr;
    wxTextCtrl* allocationText_ = nullptr;
    wxRadioButton* radios_[5] = {};
    std::unique_ptr<wxImageList> images_;
    std::vector<std::shared_ptr<Resource>> rows_;
    double allocation_ = 0.0;
    // What the dialog last showed in the allocation field.
    wxString shown_;
};

// The dialog over `parent`; the choice on OK.
std::optional<ChosenAssignment> chooseResourceAssignment(wxWindow* parent, ProjectView& view);
