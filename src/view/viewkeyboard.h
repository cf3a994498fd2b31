// Where the keys go in a project window. The window remembers which of its
// controls last held the keyboard, and gives the keys back to it whenever
// the window comes back to the user: a click on its tab, a preview or a
// dialog closed over it. A control that has gone, is hidden or disabled
// gives way to the window's home (the table, or the chart in the network
// view), so the next key always lands on something the user sees.
#pragma once

#include <functional>

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/weakref.h>
#include <wx/window.h>

class wxChildFocusEvent;
class wxIdleEvent;

class ViewKeyboard : public wxEventFilter {
public:
    // `home` names the control that takes the keys when no remembered one
    // can; it may answer null while the window has none.
    ViewKeyboard(wxWindow& frame, std::function<wxWindow*()> home);
    ~ViewKeyboard();
    ViewKeyboard(const ViewKeyboard&) = delete;
    ViewKeyboard& operator=(const ViewKeyboard&) = delete;

    // The control the keys go back to: the remembered one while it can
    // take them, else the home.
    wxWindow* target() const;
    // Gives the keys to target() now.
    void restore();
    // Gives them once the events on their way have been handled: the
    // toolkit hands the keys to the tab bar on a tab click and to the first
    // field on an activation, after the program heard of the switch; a
    // project opens behind its modal "Loading Project" window, which
    // disables this one for a while. What takes the keys until then is not
    // remembered.
    void restoreSoon() { restoring_ = true; }
    // Forgets the remembered control: the home takes the keys next.
    void forget() { last_ = nullptr; }

    // Presses and releases of the mouse on the window's controls, before
    // they are handled.
    int FilterEvent(wxEvent& event) override;

private:
    void onChildFocus(wxChildFocusEvent& event);
    void onIdle(wxIdleEvent& event);
    // Remembers the control of the frame the toolkit has just given the
    // keys, or has them go back when it is one without a keyboard role.
    void noteFocus();
    // Whether the window is the active one and the toolkit holds its keys
    // nowhere: on no control, or on one that went hidden or disabled.
    bool keysLost() const;

    wxWindow& frame_;
    std::function<wxWindow*()> home_;
    wxWeakRef<wxWindow> last_;
    bool restoring_ = false;
    // A button is down on a window of the frame that had no keyboard role
    // when it was pressed.
    bool passivePress_ = false;
    wxWeakRef<wxWindow> pressed_;
};

// A window of the program's own that the user types into as a whole (the
// activity table, the chart): it takes the keys itself, not through a
// control inside it. The toolkit tells as much of these (takesKeys); the
// mark says it where a window's keys come another way.
class KeyboardWindow {
public:
    virtual ~KeyboardWindow() = default;
};

// Whether `window` itself acts on the keys typed while it holds them, as
// the toolkit has it. A control of the toolkit's own does when the toolkit
// lets it, or one of its own parts, take the focus (a field, a button, a
// choice, a check box, a list); a window of wx's or of the program's does
// when it handles key presses itself (a handler of key-down or char of its
// own) and the toolkit lets it take the focus, or it has taken the focus
// itself (the rows of a field list, taking them at a click). Labels, and
// panels, splitters and headers that handle no keys or leave the focus to
// their controls, do not.
bool takesKeys(const wxWindow& window);

// Whether the user types into `window`: it takes the keys (takesKeys) or
// lies inside a window that does, or it is a part of a composite control
// (a date picker, a list with its header) whose parts take them, or it is
// a KeyboardWindow. Panels, splitters, labels and the windows that only
// draw (column headers, the timescale, the graph) have no keyboard role.
bool hasKeyboardRole(const wxWindow* window);

// Whether `window` can hold the keys for the user: shown on the screen
// and enabled.
bool canHoldKeys(const wxWindow* window);

// The window of `frame` the keys are on as the toolkit holds them: the
// deepest one whose widget holds the focus. Null when the keys are outside
// `frame`, or nowhere.
wxWindow* keysHolder(wxWindow& frame);

// Whether `command` was typed into `frame`'s window as `key`, the key of
// its menu item, pressed wherever the keys are: not the item chosen in its
// menu (by the mouse, or by Return or its letter in the open menu), a tool
// of the toolbar, or a control that sends the command itself (a button of
// a pane).
bool typedAsKey(const wxEvent& command, const wxWindow& frame, const wxAcceleratorEntry& key);

// Runs the command that the menus of the nearest frame with menus above
// `from` give `key` (pressed without modifiers), or that frame's own
// accelerators where no item shows the key, as a choice of its item:
// a project window's function keys, from a control of one of its panes (a
// pane floated out of the window too) whose own use of the key would take
// it from the window. False, doing nothing, when neither has that key, or
// `from` is in a dialog, whose window behind has menus that are not its
// own.
bool runMenuKey(wxWindow& from, const wxKeyEvent& key);

// The same for a key held with Ctrl (and Shift), as a pane floated out of
// the window needs for the window's shortcuts (Ctrl+S, Ctrl+W, ...): the
// keys a control edits or moves with itself (Ctrl+A, C, V, X, the arrows,
// Home, End, Delete, BackSpace, Insert, Tab, Return) stay the control's,
// and a key with Alt is a mnemonic, never a shortcut. False, doing
// nothing, for those and for a key no menu item shows.
bool runMenuShortcut(wxWindow& from, const wxKeyEvent& key);

// Gives `window` the keyboard, asking the toolkit even where wx believes
// it is there already. A text field keeps its caret and selection (the
// toolkit would select its whole text, which the next key would replace).
void giveKeysTo(wxWindow& window);
