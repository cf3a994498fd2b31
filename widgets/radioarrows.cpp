#include "widgets/radioarrows.h"

#include <wx/radiobox.h>

#ifdef __WXGTK__

#include <memory>
#include <vector>

#include <gtk/gtk.h>

namespace {

// The box's arrow keys move the focus from button to button and stop the
// key there, so the choice cannot be made from the key itself; it follows
// the focus instead. This remembers, between the focus leaving one button
// and entering the next, which button it left.
struct FocusTrail {
    GtkWidget* left = nullptr;
};
using SharedTrail = std::shared_ptr<FocusTrail>;

void collectButtons(GtkWidget* widget, std::vector<GtkWidget*>& buttons)
{
    if (GTK_IS_RADIO_BUTTON(widget)) {
        buttons.push_back(widget);
        return;
    }
    if (!GTK_IS_CONTAINER(widget))
        return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* item = children; item; item = item->next)
        collectButtons(GTK_WIDGET(item->data), buttons);
    g_list_free(children);
}

gboolean onFocusOut(GtkWidget* button, GdkEvent*, gpointer data)
{
    (*static_cast<SharedTrail*>(data))->left = button;
    return FALSE;
}

gboolean onFocusIn(GtkWidget* button, GdkEvent*, gpointer data)
{
    FocusTrail& trail = **static_cast<SharedTrail*>(data);
    GtkWidget* left = trail.left;
    trail.left = nullptr;
    // Only a step from another button of the box chooses: the arrows', or
    // a click's, which chooses anyway. The focus coming back to its button
    // with the window, or entering the box by Tab (on the chosen button),
    // leaves the choice alone, even one the program has changed meanwhile.
    // A button set active reports the choice through the box's own click
    // handler, as a click does.
    auto* toggle = GTK_TOGGLE_BUTTON(button);
    if (left && left != button && !gtk_toggle_button_get_active(toggle))
        gtk_toggle_button_set_active(toggle, TRUE);
    return FALSE;
}

void releaseTrail(gpointer data, GClosure*)
{
    delete static_cast<SharedTrail*>(data);
}

}  // namespace

void chooseByArrows(wxRadioBox& box)
{
    auto* frame = static_cast<GtkWidget*>(box.GetHandle());
    if (!frame)
        return;
    std::vector<GtkWidget*> buttons;
    collectButtons(frame, buttons);
    // Each connection holds the trail; the last one gone with its button
    // frees it.
    const auto trail = std::make_shared<FocusTrail>();
    for (GtkWidget* button : buttons) {
        g_signal_connect_data(button, "focus-out-event", G_CALLBACK(onFocusOut),
                              new SharedTrail(trail), releaseTrail, GConnectFlags(0));
        g_signal_connect_data(button, "focus-in-event", G_CALLBACK(onFocusIn),
                              new SharedTrail(trail), releaseTrail, GConnectFlags(0));
    }
}

#else

// Elsewhere the toolkit's radio boxes choose with the arrows themselves.
void chooseByArrows(wxRadioBox&) {}

#endif
