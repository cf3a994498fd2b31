#include "view/activityeditorpane.h"

#include <wx/aui/framemanager.h>
#include <wx/window.h>

#include "view/dockmanager.h"
#include "view/projectview.h"

namespace {

template <typename Pane>
Pane* findPane(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (auto* pane = dynamic_cast<Pane*>(window))
        return pane;
    // The editor sits in a scrolled container of its own.
    for (wxWindow* child : window->GetChildren())
        if (auto* pane = dynamic_cast<Pane*>(child))
            return pane;
    return nullptr;
}

}  // namespace

ActivityEditorPane* activityEditorPane(wxWindow* window)
{
    return findPane<ActivityEditorPane>(window);
}

CodeSelectorPane* codeSelectorPane(wxWindow* window)
{
    return findPane<CodeSelectorPane>(window);
}

TaskNotesPane* taskNotesPane(wxWindow* window)
{
    return findPane<TaskNotesPane>(window);
}

void applyEditorChanges(ProjectView& view)
{
    ActivityEditorPane* editor = activityEditorPane(view.getEditor());
    if (editor && editor->hasPendingChanges())
        editor->applyChanges();
}

TaskNotesPane* taskNotesOf(ProjectView& view)
{
    DockManager* dock = view.getDockManager();
    if (!dock)
        return nullptr;
    wxAuiPaneInfo& pane = dock->GetPane("tasknotes");
    return pane.IsOk() ? taskNotesPane(pane.window) : nullptr;
}
