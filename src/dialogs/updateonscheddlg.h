// Asks for the new data date of an update on schedule: today, a number of
// days, weeks, months or years after the current data date, or a picked
// date. The dialog changes nothing; its opener submits the command.
#pragma once

#include <memory>

#include <wx/dialog.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

class ProjectView;
class ScheduleDateGuard;
class wxChoice;
class wxDateEvent;
class wxDatePickerCtrl;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

class UpdateOnSchedDlg : public wxDialog {
public:
    UpdateOnSchedDlg();
    ~UpdateOnSchedDlg() override;
    UpdateOnSchedDlg(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                     const wxString& caption = _("Update on Schedule"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The chosen date; not-a-date-time until OK.
    const boost::posix_time::ptime& dataDate() const { return newDataDate_; }

    wxRadioButton* todayOption() const { return today_; }
    wxRadioButton* offsetOption() const { return offset_; }
    wxRadioButton* dateOption() const { return dateOption_; }
    wxSpinCtrl* countControl() const { return count_; }
    wxChoice* unitChoice() const { return unit_; }
    wxDatePickerCtrl* datePicker() const { return date_; }
    wxStaticText* todayResult() const { return todayResult_; }
    wxStaticText* offsetResult() const { return offsetResult_; }
    wxStaticText* dateResult() const { return dateResult_; }

    void updateDates();

private:
    void createControls();
    // The date of the selected option, at midnight.
    boost::posix_time::ptime chosenDate() const;
    boost::posix_time::ptime offsetDate() const;
    boost::posix_time::ptime pickedDate() const;
    boost::posix_time::ptime currentDataDate() const;
    wxString formatted(const boost::posix_time::ptime& t) const;
    void onRadio(wxCommandEvent& event);
    void onCountChanged(wxSpinEvent& event);
    void onUnitChosen(wxCommandEvent& event);
    void onDateChanged(wxDateEvent& event);
    void onOK(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    boost::posix_time::ptime newDataDate_;
    wxStaticText* dataDateLabel_ = nullptr;
    wxRadioButton* today_ = nullptr;
    wxStaticText* todayResult_ = nullptr;
    wxRadioButton* offset_ = nullptr;
    wxSpinCtrl* count_ = nullptr;
    wxChoice* unit_ = nullptr;
    wxStaticText* offsetResult_ = nullptr;
    wxRadioButton* dateOption_ = nullptr;
    wxDatePickerCtrl* date_ = nullptr;
    wxStaticText* dateResult_ = nullptr;
    std::unique_ptr<ScheduleDateGuard> dateGuard_;

    wxDECLARE_DYNAMIC_CLASS(UpdateOnSchedDlg);
    wxDECLARE_EVENT_TABLE();
};

// Schedule > Update on Schedule: the dialog, then on OK one undoable Update
// on Schedule command.
void showUpdateOnSchedule(ProjectView& view, wxWindow* parent);
