// Starts a progress update: the date up to which progress will be recorded
// (with a gauge showing where it falls between the project's start and
// finish), and whether the update goes onto a new storepoint of a given
// name. The dialog changes nothing; its opener submits the command.
#pragma once

#include <memory>

#include <wx/dialog.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

class ProjectView;
class ScheduleDateGuard;
class wxCheckBox;
class wxDateEvent;
class wxDatePickerCtrl;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

class BeginUpdateDlg : public wxDialog {
public:
    BeginUpdateDlg();
    ~BeginUpdateDlg() override;
    BeginUpdateDlg(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                   const wxString& caption = _("Update"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300),
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The picked day at midnight.
    boost::posix_time::ptime updateDate() const;
    bool createStorepoint() const;
    wxString storepointName() const;

    wxDatePickerCtrl* datePicker() const { return date_; }
    wxGauge* gauge() const { return gauge_; }
    wxCheckBox* createBox() const { return create_; }
    wxTextCtrl* nameField() const { return name_; }
    wxStaticText* dataDateLabel() const { return dataDate_; }

    // Places the picked date between the project's start and finish.
    void updateGauge();

private:
    void createControls();
    void onDateChanged(wxDateEvent& event);
    void onCreateToggled(wxCommandEvent& event);
    // "Begin Update" with a date a schedule cannot hold is refused.
    void onBegin(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    wxGauge* gauge_ = nullptr;
    wxDatePickerCtrl* date_ = nullptr;
    wxStaticText* dataDate_ = nullptr;
    wxCheckBox* create_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    std::unique_ptr<ScheduleDateGuard> dateGuard_;

    wxDECLARE_DYNAMIC_CLASS(BeginUpdateDlg);
    wxDECLARE_EVENT_TABLE();
};

// Schedule > Begin Update: the dialog, then on "Begin Update" one undoable
// Begin Update command.
void showBeginUpdate(ProjectView& view, wxWindow* parent);
