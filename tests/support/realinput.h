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

// Handles events for about `ms` milliseconds after the display has taken
// what was sent so far.
void settle(int ms = 60);

// Handles events until `done` answers true; false after `timeoutMs`. The
// default is long because a wait ends as soon as its state holds: only a
// fault waits it out, while a machine busy with a parallel build can take
// seconds to map and activate a window.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 15000);

// Waits until `top` is shown, mapped and is the window the window manager
// gave the keyboard to, raising it first. False when that never happens.
bool waitForActive(wxTopLevelWindow& top, int timeoutMs = 15000);

// The pointer moved onto `where`, a point in `window`'s client area.
void moveTo(wxWindow& window, const wxPoint& where);
// A click, a double click, a button pressed or released where the pointer
// is; buttons are wxMOUSE_BTN_LEFT, _MIDDLE, _RIGHT.
void clickAt(wxWindow& window, const wxPoint& where, int button = 1);
void doubleClickAt(wxWindow& window, const wxPoint& where);
// A click in the middle of the tool `id` of `tools`, where the toolkit
// shows it; false when the toolkit shows no such tool.
bool clickTool(wxToolBar& tools, int id);
// A click in the middle of a toolkit widget shown on the screen (a menu's
// item, which has no window of wx's), after `ms` of the pointer over it.
void clickWidget(GtkWidget* widget, int ms = 50);
void pressButton(int button = 1);
void releaseButton(int button = 1);
// The mouse wheel turned by `clicks` notches (positive: away from the user,
// scrolling up) with the pointer at `where`; with `shift`, Shift is held.
void wheelAt(wxWindow& window, const wxPoint& where, int clicks, bool shift = false);

// A key pressed and released, with modifiers held (wxMOD_CONTROL,
// wxMOD_SHIFT, wxMOD_ALT); key codes are wx's (WXK_ESCAPE, 'A', ...).
void pressKey(int keyCode, int modifiers = 0);
// Plain text typed into whatever holds the focus.
void typeText(const std::string& text);

// The window whose toolkit widget really holds the keyboard focus in the
// active top-level window, or null when none does. Unlike
// wxWindow::FindFocus(), which answers what wx last asked for, this is where
// the next key goes.
wxWindow* realFocus();

// A description of where the keyboard focus really is and where wx believes
// it is, for failure messages.
std::string describeFocus();

}  // namespace qvtest

// Fails the test when real input cannot be sent: a REALINPUT test program run
// without its window manager would prove nothing.
#define QV_REQUIRE_REAL_INPUT()                                                      \
    ASSERT_TRUE(::qvtest::realInputAvailable())                                      \
        << "real input needs the window manager the test program's ctest entry " \
           "starts (qv_test ... REALINPUT)"
