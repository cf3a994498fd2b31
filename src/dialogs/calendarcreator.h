// The calendar editor: lists the calendars of one storepoint's schedule,
// adds, copies, renames and removes calendars, chooses the default one, and
// edits each calendar's non-work rules in its settings panel (a month view
// shading the non-work days, a button that makes the selected day non-work
// or work time, Repeat... for recurring non-work, and the seven weekdays of
// the work week). It edits working copies; OK hands the result (edit())
// to its opener, which puts it in place as one undoable change.
//
// calendarcreator.cpp holds the dialog, its list and OK; calendarsettings.cpp
// the settings panel.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <boost/date_time/gregorian/greg_date.hpp>
#include <boost/date_time/posix_time/ptime.hpp>

#include "command/calendarscommand.h"

namespace schedule {
class Calendar;
}
class ProjectView;
class Storepoint;
class wxBitmapButton;
class wxButton;
class wxCalendarEvent;
class wxCheckBox;
class wxGenericCalendarCtrl;
class wxListCtrl;
class wxListEvent;
class wxPanel;
class wxSpinCtrl;
class wxTextCtrl;

class CalendarCreator : public wxDialog {
public:
    using CalendarPtr = std::shared_ptr<schedule::Calendar>;

    enum : int {
        ID_SET_DEFAULT = 10000,
        ID_LIST = 10010,
        ID_ADD = 10011,
        ID_COPY = 10015,
        ID_REMOVE = 10016,
        ID_PANEL = 10018,
        ID_NAME = 10019,
        ID_MONTH = 10020,
        ID_DAY = 10021,
        ID_REPEAT = 10022,
        ID_SUNDAY = 10023,  // to 10029, Saturday
    };

    // One calendar shown: what the dialog edits, and the schedule's own
    // calendar (the same object for a calendar added here).
    struct Entry {
        CalendarPtr working;
        CalendarPtr stored;
    };

    CalendarCreator();
    CalendarCreator(const std::shared_ptr<Storepoint>& storepoint, wxWindow* parent,
                    wxWindowID id = 10009, const wxString& caption = _("Calendar Creator"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~CalendarCreator() override;

    bool Create(const std::shared_ptr<Storepoint>& storepoint, wxWindow* parent, wxWindowID id,
                const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    // What OK settled: the calendars to remove, the entries in list order
    // and the default calendar. Empty until OK.
    const CalendarEdit& edit() const { return edit_; }
    // Whether the edit changes the schedule's calendars at all.
    bool changesSchedule() const;

    // --- the list ---------------------------------------------------------
    std::size_t entryCount() const { return entries_.size(); }
    const Entry& entry(std::size_t index) const { return *entries_[index]; }
    // The entry of the selected list item, or null.
    Entry* selectedEntry() const;
    // Selects the list item `index` (-1: none) as a click would.
    void selectItem(long index);
    CalendarPtr defaultCalendar() const { return default_; }

    // --- the settings panel (calendarsettings.cpp) --------------------------
    // The day selected in the month view.
    boost::gregorian::date selectedDay() const;
    // Shows `day` in the month view, selected, as a click on it would.
    void chooseDay(const boost::gregorian::date& day);
    // Whether the month view shades `day` as non-work.
    bool isShaded(const boost::gregorian::date& day) const;

    wxListCtrl* listControl() const { return list_; }
    wxBitmapButton* addButton() const { return add_; }
    wxBitmapButton* copyButton() const { return copy_; }
    wxBitmapButton* removeButton() const { return remove_; }
    wxButton* defaultButton() const { return setDefault_; }
    wxPanel* settingsPanel() const { return panel_; }
    wxTextCtrl* nameControl() const { return name_; }
    wxGenericCalendarCtrl* monthControl() const { return month_; }
    wxButton* dayButton() const { return dayButton_; }
    wxButton* repeatButton() const { return repeat_; }
    wxCheckBox* weekdayBox(int weekday) const { return weekdays_[weekday]; }

private:
    void createControls();
    void fillList();
    // Widens the list's one column to the list and to the longest name.
    void fitNameColumn();
    void refreshSelection();
    long findItemOf(const Entry* entry) const;
    void appendEntry(const CalendarPtr& working, const CalendarPtr& stored);
    // Whether OK may go on; shows the refusal when not.
    bool namesAreUnique() const;
    bool calendarsHaveWork();
    // The control of the work week that gives the selected calendar work
    // days: its first weekday without work, or the month view whose days
    // the day button sets as workdays when every weekday has work.
    wxWindow* workDaysControl() const;

    void onListEndEdit(wxListEvent& event);
    void onListSelected(wxListEvent& event);
    void onListDeselected(wxListEvent& event);
    void onAdd(wxCommandEvent& event);
    void onCopy(wxCommandEvent& event);
    void onRemove(wxCommandEvent& event);
    void onSetDefault(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    void onName(wxCommandEvent& event);

    // The settings panel (calendarsettings.cpp).
    // Has the month view take the year typed into `year` once it is whole.
    void watchYearField(wxSpinCtrl& year);
    void setWeekdayBoxes(const schedule::Calendar* calendar);
    void shadeMonth();
    void relabelDayButton();
    // The selected day's period, midnight to the next midnight.
    bool selectedDayIsNonWork(const schedule::Calendar& calendar) const;
    void onWeekday(wxCommandEvent& event);
    void onDayButton(wxCommandEvent& event);
    void onRepeat(wxCommandEvent& event);
    void onMonthSelection(wxCalendarEvent& event);
    void onMonthPage(wxCalendarEvent& event);
    void onMonthIgnored(wxCalendarEvent& event);

    std::shared_ptr<Storepoint> storepoint_;
    CalendarPtr default_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<CalendarPtr> removed_;
    CalendarEdit edit_;

    wxListCtrl* list_ = nullptr;
    wxBitmapButton* add_ = nullptr;
    wxBitmapButton* copy_ = nullptr;
    wxBitmapButton* remove_ = nullptr;
    wxButton* setDefault_ = nullptr;
    wxPanel* panel_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxGenericCalendarCtrl* month_ = nullptr;
    wxButton* dayButton_ = nullptr;
    wxButton* repeat_ = nullptr;
    std::array<wxCheckBox*, 7> weekdays_{};

    wxDECLARE_DYNAMIC_CLASS(CalendarCreator);
    wxDECLARE_EVENT_TABLE();
};

// "Calendars..." of `view`, over `parent`: the editor on the storepoint the
// active layout shows; OK puts the edit in place as one undoable change and
// reschedules. True when OK changed the calendars.
bool showCalendarEditor(ProjectView& view, wxWindow* parent);
