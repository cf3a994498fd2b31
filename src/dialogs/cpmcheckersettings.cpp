/*
 * Ties a modal dialog to the project's CPMParameters through one table, kRows, which gives each
 * spin control its label, its range and the struct member it edits. showCheckerSettings copies the
 * project's values into the dialog, Create builds the controls and loads them, and onSave reads
 * them back through edited. A changed set reaches the project only through a CPMParametersCommand
 * handed to the document's command processor, which puts it in the undo history. Until then the
 * dialog works on copies, so Cancel has nothing to put back.
 */
#include "dialogs/cpmcheckersettings.h"

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/quorviaapp.h"
#include "project/projectdata.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPMCheckerSettings, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CPMCheckerSettings, wxDialog)
    EVT_BUTTON(wxID_SAVE, CPMCheckerSettings::onSave)
    EVT_BUTTON(wxID_HELP, CPMCheckerSettings::onHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    constexpr int kCheckerSettingsHelp = 1037;

    // The member pointer lets Create and edited run the same loop over the rows, one writing the
    // controls and the other reading them. The label is stored untranslated and goes through
    // wxGetTranslation when its control is made.
    struct RowInfo {
        const char* label;
        int minimum;
        int maximum;
        int32_t CPMParameters::*field;
    };

    // In the order of CPMCheckerSettings::Row.
    const RowInfo kRows[] = {
        {"Maximum Open Starts:", 1, 999, &CPMParameters::openstart},
        {"Maximum Open Finishes:", 1, 999, &CPMParameters::openfin},
        {"Excessive Free Float:", 1, 999, &CPMParameters::excessfloat},
        {"Excessive Total Float:", 1, 9999, &CPMParameters::excesstotalfloat},
        {"Excessive Duration:", 1, 999, &CPMParameters::excessdur},
        {"Excessive Lag:", 1, 999, &CPMParameters::excesslag},
        {"Maximum Constraints:", 0, 999, &CPMParameters::constraints},
        {"Minimum Percent Critical:", 0, 100, &CPMParameters::perclow},
        {"Maximum Percent Critical:", 0, 100, &CPMParameters::perchigh},
    };

}  // namespace

// Both sets are copied, so Do and Undo work after the dialog is gone. The true passed to wxCommand
// marks the step as undoable. The document and project are only pointed to and must still exist
// whenever the command runs.
CPMParametersCommand::CPMParametersCommand(wxDocument* document, ProjectData* project,
                                           const CPMParameters& before, const CPMParameters& after)
    : wxCommand(true, _("ZAV Ivizozi Settings")),
      document_(document),
      project_(project),
      before_(before),
      after_(after)
{
}

bool CPMParametersCommand::Do()
{
    return apply(after_);
}

bool CPMParametersCommand::Undo()
{
    return apply(before_);
}

bool CPMParametersCommand::apply(const CPMParameters& parameters)
{
    // A false result from Do makes the command processor discard the command instead of keeping it
    // in the history.
    if (!project_)
        return false;
    // The results of the last run stay as they are until the next run.
    project_->setCpmParameters(parameters);
    // Undo comes through here too: putting the former values back is also a change to the
    // document.
    if (document_)
        document_->Modify(true);
    return true;
}

CPMCheckerSettings::CPMCheckerSettings() = default;

CPMCheckerSettings::CPMCheckerSettings(const CPMParameters& parameters, ProjectView* view,
                                       wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    Create(parameters, view, parent, id, caption, pos, size, style);
}

bool CPMCheckerSettings::Create(const CPMParameters& parameters, ProjectView* view,
                                wxWindow* parent, wxWindowID id, const wxString& caption,
                                const wxPoint& pos, const wxSize& size, long style)
{
    parameters_ = parameters;
    view_ = view;
    // Keeps command events of the dialog's controls from travelling up to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Has to follow createControls, which fills spins_. The values loaded here replace the minimum
    // each control was created with.
    for (int row = 0; row < RowCount; ++row)
        spins_[row]->SetValue(parameters_.*kRows[row].field);
    return true;
}

void CPMCheckerSettings::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    sizer->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    for (int row = 0; row < RowCount; ++row) {
        const RowInfo& info = kRows[row];
        grid->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation(info.label)), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Ids follow the row: row 0 gets 10001 and row 8, the last, gets 10009.
        spins_[row] =
            new wxSpinCtrl(this, 10001 + row, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxSP_ARROW_KEYS, info.minimum, info.maximum, info.minimum);
        // One width for the column: the toolkit sizes a spin control by
        // the digits of its maximum, and 9999 would stand out.
        grid->Add(spins_[row], 0, wxEXPAND | wxALL, 5);
    }
    sizer->AddStretchSpacer(1);
    sizer->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_SAVE, _("&Save")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

CPMParameters CPMCheckerSettings::edited() const
{
    // Starting from the stored copy means that a member without a row would keep the value it had.
    CPMParameters parameters = parameters_;
    for (int row = 0; row < RowCount; ++row)
        parameters.*kRows[row].field = spins_[row]->GetValue();
    return parameters;
}

void CPMCheckerSettings::onSave(wxCommandEvent&)
{
    parameters_ = edited();
    wxDocument* document = view_ ? view_->GetDocument() : nullptr;
    ProjectData* project = view_ ? view_->project() : nullptr;
    if (document && project) {
        // The comparison is with what the project holds now, not with what the dialog was opened
        // on.
        if (parameters_ == project->cpmParameters()) {
            // Nothing to undo; saving still counts as a change of the project.
            document->Modify(true);
        } else if (wxCommandProcessor* processor = document->GetCommandProcessor()) {
            // The processor takes ownership of the command and calls Do at once, so the project
            // has the new values before the dialog closes.
            processor->Submit(
                new CPMParametersCommand(document, project, project->cpmParameters(), parameters_));
        }
    }
    // wxDialog closes by itself for its affirmative id, which is left at wxID_OK here, so Save has
    // to end the modal loop explicitly.
    EndModal(wxID_SAVE);
}

void CPMCheckerSettings::onHelp(wxCommandEvent&)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(kCheckerSettingsHelp);
}

bool showCheckerSettings(ProjectView& view, wxWindow* parent)
{
    ProjectData* project = view.project();
    if (!project)
        return false;
    const CPMParameters before = project->cpmParameters();
    CPMCheckerSettings dialog(before, &view, parent, 10000, _("ZAV Ivizozi Settings"),
                              wxDefaultPosition, wxSize(400, 300),
                              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    dialog.ShowModal();
    // The values are compared because the result of ShowModal would not tell the cases apart: Save
    // on unchanged values also ends with wxID_SAVE.
    return project->cpmParameters() != before;
}
