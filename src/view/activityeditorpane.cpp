#include "view/activityeditorpane.h"

#include <wx/aui/framemanager.h>
#include <wx/window.h>

#include "app/projectdocument.h"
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
    // The apply submits a command whose update may change the selection
    // again and so come back here. And a selection change made by a command
    // of the history while it is done or undone must not submit another
    // one into the middle of it; that command's own update reloads the
    // editor.
    static bool applying = false;
    if (applying)
        return;
    auto* document = wxDynamicCast(view.GetDocument(), ProjectDocument);
    if (document && document->commandRunning())
        return;
    ActivityEditorPane* editor = activityEditorPane(view.getEditor());
    if (!editor || !editor->hasPendingChanges())
        return;
    struct Applying {
        Applying() { applying = true; }
        ~Applying() { applying = false; }
    } scope;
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
