// The Tools menu's imports, exports and reports. An import opens a new
// project window; an export writes the shown project through the
// document; the Reports dialog lives in a library above the view and is
// reached through the shell's hooks. A command the program cannot run is
// not bound, so its menu item stays disabled.
#include <wx/docview.h>

#include "app/importtags.h"
#include "app/projectdocument.h"
#include "app/quorviaapp.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace {

struct ImportItem {
    int id;
    importtag::Kind kind;
};

const ImportItem kImports[] = {
    {viewcmd::ImportP3, importtag::P3},   {viewcmd::ImportSuretrak, importtag::Suretrak},
    {viewcmd::ImportMpx, importtag::Mpx}, {viewcmd::ImportMsXml, importtag::MsXml},
    {viewcmd::ImportCsv, importtag::Csv}, {viewcmd::ImportXer, importtag::Xer},
};

struct ExportItem {
    int id;
    unsigned format;
};

const ExportItem kExports[] = {
    {viewcmd::ExportMpx, 1},  {viewcmd::ExportMsXml, 2}, {viewcmd::ExportCsv, 4},
    {viewcmd::ExportXer, 16}, {viewcmd::ExportSdef, 32}, {viewcmd::ExportRelationships, 8},
};

}  // namespace

void ProjectView::bindToolsCommands()
{
    const QuorviaApp* app = quorviaAppIfAny();
    if (!app)
        return;
    const ShellHooks& hooks = app->hooks();

    // Served even before the dictionaries are loaded: the toolbar's tool
    // reaches it, and it says why it cannot run.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { spellCheckDescriptions(); }, viewcmd::SpellCheck);
    servedCommands_.insert(viewcmd::SpellCheck);

    if (hooks.importProject)
        for (const ImportItem& item : kImports) {
            if (hooks.importAvailable && !hooks.importAvailable(item.kind))
                continue;
            const importtag::Kind kind = item.kind;
            Bind(
                wxEVT_MENU,
                [this, kind](wxCommandEvent&) {
                    wxDocManager* manager = GetDocumentManager();
                    if (!manager)
                        manager = wxDocManager::GetDocumentManager();
                    // An import that fails or is cancelled opens no window:
                    // the keys the file chooser and the import's dialogs
                    // took come back to this one, to where they were.
                    if (manager && !createImportedDocument(*manager, ImportRequest{kind}))
                        restoreKeysSoon();
                },
                item.id);
            servedCommands_.insert(item.id);
        }

    for (const ExportItem& item : kExports) {
        if (!ProjectDocument::canExport(item.format))
            continue;
        const unsigned format = item.format;
        Bind(
            wxEVT_MENU,
            [this, format](wxCommandEvent&) {
                if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument()))
                    document->exportProject(format);
            },
            item.id);
        servedCommands_.insert(item.id);
    }

    if (hooks.showReports) {
        Bind(
            wxEVT_MENU,
            [this](wxCommandEvent&) { quorviaApp().hooks().showReports(*this, frame_); },
            viewcmd::Reports);
        servedCommands_.insert(viewcmd::Reports);
    }
}
