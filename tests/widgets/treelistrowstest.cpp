// The tree-list's rows through its operations: adding, inserting, deleting
// (with the current and selected rows moving on), expanding, finding,
// sorting and walking the tree.
#include <chrono>

#include <gtest/gtest.h>

#include "watchdog.h"
#include "widgetstest.h"

namespace treelistrowstest {

using wtest::TreeFrame;
using wtest::TreeRecorder;

namespace {

// Counts its own deletions, to show the row deletes its data.
struct CountedData : wxTreeItemData {
    explicit CountedData(int* deleted) : deleted_(deleted) {}
    ~CountedData() override { ++*deleted_; }
    int* deleted_;
};

std::vector<wxString> childTexts(TreeListCtrl* tree, const wxTreeItemId& parent)
{
    std::vector<wxString> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk();
         c = tree->GetNextChild(parent, cookie))
        texts.push_back(tree->GetItemText(c));
    return texts;
}

}  // namespace

TEST(TreeListRows, RootNeedsAColumnAndIsOnlyMadeOnce)
{
    TreeFrame f(wxTR_HAS_BUTTONS, false);
    EXPECT_FALSE(f.tree->AddRoot("early").IsOk());
    f.tree->AddColumn("Code");
    const wxTreeItemId root = f.tree->AddRoot("root");
    ASSERT_TRUE(root.IsOk());
    EXPECT_FALSE(f.tree->AddRoot("second").IsOk());
    EXPECT_EQ(f.tree->GetRootItem(), root);
    EXPECT_EQ(f.tree->GetItemText(root), "root");
    EXPECT_EQ(f.tree->GetCount(), 0u);
}

TEST(TreeListRows, InsertsWhereAsked)
{
    TreeFrame f;
    const wxTreeItemId b = f.tree->AppendItem(f.root, "B");
    f.tree->PrependItem(f.root, "A");
    f.tree->AppendItem(f.root, "D");
    f.tree->InsertItem(f.root, b, "C");  // after B
    const wxTreeItemId stranger = f.tree->AppendItem(b, "b1");
    f.tree->InsertItem(f.root, stranger, "first");  // not a child of root: first
    f.tree->InsertItem(f.root, size_t(2), "at 2");
    EXPECT_EQ(childTexts(f.tree, f.root),
              (std::vector<wxString>{"first", "A", "at 2", "B", "C", "D"}));

    // Beyond the children nothing is made and the data handed over is deleted.
    int deleted = 0;
    EXPECT_FALSE(
        f.tree->InsertItem(f.root, size_t(7), "lost", -1, -1, new CountedData(&deleted)).IsOk());
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(f.tree->AppendItem(wxTreeItemId(), "orphan").IsOk());
    EXPECT_EQ(f.tree->GetCount(), 7u);
    EXPECT_EQ(f.tree->GetChildrenCount(f.root, false), 6u);
}

TEST(TreeListRows, TextsStayWithTheirColumnPosition)
{
    TreeFrame f;
    const wxTreeItemId row = f.add(f.root, "A1", "Alpha", "10");
    f.tree->AddColumn("Later");
    EXPECT_EQ(f.tree->GetItemText(row, 3), "");
    f.tree->SetItemText(row, 3, "late");
    EXPECT_EQ(f.tree->GetItemText(row, 3), "late");
    f.tree->SetItemText(row, 9, "nowhere");  // beyond the columns: ignored
    EXPECT_EQ(f.tree->GetItemText(row, 9), "");

    // Removing column 1 of four: column 1 now shows the old third text.
    f.tree->RemoveColumn(1);
    EXPECT_EQ(f.tree->GetColumnCount(), 3);
    EXPECT_EQ(f.tree->GetColumnText(1), "Size");
    EXPECT_EQ(f.tree->GetItemText(row, 1), "Alpha");
    EXPECT_EQ(f.tree->GetItemText(row, 0), "A1");
}

TEST(TreeListRows, PropertiesOfARow)
{
    TreeFrame f;
    const wxTreeItemId row = f.tree->AppendItem(f.root, "A", 1, 2);
    EXPECT_EQ(f.tree->GetItemImage(row, 0, wxTreeItemIcon_Normal), 1);
    EXPECT_EQ(f.tree->GetItemImage(row, 0, wxTreeItemIcon_Selected), 2);
    EXPECT_EQ(f.tree->GetItemImage(row, 0, wxTreeItemIcon_Expanded), -1);
    f.tree->SetItemImage(row, 2, 5);
    EXPECT_EQ(f.tree->GetItemImage(row, 2), 5);
    EXPECT_EQ(f.tree->GetItemImage(row, 1), -1);
    f.tree->SetItemImage(row, 7, 5);  // beyond the columns: ignored
    EXPECT_EQ(f.tree->GetItemImage(row, 7), -1);

    EXPECT_FALSE(f.tree->ItemHasChildren(row));
    f.tree->SetItemHasChildren(row);
    EXPECT_TRUE(f.tree->ItemHasChildren(row));
    f.tree->SetItemBold(row);
    EXPECT_TRUE(f.tree->IsBold(row));
    f.tree->SetItemTextColour(row, *wxRED);
    EXPECT_EQ(f.tree->GetItemTextColour(row), *wxRED);
    EXPECT_FALSE(f.tree->GetItemTextColour(wxTreeItemId()).IsOk());
    EXPECT_FALSE(f.tree->GetItemFont(wxTreeItemId()).IsOk());

    int deleted = 0;
    auto* data = new CountedData(&deleted);
    const wxTreeItemId withData = f.tree->AppendItem(f.root, "D", -1, -1, data);
    EXPECT_EQ(data->GetId(), withData);
    EXPECT_EQ(f.tree->GetItemData(withData), data);
    f.tree->Delete(withData);
    EXPECT_EQ(deleted, 1);
}

TEST(TreeListRows, DeletingMovesTheCurrentAndSelectedRowsOn)
{
    TreeFrame f;
    const wxTreeItemId a = f.add(f.root, "A");
    const wxTreeItemId b = f.add(f.root, "B");
    const wxTreeItemId b1 = f.add(b, "B1");
    f.add(b, "B2");
    const wxTreeItemId c = f.add(f.root, "C");
    // Click A: current and selected.
    f.tree->Expand(b);
    wtest::click(f.rows(), f.labelPoint(a));
    ASSERT_EQ(f.rows()->GetCurrentItem(), a);
    ASSERT_EQ(f.tree->GetSelection(), a);

    TreeRecorder events(f.tree);
    f.tree->Delete(a);
    // The next sibling becomes current and selected, with both selection events.
    EXPECT_EQ(f.rows()->GetCurrentItem(), b);
    EXPECT_EQ(f.tree->GetSelection(), b);
    EXPECT_TRUE(f.tree->IsSelected(b));
    EXPECT_EQ(events.types(),
              (std::vector<wxEventType>{wxEVT_TREE_SEL_CHANGING, wxEVT_TREE_SEL_CHANGED,
                                        wxEVT_TREE_DELETE_ITEM}));

    // Children are deleted before their row, last child first.
    events.clear();
    f.tree->Delete(b);
    ASSERT_EQ(events.count(wxEVT_TREE_DELETE_ITEM), 3u);
    std::vector<wxString> deleted;
    for (const auto& e : events.events)
        if (e.type == wxEVT_TREE_DELETE_ITEM)
            deleted.push_back(e.label);
    EXPECT_EQ(deleted, (std::vector<wxString>{"B2", "B1", "B"}));
    (void)b1;
    EXPECT_EQ(f.rows()->GetCurrentItem(), c);

    // The last child leaves no current row and no selection.
    f.tree->Delete(c);
    EXPECT_FALSE(f.rows()->GetCurrentItem().IsOk());
    EXPECT_FALSE(f.tree->GetSelection().IsOk());
    EXPECT_EQ(f.tree->GetCount(), 0u);

    // The root is not deleted by Delete, only by DeleteRoot.
    f.tree->Delete(f.root);
    EXPECT_TRUE(f.tree->GetRootItem().IsOk());
    events.clear();
    f.tree->DeleteRoot();
    EXPECT_FALSE(f.tree->GetRootItem().IsOk());
    EXPECT_EQ(events.types(), (std::vector<wxEventType>{wxEVT_TREE_DELETE_ITEM}));
}

TEST(TreeListRows, ExpandingAndCollapsingCanBeVetoed)
{
    TreeFrame f;
    const wxTreeItemId a = f.add(f.root, "A");
    const wxTreeItemId a1 = f.add(a, "A1");
    f.add(a1, "A1a");
    const wxTreeItemId leaf = f.add(f.root, "leaf");
    TreeRecorder events(f.tree);

    bool veto = true;
    f.tree->Bind(wxEVT_TREE_ITEM_EXPANDING, [&](wxTreeEvent& e) {
        if (veto)
            e.Veto();
        e.Skip();
    });
    f.tree->Expand(a);
    EXPECT_FALSE(f.tree->IsExpanded(a));
    EXPECT_EQ(events.types(), (std::vector<wxEventType>{wxEVT_TREE_ITEM_EXPANDING}));

    veto = false;
    events.clear();
    f.tree->Expand(leaf);  // no children, no has-plus: nothing at all
    EXPECT_TRUE(events.events.empty());
    f.tree->Expand(a);
    EXPECT_TRUE(f.tree->IsExpanded(a));
    EXPECT_EQ(events.types(),
              (std::vector<wxEventType>{wxEVT_TREE_ITEM_EXPANDING, wxEVT_TREE_ITEM_EXPANDED}));
    EXPECT_EQ(events.events[1].item, a);

    events.clear();
    f.tree->Toggle(a);
    EXPECT_FALSE(f.tree->IsExpanded(a));
    EXPECT_EQ(events.types(),
              (std::vector<wxEventType>{wxEVT_TREE_ITEM_COLLAPSING, wxEVT_TREE_ITEM_COLLAPSED}));
    f.tree->ExpandAll(a);
    EXPECT_TRUE(f.tree->IsExpanded(a));
    EXPECT_TRUE(f.tree->IsExpanded(a1));

    // A row with has-plus but no children expands (a caller fills it lazily).
    f.tree->SetItemHasChildren(leaf);
    f.tree->Expand(leaf);
    EXPECT_TRUE(f.tree->IsExpanded(leaf));
    f.tree->CollapseAndReset(a);
    EXPECT_FALSE(f.tree->IsExpanded(a));
    EXPECT_EQ(f.tree->GetChildrenCount(a), 0u);
}

TEST(TreeListRows, WalksTheTreeInOrder)
{
    TreeFrame f;
    const wxTreeItemId a = f.add(f.root, "A");
    const wxTreeItemId a1 = f.add(a, "A1");
    const wxTreeItemId a2 = f.add(a, "A2");
    const wxTreeItemId b = f.add(f.root, "B");
    EXPECT_EQ(f.tree->GetNext(a), a1);  // the whole tree, collapsed or not
    EXPECT_EQ(f.tree->GetNext(a2), b);
    EXPECT_EQ(f.tree->GetPrev(b), a2);
    EXPECT_EQ(f.tree->GetPrev(a1), a);
    EXPECT_EQ(f.tree->GetNextExpanded(a), b);  // a is collapsed
    EXPECT_EQ(f.tree->GetPrevExpanded(b), a);
    EXPECT_EQ(f.tree->GetFirstExpandedItem(), a);  // the hidden root is expanded
    EXPECT_FALSE(f.tree->GetNext(b).IsOk());
    EXPECT_EQ(f.tree->GetNextSibling(a), b);
    EXPECT_EQ(f.tree->GetPrevSibling(b), a);
    EXPECT_FALSE(f.tree->GetPrevSibling(a).IsOk());
    EXPECT_EQ(f.tree->GetItemParent(a1), a);

    wxTreeItemIdValue cookie;
    EXPECT_EQ(f.tree->GetLastChild(a, cookie), a2);
    EXPECT_EQ(f.tree->GetPrevChild(a, cookie), a1);
    EXPECT_FALSE(f.tree->GetPrevChild(a, cookie).IsOk());
    EXPECT_EQ(f.tree->GetFirstChild(a, cookie), a1);
    EXPECT_EQ(f.tree->GetNextChild(a, cookie), a2);
    EXPECT_FALSE(f.tree->GetNextChild(a, cookie).IsOk());
}

TEST(TreeListRows, FindsRowsAfterTheStartAndWrapsAround)
{
    TreeFrame f;  // hidden root
    const wxTreeItemId alpha = f.add(f.root, "Alpha");
    const wxTreeItemId beta = f.add(f.root, "beta");
    const wxTreeItemId inner = f.add(beta, "Alpine");  // below a collapsed row
    const wxTreeItemId gamma = f.add(f.root, "Gamma");
    const wxTreeItemId none;
    const struct {
        wxTreeItemId start;
        const char* text;
        int mode;
        wxTreeItemId expected;
    } cases[] = {
        {none, "beta", 0, beta},
        {none, "Beta", 0, none},
        {none, "Beta", TLFIND_NOCASE, beta},
        {none, "Alp", 0, none},
        {none, "Alp", TLFIND_PARTIAL, alpha},
        {alpha, "Alp", TLFIND_PARTIAL, inner},                   // whole tree
        {alpha, "Alp", TLFIND_PARTIAL | TLFIND_EXPANDED, none},  // back at the start
        {gamma, "Alpha", 0, alpha},                              // wraps to the top row
        {gamma, "Gamma", 0, none},                               // never the start row
        {alpha, "Gamma", TLFIND_LEVEL, gamma},                   // siblings only
        {alpha, "Alpine", TLFIND_LEVEL, none},
        // A start the stepping never comes back to (below a collapsed row,
        // or below the top level): one pass over the rows, then nothing.
        {inner, "Zed", TLFIND_EXPANDED, none},
        {inner, "Alpha", TLFIND_EXPANDED, alpha},
        {inner, "Zed", TLFIND_LEVEL, none},
        {inner, "Gamma", TLFIND_LEVEL, gamma},  // wraps to the top level
        {inner, "Zed", TLFIND_VISIBLE, none},
    };
    qvtest::Watchdog watchdog("FindItem over a tree of four rows", std::chrono::seconds(10));
    for (const auto& c : cases)
        EXPECT_EQ(f.tree->FindItem(c.start, c.text, c.mode), c.expected)
            << c.text << " mode " << c.mode;
}

namespace {

// Orders rows by their text's length, longest first.
class LengthTree : public TreeListCtrl {
public:
    using TreeListCtrl::TreeListCtrl;
    int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override
    {
        if (nested)  // a sort started from a comparison is ignored
            SortChildren(nested);
        return int(GetItemText(b).length()) - int(GetItemText(a).length());
    }
    wxTreeItemId nested;
};

}  // namespace

TEST(TreeListRows, SortsChildrenByTheComparison)
{
    TreeFrame f;
    for (const char* text : {"b", "Z", "a", "\xC3\xA4", "B"})
        f.add(f.root, wxString::FromUTF8(text));
    f.tree->SortChildren(f.root);
    // Code point order: upper case before lower, accented letters last.
    EXPECT_EQ(childTexts(f.tree, f.root),
              (std::vector<wxString>{"B", "Z", "a", "b", wxString::FromUTF8("\xC3\xA4")}));

    auto* tree = new LengthTree(f.frame, wxID_ANY);
    tree->AddColumn("Text");
    const wxTreeItemId root = tree->AddRoot("root");
    const wxTreeItemId mid = tree->AppendItem(root, "mid");
    tree->AppendItem(mid, "y");
    tree->AppendItem(mid, "xx");
    tree->AppendItem(root, "s");
    tree->AppendItem(root, "longest");
    tree->nested = mid;
    tree->SortChildren(root);
    EXPECT_EQ(childTexts(tree, root), (std::vector<wxString>{"longest", "mid", "s"}));
    EXPECT_EQ(childTexts(tree, mid), (std::vector<wxString>{"y", "xx"}));
    tree->nested = wxTreeItemId();
    tree->SortChildren(mid);
    EXPECT_EQ(childTexts(tree, mid), (std::vector<wxString>{"xx", "y"}));
}

namespace {

// Texts made on demand from the row's data.
class VirtualTree : public TreeListCtrl {
public:
    using TreeListCtrl::TreeListCtrl;
    wxString OnGetItemText(wxTreeItemData* data, long column) const override
    {
        return wxString::Format("%s/%ld", data ? "data" : "none", column);
    }
};

}  // namespace

TEST(TreeListRows, VirtualTextsComeFromTheControl)
{
    TreeFrame f;
    auto* tree = new VirtualTree(f.frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxTR_HIDE_ROOT | TL_VIRTUAL);
    tree->AddColumn("One");
    tree->AddColumn("Two");
    const wxTreeItemId root = tree->AddRoot("");
    const wxTreeItemId row = tree->AppendItem(root, "stored", -1, -1, new wxTreeItemData);
    EXPECT_EQ(tree->GetItemText(row), "data/0");
    EXPECT_EQ(tree->GetItemText(row, 1), "data/1");
    EXPECT_EQ(tree->GetItemText(tree->AppendItem(root, "x"), 1), "none/1");
}

}  // namespace treelistrowstest
