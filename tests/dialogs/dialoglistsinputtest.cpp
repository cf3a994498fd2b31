// The list dialogs under a user's keyboard and mouse, opened from the
// project window's menus and driven by real key presses and clicks inside
// their modal loops: the tree-lists of the Cost Accounts and the Code
// Library take the arrow keys on their rows, closing a dialog opened from
// the Filters dialog or the storepoint manager leaves the focus on a live
// control, Enter on an available filter only adds it, and the lists and
// panels of the other dialogs take no focus stop the user cannot see.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

#include "app/projectdocument.h"
#include "dialogs/codelibrary.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/filters.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using Step = std::function<void(wxDialog&)>;

// Runs `step` inside the dialog's modal loop once the window manager has
// made it the active window; a dialog the step leaves open is cancelled, so
// that a failed check never leaves the test waiting.
Step live(Step step)
{
    return [step](wxDialog& dialog) {
        EXPECT_TRUE(qvtest::waitForActive(dialog)) << dialog.GetTitle();
        step(dialog);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    };
}

// Presses a key and waits until the dialog's modal loop has ended.
bool closesOn(wxDialog& dialog, int key)
{
    qvtest::pressKey(key);
    return qvtest::waitUntil([&dialog] { return !dialog.IsModal(); });
}

// The window that holds the keyboard focus is a shown, enabled control of
// `dialog` (not the dialog itself, nor nothing).
::testing::AssertionResult focusIsLiveIn(wxDialog& dialog)
{
    wxWindow* focus = qvtest::realFocus();
    if (!focus || focus == &dialog || !focus->IsShownOnScreen() || !focus->IsEnabled() ||
        wxGetTopLevelParent(focus) != &dialog)
        return ::testing::AssertionFailure() << qvtest::describeFocus();
    return ::testing::AssertionSuccess();
}

wxString selectedText(TreeListCtrl& tree)
{
    const wxTreeItemId item = tree.GetSelection();
    return item.IsOk() ? tree.GetItemText(item) : wxString("<none>");
}

void runMenu(Opened& o, int command, std::vector<Step> steps, std::size_t expected)
{
    qvtest::ModalScript script(std::move(steps));
    dialogtest::sendMenu(*o.view->getFrameWindow(), command);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), expected);
    EXPECT_EQ(script.unexpected(), 0u);
}

}  // namespace

// Library > Cost Accounts opens with the keyboard on the account rows: Down
// goes from row to row (a new project's accounts: "Total Project" over
// "Misc - Project" and "Category 1" to "Category 5") and the focus stays
// there; Escape closes.
TEST(DialogListKeys, CostAccountsOpenOnTheRowsAndDownWalksThem)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::CostAccounts, {live([](wxDialog& d) {
                TreeListCtrl& tree = *dynamic_cast<CostAccountDialog&>(d).tree();
                wxWindow* rows = tree.GetMainWindow();
                EXPECT_EQ(qvtest::realFocus(), rows) << qvtest::describeFocus();
                // The first key makes the top row current; then Down steps
                // into its accounts.
                for (const char* expected : {"Total Project", "Misc - Project", "Category 1"}) {
                    qvtest::pressKey(WXK_DOWN);
                    EXPECT_EQ(selectedText(tree), expected);
                }
                qvtest::pressKey(WXK_UP);
                EXPECT_EQ(selectedText(tree), "Misc - Project");
                EXPECT_EQ(qvtest::realFocus(), rows) << qvtest::describeFocus();
                qvtest::saveWindowPicture(d, "cost-accounts-keys");
                EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
            })},
            1);
}

// Library > Code Library: Shift+Tab from the first button reaches the code
// rows, where Home and Down walk a new project's codes ("Project", "Phase",
// "Responsibility", "Area/Location").
TEST(DialogListKeys, CodeLibraryRowsTakeTheArrowKeysAfterTab)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::CodeLibrary, {live([](wxDialog& d) {
                auto& library = dynamic_cast<CodeLibrary&>(d);
                TreeListCtrl& tree = *library.tree();
                wxWindow* rows = tree.GetMainWindow();
                wxWindow* addCode = d.FindWindow(CodeLibrary::ID_ADD_CODE);
                ASSERT_NE(addCode, nullptr);
                qvtest::clickAt(*addCode, wxPoint(4, 4));  // adds "New Code 1" and selects it
                ASSERT_EQ(qvtest::realFocus(), addCode) << qvtest::describeFocus();
                qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
                EXPECT_EQ(qvtest::realFocus(), rows) << qvtest::describeFocus();
                qvtest::pressKey(WXK_HOME);
                EXPECT_EQ(selectedText(tree), "Project");
                qvtest::pressKey(WXK_DOWN);
                EXPECT_EQ(selectedText(tree), "Phase");
                qvtest::pressKey(WXK_DOWN);
                EXPECT_EQ(selectedText(tree), "Responsibility");
                EXPECT_EQ(qvtest::realFocus(), rows) << qvtest::describeFocus();
                qvtest::saveWindowPicture(d, "code-library-keys");
                EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
            })},
            1);
    EXPECT_FALSE(o.manager->hasActivityCode("New Code 1"));
}

namespace {

Filters& filtersOf(wxDialog& d)
{
    return dynamic_cast<Filters&>(d);
}

// Clicks the available filter named `name`.
void clickAvailable(Filters& filters, const wxString& name)
{
    wxListBox& list = *filters.availableList();
    const int index = list.FindString(name, true);
    ASSERT_NE(index, wxNOT_FOUND) << name;
    list.EnsureVisible(index);
    qvtest::settle();
    // Rows of a list box stand one under the other, each as high as the
    // first.
    const int rowHeight = list.GetClientSize().y / std::max(1, list.GetCountPerPage());
    const int top = list.GetTopItem();
    qvtest::clickAt(list, wxPoint(20, (index - top) * rowHeight + rowHeight / 2));
    ASSERT_EQ(list.GetSelection(), index);
}

}  // namespace

// Tools > Filters: Edit Filter, then Escape in the editor. The focus comes
// back to a live control of the Filters dialog, so Escape there closes it
// at once, changing nothing.
TEST(DialogListKeys, EscapeFromTheFilterEditorLeavesTheFocusLive)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ProjectData& project = *o.view->project();
    const std::size_t filtersBefore = project.filters().size();
    runMenu(o, viewcmd::Filters,
            {live([](wxDialog& d) {
                 Filters& filters = filtersOf(d);
                 clickAvailable(filters, filters.availableList()->GetString(0));
                 wxWindow* edit = d.FindWindow(10004);
                 ASSERT_TRUE(edit->IsEnabled());
                 qvtest::clickAt(*edit, wxPoint(4, 4));
                 // The editor has been closed with Escape by now.
                 EXPECT_TRUE(qvtest::waitForActive(d));
                 EXPECT_TRUE(focusIsLiveIn(d));
                 qvtest::saveWindowPicture(d, "filters-after-editor");
                 EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
             }),
             live([](wxDialog& editor) {
                 EXPECT_EQ(editor.GetTitle(), "Create/Modify Filter");
                 EXPECT_TRUE(closesOn(editor, WXK_ESCAPE));
             })},
            2);
    EXPECT_EQ(project.filters().size(), filtersBefore);
    EXPECT_FALSE(o.document->IsModified());
}

// Enter on an available filter adds it to the active filters and leaves the
// dialog open; only Enter on the OK button then closes it and applies.
TEST(DialogListKeys, EnterOnAnAvailableFilterOnlyAddsIt)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ProjectData& project = *o.view->project();
    wxString chosen;
    runMenu(o, viewcmd::Filters, {live([&](wxDialog& d) {
                Filters& filters = filtersOf(d);
                chosen = filters.availableList()->GetString(1);
                clickAvailable(filters, chosen);
                ASSERT_EQ(qvtest::realFocus(), filters.availableList()) << qvtest::describeFocus();
                qvtest::pressKey(WXK_RETURN);
                // The toolkit's press of the default button would come within
                // a quarter of a second.
                qvtest::settle(500);
                EXPECT_TRUE(d.IsModal()) << "Enter on the list closed the dialog";
                ASSERT_EQ(filters.grid()->getRowCount(), 1u);
                EXPECT_EQ(qvtest::realFocus(), filters.availableList()) << qvtest::describeFocus();
                qvtest::saveWindowPicture(d, "filters-enter-adds");
                // Down and Enter add the next one.
                qvtest::pressKey(WXK_DOWN);
                qvtest::pressKey(WXK_RETURN);
                qvtest::settle(500);
                EXPECT_TRUE(d.IsModal());
                EXPECT_EQ(filters.grid()->getRowCount(), 2u);
                d.FindWindow(wxID_OK)->SetFocus();
                qvtest::settle();
                EXPECT_TRUE(closesOn(d, WXK_RETURN));
            })},
            1);
    LayoutData* layout = project.activeLayout();
    ASSERT_NE(layout, nullptr);
    std::vector<AppliedFilter> entries;
    layout->appliedFilters().getFilters(entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].filter.getName(), chosen);
    EXPECT_TRUE(o.document->IsModified());
}

// Schedule > Manage Storepoints > Import, a file chosen, then Escape in the
// import dialog: the focus is back on a live control of the manager, and
// Escape closes the manager.
TEST(DialogListKeys, EscapeFromTheStorepointImportLeavesTheFocusLive)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    qvtest::TempDir dir;
    const wxString path = dir.at("other.qvx");
    ASSERT_TRUE(mgmt::saveProject(path, [](ProjectData& other) {
        mgmt::addStorepoint(other, "Baseline",
                            boost::posix_time::ptime(boost::gregorian::date(2024, 1, 8)));
    }));
    mgmt::ChooseFile answer(path);
    const std::size_t before = o.view->project()->storepointSet().size();
    runMenu(o, viewcmd::ManageStorepoints,
            {live([](wxDialog& d) {
                 wxWindow* import = d.FindWindow(10005);
                 ASSERT_NE(import, nullptr);
                 qvtest::clickAt(*import, wxPoint(4, 4));
                 EXPECT_TRUE(qvtest::waitForActive(d));
                 EXPECT_TRUE(focusIsLiveIn(d));
                 qvtest::saveWindowPicture(d, "storepoints-after-import");
                 EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
             }),
             live([](wxDialog& import) {
                 EXPECT_EQ(import.GetTitle(), "Import Storepoints");
                 EXPECT_TRUE(closesOn(import, WXK_ESCAPE));
             })},
            2);
    EXPECT_EQ(o.view->project()->storepointSet().size(), before);
}

// Schedule > Compare Storepoints opens on a control the user can see, never
// on the list's header; Tab from there never stops on the header either.
TEST(DialogListKeys, ComparisonsNeverFocusTheListHeader)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::CompareStorepoints, {live([](wxDialog& d) {
                FieldListCtrl& list = *dynamic_cast<ComparisonWnd&>(d).list();
                EXPECT_TRUE(focusIsLiveIn(d));
                EXPECT_NE(qvtest::realFocus(), list.header());
                std::set<wxWindow*> seen;
                for (int i = 0; i < 12; ++i) {
                    qvtest::pressKey(WXK_TAB);
                    EXPECT_NE(qvtest::realFocus(), list.header()) << i;
                    EXPECT_TRUE(focusIsLiveIn(d)) << i;
                    seen.insert(qvtest::realFocus());
                }
                EXPECT_GE(seen.size(), 3u);
                qvtest::saveWindowPicture(d, "comparisons-focus");
                EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
            })},
            1);
}
