// Where a tree-list's rows are drawn, for tests that look at its picture.
#pragma once

#include <wx/gdicmn.h>

#include "widgets/treelistctrl.h"

namespace qvtest {

// The part of the rows' window the tree's rows take, down to the last row
// shown.
inline wxRect rowsShown(TreeListCtrl& tree)
{
    wxTreeItemId last = tree.GetRootItem();
    wxTreeItemIdValue cookie;
    while (tree.ItemHasChildren(last) && (tree.IsExpanded(last) || last == tree.GetRootItem()))
        last = tree.GetLastChild(last, cookie);
    wxRect row;
    tree.GetBoundingRect(last, row);
    return wxRect(0, 0, tree.GetMainWindow()->GetClientSize().x, row.GetBottom() + 1);
}

}  // namespace qvtest
