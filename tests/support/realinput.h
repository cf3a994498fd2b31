// Real input for GUI tests: X events sent through the XTest extension, as
// the user's mouse and keyboard send them, so that the toolkit's focus,
// sensitivity, mouse capture and scrolling stand between the test and the
// program as they stand between the user and it.
//
// Test programs that use it are declared with `qv_test(... GUI REALINPUT
// ...)`: they run on a display of their own with a window manager, so the
// keyboard focus behaves as on a desktop (without one, keys go wherever the
// pointer happens to be).
#pragma once

#include <functional>
#include <string>

#include <wx/gdicmn.h>

class wxToolBar;
class wxTopLevelWindow;
class wxWindow;

typedef struct _GtkWidget GtkWidget;

namespace qvtest {

// Whether real input can be used here: a window manager runs on the display
// (the test program was declared REALINPUT). Tests skip themselves without.
bool realInputAvailable();

// Hands the toolkit its pending events and its idle time once (idle time is
// when a generic list lays out its rows and asks to be painted).
void handleEvents();

// Handles events until the program is quiet: what was sent to the display
// so far has reached it, every event pending and every event posted in turn
// has run, and each shown window has drawn the frame that follows (laid out
// and painted). Effects that need another process (the window manager
// mapping, activating or placing a window) are no part of it: wait for them
// with waitUntil or waitForActive.
void waitForQuiet();

// For a check that something does NOT happen: events are handled for `ms`
// milliseconds after the program is quiet, as long as it would take to do
// it (the toolkit presses a default button a quarter of a second after
// Enter; another process, the window manager, may answer late). Never a
// wait for what must happen: wait for that with waitUntil.
void watchFor(int ms);

// A fixed wait: events handled for about `ms` milliseconds. A time stands
// in for an event and fails when the machine is busy; wait for the state
// that is needed instead (waitUntil, waitForActive, waitForQuiet).
[[deprecated("wait for the state needed: waitUntil, waitForActive or waitForQuiet")]] void
settle(int ms = 60);

// Handles events until `done` answers true; false after `timeoutMs`. The
// default is long because a wait ends as soon as its state holds: only a
// fault waits it out, while a machine busy with a parallel build can take
// seconds to map and activate a window. Between events the wait sleeps
// until the next one comes.
[[nodiscard]] bool waitUntil(const std::function<bool()>& done, int timeoutMs = 15000);

// Waits until `top` is shown, mapped and is the window the window manager
// gave the keyboard to, raising it first, and then until the program is
// quiet. False when that never happens.
[[nodiscard]] bool waitForActive(wxTopLevelWindow& top, int timeoutMs = 15000);

// Waits until the top-level window holding `window` is mapped where the
// window manager put it (a window floated out of its frame, a dialog that is
// not made active), then until the program is quiet. False when it never is.
[[nodiscard]] bool waitForMapped(wxWindow& window, int timeoutMs = 15000);

// Each function below that sends input returns once the program has had
// it: the events have reached the program (a click passes the window
// manager first) and it is quiet again (waitForQuiet).

// The pointer moved onto `where`, a point in `window`'s client area, or
// onto `onScreen`, a point of the screen.
void moveTo(wxWindow& window, const wxPoint& where);
void movePointer(const wxPoint& onScreen);
// A click, a double click, a button pressed or released where the pointer
// is; buttons are wxMOUSE_BTN_LEFT, _MIDDLE, _RIGHT. A press where the one
// before was, or the one before that, first waits until twice the toolkit's
// double-click time has passed since it (as waitPastDoubleClick does): each
// click is one of its own, as a user means it; only doubleClickAt makes a
// double click. A click, a double click, a wheel turn at a point of a
// window (and a click on a tool) is aimed as a user aims: once the window
// stands where it ends (the window manager has granted what the program
// asked of it, the new size of a window fitted again as it was shown among
// it), with the pointer over that window as the toolkit tells it; a click
// that would go elsewhere fails the test, saying where it would go.
void clickAt(wxWindow& window, const wxPoint& where, int button = 1);
void doubleClickAt(wxWindow& window, const wxPoint& where);
// A click in the middle of the tool `id` of `tools`, where the toolkit
// shows it; false when the toolkit shows no such tool.
bool clickTool(wxToolBar& tools, int id);
// A click in the middle of a toolkit widget shown on the screen (a menu's
// item, which has no window of wx's), once the widget shows the pointer
// over it (a menu has chosen its item), or after `hoverMs` at most.
void clickWidget(GtkWidget* widget, int hoverMs = 2000);
void pressButton(int button = 1);
// A click where the pointer is, its press and release sent at once: the
// button is up again before the program sees it go down.
void quickClick(int button = 1);
void releaseButton(int button = 1);
// The mouse wheel turned by `clicks` notches (positive: away from the user,
// scrolling up) with the pointer at `where`; with `shift`, Shift is held.
void wheelAt(wxWindow& window, const wxPoint& where, int clicks, bool shift = false);

// Waits until the toolkit takes the next click as one of its own, not as
// the second or third of the clicks before it: twice its double-click time
// has passed since the last button this file pressed.
void waitPastDoubleClick();

// A key pressed and released, with modifiers held (wxMOD_CONTROL,
// wxMOD_SHIFT, wxMOD_ALT); key codes are wx's (WXK_ESCAPE, 'A', ...; a
// letter is its key, unshifted).
void pressKey(int keyCode, int modifiers = 0);
// The same press, sent without waiting for the program: the caller waits
// for what it does.
void sendKey(int keyCode, int modifiers = 0);
// A key (a modifier: WXK_CONTROL, WXK_SHIFT) held down, and let go.
void keyDown(int keyCode);
void keyUp(int keyCode);
// Plain text typed into whatever holds the focus.
void typeText(const std::string& text);

// Whether the desktop's file chooser `chooser` (the toolkit's dialog) takes
// Enter now: its accepting button is enabled. The chooser reads the folder
// of a typed name on a thread of its own, and takes the name only then.
bool chooserTakesEnter(GtkWidget* chooser);

// The window whose toolkit widget really holds the keyboard focus in the
// active top-level window, or null when none does. Unlike
// wxWindow::FindFocus(), which answers what wx last asked for, this is where
// the next key goes.
wxWindow* realFocus();

// A description of where the keyboard focus really is and where wx believes
// it is, for failure messages.
std::string describeFocus();

// Whether the display itself shows `top`: the window manager has framed,
// placed and mapped it. The toolkit calls a window mapped from the moment
// the program asks for it, before the window manager has done any of that.
bool shownOnDisplay(const wxTopLevelWindow& top);

// The place and size of `top`'s own window as the display has it, before
// any window manager's frame (its parent's corner is its origin).
wxRect placeOnDisplay(const wxTopLevelWindow& top);

// Waits until the window manager has done all the program has asked of it
// so far (a window's new size, which the window manager grants a moment
// later) and the program has read what it did: once the program is quiet,
// the window manager is asked a question and has answered. The toolkit
// sends a window's next size only once the last one is granted: a caller
// waiting for a window to settle asks again until a round changes nothing.
// False when it did not answer within `timeoutMs` (a display without one).
bool windowManagerCaughtUp(int timeoutMs = 5000);

// The window manager's words about `top` as it would send them while it
// frames the window: that the window stands at `place` (a synthetic
// ConfigureNotify), and that the frame drawn round it reaches `left`,
// `right`, `top` and `bottom` past it (_NET_FRAME_EXTENTS).
void sayPlaced(const wxTopLevelWindow& window, const wxRect& place);
void sayFrame(const wxTopLevelWindow& window, long left, long right, long top, long bottom);

// While it lives, the window manager of the test's display is held
// (stopped), so that a moment while it places a window lasts; it goes on
// when the hold ends, however the test ends. held() is false where the
// window manager's process is not known (a display without one).
class WindowManagerHold {
public:
    WindowManagerHold();
    ~WindowManagerHold();
    WindowManagerHold(const WindowManagerHold&) = delete;
    WindowManagerHold& operator=(const WindowManagerHold&) = delete;
    bool held() const { return pid_ > 0; }

private:
    long pid_ = 0;
};

}  // namespace qvtest

// Fails the test when real input cannot be sent: a REALINPUT test program run
// without its window manager would prove nothing.
#define QV_REQUIRE_REAL_INPUT()                                                      \
    ASSERT_TRUE(::qvtest::realInputAvailable())                                      \
        << "real input needs the window manager the test program's ctest entry " \
           "starts (qv_test ... REALINPUT)"
