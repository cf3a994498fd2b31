#include "editor/keyboardfocus.h"

#include <wx/window.h>

#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

wxWindow* activitiesWindow(ProjectView& view)
{
    wxWindow* table = view.getTable();
    if (table && table->IsShownOnScreen())
        return table;
    wxWindow* chart = view.getVisualWindow();
    if (chart && chart->IsShownOnScreen())
        return chart;
    return table;
}

void focusActivities(ProjectView& view)
{
    if (wxWindow* target = activitiesWindow(view)) {
        // A window made while its frame was disabled (a project opening
        // behind its progress dialog) is not focusable for this toolkit,
        // and the focus would stay where the key came from.
        target->SetCanFocus(true);
        target->SetFocus();
    }
}
