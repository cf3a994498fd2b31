#include "view/viewkeyboard.h"

#include <functional>
#include <memory>
#include <set>

#include <gtk/gtk.h>
#include <wx/control.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

#include "view/mouseaction.h"
#include "widgets/focusreturn.h"

namespace {

bool insideOf(const wxWindow* window, const wxWindow& outer)
{
    for (const wxWindow* w = window; w; w = w->GetParent())
        if (w == &outer)
            return true;
    return false;
}

// The handlers a window keeps for its own events: its class's table and
// those bound to it. wx keeps both to itself; a member pointer named
// through a class of ours reads them without touching anything else.
struct HandlerTables : wxEvtHandler {
    static auto classTable() { return &HandlerTables::GetEventTable; }
    static auto bound() { return &HandlerTables::m_dynamicEvents; }
};

bool isKeyPress(int type)
{
    return type == wxEVT_KEY_DOWN || type == wxEVT_CHAR;
}

// Whether the window handles key presses itself. A frame's char hook sees
// the keys of every window inside it and counts for none of them.
bool handlesKeyPresses(const wxWindow& window)
{
    for (const wxEventTable* table = (window.*HandlerTables::classTable())(); table;
         table = table->baseTable)
        for (const wxEventTableEntry* entry = table->entries; entry->m_fn; ++entry)
            if (isKeyPress(entry->m_eventType))
                return true;
    if (const auto* bound = window.*HandlerTables::bound())
        for (const wxDynamicEventTableEntry* entry : *bound)
            if (entry && isKeyPress(entry->m_eventType))
                return true;
    return false;
}

struct FocusableSearch {
    const std::set<GtkWidget*>* others;
    bool found = false;
};

void searchFocusable(GtkWidget* widget, gpointer data)
{
    auto& search = *static_cast<FocusableSearch*>(data);
    if (search.found || search.others->count(widget))
        return;
    if (gtk_widget_get_can_focus(widget)) {
        search.found = true;
        return;
    }
    // Internal children too: the button of a choice, the text view of a
    // multi-line field.
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), searchFocusable, data);
}

// Whether the toolkit lets the widget of a control of its own, or one of
// the control's own parts, take the focus; windows of wx inside it count
// for themselves.
bool toolkitFocusable(const wxWindow& control)
{
    if (!control.m_widget)
        return false;
    std::set<GtkWidget*> others;
    for (const wxWindow* child : control.GetChildren())
        if (child->m_widget)
            others.insert(child->m_widget);
    FocusableSearch search{&others};
    searchFocusable(control.m_widget, &search);
    return search.found;
}

// Whether the toolkit holds the keys of the window's top-level window on
// the window's own widget, not on a control inside it.
bool ownsFocus(const wxWindow& window)
{
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
    if (!top || !top->m_widget || !GTK_IS_WINDOW(top->m_widget))
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->m_widget));
    return focus && (focus == window.m_wxwindow || focus == window.m_widget);
}

// A control made of parts (a date picker, a list with its header, a pair
// of a lock and a field) whose parts take the keys.
bool partsTakeKeys(const wxWindow& window)
{
    for (const wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel() && (takesKeys(*child) || partsTakeKeys(*child)))
            return true;
    return false;
}

bool compositeControl(const wxWindow& window)
{
    return window.m_wxwindow && dynamic_cast<const wxControl*>(&window) && partsTakeKeys(window);
}

// The key code wx gives the key the toolkit names `keyval` in a menu's
// accelerator: a letter or a sign as its capital, the function and editing
// keys as wx's own; 0 for any other.
int keyCodeOf(guint keyval)
{
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24)
        return WXK_F1 + int(keyval - GDK_KEY_F1);
    switch (keyval) {
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete:
            return WXK_DELETE;
        case GDK_KEY_Insert:
        case GDK_KEY_KP_Insert:
            return WXK_INSERT;
        case GDK_KEY_BackSpace:
            return WXK_BACK;
        default:
            break;
    }
    const gunichar character = gdk_keyval_to_unicode(gdk_keyval_to_upper(keyval));
    return character > ' ' && character < 0x7f ? int(character) : 0;
}

// Whether the key pressed is the one that writes `code` (a letter or a sign
// of a menu's accelerator). Under a layout that writes no Latin letters
// (Cyrillic, Greek) the key writes a letter of its own, and the toolkit
// matches the accelerator by the key itself: the key that writes `code` in
// another layout of the keyboard. So is it matched here.
bool pressedKeyWrites(const GdkEventKey& key, int code)
{
    if (const int written = keyCodeOf(key.keyval); written != 0)
        return written == code;
    if (code <= ' ' || code >= 0x7f)
        return false;
    const guint keyval = gdk_unicode_to_keyval(gunichar(g_ascii_tolower(gchar(code))));
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(key.window));
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (!gdk_keymap_get_entries_for_keyval(keymap, keyval, &keys, &count))
        return false;
    bool same = false;
    for (gint i = 0; i < count && !same; ++i)
        same = keys[i].keycode == key.hardware_keycode;
    g_free(keys);
    return same;
}

}  // namespace

ViewKeyboard::ViewKeyboard(wxWindow& frame, std::function<wxWindow*()> home)
    : frame_(frame), home_(std::move(home))
{
    frame_.Bind(wxEVT_CHILD_FOCUS, &ViewKeyboard::onChildFocus, this);
    frame_.Bind(wxEVT_IDLE, &ViewKeyboard::onIdle, this);
    wxEvtHandler::AddFilter(this);
}

ViewKeyboard::~ViewKeyboard()
{
    wxEvtHandler::RemoveFilter(this);
    frame_.Unbind(wxEVT_CHILD_FOCUS, &ViewKeyboard::onChildFocus, this);
    frame_.Unbind(wxEVT_IDLE, &ViewKeyboard::onIdle, this);
}

int ViewKeyboard::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    const bool press = type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
                       type == wxEVT_MIDDLE_DOWN || type == wxEVT_LEFT_DCLICK ||
                       type == wxEVT_RIGHT_DCLICK || type == wxEVT_MIDDLE_DCLICK;
    const bool release = type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP;
    if (press) {
        // The toolkit gives a window pressed with the left button the focus
        // unless a handler of the press takes it; a panel passes it on to
        // its first control, the frame (under the panes' captions and
        // sashes) to a pane's control.
        auto* pressed = dynamic_cast<wxWindow*>(event.GetEventObject());
        pressed_ = pressed;
        if (pressed && insideOf(pressed, frame_))
            passivePress_ = !hasKeyboardRole(pressed);
        else
            passivePress_ = false;
    } else if (release && passivePress_) {
        passivePress_ = false;
        // A window that takes the keys itself only once it holds them (the
        // rows of a field list, which take them at a click on a row) has
        // its role now.
        if (wxWindow* pressed = pressed_.get(); pressed && hasKeyboardRole(pressed)) {
            noteFocus();
            return Event_Skip;
        }
        // The keys go back before the release is handled: a menu or a
        // window it opens returns them there.
        if (wxWindow* window = target(); window && !holdsFocus(window))
            restore();
    }
    return Event_Skip;
}

void ViewKeyboard::onIdle(wxIdleEvent& event)
{
    event.Skip();
    // Waits while no control can take the keys: the window is hidden
    // behind another tab or disabled under a modal window.
    if (restoring_ && target())
        restore();
    // Whatever took the keys with it (a pane closed or a control hidden
    // or disabled while it held them, a window laid out anew), the next
    // key must not go nowhere, or to the first control the toolkit finds
    // for an arrow key.
    else if (!passivePress_ && keysLost() && target())
        restore();
}

bool ViewKeyboard::keysLost() const
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&frame_));
    if (!top || !top->m_widget || !GTK_IS_WINDOW(top->m_widget) || !top->IsActive())
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->m_widget));
    return !focus || !gtk_widget_is_visible(focus) || !gtk_widget_is_sensitive(focus);
}

void ViewKeyboard::onChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    // A press on a window without a keyboard role moved the keys; they go
    // back when it is released.
    if (restoring_ || passivePress_)
        return;
    noteFocus();
}

void ViewKeyboard::noteFocus()
{
    // The control itself is the one wx has just given the focus; a focus
    // event names the child of the frame on the way.
    wxWindow* focused = wxWindow::FindFocus();
    if (!insideOf(focused, frame_))
        return;
    // A window the user does not type into (a column header, the
    // timescale, a splitter, the graph, a pane's caption on the frame, a
    // panel that parks the keys on their way into the window) takes the
    // keys from a click or from the toolkit's own moves, and the next key
    // would be lost there: they go back to the control that held them.
    if (!hasKeyboardRole(focused)) {
        restoring_ = true;
        return;
    }
    last_ = focused;
}

wxWindow* ViewKeyboard::target() const
{
    // Behind another project's tab the window holds no keys.
    if (auto* child = dynamic_cast<wxMDIChildFrame*>(&frame_)) {
        wxMDIParentFrame* main = child->GetMDIParent();
        if (main && main->GetActiveChild() != child)
            return nullptr;
    }
    wxWindow* last = last_.get();
    if (canHoldKeys(last))
        return last;
    wxWindow* home = home_ ? home_() : nullptr;
    return canHoldKeys(home) ? home : nullptr;
}

void ViewKeyboard::restore()
{
    restoring_ = false;
    if (wxWindow* window = target()) {
        giveKeysTo(*window);
        last_ = window;
    }
}

bool takesKeys(const wxWindow& window)
{
    if (window.IsTopLevel())
        return false;
    // A control of the toolkit's own: the toolkit handles its keys.
    if (!window.m_wxwindow)
        return toolkitFocusable(window);
    if (!handlesKeyPresses(window))
        return false;
    // A panel that handles keys but hands the focus to its controls has
    // the toolkit's focus switched off; one that takes the keys itself at a
    // click switches it on for the moment and holds them.
    return gtk_widget_get_can_focus(window.m_wxwindow) || ownsFocus(window);
}

bool hasKeyboardRole(const wxWindow* window)
{
    for (const wxWindow* w = window; w && !w->IsTopLevel(); w = w->GetParent()) {
        if (compositeControl(*w) || dynamic_cast<const KeyboardWindow*>(w))
            return true;
        // A control of the toolkit's own holding windows of wx (the tabs of
        // a notebook around its pages) takes the keys for itself, not for
        // them.
        if (takesKeys(*w) && (w == window || w->m_wxwindow))
            return true;
    }
    return false;
}

bool canHoldKeys(const wxWindow* window)
{
    if (!window || !window->IsShownOnScreen())
        return false;
    // Up to the main window: a modal window disables the main window, and
    // the project window counts as a top-level window of its own.
    for (const wxWindow* w = window; w; w = w->GetParent())
        if (!w->IsThisEnabled())
            return false;
    return true;
}

wxWindow* keysHolder(wxWindow& frame)
{
    const wxWindow* top = wxGetTopLevelParent(&frame);
    if (!top || !top->m_widget || !GTK_IS_WINDOW(top->m_widget) || !frame.m_widget)
        return nullptr;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->m_widget));
    if (!focus || (focus != frame.m_widget && !gtk_widget_is_ancestor(focus, frame.m_widget)))
        return nullptr;
    return focusdetail::windowHolding(frame, focus);
}

bool typedAsKey(const wxEvent& command, const wxWindow& frame, const wxAcceleratorEntry& key)
{
    // A control that sends a command names itself; an item of a menu does
    // not.
    if (dynamic_cast<wxWindow*>(command.GetEventObject()))
        return false;
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&frame));
    if (!top || !top->m_widget)
        return false;
    GdkEvent* current = gtk_get_current_event();
    if (!current)
        return false;
    bool typed = false;
    if (current->type == GDK_KEY_PRESS && current->key.window &&
        gdk_window_get_toplevel(current->key.window) == gtk_widget_get_window(top->m_widget)) {
        // The item's own key, not Return or its letter in the open menu.
        const guint state = current->key.state;
        const int flags = ((state & GDK_CONTROL_MASK) ? wxACCEL_CTRL : 0) |
                          ((state & GDK_SHIFT_MASK) ? wxACCEL_SHIFT : 0) |
                          ((state & GDK_MOD1_MASK) ? wxACCEL_ALT : 0);
        typed = flags == (key.GetFlags() & (wxACCEL_CTRL | wxACCEL_SHIFT | wxACCEL_ALT)) &&
                pressedKeyWrites(current->key, key.GetKeyCode());
    }
    gdk_event_free(current);
    return typed;
}

namespace {

// Runs the command of the menu item (or the frame's own accelerator) that
// `flags` and the key's code name.
bool runMenuKeyWith(wxWindow& from, const wxKeyEvent& key, int flags);

}  // namespace

bool runMenuKey(wxWindow& from, const wxKeyEvent& key)
{
    if (key.HasAnyModifiers())
        return false;
    return runMenuKeyWith(from, key, wxACCEL_NORMAL);
}

bool runMenuShortcut(wxWindow& from, const wxKeyEvent& key)
{
    if (!key.ControlDown() || key.AltDown() || key.MetaDown())
        return false;
    switch (key.GetKeyCode()) {
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_HOME:
    case WXK_END:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_DELETE:
    case WXK_BACK:
    case WXK_INSERT:
    case WXK_TAB:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        return false;
    default:
        break;
    }
    return runMenuKeyWith(from, key, wxACCEL_CTRL | (key.ShiftDown() ? wxACCEL_SHIFT : 0));
}

namespace {

bool runMenuKeyWith(wxWindow& from, const wxKeyEvent& key, int flags)
{
    // The nearest frame with menus: a project's window is a child frame of
    // the main window, with menus of its own; a pane floated out of it is a
    // frame of its own without menus, whose keys are still the project
    // window's. A dialog has none.
    wxFrame* frame = nullptr;
    for (wxWindow* w = &from; w && !frame; w = w->GetParent()) {
        auto* nearest = dynamic_cast<wxFrame*>(w);
        if (nearest && nearest->GetMenuBar())
            frame = nearest;
        else if (!nearest && w->IsTopLevel())
            break;
    }
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar)
        return false;
    std::function<int(wxMenu&)> find = [&](wxMenu& menu) {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            if (wxMenu* sub = item->GetSubMenu()) {
                if (const int id = find(*sub); id != wxID_NONE)
                    return id;
                continue;
            }
            const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            if (accel && accel->GetKeyCode() == key.GetKeyCode() &&
                accel->GetFlags() == flags && item->IsEnabled())
                return item->GetId();
        }
        return int(wxID_NONE);
    };
    int id = wxID_NONE;
    for (std::size_t i = 0; i < bar->GetMenuCount() && id == wxID_NONE; ++i)
        id = find(*bar->GetMenu(i));
    // A key of the window's own that no item shows (F9 for Schedule Now).
    if (id == wxID_NONE && frame->GetAcceleratorTable()->IsOk())
        if (const int command = frame->GetAcceleratorTable()->GetCommand(key); command != -1)
            id = command;
    if (id == wxID_NONE)
        return false;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(command);
    return true;
}

}  // namespace

void giveKeysTo(wxWindow& window)
{
    if (auto* entry = dynamic_cast<wxTextEntry*>(&window)) {
        long from = 0, to = 0;
        entry->GetSelection(&from, &to);
        const long caret = entry->GetInsertionPoint();
        window.SetFocus();
        if (from != to)
            entry->SetSelection(from, to);
        else
            entry->SetInsertionPoint(caret);
        return;
    }
    if (auto* panel = dynamic_cast<wxPanel*>(&window)) {
        takeKeyboardFor(*panel);
        return;
    }
    window.SetFocus();
}
