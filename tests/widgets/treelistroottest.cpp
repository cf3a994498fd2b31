// The tree-list's root after its main column has been taken away: the root
// keeps its text in every column a row can show, as the rows under it do.
#include <gtest/gtest.h>

#include "widgetstest.h"

namespace treelistroottest {

using wtest::TreeFrame;

namespace {

struct RemovedColumn {
    const char* name;
    int mainColumn;
    int removed;
};

}  // namespace

// Three columns, one made the main column, then one removed: a root added
// afterwards holds its text in the column the rows' labels are drawn in,
// as a child row does, and its other columns are empty.
TEST(TreeListRoot, KeepsItsTextAfterTheMainColumnWasRemoved)
{
    const RemovedColumn cases[] = {
        {"the main column itself, the last", 2, 2},
        {"a column before the main one", 2, 0},
        {"the first column, main", 0, 0},
    };
    for (const RemovedColumn& c : cases) {
        SCOPED_TRACE(c.name);
        TreeFrame f(wxTR_HAS_BUTTONS, false);
        for (const char* title : {"Code", "Name", "Size"})
            f.tree->AddColumn(title);
        f.tree->SetMainColumn(c.mainColumn);
        f.tree->RemoveColumn(c.removed);
        ASSERT_EQ(f.tree->GetColumnCount(), 2);
        const int main = f.tree->GetMainColumn();
        const wxTreeItemId root = f.tree->AddRoot("Project");
        ASSERT_TRUE(root.IsOk());
        EXPECT_EQ(f.tree->GetItemText(root), "Project");
        EXPECT_EQ(f.tree->GetItemText(root, main), "Project");
        const wxTreeItemId child = f.tree->AppendItem(root, "Site");
        EXPECT_EQ(f.tree->GetItemText(child), "Site");
        for (int column = 0; column < f.tree->GetColumnCount(); ++column)
            if (column != main)
                EXPECT_EQ(f.tree->GetItemText(root, column), "");
        f.layout();
    }
}

}  // namespace treelistroottest
