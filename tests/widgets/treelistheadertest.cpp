// The tree-list's header: clicks on titles, resizing by the border, fitting
// by a double click, columns added, inserted, hidden and scrolled.
#include <gtest/gtest.h>
#include <wx/dcclient.h>

#include "widgets/treelistheaderwindow.h"
#include "widgetstest.h"

namespace treelistheadertest {

using wtest::TreeFrame;
using wtest::TreeRecorder;

namespace {

std::vector<wxEventType> headerEvents(const TreeRecorder& events)
{
    std::vector<wxEventType> types;
    for (const auto& e : events.events)
        types.push_back(e.type);
    return types;
}

}  // namespace

TEST(TreeListHeader, APressNearABorderResizesElsewhereItClicks)
{
    TreeFrame f;  // columns of 160, 180, 80
    wxWindow* header = f.tree->GetHeaderWindow();
    TreeRecorder events(f.tree);

    wtest::mouse(header, wxEVT_LEFT_DOWN, wxPoint(163, 5));  // 3 pixels right of 160
    wtest::mouse(header, wxEVT_LEFT_UP, wxPoint(163, 5));
    EXPECT_EQ(headerEvents(events), (std::vector<wxEventType>{wxEVT_LIST_COL_CLICK}));
    EXPECT_EQ(events.events[0].number, 1);
    EXPECT_EQ(f.tree->GetColumnWidth(1), 180);

    // 2 pixels left of the border: resizing column 0.
    events.clear();
    wtest::mouse(header, wxEVT_LEFT_DOWN, wxPoint(158, 5));
    EXPECT_TRUE(header->HasCapture());
    wtest::mouse(header, wxEVT_MOTION, wxPoint(120, 5), wtest::None, true);
    wtest::mouse(header, wxEVT_LEFT_UP, wxPoint(120, 5));
    EXPECT_EQ(f.tree->GetColumnWidth(0), 120);
    EXPECT_EQ(f.tree->GetHeaderWindow()->GetWidth(), 120 + 180 + 80);
    EXPECT_EQ(headerEvents(events),
              (std::vector<wxEventType>{wxEVT_LIST_COL_BEGIN_DRAG, wxEVT_LIST_COL_DRAGGING,
                                        wxEVT_LIST_COL_DRAGGING, wxEVT_LIST_COL_END_DRAG}));
    for (const auto& e : events.events)
        EXPECT_EQ(e.number, 0);
    EXPECT_FALSE(header->HasCapture());

    // Dragged left of its left edge, a column keeps 7 pixels.
    wtest::mouse(header, wxEVT_LEFT_DOWN, wxPoint(300, 5));  // border of column 1
    wtest::mouse(header, wxEVT_MOTION, wxPoint(20, 5), wtest::None, true);
    wtest::mouse(header, wxEVT_LEFT_UP, wxPoint(20, 5));
    EXPECT_EQ(f.tree->GetColumnWidth(1), 7);

    // A right click right of the last title names the last column.
    events.clear();
    wtest::mouse(header, wxEVT_RIGHT_UP, wxPoint(450, 5));
    ASSERT_EQ(headerEvents(events), (std::vector<wxEventType>{wxEVT_LIST_COL_RIGHT_CLICK}));
    EXPECT_EQ(events.events[0].number, 2);
}

TEST(TreeListHeader, DoubleClickOnABorderFitsTheColumnWithinTheWindow)
{
    TreeFrame f;
    f.add(f.root, "A", "short");
    const wxTreeItemId b = f.add(f.root, "B", "a somewhat longer name");
    wxWindow* header = f.tree->GetHeaderWindow();
    // Fitted: wider than the longest text, narrower than the old width.
    wtest::mouse(header, wxEVT_LEFT_DCLICK, wxPoint(340, 5));
    const int fitted = f.tree->GetColumnWidth(1);
    wxClientDC dc(f.rows());
    const int textWidth = dc.GetTextExtent("a somewhat longer name").x;
    EXPECT_GT(fitted, textWidth);
    EXPECT_LT(fitted, 180);

    // Never wider than the rows' window.
    f.tree->SetItemText(b, 1, wxString('M', 300));
    const int clientWidth = f.rows()->GetClientSize().x;
    wtest::mouse(header, wxEVT_LEFT_DCLICK, wxPoint(160 + fitted, 5));
    EXPECT_EQ(f.tree->GetColumnWidth(1), clientWidth);
}

TEST(TreeListHeader, ColumnsAreAddedInsertedAndHidden)
{
    TreeFrame f;
    TreeListHeaderWindow* header = f.tree->GetHeaderWindow();
    f.tree->InsertColumn(3, TreeListColumnInfo("end"));  // at the count: nothing
    EXPECT_EQ(f.tree->GetColumnCount(), 3);
    f.tree->InsertColumn(1, TreeListColumnInfo("inserted", 50));
    f.tree->AddColumn("added", 40);
    EXPECT_EQ(f.tree->GetColumnCount(), 5);
    EXPECT_EQ(f.tree->GetColumnText(1), "inserted");
    EXPECT_EQ(f.tree->GetColumnText(4), "added");
    EXPECT_EQ(header->GetWidth(), 160 + 50 + 180 + 80 + 40);

    // Hidden columns take no space but count in the total width.
    f.tree->SetColumnShown(1, false);
    EXPECT_FALSE(f.tree->IsColumnShown(1));
    EXPECT_EQ(header->GetWidth(), 160 + 50 + 180 + 80 + 40);
    EXPECT_EQ(header->XToColumn(165), 2);
    EXPECT_EQ(header->ColumnStart(2), 160);
    f.tree->SetColumnShown(0, false);  // the main column stays
    EXPECT_TRUE(f.tree->IsColumnShown(0));

    // Out of range: the default description.
    const TreeListColumnInfo& none = f.tree->GetColumn(9);
    EXPECT_EQ(none.GetText(), "");
    EXPECT_EQ(none.GetWidth(), 100);
    EXPECT_EQ(f.tree->GetColumnWidth(9), -1);
    EXPECT_TRUE(f.tree->IsColumnShown(9));
    EXPECT_FALSE(f.tree->IsColumnEditable(9));
    EXPECT_EQ(f.tree->GetColumnAlignment(9), wxALIGN_LEFT);
    f.tree->SetColumnText(9, "x");  // ignored
    EXPECT_EQ(f.tree->GetColumnCount(), 5);

    f.tree->SetMainColumn(7);  // ignored
    EXPECT_EQ(f.tree->GetMainColumn(), 0);
    f.tree->SetMainColumn(2);
    EXPECT_EQ(f.tree->GetMainColumn(), 2);
}

TEST(TreeListHeader, ScrolledSidewaysTitlesAndClicksFollowTheRows)
{
    TreeFrame f;
    f.add(f.root, "A");
    f.tree->SetColumnWidth(1, 900);  // wider than the window
    f.layout();
    f.rows()->Scroll(200 / f.rows()->GetCharWidth(), 0);
    int xUnit = 0;
    f.rows()->GetScrollPixelsPerUnit(&xUnit, nullptr);
    const int scrolled = f.rows()->GetViewStart().x * xUnit;
    ASSERT_GT(scrolled, 100);

    // Client x 2 is unscrolled x scrolled + 2: inside column 1, not 0.
    TreeRecorder events(f.tree);
    wtest::mouse(f.tree->GetHeaderWindow(), wxEVT_LEFT_DOWN, wxPoint(2, 5));
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].number, 1);
    // Column 0's border shows at client x 160 - scrolled (off-screen here);
    // column 1's at 1060 - scrolled.
    events.clear();
    wtest::mouse(f.tree->GetHeaderWindow(), wxEVT_LEFT_DOWN, wxPoint(1060 - scrolled - 1, 5));
    EXPECT_EQ(headerEvents(events), (std::vector<wxEventType>{wxEVT_LIST_COL_BEGIN_DRAG}));
    wtest::mouse(f.tree->GetHeaderWindow(), wxEVT_LEFT_UP, wxPoint(1060 - scrolled - 1, 5));
}

TEST(TreeListHeader, TheTitleUnderThePointerIsHot)
{
    TreeFrame f;
    TreeListHeaderWindow* header = f.tree->GetHeaderWindow();
    EXPECT_EQ(header->HotColumn(), -1);
    wtest::mouse(header, wxEVT_MOTION, wxPoint(200, 5));
    EXPECT_EQ(header->HotColumn(), 1);
    wtest::mouse(header, wxEVT_MOTION, wxPoint(10, 5));
    EXPECT_EQ(header->HotColumn(), 0);
    wtest::mouse(header, wxEVT_LEAVE_WINDOW, wxPoint(10, 30));
    EXPECT_EQ(header->HotColumn(), -1);
}

}  // namespace treelistheadertest
