#include "widgets/listkeys.h"

#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/weakref.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

bool listKeyIsUpOrDown(int key)
{
    return key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN;
}

// Keys that move from the current row; without one the list ignores them.
bool listKeyMovesFromCurrent(const wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
        case WXK_HOME:
        case WXK_END:
        case WXK_PAGEUP:
        case WXK_PAGEDOWN:
        case WXK_LEFT:
        case WXK_RIGHT:
        case WXK_SPACE:
        case WXK_NUMPAD_HOME:
        case WXK_NUMPAD_END:
        case WXK_NUMPAD_PAGEUP:
        case WXK_NUMPAD_PAGEDOWN:
        case WXK_NUMPAD_LEFT:
        case WXK_NUMPAD_RIGHT:
            return true;
        default:
            return listKeyIsUpOrDown(event.GetKeyCode()) ||
                   (event.GetUnicodeKey() != WXK_NONE && event.GetUnicodeKey() > 32);
    }
}

}  // namespace

void chooseListRow(wxListCtrl& list, long row)
{
    if (row < 0 || row >= list.GetItemCount())
        return;
    for (long other = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); other >= 0;
         other = list.GetNextItem(other, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (other != row)
            list.SetItemState(other, 0, wxLIST_STATE_SELECTED);
    const long both = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    list.SetItemState(row, both, both);
    list.EnsureVisible(row);
}

void ringListRow(wxListCtrl& list, long row)
{
    if (row < 0 || row >= list.GetItemCount())
        return;
    list.SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

void keepCurrentRow(wxListCtrl& list)
{
    // The list's rows window hands every key it gets to the list first.
    list.Bind(wxEVT_KEY_DOWN, [&list](wxKeyEvent& event) {
        if (list.GetItemCount() <= 0 || !listKeyMovesFromCurrent(event)) {
            event.Skip();
            return;
        }
        const long current = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        if (listKeyIsUpOrDown(event.GetKeyCode()) && !event.HasAnyModifiers() &&
            list.GetSelectedItemCount() == 0) {
            chooseListRow(list, current >= 0 ? current : 0);
            return;
        }
        if (current < 0)
            ringListRow(list, 0);
        event.Skip();
    });
}

// ---------------------------------------------------------------------------
// The toolkit's list boxes: a tree view of the desktop's, whose cursor is the
// ringed row.

#ifdef __WXGTK__

namespace {

bool severalChosen(const wxListBox& list)
{
    return list.HasFlag(wxLB_MULTIPLE) || list.HasFlag(wxLB_EXTENDED);
}

// The chosen row (the first of several); -1 for none.
int chosenRow(const wxListBox& list)
{
    if (!severalChosen(list))
        return list.GetSelection();
    wxArrayInt chosen;
    return list.GetSelections(chosen) > 0 ? chosen[0] : -1;
}

// Puts the desktop's cursor on `row`. When `choose`, the row is chosen too,
// alone, and the list tells its owner as a click would; otherwise the
// choice stays as it is (a list with nothing chosen keeps nothing chosen).
void placeCursor(wxListBox& list, int row, bool choose)
{
    if (row < 0 || row >= int(list.GetCount()))
        return;
    GtkTreeView* view = list.m_treeview;
    GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
    const GtkSelectionMode mode = gtk_tree_selection_get_mode(selection);
    const bool keep = !choose && chosenRow(list) < 0;
    // Without a way to choose, the desktop moves the cursor alone.
    if (keep)
        gtk_tree_selection_set_mode(selection, GTK_SELECTION_NONE);
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
    gtk_tree_path_free(path);
    if (keep)
        gtk_tree_selection_set_mode(selection, mode);
}

// With nothing chosen and no row ringed, rings the first row.
void ringFirstRow(wxListBox& list)
{
    if (list.GetCount() > 0 && chosenRow(list) < 0 && currentListRow(list) < 0)
        placeCursor(list, 0, false);
}

// A row the program chose is where the keys go on from.
void cursorToChosen(wxListBox& list)
{
    const int chosen = chosenRow(list);
    if (chosen >= 0 && !severalChosen(list) && currentListRow(list) != chosen)
        placeCursor(list, chosen, false);
}

bool movesFromCurrent(const wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
        case WXK_UP:
        case WXK_DOWN:
        case WXK_HOME:
        case WXK_END:
        case WXK_PAGEUP:
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_UP:
        case WXK_NUMPAD_DOWN:
        case WXK_NUMPAD_HOME:
        case WXK_NUMPAD_END:
        case WXK_NUMPAD_PAGEUP:
        case WXK_NUMPAD_PAGEDOWN:
            return true;
        default:
            return false;
    }
}

// Rows made anew while the list holds the keys leave it no ringed row: the
// first one is ringed once the change is over.
void onRowsChanged(GtkTreeModel*, GtkTreePath*, gpointer data)
{
    auto* watched = static_cast<wxWeakRef<wxListBox>*>(data);
    if (!*watched || !(*watched)->HasFocus())
        return;
    wxWeakRef<wxListBox> list = *watched;
    wxTheApp->CallAfter([list] {
        if (list && list->HasFocus())
            ringFirstRow(*list);
    });
}

void onRowInserted(GtkTreeModel* model, GtkTreePath* path, GtkTreeIter*, gpointer data)
{
    onRowsChanged(model, path, data);
}

}  // namespace

int currentListRow(const wxListBox& list)
{
    GtkTreePath* path = nullptr;
    gtk_tree_view_get_cursor(list.m_treeview, &path, nullptr);
    if (!path)
        return -1;
    const int row = gtk_tree_path_get_depth(path) > 0 ? gtk_tree_path_get_indices(path)[0] : -1;
    gtk_tree_path_free(path);
    return row;
}

void keepCurrentRow(wxListBox& list)
{
    // The focus event comes before the desktop places its cursor: a ringed
    // row keeps it from choosing the first one.
    list.Bind(wxEVT_SET_FOCUS, [&list](wxFocusEvent& event) {
        event.Skip();
        ringFirstRow(list);
        cursorToChosen(list);
    });
    // The list's keys reach it before the desktop's own handling.
    list.Bind(wxEVT_KEY_DOWN, [&list](wxKeyEvent& event) {
        if (list.GetCount() == 0 || !movesFromCurrent(event)) {
            event.Skip();
            return;
        }
        const int key = event.GetKeyCode();
        const bool upOrDown =
            key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN;
        if (upOrDown && !event.HasAnyModifiers() && chosenRow(list) < 0) {
            const int current = currentListRow(list);
            placeCursor(list, current >= 0 ? current : 0, true);
            return;
        }
        ringFirstRow(list);
        cursorToChosen(list);
        event.Skip();
    });
    GtkTreeModel* model = gtk_tree_view_get_model(list.m_treeview);
    if (!model)
        return;
    auto* watched = new wxWeakRef<wxListBox>(&list);
    g_signal_connect_data(model, "row-inserted", G_CALLBACK(onRowInserted), watched, nullptr,
                          GConnectFlags(0));
    g_signal_connect_data(
        model, "row-deleted", G_CALLBACK(onRowsChanged), watched,
        [](gpointer data, GClosure*) { delete static_cast<wxWeakRef<wxListBox>*>(data); },
        GConnectFlags(0));
}

#else

int currentListRow(const wxListBox&)
{
    return -1;
}

void keepCurrentRow(wxListBox&)
{
}

#endif
