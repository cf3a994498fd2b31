/*
 * Works a dialog by key presses and reads back, from wxWidgets and from GTK beneath it, where the
 * keys stand and what is shown. keyListsOf, buttonsOf and the two page functions find what can be
 * worked; tabTo, turnPage and chooseWithKeys get there with keys; listRowsOf, keysProblem and
 * cutColumns judge the result. A key takes effect later, through the event loop, so the movers
 * send one key and then wait for the change it should bring. No state is kept between calls: the
 * answers hold for the moment of asking, and the window pointers as long as their dialog lives.
 */
#include "dialogwalkkeys.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <sstream>

#include <gtk/gtk.h>
#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include "realinput.h"
#include "testenv.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/rowpanel.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistheaderwindow.h"
#include "widgets/treelistmainwindow.h"

// From gdkx.h and Xlib.h, whose X11 names (None, Status, ...) would clash
// with the program's headers in the files compiled after this one.
extern "C" {
// The X types are spelt as plain C ones: Display* as void*, Window as unsigned long, Status as
// int. With C linkage nothing compares these lines with the libraries, so a wrong parameter would
// still link and go wrong at run time.
GType gdk_x11_display_get_type(void);
guint32 gdk_x11_get_server_time(GdkWindow* window);
void* gdk_x11_display_get_xdisplay(GdkDisplay* display);
unsigned long gdk_x11_window_get_xid(GdkWindow* window);
int XGetInputFocus(void* display, unsigned long* focus, int* revert);
int XQueryTree(void* display, unsigned long window, unsigned long* root, unsigned long* parent,
               unsigned long** children, unsigned int* count);
int XFree(void* data);
}

namespace dialogwalk {

namespace {

GtkWindow* gtkWindowOf(wxWindow& top)
{
    // `top` has to be a top-level window: just there is m_widget a GtkWindow, which the cast macro
    // expects.
    return GTK_WINDOW(top.m_widget);
}

// The toolkit's focus widget in `top`, whether or not it is active.
GtkWidget* focusWidgetOf(wxWindow& top)
{
    return gtk_window_get_focus(gtkWindowOf(top));
}

bool isInside(const wxWindow* window, const wxWindow& top)
{
    // The comparison with `top` comes before the top-level test, since `top` is itself top-level.
    // The second test ends the climb at a nested dialog: its controls are not inside the dialog
    // that is its parent. A null window gives false.
    for (const wxWindow* w = window; w; w = w->GetParent()) {
        if (w == &top)
            return true;
        if (w->IsTopLevel())
            return false;
    }
    return false;
}

}  // namespace

// Answers for the one window that rowsWindow() names. A control within a row gives null, and so
// does the outer page when its rows stand in an inner window. The climb ends at the first RowPanel
// met, whether it matches or not.
RowPanel* rowPanelOf(wxWindow& window)
{
    // The panel is the window holding the rows, or a window round it (a
    // page whose rows stand in a scrolled window of its own).
    for (wxWindow* w = &window; w && !w->IsTopLevel(); w = w->GetParent())
        if (auto* rows = dynamic_cast<RowPanel*>(w))
            return &rows->rowsWindow() == &window ? rows : nullptr;
    return nullptr;
}

namespace {

// The list `window` is, or whose part it is, below `top`; null when none. A
// panel of rows is known by the window holding its rows.
wxWindow* listOf(wxWindow* window, const wxWindow& top)
{
    // The nearest list above wins. This loop does not stop at a nested dialog, so the callers ask
    // isInside first; without that, keys in a child dialog could be put down to a list outside it.
    for (wxWindow* w = window; w && w != &top; w = w->GetParent())
        if (dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxListBox*>(w) ||
            dynamic_cast<wxDataViewCtrl*>(w) || dynamic_cast<wxTreeCtrl*>(w) ||
            dynamic_cast<TreeListCtrl*>(w) || rowPanelOf(*w) || dynamic_cast<wxGrid*>(w))
            return w;
    return nullptr;
}

// The kind of list, by the class the walk knows it as (the program's own
// lists carry the framework's run-time name of the panel they derive from).
std::string listKind(wxWindow& list)
{
    if (dynamic_cast<TreeListCtrl*>(&list))
        return "TreeListCtrl";
    if (dynamic_cast<FieldListCtrl*>(&list))
        return "FieldListCtrl";
    // The panel is cast back to a window to get its class name, so a page whose rows stand in an
    // inner scrolled window is named by the page, not by that inner window.
    if (RowPanel* rows = rowPanelOf(list))
        if (auto* owner = dynamic_cast<wxWindow*>(rows))
            return "rows of " + text(owner->GetClassInfo()->GetClassName());
    return text(list.GetClassInfo()->GetClassName());
}

// The first chosen row of a grid, whole rows or cells: -1 for none.
int chosenGridRow(const wxGrid& grid)
{
    // Cells are asked row by row, so a chosen block gives its top row, and a column chosen whole
    // gives row 0.
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        for (int column = 0; column < grid.GetNumberCols(); ++column)
            if (grid.IsInSelection(row, column))
                return row;
    return -1;
}

// Empty when the list has no rows or has a current row, the ringed row the
// keys go on from. It need not be chosen: a window that opens, or removes a
// row, with nothing chosen keeps it so, and the first Up or Down chooses the
// ringed row (the walk presses Down in every list). In a field list the keys may
// stand in one of a row's fields: that row is where they go on from.
std::string rowProblem(wxWindow& list, const wxWindow& keys)
{
    // The branches below write to `problem` just when a list has rows but no row to go on from. An
    // empty list is no problem, and neither is a kind of list that no branch knows.
    std::ostringstream problem;
    if (auto* l = dynamic_cast<wxListCtrl*>(&list)) {
        const int rows = l->GetItemCount();
        // FOCUSED is the ringed row, SELECTED the chosen one; the search from -1 looks from the
        // first row on and gives -1 when no row has the ring.
        const long current = l->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        if (rows == 0)
            return {};
        if (current < 0)
            problem << "no current row among its " << rows;
    } else if (auto* b = dynamic_cast<wxListBox*>(&list)) {
        // The desktop's own list: its cursor is the ringed row.
        const ListRows rows = listRowsOf(*b);
        if (rows.count > 0 && rows.chosen < 0 && rows.current < 0)
            problem << "no current row among its " << rows.count;
    } else if (auto* v = dynamic_cast<wxDataViewCtrl*>(&list)) {
        wxDataViewItemArray children;
        // The invalid item stands for the model's invisible root, so this counts the top-level
        // rows.
        const unsigned rows =
            v->GetModel() ? v->GetModel()->GetChildren(wxDataViewItem(), children) : 0;
        if (rows > 0 && !v->GetCurrentItem().IsOk())
            problem << "no current row among its " << rows;
    } else if (auto* t = dynamic_cast<wxTreeCtrl*>(&list)) {
        const unsigned rows = t->GetCount();
        const wxTreeItemId current = t->GetFocusedItem();
        if (rows == 0)
            return {};
        if (!current.IsOk())
            problem << "no current row among its " << rows;
    } else if (auto* tl = dynamic_cast<TreeListCtrl*>(&list)) {
        const long style = tl->GetWindowStyleFlag();
        const wxTreeItemId root = tl->GetRootItem();
        // A shown root is a row itself, which is enough to make the list non-empty, so 1 will do.
        // With the root hidden its direct children count instead; a hidden root without children
        // means an empty list.
        const std::size_t rows = !root.IsOk()                    ? 0
                                 : (style & wxTR_HIDE_ROOT) != 0 ? tl->GetChildrenCount(root, false)
                                                                 : 1;
        const wxTreeItemId current = tl->GetMainWindow()->GetCurrentItem();
        if (rows == 0)
            return {};
        if (!current.IsOk())
            problem << "no current row";
    } else if (RowPanel* rows = rowPanelOf(list)) {
        // Three ways to pass: no rows, a chosen row, or the keys standing in a control of some
        // row. That last one is why the focused window is handed in beside the list.
        if (rows->countRows() > 0 && rows->chosenRow() < 0 && rows->rowHolding(&keys) < 0)
            problem << "no chosen row among its " << rows->countRows();
    } else if (auto* g = dynamic_cast<wxGrid*>(&list)) {
        if (g->GetNumberRows() > 0 && g->GetGridCursorRow() < 0)
            problem << "no current row among its " << g->GetNumberRows();
    }
    // The stream's position is still 0 when no branch has written, which means there is no problem
    // to report.
    if (problem.tellp() == 0)
        return {};
    return "the keys are on the list " + listKind(list) + " \"" + text(list.GetName()) +
           "\" with " + problem.str();
}

// Pairs each button with a key that tells it from its twins: class, label, tooltip and a running
// number. Two plain "Add" buttons get "wxButton|Add||0" and "wxButton|Add||1". The number follows
// the order of the children, so a twin put in before another shifts the later one's key. Hidden
// and disabled buttons are collected too.
void collectButtons(wxWindow& window, std::vector<std::pair<wxAnyButton*, std::string>>& found,
                    std::map<std::string, int>& seen)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* button = dynamic_cast<wxAnyButton*>(child)) {
            std::string key =
                text(button->GetClassInfo()->GetClassName()) + "|" + text(button->GetLabel()) +
                "|" + (button->GetToolTip() ? text(button->GetToolTip()->GetTip()) : std::string());
            // The count is looked up under the key as it stands, before the number is added;
            // adding the number first would make twins look different and give both 0.
            key += "|" + std::to_string(seen[key]++);
            found.emplace_back(button, key);
        }
        collectButtons(*child, found, seen);
    }
}

// Presses `key` until the shell's chosen item is `target`, each press
// waiting until the choice has moved.
bool selectInMenu(GtkMenuShell* shell, GtkWidget* target, int key)
{
    // The choice is compared before a key is sent, so a target already chosen costs no press.
    // Menus wrap round at their ends, and the limit ends a walk that would circle without meeting
    // the target.
    for (int presses = 0; presses < 40; ++presses) {
        GtkWidget* now = gtk_menu_shell_get_selected_item(shell);
        if (now == target)
            return true;
        send(key);
        // A key the menu does not follow fails the step, never pressed
        // again.
        if (!waitFor([shell, now] { return gtk_menu_shell_get_selected_item(shell) != now; },
                     5000))
            return false;
    }
    return false;
}

// Leaves the menus so that later keys go to the window again. While a submenu's parent is still
// chosen in the bar, the wait may run its full second before the next Escape; four presses are the
// limit, so a menu that will not close cannot hold up the walk.
void closeMenus(GtkMenuShell* bar)
{
    for (int i = 0; i < 4 && gtk_menu_shell_get_selected_item(bar); ++i) {
        send(WXK_ESCAPE);
        // Each Escape closes one menu of the chain: the loop asks again.
        (void)waitFor([bar] { return !gtk_menu_shell_get_selected_item(bar); }, 1000);
    }
}

}  // namespace

namespace {

// The desktop's list inside `widget` (itself or below it, not inside
// another window of the framework's) that can take the keys; null when
// there is none.
GtkWidget* desktopListIn(GtkWidget* widget, const std::set<GtkWidget*>& others)
{
    // A list that cannot take the keys, is unmapped or is insensitive ends this branch with null;
    // its own children are not searched.
    if (GTK_IS_TREE_VIEW(widget) || GTK_IS_LIST_BOX(widget))
        return gtk_widget_get_can_focus(widget) && gtk_widget_get_mapped(widget) &&
                       gtk_widget_is_sensitive(widget)
                   ? widget
                   : nullptr;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    // Depth first, and the first usable list ends the search. Widgets in `others` belong to child
    // windows of the framework, and a list inside one of those is that child's, not this window's.
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* item = children; item && !found; item = item->next) {
        GtkWidget* child = GTK_WIDGET(item->data);
        if (!others.count(child))
            found = desktopListIn(child, others);
    }
    // Frees the list's links, not the widgets, which belong to their container.
    g_list_free(children);
    return found;
}

// Gathers the widgets of the windows below `window`, but not its own: desktopListOf starts its
// search at that one and would find nothing if it were in the set.
void collectWidgets(wxWindow& window, std::set<GtkWidget*>& widgets)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (child->m_widget)
            widgets.insert(child->m_widget);
        collectWidgets(*child, widgets);
    }
}

// The desktop's list that `keys` holds, found as in keyListsOf.
GtkWidget* desktopListOf(wxWindow& keys)
{
    if (!keys.m_widget)
        return nullptr;
    // Taking the descendants out first keeps a plain panel from passing for a list because a list
    // box stands somewhere inside it.
    std::set<GtkWidget*> others;
    collectWidgets(keys, others);
    return desktopListIn(keys.m_widget, others);
}

bool live(const wxWindow& window)
{
    // Both calls take the parents into account, so a control on an unshown page or in a disabled
    // panel is not live.
    return window.IsShownOnScreen() && window.IsEnabled();
}

// Lists come in the order of the window tree. One known by its class or as a panel of rows is
// added without going into it, since its inner windows are its parts. The others, such as a
// wxListBox, are known by the desktop's list they hold, and are added after the lists found below
// them.
void collectKeyLists(wxWindow& window, std::vector<wxWindow*>& lists)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !live(*child))
            continue;
        if (dynamic_cast<wxListCtrl*>(child) || dynamic_cast<TreeListCtrl*>(child) ||
            dynamic_cast<wxGrid*>(child)) {
            lists.push_back(child);
            continue;
        }
        // A panel of rows is reached by a control of its rows (or its own
        // row stop), inside the window holding them.
        if (rowPanelOf(*child)) {
            lists.push_back(child);
            continue;
        }
        collectKeyLists(*child, lists);
        if (desktopListOf(*child))
            lists.push_back(child);
    }
}

// The rows of a tree-list as Down walks them: the shown rows, top down.
std::vector<wxTreeItemId> shownRows(const TreeListCtrl& tree)
{
    // The position in this vector is the row number used for tree-lists: listRowsOf turns the
    // chosen and the current item into it with indexOf.
    std::vector<wxTreeItemId> rows;
    const wxTreeItemId root = tree.GetRootItem();
    if (!root.IsOk())
        return rows;
    wxTreeItemId row = root;
    // A hidden root is no row, so the walk begins at its first child. A hidden root without
    // children gives an invalid item, and so no rows.
    if (tree.GetWindowStyleFlag() & wxTR_HIDE_ROOT) {
        wxTreeItemIdValue cookie;
        row = tree.GetFirstChild(root, cookie);
    }
    for (; row.IsOk(); row = tree.GetNextExpanded(row))
        rows.push_back(row);
    return rows;
}

int indexOf(const std::vector<wxTreeItemId>& rows, const wxTreeItemId& item)
{
    // An item under a closed parent is not among the shown rows and gives -1, as an invalid item
    // does.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == item)
            return int(i);
    return -1;
}

int pathRow(GtkTreePath* path)
{
    // Just the first index counts, the top-level row: path 2:0, the first child of the third row,
    // gives 2. A null or empty path gives -1.
    return path && gtk_tree_path_get_depth(path) > 0 ? gtk_tree_path_get_indices(path)[0] : -1;
}

}  // namespace

std::vector<wxWindow*> keyListsOf(wxWindow& window)
{
    std::vector<wxWindow*> lists;
    // The search starts with the children: `window` itself is not listed even if it is a list.
    collectKeyLists(window, lists);
    return lists;
}

ListRows listRowsOf(wxWindow& keys)
{
    // One row count, one chosen row and one current row for every kind of list handled here. Where
    // a list has no such row, the lookups below give -1, which rowProblem takes as none.
    ListRows rows;
    wxWindow* owner = &keys;
    if (RowPanel* panel = rowPanelOf(keys)) {
        // The row the keys stand in is the one they go on from; on the
        // panel's own stop, the chosen one.
        rows.count = panel->countRows();
        rows.chosen = panel->chosenRow();
        // Focus outside the rows, as on the panel's own stop, gives a negative row here.
        const int held = panel->rowHolding(qvtest::realFocus());
        rows.current = held >= 0 ? held : rows.chosen;
    } else if (auto* list = dynamic_cast<wxListCtrl*>(owner)) {
        rows.count = list->GetItemCount();
        rows.chosen = int(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
        rows.current = int(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    } else if (auto* tree = dynamic_cast<TreeListCtrl*>(owner)) {
        const std::vector<wxTreeItemId> shown = shownRows(*tree);
        rows.count = int(shown.size());
        const wxTreeItemId chosen = tree->GetSelection();
        // The selection counts if the tree also reports that item as selected, and then as its
        // place among the shown rows.
        if (chosen.IsOk() && tree->IsSelected(chosen))
            rows.chosen = indexOf(shown, chosen);
        rows.current = indexOf(shown, tree->GetMainWindow()->GetCurrentItem());
    } else if (auto* grid = dynamic_cast<wxGrid*>(owner)) {
        // The grid's cursor rings a cell; the rows it shows chosen are its
        // selection.
        rows.count = grid->GetNumberRows();
        rows.chosen = chosenGridRow(*grid);
        rows.current = grid->GetGridCursorRow();
    } else if (GtkWidget* widget = desktopListOf(keys)) {
        if (GTK_IS_TREE_VIEW(widget)) {
            GtkTreeView* view = GTK_TREE_VIEW(widget);
            GtkTreeModel* model = gtk_tree_view_get_model(view);
            // The null parent asks for the top-level rows, which matches pathRow.
            rows.count = model ? gtk_tree_model_iter_n_children(model, nullptr) : 0;
            // Both the list and its paths belong to the caller, hence the full free below. A null
            // list, with nothing chosen, leaves `chosen` as it was.
            GList* chosen =
                gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(view), nullptr);
            if (chosen)
                rows.chosen = pathRow(static_cast<GtkTreePath*>(chosen->data));
            g_list_free_full(chosen, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
            GtkTreePath* cursor = nullptr;
            // The cursor's path is a copy to be freed here, and stays null when the view has no
            // cursor.
            gtk_tree_view_get_cursor(view, &cursor, nullptr);
            rows.current = pathRow(cursor);
            if (cursor)
                gtk_tree_path_free(cursor);
        } else {
            GtkListBox* box = GTK_LIST_BOX(widget);
            GList* children = gtk_container_get_children(GTK_CONTAINER(box));
            rows.count = int(g_list_length(children));
            g_list_free(children);
            if (GtkListBoxRow* chosen = gtk_list_box_get_selected_row(box))
                rows.chosen = gtk_list_box_row_get_index(chosen);
            // The focus child is the row the keys are in or were last in, which can differ from
            // the selected row.
            if (GtkWidget* focused = gtk_container_get_focus_child(GTK_CONTAINER(box)))
                if (GTK_IS_LIST_BOX_ROW(focused))
                    rows.current = gtk_list_box_row_get_index(GTK_LIST_BOX_ROW(focused));
        }
    }
    return rows;
}

int rowBelow(wxWindow& keys, int row)
{
    // The row Down should lead to, held at the last one: of 5 rows, 3 gives 4 and 4 stays 4. From
    // no row (-1) it is 0, and an empty list gives -1.
    const int count = listRowsOf(keys).count;
    return std::min(row + 1, count - 1);
}

int rowAbove(wxWindow&, int row)
{
    // Held at the first row: 0 stays 0, and no row (-1) gives 0 too. The window is taken so that
    // the call looks like rowBelow, but is not needed.
    return std::max(row - 1, 0);
}

bool listOfControls(wxWindow& keys)
{
    return rowPanelOf(keys) != nullptr;
}

bool keysTakeArrows()
{
    wxWindow* keys = qvtest::realFocus();
    GtkWidget* focus = nullptr;
    if (wxWindow* top = keys ? wxGetTopLevelParent(keys) : nullptr)
        focus = focusWidgetOf(*top);
    // The focus widget is often an inner part, such as the button within a combo box, so its
    // parents are asked as well. The climb ends at the control's own widget, which is still tested
    // before the break; widgets further out say nothing about this control.
    for (GtkWidget* w = focus; w; w = gtk_widget_get_parent(w)) {
        if (GTK_IS_COMBO_BOX(w) || GTK_IS_SPIN_BUTTON(w) || GTK_IS_TEXT_VIEW(w) ||
            GTK_IS_RADIO_BUTTON(w) || GTK_IS_RANGE(w) || GTK_IS_TREE_VIEW(w) || GTK_IS_LIST_BOX(w))
            return true;
        if (keys && w == keys->m_widget)
            break;
    }
    return false;
}

std::string listTitle(wxWindow& keys)
{
    std::string name = text(keys.GetName());
    // Adds the desktop's widget type where there is one, as in: wxListBox [GtkTreeView] "listBox".
    // A panel of rows goes without, since a list inside it would not be the panel's.
    GtkWidget* widget = rowPanelOf(keys) ? nullptr : desktopListOf(keys);
    return listKind(keys) + (widget ? std::string(" [") + G_OBJECT_TYPE_NAME(widget) + "]" : "") +
           " \"" + name + "\"";
}

namespace {

// What the columns of a list show, read from the list: the width each
// column is given, its title, and the texts of its cells; and the width the
// list shows its rows in.
struct ShownColumns {
    // Widths, titles and cells run in parallel, with one entry in each per column read, so
    // readColumns has to add to all three together. A list whose cells are not read gets an empty
    // vector there.
    std::vector<int> widths;
    std::vector<wxString> titles;
    std::vector<std::vector<wxString>> cells;
    int room = 0;
    // Where the columns end, when the list lays its rows' controls out
    // itself (a gap lies between its columns, not after the last): the
    // right edge of the rightmost control. -1: the widths' sum.
    int reach = -1;
    // The font of the titles and of the cells, and the room a text needs
    // beside it within its column.
    wxFont titleFont;
    wxFont cellFont;
    int titleMargin = 0;
    int cellMargin = 0;
};

// The window of a list control that shows its rows (the framework's own
// list draws its header in a window beside it).
wxWindow& rowsWindowOf(wxListCtrl& list)
{
    // The class is internal to the framework and has no public header, so it is known by its
    // run-time name. Without such a child the list's own client width has to do.
    for (wxWindow* child : list.GetChildren())
        if (child->GetClassInfo()->GetClassName() == wxString("wxListMainWindow"))
            return *child;
    return list;
}

// Fills `shown` from the list and returns false for a kind without columns. Grids and report lists
// give their cells' texts; tree-lists and field lists give titles and widths alone, so cutColumns
// looks at no cells there.
bool readColumns(wxWindow& list, ShownColumns& shown)
{
    if (auto* grid = dynamic_cast<wxGrid*>(&list)) {
        // The grid's inner window holds the cells without the row labels, so its width compares
        // directly with the sum of the column widths.
        shown.room = grid->GetGridWindow()->GetClientSize().x;
        shown.titleFont = grid->GetLabelFont();
        shown.cellFont = grid->GetDefaultCellFont();
        // The grid draws a text a pixel or two inside its cell's edges.
        shown.titleMargin = 4;
        shown.cellMargin = 4;
        for (int column = 0; column < grid->GetNumberCols(); ++column) {
            shown.widths.push_back(grid->GetColSize(column));
            shown.titles.push_back(grid->GetColLabelValue(column));
            std::vector<wxString> cells;
            for (int row = 0; row < grid->GetNumberRows(); ++row)
                cells.push_back(grid->GetCellValue(row, column));
            shown.cells.push_back(cells);
        }
        return true;
    }
    if (auto* l = dynamic_cast<wxListCtrl*>(&list)) {
        // Outside the report view a list control has no columns to measure.
        if (!l->InReportView())
            return false;
        shown.room = rowsWindowOf(*l).GetClientSize().x;
        shown.titleFont = l->GetFont();
        shown.cellFont = l->GetFont();
        // The framework's list leaves 4 pixels each side of a title and of
        // a cell's text.
        shown.titleMargin = 8;
        shown.cellMargin = 8;
        for (int column = 0; column < l->GetColumnCount(); ++column) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            l->GetColumn(column, item);
            shown.widths.push_back(l->GetColumnWidth(column));
            shown.titles.push_back(item.GetText());
            std::vector<wxString> cells;
            for (long row = 0; row < l->GetItemCount(); ++row)
                cells.push_back(l->GetItemText(row, column));
            shown.cells.push_back(cells);
        }
        return true;
    }
    if (auto* tree = dynamic_cast<TreeListCtrl*>(&list)) {
        shown.room = tree->GetMainWindow()->GetClientSize().x;
        shown.titleFont = tree->GetHeaderWindow()->GetFont();
        shown.titleMargin = 8;
        for (int column = 0; column < tree->GetColumnCount(); ++column) {
            // Hidden columns take no room and are left out, so an index into `shown` need not be
            // the tree's column number.
            if (!tree->IsColumnShown(column))
                continue;
            shown.widths.push_back(tree->GetColumnWidth(column));
            shown.titles.push_back(tree->GetColumnText(column));
            shown.cells.emplace_back();
        }
        return true;
    }
    if (auto* fields = dynamic_cast<FieldListCtrl*>(&list)) {
        shown.room = fields->body()->GetClientSize().x;
        // GetRight() is the last pixel inside the control, so one is added to get its end: a
        // control at 10 that is 90 wide has its right at 99 and reaches 100. With no shown
        // control, reach stays -1 and the widths are summed.
        for (const wxWindow* control : fields->body()->GetChildren())
            if (control->IsShown())
                shown.reach = std::max(shown.reach, control->GetRect().GetRight() + 1);
        shown.titleFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        // The header draws a title 5 pixels into its column.
        shown.titleMargin = 6;
        const auto columns = fields->getColumns();
        for (unsigned column = 0; column < columns.size(); ++column) {
            shown.widths.push_back(fields->columnWidth(column));
            shown.titles.push_back(columns[column].title);
            shown.cells.emplace_back();
        }
        return true;
    }
    return false;
}

}  // namespace

// Names what the user cannot see whole: columns running past the list's room, titles wider than
// their column, and texts wider than theirs. Empty when nothing is cut or the list has no columns.
std::string cutColumns(wxWindow& list)
{
    ShownColumns shown;
    if (!readColumns(list, shown) || shown.widths.empty())
        return {};
    std::ostringstream problem;
    int total = 0;
    for (int width : shown.widths)
        total += width;
    // The controls' real right edge replaces the sum, which would miss the gaps between columns or
    // count one too many.
    if (shown.reach >= 0)
        total = shown.reach;
    if (total > shown.room)
        problem << "its columns take " << total << " pixels, it shows " << shown.room << "; ";
    wxClientDC dc(&list);
    const auto widthOf = [&dc](const wxString& text, const wxFont& font) {
        if (text.empty())
            return 0;
        // An unset font would measure nothing useful, so the desktop's default stands in.
        dc.SetFont(font.IsOk() ? font : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        return dc.GetTextExtent(text).x;
    };
    for (std::size_t column = 0; column < shown.widths.size(); ++column) {
        const int width = shown.widths[column];
        const wxString& title = shown.titles[column];
        // A text fits when its width plus the margin is at most the column's: a title of 80 pixels
        // with a margin of 8 fits a column of 88, and is cut in one of 87.
        if (widthOf(title, shown.titleFont) + shown.titleMargin > width)
            problem << "the title \"" << text(title) << "\" is cut (" << width << " pixels); ";
        for (const wxString& cell : shown.cells[column])
            if (widthOf(cell, shown.cellFont) + shown.cellMargin > width) {
                problem << "the text \"" << text(cell) << "\" under \"" << text(title)
                        << "\" is cut (" << width << " pixels); ";
                // One cut text per column is enough for the message; a long list would otherwise
                // fill it.
                break;
            }
    }
    std::string found = problem.str();
    // Takes off the "; " that ends the last problem.
    if (found.size() >= 2)
        found.resize(found.size() - 2);
    return found;
}

std::string text(const wxString& text)
{
    // The UTF-8 buffer is a temporary, copied into the string before it goes. UTF-8 keeps letters
    // that the current locale might not be able to hold.
    return std::string(text.utf8_str());
}

void send(int key, int modifiers)
{
    qvtest::sendKey(key, modifiers);
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    return qvtest::waitUntil(done, timeoutMs);
}

bool isActive(wxWindow& top)
{
    return gtk_window_is_active(gtkWindowOf(top));
}

// Stricter than isActive: the toolkit may already call the window active while the X server still
// sends keys elsewhere. So the server is asked as well, and the window has to hold its focus
// directly or through a window inside it.
bool isKeyboardOn(GtkWidget* top)
{
    GdkWindow* window = gtk_widget_get_window(top);
    if (!window || !gtk_widget_get_mapped(top) || !gtk_window_is_active(GTK_WINDOW(top)))
        return false;
    GdkDisplay* display = gdk_window_get_display(window);
    // Other display kinds, such as Wayland, have no X focus to ask for, so the toolkit's word is
    // taken.
    if (!G_TYPE_CHECK_INSTANCE_TYPE(display, gdk_x11_display_get_type()))
        return true;
    void* x = gdk_x11_display_get_xdisplay(display);
    unsigned long focus = 0;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    // The toolkit takes the focus on a small window inside its own.
    const unsigned long own = gdk_x11_window_get_xid(window);
    // Climbs from the focused window towards the root, looking at four windows at most. Values 0
    // and 1 are X's None and PointerRoot, which are no real windows and end the search.
    for (int depth = 0; focus > 1 && depth < 4; ++depth) {
        if (focus == own)
            return true;
        unsigned long root = 0;
        unsigned long parent = 0;
        unsigned long* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x, focus, &root, &parent, &children, &count))
            return false;
        // Just the parent is of interest, but the array of children is allocated by Xlib and has
        // to be released here.
        if (children)
            XFree(children);
        // Reaching the root means that no window on the way was the one looked for; 0 ends the
        // loop.
        focus = parent == root ? 0 : parent;
    }
    return false;
}

// Half the time is given to the window getting the keyboard by itself; then it is presented once
// and the other half is waited. With 3000 ms that is 1500 and 1500.
bool waitForKeyboard(GtkWidget* top, int timeoutMs)
{
    if (waitFor([top] { return isKeyboardOn(top); }, timeoutMs / 2))
        return true;
    if (GdkWindow* window = gtk_widget_get_window(top)) {
        const bool x11 =
            G_TYPE_CHECK_INSTANCE_TYPE(gdk_window_get_display(window), gdk_x11_display_get_type());
        // Window managers may ignore a request for focus whose time is older than the user's last
        // input, so on X11 a fresh time is fetched from the server.
        gtk_window_present_with_time(GTK_WINDOW(top),
                                     x11 ? gdk_x11_get_server_time(window) : GDK_CURRENT_TIME);
    }
    return waitFor([top] { return isKeyboardOn(top); }, timeoutMs / 2);
}

std::string activeTitle()
{
    // Stays without quotes when no window is active, which tells it from a window whose title is
    // "none".
    std::string title = "none";
    GList* tops = gtk_window_list_toplevels();
    for (GList* item = tops; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_window_is_active(window)) {
            const char* caption = gtk_window_get_title(window);
            title = std::string("\"") + (caption ? caption : "") + "\" (" +
                    G_OBJECT_TYPE_NAME(window) + ")";
        }
    }
    g_list_free(tops);
    return title;
}

// Finds a window the toolkit opened without the framework, such as a desktop dialog: a mapped GTK
// top-level that is no wx window's widget. Popup windows, which menus and tooltips use, are left
// out by their type. Null when there is none.
GtkWidget* foreignWindow()
{
    std::set<GtkWidget*> own;
    for (wxWindow* top : wxTopLevelWindows)
        if (top->m_widget)
            own.insert(top->m_widget);
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* item = tops; item; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (own.count(window) || !gtk_widget_get_mapped(window) ||
            gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_TOPLEVEL)
            continue;
        // The first match is kept until an active one turns up, so the active window wins over
        // those merely shown.
        if (!found || gtk_window_is_active(GTK_WINDOW(window)))
            found = window;
    }
    g_list_free(tops);
    return found;
}

void drain()
{
    // Shared with the callbacks because they may still run after the wait has timed out and this
    // function has returned.
    auto done = std::make_shared<bool>(false);
    // The second call is queued from within the first, so it comes behind whatever was already
    // pending when the first one ran.
    wxTheApp->CallAfter([done] { wxTheApp->CallAfter([done] { *done = true; }); });
    if (!waitFor([done] { return *done; }, 5000))
        ADD_FAILURE() << "the program did not come back to its events within 5 s";
}

std::set<wxWindow*> shownTops()
{
    std::set<wxWindow*> shown;
    for (wxWindow* top : wxTopLevelWindows)
        if (top->IsShown())
            shown.insert(top);
    return shown;
}

// Goes from the window inwards: active window, focus widget, its control, inside the dialog,
// shown, enabled, and at last the row of a list. The first failure is returned, since the later
// questions make sense just when the earlier ones hold. Empty means the keys can be used.
std::string keysProblem(wxDialog& dialog)
{
    const std::string where = "; " + qvtest::describeFocus();
    if (!isActive(dialog))
        return "the dialog is not the active window, " + activeTitle() + " is" + where;
    GtkWidget* focus = focusWidgetOf(dialog);
    if (!focus)
        return "GTK has no focus widget in the dialog" + where;
    wxWindow* keys = qvtest::realFocus();
    if (!keys)
        return std::string("the focus widget [") + G_OBJECT_TYPE_NAME(focus) +
               "] belongs to no control" + where;
    if (!isInside(keys, dialog))
        return "the keys are outside the dialog" + where;
    if (!gtk_widget_get_mapped(focus) || !keys->IsShownOnScreen())
        return "the keys are on a hidden control" + where;
    if (!gtk_widget_is_sensitive(focus) || !keys->IsEnabled())
        return "the keys are on a disabled control" + where;
    if (wxWindow* list = listOf(keys, dialog)) {
        const std::string rows = rowProblem(*list, *keys);
        if (!rows.empty())
            return rows + where;
    }
    return {};
}

std::string waitForKeys(wxDialog& dialog)
{
    // The problem left once the time is out is the answer.
    (void)waitFor([&dialog] { return keysProblem(dialog).empty(); }, 3000);
    // Asked afresh after the wait, so the answer describes the keys at the moment of return.
    return keysProblem(dialog);
}

wxWindow* listHolding(wxWindow& keys, wxDialog& dialog)
{
    return isInside(&keys, dialog) ? listOf(&keys, dialog) : nullptr;
}

wxWindow* inPlaceEditor(wxDialog& dialog)
{
    wxWindow* keys = qvtest::realFocus();
    if (!keys || !isInside(keys, dialog))
        return nullptr;
    wxWindow* list = listOf(keys, dialog);
    // The controls of a panel of rows are its rows, no editors.
    if (!list || rowPanelOf(*list))
        return nullptr;
    // A field counts as an editor because a list holds it; the same kind of field standing free in
    // the dialog has left with null above.
    const bool field = dynamic_cast<wxTextCtrl*>(keys) || dynamic_cast<wxComboBox*>(keys) ||
                       dynamic_cast<wxChoice*>(keys) || dynamic_cast<wxSpinCtrl*>(keys);
    return field ? keys : nullptr;
}

std::vector<std::pair<wxAnyButton*, std::string>> buttonsOf(wxWindow& dialog)
{
    std::vector<std::pair<wxAnyButton*, std::string>> found;
    // Starts empty with each call, so the numbers begin at 0 again and an unchanged dialog gives
    // the same keys each time.
    std::map<std::string, int> seen;
    collectButtons(dialog, found, seen);
    return found;
}

std::string labelOf(wxAnyButton& button)
{
    // Drops the mnemonic mark, "&Add" becoming "Add". A button without a label goes by its
    // tooltip, and one without either by class and id, such as "wxBitmapButton #5001".
    wxString label = wxStripMenuCodes(button.GetLabel());
    if (label.empty() && button.GetToolTip())
        label = button.GetToolTip()->GetTip();
    if (label.empty())
        label = wxString(button.GetClassInfo()->GetClassName()) + " #" +
                wxString::Format("%d", button.GetId());
    return text(label);
}

namespace {

// Books on an unshown page are not on screen and are left out; they turn up in a later call, once
// that page has been turned to.
void collectBooks(wxWindow& window, std::vector<wxBookCtrlBase*>& books)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child))
            if (book->IsShownOnScreen() && book->IsEnabled())
                books.push_back(book);
        collectBooks(*child, books);
    }
}

std::string pageTitle(wxBookCtrlBase& book, std::size_t page)
{
    return text(book.GetName()) + "/" + text(book.GetPageText(page));
}

}  // namespace

std::vector<std::pair<wxBookCtrlBase*, std::string>> shownPages(wxWindow& dialog)
{
    std::vector<wxBookCtrlBase*> books;
    collectBooks(dialog, books);
    std::vector<std::pair<wxBookCtrlBase*, std::string>> pages;
    // A book without a chosen page, as an empty one, has nothing shown to report.
    for (wxBookCtrlBase* book : books)
        if (book->GetSelection() != wxNOT_FOUND)
            pages.emplace_back(book, pageTitle(*book, std::size_t(book->GetSelection())));
    return pages;
}

std::vector<std::pair<wxBookCtrlBase*, std::pair<std::size_t, std::string>>> unshownPages(
    wxWindow& dialog)
{
    std::vector<wxBookCtrlBase*> books;
    collectBooks(dialog, books);
    std::vector<std::pair<wxBookCtrlBase*, std::pair<std::size_t, std::string>>> pages;
    // Pages are given by index and title, the index being what turnPage takes.
    for (wxBookCtrlBase* book : books)
        for (std::size_t page = 0; page < book->GetPageCount(); ++page)
            if (int(page) != book->GetSelection())
                pages.push_back({book, {page, pageTitle(*book, page)}});
    return pages;
}

bool turnPage(wxBookCtrlBase& book, std::size_t page, wxWindow& top, std::string& why)
{
    // Arrows turn pages while the keys are on the tabs themselves, so the book has to be reached
    // first.
    if (!tabTo(book, top, why))
        return false;
    // The tabs run down the side of a notebook whose tabs are at its side.
    const bool down = book.HasFlag(wxBK_LEFT) || book.HasFlag(wxBK_RIGHT);
    for (int presses = 0; presses < 30 && book.GetSelection() != int(page); ++presses) {
        // The direction is worked out anew for each press and each press has to move the page:
        // from page 0 to 2 takes two presses forward, with the book's selection checked in
        // between.
        const int before = book.GetSelection();
        const bool forward = int(page) > before;
        send(forward ? (down ? WXK_DOWN : WXK_RIGHT) : (down ? WXK_UP : WXK_LEFT));
        if (!waitFor([&book, before] { return book.GetSelection() != before; }, 1000)) {
            why = "the arrow keys on its tabs do not turn the page; " + qvtest::describeFocus();
            return false;
        }
    }
    return book.GetSelection() == int(page);
}

bool tabTo(wxWindow& target, wxWindow& top, std::string& why, bool inside)
{
    // Holds the toolkit's widgets rather than the framework's windows, since one control may have
    // several widgets that Tab stops at; windows would make the second stop look like a full
    // round.
    std::set<GtkWidget*> seen;
    std::string path;
    const auto stop = [&](const std::string& problem) {
        why = problem + "; Tab went" + path;
        return false;
    };
    for (int presses = 0; presses < 80; ++presses) {
        const wxWindow* keys = qvtest::realFocus();
        if (keys == &target)
            return true;
        // With `inside` set, reaching a control anywhere within the target is enough, as for a
        // panel that takes no keys itself.
        for (const wxWindow* w = keys; inside && w && !w->IsTopLevel(); w = w->GetParent())
            if (w == &target)
                return true;
        GtkWidget* now = focusWidgetOf(top);
        // The path serves the failure message alone, and is kept to its first stops so that the
        // message stays readable.
        if (seen.size() < 16) {
            wxWindow* keys = qvtest::realFocus();
            path += " > ";
            if (keys)
                path += text(keys->GetClassInfo()->GetClassName()) + " \"" +
                        text(keys->GetLabel().empty() ? keys->GetName() : keys->GetLabel()) +
                        "\" ";
            path += std::string("[") + (now ? G_OBJECT_TYPE_NAME(now) : "nothing") + "]";
        }
        // A widget met twice means the order has closed its circle. No focus widget at all is not
        // recorded, and the walk goes on with the next Tab.
        if (now && !seen.insert(now).second)
            return stop("the Tab order comes round without reaching it");
        send(WXK_TAB);
        if (!waitFor([&] { return focusWidgetOf(top) != now; }, 5000))
            return stop("Tab does not move the keys");
    }
    return stop("more than 80 presses of Tab");
}

// Opens the menu bar with F10 and walks to the item with arrows and Return. Disabled is told apart
// from Failed, since a disabled item is no fault of the keys; `why` is filled in for Failed.
Choice chooseWithKeys(wxMenuBar& bar, int id, std::string& why)
{
    wxMenu* owner = nullptr;
    wxMenuItem* item = bar.FindItem(id, &owner);
    if (!item || !owner) {
        why = "the item is not in the menu bar";
        return Choice::Failed;
    }
    std::vector<wxMenu*> chain;
    // Built from the innermost menu outwards, each put in front, so the chain starts with the
    // bar's menu.
    for (wxMenu* menu = owner; menu; menu = menu->GetParent())
        chain.insert(chain.begin(), menu);
    // The item to choose at each level: the menu bar's own first.
    std::vector<GtkWidget*> targets;
    // The widget a menu is attached to is the item that opens it. For File > Export > Picture the
    // chain is File, Export, and the targets are the items File, Export and Picture:
    // targets[level] opens chain[level], and targets[level + 1] lies in it.
    for (wxMenu* menu : chain)
        targets.push_back(gtk_menu_get_attach_widget(GTK_MENU(menu->m_menu)));
    targets.push_back(item->GetMenuItem());
    GtkMenuShell* shell = GTK_MENU_SHELL(gtk_widget_get_parent(targets.front()));
    // The toolkit passes over a disabled item; the open menu shows which
    // items are (the framework updates them as the menu opens).
    const auto failed = [&](GtkWidget* target, const char* problem) {
        // The menus are closed on the way out of a failure, so the next step does not send its
        // keys into them.
        closeMenus(shell);
        if (!gtk_widget_is_sensitive(target))
            return Choice::Disabled;
        why = problem;
        return Choice::Failed;
    };

    send(WXK_F10);
    if (!waitFor([shell] { return gtk_menu_shell_get_selected_item(shell) != nullptr; }, 5000)) {
        why = "F10 opens no menu; " + qvtest::describeFocus();
        return Choice::Failed;
    }
    if (!selectInMenu(shell, targets.front(), WXK_RIGHT))
        return failed(targets.front(), "Right does not reach the menu");
    for (std::size_t level = 0; level < chain.size(); ++level) {
        GtkWidget* menu = chain[level]->m_menu;
        // The bar's own menu opens as it is chosen; a submenu needs Right on its item first.
        if (level > 0)
            send(WXK_RIGHT);
        if (!waitFor([menu] { return gtk_widget_get_mapped(menu); }, 5000))
            return failed(targets[level], "the menu does not open");
        // Asked once the menu is mapped, when its items have been updated. A disabled item is
        // passed over by Down, so looking for it would end in a misleading failure.
        if (!gtk_widget_is_sensitive(targets[level + 1]))
            return failed(targets[level + 1], "");
        if (!selectInMenu(GTK_MENU_SHELL(menu), targets[level + 1], WXK_DOWN))
            return failed(targets[level + 1], "Down does not reach the item");
    }
    // Chosen says that Return was sent on the item, not that its command has finished.
    send(WXK_RETURN);
    return Choice::Chosen;
}

void saveScreenPicture(const std::string& name)
{
    GdkWindow* root = gdk_get_default_root_window();
    // Takes the whole screen from the root window, so windows that are not the program's own are
    // in the picture too. Without an image no file is written.
    GdkPixbuf* screen = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root),
                                                   gdk_window_get_height(root));
    if (!screen)
        return;
    const std::string file = qvtest::artifactDir() + "/" + name + ".png";
    // The first null leaves a failed save unreported, the second ends the list of options.
    gdk_pixbuf_save(screen, file.c_str(), "png", nullptr, nullptr);
    g_object_unref(screen);
}

// Makes a file name from a title: "Add Resource..." becomes "add-resource". A run of other
// characters gives a single dash, and none stands at the start.
std::string slug(const std::string& text)
{
    std::string name;
    for (char c : text) {
        // The cast is needed because isalnum and tolower are undefined for negative values, which
        // the bytes of non-ASCII letters have where char is signed.
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    return name.substr(0, 90);
}

}  // namespace dialogwalk
