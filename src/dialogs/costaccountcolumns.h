// The cost account trees of the Cost Accounts and Assign to Cost Account
// windows show each account's Budget and Billed figures. Their columns are
// made wide enough for the widest figure and title they show, and the tree
// wide enough for all its columns, so that no figure is cut off.
#pragma once

class TreeListCtrl;

// Widens the columns after the tree's first one to their widest text (never
// narrower than they are), and sets the tree's minimum width to show every
// column. The caller lays the window out afterwards.
void fitCostAccountColumns(TreeListCtrl& tree);
