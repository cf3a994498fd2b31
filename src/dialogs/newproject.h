// The New Project dialog: the title, description, start date and default
// calendar a new project starts from. The document reads the fields after
// OK; Cancel abandons the new project.
#pragma once

#include <memory>
#include <optional>

#include <wx/dialog.h>
#include <boost/date_time/gregorian/greg_date.hpp>

#include "app/shellhooks.h"

class ScheduleDateGuard;
class wxChoice;
class wxDateEvent;
class wxDatePickerCtrl;
class wxStaticBitmap;
class wxTextCtrl;

class NewProject : public wxDialog {
public:
    enum : int { ID_TITLE = 10001, ID_DESCRIPTION = 10002, ID_CALENDAR = 10003, ID_START = 10004 };

    NewProject();
    ~NewProject() override;
    // Opens on today (00:00), the "5 Day" calendar and empty texts.
    NewProject(wxWindow* parent, wxWindowID id = 10000, const wxString& caption = _("New Project"),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    wxString title() const;
    wxString description() const;
    // Today when the field holds no date a schedule can hold.
    boost::gregorian::date projectStart() const;
    // "5 Day", "6 Day" or "7 Day".
    wxString calendarName() const;
    NewProjectChoice choice() const;

    wxTextCtrl* titleControl() const { return title_; }
    wxTextCtrl* descriptionControl() const { return description_; }
    wxDatePickerCtrl* startControl() const { return start_; }
    wxChoice* calendarControl() const { return calendar_; }

private:
    void createControls();
    void onOk(wxCommandEvent& event);
    void onStartChanged(wxDateEvent& event);

    wxStaticBitmap* picture_ = nullptr;
    wxTextCtrl* title_ = nullptr;
    wxTextCtrl* description_ = nullptr;
    wxDatePickerCtrl* start_ = nullptr;
    wxChoice* calendar_ = nullptr;
    std::unique_ptr<ScheduleDateGuard> startGuard_;

    wxDECLARE_DYNAMIC_CLASS(NewProject);
    wxDECLARE_EVENT_TABLE();
};

// The document's question for a new project: the dialog as a child of
// `parent`; nothing for Cancel.
std::optional<NewProjectChoice> askNewProject(wxWindow* parent);
