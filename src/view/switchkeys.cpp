/*
 * Tells whether the user is in a project window or in a pane floating off it, and whether the
 * keyboard focus sits in a pane that cannot use it, and raises the project window above its
 * floating panes. Each question is answered by walking the dock manager's panes until one fits.
 * Without a dock manager no pane counts and nothing is raised.
 */
#include "view/switchkeys.h"

#include <wx/aui/framemanager.h>
#include <wx/toplevel.h>

#include "view/dockmanager.h"
#include "view/projectview.h"
#include "view/viewkeyboard.h"
#include "widgets/focusreturn.h"

namespace {

bool isActive(wxWindow* window)
{
    // A null window, or a parent that is no top-level window, leaves the cast null and counts as
    // not active.
    auto* top = dynamic_cast<wxTopLevelWindow*>(window ? wxGetTopLevelParent(window) : nullptr);
    return top && top->IsActive();
}

bool keysOfNoUse(const ProjectView& view, const wxAuiPaneInfo& pane)
{
    wxWindow* window = pane.window;
    if (!window || !pane.IsShown() || !holdsFocus(window))
        return false;
    // The font summary the editor parks them on does nothing with them.
    if (pane.name == "loosetext" && view.selectedLooseText() == -1)
        return true;
    return !canHoldKeys(keysHolder(*window));
}

}  // namespace

bool userWorksIn(ProjectView& view)
{
    if (isActive(view.getFrameWindow()))
        return true;
    DockManager* dock = view.getDockManager();
    if (!dock)
        return false;
    const wxAuiPaneInfoArray& panes = dock->GetAllPanes();
    // A floating pane has a frame of its own, which is then the active window in place of the
    // project's.
    for (std::size_t i = 0; i < panes.GetCount(); ++i)
        if (panes[i].IsFloating() && panes[i].IsShown() && isActive(panes[i].frame))
            return true;
    return false;
}

bool keysLeftOfNoUse(ProjectView& view)
{
    DockManager* dock = view.getDockManager();
    if (!dock)
        return false;
    const wxAuiPaneInfoArray& panes = dock->GetAllPanes();
    for (std::size_t i = 0; i < panes.GetCount(); ++i)
        if (keysOfNoUse(view, panes[i]))
            return true;
    return false;
}

void bringProjectWindowForward(ProjectView& view)
{
    DockManager* dock = view.getDockManager();
    if (!dock)
        return;
    bool floating = false;
    const wxAuiPaneInfoArray& panes = dock->GetAllPanes();
    for (std::size_t i = 0; i < panes.GetCount(); ++i)
        floating = floating || (panes[i].IsFloating() && panes[i].IsShown());
    // Without a pane of its own in front, the window is where the user left
    // it.
    if (!floating)
        return;
    if (wxWindow* top = wxGetTopLevelParent(view.getFrameWindow()))
        top->Raise();
}
