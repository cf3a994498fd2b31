// The find activity dialog: looks up the activities the active layout
// shows by identifier, description or one of six dates, and makes the
// chosen one the view's only selected activity, centred on the chart. It
// changes nothing in the project.
#pragma once

#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <boost/date_time/gregorian/greg_date.hpp>

class Activity;
class MilestoneDays;
class ProjectView;
class ScheduleDateGuard;
class wxBoxSizer;
class wxDateEvent;
class wxDatePickerCtrl;
class wxKeyEvent;
class wxListCtrl;
class wxListEvent;
class wxRadioBox;
class wxTextCtrl;

class FindActDlg : public wxDialog {
public:
    enum : int {
        ID_FIELD = 10001,
        ID_TEXT = 10002,
        ID_SEARCH = 10003,
        ID_LIST = 10004,
        ID_DATE = 10005,
    };
    // The choices of the field box.
    enum Field : int {
        ById,
        ByDescription,
        ByEarlyStart,
        ByEarlyFinish,
        ByLateStart,
        ByLateFinish,
        ByActualStart,
        ByActualFinish,
    };

    FindActDlg();
    ~FindActDlg() override;
    FindActDlg(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
               const wxString& caption = _("Find Activity"), const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxSize(400, 300),
               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos, const wxSize& size, long style);

    // Fills the list with the matches of the controls' search. A date no
    // schedule can hold is refused instead, the list left as it was.
    void search();

    wxRadioBox* fieldControl() const { return field_; }
    wxTextCtrl* textControl() const { return text_; }
    wxDatePickerCtrl* dateControl() const { return date_; }
    wxListCtrl* listControl() const { return list_; }

private:
    void createControls();
    void showFieldInput();
    // Selects the activity of the selected row alone and centres it; false
    // without a selected row.
    bool goToSelected(int mask);
    void onField(wxCommandEvent& event);
    void onSearch(wxCommandEvent& event);
    void onActivated(wxListEvent& event);
    void onOk(wxCommandEvent& event);
    void onDateChanged(wxDateEvent& event);
    void onDateKey(wxKeyEvent& event);

    ProjectView* view_ = nullptr;
    wxRadioBox* field_ = nullptr;
    wxBoxSizer* row_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxDatePickerCtrl* date_ = nullptr;
    wxListCtrl* list_ = nullptr;
    std::unique_ptr<ScheduleDateGuard> dateGuard_;

    wxDECLARE_DYNAMIC_CLASS(FindActDlg);
    wxDECLARE_EVENT_TABLE();
};

// Whether `activity` matches the search of `field` for `text` (identifier
// or description, any case, anywhere) or the day `day` (midnight), a
// milestone's day named by `days` as the table names it.
bool findActivityMatches(const Activity& activity, int field, const wxString& text,
                         const boost::gregorian::date& day, const MilestoneDays& days);

// "Find Activity..." of `view`, over `parent`.
void findActivity(ProjectView& view, wxWindow* parent);
