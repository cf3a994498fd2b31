// The CSV import's mapping dialog: which field of the file feeds which
// activity property, whether the file has a header line, where the data
// begins, how fields are separated, how durations convert, and whether to
// schedule after the import. It reads the file's first line to offer its
// fields by name or by number.
#pragma once

#include <string>
#include <unordered_map>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <boost/container/flat_map.hpp>

#include "imex/csvcolumns.h"

class wxChoice;
class FieldListCtrl;

class CsvImportDlg : public wxDialog {
public:
    // Window identifiers of the controls; a row's choice is kFirstChoice
    // plus the row's index.
    enum : int {
        ID_TAB = 10001,
        ID_SCHEDULE = 10002,
        ID_COMMA = 10003,
        ID_HEADERS = 10004,
        ID_SPACE = 10005,
        ID_WORKDAY_HOURS = 10006,
        ID_BEGIN_LINE = 10007,
        ID_FIELD_LIST = 10008,
        ID_DAYS_PER_WEEK = 10009,
        ID_DAYS_PER_YEAR = 10010,
        kFirstChoice = 20001,
    };

    // The properties offered, in row order, with their names.
    static const std::vector<std::pair<qrvimp::csv_column, const char*>>& targets();

    CsvImportDlg();
    CsvImportDlg(const wxString& path, wxWindow* parent, wxWindowID id, const wxString& caption,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool Create(const wxString& path, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos, const wxSize& size, long style);

    // Property to field number (from 1), 0 for "< Not Assigned >": what
    // the choices show. A field the first line lacks under the delimiter
    // chosen is shown, and taken, as not assigned; the choice made for it
    // comes back with the delimiter that finds the field again.
    qrvimp::CsvMapping getAssignments() const;
    // "Begin at line" less one, not below 0: the first line to import.
    int getFirstLineIndex() const;
    // ',' for "Comma (,)", a tab for "Tab", a blank for "Space".
    char getDelimiter() const;

    wxCheckBox* headersBox() const { return headers_; }
    wxSpinCtrl* beginLine() const { return beginLine_; }
    wxRadioButton* commaButton() const { return comma_; }
    wxRadioButton* tabButton() const { return tab_; }
    wxRadioButton* spaceButton() const { return space_; }
    wxCheckBox* scheduleBox() const { return schedule_; }
    wxSpinCtrl* workdayHours() const { return workdayHours_; }
    wxSpinCtrl* daysPerWeek() const { return daysPerWeek_; }
    wxSpinCtrl* daysPerYear() const { return daysPerYear_; }
    // The choice of a row; null when the rows are not built.
    wxChoice* fieldChoice(int row) const;

private:
    void createControls();
    // Reads the first line when it is not read yet, then rebuilds the rows.
    void fillFieldRows();
    // False when the file cannot be opened.
    bool readFirstLine();

    void onHeadersToggled(wxCommandEvent& event);
    void onBeginLineChanged(wxSpinEvent& event);
    void onWorkdaysPerWeekChanged(wxSpinEvent& event);
    void onWorkdaysPerYearChanged(wxSpinEvent& event);
    void onImport(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    void onDelimiterChanged(wxCommandEvent& event);
    void onFieldChosen(wxCommandEvent& event);

    FieldListCtrl* fieldList_ = nullptr;
    wxCheckBox* headers_ = nullptr;
    wxSpinCtrl* beginLine_ = nullptr;
    wxRadioButton* comma_ = nullptr;
    wxRadioButton* tab_ = nullptr;
    wxRadioButton* space_ = nullptr;
    wxCheckBox* schedule_ = nullptr;
    wxSpinCtrl* workdayHours_ = nullptr;
    wxSpinCtrl* daysPerWeek_ = nullptr;
    wxSpinCtrl* daysPerYear_ = nullptr;

    wxString path_;
    int fieldCount_ = 0;
    std::unordered_map<int, std::string> fields_;
    int rememberedBeginLine_ = 1;
    // The field chosen for each property, kept whatever the delimiter.
    qrvimp::CsvMapping assignments_;
    bool yearSetByUser_ = false;

    wxDECLARE_DYNAMIC_CLASS(CsvImportDlg);
    wxDECLARE_EVENT_TABLE();
};
