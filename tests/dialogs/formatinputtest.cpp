// The Format window under the user's own keys and mouse: Escape cancels it
// from a control inside every page, Enter presses OK (in the small dialogs
// of the Columns page and in the Sort dialog too), Tab walks the Bars page
// in reading order and leaves its list of styles, a size typed there counts
// for the style it was typed for (a typed 0 leaves an endpoint as it was),
// and a drag on the timescale preview stretches the chart's scale.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include "app/colorbutton.h"
#include "app/commandids.h"
#include "chart/schedulevisualizer.h"
#include "dialogs/addcolumn.h"
#include "dialogs/columnsettings.h"
#include "dialogs/formatbars.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/formatcritical.h"
#include "dialogs/formatdatedlg.h"
#include "dialogs/formatnetworkdiagram.h"
#include "dialogs/formatorganization.h"
#include "dialogs/formatrows.h"
#include "dialogs/formattimescalesdlg.h"
#include "dialogs/optionswindow.h"
#include "dialogs/sightlinespanel.h"
#include "dialogs/sortdialog.h"
#include "dialogs/timescaletier.h"
#include "formatfixture.h"
#include "layout/layoutdata.h"
#include "picture.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"

namespace formatinputtest {

using formattest::FormatFixture;

namespace {

wxPoint middleOf(const wxWindow& window)
{
    const wxSize size = window.GetClientSize();
    return wxPoint(size.x / 2, size.y / 2);
}

// Whether `window` is `outer` or lies inside it.
bool within(const wxWindow* window, const wxWindow* outer)
{
    for (; window; window = window->GetParent())
        if (window == outer)
            return true;
    return false;
}

template <typename Page>
Page& pageOf(OptionsWindow& window, int index)
{
    return *dynamic_cast<Page*>(window.page(index));
}

// The user's click on a control of the window, which then holds the keys.
void clickInto(wxWindow& control, const wxPoint& at)
{
    qvtest::clickAt(control, at);
    EXPECT_TRUE(qvtest::waitUntil([&] { return within(qvtest::realFocus(), &control); }))
        << qvtest::describeFocus();
}

void clickInto(wxWindow& control)
{
    clickInto(control, middleOf(control));
}

// A spin control takes the click in its text, at the left.
void clickIntoText(wxWindow& control)
{
    clickInto(control, wxPoint(10, control.GetSize().y / 2));
}

void clickListRow(wxListCtrl& list, long row)
{
    wxRect rect;
    ASSERT_TRUE(list.GetItemRect(row, rect));
    clickInto(list, wxPoint(rect.x + 10, rect.y + rect.height / 2));
}

// A click in `row`, in its cell of `column`. Two clicks on one spot in quick
// succession are a double click to the toolkit, and the second moves no
// focus: a test clicking a row again soon after clicks another of its cells.
void clickGridRow(wxGrid& grid, int row, int column = 0)
{
    const wxRect cell = grid.CellToRect(row, column);
    clickInto(*grid.GetGridWindow(), wxPoint(cell.x + 10, cell.y + cell.height / 2));
}

// Whether the dialog has ended with `code` (it ends as soon as its button
// or key is handled).
bool endsWith(wxDialog& dialog, int code)
{
    return qvtest::waitUntil([&] { return !dialog.IsModal(); }) && dialog.GetReturnCode() == code;
}

class FormatInput : public FormatFixture {
protected:
    // Opens the Format window on `page` from the Format menu and runs `step`
    // once the window has the keyboard. A window the step left open is
    // cancelled, so that a failure never hangs the test.
    size_t runActive(int page, const std::function<void(OptionsWindow&)>& step,
                     std::vector<std::function<void(wxDialog&)>> more = {})
    {
        return runFormat(
            page,
            [&](OptionsWindow& window) {
                EXPECT_TRUE(qvtest::waitForActive(window));
                step(window);
                if (window.IsModal())
                    window.EndModal(wxID_CANCEL);
            },
            std::move(more));
    }
};

}  // namespace

TEST_F(FormatInput, EscapeCancelsFromAControlInsideEveryPage)
{
    QV_REQUIRE_REAL_INPUT();
    const struct {
        int page;
        const char* picture;
        std::function<void(OptionsWindow&)> focus;
    } cases[] = {
        {OptionsWindow::Timescale, "format-escape-timescale.png",
         [](OptionsWindow& w) {
             // A tier's panel inside the page's own notebook.
             clickInto(*pageOf<FormatTimescalesDlg>(w, 0).tierPanel(0)->shownBox());
         }},
        {OptionsWindow::Columns, "format-escape-columns.png",
         [](OptionsWindow& w) { clickListRow(*pageOf<FormatColumns>(w, 1).columnList(), 0); }},
        {OptionsWindow::Bars, "format-escape-bars.png",
         [](OptionsWindow& w) { clickGridRow(*pageOf<FormatBars>(w, 2).barList(), 0); }},
        {OptionsWindow::Network, "format-escape-network.png",
         [](OptionsWindow& w) {
             clickIntoText(*pageOf<FormatNetworkDiagram>(w, 3).lineHeightControl());
         }},
        {OptionsWindow::Sightlines, "format-escape-sightlines.png",
         [](OptionsWindow& w) {
             clickInto(*pageOf<SightlinesPanel>(w, 4).row(SightlinesPanel::ProjectStart).shown);
         }},
        {OptionsWindow::Organization, "format-escape-organization.png",
         [](OptionsWindow& w) { clickInto(*pageOf<FormatOrganization>(w, 5).row(0).shown); }},
        {OptionsWindow::Rows, "format-escape-rows.png",
         [](OptionsWindow& w) { clickIntoText(*pageOf<FormatRows>(w, 6).sizeControl()); }},
        {OptionsWindow::Dates, "format-escape-dates.png",
         [](OptionsWindow& w) { clickInto(*pageOf<FormatDateDlg>(w, 7).fullYearBox()); }},
        {OptionsWindow::Critical, "format-escape-critical.png",
         [](OptionsWindow& w) { clickInto(*pageOf<FormatCritical>(w, 8).endpointsBox()); }},
    };
    const LayoutFormat before = format();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        runActive(c.page, [&](OptionsWindow& window) {
            c.focus(window);
            qvtest::saveWindowPicture(window, c.picture);
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(endsWith(window, wxID_CANCEL)) << qvtest::describeFocus();
        });
    }
    EXPECT_EQ(format(), before);
    EXPECT_EQ(commandCount(), 0u);
}

TEST_F(FormatInput, EnterPressesOkUnlessTheFocusedControlUsesIt)
{
    QV_REQUIRE_REAL_INPUT();
    // A number typed in the Network page and Enter: OK takes it.
    runActive(OptionsWindow::Network, [](OptionsWindow& window) {
        wxSpinCtrl& height = *pageOf<FormatNetworkDiagram>(window, 3).lineHeightControl();
        clickIntoText(height);
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("55");
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(endsWith(window, wxID_OK)) << qvtest::describeFocus();
    });
    EXPECT_EQ(layout().networkStyle().lineHeight, 55);
    EXPECT_EQ(commandCount(), 1u);

    // The lists of the Bars and Columns pages have no use for Enter.
    runActive(OptionsWindow::Bars, [](OptionsWindow& window) {
        clickGridRow(*pageOf<FormatBars>(window, 2).barList(), 1);
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(endsWith(window, wxID_OK)) << qvtest::describeFocus();
    });
    runActive(OptionsWindow::Columns, [](OptionsWindow& window) {
        clickListRow(*pageOf<FormatColumns>(window, 1).columnList(), 1);
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(endsWith(window, wxID_OK)) << qvtest::describeFocus();
    });
}

TEST_F(FormatInput, EnterPressesOkInTheColumnDialogsAndTheSortDialog)
{
    QV_REQUIRE_REAL_INPUT();
    const auto columns = layout().tableManager().columns();
    ASSERT_GE(columns.size(), 2u);
    const size_t shown =
        runActive(OptionsWindow::Columns,
                  [&](OptionsWindow& window) {
                      FormatColumns& page = pageOf<FormatColumns>(window, 1);
                      wxListCtrl& list = *page.columnList();
                      // Edit... on the second column: a new width and Enter.
                      clickListRow(list, 1);
                      qvtest::clickAt(*page.FindWindow(FormatColumns::ID_EDIT),
                                      middleOf(*page.FindWindow(FormatColumns::ID_EDIT)));
                      EXPECT_EQ(page.working().columns().at(1).width, 150);
                      // Enter in the label's text is a line break, not OK: the label
                      // comes back with it.
                      EXPECT_EQ(page.working().columns().at(1).name, "Line one\nLine two");
                      // Add...: an entry clicked and Enter adds it after the second.
                      EXPECT_TRUE(qvtest::waitForActive(window));
                      const size_t count = page.working().columns().size();
                      qvtest::clickAt(*page.FindWindow(FormatColumns::ID_ADD),
                                      middleOf(*page.FindWindow(FormatColumns::ID_ADD)));
                      EXPECT_EQ(page.working().columns().size(), count + 1);
                      // The Format window itself is cancelled by Escape afterwards.
                      qvtest::pressKey(WXK_ESCAPE);
                      EXPECT_TRUE(endsWith(window, wxID_CANCEL)) << qvtest::describeFocus();
                  },
                  {[](wxDialog& dialog) {
                       EXPECT_TRUE(qvtest::waitForActive(dialog));
                       auto& settings = dynamic_cast<ColumnSettings&>(dialog);
                       clickInto(*settings.FindWindow(ColumnSettings::ID_LABEL));
                       qvtest::pressKey('A', wxMOD_CONTROL);
                       qvtest::typeText("Line one");
                       qvtest::pressKey(WXK_RETURN);
                       qvtest::typeText("Line two");
                       EXPECT_TRUE(dialog.IsModal());
                       clickIntoText(*settings.FindWindow(ColumnSettings::ID_WIDTH));
                       qvtest::pressKey('A', wxMOD_CONTROL);
                       qvtest::typeText("30");
                       qvtest::saveWindowPicture(dialog, "column-settings-enter.png");
                       qvtest::pressKey(WXK_RETURN);
                       EXPECT_TRUE(endsWith(dialog, wxID_OK)) << qvtest::describeFocus();
                       if (dialog.IsModal())
                           dialog.EndModal(wxID_CANCEL);
                   },
                   [](wxDialog& dialog) {
                       EXPECT_TRUE(qvtest::waitForActive(dialog));
                       auto* list = dialog.FindWindow(AddColumn::ID_COLUMNS);
                       ASSERT_NE(list, nullptr);
                       clickInto(*list, wxPoint(20, 10));
                       qvtest::pressKey(WXK_RETURN);
                       EXPECT_TRUE(endsWith(dialog, wxID_OK)) << qvtest::describeFocus();
                       if (dialog.IsModal())
                           dialog.EndModal(wxID_CANCEL);
                   }});
    EXPECT_EQ(shown, 3u);
    EXPECT_EQ(layout().tableManager().columns(), columns);

    // Sort: Descending clicked, then Enter.
    ASSERT_TRUE(layout().sortAscending());
    qvtest::ModalScript script({[](wxDialog& dialog) {
        EXPECT_TRUE(qvtest::waitForActive(dialog));
        clickInto(*dialog.FindWindow(SortDialog::ID_DESCENDING), wxPoint(6, 8));
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(endsWith(dialog, wxID_OK)) << qvtest::describeFocus();
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    }});
    dialogtest::sendMenu(*view->getFrameWindow(), cmd::Sort);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_FALSE(layout().sortAscending());
}

TEST_F(FormatInput, TabWalksTheBarsPageInReadingOrderAndLeavesTheList)
{
    QV_REQUIRE_REAL_INPUT();
    runActive(OptionsWindow::Bars, [](OptionsWindow& window) {
        FormatBars& page = pageOf<FormatBars>(window, 2);
        wxGrid& grid = *page.barList();
        wxWindow& reset = *page.FindWindow(FormatBars::ID_RESET);
        // Before a style is chosen only the list and Reset show.
        clickGridRow(grid, 0);
        clickInto(*page.partButton(BarStylePart::CenterBar));
        clickGridRow(grid, 0);

        // The eleven parts as they read, then the centre bar's group, then
        // Reset to defaults.
        std::vector<wxWindow*> order;
        for (BarStylePart part :
             {BarStylePart::TopLeftText, BarStylePart::TopCenterText, BarStylePart::TopRightText,
              BarStylePart::MiddleLeftText, BarStylePart::LeftEndpoint, BarStylePart::CenterBar,
              BarStylePart::RightEndpoint, BarStylePart::MiddleRightText,
              BarStylePart::BottomLeftText, BarStylePart::BottomCenterText,
              BarStylePart::BottomRightText})
            order.push_back(page.partButton(part));
        order.push_back(page.centerShowBox());
        order.push_back(page.centerHeightControl());
        order.push_back(page.centerColourButton());
        order.push_back(&reset);
        for (size_t i = 0; i < order.size(); ++i) {
            qvtest::pressKey(WXK_TAB);
            EXPECT_TRUE(within(qvtest::realFocus(), order[i]))
                << "Tab " << i + 1 << ": " << qvtest::describeFocus();
            if (order[i] == page.centerHeightControl())
                qvtest::saveWindowPicture(window, "format-bars-tab.png");
        }

        // Shift+Tab from the first part goes back into the list, and from
        // the list to the page's tab.
        clickInto(*page.partButton(BarStylePart::TopLeftText));
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_TRUE(within(qvtest::realFocus(), &grid)) << qvtest::describeFocus();
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_EQ(qvtest::realFocus(), window.notebook()) << qvtest::describeFocus();

        // Ctrl+Tab leaves the notebook from the list as from any control.
        clickInto(reset);
        qvtest::pressKey(WXK_TAB, wxMOD_CONTROL);
        wxWindow* afterReset = qvtest::realFocus();
        EXPECT_FALSE(within(afterReset, window.notebook())) << qvtest::describeFocus();
        clickGridRow(grid, 2);
        qvtest::pressKey(WXK_TAB, wxMOD_CONTROL);
        EXPECT_EQ(qvtest::realFocus(), afterReset) << qvtest::describeFocus();
        // The arrow keys still move within the list. (Row 2 was clicked a
        // moment ago: this click, on its description, is no double click.)
        clickGridRow(grid, 2, 1);
        qvtest::pressKey(WXK_DOWN);
        EXPECT_EQ(grid.GetGridCursorRow(), 3);
        EXPECT_EQ(page.currentStyle()->name, grid.GetCellValue(3, 0));
    });
}

// A size typed into the Bars page's fields counts once the keys leave the
// field, for the style it was typed for: a typed 0 leaves the endpoint's
// size as it was, any other number sets its width and height, and spinning
// down to 0 with the arrow key sets a 0 by 0 endpoint. The centre bar's
// height takes whatever is typed, 0 too. "Start Milestone" has a triangle
// of 13 at its left end.
TEST_F(FormatInput, TypedSizesCountForTheStyleTheyWereTypedFor)
{
    QV_REQUIRE_REAL_INPUT();
    enum Leave { ByTab, ByReturn, ByClickOnAnotherStyle, BySpinningDown };
    const struct {
        const char* what;
        BarStylePart part;
        const char* typed;
        Leave leave;
        // The part's size in the edited style afterwards.
        int expected;
    } cases[] = {
        {"a typed 0, then Tab", BarStylePart::LeftEndpoint, "0", ByTab, 13},
        {"a typed 00, then Tab", BarStylePart::LeftEndpoint, "00", ByTab, 13},
        {"a typed 0, then Return", BarStylePart::LeftEndpoint, "0", ByReturn, 13},
        {"a typed 0, then another style", BarStylePart::LeftEndpoint, "0", ByClickOnAnotherStyle,
         13},
        {"a typed 7, then Tab", BarStylePart::LeftEndpoint, "7", ByTab, 7},
        {"a typed 7, then another style", BarStylePart::LeftEndpoint, "7", ByClickOnAnotherStyle,
         7},
        {"a typed 1 spun down", BarStylePart::LeftEndpoint, "1", BySpinningDown, 0},
        {"a typed 9 height, then another style", BarStylePart::CenterBar, "9",
         ByClickOnAnotherStyle, 9},
        {"a typed 0 height, then Tab", BarStylePart::CenterBar, "0", ByTab, 0},
    };
    const auto sizeOf = [](const BarDrawingInfo& style, BarStylePart part) {
        if (part == BarStylePart::CenterBar)
            return std::pair<int, int>(style.bar.height, style.bar.height);
        return std::pair<int, int>(style.leftEndpoint.width, style.leftEndpoint.height);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BarDrawingInfo other = *layout().bar("Finish Milestone");
        const size_t commands = commandCount();
        runActive(OptionsWindow::Bars, [&](OptionsWindow& window) {
            FormatBars& page = pageOf<FormatBars>(window, 2);
            wxGrid& grid = *page.barList();
            ASSERT_EQ(grid.GetCellValue(1, 0), "Start Milestone");
            ASSERT_EQ(grid.GetCellValue(2, 0), "Finish Milestone");
            clickGridRow(grid, 1);
            clickInto(*page.partButton(c.part));
            wxSpinCtrl& field = c.part == BarStylePart::CenterBar ? *page.centerHeightControl()
                                                                  : *page.endpointSizeControl();
            clickIntoText(field);
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText(c.typed);
            switch (c.leave) {
                case ByTab:
                    qvtest::pressKey(WXK_TAB);
                    EXPECT_TRUE(
                        qvtest::waitUntil([&] { return !within(qvtest::realFocus(), &field); }));
                    break;
                case ByReturn:
                    qvtest::pressKey(WXK_RETURN);
                    EXPECT_TRUE(endsWith(window, wxID_OK)) << qvtest::describeFocus();
                    return;
                case ByClickOnAnotherStyle:
                    clickGridRow(grid, 2, 1);
                    EXPECT_TRUE(qvtest::waitUntil([&] {
                        return page.currentStyle() &&
                               page.currentStyle()->name == "Finish Milestone";
                    }));
                    break;
                case BySpinningDown:
                    qvtest::pressKey(WXK_DOWN);
                    EXPECT_TRUE(qvtest::waitUntil([&] { return field.GetValue() == 0; }));
                    break;
            }
            // Left on the part typed for, the field shows the size the part
            // keeps, and its arrows go from there (a kept 13 has its down
            // arrow live).
            if (c.leave == ByTab || c.leave == BySpinningDown) {
                EXPECT_EQ(field.GetTextValue(), std::to_string(c.expected));
                EXPECT_EQ(gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(field.GetHandle())),
                          c.expected);
            }
            qvtest::saveWindowPicture(window, "format-bars-typed-" + std::string(c.typed) + "-" +
                                                  std::to_string(int(c.leave)) + ".png");
            qvtest::pressButton(window, wxID_OK);
        });
        EXPECT_EQ(sizeOf(*layout().bar("Start Milestone"), c.part),
                  std::make_pair(c.expected, c.expected));
        // The style shown next keeps what it had.
        EXPECT_EQ(*layout().bar("Finish Milestone"), other);
        // OK with nothing changed keeps no change.
        if (commandCount() > commands)
            undo();
    }
}

// The previews answer the mouse alone: Tab passes over them.
TEST_F(FormatInput, TabPassesOverThePreviews)
{
    QV_REQUIRE_REAL_INPUT();
    runActive(OptionsWindow::Columns, [](OptionsWindow& window) {
        clickListRow(*pageOf<FormatColumns>(window, 1).columnList(), 0);
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_EQ(qvtest::realFocus(), window.notebook()) << qvtest::describeFocus();
    });
    runActive(OptionsWindow::Timescale, [](OptionsWindow& window) {
        FormatTimescalesDlg& page = pageOf<FormatTimescalesDlg>(window, 0);
        clickInto(*page.tierPanel(0)->shownBox());
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_EQ(qvtest::realFocus(), page.tierBook()) << qvtest::describeFocus();
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_EQ(qvtest::realFocus(), window.notebook()) << qvtest::describeFocus();
        // A click on the preview leaves the keys where they were.
        TimescaleWindow& preview = *page.preview();
        qvtest::clickAt(preview, wxPoint(100, preview.GetClientSize().y / 2));
        EXPECT_EQ(qvtest::realFocus(), window.notebook()) << qvtest::describeFocus();
    });
}

TEST_F(FormatInput, ADragOnTheTimescalePreviewStretchesTheChartScale)
{
    QV_REQUIRE_REAL_INPUT();
    ScheduleVisualizer& visualizer = *view->getVisualizer();
    const double before = visualizer.getDeviceUnitsPerBaseUnit(-1);
    runActive(OptionsWindow::Timescale, [&](OptionsWindow& window) {
        TimescaleWindow& preview = *pageOf<FormatTimescalesDlg>(window, 0).preview();
        const int y = preview.GetClientSize().y / 2;
        // From x 100 to x 200 of the strip: twice the scale.
        qvtest::moveTo(preview, wxPoint(100, y));
        qvtest::pressButton();
        qvtest::moveTo(preview, wxPoint(150, y));
        qvtest::moveTo(preview, wxPoint(200, y));
        qvtest::releaseButton();
        EXPECT_DOUBLE_EQ(visualizer.getDeviceUnitsPerBaseUnit(-1), 2 * before);
        EXPECT_FALSE(ActiveMouseAction::get());
        qvtest::saveWindowPicture(window, "format-timescale-stretched.png");
        // Right click and double click open nothing here.
        qvtest::clickAt(preview, wxPoint(100, y), wxMOUSE_BTN_RIGHT);
        qvtest::doubleClickAt(preview, wxPoint(100, y));
        EXPECT_TRUE(window.IsModal());
        EXPECT_FALSE(ActiveMouseAction::get());
    });
}

TEST_F(FormatInput, ClosingTheWindowDuringAStretchOfThePreviewLeavesNoStretchBehind)
{
    QV_REQUIRE_REAL_INPUT();
    runActive(OptionsWindow::Timescale, [&](OptionsWindow& window) {
        TimescaleWindow& preview = *pageOf<FormatTimescalesDlg>(window, 0).preview();
        const int y = preview.GetClientSize().y / 2;
        qvtest::moveTo(preview, wxPoint(100, y));
        qvtest::pressButton();
        qvtest::moveTo(preview, wxPoint(140, y));
        // The window manager's close, with the button still held.
        qvtest::pressKey(WXK_F4, wxMOD_ALT);
        EXPECT_TRUE(endsWith(window, wxID_CANCEL));
    });
    // The button comes up over the project window.
    qvtest::releaseButton();
    EXPECT_FALSE(ActiveMouseAction::get());
    qvtest::clickAt(*view->getFrameWindow(), wxPoint(300, 300));
    EXPECT_FALSE(ActiveMouseAction::get());
}

}  // namespace formatinputtest
