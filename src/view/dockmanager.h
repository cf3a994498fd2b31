// The docking manager of a project window: the library's manager with one
// rule of its own about where panes may be dropped. The activity-code
// selector ("acs") and the activity editor ("ae") each keep a dock row to
// themselves: no other pane may join their row, and they are not dropped
// into a row another pane holds.
#pragma once

#include <wx/aui/framemanager.h>

class DockManager : public wxAuiManager {
public:
    DockManager() = default;

    // Whether `moved` may go where `target` says among `panes` (the
    // manager's panes, `moved` among them in its old place).
    static bool dropAllowed(const wxAuiPaneInfoArray& panes, const wxAuiPaneInfo& moved,
                            const wxAuiPaneInfo& target);

protected:
    bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPos) override;
    // A pane floated out of the project window is a window of its own,
    // which the window's menus and keys do not reach: its function keys
    // and its Ctrl shortcuts still run the window's commands, as they do
    // docked (runMenuKey, runMenuShortcut).
    wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;
};
