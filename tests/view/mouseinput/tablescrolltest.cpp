// The wheel over the activity table scrolls the rows with the chart, and
// the table scrolls sideways once its columns are wider than its side of
// the window: by its scroll bar and by Shift and the wheel.
#include <gtest/gtest.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>

#include "chart/tableregions.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "menufixture.h"
#include "mousefixture.h"
#include "picture.h"
#include "realinput.h"
#include "sampleinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/projectview.h"
#include "render/stage.h"
#include "view/timescalewindow.h"
#include "view/visualwindow.h"

namespace tablescrolltest {

namespace {

using mouseinput::SampleWindow;

class TableScrolling : public SampleWindow {
protected:
    // The column whose header the user sees at a client x of the table
    // panel (the header moves left in the panel as it scrolls).
    Column columnAt(int x)
    {
        ListHeaderWindow& header = *view().getHeader();
        pvtest::paintHeader(header);
        const wxPoint at = header.ScreenToClient(view().getTablePanel()->ClientToScreen(
            wxPoint(x, header.GetPosition().y + header.GetClientSize().y / 2)));
        const MouseRegion* region = header.regionAt(at);
        if (!region || region->kind() != MouseRegion::ColumnHeader)
            return Column();
        return static_cast<const MR_CLCHeader&>(*region).column();
    }
    std::vector<ViewableColumn> columns()
    {
        return view().activeLayout()->tableManager().columns();
    }
    // The table's sideways scroll in pixels.
    int scrolledBy()
    {
        int x = 0;
        int y = 0;
        view().getTablePanel()->GetViewStart(&x, &y);
        int unit = 0;
        view().getTablePanel()->GetScrollPixelsPerUnit(&unit, &y);
        return x * unit;
    }
};

TEST_F(TableScrolling, TheWheelOverTheTableScrollsItsRowsWithTheChart)
{
    const std::vector<wxString> rows = menutest::rows(view());
    ListControlView& table = *view().getTable();
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();
    ASSERT_EQ(canvas.firstRow(), 0);
    const wxPoint over = cellOf(rows[5]);
    const int cellBefore = cellOf(rows[10]).y;
    const int barBefore = startOf(rows[10]).y;

    // Two notches towards the user: three rows each. The table's rows move
    // with the chart's, by the same pixels.
    qvtest::wheelAt(table, over, -2);
    EXPECT_TRUE(qvtest::waitUntil([&] { return canvas.firstRow() == 6; }, 1000))
        << "first row " << canvas.firstRow();
    showPainted();
    const int moved = cellBefore - cellOf(rows[10]).y;
    EXPECT_GT(moved, 6 * 10);
    EXPECT_EQ(barBefore - startOf(rows[10]).y, moved);

    // One notch back up.
    qvtest::wheelAt(table, over, 1);
    EXPECT_TRUE(qvtest::waitUntil([&] { return canvas.firstRow() == 3; }, 1000))
        << "first row " << canvas.firstRow();
    showPainted();
    EXPECT_EQ(cellBefore - cellOf(rows[10]).y, barBefore - startOf(rows[10]).y);
    EXPECT_LT(cellBefore - cellOf(rows[10]).y, moved);
}

TEST_F(TableScrolling, ANarrowedTableScrollsSideways)
{
    wxSplitterWindow& splitter = *view().getBarSplitterWindow();
    wxScrolledWindow& panel = *view().getTablePanel();
    ListControlView& table = *view().getTable();
    const std::vector<ViewableColumn> all = columns();
    ASSERT_GE(all.size(), 4u);
    int tableWidth = 0;
    for (const ViewableColumn& c : all)
        tableWidth += static_cast<int>(c.width) + 1;

    // The sash dragged to a third of the table's width.
    const int sash = splitter.GetSashPosition();
    const int y = splitter.GetClientSize().y / 2;
    mouseinput::dragTo(splitter, wxPoint(sash + 2, y), wxPoint(tableWidth / 3, y));
    qvtest::releaseButton(1);
    ASSERT_TRUE(qvtest::waitUntil([&] { return panel.GetClientSize().x < tableWidth / 2; }))
        << "the sash stands at " << splitter.GetSashPosition();
    showPainted();
    EXPECT_EQ(scrolledBy(), 0);
    EXPECT_EQ(columnAt(5), all.front().column);

    // The table scrolls by the pixel, so that its range ends at the last
    // column, whatever its width.
    int unit = 0;
    int unused = 0;
    panel.GetScrollPixelsPerUnit(&unit, &unused);
    EXPECT_EQ(unit, 1);

    // Shift and the wheel towards the user: to the right, three steps of
    // twenty pixels a notch, up to the table's last column. The pointer
    // stays over the left of the table's part in sight (the table moves
    // left under it as it scrolls).
    const int rowY = cellOf(menutest::rows(view())[3]).y;
    const auto over = [&] {
        return wxPoint(table.ScreenToClient(panel.ClientToScreen(wxPoint(20, 0))).x, rowY);
    };
    qvtest::wheelAt(table, over(), -1, true);
    EXPECT_EQ(scrolledBy(), 3 * 20) << "client " << panel.GetClientSize().x << " virtual "
                                    << panel.GetVirtualSize().x << " table " << tableWidth;
    qvtest::wheelAt(table, over(), -40, true);
    showPainted();
    EXPECT_EQ(scrolledBy() + panel.GetClientSize().x, view().tableWidth())
        << "the last column does not end at the panel's edge";
    EXPECT_EQ(columnAt(panel.GetClientSize().x - 25), all.back().column)
        << "the last column is out of reach";
    qvtest::saveWindowPicture(*view().getFrameWindow(), "table-scrolled-sideways");

    // Back with the wheel away from the user.
    qvtest::wheelAt(table, over(), 40, true);
    EXPECT_EQ(scrolledBy(), 0);
    EXPECT_EQ(columnAt(5), all.front().column);
}

// Shift and the wheel over the chart scroll it sideways, as over the table:
// three columns a notch, the timescale along; the rows stay. Without Shift
// the wheel scrolls the rows.
TEST_F(TableScrolling, ShiftAndTheWheelOverTheChartScrollItSideways)
{
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();
    const wxPoint over(canvas.GetClientSize().x / 2, canvas.GetClientSize().y / 2);
    const int row = canvas.firstRow();
    const int column = canvas.firstColumn();
    const struct {
        int clicks;
        bool shift;
        int column;
        int row;
    } turns[] = {
        {-1, true, column + 3, row},  // towards the user: to the right
        {-2, true, column + 9, row},
        {1, true, column + 6, row},
        {-1, false, column + 6, row + 3},  // the rows, as before
        {1, false, column + 6, row},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.clicks);
        qvtest::wheelAt(canvas, over, turn.clicks, turn.shift);
        EXPECT_TRUE(qvtest::waitUntil(
            [&] { return canvas.firstColumn() == turn.column && canvas.firstRow() == turn.row; },
            1000))
            << "column " << canvas.firstColumn() << " row " << canvas.firstRow();
        EXPECT_EQ(static_cast<int>(canvas.GetVisibleColumnsBegin()), turn.column);
        EXPECT_EQ(static_cast<int>(canvas.GetVisibleRowsBegin()), turn.row);
        // The timescale and the bars are drawn from the same offset.
        EXPECT_DOUBLE_EQ(view().getTimescale()->getStage()->getOriginX(),
                         canvas.horizontalOffset());
    }
}

}  // namespace

}  // namespace tablescrolltest
