// The lists of the dialogs under a user's keys. Every list a dialog holds
// (found by walking the dialog's windows, so that a list added later is
// walked too) is reached by Tab and then has a row the keys go on from:
// reaching it chooses no row; with no row chosen, the first Down chooses
// the ringed row (the first one), not the second; with one chosen, Down
// chooses the next; End and Home choose the last and the first row. Rows
// the program chooses (a code or value just added, the filter that moves
// up into a deleted filter's place) and rows made anew (a rename refills
// the storepoints and layouts) are where the keys go on. A cost account
// just added is chosen in sight, however long the tree.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/codelibrary.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/addcolumn.h"
#include "dialogs/addeditresource.h"
#include "dialogs/cloneorblankdlg.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/filters.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/optionswindow.h"
#include "dialogs/resourcelibrarydlg.h"
#include "dialogs/importfilterswnd.h"
#include "dialogs/predsuccpanel.h"
#include "editor/editactivity.h"
#include "filter/activityfilter.h"
#include "keysteps.h"
#include "layout/column.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "listrowsight.h"
#include "managementfixture.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "pickerinput.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/checkedlistctrl.h"
#include "widgets/listkeys.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace listkeysinput {

namespace {

// ---- lists of any kind -----------------------------------------------------------

// The rows of a tree-list as the keys walk them: the shown rows, top down.
std::vector<wxTreeItemId> listKeysShownRows(const TreeListCtrl& tree)
{
    std::vector<wxTreeItemId> rows;
    const wxTreeItemId root = tree.GetRootItem();
    if (!root.IsOk())
        return rows;
    wxTreeItemId row = root;
    if (tree.GetWindowStyleFlag() & wxTR_HIDE_ROOT) {
        wxTreeItemIdValue cookie;
        row = tree.GetFirstChild(root, cookie);
    }
    for (; row.IsOk(); row = tree.GetNextExpanded(row))
        rows.push_back(row);
    return rows;
}

int listKeysIndexOf(const std::vector<wxTreeItemId>& rows, const wxTreeItemId& item)
{
    const auto at = std::find(rows.begin(), rows.end(), item);
    return at == rows.end() ? -1 : int(at - rows.begin());
}

// A list's rows as the keys see them: how many, the chosen one and the one
// the keys are on (-1 for none, or unknown).
struct ListKeysState {
    int rows = 0;
    int chosen = -1;
    int current = -1;
    // The row End goes to.
    int end = -1;
};

ListKeysState listKeysStateOf(wxWindow& list)
{
    ListKeysState s;
    if (auto* tree = dynamic_cast<TreeListCtrl*>(&list)) {
        const std::vector<wxTreeItemId> rows = listKeysShownRows(*tree);
        s.rows = int(rows.size());
        const wxTreeItemId chosen = tree->GetSelection();
        if (chosen.IsOk() && tree->IsSelected(chosen))
            s.chosen = listKeysIndexOf(rows, chosen);
        s.current = listKeysIndexOf(rows, tree->GetMainWindow()->GetCurrentItem());
        // End goes to the last row under the root.
        wxTreeItemIdValue cookie;
        s.end = listKeysIndexOf(rows, tree->GetLastChild(tree->GetRootItem(), cookie));
    } else if (auto* view = dynamic_cast<wxListCtrl*>(&list)) {
        s.rows = view->GetItemCount();
        s.chosen = int(view->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
        s.current = int(view->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
        s.end = s.rows - 1;
    } else if (auto* box = dynamic_cast<wxListBox*>(&list)) {
        s.rows = int(box->GetCount());
        wxArrayInt chosen;
        if (box->GetSelections(chosen) > 0)
            s.chosen = chosen[0];
        s.current = currentListRow(*box);
        s.end = s.rows - 1;
    }
    return s;
}

// Every list of `window` that is shown and enabled, in window order.
void listKeysCollect(wxWindow& window, std::vector<wxWindow*>& lists)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled())
            continue;
        if (dynamic_cast<TreeListCtrl*>(child) || dynamic_cast<wxListCtrl*>(child) ||
            dynamic_cast<wxListBox*>(child)) {
            lists.push_back(child);
            continue;
        }
        listKeysCollect(*child, lists);
    }
}

::testing::AssertionResult listKeysChooses(wxWindow& list, int expected)
{
    if (qvtest::waitUntil([&] { return listKeysStateOf(list).chosen == expected; }, 3000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "row " << listKeysStateOf(list).chosen << " is chosen, not row " << expected;
}

// Tab onto each list of `d` that holds rows, then Down, End and Home.
void listKeysWalk(wxDialog& d, const std::string& what, std::size_t least = 1)
{
    std::vector<wxWindow*> lists;
    listKeysCollect(d, lists);
    EXPECT_GE(lists.size(), least) << what;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        wxWindow& list = *lists[i];
        SCOPED_TRACE(what + ", list " + std::to_string(i + 1) + " (" +
                     wxString(list.GetClassInfo()->GetClassName()).ToStdString() + ")");
        if (listKeysStateOf(list).rows < 2)
            continue;
        // Reaching the list rings a row; it chooses none the user did not.
        const int chosenBefore = listKeysStateOf(list).chosen;
        ASSERT_TRUE(keysteps::tabTo(list)) << "Tab never reaches the list";
        qvtest::waitForQuiet();
        const ListKeysState before = listKeysStateOf(list);
        EXPECT_EQ(before.chosen, chosenBefore) << "reaching the list chose a row";
        const int next = before.chosen >= 0 ? std::min(before.chosen + 1, before.rows - 1)
                                            : std::max(before.current, 0);
        qvtest::pressKey(WXK_DOWN);
        EXPECT_TRUE(listKeysChooses(list, next)) << "after Down";
        qvtest::pressKey(WXK_END);
        EXPECT_TRUE(listKeysChooses(list, listKeysStateOf(list).end)) << "after End";
        qvtest::pressKey(WXK_HOME);
        EXPECT_TRUE(listKeysChooses(list, 0)) << "after Home";
        EXPECT_TRUE(keysteps::keysWithin(list)) << qvtest::describeFocus();
    }
}

// Every column of `list` is as wide as its title and its texts, and the
// columns end inside the list: nothing is cut at a column's or the list's
// right edge.
::testing::AssertionResult listKeysTextsWhole(wxListCtrl& list)
{
    wxClientDC dc(&list);
    dc.SetFont(list.GetFont());
    int right = 0;
    for (int c = 0; c < list.GetColumnCount(); ++c) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(c, column);
        int widest = dc.GetTextExtent(column.GetText()).x;
        wxString longest = column.GetText();
        for (long row = 0; row < list.GetItemCount(); ++row) {
            const wxString text = list.GetItemText(row, c);
            if (dc.GetTextExtent(text).x > widest) {
                widest = dc.GetTextExtent(text).x;
                longest = text;
            }
        }
        const int width = list.GetColumnWidth(c);
        if (width < widest + 4)
            return ::testing::AssertionFailure()
                   << "\"" << longest << "\" needs " << widest << " pixels; column " << c << " is "
                   << width << " wide";
        right += width;
    }
    if (right > list.GetClientSize().x)
        return ::testing::AssertionFailure()
               << "the columns end at " << right << ", the list at " << list.GetClientSize().x;
    return ::testing::AssertionSuccess();
}

// Every list of `d` shows its texts whole.
void listKeysExpectTextsWhole(wxDialog& d, const std::string& what)
{
    std::vector<wxWindow*> lists;
    listKeysCollect(d, lists);
    for (wxWindow* window : lists)
        if (auto* list = dynamic_cast<wxListCtrl*>(window); list && list->InReportView())
            EXPECT_TRUE(listKeysTextsWhole(*list)) << what;
    qvtest::saveWindowPicture(d, "texts-" + what);
}

// The shown Predecessors pane under `window`.
void listKeysFindPane(wxWindow& window, PredSuccPanel*& pane)
{
    if (auto* found = dynamic_cast<PredSuccPanel*>(&window))
        if (found->isPredecessorPanel() && found->IsShownOnScreen())
            pane = found;
    for (wxWindow* child : window.GetChildren())
        listKeysFindPane(*child, pane);
}

void listKeysClick(wxWindow& window)
{
    qvtest::clickAt(window, wxPoint(window.GetSize().x / 2, window.GetSize().y / 2));
}

// ---- the project ----------------------------------------------------------------

// A schedule with three storepoints and three layouts, and another project
// file with two of each to import from.
class ListKeys : public ::testing::Test {
protected:
    ListKeys()
    {
        o = dialogtest::openSchedule(shell);
        ProjectData& project = *o.view->project();
        using boost::posix_time::ptime;
        const StorepointPtr shown = project.activeLayout()->getStorepoint();
        mgmt::addStorepoint(project, "Baseline", ptime(boost::gregorian::date(2024, 1, 8)));
        mgmt::addStorepoint(project, "Update 1", ptime(boost::gregorian::date(2024, 2, 5)));
        // Each came in as the newest; the schedule is shown again, the
        // newest once their dates are set.
        project.activeLayout()->replaceStorepoint(project.activeLayout()->getStorepoint(), shown);
        for (const char* name : {"Bars", "Network"})
            project.addLayout(std::make_shared<LayoutData>(name, &project));
        EXPECT_EQ(o.view->activityManager(), o.manager);
        dialogtest::addTask(o, "20", 3);
        dialogtest::addTask(o, "30", 2);
        dialogtest::reschedule(o);
        o.document->Modify(false);
        other = dir.at("other.qvx");
        EXPECT_TRUE(mgmt::saveProject(other, [](ProjectData& p) {
            mgmt::addStorepoint(p, "Site survey", ptime(boost::gregorian::date(2024, 1, 1)));
            p.addLayout(std::make_shared<LayoutData>("Printing", &p));
        }));
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
        EXPECT_TRUE(top && qvtest::waitForActive(*top));
    }

    dialogtest::DialogShell shell;
    dialogtest::Opened o;
    qvtest::TempDir dir;
    wxString other;
};

// The button of `d` with `id`, clicked.
void listKeysClickButton(wxDialog& d, int id)
{
    wxWindow* button = d.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    listKeysClick(*button);
}

}  // namespace

// The managers of storepoints and layouts, the dialogs they open to create
// and import, the calendars, the codes, the cost accounts, the filters and
// their import, Add Predecessor and Assign to Cost Account: every list.
TEST_F(ListKeys, EveryListOfEveryDialogHasARowToStartFrom)
{
    QV_REQUIRE_REAL_INPUT();
    mgmt::ChooseFile answer(other);
    const auto walked = [](const char* what, std::function<void(wxDialog&)> then = {}) {
        return keysteps::live([what, then](wxDialog& d) {
            listKeysWalk(d, what);
            qvtest::saveWindowPicture(d, std::string("lists-") + what);
            listKeysExpectTextsWhole(d, what);
            if (then)
                then(d);
            if (d.IsModal())
                EXPECT_TRUE(keysteps::closesOnEscape(d));
        });
    };
    // The managers: their list, then Create and Import over it.
    struct Manager {
        const char* name;
        int menu;
        int create;
        int import;
    };
    for (const Manager& m : {Manager{"storepoints", viewcmd::ManageStorepoints, 10002, 10005},
                             Manager{"layouts", viewcmd::ManageLayouts, 10004, 10003}}) {
        SCOPED_TRACE(m.name);
        keysteps::runMenu(o, m.menu,
                          {walked(m.name,
                                  [m](wxDialog& d) {
                                      listKeysClickButton(d, m.create);
                                      EXPECT_TRUE(qvtest::waitForActive(d));
                                      listKeysClickButton(d, m.import);
                                      EXPECT_TRUE(qvtest::waitForActive(d));
                                  }),
                           walked(m.create == 10002 ? "create storepoint" : "create layout"),
                           walked(m.create == 10002 ? "import storepoints" : "import layouts")});
    }
    keysteps::runMenu(o, viewcmd::Calendars, {walked("calendars")});
    keysteps::runMenu(o, viewcmd::CodeLibrary, {walked("codes")});
    keysteps::runMenu(o, viewcmd::CostAccounts, {walked("cost accounts")});
    keysteps::runMenu(o, viewcmd::Filters,
                      {walked("filters", [](wxDialog& d) { listKeysClickButton(d, 10005); }),
                       keysteps::live([](wxDialog& d) {
                           listKeysClickButton(d, 10002);  // Open...
                           qvtest::waitForQuiet();
                           listKeysWalk(d, "import filters");
                           EXPECT_TRUE(keysteps::closesOnEscape(d));
                       })});

    // Add Predecessor, from the Predecessors pane of 30.
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    if (!o.view->isPaneShown("pred"))
        o.view->togglePane("pred");
    o.view->getSelection()->clear();
    o.view->getSelection()->select(o.manager->findActivity("30"));
    o.view->updateViews(UpdateMask::SidePanels);
    dialogtest::pump();
    {
        qvtest::ModalScript script({walked("add predecessor")});
        PredSuccPanel* pane = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            listKeysFindPane(*window, pane);
        ASSERT_NE(pane, nullptr);
        wxWindow* relate = pane->FindWindow(PredSuccPanel::ID_RELATE_MULTIPLE);
        ASSERT_TRUE(relate && relate->IsShownOnScreen() && relate->IsEnabled())
            << "the pane of 30 is not shown or not enabled";
        listKeysClick(*relate);
        EXPECT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1u; }));
        dialogtest::pump();
    }
    // Assign to Cost Account, from the activity editor.
    ASSERT_TRUE(qvtest::waitForActive(*top));
    auto* editor = dynamic_cast<EditActivity*>(o.view->getEditor());
    ASSERT_NE(editor, nullptr);
    wxWindow* assign = editor->FindWindow(EditActivity::ID_ASSIGN_ACCOUNT);
    ASSERT_TRUE(assign && assign->IsShownOnScreen() && assign->IsEnabled());
    {
        qvtest::ModalScript script({walked("assign to cost account")});
        listKeysClick(*assign);
        EXPECT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1u; }));
        dialogtest::pump();
    }
}

// Rename in Manage Storepoints and in Manage Layouts: the new name typed and
// confirmed with Enter refills the list with the renamed row chosen again,
// Rename acting on it; the keys are on the renamed row, End then chooses the last row and Down from the top
// the next.
TEST_F(ListKeys, ARenameLeavesTheKeysOnTheRenamedRow)
{
    QV_REQUIRE_REAL_INPUT();
    struct Manager {
        const char* name;
        int menu;
        int rename;
        const char* renamed;
    };
    for (const Manager& m : {Manager{"storepoints", viewcmd::ManageStorepoints, 10004, "Baseline"},
                             Manager{"layouts", viewcmd::ManageLayouts, 10006, "Bars"}}) {
        SCOPED_TRACE(m.name);
        keysteps::runMenu(
            o, m.menu, {keysteps::live([&m](wxDialog& d) {
                auto* list = dialogtest::findChild<wxListCtrl>(&d);
                ASSERT_NE(list, nullptr);
                const long row = mgmt::rowOf(*list, m.renamed);
                ASSERT_GE(row, 0);
                mgmt::selectRow(*list, row);
                listKeysClickButton(d, m.rename);
                wxTextCtrl* editor = list->GetEditControl();
                ASSERT_NE(editor, nullptr);
                ASSERT_TRUE(keysteps::keysOn(*editor));
                qvtest::pressKey('A', wxMOD_CONTROL);
                qvtest::typeText("Renamed");
                qvtest::pressKey(WXK_RETURN);
                ASSERT_TRUE(qvtest::waitUntil([&] { return mgmt::rowOf(*list, "Renamed") >= 0; }));
                qvtest::waitForQuiet();
                ASSERT_TRUE(keysteps::keysOn(*list));
                const long renamed = mgmt::rowOf(*list, "Renamed");
                EXPECT_EQ(list->GetSelectedItemCount(), 1);
                EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), renamed);
                EXPECT_TRUE(d.FindWindow(m.rename)->IsEnabled());
                EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), renamed);
                qvtest::pressKey(WXK_END);
                EXPECT_TRUE(listKeysChooses(*list, list->GetItemCount() - 1));
                qvtest::pressKey(WXK_HOME);
                qvtest::pressKey(WXK_DOWN);
                EXPECT_TRUE(listKeysChooses(*list, 1));
                EXPECT_TRUE(keysteps::keysWithin(*list)) << qvtest::describeFocus();
                EXPECT_TRUE(keysteps::closesOnEscape(d));
            })});
    }
}

// Library > Code Library: Add Code pressed from the keyboard adds "New Code
// 1" and chooses it; Shift+Tab back to the codes and Tab on to the buttons
// leave it chosen, so that Add Value adds "New Value 1" under it.
TEST_F(ListKeys, AValueIsAddedUnderTheCodeJustAdded)
{
    QV_REQUIRE_REAL_INPUT();
    keysteps::runMenu(o, viewcmd::CodeLibrary, {keysteps::live([](wxDialog& d) {
                          auto& library = dynamic_cast<CodeLibrary&>(d);
                          TreeListCtrl& tree = *library.tree();
                          wxWindow& rows = *tree.GetMainWindow();
                          wxWindow* addCode = d.FindWindow(CodeLibrary::ID_ADD_CODE);
                          wxWindow* addValue = d.FindWindow(CodeLibrary::ID_ADD_VALUE);
                          ASSERT_TRUE(addCode && addValue);
                          qvtest::focusOn(*addCode);
                          qvtest::pressKey(WXK_SPACE);
                          ASSERT_EQ(keysteps::selectedText(tree), "New Code 1");
                          qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
                          ASSERT_TRUE(keysteps::keysOn(rows));
                          qvtest::pressKey(WXK_TAB);
                          EXPECT_TRUE(keysteps::keysOn(*addCode));
                          qvtest::pressKey(WXK_TAB);
                          EXPECT_TRUE(keysteps::keysOn(*addValue));
                          EXPECT_EQ(keysteps::selectedText(tree), "New Code 1");
                          qvtest::pressKey(WXK_SPACE);
                          ASSERT_EQ(keysteps::selectedText(tree), "New Value 1");
                          EXPECT_EQ(tree.GetItemText(tree.GetItemParent(tree.GetSelection())),
                                    "New Code 1");
                          // The arrows go on from the value just added: up to its code.
                          qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
                          qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
                          ASSERT_TRUE(keysteps::keysOn(rows));
                          qvtest::pressKey(WXK_UP);
                          EXPECT_EQ(keysteps::selectedText(tree), "New Code 1");
                          qvtest::saveWindowPicture(d, "code-library-value-under-new-code");
                          EXPECT_TRUE(keysteps::closesOnEscape(d));
                      })});
}

// Schedule > Create Storepoint shows its three columns whole; Manage
// Layouts shows the names of the layouts it has just imported whole, as
// Manage Storepoints does the storepoints.
TEST_F(ListKeys, ListsShowTheirTextsWholeAlsoAfterAnImport)
{
    QV_REQUIRE_REAL_INPUT();
    mgmt::ChooseFile answer(other);
    keysteps::runMenu(o, viewcmd::CreateStorepoint, {keysteps::live([](wxDialog& d) {
                          listKeysExpectTextsWhole(d, "create storepoint from the menu");
                          EXPECT_TRUE(keysteps::closesOnEscape(d));
                      })});
    struct Manager {
        const char* name;
        int menu;
        int import;
    };
    for (const Manager& m : {Manager{"storepoints", viewcmd::ManageStorepoints, 10005},
                             Manager{"layouts", viewcmd::ManageLayouts, 10003}}) {
        SCOPED_TRACE(m.name);
        const std::string what = std::string(m.name) + " after an import";
        keysteps::runMenu(o, m.menu,
                          {keysteps::live([&m, &what](wxDialog& d) {
                               listKeysClickButton(d, m.import);
                               EXPECT_TRUE(qvtest::waitForActive(d));
                               listKeysExpectTextsWhole(d, what);
                               EXPECT_TRUE(keysteps::closesOnEscape(d));
                           }),
                           keysteps::live([](wxDialog& d) {
                               auto* list = dialogtest::findChild<wxListCtrl>(&d);
                               ASSERT_NE(list, nullptr);
                               auto* checked = dynamic_cast<CheckedListCtrl*>(list);
                               ASSERT_NE(checked, nullptr);
                               for (long row = 0; row < checked->GetItemCount(); ++row)
                                   checked->Check(row, true);
                               qvtest::pressButton(d, wxID_OK);
                           })});
    }
    ProjectData& project = *o.view->project();
    EXPECT_TRUE(project.findLayout("Default Layout 1") != nullptr);
}

// Tools > Filters > Import..., two filters of another project imported: the
// Available Filters are made anew with none chosen and the keys back on
// Import.... Tab onto the list rings its first filter and chooses none;
// the first Down chooses that filter, the second the next one.
TEST_F(ListKeys, FiltersAvailableAfterAnImportRingTheFirstAndChooseNone)
{
    QV_REQUIRE_REAL_INPUT();
    const wxString filters = dir.at("filters.qvx");
    ASSERT_TRUE(mgmt::saveProject(filters, [](ProjectData& p) {
        p.setFilters({ActivityFilter("Mine", false), ActivityFilter("Theirs", true)});
    }));
    keysteps::runMenu(
        o, viewcmd::Filters,
        {keysteps::live([](wxDialog& d) {
             auto& dialog = dynamic_cast<Filters&>(d);
             wxListBox& available = *dialog.availableList();
             const unsigned before = available.GetCount();
             listKeysClickButton(d, 10005);
             ASSERT_TRUE(qvtest::waitUntil([&] { return available.GetCount() == before + 2; }))
                 << "nothing was imported";
             ASSERT_TRUE(qvtest::waitForActive(d));
             EXPECT_EQ(available.GetSelection(), wxNOT_FOUND);
             ASSERT_TRUE(keysteps::tabTo(available));
             qvtest::waitForQuiet();
             EXPECT_EQ(available.GetSelection(), wxNOT_FOUND) << "reaching the list chose a filter";
             EXPECT_EQ(currentListRow(available), 0);
             qvtest::pressKey(WXK_DOWN);
             EXPECT_TRUE(listKeysChooses(available, 0)) << "after the first Down";
             qvtest::pressKey(WXK_DOWN);
             EXPECT_TRUE(listKeysChooses(available, 1)) << "after the second Down";
             qvtest::saveWindowPicture(d, "filters-available-after-import");
             EXPECT_TRUE(keysteps::closesOnEscape(d));
         }),
         keysteps::live([filters](wxDialog& d) {
             auto& import = dynamic_cast<ImportFiltersWnd&>(d);
             import.openFile(filters);
             ASSERT_EQ(import.list()->GetCount(), 2u);
             import.list()->SetSelection(0);
             import.list()->SetSelection(1);
             qvtest::pressButton(import, wxID_OK);
         })});
}

}  // namespace listkeysinput

namespace listkeysinput {

// A name typed into a row and not yet confirmed, then the window's OK (or
// Close) pressed by its letter, which leaves the keys in the row: the
// button takes the name as a click on it does, in every window whose rows
// are named in place (the Code Library, the Cost Accounts, the Calendars,
// Manage Storepoints, Manage Layouts). A name the window refuses keeps it
// open with the reason, the row's editor open again.
TEST_F(ListKeys, AButtonPressedByItsLetterTakesTheNameTypedIntoARow)
{
    QV_REQUIRE_REAL_INPUT();
    ActivityManager& schedule = *o.manager;
    ProjectData& project = *o.view->project();
    auto treeEditor = [](wxDialog& d) -> wxTextCtrl* {
        auto* tree = dialogtest::findChild<TreeListCtrl>(&d);
        return tree ? tree->GetMainWindow()->GetEditControl() : nullptr;
    };
    auto listEditor = [](wxDialog& d) -> wxTextCtrl* {
        auto* list = dialogtest::findChild<wxListCtrl>(&d);
        return list ? list->GetEditControl() : nullptr;
    };
    // The manager's row `name` renamed by its button.
    auto renameRow = [&](wxDialog& d, const wxString& name, int rename) {
        auto* list = dialogtest::findChild<wxListCtrl>(&d);
        ASSERT_NE(list, nullptr);
        const long row = mgmt::rowOf(*list, name);
        ASSERT_GE(row, 0);
        mgmt::selectRow(*list, row);
        listKeysClickButton(d, rename);
    };
    auto hasCode = [&](const wxString& name) {
        for (const auto& code : schedule.activityCodes())
            if (code->getName() == name)
                return true;
        return false;
    };
    struct Window {
        const char* name;
        int menu;
        // Opens a row's editor.
        std::function<void(wxDialog&)> edit;
        std::function<wxTextCtrl*(wxDialog&)> editor;
        char letter;
        // What is typed; "" for the name of the window's own choosing.
        wxString typed;
        std::function<bool(const wxString&)> holds;
        // The refusal told, for a name refused.
        const char* refused = nullptr;
    };
    const Window windows[] = {
        {"code library", viewcmd::CodeLibrary,
         [&](wxDialog& d) {
             listKeysClickButton(d, CodeLibrary::ID_ADD_CODE);
             listKeysClickButton(d, CodeLibrary::ID_EDIT);
         },
         treeEditor, 'O', "Typed code", hasCode},
        {"code library, a name another code has", viewcmd::CodeLibrary,
         [&](wxDialog& d) {
             listKeysClickButton(d, CodeLibrary::ID_ADD_CODE);
             listKeysClickButton(d, CodeLibrary::ID_ADD_CODE);
             listKeysClickButton(d, CodeLibrary::ID_EDIT);
         },
         treeEditor, 'O', "New Code 1", [&](const wxString&) { return !hasCode("New Code 2"); },
         "already in use"},
        {"cost accounts", viewcmd::CostAccounts,
         [&](wxDialog& d) {
             auto* tree = dialogtest::findChild<TreeListCtrl>(&d);
             ASSERT_NE(tree, nullptr);
             tree->SelectItem(tree->GetRootItem());
             listKeysClickButton(d, CostAccountDialog::ID_EDIT);
         },
         treeEditor, 'O', "Typed account",
         [&](const wxString& name) { return schedule.getCostAccount(0).description == name; }},
        {"calendars", viewcmd::Calendars,
         [&](wxDialog& d) { listKeysClickButton(d, CalendarCreator::ID_ADD); }, listEditor, 'O',
         "Typed calendar",
         [&](const wxString& name) {
             return schedule.findCalendar(name.ToStdString()) != nullptr;
         }},
        {"storepoints", viewcmd::ManageStorepoints,
         [&](wxDialog& d) { renameRow(d, "Baseline", 10004); }, listEditor, 'C', "Typed storepoint",
         [&](const wxString& name) {
             for (const StorepointPtr& p : project.storepoints())
                 if (p->getName() == name)
                     return true;
             return false;
         }},
        {"layouts", viewcmd::ManageLayouts, [&](wxDialog& d) { renameRow(d, "Bars", 10006); },
         listEditor, 'C', "Typed layout",
         [&](const wxString& name) {
             for (const auto& layout : project.layouts())
                 if (layout->getName() == name)
                     return true;
             return false;
         }},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const std::size_t told = shell.notifier.messages().size();
        keysteps::runMenu(
            o, w.menu, {keysteps::live([&](wxDialog& d) {
                w.edit(d);
                if (HasFatalFailure())
                    return;
                ASSERT_TRUE(qvtest::waitUntil([&] { return w.editor(d) != nullptr; }));
                ASSERT_TRUE(keysteps::keysOn(*w.editor(d)));
                qvtest::pressKey('A', wxMOD_CONTROL);
                qvtest::typeText(w.typed.ToStdString());
                qvtest::pressKey(w.letter, wxMOD_ALT);
                if (!w.refused) {
                    EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }))
                        << "the button did not close the window";
                    return;
                }
                EXPECT_TRUE(qvtest::waitUntil([&] {
                    return shell.notifier.messages().size() > told;
                })) << "nothing was said";
                EXPECT_TRUE(qvtest::waitUntil([&] { return w.editor(d) != nullptr; }))
                    << "no editor to mend the name in";
                EXPECT_TRUE(d.IsModal()) << "the window closed over the refusal";
            })});
        EXPECT_TRUE(w.holds(w.typed)) << "the name typed was dropped";
        if (w.refused) {
            ASSERT_GT(shell.notifier.messages().size(), told);
            EXPECT_TRUE(shell.notifier.messages()[told].message.Contains(w.refused))
                << shell.notifier.messages()[told].message;
        }
    }
}

}  // namespace listkeysinput

namespace listkeysinput {

namespace {

// Whether `item`'s row is inside the rows the tree shows, as the tree has
// laid its rows out: its top and its text's middle (a row the tree scrolls
// to may end a pixel below the window).
bool rowInSight(TreeListCtrl& tree, const wxTreeItemId& item)
{
    wxRect row;
    if (!item.IsOk() || !tree.IsVisible(item, true) || !tree.GetBoundingRect(item, row))
        return false;
    return row.y >= 0 && row.y + row.height / 2 < tree.GetMainWindow()->GetClientSize().y;
}

std::string describeRow(TreeListCtrl& tree, const wxTreeItemId& item)
{
    wxRect row;
    tree.GetBoundingRect(item, row);
    return wxString::Format("row at %d, %d high, in %d", row.y, row.height,
                            tree.GetMainWindow()->GetClientSize().y)
        .ToStdString();
}

wxTreeItemId itemNamed(TreeListCtrl& tree, const wxString& name)
{
    for (wxTreeItemId item = tree.GetRootItem(); item.IsOk(); item = tree.GetNext(item))
        if (tree.GetItemText(item) == name)
            return item;
    return wxTreeItemId();
}

}  // namespace

// Info > Cost Accounts on a tree longer than its window: an account made by
// Add Sibling on the first of thirty, or by Add Child on their parent, goes
// after the last of them, below the rows shown. It is chosen, and in sight,
// so that Edit and Delete act on a row the user sees.
TEST_F(ListKeys, AnAccountMadeIsInSight)
{
    QV_REQUIRE_REAL_INPUT();
    ActivityManager& schedule = *o.manager;
    ASSERT_TRUE(schedule.addCostAccount(0.0, "Works", 0));
    std::vector<TreeAccount> accounts;
    schedule.listCostAccounts(accounts);
    const auto works = std::find_if(accounts.begin(), accounts.end(),
                                    [](const TreeAccount& a) { return a.description == "Works"; });
    ASSERT_NE(works, accounts.end());
    for (int i = 1; i <= 30; ++i)
        ASSERT_TRUE(schedule.addCostAccount(0.0, wxString::Format("Works %d", i), works->id));

    const struct {
        const char* what;
        const char* from;
        int button;
        const char* made;
    } kCases[] = {
        {"Add Sibling on the first", "Works 1", CostAccountDialog::ID_ADD_SIBLING, "Made sibling"},
        {"Add Child on their parent", "Works", CostAccountDialog::ID_ADD_CHILD, "Made child"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        bool named = false;
        keysteps::runMenu(
            o, viewcmd::CostAccounts,
            {keysteps::live([&](wxDialog& d) {
                 TreeListCtrl& tree = *dynamic_cast<CostAccountDialog&>(d).tree();
                 const wxTreeItemId from = itemNamed(tree, c.from);
                 ASSERT_TRUE(from.IsOk());
                 // Scrolled to, as the user scrolls to it.
                 tree.EnsureVisible(from);
                 ASSERT_TRUE(qvtest::waitUntil([&] { return rowInSight(tree, from); }))
                     << describeRow(tree, from);
                 wxRect row;
                 ASSERT_TRUE(tree.GetBoundingRect(from, row));
                 qvtest::clickAt(*tree.GetMainWindow(),
                                 wxPoint(std::max(row.x, 0) + 8, row.y + row.height / 2));
                 ASSERT_TRUE(qvtest::waitUntil([&] { return tree.GetSelection() == from; }));
                 ASSERT_FALSE(rowInSight(tree, itemNamed(tree, "Works 30")))
                     << "the tree shows all its rows: nothing to make out of sight";
                 listKeysClickButton(d, c.button);
                 ASSERT_TRUE(named);
                 const wxTreeItemId made = itemNamed(tree, c.made);
                 ASSERT_TRUE(made.IsOk());
                 EXPECT_EQ(tree.GetSelection(), made);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return rowInSight(tree, made); }))
                     << "the account made is chosen out of sight: " << describeRow(tree, made);
                 qvtest::saveWindowPicture(d, "cost-account-made-in-sight");
                 EXPECT_TRUE(keysteps::closesOnEscape(d));
             }),
             keysteps::live([&](wxDialog& d) {
                 // The new account's name, typed; Enter is OK.
                 ASSERT_TRUE(qvtest::waitForActive(d));
                 qvtest::typeText(c.made);
                 qvtest::pressKey(WXK_RETURN);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
                 named = true;
             })});
    }
}

}  // namespace listkeysinput

namespace listkeysinput {

namespace {

int listRowNamed(wxWindow& list, const wxString& name)
{
    if (auto* view = dynamic_cast<wxListCtrl*>(&list))
        return int(mgmt::rowOf(*view, name));
    if (auto* box = dynamic_cast<wxListBox*>(&list))
        return box->FindString(name, true);
    return -1;
}

int listRowCount(wxWindow& list)
{
    return listKeysStateOf(list).rows;
}

// The name field of a nested window, clicked, `name` typed over its text.
void listKeysRetype(wxTextCtrl& field, const char* name)
{
    qvtest::clickAt(field, wxPoint(field.GetClientSize().x / 2, field.GetClientSize().y / 2));
    ASSERT_TRUE(keysteps::keysOn(field)) << qvtest::describeFocus();
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText(name);
    ASSERT_TRUE(qvtest::waitUntil([&] { return field.GetValue() == name; }));
}

}  // namespace

// Schedule > Manage Storepoints and Manage Layouts, Create; Tools > Filters,
// New Filter; the Resource Library's Add; Format > Columns, Add after the
// last column shown: each on a
// list longer than its window, where the row made falls below the rows
// shown. The row made is chosen, so that the buttons act on it, and in
// sight; the keys are on a control the user sees.
TEST_F(ListKeys, ARowMadeIsChosenInSight)
{
    QV_REQUIRE_REAL_INPUT();
    ProjectData& project = *o.view->project();
    using boost::posix_time::ptime;
    for (int i = 1; i <= 12; ++i) {
        mgmt::addStorepoint(project, wxString::Format("Update %02d", i + 1),
                            ptime(boost::gregorian::date(2024, 3, i)));
        project.addLayout(std::make_shared<LayoutData>(wxString::Format("Layout %02d", i), &project));
    }
    std::vector<ActivityFilter> filters;
    for (int i = 1; i <= 20; ++i)
        filters.emplace_back(wxString::Format("Filter %02d", i), true);
    project.setFilters(filters);
    TableManager& table = project.activeLayout()->tableManager();
    for (int kind = 0; kind < 20; ++kind) {
        const Column column{ColumnKind(kind)};
        if (!table.findColumn(column))
            table.moveColumnAfter(ViewableColumn(column, wxString::Format("Kind %d", kind), 80),
                                  Column::end());
    }
    for (int i = 1; i <= 15; ++i)
        o.view->activityManager()->resourceLibrary().addResource(
            std::make_shared<Resource>(wxString::Format("Crew %02d", i), Resource::Labor, "hours",
                                       1.0, schedule::Day, 8.0, 50.0, 0.0));
    o.document->Modify(false);

    const auto itemList = [](wxDialog& d) -> wxWindow* {
        return dialogtest::findChild<wxListCtrl>(&d);
    };
    const auto cloneOrBlank = [](const char* name) {
        return keysteps::live([name](wxDialog& d) {
            auto& create = dynamic_cast<CloneOrBlankDlg&>(d);
            ASSERT_TRUE(qvtest::waitForActive(d));
            listKeysRetype(*create.nameField(), name);
            listKeysClick(*create.createButton());
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
        });
    };
    // Format > Columns: the row after the one clicked.
    int clicked = -1;
    const struct {
        const char* what;
        int menu;
        std::function<wxWindow*(wxDialog&)> list;
        std::function<wxWindow*(wxDialog&)> button;
        keysteps::Step answer;
        std::function<int(wxWindow&)> made;
        // Before the button: the row the user chooses, if any.
        std::function<void(wxWindow&)> before;
    } kCases[] = {
        {"storepoints", viewcmd::ManageStorepoints, itemList,
         [](wxDialog& d) { return d.FindWindow(10002); }, cloneOrBlank("Zz made storepoint"),
         [](wxWindow& list) { return listRowNamed(list, "Zz made storepoint"); },
         // Ordered by name, by a click on its title: the storepoint made
         // goes last.
         [](wxWindow& list) {
             auto& view = dynamic_cast<wxListCtrl&>(list);
             const wxString first = view.GetItemText(0);
             qvtest::clickAt(view, wxPoint(20, 8));
             ASSERT_TRUE(qvtest::waitUntil([&] { return view.GetItemText(0) == "Baseline"; }))
                 << "the click on the title did not order by name: " << first;
         }},
        {"layouts", viewcmd::ManageLayouts, itemList,
         [](wxDialog& d) { return d.FindWindow(10004); }, cloneOrBlank("Made layout"),
         [](wxWindow& list) { return listRowNamed(list, "Made layout"); }},
        {"filters", viewcmd::Filters,
         [](wxDialog& d) -> wxWindow* { return dynamic_cast<Filters&>(d).availableList(); },
         [](wxDialog& d) { return d.FindWindow(10011); },  // New Filter
         keysteps::live([](wxDialog& d) {
             auto& edit = dynamic_cast<EditFilterWnd&>(d);
             ASSERT_TRUE(qvtest::waitForActive(d));
             listKeysRetype(*edit.nameField(), "Made filter");
             listKeysClick(*d.FindWindow(wxID_OK));
             EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
         }),
         [](wxWindow& list) { return listRowNamed(list, "Made filter"); }},
        {"resources", viewcmd::OpenResourceLibrary, itemList,
         [](wxDialog& d) { return d.FindWindow(ResourceLibraryDialog::ID_ADD); },
         keysteps::live([](wxDialog& d) {
             auto& form = dynamic_cast<AddEditResourceDialog&>(d);
             ASSERT_TRUE(qvtest::waitForActive(d));
             const std::pair<int, const char*> typed[] = {
                 {AddEditResourceDialog::ID_NAME, "Made resource"},
                 {AddEditResourceDialog::ID_MAXIMUM, "1"},
                 {AddEditResourceDialog::ID_UNITS, "hours"},
                 {AddEditResourceDialog::ID_HOURS, "8"},
                 {AddEditResourceDialog::ID_RATE, "50"},
                 {AddEditResourceDialog::ID_COST_PER_USE, "0"},
             };
             for (const auto& [field, text] : typed)
                 listKeysRetype(*form.field(field), text);
             ASSERT_TRUE(qvtest::waitUntil([&] { return d.FindWindow(wxID_OK)->IsEnabled(); }));
             listKeysClick(*d.FindWindow(wxID_OK));
             EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
         }),
         [](wxWindow& list) { return listRowNamed(list, "Made resource"); }},
        {"columns", viewcmd::FormatColumns,
         [](wxDialog& d) -> wxWindow* {
             auto& window = dynamic_cast<OptionsWindow&>(d);
             return dynamic_cast<FormatColumns&>(*window.page(OptionsWindow::Columns)).columnList();
         },
         [](wxDialog& d) {
             auto& window = dynamic_cast<OptionsWindow&>(d);
             return window.page(OptionsWindow::Columns)->FindWindow(FormatColumns::ID_ADD);
         },
         keysteps::live([](wxDialog& d) {
             ASSERT_TRUE(qvtest::waitForActive(d));
             auto* list = dynamic_cast<wxListBox*>(d.FindWindow(AddColumn::ID_COLUMNS));
             ASSERT_NE(list, nullptr);
             ASSERT_GT(list->GetCount(), 0u);
             qvtest::clickAt(*list, wxPoint(20, 10));
             ASSERT_TRUE(qvtest::waitUntil([&] { return list->GetSelection() == 0; }));
             qvtest::pressKey(WXK_RETURN);
             EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
         }),
         [&clicked](wxWindow&) { return clicked + 1; },
         // The last row shown, clicked.
         [&clicked](wxWindow& list) {
             auto& view = dynamic_cast<wxListCtrl&>(list);
             clicked = int(view.GetTopItem() + view.GetCountPerPage() - 1);
             ASSERT_TRUE(qvtest::listRowInSight(list, clicked));
             wxRect rect;
             ASSERT_TRUE(view.GetItemRect(clicked, rect));
             qvtest::clickAt(view, wxPoint(rect.x + 20, rect.y + rect.height / 2));
             ASSERT_TRUE(listKeysChooses(list, clicked));
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        keysteps::runMenu(
            o, c.menu,
            {keysteps::live([&](wxDialog& d) {
                 ASSERT_TRUE(qvtest::waitForActive(d));
                 wxWindow* list = c.list(d);
                 ASSERT_NE(list, nullptr);
                 const int rows = listRowCount(*list);
                 ASSERT_GT(rows, 1);
                 ASSERT_FALSE(qvtest::listRowInSight(*list, rows - 1))
                     << "the list shows all its rows: nothing to make out of sight";
                 if (c.before)
                     c.before(*list);
                 if (HasFatalFailure())
                     return;
                 wxWindow* button = c.button(d);
                 ASSERT_NE(button, nullptr);
                 listKeysClick(*button);
                 ASSERT_TRUE(qvtest::waitForActive(d));
                 ASSERT_TRUE(qvtest::waitUntil([&] { return listRowCount(*list) == rows + 1; }))
                     << "no row was made";
                 const int made = c.made(*list);
                 ASSERT_GE(made, 0);
                 EXPECT_TRUE(listKeysChooses(*list, made)) << "the row made is not chosen";
                 EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::listRowInSight(*list, made); }))
                     << "the row made, " << made << " of " << rows + 1 << ", is out of sight";
                 wxWindow* keys = qvtest::realFocus();
                 EXPECT_TRUE(keys && keys->IsShownOnScreen()) << qvtest::describeFocus();
                 qvtest::saveWindowPicture(d, std::string("row-made-in-sight-") + c.what);
                 EXPECT_TRUE(keysteps::closesOnEscape(d));
             }),
             c.answer});
    }
}

}  // namespace listkeysinput
