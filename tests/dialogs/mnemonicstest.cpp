// Names the user typed show as typed where they become labels: an "&" in a
// filter's, a storepoint's or a project's name is no mnemonic, in the
// Filters grid, the comparison window, the delete confirmation and the
// import dialogs.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/deletestorepointdlg.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/filters.h"
#include "dialogs/importlayoutsdlg.h"
#include "dialogs/importstorepointsdlg.h"
#include "dialogs/managestorepointsdlg.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "project/projectdata.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace mnemonicstest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using mgmt::Opened;

namespace {

// A dialog opened by the command runs modally inside sendMenu, so the ModalScript must exist
// before this call; its steps have answered the dialog by the time control returns.
void openMenu(Opened& o, int id)
{
    dialogtest::sendMenu(*o.view->getFrameWindow(), id);
    dialogtest::pump();
}

// What a label of `window` shows, mnemonics taken out as the toolkit does.
wxString shown(wxWindow* window)
{
    // GetLabelText drops a single "&" and turns "&&" into "&". A label set to "R&&D" therefore
    // reads "R&D", while an unescaped "R&D" would read "RD" and fail the comparison.
    auto* label = dynamic_cast<wxStaticText*>(window);
    return label ? label->GetLabelText() : wxString("<no label>");
}

// The grid addresses its rows by id, so the position is translated first. The row must exist,
// because the result is used unchecked.
wxString filterCell(Filters& filters, unsigned row)
{
    FieldListCtrl& grid = *filters.grid();
    return shown(grid.getRow(grid.getRowId(row)).getControl("Filter"));
}

int indexOf(wxListBox* list, const wxString& item)
{
    // The match is case-sensitive. A missing name gives wxNOT_FOUND, which SetSelection takes as
    // no selection.
    return list->FindString(item, true);
}

}  // namespace

// Follows one filter name through adding, renaming and reopening. The script's steps are taken in
// the order the dialogs open: the editor opens while the first step is still running, so the
// second step finishes before the first goes on to check the renamed row. The third step belongs
// to the second menu command.
TEST(NamesAsTyped, FiltersGridShowsTheFilterNames)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    // The list is copied, extended and handed back whole, so the filters the project already had
    // are kept.
    std::vector<ActivityFilter> filters = o.project->filters();
    filters.emplace_back("R&D", true);
    o.project->setFilters(filters);

    qvtest::ModalScript script({
        [&](wxDialog& dialog) {
            auto& f = dynamic_cast<Filters&>(dialog);
            // Added to the active filters.
            f.availableList()->SetSelection(indexOf(f.availableList(), "R&D"));
            qvtest::pressButton(f, 10012);
            EXPECT_EQ(filterCell(f, 0), "R&D");
            // Renamed in the editor: the active row follows.
            f.availableList()->SetSelection(indexOf(f.availableList(), "R&D"));
            qvtest::pressButton(f, 10004);
            // This name tests both forms of ampersand. Used as a label without escaping, it would
            // read "QA & more": the single "&" vanishes and the pair shrinks to one.
            EXPECT_EQ(filterCell(f, 0), "Q&A && more");
            qvtest::saveScreenshot(f, "filters-ampersand.png");
            // OK applies the renamed filter, which the second opening depends on to have a row to
            // show.
            qvtest::pressButton(f, wxID_OK);
        },
        [](wxDialog& dialog) {
            auto& editor = dynamic_cast<EditFilterWnd&>(dialog);
            editor.nameField()->SetValue("Q&A && more");
            qvtest::pressButton(editor, wxID_OK);
        },
        // Opened again: the row built from the layout's applied filters.
        [&](wxDialog& dialog) {
            auto& f = dynamic_cast<Filters&>(dialog);
            EXPECT_EQ(filterCell(f, 0), "Q&A && more");
            qvtest::pressButton(f, wxID_CANCEL);
        },
    });
    openMenu(o, viewcmd::Filters);
    openMenu(o, viewcmd::Filters);
    EXPECT_EQ(script.shown(), 3u);
    EXPECT_EQ(script.unexpected(), 0u);
}

// Covers two ways a name reaches the comparison list: the shown storepoint, which has a row from
// the start, and one added from the choice.
TEST(NamesAsTyped, ComparisonWindowShowsTheStorepointNames)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    o.project->activeLayout()->setTrackNewest(false);
    o.project->shownStorepoint()->setName("Plan & Build");
    mgmt::addStorepoint(*o.project, "R&D", ptime(date(2024, 2, 1)));

    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& window = dynamic_cast<ComparisonWnd&>(dialog);
        // The project has two storepoints but one is offered, since "Plan & Build" is already
        // listed. Index 0 is therefore "R&D", which becomes the second row.
        ASSERT_EQ(window.storepointChoice()->GetCount(), 1u);
        window.storepointChoice()->SetSelection(0);
        qvtest::pressButton(window, 10003);  // Add
        FieldListCtrl& list = *window.list();
        ASSERT_EQ(list.getRowCount(), 2u);
        EXPECT_EQ(shown(list.getRow(list.getRowId(0)).getControl("Storepoint")), "Plan & Build");
        EXPECT_EQ(shown(list.getRow(list.getRowId(1)).getControl("Storepoint")), "R&D");
        qvtest::saveScreenshot(window, "comparisons-ampersand.png");
        qvtest::pressButton(window, wxID_CANCEL);
    }});
    openMenu(o, viewcmd::CompareStorepoints);
    EXPECT_EQ(script.shown(), 1u);
}

// The confirmation opens from inside the manager's step. Cancelling it returns control there, and
// the manager is then closed with OK, so both dialogs end and nothing is deleted.
TEST(NamesAsTyped, DeleteConfirmationShowsTheStorepointName)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    mgmt::addStorepoint(*o.project, "R&D", ptime(date(2024, 2, 1)));

    qvtest::ModalScript script({
        [&](wxDialog& dialog) {
            auto& manager = dynamic_cast<ManageStorepointsDlg&>(dialog);
            mgmt::selectRow(*manager.list(), mgmt::rowOf(*manager.list(), "R&D"));
            // Brings the buttons in line with the new selection before Delete is pressed, without
            // relying on the selection event to have done so.
            manager.updateButtons();
            qvtest::pressButton(manager, 10003);  // Delete
            qvtest::pressButton(manager, wxID_OK);
        },
        [](wxDialog& dialog) {
            auto& confirm = dynamic_cast<DeleteStorepointDlg&>(dialog);
            EXPECT_EQ(confirm.nameLabel()->GetLabelText(), "R&D");
            qvtest::saveScreenshot(confirm, "deletestorepoint-ampersand.png");
            qvtest::pressButton(confirm, wxID_CANCEL);
        },
    });
    openMenu(o, viewcmd::ManageStorepoints);
    EXPECT_EQ(script.shown(), 2u);
    // The new project's own storepoint and "R&D" are both still there after the cancelled delete.
    EXPECT_EQ(o.project->storepointSet().size(), 2u);
}

// Saves a second project whose title and file name both contain an ampersand, then opens the two
// import dialogs from their managers. Four dialogs appear in turn: the storepoint manager, its
// import, the layout manager and its import. One ChooseFile guard answers both file requests, so
// it has to outlive both menu commands.
TEST(NamesAsTyped, ImportDialogsShowTheOtherProjectsTitleAndFile)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    qvtest::TempDir folder;
    const wxString path = folder.at("R&D plans.qvx");
    // The file must be written before an import reads it, so a failed save stops the test here.
    ASSERT_TRUE(mgmt::saveProject(path, [](ProjectData& other) {
        other.setTitle("R&D");
        mgmt::addStorepoint(other, "Base", ptime(date(2023, 1, 2)));
    }));
    mgmt::ChooseFile answer(path);

    // Takes the base class both import dialogs share, so the same checks serve the two. The file
    // label is expected to hold the bare file name, without the temporary folder. Cancel leaves
    // the open project without imported items.
    const auto checkSource = [](CheckedImportDlg& import, const std::string& picture) {
        EXPECT_EQ(import.titleLabel()->GetLabelText(), "R&D");
        EXPECT_EQ(import.fileLabel()->GetLabelText(), "R&D plans.qvx");
        qvtest::saveScreenshot(import, picture);
        qvtest::pressButton(import, wxID_CANCEL);
    };
    qvtest::ModalScript script({
        [](wxDialog& manager) {
            qvtest::pressButton(manager, 10005);  // Import
            qvtest::pressButton(manager, wxID_OK);
        },
        [&](wxDialog& dialog) {
            checkSource(dynamic_cast<ImportStorepointsDlg&>(dialog),
                        "importstorepoints-ampersand.png");
        },
        [](wxDialog& manager) {
            // Button ids are local to a dialog: Import is 10003 here but 10005 in the storepoint
            // manager, where 10003 is Delete.
            qvtest::pressButton(manager, 10003);  // Import
            qvtest::pressButton(manager, wxID_OK);
        },
        [&](wxDialog& dialog) {
            checkSource(dynamic_cast<ImportLayoutsDlg&>(dialog), "importlayouts-ampersand.png");
        },
    });
    openMenu(o, viewcmd::ManageStorepoints);
    openMenu(o, viewcmd::ManageLayouts);
    EXPECT_EQ(script.shown(), 4u);
    // A dialog the script had no step for, such as an error about the chosen file, would be
    // counted here.
    EXPECT_EQ(script.unexpected(), 0u);
}

}  // namespace mnemonicstest
