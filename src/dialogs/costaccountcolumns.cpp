#include "dialogs/costaccountcolumns.h"

#include <algorithm>

#include <wx/settings.h>

#include "widgets/treelistctrl.h"

namespace {

// Room beside a cell's text (the row draws it 2 pixels in) and a header's
// title (the header button's own margins and a sort arrow's place).
constexpr int kCellPadding = 12;
constexpr int kTitlePadding = 20;

}  // namespace

void fitCostAccountColumns(TreeListCtrl& tree)
{
    // The rows and the titles are drawn in the control's font.
    const wxWindow& rows = tree;
    const wxWindow& header = tree;
    int total = 0;
    for (int column = 0; column < tree.GetColumnCount(); ++column) {
        int width = tree.GetColumnWidth(column);
        if (column > 0) {
            width =
                std::max(width, header.GetTextExtent(tree.GetColumnText(column)).x + kTitlePadding);
            for (wxTreeItemId item = tree.GetRootItem(); item.IsOk(); item = tree.GetNext(item))
                width = std::max(
                    width, rows.GetTextExtent(tree.GetItemText(item, column)).x + kCellPadding);
            if (width != tree.GetColumnWidth(column))
                tree.SetColumnWidth(column, width);
        }
        total += width;
    }
    // The rows' frame and a vertical scroll bar, should the rows need one.
    const int frame = tree.GetSize().x - tree.GetClientSize().x + 4;
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &tree);
    const wxSize least = tree.GetMinSize();
    const int wanted = total + frame + std::max(scrollBar, 0);
    if (least.x < wanted)
        tree.SetMinSize(wxSize(wanted, least.y));
}
