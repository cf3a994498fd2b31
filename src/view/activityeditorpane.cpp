#include "view/activityeditorpane.h"

#include <wx/window.h>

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
