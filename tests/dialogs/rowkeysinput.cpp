// Rows that only the mouse could select, now reached by the keyboard:
// Filters' active list (its first row holds nothing to focus) and the
// Organization page of the Format window. A row whose control takes the
// keyboard is the row the buttons act on; a row without controls takes the
// keyboard itself.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>

#include "dialogs/filters.h"
#include "dialogs/formatorganization.h"
#include "dialogs/optionswindow.h"
#include "filter/appliedfilters.h"
#include "formatfixture.h"
#include "managementfixture.h"
#include "pickerinput.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace rowkeysinput {

namespace {

using qvtest::CloseWhenDone;

enum : int { kDeleteActive = 10007, kMoveUp = 10009, kMoveDown = 10010, kAdd = 10012 };

std::vector<wxString> activeNames(const Filters& filters)
{
    std::vector<AppliedFilter> entries;
    filters.workingApplied().getFilters(entries);
    std::vector<wxString> names;
    for (const AppliedFilter& entry : entries)
        names.push_back(entry.filter.getName());
    return names;
}

unsigned selectedRow(const FieldListCtrl& grid)
{
    return grid.hasSelection() ? grid.getRowIndex(grid.getSelectedRowId()) : 99u;
}

// Presses a button from the keyboard: the keys on it, then Space.
void pressFromKeyboard(wxWindow& button)
{
    qvtest::focusOn(button);
    qvtest::pressKey(WXK_SPACE);
    qvtest::settle();
}

}  // namespace

// "Critical", the first active filter, has no choices in its row: Shift+Tab
// back from the row below reaches the list's row stop, Up chooses
// "Critical", and Move Down and Delete Filter act on it.
TEST(RowKeys, FiltersFirstActiveRowIsReachedByTheKeyboard)
{
    QV_REQUIRE_REAL_INPUT();
    dialogtest::DialogShell shell;
    mgmt::Opened o = mgmt::openProject(shell);
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    bool ran = false;
    qvtest::ModalScript script({qvtest::live([&](wxDialog& dialog) {
        ran = true;
        auto& filters = dynamic_cast<Filters&>(dialog);
        ASSERT_EQ(filters.workingFilters()[0].getName(), "Critical");
        ASSERT_EQ(filters.workingFilters()[1].getName(), "Near Critical");
        for (int item : {0, 1}) {
            filters.availableList()->SetSelection(item);
            qvtest::pressButton(filters, kAdd);
        }
        FieldListCtrl& grid = *filters.grid();
        ASSERT_EQ(grid.getRowCount(), 2u);
        wxWindow* from = grid.getRow(grid.getRowId(1)).getControl("Filter From");
        ASSERT_NE(from, nullptr);

        // The second row's first choice: its row is chosen.
        qvtest::focusOn(*from);
        EXPECT_TRUE(qvtest::waitUntil([&] { return selectedRow(grid) == 1; }));
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == grid.rowKeys(); }))
            << qvtest::describeFocus();
        qvtest::pressKey(WXK_UP);
        EXPECT_EQ(selectedRow(grid), 0u);
        qvtest::saveWindowPicture(filters, "filters-first-row-by-keys.png");

        pressFromKeyboard(*filters.button(kMoveDown));
        EXPECT_EQ(activeNames(filters), (std::vector<wxString>{"Near Critical", "Critical"}));

        // Back on the rows: the keys on "Critical", now the second row.
        qvtest::focusOn(*grid.rowKeys());
        qvtest::pressKey(WXK_DOWN);
        EXPECT_EQ(selectedRow(grid), 1u);
        pressFromKeyboard(*filters.button(kDeleteActive));
        EXPECT_EQ(activeNames(filters), std::vector<wxString>{"Near Critical"});
        qvtest::pressButton(filters, wxID_CANCEL);
    })});
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Filters);
    dialogtest::pump();
    EXPECT_TRUE(ran);
    EXPECT_EQ(script.unexpected(), 0u);
}

namespace {

class OrganizationKeys : public formattest::FormatFixture {};

}  // namespace

// A row's button reached with Tab makes its row the selected one, so Up
// moves that code from the keyboard.
TEST_F(OrganizationKeys, TabOntoARowChoosesTheRowUpMoves)
{
    QV_REQUIRE_REAL_INPUT();
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    bool ran = false;
    runFormat(OptionsWindow::Organization, [&](OptionsWindow& window) {
        ran = true;
        CloseWhenDone closing{window};
        ASSERT_TRUE(qvtest::waitForActive(window));
        auto& page = *dynamic_cast<FormatOrganization*>(window.page(OptionsWindow::Organization));
        ASSERT_GE(page.rowCount(), 2u);
        const wxString first = page.options()[0].codeName();
        const wxString second = page.options()[1].codeName();

        qvtest::focusOn(*page.row(0).shown);
        EXPECT_EQ(page.selectedRow(), 0);
        qvtest::pressKey(WXK_TAB);
        EXPECT_TRUE(qvtest::waitUntil([&] { return page.selectedRow() == 1; }))
            << qvtest::describeFocus();
        qvtest::saveWindowPicture(window, "organization-row-by-keys.png");
        pressFromKeyboard(*page.FindWindow(FormatOrganization::ID_UP));
        EXPECT_EQ(page.options()[0].codeName(), second);
        EXPECT_EQ(page.options()[1].codeName(), first);
        EXPECT_EQ(page.selectedRow(), 0);
        qvtest::pressButton(window, wxID_CANCEL);
    });
    EXPECT_TRUE(ran);
}

}  // namespace rowkeysinput
