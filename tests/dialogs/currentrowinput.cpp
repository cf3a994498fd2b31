// The lists of the resource and format dialogs under a keyboard user's
// keys: reached with Tab, the first Down chooses the row the list rings
// (the first one when none is chosen), not the row after it; End and Home
// choose the last and the first row; and rows the program makes anew while
// the list holds the keys (the Resource Library after an edit) still have a
// row the keys go on from.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

#include "dialogs/addcolumn.h"
#include "dialogs/addeditresource.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/optionswindow.h"
#include "dialogs/resourcelibrarydlg.h"
#include "keysteps.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/listkeys.h"

namespace currentrowinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

long chosenRow(wxListCtrl& list)
{
    return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

::testing::AssertionResult rowChosen(wxListCtrl& list, long row)
{
    if (qvtest::waitUntil([&] { return chosenRow(list) == row; }, 3000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << chosenRow(list) << " is chosen, not " << row;
}

// Down, End and Home on `list`, which holds the keys.
void walkRows(wxListCtrl& list)
{
    ASSERT_GE(list.GetItemCount(), 3);
    const long chosen = chosenRow(list);
    qvtest::pressKey(WXK_DOWN);
    EXPECT_TRUE(rowChosen(list, chosen >= 0 ? chosen + 1 : 0)) << "after Down";
    qvtest::pressKey(WXK_END);
    EXPECT_TRUE(rowChosen(list, list.GetItemCount() - 1)) << "after End";
    qvtest::pressKey(WXK_HOME);
    EXPECT_TRUE(rowChosen(list, 0)) << "after Home";
    EXPECT_TRUE(keysWithin(list)) << qvtest::describeFocus();
}

}  // namespace

// Library > Resource Library with three resources: Tab, then Down, End and
// Home; Edit on the last row, which makes the rows anew with the keys on
// the list, and the keys walk the rows again.
TEST(CurrentRow, ResourceLibraryRowsBeforeAndAfterAnEdit)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    for (const char* name : {"Crane", "Hoist", "Pump"})
        o.manager->resourceLibrary().addResource(std::make_shared<Resource>(
            name, Resource::NonLabor, "hours", 1.0, schedule::Day, 8.0, 100.0, 0.0));
    runMenu(o, viewcmd::OpenResourceLibrary,
            {live([](wxDialog& d) {
                 auto& library = dynamic_cast<ResourceLibraryDialog&>(d);
                 wxListView& list = *library.list();
                 ASSERT_TRUE(tabTo(list));
                 ASSERT_EQ(chosenRow(list), -1);
                 walkRows(list);
                 wxWindow& edit = *library.FindWindow(ResourceLibraryDialog::ID_EDIT);
                 ASSERT_TRUE(tabTo(edit));
                 qvtest::pressKey(WXK_SPACE);
                 ASSERT_EQ(library.modified().size(), 1u);
                 ASSERT_TRUE(keysOn(list));
                 walkRows(list);
                 qvtest::saveWindowPicture(d, "resource-library-rows");
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live([](wxDialog& d) {
                 auto& form = dynamic_cast<AddEditResourceDialog&>(d);
                 ASSERT_TRUE(tabTo(*form.field(AddEditResourceDialog::ID_MAXIMUM)));
                 qvtest::pressKey('A', wxMOD_CONTROL);
                 qvtest::typeText("2");
                 qvtest::pressKey(WXK_RETURN);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return !form.IsModal(); }));
             })});
}

// Format > Columns: the list of columns under Tab, Down, End and Home.
TEST(CurrentRow, FormatColumnsRows)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::FormatColumns, {live([](wxDialog& d) {
                auto& window = dynamic_cast<OptionsWindow&>(d);
                auto& page = *dynamic_cast<FormatColumns*>(window.page(OptionsWindow::Columns));
                wxListCtrl& list = *page.columnList();
                ASSERT_TRUE(tabTo(list));
                walkRows(list);
                EXPECT_TRUE(closesOnEscape(d));
            })});
}

// Format > Columns > Add...: the Add Column dialog opens with the keys on
// its list, a row ringed and none chosen; the first Down chooses the first
// column offered, the second Down the next, and Enter adds that one.
TEST(CurrentRow, AddColumnOpensOnItsListAndDownChoosesTheFirstColumn)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    wxString added;
    FormatColumns* columns = nullptr;
    runMenu(o, viewcmd::FormatColumns,
            {live([&](wxDialog& d) {
                 auto& window = dynamic_cast<OptionsWindow&>(d);
                 columns = dynamic_cast<FormatColumns*>(window.page(OptionsWindow::Columns));
                 ASSERT_NE(columns, nullptr);
                 wxWindow& add = *columns->FindWindow(FormatColumns::ID_ADD);
                 ASSERT_TRUE(tabTo(add));
                 qvtest::pressKey(WXK_SPACE);
                 ASSERT_TRUE(qvtest::waitUntil([&] { return !added.empty(); }))
                     << "no column was added";
                 qvtest::waitForQuiet();
                 long row = -1;
                 for (long i = 0; i < columns->columnList()->GetItemCount(); ++i)
                     if (columns->columnList()->GetItemText(i) == added)
                         row = i;
                 EXPECT_GE(row, 0) << added << " is not among the columns";
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live([&](wxDialog& d) {
                 auto& list = *dynamic_cast<wxListBox*>(d.FindWindow(AddColumn::ID_COLUMNS));
                 ASSERT_GE(list.GetCount(), 3u);
                 EXPECT_TRUE(keysOn(list)) << "the dialog opened with the keys elsewhere";
                 EXPECT_EQ(list.GetSelection(), wxNOT_FOUND);
                 EXPECT_EQ(currentListRow(list), 0);
                 qvtest::saveWindowPicture(d, "add-column-opens-on-its-list");
                 qvtest::pressKey(WXK_DOWN);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return list.GetSelection() == 0; }))
                     << "the first Down chose row " << list.GetSelection();
                 qvtest::pressKey(WXK_DOWN);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return list.GetSelection() == 1; }))
                     << "the second Down chose row " << list.GetSelection();
                 added = list.GetString(1);
                 qvtest::pressKey(WXK_RETURN);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
                 EXPECT_EQ(d.GetReturnCode(), wxID_OK);
             })});
}

}  // namespace currentrowinput
