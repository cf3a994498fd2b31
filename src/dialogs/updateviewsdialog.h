// The scheduling options of the active layout: the method ("Status on
// Master" or "Status on Current"), under status on current "Retained
// Logic" or "Progress Override", and "Work Remaining Mode". The dialog only
// shows and edits the choices; showSchedulingOptions reads and writes them.
//
// Each pair of radio buttons is one toolkit group, so the toolkit keeps the
// pair exclusive (a lone radio button cannot be cleared on GTK).
#pragma once

#include <wx/dialog.h>

class ProjectView;
class wxCheckBox;
class wxPanel;
class wxRadioButton;

class UpdateViewsDialog : public wxDialog {
public:
    UpdateViewsDialog();
    UpdateViewsDialog(bool statusOnMaster, bool retainedLogic, bool workRemaining,
                      wxWindow* parent, wxWindowID id = 11200,
                      const wxString& caption = _("Scheduling Options"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    wxRadioButton* statusOnMasterButton() const { return master_; }
    wxRadioButton* statusOnCurrentButton() const { return current_; }
    wxRadioButton* retainedLogicButton() const { return retained_; }
    wxRadioButton* progressOverrideButton() const { return override_; }
    wxCheckBox* workRemainingBox() const { return workRemaining_; }
    wxPanel* logicPanel() const { return panel_; }

private:
    void createControls();
    // Widens the dialog so that the title bar shows all of `caption`.
    void keepCaptionWhole(const wxString& caption);
    void onStatusOnMaster(wxCommandEvent& event);
    void onStatusOnCurrent(wxCommandEvent& event);
    void onRetainedLogic(wxCommandEvent& event);
    void onProgressOverride(wxCommandEvent& event);

    wxRadioButton* master_ = nullptr;
    wxRadioButton* current_ = nullptr;
    wxPanel* panel_ = nullptr;
    wxRadioButton* retained_ = nullptr;
    wxRadioButton* override_ = nullptr;
    wxCheckBox* workRemaining_ = nullptr;
    bool openedOnMaster_ = true;
    // Set by the first selection of "Status on Master" that the dialog
    // refuses when it was opened on status on current.
    bool refusedOnce_ = false;

    wxDECLARE_DYNAMIC_CLASS(UpdateViewsDialog);
    wxDECLARE_EVENT_TABLE();
};

// Schedule > Scheduling Options...: on OK the active layout takes the five
// choices and the views are re-organised (no rescheduling).
void showSchedulingOptions(ProjectView& view, wxWindow* parent);
