// The date choice dialog: a prompt beside a date picker, handing the
// chosen day back through its opener's time variable. The chart's "Lag
// (A to B) To..." item uses it to give a relationship the lag that makes
// its successor's end reach a chosen day.
#pragma once

#include <memory>

#include <wx/dialog.h>
#include <boost/date_time/posix_time/ptime.hpp>

class ProjectView;
class Relationship;
class ScheduleDateGuard;
class wxDateEvent;
class wxDatePickerCtrl;
class wxStaticText;

class FindCalendar : public wxDialog {
public:
    enum : int { ID_DATE = 10001 };

    FindCalendar();
    ~FindCalendar() override;
    // `time` is the opener's variable; an unset one becomes today's
    // midnight at once. The picker shows its day.
    FindCalendar(boost::posix_time::ptime* time, const wxString& prompt, wxWindow* parent,
                 wxWindowID id = wxID_ANY, const wxString& caption = _("Lag To..."),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool Create(boost::posix_time::ptime* time, const wxString& prompt, wxWindow* parent,
                wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);

    wxDatePickerCtrl* dateControl() const { return picker_; }
    wxStaticText* promptControl() const { return promptText_; }

private:
    void createControls();
    void onOk(wxCommandEvent& event);
    void onDateChanged(wxDateEvent& event);

    boost::posix_time::ptime* time_ = nullptr;
    wxString prompt_;
    wxStaticText* promptText_ = nullptr;
    wxDatePickerCtrl* picker_ = nullptr;
    std::unique_ptr<ScheduleDateGuard> dateGuard_;

    wxDECLARE_DYNAMIC_CLASS(FindCalendar);
    wxDECLARE_EVENT_TABLE();
};

// Asks for a day over `parent`: true after OK, `time` then that day at
// midnight.
bool chooseDate(wxWindow* parent, boost::posix_time::ptime& time, const wxString& prompt,
                const wxString& caption);

// "Lag (A to B) To...": asks for the day the relationship's successor end
// should reach and, when the lag that reaches it from the predecessor's
// end (work time in the successor's calendar) differs, submits the change
// as one undoable command. True when the relationship changed.
bool lagRelationshipTo(ProjectView& view, const Relationship& relationship, wxWindow* parent);
