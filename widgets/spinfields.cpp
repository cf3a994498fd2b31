#include "widgets/spinfields.h"

#include <wx/spinctrl.h>
#include <wx/weakref.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

bool isSpinField(const wxWindow& window)
{
    return dynamic_cast<const wxSpinCtrl*>(&window) ||
           dynamic_cast<const wxSpinCtrlDouble*>(&window);
}

#ifdef __WXGTK__
namespace {

const char kWatched[] = "quorvia-spin-leaving";

gboolean onSpinFocusOut(GtkWidget*, GdkEvent*, gpointer data)
{
    (*static_cast<std::function<void()>*>(data))();
    return FALSE;
}

void dropLeaving(gpointer data, GClosure*)
{
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace
#endif

void whenSpinFocusLeaves(wxWindow& spin, std::function<void()> leaving)
{
#ifdef __WXGTK__
    GtkWidget* widget = spin.GetHandle();
    if (!isSpinField(spin) || !GTK_IS_SPIN_BUTTON(widget) ||
        g_object_get_data(G_OBJECT(widget), kWatched))
        return;
    g_object_set_data(G_OBJECT(widget), kWatched, widget);
    // Before the spin button's own handler, which runs last and reads the
    // text.
    const gulong handler = g_signal_connect_data(
        widget, "focus-out-event", G_CALLBACK(onSpinFocusOut),
        new std::function<void()>(std::move(leaving)), dropLeaving, GConnectFlags(0));
    // The toolkit takes the focus from a field it destroys, by then no
    // longer a whole window of ours: the watch ends as the field goes.
    spin.Bind(wxEVT_DESTROY, [&spin, widget, handler](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == &spin && g_signal_handler_is_connected(widget, handler))
            g_signal_handler_disconnect(widget, handler);
    });
#else
    (void)spin;
    (void)leaving;
#endif
}

void keepSpinTextAsFocusLeaves(wxWindow& spin)
{
#ifdef __WXGTK__
    GtkWidget* widget = spin.GetHandle();
    if (!isSpinField(spin) || !GTK_IS_SPIN_BUTTON(widget) ||
        !gtk_editable_get_editable(GTK_EDITABLE(widget)))
        return;
    // The spin button reads its text as the focus leaves it only while the
    // text is editable: it is not, for as long as the focus takes to go.
    gtk_editable_set_editable(GTK_EDITABLE(widget), FALSE);
    wxWeakRef<wxWindow> field(&spin);
    spin.CallAfter([field] {
        if (field)
            gtk_editable_set_editable(GTK_EDITABLE(field->GetHandle()), TRUE);
    });
#else
    (void)spin;
#endif
}

#ifdef __WXGTK__
namespace {

const char kStepsWatched[] = "quorvia-spin-steps";

bool stepGoesOn(gpointer data)
{
    return (*static_cast<std::function<bool()>*>(data))();
}

// Whether the press is on the field's arrows rather than on its text.
bool onArrows(GtkWidget* widget, const GdkEventButton& press)
{
    GdkRectangle text;
    gtk_entry_get_text_area(GTK_ENTRY(widget), &text);
    GtkAllocation place;
    gtk_widget_get_allocation(widget, &place);
    gint x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    const double px = press.x_root - x - place.x;
    const double py = press.y_root - y - place.y;
    return px < text.x || px >= text.x + text.width || py < text.y || py >= text.y + text.height;
}

gboolean onStepPress(GtkWidget* widget, GdkEventButton* press, gpointer data)
{
    return onArrows(widget, *press) && !stepGoesOn(data);
}

gboolean onStepScroll(GtkWidget*, GdkEvent*, gpointer data)
{
    return !stepGoesOn(data);
}

void onStepKey(GtkSpinButton* spin, GtkScrollType, gpointer data)
{
    if (!stepGoesOn(data))
        g_signal_stop_emission_by_name(spin, "change-value");
}

void dropStepGate(gpointer data, GClosure*)
{
    delete static_cast<std::function<bool()>*>(data);
}

}  // namespace
#endif

void whenSpinSteps(wxWindow& spin, std::function<bool()> goesOn)
{
#ifdef __WXGTK__
    GtkWidget* widget = spin.GetHandle();
    if (!isSpinField(spin) || !GTK_IS_SPIN_BUTTON(widget) ||
        g_object_get_data(G_OBJECT(widget), kStepsWatched))
        return;
    g_object_set_data(G_OBJECT(widget), kStepsWatched, widget);
    // Each handler runs before the spin button's own, which runs last.
    auto* gate = new std::function<bool()>(std::move(goesOn));
    g_signal_connect_data(widget, "button-press-event", G_CALLBACK(onStepPress), gate, dropStepGate,
                          GConnectFlags(0));
    g_signal_connect(widget, "scroll-event", G_CALLBACK(onStepScroll), gate);
    g_signal_connect(widget, "change-value", G_CALLBACK(onStepKey), gate);
#else
    (void)spin;
    (void)goesOn;
#endif
}

void takeSpinText(wxWindow& spin)
{
#ifdef __WXGTK__
    GtkWidget* widget = spin.GetHandle();
    if (isSpinField(spin) && GTK_IS_SPIN_BUTTON(widget))
        gtk_spin_button_update(GTK_SPIN_BUTTON(widget));
#else
    (void)spin;
#endif
}

#ifdef __WXGTK__
namespace {

const char kTypedChange[] = "quorvia-spin-typed-change";

gboolean forgetTypedChange(gpointer spin)
{
    g_object_set_data(G_OBJECT(spin), kTypedChange, GINT_TO_POINTER(0));
    return G_SOURCE_REMOVE;
}

// The toolkit reads the typed text: a number other than the field's makes
// the change it reports next a typed one.
gint onTextRead(GtkSpinButton* spin, gdouble*, gpointer)
{
    wxString text = wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(spin)));
    text.Trim(true).Trim(false);
    double typed = 0;
    const bool differs = text.ToCDouble(&typed) &&
                         typed != gtk_adjustment_get_value(gtk_spin_button_get_adjustment(spin));
    // The framework reads the text the same way to answer the field's value,
    // also while the change is reported: that reading forgets nothing. A
    // typed number that the range brings back to the field's own reports no
    // change: it is forgotten once the key or click that read it is handled.
    if (differs) {
        g_object_set_data(G_OBJECT(spin), kTypedChange, GINT_TO_POINTER(1));
        g_idle_add_full(G_PRIORITY_HIGH_IDLE, forgetTypedChange, g_object_ref(spin),
                        g_object_unref);
    }
    // Left to the toolkit's own reading.
    return FALSE;
}

// Once the change is reported: the arrows' change that may follow in the
// same press is no typed one.
void onValueReported(GtkSpinButton* spin, gpointer)
{
    g_object_set_data(G_OBJECT(spin), kTypedChange, GINT_TO_POINTER(0));
}

}  // namespace
#endif

void watchTypedChanges(wxWindow& spin)
{
#ifdef __WXGTK__
    GtkWidget* widget = spin.GetHandle();
    if (!isSpinField(spin) || !GTK_IS_SPIN_BUTTON(widget))
        return;
    g_signal_connect(widget, "input", G_CALLBACK(onTextRead), nullptr);
    g_signal_connect_after(widget, "value-changed", G_CALLBACK(onValueReported), nullptr);
#else
    (void)spin;
#endif
}

bool changeIsTyped(const wxWindow& spin)
{
#ifdef __WXGTK__
    GtkWidget* widget = spin.GetHandle();
    return isSpinField(spin) && GTK_IS_SPIN_BUTTON(widget) &&
           g_object_get_data(G_OBJECT(widget), kTypedChange) != nullptr;
#else
    (void)spin;
    return false;
#endif
}
