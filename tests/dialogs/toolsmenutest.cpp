// The Tools menu of a project window, driven through its menu ids: the
// imports and exports the program can run, the Reports dialog, and the
// items whose windows are not built (disabled, never a silent no-op).
#include <vector>

#include <gtest/gtest.h>
#include <wx/menu.h>

#include "app/importtags.h"
#include "app/projectdocument.h"
#include "dialogfixture.h"
#include "dialogs/reportsdlg.h"
#include "modalscript.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace toolsmenutest {

namespace {

using namespace viewcmd;

// Each test gets a new shell and one open project. The four hooks stand in for the real importers
// and exporters: two decide which menu items are enabled, and two record the call without touching
// a file.
class ToolsMenu : public ::testing::Test {
protected:
    ToolsMenu()
        : shell(dialogtest::kToday, [this](ShellHooks& hooks) {
              // Records the kind and hands back a default ImportOutcome, which the import test
              // counts as a failed import, so no second document should appear.
              hooks.importProject = [this](ProjectDocument&, int kind) {
                  imports.push_back(kind);
                  return ImportOutcome{};
              };
              hooks.importAvailable = [](int kind) {
                  return kind == importtag::Xer || kind == importtag::Mpx;
              };
              // These two formats must agree with the menu ids in the tests: ExportMpx arrives
              // here as 1 and ExportRelationships as 8.
              hooks.exportAvailable = [](unsigned format) { return format == 1 || format == 8; };
              hooks.exportProject = [this](ProjectDocument&, unsigned format) {
                  exports.push_back(format);
                  return true;
              };
          })
    {
        NewProjectChoice choice;
        choice.title = "Tools";
        choice.start = dialogtest::kToday;
        choice.calendarName = "5 Day";
        document = shell.newProject(choice);
        view = dialogtest::DialogShell::viewOf(document);
    }

    // False means either a disabled item or no item with this id at all, so a test that needs to
    // tell them apart must call FindItem itself, as the one for SpellCheck does.
    bool enabled(int id) const
    {
        wxMenuItem* item = view->menuBar()->FindItem(id);
        return item && item->IsEnabled();
    }

    // Declared before the shell, whose hooks write to them: members are built in this order and
    // destroyed in reverse, so both lists outlive the shell.
    std::vector<int> imports;
    std::vector<unsigned> exports;
    dialogtest::DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
};

TEST_F(ToolsMenu, EnablesWhatTheProgramCanRun)
{
    ASSERT_NE(view, nullptr);
    for (int id :
         {ImportXer, ImportMpx, ExportMpx, ExportRelationships, Reports, ImportMenu, ExportMenu,
          CheckerSettings, viewcmd::ReviewExplanations, viewcmd::Filters, RunChecker})
        EXPECT_TRUE(enabled(id)) << id;
    for (int id :
         {ImportP3, ImportSuretrak, ImportMsXml, ImportCsv, ExportMsXml, ExportCsv, ExportXer,
          ExportSdef, StopChecker})
        EXPECT_FALSE(enabled(id)) << id;
    // The spelling dictionaries never loaded here: no Spell Checker item.
    EXPECT_EQ(view->menuBar()->FindItem(SpellCheck), nullptr);
}

TEST_F(ToolsMenu, ImportsAndExportsRunThroughTheirIds)
{
    ASSERT_NE(view, nullptr);
    CustomMDIChildFrame& frame = *view->getFrameWindow();
    dialogtest::sendMenu(frame, ImportXer);
    dialogtest::sendMenu(frame, ImportMpx);
    EXPECT_EQ(imports, (std::vector<int>{importtag::Xer, importtag::Mpx}));
    // The failed imports left no window behind.
    dialogtest::pump();
    // The one document left is the project opened by the fixture.
    EXPECT_EQ(shell.app().docManager()->GetDocumentsVector().size(), 1u);

    dialogtest::sendMenu(frame, ExportRelationships);
    dialogtest::sendMenu(frame, ExportMpx);
    // Calls are listed in the order sent, so 8 comes before 1.
    EXPECT_EQ(exports, (std::vector<unsigned>{8, 1}));
}

TEST_F(ToolsMenu, ReportsOpensTheDialogForTheProject)
{
    ASSERT_NE(view, nullptr);
    wxString folder;
    // The script must exist before the menu command is sent, since its handler runs while the
    // dialog is up. The handler copies the path out for checking afterwards, and ends the dialog
    // itself because Help is not relied on to close it.
    qvtest::ModalScript script({[&folder](wxDialog& dialog) {
        auto& reports = dynamic_cast<ReportsDlg&>(dialog);
        folder = reports.basePath();
        qvtest::pressButton(dialog, wxID_HELP);
        dialog.EndModal(wxID_CANCEL);
    }});
    dialogtest::sendMenu(*view->getFrameWindow(), Reports);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(script.unexpected(), 0u);
    // Fatal on a wrong count, because the next line indexes the first title.
    ASSERT_EQ(script.titles().size(), 1u);
    EXPECT_EQ(script.titles()[0], "Reports");
    EXPECT_TRUE(folder.EndsWith("/reports")) << folder;
    // Help asks for the dialog's topic; this installation has no manual.
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "The manual is not installed.");
}

}  // namespace

}  // namespace toolsmenutest
