// The layout manager changes the project at once, with no command: each of
// its changes marks the document changed, so that Save is offered and
// closing asks to save rather than losing the layouts made, renamed,
// removed, chosen or imported. What changes nothing marks nothing.
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include "app/projectdocument.h"
#include "dialogfixture.h"
#include "dialogs/importlayoutsdlg.h"
#include "dialogs/layoutmanager.h"
#include "dialogtesting.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "project/projectdata.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/checkedlistctrl.h"

namespace layoutmanagerchangetest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using mgmt::Opened;

// Each row of the table runs in a project of its own: open it unmodified, play the steps through
// the manager, then compare the document's modified flag with `changed`.
TEST(LayoutManager, EveryChangeMarksTheDocumentChanged)
{
    qvtest::TempDir folder;
    const wxString other = folder.at("other.qvx");
    ASSERT_TRUE(mgmt::saveProject(other, [](ProjectData& project) {
        mgmt::addStorepoint(project, "Base", ptime(date(2023, 1, 2)));
    }));

    using Step = qvtest::ModalScript::Step;
    // Turns an action into the manager's step and closes the manager with OK afterwards. A dialog
    // the action opens is answered by the next step while `act` is still running, so OK comes
    // last.
    auto inManager = [](std::function<void(LayoutManager&)> act) -> Step {
        return [act](wxDialog& dialog) {
            act(dynamic_cast<LayoutManager&>(dialog));
            qvtest::pressButton(dialog, wxID_OK);
        };
    };
    // Selecting by code is followed by a refresh of the buttons, so that they fit the row before
    // one is pressed.
    auto select = [](LayoutManager& manager, const wxString& name) {
        mgmt::selectRow(*manager.list(), mgmt::rowOf(*manager.list(), name));
        manager.updateButtons();
    };
    // Steps stand in the order their dialogs open: the manager first, then the one it opens.
    const struct {
        const char* action;
        std::vector<Step> steps;
        bool changed;
    } cases[] = {
        {"create",
         {inManager([](LayoutManager& m) { qvtest::pressButton(m, 10004); }),
          [](wxDialog& create) { qvtest::pressButton(create, wxID_OK); }},
         true},
        {"create cancelled",
         {inManager([](LayoutManager& m) { qvtest::pressButton(m, 10004); }),
          [](wxDialog& create) { qvtest::pressButton(create, wxID_CANCEL); }},
         false},
        {"delete",
         {inManager([&](LayoutManager& m) {
             select(m, "Other");
             qvtest::pressButton(m, 10005);
         })},
         true},
        {"rename",
         {inManager([&](LayoutManager& m) {
             select(m, "Other");
             mgmt::endLabelEdit(*m.list(), "Renamed");
         })},
         true},
        {"make active",
         {inManager([&](LayoutManager& m) {
             select(m, "Other");
             qvtest::pressButton(m, 10002);
         })},
         true},
        {"make the active one active",
         {inManager([&](LayoutManager& m) {
             // This layout is active already, so the press has nothing to change and the document
             // must stay unmodified.
             select(m, "Default Layout");
             qvtest::pressButton(m, 10002);
         })},
         false},
        {"import",
         {inManager([](LayoutManager& m) { qvtest::pressButton(m, 10003); }),
          [](wxDialog& dialog) {
              auto& import = dynamic_cast<ImportLayoutsDlg&>(dialog);
              import.list()->Check(0);
              import.updateImportButton();
              // Import is disabled until a row is checked, hence the check and the button update
              // before this press.
              qvtest::pressButton(import, wxID_OK);
          }},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Made anew for each case, so that no modified flag, message or scripted answer carries
        // over from the one before.
        DialogShell shell;
        shell.notifier.scriptAnswers({wxOK});
        Opened o = mgmt::openProject(shell);
        o.project->addLayout(std::make_shared<LayoutData>("Other", o.project));
        // "Other" was added straight to the project, which does not mark the document; a mark
        // found later therefore comes from the manager.
        ASSERT_FALSE(o.document->IsModified());
        // Set up for every case, though only "import" asks for a file.
        mgmt::ChooseFile answer(other);

        qvtest::ModalScript script(c.steps);
        dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::ManageLayouts);
        dialogtest::pump();
        // Guards the cases that expect no change: "create cancelled" would also leave the document
        // unmodified if the create dialog had never opened.
        EXPECT_EQ(script.shown(), c.steps.size());
        EXPECT_EQ(script.unexpected(), 0u);
        EXPECT_EQ(o.document->IsModified(), c.changed);
    }
}

}  // namespace layoutmanagerchangetest
