#include "widgets/windowfit.h"

#include <algorithm>

#include <gtk/gtk.h>

namespace {

constexpr const char* kPlacements = "qv-screen-fit-placements";
constexpr const char* kMapped = "qv-screen-fit-mapped";
// The desktop places a window more than once as it maps it (as it learns
// the window's size and adds its frame): the first placements, within a
// moment of the mapping, are its; later ones are the user's moves.
constexpr int kMostPlacements = 8;
constexpr gint64 kPlacingMicroseconds = 1500000;

gboolean keepOnWorkArea(GtkWidget* widget, GdkEvent*, gpointer);

void release(GtkWidget* widget)
{
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(keepOnWorkArea),
                                         nullptr);
}

// Looks at the placements of the window as the desktop maps it, and moves
// (and shrinks) it whole onto its monitor's work area where it was placed
// partly off it; after that the window is the user's to move.
gboolean keepOnWorkArea(GtkWidget* widget, GdkEvent*, gpointer)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window || !gtk_widget_get_mapped(widget))
        return FALSE;
    GObject* object = G_OBJECT(widget);
    const gint64 now = g_get_monotonic_time();
    auto* mapped = static_cast<gint64*>(g_object_get_data(object, kMapped));
    if (!mapped) {
        mapped = g_new(gint64, 1);
        *mapped = now;
        g_object_set_data_full(object, kMapped, mapped, g_free);
    }
    const int placements = GPOINTER_TO_INT(g_object_get_data(object, kPlacements)) + 1;
    g_object_set_data(object, kPlacements, GINT_TO_POINTER(placements));
    if (placements > kMostPlacements || now - *mapped > kPlacingMicroseconds) {
        release(widget);
        return FALSE;
    }
    GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(window), window);
    if (!monitor)
        return FALSE;
    GdkRectangle frame;
    GdkRectangle work;
    gdk_window_get_frame_extents(window, &frame);
    gdk_monitor_get_workarea(monitor, &work);
    const wxRect shown(frame.x, frame.y, frame.width, frame.height);
    const wxRect area(work.x, work.y, work.width, work.height);
    if (area.IsEmpty() || area.Contains(shown))
        return FALSE;
    const wxRect kept = keptInside(shown, area);
    GtkWindow* top = GTK_WINDOW(widget);
    if (kept.GetSize() != shown.GetSize()) {
        int width = 0;
        int height = 0;
        gtk_window_get_size(top, &width, &height);
        gtk_window_resize(top, std::max(1, width - (shown.width - kept.width)),
                          std::max(1, height - (shown.height - kept.height)));
    }
    // The frame's corner: the window's gravity is the north-west one.
    gtk_window_move(top, kept.x, kept.y);
    return FALSE;
}

void followPlacement(wxWindow& window)
{
    GtkWidget* widget = window.m_widget;
    if (!widget || !GTK_IS_WINDOW(widget))
        return;
    release(widget);
    g_object_set_data(G_OBJECT(widget), kPlacements, GINT_TO_POINTER(0));
    g_object_set_data(G_OBJECT(widget), kMapped, nullptr);
    g_signal_connect(widget, "map-event", G_CALLBACK(keepOnWorkArea), nullptr);
    g_signal_connect(widget, "configure-event", G_CALLBACK(keepOnWorkArea), nullptr);
}

}  // namespace

ScreenFitWatch::ScreenFitWatch()
{
    wxEvtHandler::AddFilter(this);
    Register();
}

ScreenFitWatch::~ScreenFitWatch()
{
    Unregister();
    wxEvtHandler::RemoveFilter(this);
}

int ScreenFitWatch::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
        // A checked cast: the toolkit's cast macro casts statically first,
        // which is undefined for every window that is no dialog.
        if (auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject())) {
            fitOnScreen(*dialog);
            followPlacement(*dialog);
        }
    return Event_Skip;
}

int ScreenFitWatch::Enter(wxDialog* dialog)
{
    // Before a modal dialog is shown, so that the desktop maps it at its
    // place; the desktop's own dialogs are shown by the toolkit, without
    // the show event of the program's.
    // A message box makes its toolkit window only inside ShowModal, after
    // this hook: there is nothing to place yet, and it fits the screen.
    if (dialog && dialog->GetHandle()) {
        fitOnScreen(*dialog);
        followPlacement(*dialog);
    }
    return wxID_NONE;
}
