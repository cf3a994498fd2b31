#include "realinput.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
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

// Every request sent so far has been handled by the display, and the
// events it made for the program are in the program's queue.
void syncDisplay()
{
    if (Display* display = xDisplay())
        XSync(display, False);
}

// The input the display has handed the program, counted as the toolkit
// reads it in, before it is handled. A click passes the window manager
// first (it focuses and raises the window clicked, then lets the click go
// on), so the program has it only some time after the display took it. A
// key the window manager keeps for itself reaches the program as the end of
// the manager's hold on the keyboard.
struct Arrivals {
    unsigned long keys = 0;     // keys released, and holds on the keyboard ended
    unsigned long buttons = 0;  // buttons pressed and released
    unsigned long marks = 0;    // marks (see catchUp) come back
};
Arrivals arrived;
int inputExtension = -1;
// A window of the program's own, never shown, whose property the program
// changes to mark a point in the stream of events the display sends it.
GdkWindow* markWindow = nullptr;
Window markXid = None;
Atom markAtom = None;
unsigned long marksSent = 0;
// When and where (on the screen) a button was last pressed, on the
// stopwatch of the test program.
wxStopWatch sinceStart;
long lastPressAt = -1000000;
// The display's own times (its milliseconds) of the last press the program
// received and of the last mark it read back: the toolkit counts clicks by
// them, and they run behind the program's stopwatch on a busy machine.
Time lastPressStamp = 0;
Time lastMarkStamp = 0;
wxPoint lastPressWhere(-1000, -1000);
// The same of the press before the last. A press near it sooner than twice
// the toolkit's double-click time after it, with a press elsewhere between
// (a row clicked, a field, the same row again), was seen not to reach the
// program at all, as a press the toolkit counts with the clicks before it
// does not; how the toolkit counts it there is not known, so such a press
// waits as one near the last press does.
long pressBeforeAt = -1000000;
Time pressBeforeStamp = 0;
wxPoint pressBeforeWhere(-1000, -1000);

GdkFilterReturn countArrivals(GdkXEvent* native, GdkEvent*, gpointer)
{
    const XEvent& x = *static_cast<const XEvent*>(native);
    switch (x.type) {
        case PropertyNotify:
            if (x.xproperty.window == markXid && x.xproperty.atom == markAtom) {
                ++arrived.marks;
                lastMarkStamp = x.xproperty.time;
            }
            break;
        case KeyRelease:
            ++arrived.keys;
            break;
        case FocusIn:
            if (x.xfocus.mode == NotifyUngrab)
                ++arrived.keys;
            break;
        case ButtonPress:
            lastPressStamp = x.xbutton.time;
            ++arrived.buttons;
            break;
        case ButtonRelease:
            ++arrived.buttons;
            break;
        case GenericEvent:
            if (x.xcookie.extension != inputExtension || !x.xcookie.data)
                break;
            switch (x.xcookie.evtype) {
                case XI_KeyRelease:
                    ++arrived.keys;
                    break;
                case XI_FocusIn:
                    if (static_cast<const XIFocusInEvent*>(x.xcookie.data)->mode == XINotifyUngrab)
                        ++arrived.keys;
                    break;
                case XI_ButtonPress:
                    lastPressStamp = static_cast<const XIDeviceEvent*>(x.xcookie.data)->time;
                    ++arrived.buttons;
                    break;
                case XI_ButtonRelease:
                    ++arrived.buttons;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return GDK_FILTER_CONTINUE;
}

// The counts, read once the program watches for them.
const Arrivals& arrivals()
{
    static const bool watching = [] {
        if (Display* display = xDisplay()) {
            int event = 0;
            int error = 0;
            if (!XQueryExtension(display, "XInputExtension", &inputExtension, &event, &error))
                inputExtension = -1;
            GdkWindowAttr attributes{};
            attributes.window_type = GDK_WINDOW_TOPLEVEL;
            attributes.wclass = GDK_INPUT_OUTPUT;
            attributes.width = 1;
            attributes.height = 1;
            attributes.event_mask = GDK_PROPERTY_CHANGE_MASK;
            markWindow = gdk_window_new(nullptr, &attributes, 0);
            markXid = gdk_x11_window_get_xid(markWindow);
            markAtom = XInternAtom(display, "_QV_TEST_MARK", False);
        }
        gdk_window_add_filter(nullptr, countArrivals, nullptr);
        return true;
    }();
    (void)watching;
    return arrived;
}

// Everything ready to run now: the display's events, the toolkit's work
// (a frame, a timer due) and the framework's posted events and idle time.
// True when anything ran.
bool runReady()
{
    bool ran = false;
    // The framework keeps its idle source ready while a window asks for
    // more idle time: the passes are bounded.
    for (int i = 0; i < 200 && g_main_context_pending(nullptr); ++i) {
        g_main_context_iteration(nullptr, FALSE);
        ran = true;
    }
    if (wxTheApp->HasPendingEvents()) {
        wxTheApp->ProcessPendingEvents();
        ran = true;
    }
    return ran;
}

gboolean wake(gpointer fired)
{
    *static_cast<bool*>(fired) = true;
    return G_SOURCE_REMOVE;
}

// Sleeps until something is ready to run, `ms` at most.
void sleepUntilReady(int ms)
{
    bool fired = false;
    const guint timer = g_timeout_add(guint(std::max(ms, 1)), wake, &fired);
    g_main_context_iteration(nullptr, TRUE);
    if (!fired)
        g_source_remove(timer);
}

// Runs the program's events as they come until `done` answers true; false
// after `timeoutMs`. The program's loop sends its idle time only after
// events; a state the test changed without one (a model changed in code)
// is seen by the idle time sent here now and then.
bool runUntil(const std::function<bool()>& done, int timeoutMs)
{
    constexpr int kIdleEvery = 50;
    wxStopWatch watch;
    long idleAt = -kIdleEvery;
    for (;;) {
        const bool ran = runReady();
        if (done())
            return true;
        const long now = watch.Time();
        if (now > timeoutMs)
            return false;
        if (ran)
            continue;
        if (now - idleAt >= kIdleEvery) {
            idleAt = now;
            wxTheApp->ProcessIdle();
            continue;
        }
        sleepUntilReady(int(std::min<long>(10, timeoutMs - now + 1)));
    }
}

// Every event the display made for the program before now has reached the
// toolkit, and none is held back there. The toolkit holds the last move of
// the pointer until another event follows it or its window draws a frame:
// the program changes a property of a window of its own, whose notice comes
// after every event the display made before, and follows the move.
void catchUp()
{
    Display* display = xDisplay();
    if (!display)
        return;
    arrivals();
    const long mark = long(++marksSent);
    XChangeProperty(display, markXid, markAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&mark), 1);
    XFlush(display);
    runUntil([] { return arrived.marks >= marksSent; }, 5000);
}

// Waits until each mapped top-level window of the toolkit has been through
// a whole frame begun after now: laid out what changed, and painted.
void waitForFrames()
{
    struct Frame {
        GdkFrameClock* clock = nullptr;
        gulong handler = 0;
        bool painted = false;
    };
    std::vector<std::unique_ptr<Frame>> frames;
    GList* tops = gtk_window_list_toplevels();
    for (GList* item = tops; item; item = item->next) {
        GtkWidget* top = GTK_WIDGET(item->data);
        GdkFrameClock* clock = gtk_widget_get_mapped(top) ? gtk_widget_get_frame_clock(top)
                                                          : nullptr;
        if (!clock)
            continue;
        auto frame = std::make_unique<Frame>();
        frame->clock = GDK_FRAME_CLOCK(g_object_ref(clock));
        frame->handler = g_signal_connect(
            clock, "after-paint",
            G_CALLBACK(+[](GdkFrameClock*, gpointer painted) {
                static_cast<Frame*>(painted)->painted = true;
            }),
            frame.get());
        // The toolkit hands a move of the pointer on only when a frame
        // flushes the events it holds.
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS);
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
        frames.push_back(std::move(frame));
    }
    g_list_free(tops);
    // A window whose frames the window manager holds back (while it sizes
    // it) draws no frame for a while: the wait is bounded.
    runUntil(
        [&] {
            return std::all_of(frames.begin(), frames.end(),
                               [](const auto& frame) { return frame->painted; });
        },
        500);
    for (const auto& frame : frames) {
        g_signal_handler_disconnect(frame->clock, frame->handler);
        g_object_unref(frame->clock);
    }
}

// The toolkit window behind the X window `xid`, when it is the program's.
bool programsWindow(Window xid)
{
    return xid != None && gdk_x11_window_lookup_for_display(gdk_display_get_default(), xid);
}

// Whether the program holds `device` (a menu's grab of the keyboard and
// the pointer).
bool programHolds(GdkDevice* device)
{
    return device && gdk_display_device_is_grabbed(gdk_display_get_default(), device);
}

GdkSeat* seat()
{
    return gdk_display_get_default_seat(gdk_display_get_default());
}

// Whether keys sent now go to the program: the display's keyboard focus is
// on one of its windows, or it holds the keyboard.
bool keysReachProgram()
{
    Display* display = xDisplay();
    if (!display)
        return false;
    if (programHolds(gdk_seat_get_keyboard(seat())))
        return true;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return programsWindow(focus);
}

// A key goes where the display's keyboard focus is as the key arrives.
// Between the close of a window and the window manager's handing the
// keyboard to the next one (a dialog's parent once the dialog opened from it
// closed), the focus is on no window of the program, and a key sent then is
// lost without a word: each key waits until the keyboard is the program's
// again. Without a window manager the focus follows the pointer.
void awaitKeyboard()
{
    if (!realInputAvailable() || runUntil(keysReachProgram, 15000))
        return;
    ADD_FAILURE() << "the keyboard is on no window of the program, a key would be lost; "
                  << describeFocus();
}

// Whether a button pressed now goes to the program: it holds the pointer,
// or the pointer is over a window of its own (not over the window manager's
// frame around it, nor the bare desktop).
bool pressReachesProgram()
{
    Display* display = xDisplay();
    if (!display)
        return false;
    if (programHolds(gdk_seat_get_pointer(seat())))
        return true;
    Window at = DefaultRootWindow(display);
    for (int depth = 0; depth < 32; ++depth) {
        Window root = None;
        Window child = None;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(display, at, &root, &child, &rootX, &rootY, &x, &y, &mask) ||
            child == None)
            return false;
        if (programsWindow(child))
            return true;
        at = child;
    }
    return false;
}

// Runs the program until `arrived` answers true (a time-out only where the
// input never comes), then until it is quiet.
void handled(const std::function<bool()>& arrived)
{
    syncDisplay();
    runUntil(arrived, 5000);
    waitForQuiet();
}

// Waits for `count` more keys than the program has had so far, where keys
// reach it; the caller sends them.
std::function<bool()> keysArrive(unsigned long count)
{
    awaitKeyboard();
    if (!keysReachProgram())
        return [] { return true; };
    const unsigned long target = arrivals().keys + count;
    return [target] { return arrivals().keys >= target; };
}

// The same for the presses and releases of the pointer's buttons. Only a
// press can be held up (the window manager sees it first, to focus and
// raise the window pressed, and then lets it go on); a release or a move
// reaches the program straight from the display.
std::function<bool()> buttonsArrive(unsigned long count)
{
    if (!pressReachesProgram())
        return [] { return true; };
    const unsigned long target = arrivals().buttons + count;
    return [target] { return arrivals().buttons >= target; };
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

// Whether `widget` shows the pointer over it: a menu's item chosen by its
// menu, another widget lit.
bool underPointer(GtkWidget* widget)
{
    if (GTK_IS_MENU_ITEM(widget)) {
        GtkWidget* menu = gtk_widget_get_parent(widget);
        return menu && GTK_IS_MENU_SHELL(menu) &&
               gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(menu)) == widget;
    }
    return (gtk_widget_get_state_flags(widget) & GTK_STATE_FLAG_PRELIGHT) != 0;
}

}  // namespace

void handleEvents()
{
    runReady();
    wxTheApp->ProcessIdle();
}

bool realInputAvailable()
{
    const char* flag = std::getenv("QV_REAL_INPUT");
    return flag && std::string(flag) == "1" && xDisplay();
}

void waitForQuiet()
{
    catchUp();
    // What a frame brings in (a size the window manager gave, a handler's
    // posted event) is run, and waited through another frame.
    for (int round = 0; round < 5; ++round) {
        for (int pass = 0; pass < 50 && runReady(); ++pass) {
        }
        waitForFrames();
        catchUp();
        if (!runReady())
            break;
    }
}

void watchFor(int ms)
{
    waitForQuiet();
    runUntil([] { return false; }, ms);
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
    return runUntil(done, timeoutMs);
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
    waitForQuiet();
    return active;
}

bool waitForMapped(wxWindow& window, int timeoutMs)
{
    wxWindow* top = wxGetTopLevelParent(&window);
    GtkWidget* widget = top ? top->m_widget : nullptr;
    // The window manager tells a window its place before it maps it.
    const bool mapped = widget && waitUntil(
                                      [widget] {
                                          GdkWindow* shown = gtk_widget_get_window(widget);
                                          return gtk_widget_get_mapped(widget) && shown &&
                                                 gdk_window_is_viewable(shown);
                                      },
                                      timeoutMs);
    waitForQuiet();
    return mapped;
}

namespace {

// The X key symbol of the framework's key code `keyCode`: its named keys,
// and a character by its own code (a letter by its capital, which the
// keyboard sends unshifted). NoSymbol for a code the table does not know.
KeySym symbolOf(int keyCode)
{
    switch (keyCode) {
        case WXK_BACK: return XK_BackSpace;
        case WXK_TAB: return XK_Tab;
        case WXK_RETURN: return XK_Return;
        case WXK_ESCAPE: return XK_Escape;
        case WXK_SPACE: return XK_space;
        case WXK_DELETE: return XK_Delete;
        case WXK_SHIFT: return XK_Shift_L;
        case WXK_CONTROL: return XK_Control_L;
        case WXK_ALT: return XK_Alt_L;
        case WXK_MENU: return XK_Menu;
        case WXK_PAUSE: return XK_Pause;
        case WXK_CAPITAL: return XK_Caps_Lock;
        case WXK_END: return XK_End;
        case WXK_HOME: return XK_Home;
        case WXK_LEFT: return XK_Left;
        case WXK_UP: return XK_Up;
        case WXK_RIGHT: return XK_Right;
        case WXK_DOWN: return XK_Down;
        case WXK_SELECT: return XK_Select;
        case WXK_PRINT: return XK_Print;
        case WXK_EXECUTE: return XK_Execute;
        case WXK_SNAPSHOT: return XK_Print;
        case WXK_INSERT: return XK_Insert;
        case WXK_HELP: return XK_Help;
        case WXK_PAGEUP: return XK_Prior;
        case WXK_PAGEDOWN: return XK_Next;
        case WXK_NUMLOCK: return XK_Num_Lock;
        case WXK_SCROLL: return XK_Scroll_Lock;
        case WXK_MULTIPLY: return XK_KP_Multiply;
        case WXK_ADD: return XK_KP_Add;
        case WXK_SEPARATOR: return XK_KP_Separator;
        case WXK_SUBTRACT: return XK_KP_Subtract;
        case WXK_DECIMAL: return XK_KP_Decimal;
        case WXK_DIVIDE: return XK_KP_Divide;
        case WXK_NUMPAD_SPACE: return XK_KP_Space;
        case WXK_NUMPAD_TAB: return XK_KP_Tab;
        case WXK_NUMPAD_ENTER: return XK_KP_Enter;
        case WXK_NUMPAD_HOME: return XK_KP_Home;
        case WXK_NUMPAD_LEFT: return XK_KP_Left;
        case WXK_NUMPAD_UP: return XK_KP_Up;
        case WXK_NUMPAD_RIGHT: return XK_KP_Right;
        case WXK_NUMPAD_DOWN: return XK_KP_Down;
        case WXK_NUMPAD_PAGEUP: return XK_KP_Prior;
        case WXK_NUMPAD_PAGEDOWN: return XK_KP_Next;
        case WXK_NUMPAD_END: return XK_KP_End;
        case WXK_NUMPAD_BEGIN: return XK_KP_Begin;
        case WXK_NUMPAD_INSERT: return XK_KP_Insert;
        case WXK_NUMPAD_DELETE: return XK_KP_Delete;
        case WXK_NUMPAD_EQUAL: return XK_KP_Equal;
        case WXK_NUMPAD_MULTIPLY: return XK_KP_Multiply;
        case WXK_NUMPAD_ADD: return XK_KP_Add;
        case WXK_NUMPAD_SEPARATOR: return XK_KP_Separator;
        case WXK_NUMPAD_SUBTRACT: return XK_KP_Subtract;
        case WXK_NUMPAD_DECIMAL: return XK_KP_Decimal;
        case WXK_NUMPAD_DIVIDE: return XK_KP_Divide;
        case WXK_WINDOWS_LEFT: return XK_Super_L;
        case WXK_WINDOWS_RIGHT: return XK_Super_R;
        case WXK_WINDOWS_MENU: return XK_Menu;
        default: break;
    }
    if (keyCode >= WXK_NUMPAD0 && keyCode <= WXK_NUMPAD9)
        return XK_KP_0 + (keyCode - WXK_NUMPAD0);
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
        return XK_F1 + (keyCode - WXK_F1);
    return keyCode > 0 && keyCode <= 255 ? KeySym(keyCode) : NoSymbol;
}

// The keys that hold `modifiers` down.
std::vector<int> modifierKeys(int modifiers)
{
    std::vector<int> keys;
    if (modifiers & wxMOD_CONTROL)
        keys.push_back(WXK_CONTROL);
    if (modifiers & wxMOD_SHIFT)
        keys.push_back(WXK_SHIFT);
    if (modifiers & wxMOD_ALT)
        keys.push_back(WXK_ALT);
    if (modifiers & wxMOD_META)
        keys.push_back(WXK_WINDOWS_LEFT);
    return keys;
}

// The key `keyCode` goes down or up on the display's keyboard, sent at
// once: nothing waits here for the program. False, with a failure, for a
// key the keyboard does not have.
bool sendKeyEvent(int keyCode, bool down)
{
    Display* display = xDisplay();
    const KeySym symbol = symbolOf(keyCode);
    const KeyCode key = display && symbol != NoSymbol ? XKeysymToKeycode(display, symbol) : 0;
    if (!key) {
        ADD_FAILURE() << "the keyboard has no key for the key code " << keyCode;
        return false;
    }
    XTestFakeKeyEvent(display, key, down, CurrentTime);
    XFlush(display);
    return true;
}

// A press of `keyCode` with `modifiers` held, sent at once: the modifiers
// go down, the key goes down and up, the modifiers go up.
void sendPress(int keyCode, int modifiers)
{
    const std::vector<int> held = modifierKeys(modifiers);
    for (int key : held)
        sendKeyEvent(key, true);
    sendKeyEvent(keyCode, true);
    sendKeyEvent(keyCode, false);
    for (auto key = held.rbegin(); key != held.rend(); ++key)
        sendKeyEvent(*key, false);
}

// Sends the presses and releases `steps` names (true for a press) in one
// request to the display, which stamps them as it takes them: sent one by
// one, a busy machine could stop the test between them for longer than the
// double-click time.
void sendButtons(int button, std::initializer_list<bool> steps)
{
    if (Display* display = xDisplay()) {
        for (bool down : steps)
            XTestFakeButtonEvent(display, unsigned(button), down, CurrentTime);
        XFlush(display);
    }
}

void sendButton(int button, bool down)
{
    sendButtons(button, {down});
}

void sendMotion(const wxPoint& onScreen)
{
    if (Display* display = xDisplay()) {
        XTestFakeMotionEvent(display, -1, onScreen.x, onScreen.y, CurrentTime);
        XFlush(display);
    }
}

// The keys a press of a key with `modifiers` releases: the modifiers and
// the key.
unsigned long keysOf(int modifiers)
{
    return 1 + modifierKeys(modifiers).size();
}

}  // namespace

void movePointer(const wxPoint& onScreen)
{
    sendMotion(onScreen);
    // The move reaches the program straight from the display, and the
    // toolkit hands it on with the next frame.
    waitForQuiet();
}

void moveTo(wxWindow& window, const wxPoint& where)
{
    movePointer(window.ClientToScreen(where));
}

namespace {

// The toolkit's widget whose window the pointer is over, as the display
// tells it now, or null over no window of the program.
GtkWidget* widgetUnderPointer()
{
    GdkWindow* at = gdk_device_get_window_at_position(gdk_seat_get_pointer(seat()), nullptr,
                                                      nullptr);
    gpointer widget = nullptr;
    for (; at && !widget; at = gdk_window_get_parent(at))
        gdk_window_get_user_data(at, &widget);
    return widget ? GTK_WIDGET(widget) : nullptr;
}

// Where `widget` stands on the screen. A widget without a window of its
// own is placed in its parent's.
wxRect screenBoxOf(GtkWidget* widget)
{
    GtkAllocation box;
    gtk_widget_get_allocation(widget, &box);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    if (!gtk_widget_get_has_window(widget)) {
        x += box.x;
        y += box.y;
    }
    return wxRect(x, y, box.width, box.height);
}

// Whether a press sent now goes to `target`: the pointer is over it or a
// widget inside it. A widget drawn in its parent's window (a label) takes
// no events of its own: the pointer is on it when it is over the parent
// within the widget's place.
bool pointerOn(GtkWidget* target)
{
    GtkWidget* under = widgetUnderPointer();
    if (!target || !under)
        return false;
    if (under == target || gtk_widget_is_ancestor(under, target))
        return true;
    if (!gtk_widget_is_ancestor(target, under) || !gtk_widget_get_mapped(target))
        return false;
    return screenBoxOf(target).Contains(wxGetMousePosition());
}

// The window at the top of the display's tree that holds the X window
// `xid`: the frame the window manager draws round a top-level window.
Window frameHolding(Display* display, Window xid)
{
    for (int depth = 0; depth < 32 && xid != None; ++depth) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, xid, &root, &parent, &children, &count))
            return None;
        if (children)
            XFree(children);
        if (parent == root)
            return xid;
        xid = parent;
    }
    return None;
}

// Whether the pointer is within the frame round `target`'s top-level
// window (on its title, say), no other window above it there.
bool pointerOnFrameOf(GtkWidget* target)
{
    Display* display = xDisplay();
    GtkWidget* top = target ? gtk_widget_get_toplevel(target) : nullptr;
    GdkWindow* window = top ? gtk_widget_get_window(top) : nullptr;
    if (!display || !window || !GDK_IS_X11_WINDOW(window))
        return false;
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x,
                         &y, &mask) &&
           child != None && child == frameHolding(display, gdk_x11_window_get_xid(window));
}

// The program's window (or the toolkit's widget) the pointer is over, for
// a failure.
std::string describeUnderPointer()
{
    GtkWidget* under = widgetUnderPointer();
    if (!under)
        return "no window of the program";
    std::map<GtkWidget*, wxWindow*> widgets;
    for (wxWindow* top : wxTopLevelWindows)
        collect(*top, widgets);
    for (GtkWidget* widget = under; widget; widget = gtk_widget_get_parent(widget)) {
        auto found = widgets.find(widget);
        if (found != widgets.end())
            return nameOf(found->second) + " [" + G_OBJECT_TYPE_NAME(under) + "]";
    }
    return std::string("[") + G_OBJECT_TYPE_NAME(under) + "]";
}

// Puts the pointer on `onScreen()`, a point of `target` (named `name`), for
// a click there, as a user aims at what the screen shows. A window just
// shown is not yet where it ends: the toolkit fits it again as it shows it,
// and the window manager grants the new size (and the controls move with
// it) a moment after it has mapped and activated the window, while its word
// about the former size puts the controls back where they stood until then;
// a press sent before lands where the control was, on another control or on
// none. So the window manager has first done all the program asked of it,
// and the point is taken once a round of that moves it no more; then the
// toolkit must show the pointer over `target` itself, or the test fails
// saying where the click would go (a click beside its mark passes over the
// wrong window). A point `onFrame` (outside the window's own area: its
// title) is the window manager's, which has no widget of the toolkit: the
// pointer must be within the frame round the window's top-level window.
void aimAt(GtkWidget* target, const std::function<wxPoint()>& onScreen, const std::string& name,
           bool onFrame = false)
{
    wxPoint at = onScreen();
    for (int round = 0; round < 5; ++round) {
        // Without a window manager nothing places the window, and nothing
        // would answer.
        const bool caughtUp = realInputAvailable() && windowManagerCaughtUp(15000);
        const wxPoint now = onScreen();
        if (caughtUp && now != at) {
            at = now;
            continue;
        }
        movePointer(now);
        if (pointerOn(target) || (onFrame && pointerOnFrameOf(target)))
            return;
        at = now;
    }
    ADD_FAILURE() << "a click aimed at " << name << " would go to " << describeUnderPointer()
                  << (target && !gtk_widget_get_mapped(target) ? "; its window is not shown"
                                                               : "");
}

void aimAt(wxWindow& window, const wxPoint& where)
{
    std::ostringstream name;
    name << nameOf(&window) << " (at " << where.x << ", " << where.y << " in it)";
    // Only a top-level window has a frame of the window manager's round it.
    const bool onFrame = window.IsTopLevel() && !wxRect(window.GetClientSize()).Contains(where);
    aimAt(
        window.m_widget, [&window, where] { return window.ClientToScreen(where); }, name.str(),
        onFrame);
}

}  // namespace

void clickAt(wxWindow& window, const wxPoint& where, int button)
{
    aimAt(window, where);
    pressButton(button);
    releaseButton(button);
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

// The middle of `widget` on the screen.
wxPoint middleOf(GtkWidget* widget)
{
    const wxRect box = screenBoxOf(widget);
    return wxPoint(box.x + box.width / 2, box.y + box.height / 2);
}

// Waits until a press made now is no longer counted with the press made at
// `at` on the test's stopwatch and stamped `stamp` by the display.
void waitPastClicksOf(long at, Time stamp)
{
    gint time = 400;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time, nullptr);
    // The toolkit takes a press within its double-click time of the one
    // before as a double click, and within twice that of the one before
    // that as a triple click; the display stamps each press as it takes
    // it, a little after it was sent.
    const long over = at + 2 * time + 50;
    // Its bound is longer than the time it waits for: it cannot fail.
    (void)waitUntil([over] { return sinceStart.Time() > over; }, 2 * time + 1000);
    // And by the display's clock, which the toolkit reads: a mark sent now
    // comes back with the display's time, after every press before it.
    for (int round = 0; round < 200 && stamp != 0; ++round) {
        catchUp();
        if (long(lastMarkStamp - stamp) > 2L * time)
            return;
        // Events handled for a moment before the display is asked again.
        runUntil([] { return false; }, 20);
    }
    if (stamp != 0)
        ADD_FAILURE() << "the display's clock did not pass the double-click time of the last "
                         "press: the next click may count as its second";
}

// A press about to be sent where the pointer is begins a click of its own:
// the toolkit would take it as the second (or third) of a double click
// where the press before was as near in place and time as a user's double
// click is, so it waits until that time is over first, as a user who means
// two clicks does. The press is noted.
void beginClick()
{
    gint distance = 5;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-distance", &distance, nullptr);
    const wxPoint where = wxGetMousePosition();
    const auto near = [&where, distance](const wxPoint& press) {
        return std::abs(where.x - press.x) <= distance && std::abs(where.y - press.y) <= distance;
    };
    if (near(lastPressWhere))
        waitPastClicksOf(lastPressAt, lastPressStamp);
    else if (near(pressBeforeWhere))
        waitPastClicksOf(pressBeforeAt, pressBeforeStamp);
    pressBeforeAt = lastPressAt;
    pressBeforeStamp = lastPressStamp;
    pressBeforeWhere = lastPressWhere;
    lastPressAt = sinceStart.Time();
    lastPressWhere = where;
}

}  // namespace

void quickClick(int button)
{
    beginClick();
    const auto arrived = buttonsArrive(2);
    sendButtons(button, {true, false});
    handled(arrived);
}

void clickWidget(GtkWidget* widget, int hoverMs)
{
    aimAt(
        widget, [widget] { return middleOf(widget); },
        std::string("the toolkit's widget [") + G_OBJECT_TYPE_NAME(widget) + "]");
    // A widget that shows no hover (or not yet) is clicked all the same,
    // with the pointer on it: what the click does is the caller's check.
    (void)waitUntil([widget] { return underPointer(widget); }, hoverMs);
    quickClick();
}

bool clickTool(wxToolBar& tools, int id)
{
    GtkWidget* bar = toolbarIn(tools.m_widget);
    const int position = tools.GetToolPos(id);
    GtkToolItem* item =
        bar && position >= 0 ? gtk_toolbar_get_nth_item(GTK_TOOLBAR(bar), position) : nullptr;
    if (!item)
        return false;
    aimAt(
        GTK_WIDGET(item), [item] { return middleOf(GTK_WIDGET(item)); },
        "the tool " + std::to_string(id) + " of " + nameOf(&tools));
    quickClick();
    return true;
}

void doubleClickAt(wxWindow& window, const wxPoint& where)
{
    aimAt(window, where);
    beginClick();
    const auto arrived = buttonsArrive(4);
    sendButtons(wxMOUSE_BTN_LEFT, {true, false, true, false});
    handled(arrived);
}

void pressButton(int button)
{
    beginClick();
    const auto arrived = buttonsArrive(1);
    sendButton(button, true);
    handled(arrived);
}

void releaseButton(int button)
{
    sendButton(button, false);
    // A release reaches the program straight from the display.
    waitForQuiet();
}

void waitPastDoubleClick()
{
    waitPastClicksOf(lastPressAt, lastPressStamp);
}

void wheelAt(wxWindow& window, const wxPoint& where, int clicks, bool shift)
{
    aimAt(window, where);
    if (shift)
        keyDown(WXK_SHIFT);
    // X reports the wheel as buttons 4 (up) and 5 (down).
    const int button = clicks > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(clicks); ++i) {
        const auto arrived = buttonsArrive(2);
        sendButtons(button, {true, false});
        handled(arrived);
    }
    if (shift)
        keyUp(WXK_SHIFT);
}

void sendKey(int keyCode, int modifiers)
{
    // As a user's key comes to a program that has had its idle time: the
    // toolkit's Tab chain of a window whose controls changed is made again
    // then, and a key sent before it would go by the old chain.
    handleEvents();
    awaitKeyboard();
    sendPress(keyCode, modifiers);
}

void keyDown(int keyCode)
{
    awaitKeyboard();
    sendKeyEvent(keyCode, true);
    waitForQuiet();
}

void keyUp(int keyCode)
{
    const auto arrived = keysArrive(1);
    sendKeyEvent(keyCode, false);
    handled(arrived);
}

void pressKey(int keyCode, int modifiers)
{
    const auto arrived = keysArrive(keysOf(modifiers));
    sendPress(keyCode, modifiers);
    handled(arrived);
}

void typeText(const std::string& text)
{
    // The keyboard's second level: a capital is its letter's key with
    // Shift, a shifted sign the key of the sign below it.
    static const std::string shifted = "~!@#$%^&*()_+|{}:\"<>?";
    static const std::string unshifted = "`1234567890-=\\[];',./";
    // One character at a time, each handled before the next is sent.
    for (char c : text) {
        int key = static_cast<unsigned char>(c);
        int modifiers = 0;
        if (std::isupper(key)) {
            modifiers = wxMOD_SHIFT;
        } else if (const auto at = shifted.find(c); at != std::string::npos) {
            key = static_cast<unsigned char>(unshifted[at]);
            modifiers = wxMOD_SHIFT;
        }
        const auto arrived = keysArrive(1);
        sendPress(key, modifiers);
        syncDisplay();
        runUntil(arrived, 5000);
    }
    waitForQuiet();
}

bool chooserTakesEnter(GtkWidget* chooser)
{
    GtkWidget* accept = chooser && GTK_IS_DIALOG(chooser)
                            ? gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser),
                                                                 GTK_RESPONSE_ACCEPT)
                            : nullptr;
    return accept && gtk_widget_is_sensitive(accept);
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

namespace {

Window xidOf(const wxTopLevelWindow& top)
{
    GdkWindow* window = top.m_widget ? gtk_widget_get_window(top.m_widget) : nullptr;
    return window && GDK_IS_X11_WINDOW(window) ? gdk_x11_window_get_xid(window) : 0;
}

}  // namespace

bool shownOnDisplay(const wxTopLevelWindow& top)
{
    Display* display = xDisplay();
    const Window xid = xidOf(top);
    XWindowAttributes attributes{};
    return display && xid && XGetWindowAttributes(display, xid, &attributes) &&
           attributes.map_state == IsViewable;
}

wxRect placeOnDisplay(const wxTopLevelWindow& top)
{
    Display* display = xDisplay();
    const Window xid = xidOf(top);
    XWindowAttributes attributes{};
    if (!display || !xid || !XGetWindowAttributes(display, xid, &attributes))
        return wxRect();
    return wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

bool windowManagerCaughtUp(int timeoutMs)
{
    Display* display = xDisplay();
    if (!display)
        return false;
    // What the program has still to ask (a size the toolkit sends at its
    // next frame) is asked first.
    waitForQuiet();
    // A window of the test's own, never shown, whose frame the window
    // manager is asked about: it answers by writing the frame's extents on
    // it, after everything asked of it before (the window manager reads its
    // requests in order).
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent question{};
    question.xclient.type = ClientMessage;
    question.xclient.window = probe;
    question.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    question.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &question);
    XFlush(display);
    const bool answered = waitUntil(
        [display, probe, extents] {
            Atom type = None;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            const bool written =
                XGetWindowProperty(display, probe, extents, 0, 4, False, XA_CARDINAL, &type,
                                   &format, &items, &after, &data) == Success &&
                type == XA_CARDINAL && items == 4;
            if (data)
                XFree(data);
            return written;
        },
        timeoutMs);
    XDestroyWindow(display, probe);
    XFlush(display);
    // What the window manager did is read by the program.
    waitForQuiet();
    return answered;
}

void sayPlaced(const wxTopLevelWindow& window, const wxRect& place)
{
    Display* display = xDisplay();
    const Window xid = xidOf(window);
    if (!display || !xid)
        return;
    XEvent word{};
    word.xconfigure.type = ConfigureNotify;
    word.xconfigure.event = xid;
    word.xconfigure.window = xid;
    word.xconfigure.x = place.x;
    word.xconfigure.y = place.y;
    word.xconfigure.width = place.width;
    word.xconfigure.height = place.height;
    XSendEvent(display, xid, False, StructureNotifyMask, &word);
    XFlush(display);
}

void sayFrame(const wxTopLevelWindow& window, long left, long right, long top, long bottom)
{
    Display* display = xDisplay();
    const Window xid = xidOf(window);
    if (!display || !xid)
        return;
    const long extents[4] = {left, right, top, bottom};
    XChangeProperty(display, xid, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
    XFlush(display);
}

namespace {

// The state letter of process `pid` (T when stopped), or 0.
char processState(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // After the program's name in parentheses, which may hold spaces.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

}  // namespace

WindowManagerHold::WindowManagerHold()
{
    const char* pid = std::getenv("QV_WM_PID");
    const long wm = pid ? std::atol(pid) : 0;
    // Held only while it waits for work: stopped while it holds the display
    // for itself, every request of the program would wait on it for ever.
    waitForQuiet();
    if (wm <= 0 || kill(pid_t(wm), SIGSTOP) != 0)
        return;
    pid_ = wm;
    // The signal is sent at once, and taken a moment later.
    const wxStopWatch clock;
    while (processState(wm) != 'T' && clock.Time() < 5000)
        wxMilliSleep(1);
}

WindowManagerHold::~WindowManagerHold()
{
    if (pid_ > 0)
        kill(pid_t(pid_), SIGCONT);
}


}  // namespace qvtest
