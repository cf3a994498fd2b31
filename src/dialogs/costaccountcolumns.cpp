#include "dialogs/costaccountcolumns.h"

#include <algorithm>

#include <wx/imaglist.h>
#include <wx/settings.h>

#include "widgets/treelistctrl.h"
#include "widgets/windowfit.h"

namespace {

// Room beside a cell's text (the row draws it 2 pixels in) and a header's
// title (the header button's own margins and a sort arrow's place).
constexpr int kCellPadding = 12;
constexpr int kTitlePadding = 20;
// The tree's expand button when it draws its own, and the gaps it leaves
// around the button and the image before the label.
constexpr int kDrawnButton = 9;
constexpr int kButtonGap = 5;
constexpr int kLabelGap = 10;

// Pixels from the main column's left edge to the start of `item`'s label:
// a level's indent per shown ancestor, the expand button's place and the
// image, as the tree lays a row out.
int labelStart(const TreeListCtrl& tree, const wxTreeItemId& item)
{
    const long style = tree.GetWindowStyleFlag();
    int ancestors = 0;
    for (wxTreeItemId p = tree.GetItemParent(item); p.IsOk(); p = tree.GetItemParent(p))
        if (!(p == tree.GetRootItem() && (style & wxTR_HIDE_ROOT)))
            ++ancestors;
    int x = int(tree.GetIndent()) * ancestors;
    if (style & wxTR_LINES_AT_ROOT)
        x += kButtonGap;
    if (style & (wxTR_HAS_BUTTONS | wxTR_TWIST_BUTTONS)) {
        int button = kDrawnButton, height = 0;
        if (wxImageList* buttons = tree.GetButtonsImageList(); buttons && buttons->GetImageCount())
            buttons->GetSize(0, button, height);
        x += button + kButtonGap;
    }
    if (tree.GetItemImage(item, tree.GetMainColumn()) != -1)
        if (wxImageList* images = tree.GetImageList(); images && images->GetImageCount()) {
            int width = 0, height = 0;
            images->GetSize(0, width, height);
            x += width;
        }
    return x + kLabelGap;
}

}  // namespace

void fitCostAccountColumns(TreeListCtrl& tree)
{
    // The rows and the titles are drawn in the control's font.
    const wxWindow& rows = tree;
    const wxWindow& header = tree;
    const int main = tree.GetMainColumn();
    int total = 0;
    for (int column = 0; column < tree.GetColumnCount(); ++column) {
        int width = tree.GetColumnWidth(column);
        width = std::max(width, header.GetTextExtent(tree.GetColumnText(column)).x + kTitlePadding);
        for (wxTreeItemId item = tree.GetRootItem(); item.IsOk(); item = tree.GetNext(item)) {
            if (item == tree.GetRootItem() && (tree.GetWindowStyleFlag() & wxTR_HIDE_ROOT))
                continue;
            const int text = rows.GetTextExtent(tree.GetItemText(item, column)).x;
            width = std::max(width, column == main ? labelStart(tree, item) + text + kCellPadding
                                                   : text + kCellPadding);
        }
        if (width != tree.GetColumnWidth(column))
            tree.SetColumnWidth(column, width);
        total += width;
    }
    // The rows' frame and a vertical scroll bar, should the rows need one.
    const int frame = tree.GetSize().x - tree.GetClientSize().x + 4;
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &tree);
    const wxSize least = tree.GetMinSize();
    const int wanted = total + frame + std::max(scrollBar, 0);
    if (least.x < wanted)
        setLeastWidthWithinRoom(tree, wanted);
}
