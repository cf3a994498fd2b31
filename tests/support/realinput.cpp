#include "realinput.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace qvtest {

namespace {

Display* xDisplay()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return nullptr;
    return gdk_x11_display_get_xdisplay(display);
}

// One round of what the program's own event loop does.
void syncDisplay()
{
    if (Display* display = xDisplay())
        XSync(display, False);
}

void collect(wxWindow& window, std::map<GtkWidget*, wxWindow*>& widgets)
{
    // The inner widget first, so a window found by either of its widgets
    // is found as itself.
    if (window.m_widget)
        widgets.emplace(window.m_widget, &window);
    if (window.m_wxwindow)
        widgets[window.m_wxwindow] = &window;
    if (window.m_focusWidget)
        widgets[window.m_focusWidget] = &window;
    for (wxWindow* child : window.GetChildren())
        collect(*child, widgets);
}

GtkWidget* activeFocusWidget()
{
    GList* tops = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* item = tops; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_window_is_active(window)) {
            found = gtk_window_get_focus(window);
            break;
        }
    }
    g_list_free(tops);
    return found;
}

std::string nameOf(wxWindow* window)
{
    if (!window)
        return "nothing";
    std::ostringstream text;
    text << window->GetClassInfo()->GetClassName() << " \"" << window->GetName().utf8_str()
         << "\"";
    if (!window->GetLabel().empty())
        text << " (" << window->GetLabel().utf8_str() << ")";
    return text.str();
}

}  // namespace

void handleEvents()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxTheApp->Yield(true);
}

bool realInputAvailable()
{
    const char* flag = std::getenv("QV_REAL_INPUT");
    return flag && std::string(flag) == "1" && xDisplay();
}

void settle(int ms)
{
    syncDisplay();
    wxStopWatch watch;
    do {
        handleEvents();
        wxMilliSleep(5);
    } while (watch.Time() < ms);
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    syncDisplay();
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > timeoutMs)
            return false;
        handleEvents();
        wxMilliSleep(5);
    }
    return true;
}

bool waitForActive(wxTopLevelWindow& top, int timeoutMs)
{
    if (!top.IsShown())
        top.Show();
    top.Raise();
    GtkWindow* window = GTK_WINDOW(top.m_widget);
    const bool active = waitUntil(
        [window] {
            return gtk_widget_get_mapped(GTK_WIDGET(window)) && gtk_window_is_active(window);
        },
        timeoutMs);
    // The first frames after mapping still move the window into place.
    settle(100);
    return active;
}

void moveTo(wxWindow& window, const wxPoint& where)
{
    wxUIActionSimulator input;
    input.MouseMove(window.ClientToScreen(where));
    settle(30);
}

void clickAt(wxWindow& window, const wxPoint& where, int button)
{
    moveTo(window, where);
    wxUIActionSimulator input;
    input.MouseDown(button);
    settle(20);
    input.MouseUp(button);
    settle();
}

namespace {

GtkWidget* toolbarIn(GtkWidget* widget)
{
    if (GTK_IS_TOOLBAR(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child && !found; child = child->next)
        found = toolbarIn(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

}  // namespace

void clickWidget(GtkWidget* widget, int ms)
{
    GtkAllocation box;
    gtk_widget_get_allocation(widget, &box);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    // A widget without a window of its own is placed in its parent's.
    if (!gtk_widget_get_has_window(widget)) {
        x += box.x;
        y += box.y;
    }
    wxUIActionSimulator mouse;
    mouse.MouseMove(x + box.width / 2, y + box.height / 2);
    settle(ms);
    mouse.MouseClick();
}

bool clickTool(wxToolBar& tools, int id)
{
    GtkWidget* bar = toolbarIn(tools.m_widget);
    const int position = tools.GetToolPos(id);
    GtkToolItem* item =
        bar && position >= 0 ? gtk_toolbar_get_nth_item(GTK_TOOLBAR(bar), position) : nullptr;
    if (!item)
        return false;
    GtkWidget* widget = GTK_WIDGET(item);
    GtkAllocation box;
    gtk_widget_get_allocation(widget, &box);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    if (!gtk_widget_get_has_window(widget)) {
        x += box.x;
        y += box.y;
    }
    wxUIActionSimulator input;
    input.MouseMove(x + box.width / 2, y + box.height / 2);
    settle(30);
    input.MouseClick();
    settle();
    return true;
}

void doubleClickAt(wxWindow& window, const wxPoint& where)
{
    moveTo(window, where);
    wxUIActionSimulator input;
    input.MouseDblClick();
    settle();
}

void pressButton(int button)
{
    wxUIActionSimulator input;
    input.MouseDown(button);
    settle();
}

void releaseButton(int button)
{
    wxUIActionSimulator input;
    input.MouseUp(button);
    settle();
}

void wheelAt(wxWindow& window, const wxPoint& where, int clicks, bool shift)
{
    moveTo(window, where);
    Display* display = xDisplay();
    if (!display)
        return;
    wxUIActionSimulator input;
    if (shift)
        input.KeyDown(WXK_SHIFT);
    settle(20);
    // X reports the wheel as buttons 4 (up) and 5 (down).
    const unsigned int button = clicks > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(clicks); ++i) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        settle(20);
    }
    if (shift)
        input.KeyUp(WXK_SHIFT);
    settle();
}

void pressKey(int keyCode, int modifiers)
{
    wxUIActionSimulator input;
    input.Char(keyCode, modifiers);
    settle();
}

void typeText(const std::string& text)
{
    wxUIActionSimulator input;
    // One character at a time, so each is handled before the next; Text()
    // holds Shift for capitals and the shifted signs.
    for (char c : text) {
        const char one[2] = {c, '\0'};
        input.Text(one);
        settle(15);
    }
    settle();
}

wxWindow* realFocus()
{
    GtkWidget* focus = activeFocusWidget();
    if (!focus)
        return nullptr;
    std::map<GtkWidget*, wxWindow*> widgets;
    for (wxWindow* top : wxTopLevelWindows)
        collect(*top, widgets);
    for (GtkWidget* widget = focus; widget; widget = gtk_widget_get_parent(widget)) {
        auto found = widgets.find(widget);
        if (found != widgets.end())
            return found->second;
    }
    return nullptr;
}

std::string describeFocus()
{
    std::ostringstream text;
    GtkWidget* focus = activeFocusWidget();
    text << "keys go to " << nameOf(realFocus());
    if (focus)
        text << " [" << G_OBJECT_TYPE_NAME(focus) << "]";
    text << "; wx believes " << nameOf(wxWindow::FindFocus());
    return text.str();
}

}  // namespace qvtest
