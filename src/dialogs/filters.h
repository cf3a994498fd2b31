// The Filters dialog: the project's list of named activity filters (new,
// edit, delete, import from another project file) and the active layout's
// stack of applied filters (which filters, in which order, testing all
// activities or the result above, combined inclusively, exclusively or
// inverted) with the display mode. It works on copies; OK and Apply write
// both back and update the views; Cancel drops what was not applied.
#pragma once

#include <vector>

#include <wx/dialog.h>
#include <wx/longlong.h>

#include "filter/appliedfilters.h"

class FieldListCtrl;
class ProjectData;
class ProjectView;
class wxButton;
class wxChoice;
class wxListBox;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticText;

class Filters : public wxDialog {
public:
    Filters(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
            const wxString& caption = _("Filters"), const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxSize(400, 300),
            long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    bool isUniqueName(const wxString& name) const;
    // `name`, or the first free "<name> <n>" counting from 1.
    wxString uniqueName(const wxString& name) const;
    void refreshAvailableFilters();

    const std::vector<ActivityFilter>& workingFilters() const { return filters_; }
    const AppliedFilters& workingApplied() const { return applied_; }

    wxListBox* availableList() const { return available_; }
    FieldListCtrl* grid() const { return grid_; }
    wxButton* button(int id) const;
    wxRadioButton* modeButton(int mode) const;
    wxStaticBitmap* image() const { return image_; }

    // The handlers, reachable for tests that drive them as the controls do.
    void onNewFilter(wxCommandEvent& event);
    void onEditFilter(wxCommandEvent& event);
    void onDeleteAvailable(wxCommandEvent& event);
    void onImport(wxCommandEvent& event);
    void onAdd(wxCommandEvent& event);
    void onDeleteActive(wxCommandEvent& event);
    void onClear(wxCommandEvent& event);
    void onMoveUp(wxCommandEvent& event);
    void onMoveDown(wxCommandEvent& event);
    void onApply(wxCommandEvent& event);

private:
    void createControls();
    // A button of the active filters pressed while no row is chosen.
    void refuseWithoutRow(const wxString& message);
    void loadActiveFilters();
    // Widens the grid, and the dialog with it, to show its rows whole.
    void fitGrid();
    void onAvailableSelected(wxCommandEvent& event);
    // A double click or Enter on an available filter adds it.
    void onAvailableActivated(wxCommandEvent& event);
    void onGridSelected(wxCommandEvent& event);
    void onSampleChosen(wxCommandEvent& event);
    void onModeChosen(wxCommandEvent& event);
    void onDisplayMode(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    // The "Filter" cell of a row: the filter's name as typed (an "&" in it
    // is no mnemonic).
    wxStaticText* nameLabel(const wxString& name) const;
    // The "Filter From" and "Action" choices of a row showing `entry`.
    void giveChoices(const wxString& rowId, const AppliedFilter& entry);
    void takeChoices(const wxString& rowId);
    // The entry that became first tests all activities, inclusively, and
    // its row loses its choices.
    void makeFirstEntryPlain();
    void enableAvailableButtons(bool on);
    void enableActiveButtons(bool on);
    // Runs the editor on `filter`; true for OK.
    bool editFilter(ActivityFilter& filter);
    // Writes the working copies into the project and the active layout, as
    // one step of the project's history; false when the history's gate held
    // it back.
    bool writeBack();
    int selectedAvailable() const;

    ProjectView* view_;
    std::vector<ActivityFilter> filters_;
    AppliedFilters applied_;
    wxListBox* available_ = nullptr;
    wxStaticBitmap* image_ = nullptr;
    FieldListCtrl* grid_ = nullptr;
    // When a row of the available list was last activated; 0 for not since
    // the last OK.
    wxLongLong activatedAt_ = 0;

    wxDECLARE_EVENT_TABLE();
};

// Tools > Filters... of a project view.
void showFilters(ProjectView& view, wxWindow* parent);
