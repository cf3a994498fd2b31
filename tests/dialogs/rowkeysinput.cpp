// Rows that only the mouse could select, now reached by the keyboard:
// Filters' active list (its first row holds nothing to focus) and the
// Organization page of the Format window. A row whose control takes the
// keyboard is the row the buttons act on; a row without controls takes the
// keyboard itself. A page opened with the keys on its rows (the Bars page's
// grid, the Organization page's codes) chooses none, and the first Down
// chooses the row the keys ring.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>

#include "app/colorbutton.h"
#include "app/fontbutton.h"
#include "dialogs/filters.h"
#include "dialogs/formatbars.h"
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
    qvtest::waitForQuiet();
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

namespace {

// Where a page's rows stand under the keys: the row chosen and the row the
// keys go on from (the ringed one), -1 for none.
struct RowsSeen {
    int chosen = -1;
    int ringed = -1;
};

// The first chosen row of the grid, read from its selection.
int chosenGridRow(const wxGrid& grid)
{
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        if (grid.IsInSelection(row, 0))
            return row;
    return -1;
}

// Whether the keys really are on `window` or inside it.
bool keysWithinRows(const wxWindow& window)
{
    for (const wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
        if (w == &window)
            return true;
    return false;
}

// The row of the Organization page whose control holds the keys.
int organizationKeysRow(const FormatOrganization& page)
{
    const wxWindow* keys = qvtest::realFocus();
    for (size_t i = 0; i < page.rowCount(); ++i) {
        const FormatOrganization::Row& row = page.row(int(i));
        for (const wxWindow* control :
             {static_cast<const wxWindow*>(row.font), static_cast<const wxWindow*>(row.fontColour),
              static_cast<const wxWindow*>(row.colour), static_cast<const wxWindow*>(row.shown)})
            if (control == keys)
                return int(i);
    }
    return -1;
}

}  // namespace

// Format > Bars and Format > Organization open with the keys on their rows
// (the grid of styles, a code's row) and no row chosen: the first Down
// chooses the row the keys ring, the second the row below it, and the keys
// stay on the rows.
TEST_F(OrganizationKeys, TheFirstDownChoosesTheRingedRowOfAPageOpenedOnItsRows)
{
    QV_REQUIRE_REAL_INPUT();
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    const struct {
        int page;
        const char* picture;
        // The rows as the keys find them; the window holding the rows.
        std::function<RowsSeen(wxWindow&)> rows;
        std::function<wxWindow&(wxWindow&)> holder;
        // What the page shows as chosen, once a row is: the row's name.
        std::function<wxString(wxWindow&, int row)> nameOfRow;
        std::function<wxString(wxWindow&)> shownName;
    } cases[] = {
        {OptionsWindow::Bars, "bars-first-down",
         [](wxWindow& p) {
             const wxGrid& grid = *dynamic_cast<FormatBars&>(p).barList();
             return RowsSeen{chosenGridRow(grid), grid.GetGridCursorRow()};
         },
         [](wxWindow& p) -> wxWindow& { return *dynamic_cast<FormatBars&>(p).barList(); },
         [](wxWindow& p, int row) {
             return dynamic_cast<FormatBars&>(p).barList()->GetCellValue(row, 0);
         },
         [](wxWindow& p) {
             const BarDrawingInfo* style = dynamic_cast<FormatBars&>(p).currentStyle();
             return style ? style->name : wxString("<none>");
         }},
        {OptionsWindow::Organization, "organization-first-down",
         [](wxWindow& p) {
             auto& page = dynamic_cast<FormatOrganization&>(p);
             return RowsSeen{page.selectedRow(), organizationKeysRow(page)};
         },
         [](wxWindow& p) -> wxWindow& { return p; },
         [](wxWindow& p, int row) {
             return dynamic_cast<FormatOrganization&>(p).options()[size_t(row)].codeName();
         },
         [](wxWindow& p) {
             auto& page = dynamic_cast<FormatOrganization&>(p);
             return page.selectedRow() < 0 ? wxString("<none>")
                                           : page.options()[size_t(page.selectedRow())].codeName();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        bool ran = false;
        runFormat(c.page, [&](OptionsWindow& window) {
            ran = true;
            CloseWhenDone closing{window};
            ASSERT_TRUE(qvtest::waitForActive(window));
            wxWindow& page = *window.page(c.page);
            wxWindow& holder = c.holder(page);
            ASSERT_TRUE(qvtest::waitUntil([&] { return keysWithinRows(holder); }))
                << qvtest::describeFocus();
            const RowsSeen opened = c.rows(page);
            EXPECT_EQ(opened.chosen, -1) << "a row was chosen for the user";
            ASSERT_EQ(opened.ringed, 0) << qvtest::describeFocus();

            qvtest::pressKey(WXK_DOWN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return c.rows(page).chosen >= 0; }));
            EXPECT_EQ(c.rows(page).chosen, 0) << "the first Down";
            EXPECT_EQ(c.shownName(page).ToStdString(), c.nameOfRow(page, 0).ToStdString());
            EXPECT_TRUE(keysWithinRows(holder)) << qvtest::describeFocus();
            qvtest::saveWindowPicture(window, std::string(c.picture) + ".png");

            qvtest::pressKey(WXK_DOWN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return c.rows(page).chosen == 1; }))
                << "the second Down chose row " << c.rows(page).chosen;
            EXPECT_EQ(c.shownName(page).ToStdString(), c.nameOfRow(page, 1).ToStdString());
            EXPECT_TRUE(keysWithinRows(holder)) << qvtest::describeFocus();
            qvtest::pressButton(window, wxID_CANCEL);
        });
        EXPECT_TRUE(ran);
    }
}

}  // namespace rowkeysinput
