/*
 * Steps into wxAuiManager at two points: where a proposed dock position is accepted or refused,
 * and where a floated pane gets its frame. The row rule sits in dropAllowed, which decides from
 * the pane infos passed to it alone, and ProcessDockResult applies it before the library's own
 * handling.
 */
#include "view/dockmanager.h"

#include <wx/aui/floatpane.h>

#include "view/viewkeyboard.h"

namespace {

bool keepsOwnRow(const wxAuiPaneInfo& pane)
{
    return pane.name == "acs" || pane.name == "ae";
}

bool sameRow(const wxAuiPaneInfo& a, const wxAuiPaneInfo& b)
{
    return a.IsDocked() && b.IsDocked() && a.dock_direction == b.dock_direction &&
           a.dock_layer == b.dock_layer && a.dock_row == b.dock_row;
}

}  // namespace

bool DockManager::dropAllowed(const wxAuiPaneInfoArray& panes, const wxAuiPaneInfo& moved,
                              const wxAuiPaneInfo& target)
{
    if (!target.IsDocked())
        return true;
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        // The moved pane is skipped by name, or its old place would bar "ae" from being dropped
        // back into its own row.
        const wxAuiPaneInfo& pane = panes.Item(i);
        // A hidden pane keeps its row: shown again, it would share it.
        if (pane.name == moved.name || !sameRow(pane, target))
            continue;
        if (keepsOwnRow(moved) || keepsOwnRow(pane))
            return false;
    }
    return true;
}

bool DockManager::ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPos)
{
    if (!dropAllowed(GetAllPanes(), target, newPos))
        return false;
    return wxAuiManager::ProcessDockResult(target, newPos);
}

wxAuiFloatingFrame* DockManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane)
{
    wxAuiFloatingFrame* frame = wxAuiManager::CreateFloatingFrame(parent, pane);
    // The hook sees a key before the focused control does. Keys that run no command must be
    // skipped on, or typing in the floated pane would stop working.
    frame->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        auto* from = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (key >= WXK_F1 && key <= WXK_F12 && from && runMenuKey(*from, event))
            return;
        if (from && runMenuShortcut(*from, event))
            return;
        event.Skip();
    });
    return frame;
}
