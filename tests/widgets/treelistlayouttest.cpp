// Where the tree-list puts its rows, what lies under a point, which rows are
// visible, and how a row is painted; with a screenshot of the control.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "widgets/treelistheaderwindow.h"
#include "widgetstest.h"

namespace treelistlayouttest {

using wtest::TreeFrame;

TEST(TreeListLayout, AHiddenRootMovesTheTopRowsOneIndentLeft)
{
    TreeFrame hidden(wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT);
    TreeFrame shown(wxTR_HAS_BUTTONS);
    const wxTreeItemId inHidden = hidden.add(hidden.root, "A");
    const wxTreeItemId inShown = shown.add(shown.root, "A");
    shown.tree->Expand(shown.root);
    hidden.layout();
    shown.layout();
    wxRect h, s;
    ASSERT_TRUE(hidden.tree->GetBoundingRect(inHidden, h));
    ASSERT_TRUE(shown.tree->GetBoundingRect(inShown, s));
    EXPECT_EQ(s.x - h.x, int(shown.tree->GetIndent()));
    EXPECT_EQ(h.y, 0);         // the first shown row is at the top
    EXPECT_EQ(s.y, s.height);  // below the root
    // Drawn buttons keep the indent at 16 whatever was asked.
    shown.tree->SetIndent(3);
    EXPECT_EQ(shown.tree->GetIndent(), 16u);

    // An empty label is measured as a space: it still has a width.
    const wxTreeItemId empty = hidden.add(hidden.root, "");
    hidden.layout();
    hidden.tree->GetBoundingRect(empty, h);
    EXPECT_GT(h.width, 0);
    EXPECT_GT(h.height, 0);
}

TEST(TreeListLayout, HitTestNamesTheRowThePartAndTheColumn)
{
    TreeFrame f;
    const wxTreeItemId a = f.add(f.root, "A", "Alpha");
    const wxTreeItemId a1 = f.add(a, "A1");
    const wxTreeItemId b = f.add(f.root, "B", "Beta");
    f.tree->Expand(a);
    f.layout();
    wxRect ra, rb;
    f.tree->GetBoundingRect(a, ra);
    f.tree->GetBoundingRect(b, rb);
    const int mid = ra.y + ra.height / 2;
    const wxPoint label = f.labelPoint(a);
    const struct {
        wxPoint point;
        wxTreeItemId row;
        int part;
        int column;
    } cases[] = {
        {label, a, wxTREE_HITTEST_ONITEMLABEL, 0},
        {wxPoint(ra.x, mid), a, wxTREE_HITTEST_ONITEMBUTTON, 0},
        {wxPoint(1, mid), a, wxTREE_HITTEST_ONITEMINDENT, 0},
        {wxPoint(150, mid), a, wxTREE_HITTEST_ONITEMRIGHT, 0},
        {f.cellPoint(a, 1), a, TL_HITTEST_ONCOLUMN, 1},
        {f.cellPoint(a, 2), a, TL_HITTEST_ONCOLUMN, 2},
        {f.labelPoint(a1), a1, wxTREE_HITTEST_ONITEMLABEL, 0},
        // The boundary between two rows belongs to the upper one.
        {wxPoint(label.x, ra.y + ra.height), a, wxTREE_HITTEST_ONITEMLABEL, 0},
    };
    for (const auto& c : cases) {
        int flags = 0, column = -1;
        const wxTreeItemId hit = f.tree->GetMainWindow()->HitTest(c.point, flags, column);
        EXPECT_EQ(hit, c.row) << c.point.x << "," << c.point.y;
        EXPECT_TRUE(flags & c.part) << std::hex << flags;
        EXPECT_EQ(column, c.column);
    }
    int flags = 0, column = 0;
    f.tree->GetMainWindow()->HitTest(wxPoint(label.x, ra.y + 1), flags, column);
    EXPECT_TRUE(flags & wxTREE_HITTEST_ONITEMUPPERPART);
    f.tree->GetMainWindow()->HitTest(wxPoint(label.x, ra.y + ra.height - 1), flags, column);
    EXPECT_TRUE(flags & wxTREE_HITTEST_ONITEMLOWERPART);

    // Outside: where, and no row.
    const wxSize size = f.rows()->GetSize();
    const struct {
        wxPoint point;
        int flags;
    } outside[] = {
        {wxPoint(-1, 5), wxTREE_HITTEST_TOLEFT},
        {wxPoint(size.x + 1, 5), wxTREE_HITTEST_TORIGHT},
        {wxPoint(5, -1), wxTREE_HITTEST_ABOVE},
        {wxPoint(5, size.y + 1), wxTREE_HITTEST_BELOW},
        {wxPoint(5, size.y - 2), wxTREE_HITTEST_NOWHERE},
    };
    for (const auto& o : outside) {
        EXPECT_EQ(f.tree->GetMainWindow()->HitTest(o.point, flags, column), nullptr);
        EXPECT_EQ(flags, o.flags);
        EXPECT_EQ(column, -1);
    }

    // The control's own hit test takes its own client coordinates.
    const wxPoint inControl = label + wxPoint(0, f.rows()->GetPosition().y);
    EXPECT_EQ(f.tree->HitTest(inControl, flags, column), a);
}

TEST(TreeListLayout, VisibleRowsAndScrollingIntoView)
{
    TreeFrame f(wxTR_HAS_BUTTONS);  // a shown root
    wxTreeItemId last;
    for (int i = 0; i < 40; ++i)
        last = f.add(f.root, wxString::Format("row %d", i));
    const wxTreeItemId deep = f.add(last, "deep");
    f.tree->Expand(f.root);
    f.layout();
    // The shown root is never the first visible row.
    EXPECT_EQ(f.tree->GetFirstVisibleItem(), f.tree->GetNext(f.root));
    EXPECT_FALSE(f.tree->IsVisible(deep));  // its parent is collapsed
    EXPECT_FALSE(f.tree->IsVisible(last));  // below the window

    f.tree->EnsureVisible(deep);
    EXPECT_TRUE(f.tree->IsExpanded(last));
    f.layout();
    EXPECT_TRUE(f.tree->IsVisible(deep));
    EXPECT_TRUE(f.tree->IsVisible(deep, true));
    EXPECT_FALSE(f.tree->IsVisible(f.tree->GetNext(f.root)));  // scrolled off the top
    EXPECT_GT(f.rows()->GetViewStart().y, 0);

    // The first child sits one line below the root: scrolled to, it is the top line.
    f.tree->ScrollTo(f.tree->GetNext(f.root));
    EXPECT_EQ(f.rows()->GetViewStart().y, 1);
    EXPECT_TRUE(f.tree->IsVisible(f.tree->GetNext(f.root)));
    EXPECT_EQ(f.tree->GetPrevVisible(f.tree->GetNextVisible(f.tree->GetFirstVisibleItem())),
              f.tree->GetFirstVisibleItem());
}

TEST(TreeListLayout, FullRowHighlightPaintsTheSelectionAndOutlinesTheCursor)
{
    TreeFrame f(wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT);
    const wxTreeItemId a = f.add(f.root, "A", "Alpha");
    const wxTreeItemId b = f.add(f.root, "B", "Beta");
    wtest::click(f.rows(), f.labelPoint(a));
    wtest::charKey(f.rows(), WXK_DOWN, wtest::Control);  // cursor on B, A stays selected
    ASSERT_EQ(f.rows()->GetCurrentItem(), b);
    wxFocusEvent focus(wxEVT_SET_FOCUS);
    f.rows()->GetEventHandler()->ProcessEvent(focus);
    f.layout();

    const wxSize size = f.rows()->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        f.rows()->DrawRows(dc, nullptr);
    }
    const wxImage image = bitmap.ConvertToImage();
    auto colourAt = [&](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    wxRect ra, rb;
    f.tree->GetBoundingRect(a, ra);
    f.tree->GetBoundingRect(b, rb);
    // The selected row is filled across the columns, right of its texts too.
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    EXPECT_EQ(colourAt(400, ra.y + ra.height / 2), highlight);
    // The cursor's row: a black outline, the normal background inside.
    EXPECT_EQ(colourAt(400, rb.y), *wxBLACK);
    EXPECT_EQ(colourAt(400, rb.y + rb.height / 2), f.rows()->GetBackgroundColour());

    EXPECT_GT(wtest::screenshot(f.tree, "treelistctrl-full-row"), 4u);
}

TEST(TreeListLayout, Screenshot)
{
    TreeFrame f(wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_ROW_LINES | TL_COLUMN_LINES);
    f.tree->SetColumnText(0, "Code");
    f.tree->SetColumnText(1, "Description");
    f.tree->SetColumnText(2, "Values");
    const wxTreeItemId area = f.add(f.root, "AREA", "Area of the building", "3");
    f.add(area, "GF", "Ground floor");
    f.add(area, "1F", "First floor");
    f.add(area, "RF", "Roof");
    const wxTreeItemId phase = f.add(f.root, "PHASE", "Construction phase", "2");
    f.add(phase, "SUB", "Substructure");
    f.add(phase, "SUP", "Superstructure");
    f.add(f.root, "RESP", "Responsibility", "0");
    f.tree->SetItemBold(area);
    f.tree->SetItemTextColour(phase, wxColour(0, 0, 160));
    f.tree->ExpandAll(area);
    f.tree->Expand(phase);
    f.layout();
    wtest::click(f.rows(), f.labelPoint(f.tree->GetNext(area)));
    wxFocusEvent focus(wxEVT_SET_FOCUS);
    f.rows()->GetEventHandler()->ProcessEvent(focus);
    EXPECT_GT(wtest::screenshot(f.tree, "treelistctrl"), 8u);
}

}  // namespace treelistlayouttest
