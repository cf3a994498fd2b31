/*
 * Supplies the dialogs an export needs: the file chooser, the options and, if asked for, a
 * scheduling run first. runExportWithDialogs passes a WxExportUi to the export engine, which does
 * the export itself.
 */
#include "dialogs/wxexportui.h"

#include "app/projectdocument.h"
#include "app/savefilechooser.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/exportdlg.h"
#include "imex/exportengine.h"

namespace {

// The extension of the files a wildcard offers first ("csv" of "CSV
// Files|*.csv"): the one the engine gives a name typed without one.
wxString offeredExtension(const wxString& wildcard)
{
    // From "Text|*.txt;*.csv|All|*.*" this takes "*.txt;*.csv", then "*.txt", and returns "txt".
    // The search below starts at 1 to skip the leading star, so "*.*" gives no extension.
    const wxString pattern = wildcard.AfterFirst('|').BeforeFirst('|').BeforeFirst(';');
    if (!pattern.StartsWith("*.") || pattern.find_first_of("*?", 1) != wxString::npos)
        return wxString();
    return pattern.Mid(2);
}

}  // namespace

std::optional<wxString> WxExportUi::chooseSaveFile(const wxString& message,
                                                   const wxString& wildcard)
{
    return chooseFileToWrite(
        {parent_, message, wxEmptyString, wxEmptyString, wildcard, offeredExtension(wildcard)});
}

std::unique_ptr<qrvexp::ExportOptions> WxExportUi::askExportOptions(ProjectData& project,
                                                                    unsigned format)
{
    ExportDlg dialog(&project, parent_, format, 10000, _("Export Options"), wxDefaultPosition,
                     wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    std::unique_ptr<qrvexp::ExportOptions> options = dialog.takeOptions();
    // Scheduling runs before the options go back to the caller, and not at all after Cancel.
    if (options && dialog.scheduleBeforeExport() && scheduleFirst_)
        scheduleFirst_();
    return options;
}

std::function<void()> scheduleThroughViews(ProjectDocument& document)
{
    // Holds the document by reference, so the function must not outlive it.
    return [&document] {
        ProjectViewUpdateHints hint(UpdateMask::Reschedule | UpdateMask::RowsUnchanged);
        document.UpdateAllViews(nullptr, &hint);
    };
}

bool runExportWithDialogs(ProjectDocument& document, unsigned format, wxWindow* parent)
{
    ProjectData* project = document.getProject();
    if (!project)
        return false;
    WxExportUi ui(parent, scheduleThroughViews(document));
    return qrvexp::exportProject(*project, format, ui);
}
