// The ZAV Ivizozi settings dialog: the nine thresholds the schedule checker
// judges the schedule by. Save stores them in the project as one undoable
// change; nothing is checked again until the checker next runs.
#pragma once

#include <array>

#include <wx/cmdproc.h>
#include <wx/dialog.h>

#include "model/cpmchecker.h"

class ProjectData;
class wxDocument;
class ProjectView;
class wxSpinCtrl;

// Puts the thresholds in place; Undo puts back the former ones.
class CPMParametersCommand : public wxCommand {
public:
    CPMParametersCommand(wxDocument* document, ProjectData* project, const CPMParameters& before,
                         const CPMParameters& after);

    bool Do() override;
    bool Undo() override;

private:
    bool apply(const CPMParameters& parameters);

    wxDocument* document_;
    ProjectData* project_;
    CPMParameters before_;
    CPMParameters after_;
};

class CPMCheckerSettings : public wxDialog {
public:
    // The rows, top to bottom.
    enum Row : int {
        OpenStarts,
        OpenFinishes,
        FreeFloat,
        TotalFloat,
        Duration,
        Lag,
        Constraints,
        PercentLow,
        PercentHigh,
        RowCount
    };

    CPMCheckerSettings();
    CPMCheckerSettings(const CPMParameters& parameters, ProjectView* view, wxWindow* parent,
                       wxWindowID id = 10000, const wxString& caption = _("ZAV Ivizozi Settings"),
                       const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300),
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool Create(const CPMParameters& parameters, ProjectView* view, wxWindow* parent, wxWindowID id,
                const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    wxSpinCtrl* spin(Row row) const { return spins_[row]; }
    // The thresholds as the controls show them.
    CPMParameters edited() const;

private:
    void createControls();
    void onSave(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);

    std::array<wxSpinCtrl*, RowCount> spins_{};
    ProjectView* view_ = nullptr;
    CPMParameters parameters_;

    wxDECLARE_DYNAMIC_CLASS(CPMCheckerSettings);
    wxDECLARE_EVENT_TABLE();
};

// "ZAV Ivizozi Settings..." of `view`, over `parent`: true when Save
// changed the thresholds.
bool showCheckerSettings(ProjectView& view, wxWindow* parent);
