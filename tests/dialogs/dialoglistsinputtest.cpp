// The list dialogs under a user's keyboard and mouse, opened from the
// project window's menus (or, for the imports and the export, by the
// program's own import and export dialogs) and driven by real key presses,
// clicks and wheel turns inside their modal loops: the tree-lists of the
// Cost Accounts and the Code Library take the arrow keys on their rows,
// closing a dialog opened from the Filters dialog or the storepoint manager
// leaves the focus on a live control, Enter on an available filter only
// adds it, the CSV import's rows scroll under their header, panels and list
// headers are no focus stops, the Create Layout warning, the filter
// editor's range row and the calendar list keep their texts whole, the
// Organization page's selected row stands on a selection band, and the
// non-work recurrence's end date picker takes its calendar's keys.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dcclient.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "calendar/calendar.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "convert/project.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/calendarrecurrence.h"
#include "dialogs/codelibrary.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/createlayoutdlg.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/filters.h"
#include "dialogs/findactdlg.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/formatorganization.h"
#include "dialogs/layoutmanager.h"
#include "dialogs/optionswindow.h"
#include "dialogs/wxexportui.h"
#include "dialogs/wximportui.h"
#include "editor/datefield.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "imex/exportoptions.h"
#include "keysteps.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "pickerinput.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace dialoglistsinputtest {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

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
            })});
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
            })});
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
    qvtest::waitForQuiet();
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
             })});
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
                qvtest::watchFor(500);
                EXPECT_TRUE(d.IsModal()) << "Enter on the list closed the dialog";
                ASSERT_EQ(filters.grid()->getRowCount(), 1u);
                EXPECT_EQ(qvtest::realFocus(), filters.availableList()) << qvtest::describeFocus();
                qvtest::saveWindowPicture(d, "filters-enter-adds");
                // Down and Enter add the next one.
                qvtest::pressKey(WXK_DOWN);
                qvtest::pressKey(WXK_RETURN);
                qvtest::watchFor(500);
                EXPECT_TRUE(d.IsModal());
                EXPECT_EQ(filters.grid()->getRowCount(), 2u);
                d.FindWindow(wxID_OK)->SetFocus();
                qvtest::waitForQuiet();
                EXPECT_TRUE(closesOn(d, WXK_RETURN));
            })});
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
             })});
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
            })});
}

namespace {

// Whether `control` lies whole inside the visible part of `list`'s rows.
bool inSight(FieldListCtrl& list, wxWindow* control)
{
    return wxRect(list.body()->GetClientSize()).Contains(control->GetRect());
}

}  // namespace

// The CSV import's rows scroll under a header that stays: the wheel over a
// row's choice scrolls them and leaves every choice as it was, and Shift+Tab
// from the options onto the last choice, then up through the others, brings
// each into sight.
TEST(DialogListKeys, CsvImportRowsScrollUnderTheirHeader)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    qvtest::TempDir dir;
    const wxString path = dir.at("plan.csv");
    {
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.Write(wxString("ID,Name,Days\r\nA1,Dig,3\r\n")));
    }
    qvtest::ModalScript script({live([](wxDialog& d) {
        auto& dialog = dynamic_cast<CsvImportDlg&>(d);
        auto* list = dynamic_cast<FieldListCtrl*>(d.FindWindow(CsvImportDlg::ID_FIELD_LIST));
        ASSERT_NE(list, nullptr) << "the rows stand under no header of their own";
        ASSERT_EQ(list->getColumns().size(), 2u);
        EXPECT_EQ(list->getColumns()[0].title, "Assigned Type");
        EXPECT_EQ(list->getColumns()[1].title, "CSV Field");
        const int rows = int(CsvImportDlg::targets().size());
        ASSERT_FALSE(inSight(*list, dialog.fieldChoice(rows - 1)));
        const wxRect header = list->header()->GetScreenRect();

        wxChoice* first = dialog.fieldChoice(0);
        const wxPoint middle(first->GetClientSize().x / 2, first->GetClientSize().y / 2);
        qvtest::wheelAt(*first, middle, -1);
        qvtest::waitForQuiet();
        EXPECT_GT(list->body()->GetViewStart().y, 0);
        EXPECT_FALSE(inSight(*list, first));
        EXPECT_EQ(list->header()->GetScreenRect(), header);
        for (int row = 0; row < rows; ++row)
            EXPECT_EQ(dialog.fieldChoice(row)->GetSelection(), 0) << row;
        qvtest::saveWindowPicture(d, "csv-import-scrolled");
        qvtest::wheelAt(*list->body(), wxPoint(10, 10), 5);
        qvtest::waitForQuiet();
        EXPECT_EQ(list->body()->GetViewStart().y, 0);

        // From the line spin control back to the header box, then into the
        // rows from their end.
        wxWindow* line = dialog.beginLine();
        qvtest::clickAt(*line, wxPoint(line->GetClientSize().x / 4, line->GetClientSize().y / 2));
        ASSERT_EQ(qvtest::realFocus(), line) << qvtest::describeFocus();
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_EQ(qvtest::realFocus(), dialog.headersBox()) << qvtest::describeFocus();
        for (int row = rows - 1; row >= 0; --row) {
            qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
            ASSERT_EQ(qvtest::realFocus(), dialog.fieldChoice(row)) << qvtest::describeFocus();
            EXPECT_TRUE(inSight(*list, dialog.fieldChoice(row))) << row;
            if (row == rows - 1)
                qvtest::saveWindowPicture(d, "csv-import-tab-last-row");
        }
        for (int row = 0; row < rows; ++row)
            EXPECT_EQ(dialog.fieldChoice(row)->GetSelection(), 0) << row;
        EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
    })});
    WxImportUi ui(o.view->getFrameWindow());
    EXPECT_FALSE(ui.chooseCsvMapping(path).has_value());
    EXPECT_EQ(script.shown(), 1u);
}

namespace {

// Tab goes round the dialog `rounds` times the number of its controls; no
// stop is a panel (a backdrop that shows no focus and takes no key).
void tabNeverStopsOnAPanel(wxDialog& d, int presses)
{
    EXPECT_TRUE(focusIsLiveIn(d));
    EXPECT_EQ(dynamic_cast<wxPanel*>(qvtest::realFocus()), nullptr) << qvtest::describeFocus();
    for (int i = 0; i < presses; ++i) {
        qvtest::pressKey(WXK_TAB);
        EXPECT_TRUE(focusIsLiveIn(d)) << i;
        EXPECT_EQ(dynamic_cast<wxPanel*>(qvtest::realFocus()), nullptr)
            << i << ": " << qvtest::describeFocus();
    }
}

mpp::project twoTasks()
{
    mpp::project model;
    model.name = "Plan.XML";
    for (int uid = 0; uid < 3; ++uid) {
        auto t = std::make_shared<mpp::task>();
        t->uid = t->id = uid;
        t->name = uid == 0 ? "Plan" : "Task " + std::to_string(uid);
        model.tasks.emplace(uid, t);
    }
    auto c = std::make_shared<mpp::calendar>();
    c->name = "Standard";
    model.calendars.emplace(c->name, c);
    return model;
}

}  // namespace

// The MPX and MS Project XML import's options open on a control the user
// can see, and Tab never stops on the banner or on the page of notes.
TEST(DialogListKeys, ImportOptionsOpenOnAControlAndTabSkipsTheBanner)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const mpp::project model = twoTasks();
    qvtest::ModalScript script({live([](wxDialog& d) {
        qvtest::saveWindowPicture(d, "import-options-focus");
        tabNeverStopsOnAPanel(d, 12);
        EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
    })});
    WxImportUi ui(o.view->getFrameWindow());
    EXPECT_FALSE(ui.confirmPrjconvImport("/tmp/Plan.XML", model).has_value());
    EXPECT_EQ(script.shown(), 1u);
}

// The Export Options dialog shares the banner: Tab never stops on it.
TEST(DialogListKeys, ExportOptionsTabSkipsTheBanner)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    qvtest::ModalScript script({live([](wxDialog& d) {
        tabNeverStopsOnAPanel(d, 16);
        qvtest::saveWindowPicture(d, "export-options-focus");
        EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
    })});
    WxExportUi ui(o.view->getFrameWindow());
    EXPECT_EQ(ui.askExportOptions(*o.view->project(), qrvexp::ExportMpx), nullptr);
    EXPECT_EQ(script.shown(), 1u);
}

// Schedule > Manage Layouts > Create, and the name of an existing layout
// typed: the warning shows beside the name field, which keeps its width.
TEST(DialogListKeys, CreateLayoutsWarningLeavesTheNameFieldItsWidth)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const wxString existing = o.view->project()->activeLayout()->getName();
    runMenu(o, viewcmd::ManageLayouts,
            {live([](wxDialog& manager) {
                 wxWindow* create = dynamic_cast<LayoutManager&>(manager).createButton();
                 qvtest::clickAt(*create, wxPoint(4, 4));
                 EXPECT_TRUE(closesOn(manager, WXK_ESCAPE));
             }),
             live([&](wxDialog& d) {
                 auto& dialog = dynamic_cast<CreateLayoutDlg&>(d);
                 wxTextCtrl* name = dialog.nameField();
                 ASSERT_FALSE(dialog.warning()->IsShown());
                 const int width = name->GetSize().x;
                 qvtest::clickAt(*name,
                                 wxPoint(name->GetClientSize().x / 2, name->GetClientSize().y / 2));
                 ASSERT_EQ(qvtest::realFocus(), name) << qvtest::describeFocus();
                 qvtest::pressKey('A', wxMOD_CONTROL);
                 qvtest::typeText(std::string(existing.utf8_str()));
                 qvtest::waitForQuiet();
                 ASSERT_EQ(name->GetValue(), existing);
                 EXPECT_TRUE(dialog.warning()->IsShownOnScreen());
                 EXPECT_GE(name->GetSize().x, width);
                 // The warning stands beside the field, not over it.
                 EXPECT_GE(dialog.warning()->GetPosition().x, name->GetRect().GetRight());
                 qvtest::saveWindowPicture(d, "create-layout-warning");
                 EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
             })});
    EXPECT_EQ(o.view->project()->layouts().size(), 1u);
}

// Tools > Filters > New Filter: Add New, then a date field and "Within
// Range" chosen with the arrow keys on the row's choices. Both values, the
// second one ("Value End") too, stand whole in the grid.
TEST(DialogListKeys, FilterEditorShowsAWithinRangeRowWhole)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::Filters,
            {live([](wxDialog& filters) {
                 qvtest::clickAt(*filters.FindWindow(10011), wxPoint(4, 4));  // New Filter
                 EXPECT_TRUE(closesOn(filters, WXK_ESCAPE));
             }),
             live([](wxDialog& d) {
                 auto& editor = dynamic_cast<EditFilterWnd&>(d);
                 FieldListCtrl& grid = *editor.grid();
                 qvtest::clickAt(*d.FindWindow(10004), wxPoint(4, 4));  // Add New
                 ASSERT_EQ(grid.getRowCount(), 1u);
                 FieldListCtrl::Row& row = grid.getRow(grid.getRowId(0));
                 auto* field = dynamic_cast<wxChoice*>(row.getControl("Field"));
                 ASSERT_EQ(qvtest::realFocus(), field) << qvtest::describeFocus();
                 // "Early Start" is the thirteenth field.
                 for (int i = 0; i < 13 && field->GetStringSelection() != "Early Start"; ++i)
                     qvtest::pressKey(WXK_DOWN);
                 ASSERT_EQ(field->GetStringSelection(), "Early Start");
                 qvtest::pressKey(WXK_TAB);
                 auto* equality = dynamic_cast<wxChoice*>(row.getControl("Equality"));
                 ASSERT_EQ(qvtest::realFocus(), equality) << qvtest::describeFocus();
                 for (int i = 0; i < 6 && equality->GetStringSelection() != "Within Range"; ++i)
                     qvtest::pressKey(WXK_DOWN);
                 ASSERT_EQ(equality->GetStringSelection(), "Within Range");
                 qvtest::waitForQuiet();
                 wxWindow* end = row.getControl("Value 2");
                 ASSERT_NE(end, nullptr);
                 const wxSize shown = grid.body()->GetClientSize();
                 EXPECT_LE(end->GetRect().GetRight(), shown.x);
                 EXPECT_LE(row.getControl("Value 1")->GetRect().GetRight(), end->GetRect().x);
                 qvtest::saveWindowPicture(d, "filter-editor-within-range");
                 EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
             })});
}

// Library > Calendars, the window made wide: the list's one column spans the
// list, so every calendar's name shows whole, a long one too.
TEST(DialogListKeys, TheCalendarListShowsWholeNamesWhenWide)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ASSERT_TRUE(o.manager->addCalendar(
        std::make_shared<schedule::Calendar>("5 Day with Holidays and Shutdowns")));
    runMenu(o, viewcmd::Calendars, {live([](wxDialog& d) {
                wxListCtrl& list = *dynamic_cast<CalendarCreator&>(d).listControl();
                // The list's group takes two thirds of any width added.
                const int grow = (760 - list.GetClientSize().x) * 3 / 2;
                d.SetSize(wxSize(d.GetSize().x + grow, d.GetSize().y));
                // The window manager grants the size a moment later; a busy
                // machine's later still.
                ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetClientSize().x >= 720; }))
                    << "the list is " << list.GetClientSize().x << " pixels wide";
                qvtest::waitForQuiet();
                EXPECT_GE(list.GetColumnWidth(0), list.GetClientSize().x);
                wxClientDC dc(&list);
                dc.SetFont(list.GetFont());
                for (long item = 0; item < list.GetItemCount(); ++item) {
                    const wxString text = list.GetItemText(item);
                    // The icon (16) and the text.
                    EXPECT_GT(list.GetColumnWidth(0), 16 + dc.GetTextExtent(text).x) << text;
                }
                qvtest::saveWindowPicture(d, "calendars-wide");
                EXPECT_TRUE(closesOn(d, WXK_ESCAPE));
            })});
}

// Format > Organization: a click on a code's name selects its row, which
// then stands on a band of the selection colour across the list, between
// its texts too; a click between another row's controls selects that row.
TEST(DialogListKeys, OrganizationRowsStandOnASelectionBand)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(
        o, viewcmd::FormatOrganization, {live([](wxDialog& d) {
            auto& window = dynamic_cast<OptionsWindow&>(d);
            auto& page =
                *dynamic_cast<FormatOrganization*>(window.page(OptionsWindow::Organization));
            ASSERT_TRUE(page.IsShownOnScreen());
            ASSERT_EQ(page.selectedRow(), -1);
            wxWindow* list = page.FindWindow(FormatOrganization::ID_LIST);
            ASSERT_NE(list, nullptr);
            const wxString highlight =
                wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT).GetAsString(wxC2S_HTML_SYNTAX);
            // The colour the list shows at `at` (the list's own coordinates).
            const auto shownAt = [list](const wxPoint& at) {
                qvtest::saveWindowPicture(*list, "organization-list");
                wxImage picture;
                if (!picture.LoadFile(qvtest::artifactDir() + "/organization-list.png",
                                      wxBITMAP_TYPE_PNG))
                    return wxString("<no picture>");
                const wxPoint p = list->ClientToScreen(at) - list->GetScreenPosition();
                return wxColour(picture.GetRed(p.x, p.y), picture.GetGreen(p.x, p.y),
                                picture.GetBlue(p.x, p.y))
                    .GetAsString(wxC2S_HTML_SYNTAX);
            };
            // Halfway between a row's name and its font face, where neither
            // text reaches.
            const auto between = [](const FormatOrganization::Row& row) {
                const wxRect code = row.code->GetRect();
                const wxRect face = row.face->GetRect();
                return wxPoint((code.GetRight() + face.GetLeft()) / 2, code.y + code.height / 2);
            };
            // A new project's fourth code.
            const FormatOrganization::Row& area = page.row(3);
            ASSERT_EQ(area.code->GetLabel(), "Area/Location");
            ASSERT_LT(area.code->GetRect().GetRight() + 4, area.face->GetRect().GetLeft());
            EXPECT_NE(shownAt(between(area)), highlight);
            qvtest::clickAt(*area.code,
                            wxPoint(area.code->GetSize().x / 2, area.code->GetSize().y / 2));
            EXPECT_EQ(page.selectedRow(), 3);
            EXPECT_EQ(shownAt(between(area)), highlight);
            // The picture the test keeps shows the band on "Area/Location".
            qvtest::saveWindowPicture(d, "organization-row-selected");

            const FormatOrganization::Row& phase = page.row(1);
            ASSERT_EQ(phase.code->GetLabel(), "Phase");
            qvtest::clickAt(*list, between(phase));
            EXPECT_EQ(page.selectedRow(), 1);
            EXPECT_EQ(shownAt(between(phase)), highlight);
            EXPECT_NE(shownAt(between(area)), highlight);
        })});
}

namespace {

// A point inside the notebook's tab titled `title`, found as the toolkit
// places the tabs.
bool tabPoint(wxNotebook& notebook, const wxString& title, wxPoint& where)
{
    int page = wxNOT_FOUND;
    for (std::size_t i = 0; i < notebook.GetPageCount(); ++i)
        if (notebook.GetPageText(i) == title)
            page = int(i);
    const wxSize size = notebook.GetClientSize();
    for (int y = 4; y < std::min(40, size.y); y += 4)
        for (int x = 2; x < size.x; x += 4)
            if (page != wxNOT_FOUND && notebook.HitTest(wxPoint(x, y)) == page) {
                where = wxPoint(x + 12, y + 4);
                return true;
            }
    return false;
}

}  // namespace

// Format > Columns, the keys taken to its list of columns with Tab (the
// toolkit passes them through the hidden Organization page on the way),
// then a click on the Organization tab: the toolkit hands
// the keys to the page's first row as it shows the page, which chooses no
// code (so that the page's Up and Down move nothing nobody chose); the
// user's Tab from there chooses the row it stands in.
TEST(DialogListKeys, OrganizationTabClickedChoosesNoCode)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::FormatColumns, {live([](wxDialog& d) {
                auto& window = dynamic_cast<OptionsWindow&>(d);
                auto& page =
                    *dynamic_cast<FormatOrganization*>(window.page(OptionsWindow::Organization));
                wxNotebook& notebook = *window.notebook();
                ASSERT_FALSE(page.IsShownOnScreen());
                ASSERT_EQ(page.selectedRow(), -1);
                ASSERT_GE(page.rowCount(), 2u);
                // The user works on the Columns page: the keys are in its list.
                auto& columns = *dynamic_cast<FormatColumns*>(window.page(OptionsWindow::Columns));
                ASSERT_TRUE(tabTo(*columns.columnList()));
                qvtest::waitForQuiet();
                EXPECT_EQ(page.selectedRow(), -1) << "Tab on the Columns page chose a code";
                wxPoint tab;
                ASSERT_TRUE(tabPoint(notebook, "Organization", tab));
                qvtest::clickAt(notebook, tab);
                ASSERT_TRUE(qvtest::waitUntil([&] { return page.IsShownOnScreen(); }));
                qvtest::waitForQuiet();
                EXPECT_EQ(page.selectedRow(), -1)
                    << "the click on the tab chose a code; " << qvtest::describeFocus();
                qvtest::saveWindowPicture(d, "organization-tab-clicked");
                qvtest::pressKey(WXK_TAB);
                EXPECT_TRUE(qvtest::waitUntil([&] { return page.selectedRow() == 0; }))
                    << "Tab chose row " << page.selectedRow() << "; " << qvtest::describeFocus();
                EXPECT_TRUE(closesOnEscape(d));
            })});
}

// Edit > Find Activity on four activities: the text searched for with
// Enter, Tab onto the matches and on to OK: the list rings a row and
// chooses none, so OK only ends the dialog and the view's selection stays
// empty. Opened again, Tab onto the matches, Down chooses the ringed first
// match and Down the second; Enter there selects that activity alone.
TEST(DialogListKeys, FindActivityMatchesRingARowAndChooseNone)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    for (const char* id : {"20", "30", "40"})
        dialogtest::addTask(o, id, 2, wxString("Task ") + id);
    dialogtest::reschedule(o);
    o.view->getSelection()->clear();
    o.view->updateViews(UpdateMask::SidePanels);
    dialogtest::pump();
    const auto searched = [](wxDialog& d) -> wxListCtrl& {
        auto& list = *dynamic_cast<wxListCtrl*>(d.FindWindow(FindActDlg::ID_LIST));
        EXPECT_TRUE(keysOn(*d.FindWindow(FindActDlg::ID_TEXT)));
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(qvtest::waitUntil([&] { return list.GetItemCount() >= 4; }));
        return list;
    };
    runMenu(o, viewcmd::FindActivity, {live([&](wxDialog& d) {
                wxListCtrl& list = searched(d);
                ASSERT_TRUE(tabTo(list));
                qvtest::waitForQuiet();
                EXPECT_EQ(list.GetSelectedItemCount(), 0) << "reaching the list chose a row";
                EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 0);
                qvtest::saveWindowPicture(d, "find-activity-ringed-match");
                ASSERT_TRUE(tabTo(*d.FindWindow(wxID_OK)));
                qvtest::pressKey(WXK_SPACE);
                EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
            })});
    EXPECT_TRUE(dialogtest::selectedIds(o).empty())
        << "OK without a chosen match moved the selection";
    wxString second;
    runMenu(o, viewcmd::FindActivity, {live([&](wxDialog& d) {
                wxListCtrl& list = searched(d);
                ASSERT_TRUE(tabTo(list));
                qvtest::pressKey(WXK_DOWN);
                EXPECT_TRUE(qvtest::waitUntil([&] {
                    return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == 0;
                })) << "the first Down did not choose the first match";
                qvtest::pressKey(WXK_DOWN);
                EXPECT_TRUE(qvtest::waitUntil([&] {
                    return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == 1;
                })) << "the second Down did not choose the second match";
                EXPECT_EQ(list.GetSelectedItemCount(), 1);
                second = list.GetItemText(1, 0);
                qvtest::pressKey(WXK_RETURN);
                EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
            })});
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(dialogtest::selectedIds(o), std::vector<wxString>{second});
}

namespace {

// Clicks the middle of `window`.
void clickMiddle(wxWindow& window)
{
    qvtest::clickAt(window, wxPoint(window.GetSize().x / 2, window.GetSize().y / 2));
}

}  // namespace

// Library > Calendars > Repeat..., ending "By Date:" on a day chosen in
// the picker's calendar with the keys: Right moves the day on by one, Down
// by a week, Left back by one; Escape closes the calendar alone, leaving
// the dialog up; OK then ends the rule on the day chosen.
TEST(DialogListKeys, NonWorkRecurrenceEndDateTakesTheCalendarKeys)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    std::shared_ptr<schedule::Calendar> working;
    const boost::gregorian::date end(2026, 6, 9);
    qvtest::ModalScript script(
        {live([&](wxDialog& d) {
             auto& creator = dynamic_cast<CalendarCreator&>(d);
             creator.selectItem(0);
             working = creator.entry(0).working;
             creator.chooseDay(boost::gregorian::date(2026, 3, 11));
             const std::size_t before = working->rules().size();
             qvtest::pressButton(creator, CalendarCreator::ID_REPEAT);
             ASSERT_EQ(working->rules().size(), before + 1);
             EXPECT_EQ(working->rules().back()->until(), boost::posix_time::ptime(end));
         }),
         [&](wxDialog& d) {
             auto& recurrence = dynamic_cast<CalendarRecurrence&>(d);
             // A failed check cancels the dialog, so the test goes on.
             const std::unique_ptr<wxDialog, void (*)(wxDialog*)> closing(&d, [](wxDialog* open) {
                 if (open->IsModal())
                     open->EndModal(wxID_CANCEL);
             });
             ASSERT_TRUE(qvtest::waitForActive(recurrence));
             clickMiddle(*recurrence.byDateButton());
             ASSERT_TRUE(qvtest::waitUntil([&] { return recurrence.untilControl()->IsEnabled(); }));
             wxDatePickerCtrl& picker = *recurrence.untilControl();
             picker.SetValue(wxDateTime(2, wxDateTime::Jun, 2026));
             const auto onDay = [&picker](int day) {
                 return picker.GetValue().IsSameDate(wxDateTime(day, wxDateTime::Jun, 2026));
             };
             // The drop-down button at the picker's right end.
             qvtest::clickAt(picker, wxPoint(picker.GetSize().x - 8, picker.GetSize().y / 2));
             ASSERT_TRUE(qvtest::waitUntil([&] { return popupShown(picker); }))
                 << qvtest::describeFocus();
             qvtest::pressKey(WXK_RIGHT);
             EXPECT_TRUE(qvtest::waitUntil([&] { return onDay(3); }))
                 << picker.GetValue().FormatISODate();
             qvtest::pressKey(WXK_DOWN);
             qvtest::pressKey(WXK_LEFT);
             EXPECT_TRUE(qvtest::waitUntil([&] { return onDay(9); }))
                 << picker.GetValue().FormatISODate();
             qvtest::saveWindowPicture(recurrence, "non-work-recurrence-calendar-keys");
             qvtest::pressKey(WXK_ESCAPE);
             EXPECT_TRUE(qvtest::waitUntil([&] { return !popupShown(picker); }));
             qvtest::waitForQuiet();
             ASSERT_TRUE(recurrence.IsModal());
             EXPECT_TRUE(onDay(9)) << picker.GetValue().FormatISODate();
             clickMiddle(*recurrence.FindWindow(wxID_OK));
             EXPECT_TRUE(qvtest::waitUntil([&] { return !recurrence.IsModal(); }));
         }});
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Calendars);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 2u);
    EXPECT_EQ(script.unexpected(), 0u);
}

}  // namespace dialoglistsinputtest
