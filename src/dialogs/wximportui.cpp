#include "dialogs/wximportui.h"

#include <wx/filedlg.h>
#include <wx/progdlg.h>

#include "dialogs/csvimportdlg.h"
#include "dialogs/importxerdlg.h"
#include "imex/importengine.h"

namespace {

class DialogProgress : public qrvimp::ImportProgress {
public:
    DialogProgress(const wxString& title, const wxString& message)
        : dialog_(title, message, 100, nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE)
    {
        dialog_.SetSize(wxDefaultCoord, wxDefaultCoord, 300, 125, wxSIZE_USE_EXISTING);
    }

    void update(int value, const wxString& message) override { dialog_.Update(value, message); }

private:
    wxProgressDialog dialog_;
};

}  // namespace

std::optional<wxString> WxImportUi::chooseOpenFile(const wxString& message,
                                                   const wxString& wildcard)
{
    wxFileDialog dialog(parent_, message, wxEmptyString, wxEmptyString, wildcard, wxFD_OPEN,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}

std::unique_ptr<qrvimp::ImportProgress> WxImportUi::startProgress(const wxString& title,
                                                                  const wxString& message)
{
    return std::make_unique<DialogProgress>(title, message);
}

std::optional<qrvimp::XerChoice> WxImportUi::chooseXerOrganization(
    const std::vector<wxString>& codeTypes)
{
    ImportXerDlg dialog(
        codeTypes, parent_, 10000, _("Import XER"), wxDefaultPosition, wxSize(400, 300),
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    qrvimp::XerChoice choice;
    choice.organization = dialog.organizeByWbs() || !dialog.organizeByCodes()
                              ? qrvimp::XerOrganization::ByWbs
                              : qrvimp::XerOrganization::ByActivityCodes;
    choice.codeTypes = dialog.getSelectedCodes();
    return choice;
}

std::optional<qrvimp::CsvImportChoice> WxImportUi::chooseCsvMapping(const wxString& path)
{
    CsvImportDlg dialog(path, parent_, 10000, _("Import CSV"), wxDefaultPosition, wxSize(400, 300),
                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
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
