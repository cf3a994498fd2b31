// Whether a row of a list is where the user sees it, for tests of rows the
// program chooses or makes.
#pragma once

#include <gtk/gtk.h>
#include <wx/gdicmn.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

namespace qvtest {

// Whether row `row` of `list` (a list control or a list box) lies inside
// the rows the list shows: its top, and its middle above the bottom edge.
inline bool listRowInSight(wxWindow& list, int row)
{
    if (auto* view = dynamic_cast<wxListCtrl*>(&list)) {
        wxRect rect;
        if (row < 0 || row >= view->GetItemCount() || !view->GetItemRect(row, rect))
            return false;
        // The rows begin below the header, where the first row shown is
        // drawn: the list scrolls by whole rows.
        wxRect first;
        if (!view->GetItemRect(view->GetTopItem(), first))
            return false;
        return rect.y >= first.y && rect.y + rect.height / 2 < view->GetClientSize().y;
    }
    if (auto* box = dynamic_cast<wxListBox*>(&list)) {
        if (row < 0 || row >= int(box->GetCount()))
            return false;
        // The desktop's own view of the rows: the row's area in the rows'
        // window, against the part of them shown.
        GtkTreeView* view = box->m_treeview;
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        GdkRectangle cell;
        gtk_tree_view_get_background_area(view, path, nullptr, &cell);
        gtk_tree_path_free(path);
        GdkRectangle shown;
        gtk_tree_view_get_visible_rect(view, &shown);
        return cell.height > 0 && cell.y >= 0 && cell.y + cell.height / 2 < shown.height;
    }
    return false;
}

}  // namespace qvtest
