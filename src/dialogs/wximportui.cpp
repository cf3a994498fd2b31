/*
 * Puts the import engine's questions on screen and hands the answers back as plain values. An
 * option dialog is built on the stack, sized to its contents and run modally, and once accepted
 * its controls are read into a choice struct while the dialog still exists; a declined one gives
 * an empty optional. The progress window lives as long as the object startProgress() returns and
 * hides while another modal dialog is open. runImportWithDialogs() holds the dialogs' owner for
 * the length of one engine call.
 */
#include "dialogs/wximportui.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>

#include "app/mainquorviaframe.h"
#include "app/quorviaapp.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/importdlg.h"
#include "dialogs/importxerdlg.h"
#include "dialogs/p3importdialog.h"
#include "imex/importengine.h"

namespace {

// The progress of an import on screen. A question the import asks on the
// way (a dialog or a message box shown modally) would open under it and
// its window stays on top of the program's, so it steps aside while the
// question is open and comes back once it is answered.
class DialogProgress : public qrvimp::ImportProgress, private wxModalDialogHook {
public:
    // Made without a cancel button, so the import cannot be broken off from here; wxPD_AUTO_HIDE
    // takes the window away once the value reaches the maximum.
    DialogProgress(const wxString& title, const wxString& message, int maximum)
        : dialog_(title, message, maximum, nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE)
    {
        dialog_.SetSize(wxDefaultCoord, wxDefaultCoord, 300, 125, wxSIZE_USE_EXISTING);
        // The hook is registered only now that dialog_ exists, since Enter() and Exit() use it.
        // The base class takes the hook off the toolkit's list when it is destroyed.
        Register();
    }

    void update(int value, const wxString& message) override { dialog_.Update(value, message); }

private:
    // Called by the toolkit before a modal dialog is shown. Only the first question is remembered:
    // one opened from within it finds stepsAsideFor_ set and changes nothing.
    int Enter(wxDialog* question) override
    {
        // A message box that the toolkit parents to the progress window is
        // kept above it already.
        if (!stepsAsideFor_ && question != &dialog_ && question->GetParent() != &dialog_ &&
            dialog_.IsShown()) {
            stepsAsideFor_ = question;
            dialog_.Hide();
        }
        // wxID_NONE lets the question be shown as usual; another value would be taken as its
        // answer without showing it.
        return wxID_NONE;
    }

    void Exit(wxDialog* question) override
    {
        // A nested question closing must not bring the progress back over the one still open, so
        // only the dialog it was hidden for counts.
        if (question != stepsAsideFor_)
            return;
        stepsAsideFor_ = nullptr;
        dialog_.Show();
    }

    wxProgressDialog dialog_;
    wxDialog* stepsAsideFor_ = nullptr;
};

// Sized after what it holds now, no smaller than that, and centred on the
// window it belongs to: some of the dialogs take their texts and rows after
// their controls were made.
void fitToContents(wxDialog& dialog)
{
    wxSizer* sizer = dialog.GetSizer();
    if (!sizer)
        return;
    dialog.Layout();
    // This is the size of the whole window, borders and title included, so it fits both the
    // minimum and the size set below. Centring comes last because it depends on the final size.
    const wxSize least = sizer->ComputeFittingWindowSize(&dialog);
    dialog.SetMinSize(least);
    dialog.SetSize(least);
    dialog.Centre(wxBOTH);
}

}  // namespace

wxWindow* WxImportUi::dialogParent() const
{
    // The main window: the window on top when the import began may be
    // another one (the manual, say), hidden or at the screen's corner.
    if (QuorviaApp* app = quorviaAppIfAny())
        if (wxWindow* main = app->mainFrame(); main && main->IsShown())
            return main;
    return parent_;
}

std::optional<wxString> WxImportUi::chooseOpenFile(const wxString& message,
                                                   const wxString& wildcard)
{
    wxFileDialog dialog(dialogParent(), message, wxEmptyString, wxEmptyString, wildcard, wxFD_OPEN,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}

std::unique_ptr<qrvimp::ImportProgress> WxImportUi::startProgress(const wxString& title,
                                                                  const wxString& message,
                                                                  int maximum)
{
    return std::make_unique<DialogProgress>(title, message, maximum);
}

std::optional<qrvimp::XerChoice> WxImportUi::chooseXerOrganization(
    const std::vector<wxString>& codeTypes)
{
    ImportXerDlg dialog(
        codeTypes, dialogParent(), 10000, _("Import XER"), wxDefaultPosition, wxSize(400, 300),
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    fitToContents(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    qrvimp::XerChoice choice;
    // The WBS wins when both or neither of the two are chosen; only activity codes chosen alone
    // give ByActivityCodes.
    choice.organization = dialog.organizeByWbs() || !dialog.organizeByCodes()
                              ? qrvimp::XerOrganization::ByWbs
                              : qrvimp::XerOrganization::ByActivityCodes;
    choice.codeTypes = dialog.getSelectedCodes();
    return choice;
}

std::optional<qrvimp::P3Choice> WxImportUi::chooseP3Project(bool suretrak)
{
    // Without a store of its own to use, the dialog remembers the directory in the application's
    // settings.
    return chooseP3Project(suretrak, nullptr);
}

std::optional<qrvimp::P3Choice> WxImportUi::chooseP3Project(bool suretrak, SettingsStore* settings)
{
    p3ImportDialog dialog(dialogParent(), suretrak, 10000, _("Primavera 3 Import"),
                          wxDefaultPosition, wxSize(400, 300),
                          wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX, settings);
    fitToContents(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    qrvimp::P3Choice choice;
    // fn_str() gives the bytes in the encoding used for file names, which the engine's narrow
    // strings need.
    choice.projectName = std::string(dialog.getProjectName().fn_str());
    choice.directory = std::string(dialog.getProjectDirectory().fn_str());
    choice.organizeByCodes = dialog.activityCodesButton()->GetValue();
    choice.shortNamesOnly = !dialog.descriptionsButton()->GetValue();
    choice.scheduleAfterImport = dialog.scheduleCheckBox()->GetValue();
    return choice;
}

std::string WxImportUi::btrieveClientLibrary()
{
    QuorviaApp* app = quorviaAppIfAny();
    if (!app)
        return std::string();
    // A setting that is not there reads the same as having no application at all.
    return app->getSetting<std::string>("importer.btrieve.client_library").value_or(std::string());
}

std::optional<qrvimp::PrjconvImportChoice> WxImportUi::confirmPrjconvImport(
    const wxString& path, const mpp::project& model)
{
    ImportDlg dialog(dialogParent(), 10000, _("Import Options"), wxDefaultPosition,
                     wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    // The path and the model are handed over before loadProject(), and the size is taken after it,
    // when the contents are in place. The dialog gets a bare pointer: the caller's model has to
    // outlive the modal loop, which it does as this call's argument.
    dialog.setPath(path);
    dialog.setProject(&model);
    dialog.loadProject();
    fitToContents(dialog);
    // Only a cancel declines here; another closing result goes on with the options as they stand,
    // where the other dialogs insist on wxID_OK.
    if (dialog.ShowModal() == wxID_CANCEL)
        return std::nullopt;
    qrvimp::PrjconvImportChoice choice;
    choice.switches = dialog.getOptions();
    choice.calendars = dialog.getSelectedCalendars();
    // Left unset unless the dialog calls for a new base calendar, so the engine can tell the two
    // cases apart.
    if (dialog.needsNewBaseCalendar())
        choice.baseCalendar = dialog.getNewBaseCalendar();
    choice.scheduleAfterImport = dialog.scheduleAfterImport();
    return choice;
}

std::optional<qrvimp::CsvImportChoice> WxImportUi::chooseCsvMapping(const wxString& path)
{
    CsvImportDlg dialog(path, dialogParent(), 10000, _("Import CSV"), wxDefaultPosition,
                        wxSize(400, 300), wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    fitToContents(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    qrvimp::CsvImportChoice choice;
    choice.mapping = dialog.getAssignments();
    choice.hasColumnHeaders = dialog.headersBox()->GetValue();
    choice.firstLine = dialog.getFirstLineIndex();
    choice.hoursPerDay = dialog.workdayHours()->GetValue();
    choice.daysPerWeek = dialog.daysPerWeek()->GetValue();
    choice.daysPerYear = dialog.daysPerYear()->GetValue();
    choice.delimiter = dialog.getDelimiter();
    choice.scheduleAfterImport = dialog.scheduleBox()->GetValue();
    return choice;
}

qrvimp::ImportResult runImportWithDialogs(ProjectData& project, unsigned format, wxWindow* parent)
{
    WxImportUi ui(parent);
    return qrvimp::importNewProject(project, format, ui);
}
