// The non-work recurrence dialog: edits one recurring non-work rule of a
// work calendar (daily, weekly, monthly or yearly, every n units; monthly
// and yearly by day of the month or by the n-th weekday; ending never,
// after a number of occurrences or on a date). It works on a clone of the
// rule it is given; after OK getNonWork is the new rule built from the
// controls. The calendar editor's Repeat... button opens it.
#pragma once

#include <memory>

#include <wx/dialog.h>

namespace schedule {
class NonWork;
}
class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxPanel;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBox;
class wxStaticText;

class ScheduleDateGuard;

class CalendarRecurrence : public wxDialog {
public:
    enum : int {
        ID_FREQUENCY = 10001,
        ID_OPTIONS = 10003,
        ID_DAY_OF_MONTH = 10004,
        ID_SNAP = 10005,
        ID_DAY_OF_WEEK = 10006,
        ID_NTH = 10007,
        ID_WEEKDAY = 10008,
        ID_INTERVAL = 10009,
        ID_NEVER = 10012,
        ID_BY_DATE = 10013,
        ID_UNTIL = 10014,
        ID_AFTER = 10030,
        ID_COUNT = 10031,
    };
    enum Frequency : int { Daily, Weekly, Monthly, Yearly };

    CalendarRecurrence();
    // `rule`: a daily, weekly, monthly or yearly rule, or none for a new
    // monthly rule from today.
    CalendarRecurrence(const std::shared_ptr<schedule::NonWork>& rule, wxWindow* parent,
                       wxWindowID id = 10000, const wxString& caption = _("Non-Work Recurrence"),
                       const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300),
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CalendarRecurrence() override;

    bool Create(const std::shared_ptr<schedule::NonWork>& rule, wxWindow* parent, wxWindowID id,
                const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    // A rule of another kind (a weekday of the work week) is not edited
    // here: the dialog ends with Cancel at once.
    int ShowModal() override;

    // After OK, the rule built from the controls (a new object); otherwise
    // the unchanged clone.
    std::shared_ptr<schedule::NonWork> getNonWork() const { return rule_; }

    wxChoice* frequencyControl() const { return frequency_; }
    wxSpinCtrl* intervalControl() const { return interval_; }
    wxStaticText* unitText() const { return unit_; }
    wxStaticBox* optionsBox() const { return optionsBox_; }
    wxPanel* monthlyPanel() const { return monthlyPanel_; }
    wxRadioButton* dayOfMonthButton() const { return dayOfMonth_; }
    wxCheckBox* snapBox() const { return snap_; }
    wxRadioButton* dayOfWeekButton() const { return dayOfWeek_; }
    wxChoice* nthControl() const { return nth_; }
    wxChoice* weekdayControl() const { return weekday_; }
    wxRadioButton* neverButton() const { return never_; }
    wxRadioButton* afterButton() const { return after_; }
    wxSpinCtrl* countControl() const { return count_; }
    wxRadioButton* byDateButton() const { return byDate_; }
    wxDatePickerCtrl* untilControl() const { return until_; }

    // The steps the controls' events run; public so that a test can run
    // them after setting a control as the user's click would.
    void updateFrequency();
    void updateUnitLabel();
    void updateEnabling();

private:
    void createControls();
    void loadRule();
    void onFrequency(wxCommandEvent& event);
    void onInterval(wxSpinEvent& event);
    void onRadio(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

    std::shared_ptr<schedule::NonWork> rule_;
    bool supported_ = true;

    wxChoice* frequency_ = nullptr;
    wxStaticBox* optionsBox_ = nullptr;
    wxSpinCtrl* interval_ = nullptr;
    wxStaticText* unit_ = nullptr;
    wxPanel* monthlyPanel_ = nullptr;
    wxRadioButton* dayOfMonth_ = nullptr;
    wxCheckBox* snap_ = nullptr;
    wxRadioButton* dayOfWeek_ = nullptr;
    wxChoice* nth_ = nullptr;
    wxChoice* weekday_ = nullptr;
    wxRadioButton* never_ = nullptr;
    wxRadioButton* after_ = nullptr;
    wxSpinCtrl* count_ = nullptr;
    wxRadioButton* byDate_ = nullptr;
    wxDatePickerCtrl* until_ = nullptr;
    std::unique_ptr<ScheduleDateGuard> untilGuard_;

    wxDECLARE_DYNAMIC_CLASS(CalendarRecurrence);
    wxDECLARE_EVENT_TABLE();
};
