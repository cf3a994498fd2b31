// Keeping the keyboard on a live control. When the control that holds the
// focus is disabled or hidden, the toolkit takes the focus from it and gives
// it to nothing: the dialog is then left with the keyboard nowhere, and even
// Escape is dead until Tab. The same happens when a dialog opened from
// another one closes and the control that opened it has been disabled
// meanwhile (a button that needs a selection the nested dialog took away),
// and to a window disabled for a while by a progress display.
//
// Wherever a control may be disabled or hidden while it holds the keys (a
// button that disables itself, a button row refreshed after the selection
// changed), enable or show it through enableKeepingFocus or
// showKeepingFocus, naming the control the keys should go to instead: the
// list or table the button acts on. After a nested dialog, returnFocus.
// enableKeepingFocus also brings a control enabled again back among the
// stops of Tab. Around a progress display that disables every window,
// KeepFocusOfWindows.
//
// Header only, so that every library with windows can use it.
#pragma once

#include <functional>
#include <vector>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace focusdetail {

// The toolkit's own record of which widget of a top-level window has the
// focus. It is kept per top-level window, also while another window (a
// nested dialog) is active, and it changes as soon as a control is given
// the focus; wxWindow::FindFocus() answers what wx last asked for instead,
// which may not have happened yet, or names a control of another window.
// The calls are looked up in the toolkit the program runs on, which the
// libraries are not built against.
inline void* toolkitFocusOf(const wxWindow& top, bool& known)
{
    known = false;
#ifdef __WXGTK__
    using WindowFocus = void* (*)(void*);
    static const auto windowFocus =
        reinterpret_cast<WindowFocus>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
    if (windowFocus && top.m_widget) {
        known = true;
        return windowFocus(top.m_widget);
    }
#else
    (void)top;
#endif
    return nullptr;
}

inline bool widgetWithin(void* widget, const wxWindow& window)
{
#ifdef __WXGTK__
    using IsAncestor = int (*)(void*, void*);
    static const auto isAncestor =
        reinterpret_cast<IsAncestor>(dlsym(RTLD_DEFAULT, "gtk_widget_is_ancestor"));
    if (!widget || !window.m_widget)
        return false;
    return widget == window.m_widget || (isAncestor && isAncestor(widget, window.m_widget));
#else
    (void)widget;
    (void)window;
    return false;
#endif
}

inline bool within(const wxWindow* window, const wxWindow* outer)
{
    for (const wxWindow* w = window; w; w = w->GetParent())
        if (w == outer)
            return true;
    return false;
}

}  // namespace focusdetail

// Whether the focus of `window`'s top-level window is on `window` or on a
// control inside it, as the toolkit holds it: this is where the next key
// goes once that top-level window is active.
inline bool holdsFocus(const wxWindow* window)
{
    if (!window)
        return false;
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window));
    bool known = false;
    void* widget = top ? focusdetail::toolkitFocusOf(*top, known) : nullptr;
    if (known)
        return focusdetail::widgetWithin(widget, *window);
    return focusdetail::within(wxWindow::FindFocus(), window);
}

namespace focusdetail {

// Whether `window` is shown and enabled, so that it could take the keys.
inline bool live(const wxWindow* window)
{
    return window && !window->IsBeingDeleted() && window->IsShownOnScreen() &&
           window->IsEnabled();
}

// Gives `window` the focus; true when it (or a control inside it: a panel
// or a composite control passes the focus on) really holds it afterwards.
inline bool take(wxWindow* window, const wxWindow* avoid)
{
    if (!live(window) || within(window, avoid))
        return false;
    window->SetFocus();
    return holdsFocus(window) && !holdsFocus(avoid);
}

// The first control of `window`'s tree, in tab order, that takes the focus,
// `avoid` and what lies inside it left out.
inline bool takeFirst(wxWindow* window, const wxWindow* avoid)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || within(child, avoid) || !child->IsShownOnScreen() ||
            !child->IsEnabled())
            continue;
        if (child->GetChildren().empty()
                ? child->AcceptsFocusFromKeyboard() && take(child, avoid)
                : takeFirst(child, avoid))
            return true;
    }
    return false;
}

// Gives `window` back the focus it held: a panel that held the keys itself
// (the rows of a list) takes them itself, where its SetFocus would hand
// them on to its first control.
inline bool takeBack(wxWindow* window, const wxWindow* avoid)
{
    auto* panel = dynamic_cast<wxPanel*>(window);
    if (!panel || !live(window) || within(window, avoid))
        return take(window, avoid);
    panel->SetCanFocus(true);
    panel->SetFocusIgnoringChildren();
    return holdsFocus(window) && !holdsFocus(avoid);
}

inline void returnFocus(wxWindow* first, wxWindow* second, const wxWindow* avoid)
{
    if (takeBack(first, avoid) || take(second, avoid))
        return;
    const wxWindow* anchor = first ? first : second ? second : avoid;
    if (wxWindow* top = anchor ? wxGetTopLevelParent(const_cast<wxWindow*>(anchor)) : nullptr)
        takeFirst(top, avoid);
}

}  // namespace focusdetail

// Gives the focus to `opener` when it can still take it, else to
// `fallback`, else to the first control of `opener`'s dialog that can.
inline void returnFocus(wxWindow* opener, wxWindow* fallback)
{
    focusdetail::returnFocus(opener, fallback, nullptr);
}

// Before a refusal's message box: the keys go to `field`, the control the
// message names, so that the box gives them back there and the user's next
// key corrects it. A field on a page of a book control not shown brings
// its page up first. A field that cannot take them (disabled, gone) hands
// them to the first control of its window that can: never to nothing.
inline void keysToNamedField(wxWindow* field)
{
    if (!field)
        return;
    for (wxWindow* page = field; page && !page->IsTopLevel(); page = page->GetParent()) {
        auto* book = dynamic_cast<wxBookCtrlBase*>(page->GetParent());
        if (!book)
            continue;
        const int index = book->FindPage(page);
        if (index != wxNOT_FOUND && index != book->GetSelection())
            book->SetSelection(std::size_t(index));
    }
    focusdetail::returnFocus(field, nullptr, nullptr);
}

// Before `control` is disabled or hidden: when it holds the focus, the
// focus moves to `fallback`, else to the first other control of its dialog
// that can take it, so that it is not lost with the control.
inline void moveFocusOff(wxWindow* control, wxWindow* fallback)
{
    if (control && holdsFocus(control))
        focusdetail::returnFocus(fallback, nullptr, control);
}

// The toolkit keeps, for each window with children, the chain of its
// controls that Tab goes through, made when the children change and left
// as it is when a control is enabled: a composite control (a date picker)
// that was disabled then stays out of it, and Tab passes it by. Its chain,
// and its parent's, are made again at the next idle time.
inline void rejoinTabOrder(wxWindow* control)
{
#ifdef __WXGTK__
    if (!control)
        return;
    if (wxWindow* parent = control->GetParent())
        parent->m_dirtyTabOrder = true;
    const std::function<void(wxWindow*)> mark = [&mark](wxWindow* window) {
        window->m_dirtyTabOrder = true;
        for (wxWindow* child : window->GetChildren())
            mark(child);
    };
    mark(control);
#else
    (void)control;
#endif
}

// The toolkit leaves a window out of its parent's chain when, as the chain
// was made, nothing inside it could take the keys: a list made empty, whose
// first row's controls come later, stays out, and Tab passes it by even
// once it holds controls. The chains of `control`, of what lies inside it,
// and of every window above it up to its top-level window are made again at
// the next idle time.
inline void rejoinTabOrderToTop(wxWindow* control)
{
#ifdef __WXGTK__
    if (!control)
        return;
    rejoinTabOrder(control);
    for (wxWindow* w = control->GetParent(); w; w = w->GetParent()) {
        w->m_dirtyTabOrder = true;
        if (w->IsTopLevel())
            break;
    }
    wxWakeUpIdle();
#else
    (void)control;
#endif
}

// Whether the focus `event` reports came from another control of the same
// top-level window as `window`: the user's Tab or click, or the program
// moving the keys inside that window. The focus a window gives its first
// control as it opens, or gets back when a dialog it opened closes, comes
// from another window (or from none).
inline bool focusMovedWithin(const wxFocusEvent& event, const wxWindow* window)
{
    const wxWindow* from = event.GetWindow();
    if (!from || !window)
        return false;
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window));
    return top && wxGetTopLevelParent(const_cast<wxWindow*>(from)) == top;
}

// Enables or disables `control`; the keys it holds go to `fallback` first,
// and once enabled Tab reaches it.
inline void enableKeepingFocus(wxWindow* control, bool enable, wxWindow* fallback)
{
    if (!control)
        return;
    if (!enable)
        moveFocusOff(control, fallback);
    const bool was = control->IsThisEnabled();
    control->Enable(enable);
    if (enable && !was)
        rejoinTabOrder(control);
}

// Shows or hides `control`; the keys it holds go to `fallback` first.
inline void showKeepingFocus(wxWindow* control, bool show, wxWindow* fallback)
{
    if (!control)
        return;
    if (!show)
        moveFocusOff(control, fallback);
    control->Show(show);
}

namespace focusdetail {

// The deepest window of `window`'s tree that holds `widget`.
inline wxWindow* windowHolding(wxWindow& window, void* widget)
{
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel() && widgetWithin(widget, *child))
            return windowHolding(*child, widget);
    return &window;
}

// Gives `widget` the focus of `top` as the toolkit holds it, without
// making `top` active.
inline void setToolkitFocus(wxWindow& top, void* widget)
{
#ifdef __WXGTK__
    using SetFocus = void (*)(void*, void*);
    static const auto setFocus =
        reinterpret_cast<SetFocus>(dlsym(RTLD_DEFAULT, "gtk_window_set_focus"));
    if (setFocus && top.m_widget)
        setFocus(top.m_widget, widget);
#else
    (void)top;
    (void)widget;
#endif
}

}  // namespace focusdetail

// A window laid out anew (its panes unsplit and split again) hides its
// controls for a moment, and the toolkit moves the keys one of them holds
// on to another window, or to none. While this lives, the control inside
// `window` that holds the keys is remembered; afterwards it gets them back
// when it is still shown and enabled.
class KeepKeysWithin {
public:
    explicit KeepKeysWithin(wxWindow& window)
    {
        const wxWindow* top = wxGetTopLevelParent(&window);
        bool known = false;
        void* widget = top ? focusdetail::toolkitFocusOf(*top, known) : nullptr;
        if (widget && focusdetail::widgetWithin(widget, window))
            control_ = focusdetail::windowHolding(window, widget);
    }
    ~KeepKeysWithin()
    {
        wxWindow* control = control_.get();
        if (control && focusdetail::live(control) && !holdsFocus(control))
            control->SetFocus();
    }
    KeepKeysWithin(const KeepKeysWithin&) = delete;
    KeepKeysWithin& operator=(const KeepKeysWithin&) = delete;

private:
    wxWeakRef<wxWindow> control_;
};

// Something that disables every window of the program for a while (a
// progress display that keeps the user out while a file is read) leaves
// each of them with the keys nowhere: the toolkit takes the focus from a
// control as it is disabled and does not give it back. While this lives,
// the control that held the keys in each top-level window is remembered;
// afterwards every window left without a focus gets them back there, when
// that control is still shown and enabled. A window that is not active
// gets them for when it is next activated.
class KeepFocusOfWindows {
public:
    KeepFocusOfWindows()
    {
        for (wxWindow* top : wxTopLevelWindows) {
            bool known = false;
            void* widget = focusdetail::toolkitFocusOf(*top, known);
            if (!widget)
                continue;
            wxWindow* control = focusdetail::windowHolding(*top, widget);
            if (control != top)
                kept_.push_back({top, control, widget});
        }
    }
    ~KeepFocusOfWindows()
    {
        for (const Kept& kept : kept_) {
            wxWindow* top = kept.top.get();
            wxWindow* control = kept.control.get();
            if (!top || !control || !focusdetail::live(control))
                continue;
            bool known = false;
            if (focusdetail::toolkitFocusOf(*top, known) || !known)
                continue;
            auto* window = dynamic_cast<wxTopLevelWindow*>(top);
            if (window && window->IsActive())
                control->SetFocus();
            else
                focusdetail::setToolkitFocus(*top, kept.widget);
        }
    }
    KeepFocusOfWindows(const KeepFocusOfWindows&) = delete;
    KeepFocusOfWindows& operator=(const KeepFocusOfWindows&) = delete;

private:
    struct Kept {
        wxWeakRef<wxWindow> top;
        wxWeakRef<wxWindow> control;
        void* widget;
    };
    std::vector<Kept> kept_;
};
