// The layout manager from the View menu with its create and import
// dialogs: the list's order, create with its name warning, rename rules,
// delete and make active, the names imported layouts take, and an import
// from a file that cannot be read.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "dialogs/createlayoutdlg.h"
#include "dialogs/importlayoutsdlg.h"
#include "dialogs/layoutlist.h"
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

namespace layoutdialogstest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using mgmt::Opened;

namespace {

// Needs a ModalScript already in place: the manager is modal, so sendMenu comes back only once a
// scripted step has ended it.
void openManager(Opened& o)
{
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::ManageLayouts);
    dialogtest::pump();
}

// The layout is tied to `project` when it is built and then added to that same project; adding it
// leaves the active layout as it was.
LayoutDataPtr addLayout(ProjectData& project, const wxString& name)
{
    auto layout = std::make_shared<LayoutData>(name, &project);
    project.addLayout(layout);
    return layout;
}

}  // namespace

// Two steps answer two nested dialogs. The first drives the manager; when it presses Create
// (10004), the second answers the create dialog, and the first then goes on from there.
TEST(LayoutManager, ListsByBytesCreatesRenamesDeletesAndActivates)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    // Kept as a pointer, so that the check after Create compares the layout itself and not just
    // its name.
    const LayoutDataPtr original = o.project->getActiveLayout();
    // Added out of order, so the list has to sort them. By bytes capitals come before small
    // letters: B (0x42), D (0x44), a (0x61), b (0x62). An order blind to case would start with
    // "a".
    addLayout(*o.project, "b");
    addLayout(*o.project, "B");
    addLayout(*o.project, "a");

    qvtest::ModalScript script({
        [&](wxDialog& dialog) {
            auto& manager = dynamic_cast<LayoutManager&>(dialog);
            wxListView& list = *manager.list();
            // A failed ASSERT leaves only this lambda, which keeps the row checks below from
            // reading rows that are not there.
            ASSERT_EQ(list.GetItemCount(), 4);
            EXPECT_EQ(list.GetItemText(0), "B");
            EXPECT_EQ(list.GetItemText(1), "Default Layout");
            EXPECT_EQ(list.GetItemText(2), "a");
            EXPECT_EQ(list.GetItemText(3), "b");
            // Row 1 is "Default Layout", the active layout at this point; the pale green
            // background marks it in the list.
            EXPECT_EQ(list.GetItemBackgroundColour(1), wxColour(240, 255, 240));
            EXPECT_FALSE(manager.deleteButton()->IsEnabled());

            // Create, offering the active layout (no row selected).
            qvtest::pressButton(manager, 10004);
            // The create dialog has already been answered here, since the button press returns
            // after its modal loop. "Plan" exists, yet making it has not made it active.
            EXPECT_NE(o.project->findLayout("Plan"), nullptr);
            EXPECT_EQ(o.project->getActiveLayout(), original);

            // Renaming to another layout's name is refused with a message;
            // to its own name silently; a case variant is accepted.
            mgmt::selectRow(list, mgmt::rowOf(list, "a"));
            // True comes back for the refused name and for the row's own name further down alike,
            // so the count of messages is what tells the two cases apart.
            EXPECT_TRUE(mgmt::endLabelEdit(list, "b"));
            ASSERT_EQ(shell.notifier.messages().size(), 1u);
            EXPECT_EQ(shell.notifier.messages()[0].caption, "Rename Layout");
            // Lets whatever the refusal put off run first; cancelling the edit afterwards leaves
            // no open editor to disturb the next rename.
            dialogtest::pump();
            list.EndEditLabel(true);
            mgmt::selectRow(list, mgmt::rowOf(list, "a"));
            EXPECT_TRUE(mgmt::endLabelEdit(list, "a"));
            mgmt::selectRow(list, mgmt::rowOf(list, "a"));
            mgmt::endLabelEdit(list, " A");
            // Looked up with its leading space: the name is kept as typed, not trimmed.
            EXPECT_NE(o.project->findLayout(" A"), nullptr);
            EXPECT_EQ(shell.notifier.messages().size(), 1u);

            // Make "b" active, then delete it: another layout is active.
            mgmt::selectRow(list, mgmt::rowOf(list, "b"));
            qvtest::pressButton(manager, 10002);
            EXPECT_EQ(o.project->getActiveLayout()->getName(), "b");
            // The row is found by name again, as an index kept from before holds only while the
            // list's order and rows stay the same.
            mgmt::selectRow(list, mgmt::rowOf(list, "b"));
            // Brings the buttons in line with the row just selected by code, before Delete's state
            // is read.
            manager.updateButtons();
            ASSERT_TRUE(manager.deleteButton()->IsEnabled());
            qvtest::pressButton(manager, 10005);
            EXPECT_EQ(o.project->findLayout("b"), nullptr);
            // The project must not be left without an active layout when the active one is
            // deleted. Which layout takes over is left open here.
            EXPECT_NE(o.project->getActiveLayout(), nullptr);
            EXPECT_NE(o.project->getActiveLayout()->getName(), "b");
            qvtest::saveScreenshot(manager, "layoutmanager.png");
            qvtest::pressButton(manager, wxID_OK);
        },
        [&](wxDialog& dialog) {
            auto& create = dynamic_cast<CreateLayoutDlg&>(dialog);
            EXPECT_EQ(create.nameField()->GetValue(), "New Layout");
            EXPECT_TRUE(create.createButton()->IsEnabled());
            // The taken name shows the warning and blocks Create. The match is exact in case, so
            // "default layout" passes beside "Default Layout".
            create.nameField()->SetValue("Default Layout");
            EXPECT_TRUE(create.warning()->IsShown());
            EXPECT_FALSE(create.createButton()->IsEnabled());
            create.nameField()->SetValue("default layout");
            EXPECT_FALSE(create.warning()->IsShown());
            EXPECT_TRUE(create.createButton()->IsEnabled());
            create.nameField()->SetValue("Plan");
            dialogtest::click(create.blankButton());
            // A blank layout has no source, so the list of layouts to clone is switched off.
            EXPECT_FALSE(create.list()->IsEnabled());
            qvtest::saveScreenshot(create, "createlayout.png");
            qvtest::pressButton(create, wxID_OK);
        },
    });
    openManager(o);
    EXPECT_EQ(script.unexpected(), 0u);
}

// The file holds "Default Layout" and "Default Layout 1". The first finds its name taken and
// becomes "Default Layout 1"; that in turn takes the second's name, which counts on to "Default
// Layout 2".
TEST(LayoutManager, ImportedLayoutsTakeFreeNamesAndStayInactive)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    const LayoutDataPtr active = o.project->getActiveLayout();
    qvtest::TempDir folder;
    const wxString path = folder.at("other.qvx");
    ASSERT_TRUE(mgmt::saveProject(path, [](ProjectData& other) {
        // Gives the other project a storepoint of its own, so that the last check can tell a
        // layout moved to this project from one still pointing into the file's.
        mgmt::addStorepoint(other, "Base", ptime(date(2023, 1, 2)));
        addLayout(other, "Default Layout 1");
    }));
    // Works by being alive: it supplies the path when Import asks for a file, so it has to outlast
    // openManager.
    mgmt::ChooseFile answer(path);
    qvtest::ModalScript script({
        [](wxDialog& dialog) {
            qvtest::pressButton(dialog, 10003);
            qvtest::pressButton(dialog, wxID_OK);
        },
        [](wxDialog& dialog) {
            auto& import = dynamic_cast<ImportLayoutsDlg&>(dialog);
            EXPECT_FALSE(import.titleLabel()->IsShown());  // no title
            EXPECT_EQ(import.fileLabel()->GetLabel(), "other.qvx");
            ASSERT_EQ(import.list()->GetItemCount(), 2);
            // Nothing is checked yet, so there is nothing to import.
            EXPECT_FALSE(import.importButton()->IsEnabled());
            import.list()->Check(0);
            import.list()->Check(1);
            import.updateImportButton();
            EXPECT_TRUE(import.importButton()->IsEnabled());
            qvtest::saveScreenshot(import, "importlayouts.png");
            qvtest::pressButton(import, wxID_OK);
        },
    });
    openManager(o);
    // The project's own layout and the two imported ones.
    ASSERT_EQ(o.project->layouts().size(), 3u);
    const LayoutDataPtr first = o.project->findLayout("Default Layout 1");
    const LayoutDataPtr second = o.project->findLayout("Default Layout 2");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(o.project->getActiveLayout(), active);
    // Re-pointed to this project: they show its newest storepoint.
    EXPECT_EQ(first->getStorepoint(), o.project->newestStorepoint());
}

TEST(LayoutManager, AFileThatCannotBeReadIsReportedAndOffersNothing)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    qvtest::TempDir folder;
    // The folder is new and nothing is written to it, so the path names no file.
    mgmt::ChooseFile answer(folder.at("missing.qvx"));
    qvtest::ModalScript script({[](wxDialog& dialog) {
        qvtest::pressButton(dialog, 10003);
        qvtest::pressButton(dialog, wxID_OK);
    }});
    openManager(o);
    // Not the scratch project's "Default Layout" offered as if read.
    EXPECT_EQ(script.shown(), 1u);
    // Still only the project's own layout: the failed read added none.
    EXPECT_EQ(o.project->layouts().size(), 1u);
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(shell.notifier.messages()[0].message.Contains("missing.qvx"));
}

// The number moves on even when the name itself is free: the project has no "Plan 2", yet it
// becomes "Plan 4". Leading zeros go ("007" gives 8), a missing space is put in ("Phase2"), and a
// bare number leaves an empty stem before the space. The eleven-digit number is not counted on; it
// stays whole and gets " 1".
TEST(LayoutManager, ImportedNamesCountOnFromATrailingNumber)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    addLayout(*o.project, "Plan 3");
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Default Layout", "Default Layout 1"},
        {"Plan 2", "Plan 4"},  // Plan 3 is taken
        {"Phase2", "Phase 3"},
        {"Plan 007", "Plan 8"},
        {"2012", " 2013"},
        {"Plan 99999999999", "Plan 99999999999 1"},
    };
    // The function only proposes a name and nothing is added between cases, so each case meets the
    // same two layouts, "Default Layout" and "Plan 3".
    for (const auto& c : cases)
        EXPECT_EQ(importedLayoutName(c.name, *o.project), c.expected) << c.name;
}

}  // namespace layoutdialogstest
