// The shape of the dialogs as the user opens and works them: the filter
// editor's column titles stand over their cells when rows come and grow,
// a filter opened for editing shows its first criterion with a scroll bar
// for the others, the checker settings' spin controls are of one width, and
// windows that fit themselves to a long name stay inside the screen's work
// area, centred on the window they belong to.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "dialogs/codelibrary.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/cpmcheckersettings.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/filters.h"
#include "dialogs/importdlg.h"
#include "dialogs/itemmanagerdlg.h"
#include "dialogs/otherprojectfile.h"
#include "dialogs/wximportui.h"
#include "filter/activityfilter.h"
#include "filter/criteria.h"
#include "imex/importengine.h"
#include "keysteps.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "modalscript.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/treelistctrl.h"
#include "widgets/windowfit.h"

namespace windowshapeinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

// The space the list leaves around each control in its cell.
constexpr int kCellBorder = 3;
// The Filters dialog's Edit and the filter editor's Add New.
constexpr int kEditFilter = 10004;
constexpr int kAddCriterion = 10004;

// The header's column under the real pointer at screen point `at`.
int headerColumnAt(FieldListCtrl& list, const wxPoint& at)
{
    wxWindow& header = *list.header();
    qvtest::moveTo(header, header.ScreenToClient(at));
    return list.hotColumn();
}

// Every title of the header stands over the cells of its column in the
// first row: the pointer over either end of a cell (or of a control that
// does not fill its cell) is over that column's title.
::testing::AssertionResult titlesOverCells(FieldListCtrl& list)
{
    if (list.getRowCount() == 0)
        return ::testing::AssertionFailure() << "no row";
    const auto columns = list.getColumns();
    FieldListCtrl::Row& row = list.getRow(list.getRowId(0));
    const int y = list.header()->GetScreenRect().y + list.header()->GetSize().y / 2;
    for (unsigned c = 0; c < columns.size(); ++c) {
        wxWindow* control = row.getControl(columns[c].id);
        if (!control)
            return ::testing::AssertionFailure() << columns[c].title << " has no control";
        wxRect cell = control->GetScreenRect();
        if (columns[c].hAlign == 3)
            cell.Inflate(kCellBorder, 0);
        for (const int x : {cell.GetLeft() + 2, cell.GetRight() - 2}) {
            const int under = headerColumnAt(list, wxPoint(x, y));
            if (under != int(c))
                return ::testing::AssertionFailure()
                       << "over the " << columns[c].title << " cell at x " << x
                       << " the header shows column " << under;
        }
    }
    return ::testing::AssertionSuccess();
}

// A filter of `count` criteria, the first of them a range.
ActivityFilter filterOf(const wxString& name, int count)
{
    ActivityFilter filter(name, true);
    filter.addCriteria(StringCriteria("ID", "Within Range", "A1000", "A1990"));
    for (int i = 1; i < count; ++i)
        filter.addCriteria(NumberCriteria("Total Float", "Greater Than", i, 0));
    return filter;
}

// Tools > Filters, the filter named `name` chosen in Available with a click,
// then a click on Edit: `edit` answers the filter editor.
void editFilter(Opened& o, const wxString& name, const Step& edit)
{
    runMenu(o, viewcmd::Filters,
            {live([&](wxDialog& d) {
                 auto& filters = dynamic_cast<Filters&>(d);
                 wxListBox& available = *filters.availableList();
                 const int row = available.FindString(name);
                 ASSERT_NE(row, wxNOT_FOUND);
                 // Home on the list, then Down to the filter.
                 ASSERT_TRUE(tabTo(available));
                 qvtest::pressKey(WXK_HOME);
                 for (int i = 0; i < 20 && available.GetSelection() != row; ++i)
                     qvtest::pressKey(available.GetSelection() < row ? WXK_DOWN : WXK_UP);
                 ASSERT_EQ(available.GetSelection(), row);
                 wxWindow& button = *d.FindWindow(kEditFilter);
                 ASSERT_TRUE(button.IsEnabled());
                 qvtest::clickAt(button, wxPoint(button.GetSize().x / 2, button.GetSize().y / 2));
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live(edit)});
}

// The window lies whole inside the work area of its display.
::testing::AssertionResult onTheWorkArea(const wxRect& rect, const wxRect& area)
{
    if (area.Contains(rect))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "window at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
           << " on a work area at " << area.x << "," << area.y << " " << area.width << "x"
           << area.height;
}

// The frame the window manager drew around the top-level window `top`, as
// the user sees it: the toolkit's own idea of the window's place may be that
// of its contents, below the title bar.
wxRect frameShown(const wxWindow& top)
{
    GdkRectangle frame{};
    if (GdkWindow* window = top.m_widget ? gtk_widget_get_window(top.m_widget) : nullptr)
        gdk_window_get_frame_extents(window, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

wxRect workArea(const wxWindow& window)
{
    const int index = wxDisplay::GetFromWindow(&window);
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
}

// `inner` lies whole inside `outer`'s client area: not cut by its edge.
::testing::AssertionResult wholeInside(const wxWindow& inner, const wxWindow& outer)
{
    const wxRect client(outer.ClientToScreen(wxPoint(0, 0)), outer.GetClientSize());
    const wxRect rect = inner.GetScreenRect();
    if (client.Contains(rect))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
           << " in a window showing " << client.x << "," << client.y << " " << client.width << "x"
           << client.height;
}

// The centre of `inner` is that of `outer`, or as near as the work area
// lets it be.
::testing::AssertionResult centredOn(const wxRect& inner, const wxRect& outer, const wxRect& area)
{
    const wxPoint want = outer.GetPosition() + outer.GetSize() / 2;
    const int x = std::clamp(want.x - inner.width / 2, area.x, area.GetRight() + 1 - inner.width);
    const int y =
        std::clamp(want.y - inner.height / 2, area.y, area.GetBottom() + 1 - inner.height);
    // The window manager's frame may differ from the toolkit's guess by a
    // few units.
    if (std::abs(inner.x - x) <= 12 && std::abs(inner.y - y) <= 40)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at " << inner.x << "," << inner.y << ", not at " << x << "," << y;
}

// What the whole screen shows, kept among the artifacts: the desktop's
// own dialogs are no window of the program's to take a picture of.
void saveScreen(const std::string& name)
{
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* screen = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root),
                                                   gdk_window_get_height(root));
    if (!screen)
        return;
    const std::string file = qvtest::artifactDir() + "/" + name + ".png";
    gdk_pixbuf_save(screen, file.c_str(), "png", nullptr, nullptr);
    g_object_unref(screen);
}

// A desktop panel of `height` along the screen's bottom, as a dock window
// that keeps its strip: the window manager's work area ends above it.
class BottomPanel {
public:
    explicit BottomPanel(int height) : window_(gtk_window_new(GTK_WINDOW_TOPLEVEL))
    {
        GdkWindow* root = gdk_get_default_root_window();
        const int width = gdk_window_get_width(root);
        const int bottom = gdk_window_get_height(root);
        GtkWindow* window = GTK_WINDOW(window_);
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DOCK);
        gtk_window_set_decorated(window, FALSE);
        gtk_window_set_default_size(window, width, height);
        gtk_window_move(window, 0, bottom - height);
        gtk_widget_realize(window_);
        // left, right, top, bottom, then the start and end of each strip.
        const gulong strut[12] = {0, 0, 0, gulong(height), 0, 0, 0, 0, 0, 0, 0, gulong(width - 1)};
        GdkWindow* own = gtk_widget_get_window(window_);
        gdk_property_change(own, gdk_atom_intern("_NET_WM_STRUT_PARTIAL", FALSE),
                            gdk_atom_intern("CARDINAL", FALSE), 32, GDK_PROP_MODE_REPLACE,
                            reinterpret_cast<const guchar*>(strut), 12);
        gdk_property_change(own, gdk_atom_intern("_NET_WM_STRUT", FALSE),
                            gdk_atom_intern("CARDINAL", FALSE), 32, GDK_PROP_MODE_REPLACE,
                            reinterpret_cast<const guchar*>(strut), 4);
        gtk_widget_show(window_);
    }
    ~BottomPanel() { gtk_widget_destroy(window_); }
    BottomPanel(const BottomPanel&) = delete;
    BottomPanel& operator=(const BottomPanel&) = delete;

private:
    GtkWidget* window_;
};

const wxString kLongName =
    "Phase 2 - the east wing's ground floor slab, columns, first floor deck and roof, "
    "re-sequenced after the steel delivery moved to June and the crane was shared with "
    "the west wing for the whole of the second and third quarters of the year, as agreed "
    "with the owner's representative and the structural engineer at the site meeting";

}  // namespace

// Tools > Filters > Edit on a filter whose first criterion is a range: the
// titles Field, Equality, Value and Value End stand over their cells as the
// editor opens and after Add New and a field chosen with the keys.
TEST(WindowShape, FilterEditorTitlesStandOverTheirCells)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ASSERT_TRUE(o.document->getProject()->addFilter(filterOf("Ranges", 2)));
    editFilter(o, "Ranges", [](wxDialog& d) {
        auto& editor = dynamic_cast<EditFilterWnd&>(d);
        FieldListCtrl& list = *editor.grid();
        ASSERT_EQ(list.getRowCount(), 2u);
        qvtest::waitForQuiet();
        EXPECT_TRUE(titlesOverCells(list)) << "as it opens";
        wxWindow& add = *d.FindWindow(kAddCriterion);
        qvtest::clickAt(add, wxPoint(add.GetSize().x / 2, add.GetSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return list.getRowCount() == 3u; }));
        // The new row's Field choice holds the keys: Down chooses "ID".
        qvtest::pressKey(WXK_DOWN);
        ASSERT_TRUE(qvtest::waitUntil(
            [&] { return list.getRow(list.getRowId(2)).getControl("Equality") != nullptr; }));
        qvtest::waitForQuiet();
        EXPECT_TRUE(titlesOverCells(list)) << "after Add New";
        qvtest::saveWindowPicture(d, "filter-editor-titles");
        EXPECT_TRUE(closesOnEscape(d));
    });
}

// A filter of twelve criteria opened for editing shows its first criterion
// at the top of the list, and a scroll bar for the rest.
TEST(WindowShape, AFilterOpensAtItsFirstCriterionWithAScrollBar)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ASSERT_TRUE(o.document->getProject()->addFilter(filterOf("Many", 12)));
    editFilter(o, "Many", [](wxDialog& d) {
        auto& editor = dynamic_cast<EditFilterWnd&>(d);
        FieldListCtrl& list = *editor.grid();
        ASSERT_EQ(list.getRowCount(), 12u);
        qvtest::waitForQuiet();
        wxScrolledWindow& body = *list.body();
        EXPECT_EQ(body.GetViewStart().y, 0);
        wxWindow& first = *list.getRow(list.getRowId(0)).getControl("Field");
        EXPECT_TRUE(body.GetScreenRect().Contains(first.GetScreenRect()))
            << "the first criterion is out of sight";
        wxWindow& last = *list.getRow(list.getRowId(11)).getControl("Field");
        EXPECT_FALSE(body.GetScreenRect().Contains(last.GetScreenRect()));
        EXPECT_TRUE(body.IsScrollbarShown(wxVERTICAL)) << "no scroll bar";
        qvtest::saveWindowPicture(d, "filter-editor-first-criterion");
        EXPECT_TRUE(closesOnEscape(d));
    });
}

// A dialog sized to its contents before the desktop said how large a frame
// it draws round it (as the program starts, on a busy machine) had its whole
// size taken for its contents, and the toolkit then took the frame from
// them: the filter editor's list showed a criterion and a half of its two,
// and a click meant for the first landed beside the list. Shown, the
// dialog grows back to its contents: both criteria are whole in sight.
TEST(WindowShape, ADialogSizedBeforeItsFrameWasKnownShowsItsContentsWhole)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ActivityFilter filter = filterOf("Two", 2);
    EditFilterWnd editor(o.view, &filter, o.view->getFrameWindow());
    // Its contents' size taken for its whole size, the frame left out.
    const wxSize contents = editor.GetSizer()->ComputeFittingClientSize(&editor);
    editor.SetMinSize(contents);
    editor.SetSize(contents);
    qvtest::ModalScript script({live([&](wxDialog& d) {
        qvtest::waitForQuiet();
        ASSERT_GT(d.GetSize().y, d.GetClientSize().y) << "no frame is drawn round the dialog";
        const wxSize needed = d.GetSizer()->GetMinSize();
        EXPECT_GE(d.GetClientSize().x, needed.x);
        EXPECT_GE(d.GetClientSize().y, needed.y);
        FieldListCtrl& list = *editor.grid();
        const wxRect shown = list.body()->GetScreenRect();
        for (unsigned row = 0; row < 2; ++row)
            for (const char* column : {"Field", "Value 1"}) {
                const wxWindow& cell = *list.getRow(list.getRowId(row)).getControl(column);
                EXPECT_TRUE(shown.Contains(cell.GetScreenRect()))
                    << column << " of criterion " << row + 1 << " is out of sight";
            }
        qvtest::saveWindowPicture(d, "filter-editor-sized-before-its-frame");
        EXPECT_TRUE(closesOnEscape(d));
    })});
    editor.ShowModal();
    EXPECT_EQ(script.shown(), 1u);
}

// Only as it is first shown: a dialog shown again, whose list now holds more
// rows than its height shows (the spelling check's suggestions, one word
// after another), keeps the size it had and scrolls its list.
TEST(WindowShape, ADialogShownAgainKeepsItsSizeWhenItsListGrows)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    MainQuorviaFrame& main = *shell.app().mainFrame();
    shell.putStartPageAside();
    // Shown before its owner has the keys (the start page still going), a
    // dialog was left without them by the desktop now and then.
    ASSERT_TRUE(qvtest::waitForActive(main));
    wxDialog dialog(&main, wxID_ANY, "Suggestions", wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* list = new wxListBox(&dialog, wxID_ANY, wxDefaultPosition, wxSize(175, -1));
    list->Append(std::vector<wxString>{"one", "two", "three"});
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND | wxALL, 5);
    dialog.SetSizerAndFit(sizer);
    const auto showAndWait = [&dialog] {
        dialog.Show();
        EXPECT_TRUE(qvtest::waitForActive(dialog));
        qvtest::waitForQuiet();
    };
    showAndWait();
    const wxSize first = dialog.GetSize();
    dialog.Hide();
    qvtest::waitForQuiet();
    for (int i = 0; i < 12; ++i)
        list->Append(wxString::Format("suggestion %d", i));
    ASSERT_GT(list->GetBestSize().y, list->GetSize().y) << "the list wants no more room";
    showAndWait();
    EXPECT_EQ(dialog.GetSize(), first);
    dialog.Hide();
}

// Tools > ZAV Ivizozi Settings: the nine spin controls of the one column,
// "Excessive Total Float" (up to 9999) among them, are of one width, each
// at least as wide as it needs.
TEST(WindowShape, CheckerSettingsSpinsAreOfOneWidth)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::CheckerSettings, {live([](wxDialog& d) {
                auto& settings = dynamic_cast<CPMCheckerSettings&>(d);
                const int width = settings.spin(CPMCheckerSettings::TotalFloat)->GetSize().x;
                for (int row = 0; row < CPMCheckerSettings::RowCount; ++row) {
                    wxSpinCtrl& spin = *settings.spin(CPMCheckerSettings::Row(row));
                    SCOPED_TRACE(row);
                    EXPECT_EQ(spin.GetSize().x, width);
                    EXPECT_GE(spin.GetSize().x, spin.GetBestSize().x);
                }
                qvtest::saveWindowPicture(d, "checker-settings-spins");
                EXPECT_TRUE(closesOnEscape(d));
            })});
}

// View > Manage Layouts, a layout renamed with the keys to a name longer
// than the screen is wide: the dialog grows no further than the work area
// and stays on it.
TEST(WindowShape, ALongLayoutNameKeepsTheManagerOnTheScreen)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::ManageLayouts, {live([&](wxDialog& d) {
                auto& manager = dynamic_cast<ItemManagerDlg&>(d);
                wxListView& list = *manager.list();
                ASSERT_TRUE(tabTo(list));
                qvtest::pressKey(WXK_DOWN);
                ASSERT_EQ(list.GetFirstSelected(), 0);
                wxButton& rename = *manager.renameButton();
                qvtest::clickAt(rename, wxPoint(rename.GetSize().x / 2, rename.GetSize().y / 2));
                ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetEditControl() != nullptr; }));
                // The name as pasted in; Enter ends the edit.
                list.GetEditControl()->ChangeValue(kLongName);
                qvtest::pressKey(WXK_RETURN);
                ASSERT_TRUE(qvtest::waitUntil([&] {
                    return o.document->getProject()->getActiveLayout()->getName() == kLongName;
                }));
                // The window manager places the grown window.
                EXPECT_TRUE(qvtest::windowManagerCaughtUp());
                EXPECT_TRUE(qvtest::waitUntil(
                    [&] { return onTheWorkArea(frameShown(d), workArea(d)); }, 3000));
                // The list scrolls the name inside the window.
                EXPECT_TRUE(wholeInside(list, d));
                EXPECT_TRUE(wholeInside(*manager.importButton(), d));
                // Over the project window, not filling the screen's width.
                EXPECT_GT(frameShown(d).x, workArea(d).x);
                qvtest::saveWindowPicture(d, "manage-layouts-long-name");
                EXPECT_TRUE(closesOnEscape(d));
            })});
}

// Library > Cost Accounts, Add Child named at length: the dialog widens for
// the name no further than the work area.
TEST(WindowShape, ALongAccountNameKeepsCostAccountsOnTheScreen)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::CostAccounts,
            {live([&](wxDialog& d) {
                 auto& accounts = dynamic_cast<CostAccountDialog&>(d);
                 TreeListCtrl& tree = *accounts.tree();
                 tree.SelectItem(tree.GetRootItem());
                 wxWindow& add = *d.FindWindow(CostAccountDialog::ID_ADD_CHILD);
                 qvtest::clickAt(add, wxPoint(add.GetSize().x / 2, add.GetSize().y / 2));
                 ASSERT_TRUE(qvtest::waitUntil(
                     [&] { return tree.GetChildrenCount(tree.GetRootItem(), false) > 0; }));
                 // The window manager places the grown window.
                 EXPECT_TRUE(qvtest::windowManagerCaughtUp());
                 EXPECT_TRUE(qvtest::waitUntil(
                     [&] { return onTheWorkArea(frameShown(d), workArea(d)); }, 3000));
                 EXPECT_TRUE(wholeInside(tree, d));
                 EXPECT_TRUE(wholeInside(add, d));
                 qvtest::saveWindowPicture(d, "cost-accounts-long-name");
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live([](wxDialog& d) {
                 auto& prompt = dynamic_cast<wxTextEntryDialog&>(d);
                 // The name as pasted in; Enter is OK.
                 prompt.SetValue(kLongName);
                 qvtest::pressKey(WXK_RETURN);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
             })});
}

// The window manager, held for the moment it frames a window the program
// has mapped: its first word puts the window at the screen's corner at no
// size, and the frame the toolkit reads of it then is one in passing (here
// reaching far past the screen's corner). A window that grows in that time
// (to its size again, after the corner's none) is not moved by such a
// reading: let go, the window manager places it where the program put it,
// centred on the main window, not at the corner.
TEST(WindowShape, AWindowGrowingWhileTheDesktopFramesItOpensWhereItWasPut)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    MainQuorviaFrame& main = *shell.app().mainFrame();
    shell.putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(main));
    wxDialog dialog(&main, wxID_ANY, "Placed");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxPanel(&dialog, wxID_ANY, wxDefaultPosition, wxSize(500, 300)), 1, wxEXPAND);
    dialog.SetSizerAndFit(sizer);
    {
        const qvtest::WindowManagerHold hold;
        ASSERT_TRUE(hold.held()) << "the window manager's process is not known";
        dialog.Show();
        ASSERT_TRUE(qvtest::waitUntil([&] { return gtk_widget_get_mapped(dialog.m_widget); }));
        const wxRect put = qvtest::placeOnDisplay(dialog);
        ASSERT_FALSE(put.IsEmpty());
        ASSERT_FALSE(qvtest::shownOnDisplay(dialog)) << "the window manager was not held";
        // The frame as read while the window is framed: far past the corner.
        qvtest::sayFrame(dialog, put.x + 200, 0, put.y + 200, 0);
        qvtest::sayPlaced(dialog, wxRect(1, 20, 2, 1));
        qvtest::sayPlaced(dialog, put);
        // Both words taken: the toolkit's size of the window is its own again.
        GdkWindow* window = gtk_widget_get_window(dialog.m_widget);
        ASSERT_TRUE(qvtest::waitUntil([&] {
            int left = 0;
            int top = 0;
            gdk_window_get_position(window, &left, &top);
            return left == put.x && top == put.y && gdk_window_get_width(window) == put.width;
        }));
        qvtest::handleEvents();
    }
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::shownOnDisplay(dialog); }))
        << "the window manager did not map the window";
    const wxRect area = workArea(dialog);
    EXPECT_TRUE(qvtest::waitUntil(
        [&] { return centredOn(frameShown(dialog), main.GetScreenRect(), area); }, 3000));
    EXPECT_GT(frameShown(dialog).x, area.x) << "at the screen's corner";
    dialog.Hide();
}

// Grown twice in a row (a long name, then its column widened), the second
// time before the program has read the size the first growth gave it: the
// frame read from the display is the new one while the window's own size
// was the old, and the difference was taken for the frame's edges, so the
// window was pulled far to the left, to the screen's edge. It grows where
// it stands, as it did the first time.
TEST(WindowShape, ADialogGrownTwiceInARowGrowsWhereItStands)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    MainQuorviaFrame& main = *shell.app().mainFrame();
    shell.putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(main));
    wxDialog dialog(&main, wxID_ANY, "Grown");
    auto* contents = new wxPanel(&dialog, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(contents, 1, wxEXPAND);
    dialog.SetSizerAndFit(sizer);
    dialog.Show();
    ASSERT_TRUE(qvtest::waitForActive(dialog));
    qvtest::waitForQuiet();
    const wxRect before = frameShown(dialog);
    const wxRect area = workArea(dialog);
    // Read too wide, the frame (720 and the 400 grown taken for its edges)
    // would reach past the screen's right edge.
    ASSERT_GT(before.x + 1120, area.GetRight() + 1) << "too far left to show it";
    contents->SetMinSize(wxSize(700, 200));
    growToFit(dialog);
    // The new size asked of the display at once, as the toolkit does at its
    // next frame; then the display has it while the program, handling no
    // event, has not read it.
    gtk_container_check_resize(GTK_CONTAINER(dialog.m_widget));
    gdk_display_flush(gdk_display_get_default());
    wxStopWatch clock;
    while (qvtest::placeOnDisplay(dialog).width < 700 && clock.Time() < 15000)
        wxMilliSleep(5);
    ASSERT_GE(qvtest::placeOnDisplay(dialog).width, 700) << "the window manager did not grow it";
    contents->SetMinSize(wxSize(720, 200));
    growToFit(dialog);
    EXPECT_TRUE(qvtest::waitUntil([&] { return frameShown(dialog).width >= 720; }))
        << "the window did not grow";
    qvtest::waitForQuiet();
    EXPECT_NEAR(frameShown(dialog).x, before.x, 2);
    EXPECT_NEAR(frameShown(dialog).y, before.y, 2);
    EXPECT_TRUE(onTheWorkArea(frameShown(dialog), area));
    dialog.Hide();
}

// Tools > Import > MPX of a file whose project and task are named at
// length: Import Options opens inside the work area, centred on the main
// window, not at the screen's corner.
TEST(WindowShape, ImportOptionsForLongNamesIsCentredOnTheScreen)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir folder;
    const wxString path = folder.at("long-names.mpx");
    {
        std::ifstream in(qvtest::dataDir() + "/convert/bridge-format8.mpx");
        std::ofstream out(path.ToStdString());
        std::string line;
        while (std::getline(in, line)) {
            // A field of its own: the file's fields are parted by commas.
            wxString longName = kLongName;
            longName.Replace(",", "");
            for (const char* name : {"Bridge Repair", "Repair deck"})
                if (const auto at = line.find(name); at != std::string::npos)
                    line.replace(at, std::string(name).size(), longName.ToStdString());
            out << line << "\r\n";
        }
    }
    auto importing = [path](ShellHooks& hooks) {
        hooks.importAvailable = [](int) { return true; };
        hooks.importProject = [path](ProjectDocument& document, int kind) {
            class Chosen : public WxImportUi {
            public:
                Chosen(wxWindow* parent, wxString file) : WxImportUi(parent), file_(std::move(file))
                {
                }
                std::optional<wxString> chooseOpenFile(const wxString&, const wxString&) override
                {
                    return file_;
                }

            private:
                wxString file_;
            } ui(wxTheApp->GetTopWindow(), path);
            const qrvimp::ImportResult result =
                qrvimp::importNewProject(*document.getProject(), unsigned(kind), ui);
            return ImportOutcome{result.success, result.scheduleAfterImport};
        };
    };
    DialogShell shell(dialogtest::kToday, importing);
    MainQuorviaFrame& main = *shell.app().mainFrame();
    shell.putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(main));
    bool opened = false;
    qvtest::ModalScript script({live([&](wxDialog& d) {
        ASSERT_NE(dynamic_cast<ImportDlg*>(&d), nullptr);
        opened = true;
        const wxRect area = workArea(d);
        // Until the window manager has put the frame where the program placed
        // it; where it is then is checked below.
        (void)qvtest::waitUntil(
            [&] {
                return onTheWorkArea(d.GetScreenRect(), area) &&
                       centredOn(d.GetScreenRect(), main.GetScreenRect(), area);
            },
            3000);
        EXPECT_TRUE(onTheWorkArea(d.GetScreenRect(), area));
        EXPECT_TRUE(centredOn(d.GetScreenRect(), main.GetScreenRect(), area));
        // Over the main window, not filling the screen from its corner.
        EXPECT_GT(d.GetScreenRect().x, area.x);
        EXPECT_GT(d.GetScreenRect().y, area.y);
        qvtest::saveWindowPicture(d, "import-options-long-names");
        EXPECT_TRUE(closesOnEscape(d));
    })});
    dialogtest::sendMenu(main, cmd::ImportMpx);
    dialogtest::pump();
    EXPECT_TRUE(opened) << "no Import Options";
    EXPECT_EQ(script.unexpected(), 0u);
}

// Library > Code Library > Import... on a desktop with a panel along the
// screen's bottom: the desktop's file chooser opens whole on the work area
// above the panel, and stays whole on it when it grows after it is mapped,
// as it does when it fills its lists, even taller than the work area.
TEST(WindowShape, CodeLibraryImportChooserIsOnTheScreen)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const int screenHeight = gdk_window_get_height(gdk_get_default_root_window());
    const BottomPanel panel(200);
    ASSERT_TRUE(qvtest::waitUntil(
        [&] { return wxDisplay(0u).GetClientArea().GetBottom() < screenHeight - 150; }, 5000))
        << "the window manager keeps no room for the panel";
    runMenu(o, viewcmd::CodeLibrary,
            {live([](wxDialog& d) {
                 wxWindow& import = *d.FindWindow(10008);
                 qvtest::clickAt(import, wxPoint(import.GetSize().x / 2, import.GetSize().y / 2));
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             [](wxDialog& d) {
                 GtkWidget* widget = d.m_widget;
                 // The desktop's chooser answers Cancel whatever was seen.
                 const struct Cancel {
                     GtkWidget* widget;
                     ~Cancel()
                     {
                         if (widget && GTK_IS_DIALOG(widget))
                             gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
                     }
                 } cancel{widget};
                 ASSERT_NE(dynamic_cast<wxFileDialog*>(&d), nullptr);
                 ASSERT_NE(widget, nullptr);
                 ASSERT_TRUE(qvtest::waitUntil([&] {
                     return gtk_widget_get_mapped(widget) && gtk_widget_get_window(widget);
                 }));
                 const auto shown = [widget] {
                     GdkRectangle frame;
                     gdk_window_get_frame_extents(gtk_widget_get_window(widget), &frame);
                     return wxRect(frame.x, frame.y, frame.width, frame.height);
                 };
                 const wxRect area = workArea(d);
                 // The window manager places the chooser as it maps it; where
                 // is checked below.
                 (void)qvtest::waitUntil([&] { return area.Contains(shown()); }, 3000);
                 EXPECT_TRUE(onTheWorkArea(shown(), area)) << "as it opened";
                 saveScreen("code-library-import-chooser");

                 // The chooser grows, taller than the work area.
                 int height = 0;
                 const auto grown = [](GtkWidget*, GdkEventConfigure* event, gpointer tallest) {
                     int& most = *static_cast<int*>(tallest);
                     most = std::max(most, event->height);
                     return FALSE;
                 };
                 const gulong watch =
                     g_signal_connect(widget, "configure-event", G_CALLBACK(+grown), &height);
                 int width = 0;
                 int before = 0;
                 gtk_window_get_size(GTK_WINDOW(widget), &width, &before);
                 gtk_window_resize(GTK_WINDOW(widget), width + 40, area.height + 100);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return height > before; }))
                     << "the chooser did not grow";
                 // Where it then is is checked below.
                 (void)qvtest::waitUntil([&] { return area.Contains(shown()); }, 3000);
                 g_signal_handler_disconnect(widget, watch);
                 EXPECT_TRUE(onTheWorkArea(shown(), area)) << "after it grew";
                 saveScreen("code-library-import-chooser-grown");
             },
             // The chooser passes the hook twice, as a file dialog and then
             // as a dialog; the first pass answered it.
             [](wxDialog&) {}});
}

}  // namespace windowshapeinput
