#include "widgets/windowfit.h"

#include <algorithm>

#include <gtk/gtk.h>
// Last: the X11 names clash with the toolkit's and the program's headers.
#include <gdk/gdkx.h>

namespace {

// Set on a dialog's toolkit window once the watch has placed it.
constexpr const char* kPlaced = "qv-screen-fit-placed";
// The place a dialog was given as it opened, until it is mapped.
constexpr const char* kOpening = "qv-screen-fit-opening";
// The size (a wxSize) a watched window had at its last configuration; set
// once the watch follows the window's growth.
constexpr const char* kLastSize = "qv-screen-fit-size";
// Set on a dialog's toolkit window once its first showing is over, or once
// it has grown back to its contents.
constexpr const char* kContentsKept = "qv-screen-fit-contents-kept";
// Set on a followed window that grew while the desktop was still placing
// it: it is looked at once the display shows it.
constexpr const char* kGrewUnplaced = "qv-screen-fit-grew-unplaced";

gboolean keepOnWorkArea(GtkWidget* widget, GdkEvent*, gpointer);

void release(GtkWidget* widget)
{
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(keepOnWorkArea),
                                         nullptr);
}

// Moves (and shrinks) the shown toplevel `widget` whole onto its monitor's
// work area where its frame, as the window manager drew it, reaches past
// it; elsewhere it stays where it is.
void pullWholeOntoWorkArea(GtkWidget* widget)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window)
        return;
    GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(window), window);
    if (!monitor)
        return;
    GdkRectangle frame;
    GdkRectangle work;
    gdk_window_get_frame_extents(window, &frame);
    gdk_monitor_get_workarea(monitor, &work);
    const wxRect shown(frame.x, frame.y, frame.width, frame.height);
    const wxRect area(work.x, work.y, work.width, work.height);
    if (area.IsEmpty() || area.Contains(shown))
        return;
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
}

// Looks once at the place the desktop gave the window as it mapped it, and
// moves (and shrinks) it whole onto its monitor's work area where it was
// placed partly off it; after that the window is the user's to move.
gboolean keepOnWorkArea(GtkWidget* widget, GdkEvent*, gpointer)
{
    release(widget);
    g_object_set_data(G_OBJECT(widget), kOpening, nullptr);
    pullWholeOntoWorkArea(widget);
    return FALSE;
}

// Whether the desktop shows the toolkit-mapped top-level `widget`: from the
// program's map until the window manager has framed and placed it, the
// toolkit calls it mapped, but its frame and place are in passing (while
// being framed it stands at the screen's corner, and the window manager's
// first word may say so), and a window moved by such a reading is moved
// there for good.
bool shownByDesktop(GtkWidget* widget)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window || !gtk_widget_get_mapped(widget))
        return false;
    GdkDisplay* display = gdk_window_get_display(window);
    if (!GDK_IS_X11_DISPLAY(display))
        return true;
    XWindowAttributes attributes{};
    gdk_x11_display_error_trap_push(display);
    const Status got = XGetWindowAttributes(GDK_DISPLAY_XDISPLAY(display),
                                            GDK_WINDOW_XID(window), &attributes);
    gdk_x11_display_error_trap_pop_ignored(display);
    return got != 0 && attributes.map_state == IsViewable;
}

// The size the display has for `window` now, where the toolkit's is the
// one it last read; in the toolkit's units, as its frame is (a scaled
// display has more pixels to each).
wxSize sizeOnDisplay(GdkWindow* window)
{
    GdkDisplay* display = gdk_window_get_display(window);
    if (GDK_IS_X11_DISPLAY(display)) {
        Window root = 0;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        gdk_x11_display_error_trap_push(display);
        const Status got = XGetGeometry(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(window),
                                        &root, &x, &y, &width, &height, &border, &depth);
        gdk_x11_display_error_trap_pop_ignored(display);
        const int scale = std::max(1, gdk_window_get_scale_factor(window));
        if (got != 0)
            return wxSize(int(width) / scale, int(height) / scale);
    }
    return wxSize(gdk_window_get_width(window), gdk_window_get_height(window));
}

// Whether a button of the pointer is held: the user may be dragging the
// window's edge, and a window the user sizes is the user's.
bool buttonHeld(GdkWindow* window)
{
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer)
        return false;
    GdkModifierType state = GdkModifierType(0);
    gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &state);
    return (state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK)) != 0;
}

// Whether the desktop gives `window` its size and place (maximised, full
// screen or minimised): a growth of it is not the program's to keep on the
// work area.
bool sizedByDesktop(GdkWindow* window)
{
    return gdk_window_get_state(window) &
           (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_ICONIFIED);
}

// A shown window that has grown (its contents filled in after it was
// mapped, the program or the toolkit gave it a larger size) is moved, and
// shrunk where it is now larger than the work area, whole back onto it; a
// move, a smaller size, a maximised window and a size the user drags are
// left as they are.
gboolean keepGrowthOnWorkArea(GtkWidget* widget, GdkEventConfigure* event, gpointer)
{
    auto* last = static_cast<wxSize*>(g_object_get_data(G_OBJECT(widget), kLastSize));
    if (!last)
        return FALSE;
    const wxSize before = *last;
    *last = wxSize(event->width, event->height);
    const bool grew = event->width > before.x || event->height > before.y;
    if (!grew && !g_object_get_data(G_OBJECT(widget), kGrewUnplaced))
        return FALSE;
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window || !gtk_widget_get_mapped(widget))
        return FALSE;
    if (sizedByDesktop(window))
        return FALSE;
    if (!shownByDesktop(widget)) {
        if (grew)
            g_object_set_data(G_OBJECT(widget), kGrewUnplaced, GINT_TO_POINTER(1));
        return FALSE;
    }
    // A growth while the desktop placed the window is looked at now, once.
    g_object_set_data(G_OBJECT(widget), kGrewUnplaced, nullptr);
    if (buttonHeld(window))
        return FALSE;
    pullWholeOntoWorkArea(widget);
    return FALSE;
}

// A window that grew while the desktop placed it is looked at once the
// display shows it, where it then stands: as it is mapped, or (where the
// desktop maps the window before its frame) at its next configuration.
gboolean lookAtGrowthUnplaced(GtkWidget* widget, GdkEvent*, gpointer)
{
    if (!g_object_get_data(G_OBJECT(widget), kGrewUnplaced) || !shownByDesktop(widget))
        return FALSE;
    g_object_set_data(G_OBJECT(widget), kGrewUnplaced, nullptr);
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window || sizedByDesktop(window))
        return FALSE;
    pullWholeOntoWorkArea(widget);
    return FALSE;
}

// A window hidden before the desktop showed it: what grew then is no
// growth of its next showing.
gboolean forgetGrowthUnplaced(GtkWidget* widget, GdkEvent*, gpointer)
{
    g_object_set_data(G_OBJECT(widget), kGrewUnplaced, nullptr);
    return FALSE;
}

// Follows every growth of the top-level `window` from now on (once; a
// window followed already is left as it is).
void followGrowth(wxTopLevelWindow& window)
{
    GtkWidget* widget = window.m_widget;
    if (!widget || !GTK_IS_WINDOW(widget) || g_object_get_data(G_OBJECT(widget), kLastSize))
        return;
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    g_object_set_data_full(G_OBJECT(widget), kLastSize, new wxSize(width, height),
                           [](gpointer size) { delete static_cast<wxSize*>(size); });
    g_signal_connect(widget, "configure-event", G_CALLBACK(keepGrowthOnWorkArea), nullptr);
    g_signal_connect(widget, "map-event", G_CALLBACK(lookAtGrowthUnplaced), nullptr);
    g_signal_connect(widget, "unmap-event", G_CALLBACK(forgetGrowthUnplaced), nullptr);
}

// The dialog is placed as it is first shown and followed to its first
// mapping; a dialog shown before is left where it is. The desktop's own
// dialogs (a toolkit dialog, not a plain window of the program's) are
// placed by the toolkit as it maps them, at a size the program never sees.
void placeAtFirstShowing(wxDialog& dialog)
{
    GtkWidget* widget = dialog.m_widget;
    if (!widget || !GTK_IS_WINDOW(widget) || g_object_get_data(G_OBJECT(widget), kPlaced))
        return;
    g_object_set_data(G_OBJECT(widget), kPlaced, GINT_TO_POINTER(1));
    g_signal_connect(widget, "map-event", G_CALLBACK(keepOnWorkArea), nullptr);
    followGrowth(dialog);
    if (GTK_IS_DIALOG(widget))
        return;
    placeOnOpening(dialog);
    g_object_set_data_full(G_OBJECT(widget), kOpening, new wxRect(dialog.GetScreenRect()),
                           [](gpointer rect) { delete static_cast<wxRect*>(rect); });
}

// The toolkit fits a dialog to its contents once more as it shows it (their
// styles are known only then), from the corner it was placed at: until the
// dialog is mapped, a change of its size keeps the middle it was given.
void keepOpeningMiddle(wxDialog& dialog)
{
    GtkWidget* widget = dialog.m_widget;
    const auto* opening =
        widget ? static_cast<const wxRect*>(g_object_get_data(G_OBJECT(widget), kOpening))
               : nullptr;
    if (!opening)
        return;
    const wxRect now = dialog.GetScreenRect();
    if (now.GetSize() == opening->GetSize())
        return;
    const wxRect middled =
        keptInside(wxRect(wxPoint(), now.GetSize()).CentreIn(*opening), roomOnScreen(dialog));
    if (middled.GetPosition() != now.GetPosition())
        dialog.Move(middled.GetPosition());
}

// A dialog is sized to its contents before the desktop has said how large
// a frame it draws round it: sized while that is not yet known (as the
// program starts, on a busy machine), its whole size is taken for its
// contents, and once the frame is known the toolkit keeps that whole size
// and takes the frame from the contents, which are then cut (a list shows a
// row and a half of its two). So during its first showing a dialog whose
// contents no longer fit grows to them, once, and its least size becomes
// theirs. Left as it is: a dialog whose contents want more than its room on
// the screen (the room made it smaller), one the user is sizing with a
// button held, and a dialog shown again or grown once already: its
// contents changing later (a list's rows) are its own to show.
void keepContentsWhole(wxDialog& dialog)
{
    GtkWidget* widget = dialog.m_widget;
    wxSizer* sizer = dialog.GetSizer();
    if (!sizer || !widget || GTK_IS_DIALOG(widget) || !dialog.IsShown() || dialog.IsMaximized() ||
        dialog.IsFullScreen() || g_object_get_data(G_OBJECT(widget), kContentsKept))
        return;
    const wxSize client = dialog.GetClientSize();
    const wxSize needed = sizer->GetMinSize();
    if (client.x >= needed.x && client.y >= needed.y)
        return;
    const wxSize least = sizer->ComputeFittingWindowSize(&dialog);
    const wxSize room = roomOnScreen(dialog).GetSize();
    GdkWindow* window = gtk_widget_get_window(widget);
    if (least.x > room.x || least.y > room.y || (window && buttonHeld(window)))
        return;
    g_object_set_data(G_OBJECT(widget), kContentsKept, GINT_TO_POINTER(1));
    growToFit(dialog);
}

// The window manager's word about a place (a synthetic ConfigureNotify) for
// a top-level window the program has not shown yet, or has hidden: the
// toolkit's own frame question, asked before the window is shown, is
// answered with one for the screen's corner, and the toolkit would then map
// the window there instead of where the program put it. Such words are
// dropped; the window's real placements come once it is mapped.
GdkFilterReturn dropEarlyPlacements(GdkXEvent* native, GdkEvent* event, gpointer)
{
    const XEvent& x = *static_cast<const XEvent*>(native);
    if (x.type != ConfigureNotify || !x.xconfigure.send_event || !event || !event->any.window)
        return GDK_FILTER_CONTINUE;
    gpointer owner = nullptr;
    gdk_window_get_user_data(event->any.window, &owner);
    if (!owner || !GTK_IS_WINDOW(owner) || !gtk_widget_is_toplevel(GTK_WIDGET(owner)) ||
        gtk_widget_get_visible(GTK_WIDGET(owner)))
        return GDK_FILTER_CONTINUE;
    return GDK_FILTER_REMOVE;
}

}  // namespace

bool pullOntoWorkArea(wxTopLevelWindow& window)
{
    GtkWidget* widget = window.m_widget;
    if (widget && gtk_widget_get_mapped(widget) && !shownByDesktop(widget) &&
        g_object_get_data(G_OBJECT(widget), kLastSize)) {
        // Being placed by the desktop: looked at once the display shows it.
        g_object_set_data(G_OBJECT(widget), kGrewUnplaced, GINT_TO_POINTER(1));
        return false;
    }
    GdkWindow* shown =
        widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
    GdkMonitor* monitor =
        shown ? gdk_display_get_monitor_at_window(gdk_window_get_display(shown), shown) : nullptr;
    if (!monitor) {
        // Not on the screen yet: the toolkit's own idea of it is all there is.
        const wxRect now = window.GetScreenRect();
        const wxRect kept = keptInside(now, workAreaOf(window));
        if (kept.GetPosition() == now.GetPosition())
            return false;
        window.Move(kept.GetPosition());
        return true;
    }
    // The frame stands where the window manager drew it, at its size before
    // the growth; the toolkit's place for the window may be that of its
    // contents, below the title bar, and its idea of the frame's size none.
    // The frame is read from the display, so the window's size is too: the
    // toolkit's is that of the last configuration it has read, which an
    // earlier growth may not have reached yet (a frame of the new width less
    // a window of the old took the difference for the frame's edges).
    GdkRectangle frame;
    gdk_window_get_frame_extents(shown, &frame);
    const wxSize decoration = wxSize(frame.width, frame.height) - sizeOnDisplay(shown);
    const auto& known = window.m_decorSize;
    const wxSize contents =
        window.GetSize() - wxSize(known.left + known.right, known.top + known.bottom);
    const wxRect grown(wxPoint(frame.x, frame.y), contents + decoration);
    GdkRectangle work;
    gdk_monitor_get_workarea(monitor, &work);
    const wxRect kept = keptInside(grown, wxRect(work.x, work.y, work.width, work.height));
    if (kept.GetPosition() == grown.GetPosition())
        return false;
    // The frame's corner: the window's gravity is the north-west one.
    gtk_window_move(GTK_WINDOW(widget), kept.x, kept.y);
    return true;
}

ScreenFitWatch::ScreenFitWatch()
{
    wxEvtHandler::AddFilter(this);
    Register();
    gdk_window_add_filter(nullptr, dropEarlyPlacements, nullptr);
}

ScreenFitWatch::~ScreenFitWatch()
{
    gdk_window_remove_filter(nullptr, dropEarlyPlacements, nullptr);
    Unregister();
    wxEvtHandler::RemoveFilter(this);
}

int ScreenFitWatch::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SHOW && !static_cast<wxShowEvent&>(event).IsShown())
        if (auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
            dialog && dialog->m_widget)
            g_object_set_data(G_OBJECT(dialog->m_widget), kContentsKept, GINT_TO_POINTER(1));
    if (type == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown()) {
        // A checked cast: the toolkit's cast macro casts statically first,
        // which is undefined for every window that is no dialog.
        if (auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject())) {
            placeAtFirstShowing(*dialog);
            keepOpeningMiddle(*dialog);
            keepContentsWhole(*dialog);
        }
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject()))
            followGrowth(*top);
    }
    if (type == wxEVT_SIZE)
        if (auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject())) {
            keepOpeningMiddle(*dialog);
            keepContentsWhole(*dialog);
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
    if (dialog && dialog->GetHandle())
        placeAtFirstShowing(*dialog);
    return wxID_NONE;
}
