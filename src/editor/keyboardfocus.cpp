#include "editor/keyboardfocus.h"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#include <wx/window.h>

#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace {

#ifdef __WXGTK__
// The calls are looked up in the toolkit the program already runs on,
// which the editor is not built against.
struct ToolkitFocus {
    using Widget = void*;
    Widget (*toplevel)(Widget) = nullptr;
    Widget (*focusOf)(Widget) = nullptr;
    int (*isAncestor)(Widget, Widget) = nullptr;
    int (*isWindow)(Widget) = nullptr;

    ToolkitFocus()
    {
        toplevel =
            reinterpret_cast<Widget (*)(Widget)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_toplevel"));
        focusOf = reinterpret_cast<Widget (*)(Widget)>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
        isAncestor = reinterpret_cast<int (*)(Widget, Widget)>(
            dlsym(RTLD_DEFAULT, "gtk_widget_is_ancestor"));
        isWindow = reinterpret_cast<int (*)(Widget)>(dlsym(RTLD_DEFAULT, "gtk_widget_is_toplevel"));
    }

    bool usable() const { return toplevel && focusOf && isAncestor && isWindow; }
};

const ToolkitFocus& toolkit()
{
    static const ToolkitFocus calls;
    return calls;
}
#endif

bool holdsKeyboardByWx(const wxWindow& window)
{
    for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent()) {
        if (focus == &window)
            return true;
        if (focus->IsTopLevel())
            break;
    }
    return false;
}

}  // namespace

bool holdsKeyboard(const wxWindow& window)
{
#ifdef __WXGTK__
    const ToolkitFocus& gtk = toolkit();
    void* widget = window.GetHandle();
    if (gtk.usable() && widget) {
        void* top = gtk.toplevel(widget);
        if (!top || !gtk.isWindow(top))
            return false;
        void* focus = gtk.focusOf(top);
        return focus && (focus == widget || gtk.isAncestor(focus, widget));
    }
#endif
    return holdsKeyboardByWx(window);
}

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
