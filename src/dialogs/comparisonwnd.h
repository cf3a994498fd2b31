// Edits the active layout's comparison list: the storepoints whose bars the
// bar chart draws beside those of the layout's own storepoint (the key
// comparison, labelled "Active"), each in its colour and under its display
// name, in list order. It edits a copy; OK with a change writes it back as
// one step of the project's history (ComparisonsCommand: the comparison bar
// styles rebuilt, the views updated, the project marked changed).
#pragma once

#include <deque>
#include <vector>

#include <wx/dialog.h>

#include "layout/comparison.h"

class FieldListCtrl;
class ProjectView;
class Storepoint;
class wxButton;
class wxChoice;

class ComparisonWnd : public wxDialog {
public:
    ComparisonWnd();
    // Throws std::runtime_error when the active layout has no "Bar
    // Activity" style (the default colour comes from it).
    ComparisonWnd(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                  const wxString& caption = _("Comparisons"),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                const wxString& caption = _("Comparisons"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    wxString addComparisonRow(const Comparison& entry);
    int nextColourButtonId();
    void updateButtons(int position);
    void fillStorepointChoice();

    const std::deque<Comparison>& workingList() const { return working_; }
    const std::vector<std::shared_ptr<Storepoint>>& available() const { return available_; }
    wxChoice* storepointChoice() const { return choice_; }
    FieldListCtrl* list() const { return list_; }
    wxButton* button(int id) const;
    wxColour defaultColour() const { return defaultColour_; }

    void onAdd(wxCommandEvent& event);
    void onRemove(wxCommandEvent& event);
    void onMoveUp(wxCommandEvent& event);
    void onMoveDown(wxCommandEvent& event);
    void onClear(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);
    // A colour button's click once the user has chosen `colour`.
    void colourChosen(wxWindow* button);

private:
    void createControls();
    void onRowSelected(wxCommandEvent& event);
    void onColourButton(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    bool isKey(const Comparison& entry) const;
    int selectedPosition() const;
    // Where the keys go when a button that holds them goes grey: the
    // name of the selected row (else of the first), in the list.
    wxWindow* keysTarget() const;

    ProjectView* view_ = nullptr;
    wxChoice* choice_ = nullptr;
    FieldListCtrl* list_ = nullptr;
    std::vector<std::shared_ptr<Storepoint>> available_;
    std::deque<Comparison> working_;
    wxColour defaultColour_;
    int colourId_ = 12000;

    wxDECLARE_DYNAMIC_CLASS(ComparisonWnd);
    wxDECLARE_EVENT_TABLE();
};

// Schedule > Compare Storepoints...: a window that cannot be built is
// reported, never let out of the menu handler.
void showComparisons(ProjectView& view, wxWindow* parent);
