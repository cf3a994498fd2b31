// The "Export Options" dialog shown before every export but the
// relationships: the format, and the pages of its settings (switches and
// calendars for MPX and MS Project XML, the task switches for CSV, the
// project name and WBS for XER, the project texts, code mapping and
// compatibility for SDEF). OK builds the format's export options
// (exportdlgoptions.cpp); the caller takes them.
#pragma once

#include <memory>
#include <vector>

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/container/flat_map.hpp>

#include "imex/exportoptions.h"
#include "imex/imexoption.h"
#include "imex/sdefexportoptions.h"

class ActivityManager;
class DialogBanner;
class ProjectData;
class wxButton;
class wxSizer;
class wxStaticBoxSizer;

class ExportDlg : public wxDialog {
public:
    // The SDEF text fields, in the order of their limits.
    enum SdefField : int { SdefName = 0, SdefIdentifier, SdefContract, SdefContractor };

    // Window identifiers of the controls that send events.
    enum : int {
        ID_FORMAT = 10001,
        ID_NOTEBOOK,
        ID_EXPORT_TASKS,
        ID_RELATIONSHIPS,
        ID_CALENDARS,
        ID_BASE_CALENDAR_BOX,
        ID_NEW_BASE_CALENDAR,
        ID_SDEF_NAME,
        ID_SDEF_IDENTIFIER,
        ID_SDEF_CONTRACT,
        ID_SDEF_CONTRACTOR,
        ID_MAPPING_LIST,
        ID_MAPPING_ROLE,
        ID_MAPPING_CODE,
        ID_MAPPING_ADD,
        ID_MAPPING_REMOVE,
    };

    using SwitchControls = boost::container::flat_map<ImExOption, const wxControl*>;
    using ControlSwitches = boost::container::flat_map<const wxControl*, ImExOption>;
    using CodeMappings =
        boost::container::flat_map<qrvexp::SdefExportOptions::CodeMapping, wxString>;

    ExportDlg();
    // `formatMask`: the one export format bit the dialog starts on.
    ExportDlg(ProjectData* project, wxWindow* parent, unsigned formatMask, wxWindowID id = 10000,
              const wxString& caption = "Export Options", const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxSize(400, 300),
              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~ExportDlg() override;

    bool Create(ProjectData* project, wxWindow* parent, unsigned formatMask, wxWindowID id,
                const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    // The options the last accepted OK built; the caller takes them.
    std::unique_ptr<qrvexp::ExportOptions> takeOptions() { return std::move(exportOptions_); }
    const qrvexp::ExportOptions* options() const { return exportOptions_.get(); }
    bool scheduleBeforeExport() const { return schedule_ && schedule_->GetValue(); }

    // The format bit of the chosen format; 0 when none is.
    unsigned selectedFormat() const;
    void selectFormat(unsigned format);
    bool needsNewBaseCalendar() const;
    wxString getNewBaseCalendar() const;
    const ImExSwitches& switches() const { return switches_; }
    const CodeMappings& codeMappings() const { return codeMappings_; }

    // Controls, for the program's own tests.
    wxChoice* formatChoice() const { return format_; }
    wxNotebook* notebook() const { return notebook_; }
    wxStaticText* nameLabel() const;
    wxStaticText* activityCount() const { return count_; }
    wxCheckBox* switchBox(ImExOption option) const;
    wxCheckListBox* calendarList() const { return calendars_; }
    wxStaticText* defaultCalendarLabel() const { return defaultCalendar_; }
    wxChoice* newBaseCalendarChoice() const { return newBase_; }
    bool baseCalendarWarningShown() const;
    wxListBox* taskList() const { return taskList_; }
    wxTextCtrl* xerProjectName() const { return xerName_; }
    wxTextCtrl* xerWbsShortName() const { return xerWbs_; }
    wxRadioButton* xerCodesAsWbs() const { return xerCodes_; }
    wxRadioButton* xerNoWbs() const { return xerNone_; }
    wxTextCtrl* sdefText(SdefField field) const { return sdefTexts_[field]; }
    wxStaticText* sdefCounter(SdefField field) const { return sdefCounters_[field]; }
    wxCheckBox* compatibilityBox(int index) const { return compatibility_[index]; }
    wxListCtrl* mappingList() const { return mappings_; }
    wxChoice* roleChoice() const { return role_; }
    wxChoice* codeChoice() const { return code_; }
    wxButton* addButton() const { return add_; }
    wxButton* removeButton() const { return remove_; }
    wxCheckBox* scheduleBox() const { return schedule_; }
    // The note on what the chosen format cannot carry, above its options.
    wxStaticText* formatNote() const { return formatNote_; }

private:
    // Layout and pages (exportdlg.cpp).
    wxWindow* createTasksPage();
    wxWindow* createCalendarsPage();
    wxWindow* createSwitchPage(const std::vector<std::pair<const char*, ImExOption>>& boxes,
                               int columns);
    wxWindow* createXerPage();
    wxWindow* createSdefPage();
    void showFormatPages(unsigned format);
    void mapOption(ImExOption option, const wxControl* control);
    void transferOptions(bool toControls);
    void loadProject();
    void updateBaseCalendarWarning();
    void updateLengthCounter(SdefField field);
    void updateAddButton();
    void updateRemoveButton();
    ActivityManager* schedule() const;
    wxString defaultCalendarName() const;

    void OnFormatChanged(wxCommandEvent& event);
    void OnExportTasks(wxCommandEvent& event);
    void OnBaseCalendar(wxCommandEvent& event);
    void OnCalendarTicked(wxCommandEvent& event);
    void OnSdefText(wxCommandEvent& event);
    void OnMappingChoice(wxCommandEvent& event);
    void OnMappingSelection(wxListEvent& event);
    void OnHelp(wxCommandEvent& event);

    // OK and the SDEF code mapping (exportdlgoptions.cpp).
    void OnOK(wxCommandEvent& event);
    void OnAddCodeMapping(wxCommandEvent& event);
    void OnRemoveCodeMapping(wxCommandEvent& event);
    void refreshCodeMappings();
    // Shows `message` as a refusal, with the keys on `field`, the field it
    // names, so that the user's next typing fills it; false.
    bool refuse(const wxString& message, wxWindow* field) const;
    std::unique_ptr<qrvexp::ExportOptions> xerOptions() const;
    std::unique_ptr<qrvexp::ExportOptions> sdefOptions() const;
    // Fills the calendar names and base calendar of MPX and MS Project XML
    // options; false when a replacement base calendar is wanted but none
    // is chosen.
    bool fillCalendars(qrvexp::PrjconvExportOptions& options);

    ProjectData* project_ = nullptr;
    bool savedRelationships_ = true;
    SwitchControls optionControls_;
    ControlSwitches controlOptions_;
    ImExSwitches switches_;
    CodeMappings codeMappings_;
    std::unique_ptr<qrvexp::ExportOptions> exportOptions_;

    std::unique_ptr<DialogBanner> banner_;
    wxStaticText* count_ = nullptr;
    wxChoice* format_ = nullptr;
    wxNotebook* notebook_ = nullptr;
    wxStaticText* formatNote_ = nullptr;
    wxCheckBox* schedule_ = nullptr;

    // The pages, built once and added to the notebook as the format wants.
    wxWindow* tasksPage_ = nullptr;
    wxWindow* calendarsPage_ = nullptr;
    wxWindow* projectPage_ = nullptr;
    wxWindow* defaultsPage_ = nullptr;
    wxWindow* currencyPage_ = nullptr;
    wxWindow* dateTimePage_ = nullptr;
    wxWindow* xerPage_ = nullptr;
    wxWindow* sdefPage_ = nullptr;
    // Each page's switch boxes.
    boost::container::flat_map<const wxWindow*, std::vector<std::pair<ImExOption, wxCheckBox*>>>
        pageBoxes_;

    wxCheckBox* exportTasks_ = nullptr;
    wxCheckBox* relationships_ = nullptr;
    wxListBox* taskList_ = nullptr;

    wxStaticText* defaultCalendar_ = nullptr;
    wxSizer* defaultCalendarRow_ = nullptr;
    wxCheckListBox* calendars_ = nullptr;
    wxStaticBoxSizer* warning_ = nullptr;
    wxChoice* newBase_ = nullptr;

    wxTextCtrl* xerName_ = nullptr;
    wxTextCtrl* xerWbs_ = nullptr;
    wxRadioButton* xerCodes_ = nullptr;
    wxRadioButton* xerNone_ = nullptr;

    wxTextCtrl* sdefTexts_[4] = {};
    wxStaticText* sdefCounters_[4] = {};
    wxSizer* sdefRows_ = nullptr;
    wxListCtrl* mappings_ = nullptr;
    wxChoice* role_ = nullptr;
    wxChoice* code_ = nullptr;
    wxButton* add_ = nullptr;
    wxButton* remove_ = nullptr;
    wxCheckBox* compatibility_[5] = {};

    wxDECLARE_DYNAMIC_CLASS(ExportDlg);
    wxDECLARE_EVENT_TABLE();
};
