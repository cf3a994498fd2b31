// The MPX and MS Project XML import dialog: what the file holds (its
// project's name, its tasks and calendars), what its format cannot carry,
// and whether tasks and their relationships are imported and the new
// project is scheduled at once.
#pragma once

#include <memory>
#include <vector>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "dialogs/switchcheckboxes.h"
#include "imex/imexoption.h"

class DialogBanner;

namespace mpp {
struct project;
}

class ImportDlg : public wxDialog {
public:
    // Window identifiers of the controls.
    enum : int {
        ID_NOTEBOOK = 10001,
        ID_IMPORT_TASKS = 10002,
        ID_RELATIONSHIPS = 10003,
        ID_TASK_LIST = 10004,
        ID_SCHEDULE = 10005,
    };

    ImportDlg();
    ImportDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    ~ImportDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    // The file and its model (not owned; it outlives the dialog).
    void setPath(const wxString& path) { path_ = path; }
    void setProject(const mpp::project* model) { model_ = model; }
    // Fills the dialog from the model; nothing without one.
    void loadProject();

    // Every switch: the two boxes' and the others as they came.
    ImExSwitches getOptions() const { return switches_; }
    // The file's calendars, by name.
    std::vector<wxString> getSelectedCalendars() const { return calendars_; }
    // Every calendar of the file is imported, its base calendar with them.
    bool needsNewBaseCalendar() const { return false; }
    wxString getNewBaseCalendar() const { return wxString(); }
    bool scheduleAfterImport() const { return schedule_ && schedule_->GetValue(); }

    // true: from the switches to the boxes; false: back.
    void transferOptions(bool toControls);

    wxCheckBox* importTasksBox() const { return importTasks_; }
    wxCheckBox* relationshipsBox() const { return relationships_; }
    wxCheckBox* scheduleBox() const { return schedule_; }
    wxListBox* taskList() const { return tasks_; }
    wxNotebook* notebook() const { return notebook_; }
    wxStaticText* nameLabel() const;
    wxStaticText* taskCount() const { return taskCount_; }
    wxStaticText* calendarCount() const { return calendarCount_; }
    // The notes of the format shown on the Information page.
    bool showsMpxNotes() const;
    // The texts of the Information page shown for the file's format, its
    // introduction first, each as one line.
    std::vector<wxString> shownNotes() const;

private:
    void onOk(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    // The last three characters of the path, in upper case, are `ext`.
    bool pathEndsWith(const wxString& ext) const;

    const mpp::project* model_ = nullptr;
    wxString path_;
    std::unique_ptr<DialogBanner> banner_;
    wxStaticText* taskCount_ = nullptr;
    wxStaticText* calendarCount_ = nullptr;
    wxNotebook* notebook_ = nullptr;
    wxPanel* information_ = nullptr;
    std::vector<wxStaticText*> mpxNotes_;
    std::vector<wxStaticText*> xmlNotes_;
    wxCheckBox* importTasks_ = nullptr;
    wxCheckBox* relationships_ = nullptr;
    wxListBox* tasks_ = nullptr;
    wxCheckBox* schedule_ = nullptr;
    SwitchCheckBoxes boxes_;
    ImExSwitches switches_;
    std::vector<wxString> calendars_;

    wxDECLARE_DYNAMIC_CLASS(ImportDlg);
    wxDECLARE_EVENT_TABLE();
};
