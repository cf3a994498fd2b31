// The cost account trees of the Cost Accounts and Assign to Cost Account
// windows show each account's name and its Budget and Billed figures. Their
// columns are made wide enough for the widest name (with its indent) and
// figure and for their titles, and the tree wide enough for all its
// columns, so that no name or figure is cut off. A dialog kept inside the
// screen gives the tree less, and the rows then scroll sideways.
#pragma once

class TreeListCtrl;

// Widens every column to its widest text (never narrower than it is), and
// sets the tree's minimum width to show every column. The caller lays the
// window out afterwards.
void fitCostAccountColumns(TreeListCtrl& tree);
