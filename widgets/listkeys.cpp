#include "widgets/listkeys.h"

#include <wx/listctrl.h>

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
