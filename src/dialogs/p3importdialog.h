// The P3 and SureTrak import's chooser: the project directory, one project
// of it (listed by its ACC.P3 file, described by its DIR.P3 title), the
// default organization, how activity codes are named, and whether to
// schedule afterwards. Remembers the last directory in the settings.
#pragma once

#include <optional>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

class SettingsStore;

class p3ImportDialog : public wxDialog {
public:
    enum : int {
        ID_DIRECTORY = 10001,
        ID_BROWSE = 10002,
        ID_SCHEDULE = 10003,
        ID_BY_CODES = 10004,
        ID_PROJECTS = 10005,
        ID_BY_WBS = 10006,
        ID_DESCRIPTIONS = 10007,
        ID_SHORT_NAMES = 10008,
    };

    static constexpr int kHelpSection = 1033;

    p3ImportDialog();
    // `settings` holds the remembered directory; null: the application's.
    p3ImportDialog(wxWindow* parent, bool suretrak, wxWindowID id, const wxString& caption,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX,
                   SettingsStore* settings = nullptr);

    bool Create(wxWindow* parent, bool suretrak, wxWindowID id, const wxString& caption,
                const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    // Set when the user pressed Import.
    wxString getProjectName() const { return projectName_; }
    wxString getProjectDirectory() const { return projectDirectory_; }

    // The settings key of the remembered directory.
    const char* settingsKey() const;

    wxTextCtrl* directoryControl() const { return directory_; }
    wxListCtrl* projectList() const { return projects_; }
    wxRadioButton* activityCodesButton() const { return byCodes_; }
    wxRadioButton* wbsButton() const { return byWbs_; }
    wxRadioButton* descriptionsButton() const { return descriptions_; }
    wxRadioButton* shortNamesButton() const { return shortNames_; }
    wxCheckBox* scheduleCheckBox() const { return schedule_; }
    wxButton* importButton() const { return import_; }
    wxButton* helpButton() const { return help_; }
    wxStaticBox* directoryBox() const { return directoryBox_; }
    bool isSuretrak() const { return suretrak_; }
    // The chosen row, -1 while none is.
    long selectedRow() const { return selectedRow_; }

private:
    void onIdle(wxIdleEvent& event);
    void onDirectoryChanged(wxCommandEvent& event);
    void onBrowse(wxCommandEvent& event);
    void onProjectSelected(wxListEvent& event);
    void onImport(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);

    void listProjects(const wxString& directory);
    void fillDescriptionColumn();
    std::optional<wxString> readSetting() const;
    void writeSetting(const wxString& value);

    wxStaticBox* directoryBox_ = nullptr;
    wxTextCtrl* directory_ = nullptr;
    wxButton* browse_ = nullptr;
    wxListCtrl* projects_ = nullptr;
    wxRadioButton* byCodes_ = nullptr;
    wxRadioButton* byWbs_ = nullptr;
    wxRadioButton* descriptions_ = nullptr;
    wxRadioButton* shortNames_ = nullptr;
    wxCheckBox* schedule_ = nullptr;
    wxButton* import_ = nullptr;
    wxButton* help_ = nullptr;
    bool suretrak_ = false;
    long selectedRow_ = -1;
    int sizedWidth_ = -1;
    wxString projectName_;
    wxString projectDirectory_;
    SettingsStore* settings_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(p3ImportDialog);
    wxDECLARE_EVENT_TABLE();
};

// The project names of a directory's P3 files, in the order given: the four
// characters of each file name whose name ends in exactly "ACC.P3", each
// name once whatever its case.
std::vector<wxString> p3ProjectNames(const std::vector<wxString>& fileNames);
