#include "widgets/leavingfields.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/print.h>
#include <wx/spinctrl.h>
#include <wx/textentry.h>
#include <wx/tglbtn.h>
#include <wx/treebase.h>
#include <wx/weakref.h>

#include "widgets/controlstate.h"
#include "widgets/focusreturn.h"

namespace {

struct Watch {
    wxWindow* field = nullptr;
    // The toolkit entry the text is typed into, and its window.
    wxWindow* entryWindow = nullptr;
    GtkWidget* entry = nullptr;
    std::map<int, FieldRefusal> refusals;
    // Shown as refused, with the text it holds so.
    bool marked = false;
    wxString markedText;
    // While the watch itself puts text back.
    bool restoring = false;
    // A paste asked for in the field (its menu's Paste, Ctrl+V, the middle
    // button), whose text may come later, from another program.
    bool pasteAwaited = false;
    // While the field takes what was dropped on it.
    bool dropArriving = false;
};

std::map<const wxWindow*, std::unique_ptr<Watch>>& watches()
{
    static std::map<const wxWindow*, std::unique_ptr<Watch>> table;
    return table;
}

// What each dialog with a field that refuses its text showed before.
std::map<const wxWindow*, ControlStates>& statesBefore()
{
    static std::map<const wxWindow*, ControlStates> table;
    return table;
}

// The windows other than dialogs that keep to the rule.
std::set<const wxWindow*>& ruleWindows()
{
    static std::set<const wxWindow*> windows;
    return windows;
}

// The windows that answer the mouse themselves, whose presses the rule
// holds.
std::set<const wxWindow*>& pressAreas()
{
    static std::set<const wxWindow*> areas;
    return areas;
}

// The window of the rule `window` lies in: its dialog, or its top-level
// window when that keeps to the rule too; null otherwise.
wxWindow* dialogOf(wxWindow& window)
{
    wxWindow* top = wxGetTopLevelParent(&window);
    if (dynamic_cast<wxDialog*>(top) || ruleWindows().count(top))
        return top;
    return nullptr;
}

wxString entryText(const Watch& watch)
{
    return wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(watch.entry)));
}

// The way `watch`'s field refuses its text now, or null.
const FieldRefusal* refusalOf(const Watch& watch)
{
    if (!onAPage(*watch.field))
        return nullptr;
    for (const auto& [kind, refusal] : watch.refusals)
        if (refusal.refuses && refusal.refuses())
            return &refusal;
    return nullptr;
}

void mark(Watch& watch)
{
    watch.markedText = entryText(watch);
    if (watch.marked)
        return;
    watch.marked = true;
    // The toolkit's own mark of an entry holding text in error (its text
    // and frame red), on the text alone, not on a spin field's arrows.
    gtk_style_context_add_class(gtk_widget_get_style_context(watch.entry), GTK_STYLE_CLASS_ERROR);
}

void unmark(Watch& watch)
{
    if (!watch.marked)
        return;
    watch.marked = false;
    gtk_style_context_remove_class(gtk_widget_get_style_context(watch.entry),
                                   GTK_STYLE_CLASS_ERROR);
}

void takeStatesBefore(wxWindow& field)
{
    if (wxWindow* dialog = dialogOf(field)) {
        const bool known = statesBefore().count(dialog) != 0;
        ControlStates& states = statesBefore()[dialog];
        states = ControlStates();
        states.take(*dialog);
        if (!known)
            dialog->Bind(wxEVT_DESTROY, [dialog](wxWindowDestroyEvent& event) {
                event.Skip();
                if (event.GetEventObject() == dialog)
                    statesBefore().erase(dialog);
            });
    }
}

bool isInput(GdkEventType type)
{
    switch (type) {
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
        case GDK_KEY_PRESS:
        case GDK_KEY_RELEASE:
        case GDK_SCROLL:
        case GDK_TOUCH_BEGIN:
        case GDK_TOUCH_END:
        case GDK_DROP_START:
            return true;
        default:
            return false;
    }
}

// The widget `input` is aimed at: the one under a press or a drop, the one
// holding the keys of its window for a key.
GtkWidget* inputTarget(GdkEvent* input)
{
    GtkWidget* widget = gtk_get_event_widget(input);
    if (widget && (input->type == GDK_KEY_PRESS || input->type == GDK_KEY_RELEASE)) {
        GtkWidget* top = gtk_widget_get_toplevel(widget);
        if (GTK_IS_WINDOW(top))
            if (GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top)))
                widget = focus;
    }
    return widget;
}

// Whether `widget` is `owner`, lies within it, or lies in a menu or a
// popover `owner` opened (an entry's context menu, its emoji chooser; a
// choice's list).
bool partOf(GtkWidget* widget, GtkWidget* owner)
{
    for (GtkWidget* w = widget; w;) {
        if (w == owner)
            return true;
        if (GTK_IS_MENU(w)) {
            w = gtk_menu_get_attach_widget(GTK_MENU(w));
            continue;
        }
        if (GTK_IS_POPOVER(w)) {
            w = gtk_popover_get_relative_to(GTK_POPOVER(w));
            continue;
        }
        GtkWidget* parent = gtk_widget_get_parent(w);
        if (!parent && GTK_IS_WINDOW(w)) {
            // A menu's own window, or a window the toolkit attached to a
            // control (a choice's list).
            parent = gtk_window_get_attached_to(GTK_WINDOW(w));
            if (!parent && GTK_IS_BIN(w))
                if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(w)); child && GTK_IS_MENU(child))
                    parent = child;
        }
        w = parent;
    }
    return false;
}

// Whether the input the toolkit handles now is the user's, aimed at
// `widget`: a press, a key, a drop on it or on a menu or a popover it
// opened.
bool userInputOn(GtkWidget* widget)
{
    GdkEvent* input = gtk_get_current_event();
    if (!input)
        return false;
    const bool on = isInput(input->type) && partOf(inputTarget(input), widget);
    gdk_event_free(input);
    return on;
}

// Whether data the toolkit asked another program for is arriving now (a
// paste's text, a drop's).
bool selectionArriving()
{
    GdkEvent* input = gtk_get_current_event();
    if (!input)
        return false;
    const bool arriving =
        input->type == GDK_SELECTION_NOTIFY || input->type == GDK_PROPERTY_NOTIFY;
    gdk_event_free(input);
    return arriving;
}

// Whether the input the toolkit handles now is the user's on a menu or a
// popover `entry` opened (its context menu, its emoji chooser), or a press
// of the middle button on it (a paste). A press or a key on the entry
// itself puts no text in: what changes as the keys arrive there by a click
// is the window's.
bool userInputThrough(GtkWidget* entry)
{
    GdkEvent* input = gtk_get_current_event();
    if (!input)
        return false;
    GtkWidget* target = isInput(input->type) ? inputTarget(input) : nullptr;
    bool through = false;
    if (target == entry)
        through = input->type == GDK_BUTTON_PRESS && input->button.button == GDK_BUTTON_MIDDLE;
    else if (target && partOf(target, entry))
        for (GtkWidget* w = target; w && w != entry && !through; w = gtk_widget_get_parent(w))
            through = GTK_IS_MENU(w) || GTK_IS_POPOVER(w) ||
                      (GTK_IS_WINDOW(w) && !gtk_widget_get_parent(w));
    gdk_event_free(input);
    return through;
}

// Whether a change of the entry's text comes of the user's own input to
// it: typing while it holds the keys; the field's context menu (Paste,
// Delete, Insert Emoji); a paste by the middle button; a drop; or a paste's
// text arriving from another program. Anything else is the window's.
bool byTheUser(Watch& watch)
{
    const bool user = gtk_widget_has_focus(watch.entry) || watch.dropArriving ||
                      userInputThrough(watch.entry) ||
                      (watch.pasteAwaited && selectionArriving());
    if (user)
        watch.pasteAwaited = false;
    return user;
}

void onPasteAsked(GtkEntry*, gpointer data)
{
    static_cast<Watch*>(data)->pasteAwaited = true;
}

gboolean onEntryPressed(GtkWidget*, GdkEventButton* press, gpointer data)
{
    if (press->type == GDK_BUTTON_PRESS && press->button == GDK_BUTTON_MIDDLE)
        static_cast<Watch*>(data)->pasteAwaited = true;
    return FALSE;
}

gboolean endDropArriving(gpointer data)
{
    static_cast<Watch*>(data)->dropArriving = false;
    return G_SOURCE_REMOVE;
}

void onDropArriving(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData*, guint, guint,
                    gpointer data)
{
    auto* watch = static_cast<Watch*>(data);
    watch->dropArriving = true;
    // Ended after the toolkit has put the text in, or at the latest once
    // the program is idle again, whatever stops the drop on its way.
    g_idle_add_full(G_PRIORITY_HIGH_IDLE, endDropArriving, watch, nullptr);
}

void onDropTaken(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData*, guint, guint,
                 gpointer data)
{
    static_cast<Watch*>(data)->dropArriving = false;
}

// The entry's text changed: by the user, or by the window (or a reading of
// the toolkit) while the keys are away.
void onEntryChanged(GtkEditable*, gpointer data)
{
    Watch& watch = *static_cast<Watch*>(data);
    if (watch.restoring)
        return;
    const wxString text = entryText(watch);
    const bool user = byTheUser(watch);
    if (watch.marked && !user && text != watch.markedText) {
        // Text refused stands until the user mends it: what the window
        // would show in its place is not what was typed.
        watch.restoring = true;
        gtk_entry_set_text(GTK_ENTRY(watch.entry), watch.markedText.utf8_str());
        watch.restoring = false;
        return;
    }
    if (!refusalOf(watch)) {
        unmark(watch);
        return;
    }
    if (!user)
        return;
    // The user's text, refused: text that came while the keys were
    // elsewhere (pasted from the field's menu, dropped) is shown refused at
    // once, as typed text is once the keys leave.
    if (watch.marked || !gtk_widget_has_focus(watch.entry))
        mark(watch);
    // What the window shows while the text is refused is what a control
    // refused puts back.
    takeStatesBefore(*watch.field);
}

gboolean onEntryLeft(GtkWidget*, GdkEvent*, gpointer data)
{
    Watch& watch = *static_cast<Watch*>(data);
    if (refusalOf(watch))
        mark(watch);
    return FALSE;
}

// The first field of `dialog` that refuses its text, in the order of the
// window's tree, with the way it refuses.
std::pair<Watch*, const FieldRefusal*> firstRefused(wxWindow& dialog)
{
    std::vector<std::pair<Watch*, const FieldRefusal*>> refused;
    for (auto& [field, watch] : watches())
        if (dialogOf(*watch->field) == &dialog)
            if (const FieldRefusal* refusal = refusalOf(*watch))
                refused.emplace_back(watch.get(), refusal);
    if (refused.size() < 2)
        return refused.empty() ? std::pair<Watch*, const FieldRefusal*>() : refused.front();
    std::vector<const wxWindow*> order;
    std::function<void(const wxWindow&)> walk = [&](const wxWindow& window) {
        for (const wxWindow* child : window.GetChildren())
            if (!child->IsTopLevel()) {
                order.push_back(child);
                walk(*child);
            }
    };
    walk(dialog);
    const auto place = [&order](const Watch* watch) {
        return std::find(order.begin(), order.end(), watch->field) - order.begin();
    };
    return *std::min_element(refused.begin(), refused.end(), [&](const auto& a, const auto& b) {
        return place(a.first) < place(b.first);
    });
}

// The watched field `window` is, or lies in (a date field's own text and
// button), or null.
Watch* watchHolding(wxWindow& window)
{
    for (wxWindow* w = &window; w && !w->IsTopLevel(); w = w->GetParent()) {
        const auto found = watches().find(w);
        if (found != watches().end())
            return found->second.get();
    }
    return nullptr;
}

// One action of the user reports more than one change (a list's row left
// and another chosen): the refusal is told once for all of them.
bool gTelling = false;
bool gToldNow = false;

// The toolkit widget the pointer is over now, or null.
GtkWidget* widgetUnderPointer()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    GdkWindow* window =
        pointer ? gdk_device_get_window_at_position(pointer, nullptr, nullptr) : nullptr;
    gpointer widget = nullptr;
    if (window)
        gdk_window_get_user_data(window, &widget);
    return widget && GTK_IS_WIDGET(widget) ? GTK_WIDGET(widget) : nullptr;
}

void tell(Watch& watch, const FieldRefusal& refusal)
{
    if (gToldNow || gTelling)
        return;
    gToldNow = true;
    mark(watch);
    gTelling = true;
    // The control under the pointer is left while the message holds the
    // mouse, and the toolkit, hearing of it only as the message goes, shows
    // it still as hovered: drawn so only while the pointer is over it.
    GtkWidget* hovered = widgetUnderPointer();
    if (hovered)
        g_object_add_weak_pointer(G_OBJECT(hovered), reinterpret_cast<gpointer*>(&hovered));
    refusal.tell();
    if (hovered) {
        g_object_remove_weak_pointer(G_OBJECT(hovered), reinterpret_cast<gpointer*>(&hovered));
        if (widgetUnderPointer() != hovered)
            gtk_widget_unset_state_flags(hovered, GTK_STATE_FLAG_PRELIGHT);
    }
    gTelling = false;
    // The control worked may take the keys once its own handling of the
    // press goes on (a list does): they go back to the field after it.
    wxWeakRef<wxWindow> entry(watch.entryWindow);
    wxTheApp->CallAfter([entry] {
        gToldNow = false;
        if (entry && focusdetail::live(entry.get()) && !holdsFocus(entry.get()))
            entry->SetFocus();
    });
}

// While a control's change is put back: the changes that reports are
// the put-back's own.
bool gPuttingBack = false;

void putBack(wxWindow& dialog, wxWindow& control, const wxCommandEvent* change)
{
    if (gPuttingBack)
        return;
    gPuttingBack = true;
    // Without states taken (the text refused came some way not seen), the
    // change alone tells how to put back what it can tell (a tick).
    const auto states = statesBefore().find(&dialog);
    if (states != statesBefore().end())
        states->second.putBack(control, change);
    else
        ControlStates().putBack(control, change);
    gPuttingBack = false;
}

bool isActing(wxEventType type)
{
    static const wxEventType acting[] = {
        wxEVT_BUTTON,
        wxEVT_CHECKBOX,
        wxEVT_RADIOBUTTON,
        wxEVT_RADIOBOX,
        wxEVT_CHOICE,
        wxEVT_COMBOBOX,
        wxEVT_LISTBOX,
        wxEVT_LISTBOX_DCLICK,
        wxEVT_CHECKLISTBOX,
        wxEVT_TOGGLEBUTTON,
        wxEVT_SLIDER,
        wxEVT_SPINCTRL,
        wxEVT_SPINCTRLDOUBLE,
        wxEVT_SPIN,
        wxEVT_DATE_CHANGED,
        wxEVT_LIST_ITEM_SELECTED,
        wxEVT_LIST_ITEM_DESELECTED,
        wxEVT_LIST_ITEM_ACTIVATED,
        wxEVT_LIST_BEGIN_LABEL_EDIT,
        wxEVT_LIST_COL_CLICK,
        wxEVT_GRID_CELL_LEFT_CLICK,
        wxEVT_GRID_CELL_LEFT_DCLICK,
        wxEVT_GRID_SELECT_CELL,
        wxEVT_GRID_RANGE_SELECTING,
        wxEVT_GRID_LABEL_LEFT_CLICK,
        wxEVT_GRID_LABEL_LEFT_DCLICK,
        wxEVT_TREE_SEL_CHANGING,
        wxEVT_TREE_ITEM_ACTIVATED,
        wxEVT_TREE_BEGIN_LABEL_EDIT,
        wxEVT_CALENDAR_SEL_CHANGED,
        wxEVT_CALENDAR_PAGE_CHANGED,
        wxEVT_CALENDAR_DOUBLECLICKED,
    };
    return std::find(std::begin(acting), std::end(acting), type) != std::end(acting);
}

// Events a control also sends for changes the program makes to it (a list
// refilled, a row chosen by the window): they act only as the user's.
bool alsoSentForTheProgram(wxEventType type)
{
    return type == wxEVT_LIST_ITEM_SELECTED || type == wxEVT_LIST_ITEM_DESELECTED ||
           type == wxEVT_GRID_SELECT_CELL || type == wxEVT_GRID_RANGE_SELECTING ||
           type == wxEVT_TREE_SEL_CHANGING || type == wxEVT_CALENDAR_SEL_CHANGED ||
           type == wxEVT_CALENDAR_PAGE_CHANGED;
}

bool isPress(wxEventType type)
{
    return type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
}

// Whether a press on `window` acts: it is, or lies within, a window whose
// presses are held, and is no field the keys would move into.
bool pressActs(const wxWindow& window)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    if (dynamic_cast<const wxTextEntry*>(&window) || (widget && GTK_IS_ENTRY(widget)) ||
        watchHolding(const_cast<wxWindow&>(window)))
        return false;
    for (const wxWindow* w = &window; w && !w->IsTopLevel(); w = w->GetParent())
        if (pressAreas().count(w))
            return true;
    return false;
}

// Controls of a dialog with a field that refuses its text: a control that
// acts refuses first, its change put back.
class RefusedTextGate : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (watches().empty())
            return Event_Skip;
        if (isPress(type))
            return filterPress(event);
        if (!isActing(type))
            return Event_Skip;
        auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
        wxWindow* dialog = control ? dialogOf(*control) : nullptr;
        if (!dialog)
            return Event_Skip;
        if (type == wxEVT_BUTTON && leavesFieldsAlone(*control))
            return Event_Skip;
        // A change the program makes (a list filled anew, a row chosen by
        // the window as another control acted) is never taken for the
        // user's.
        if (alsoSentForTheProgram(type) && !gPuttingBack &&
            !userInputOn(static_cast<GtkWidget*>(control->GetHandle())))
            return Event_Skip;
        if (watchHolding(*control)) {
            // A field's own change (its typed text read as the keys leave
            // it, a day chosen on its calendar) is the keys moving. What it
            // changes in the window is what a control refused later puts
            // back.
            wxWeakRef<wxWindow> field(control);
            if (firstRefused(*dialog).first)
                control->CallAfter([field] {
                    if (field)
                        takeStatesBefore(*field);
                });
            return Event_Skip;
        }
        const auto [watch, refusal] = firstRefused(*dialog);
        if (!watch)
            return Event_Skip;
        if (auto* notify = dynamic_cast<wxNotifyEvent*>(&event))
            notify->Veto();
        if (gPuttingBack)
            return Event_Processed;
        auto* change = dynamic_cast<wxCommandEvent*>(&event);
        putBack(*dialog, *control, change);
        // A list goes on with its own handling of the click after it
        // reports the change: what it shows is put back again after that.
        if (dynamic_cast<wxListCtrl*>(control)) {
            wxWeakRef<wxWindow> ref(control);
            wxWeakRef<wxWindow> window(dialog);
            control->CallAfter([ref, window] {
                if (ref && window)
                    putBack(*window, *ref, nullptr);
            });
        }
        tell(*watch, *refusal);
        return Event_Processed;
    }

private:
    // A press on a window that answers the mouse itself acts at once (a
    // row chosen, a check toggled): held before it does anything, there is
    // nothing to put back.
    static int filterPress(wxEvent& event)
    {
        auto* pressed = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (pressAreas().empty() || !pressed || !pressActs(*pressed))
            return Event_Skip;
        wxWindow* dialog = dialogOf(*pressed);
        const auto [watch, refusal] =
            dialog ? firstRefused(*dialog) : std::pair<Watch*, const FieldRefusal*>();
        if (!watch)
            return Event_Skip;
        tell(*watch, *refusal);
        return Event_Processed;
    }
};

// The window of the program `target`, a toolkit widget within `area`, lies
// in: the deepest window of the area whose own widget holds it.
wxWindow* windowHolding(wxWindow& area, GtkWidget* target)
{
    const auto holds = [target](wxWindow& window) {
        auto* widget = static_cast<GtkWidget*>(window.GetHandle());
        return widget && (widget == target || gtk_widget_is_ancestor(target, widget));
    };
    if (!holds(area))
        return nullptr;
    wxWindow* found = &area;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (wxWindow* child : found->GetChildren())
            if (!child->IsTopLevel() && holds(*child)) {
                found = child;
                deeper = true;
                break;
            }
    }
    return found;
}

// A press on a toolkit control within an area (a choice's button, a check
// box) is answered by the control before the program hears of it: a choice
// opens its list and takes the keys, which chooses its row. The area's
// gesture sees the press first, on its way down to the control, and holds it
// there: the control never sees it, and the refusal is told from the main
// loop, after the toolkit has done with the press, rather than inside its
// handling of it.
void onAreaPressed(GtkGestureMultiPress* gesture, gint, gdouble, gdouble, gpointer data)
{
    auto& area = *static_cast<wxWindow*>(data);
    GdkEventSequence* sequence =
        gtk_gesture_single_get_current_sequence(GTK_GESTURE_SINGLE(gesture));
    const GdkEvent* event = gtk_gesture_get_last_event(GTK_GESTURE(gesture), sequence);
    GtkWidget* target = event ? gtk_get_event_widget(const_cast<GdkEvent*>(event)) : nullptr;
    // A scroll bar only shows another part of the area.
    if (!target || GTK_IS_ENTRY(target) || GTK_IS_SCROLLBAR(target))
        return;
    wxWindow* pressed = windowHolding(area, target);
    if (!pressed || !pressActs(*pressed))
        return;
    wxWindow* dialog = dialogOf(*pressed);
    if (!dialog || !firstRefused(*dialog).first)
        return;
    gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
    wxWeakRef<wxWindow> held(dialog);
    wxTheApp->CallAfter([held] {
        if (!held)
            return;
        const auto [watch, refusal] = firstRefused(*held);
        if (watch)
            tell(*watch, *refusal);
    });
}

void holdToolkitPressesOn(wxWindow& area)
{
    auto* widget = static_cast<GtkWidget*>(area.GetHandle());
    if (!widget)
        return;
    GtkGesture* gesture = gtk_gesture_multi_press_new(widget);
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(gesture), GDK_BUTTON_PRIMARY);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(gesture), GTK_PHASE_CAPTURE);
    g_signal_connect(gesture, "pressed", G_CALLBACK(onAreaPressed), &area);
    // The gesture lives as long as the widget it watches.
    g_object_set_data_full(G_OBJECT(widget), "quorvia-held-presses", gesture, g_object_unref);
}

void installGate()
{
    // Lives as long as the program; the filter list keeps no ownership.
    static RefusedTextGate* const gate = [] {
        auto* filter = new RefusedTextGate;
        wxEvtHandler::AddFilter(filter);
        return filter;
    }();
    (void)gate;
}

void dropWatch(const wxWindow* field)
{
    const auto found = watches().find(field);
    if (found == watches().end())
        return;
    Watch* watch = found->second.get();
    if (GTK_IS_WIDGET(watch->entry))
        g_signal_handlers_disconnect_by_data(watch->entry, watch);
    while (g_idle_remove_by_data(watch)) {
    }
    watches().erase(found);
}

}  // namespace

bool leavesFieldsAlone(const wxWindow& button)
{
    const int id = button.GetId();
    if (id == wxID_CANCEL || id == wxID_HELP || id == wxID_CLOSE)
        return true;
    // A print preview's Close.
    if (id == wxID_PREVIEW_CLOSE && dynamic_cast<const wxPreviewControlBar*>(button.GetParent()))
        return true;
    const auto* labelled = dynamic_cast<const wxButton*>(&button);
    return labelled && labelled->GetLabelText() == _("Cancel");
}

void watchRefusedText(wxWindow& field, wxWindow& entry, int kind, FieldRefusal refusal)
{
    auto* widget = static_cast<GtkWidget*>(entry.GetHandle());
    if (!dialogOf(field) || !GTK_IS_ENTRY(widget))
        return;
    installGate();
    auto& watch = watches()[&field];
    if (!watch) {
        watch = std::make_unique<Watch>();
        watch->field = &field;
        watch->entryWindow = &entry;
        watch->entry = widget;
        g_signal_connect(widget, "changed", G_CALLBACK(onEntryChanged), watch.get());
        g_signal_connect(widget, "focus-out-event", G_CALLBACK(onEntryLeft), watch.get());
        // The user's input that does not come by typing: a paste (whose
        // text may come later) and a drop.
        g_signal_connect(widget, "paste-clipboard", G_CALLBACK(onPasteAsked), watch.get());
        g_signal_connect(widget, "button-press-event", G_CALLBACK(onEntryPressed), watch.get());
        g_signal_connect(widget, "drag-data-received", G_CALLBACK(onDropArriving), watch.get());
        g_signal_connect_after(widget, "drag-data-received", G_CALLBACK(onDropTaken),
                               watch.get());
        // Both go as the first of them goes: the entry is the field or
        // lies within it.
        for (wxWindow* window : {&field, &entry})
            window->Bind(wxEVT_DESTROY, [&field, window](wxWindowDestroyEvent& event) {
                event.Skip();
                if (event.GetEventObject() == window)
                    dropWatch(&field);
            });
    }
    watch->refusals[kind] = std::move(refusal);
}

void holdPressesOn(wxWindow& area)
{
    installGate();
    if (!pressAreas().insert(&area).second)
        return;
    holdToolkitPressesOn(area);
    area.Bind(wxEVT_DESTROY, [&area](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != &area)
            return;
        pressAreas().erase(&area);
        // The toolkit may keep the widget, and with it the gesture, a while
        // after the window is gone: the gesture no longer answers for it.
        if (auto* widget = static_cast<GtkWidget*>(area.GetHandle()))
            if (gpointer gesture = g_object_get_data(G_OBJECT(widget), "quorvia-held-presses"))
                g_signal_handlers_disconnect_by_data(gesture, &area);
    });
}

void keepFieldRuleIn(wxTopLevelWindow& window)
{
    if (!ruleWindows().insert(&window).second)
        return;
    window.Bind(wxEVT_DESTROY, [&window](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == &window)
            ruleWindows().erase(&window);
    });
}

bool fieldsLetGo(wxWindow& control)
{
    wxWindow* dialog = dialogOf(control);
    if (!dialog)
        return true;
    const auto [watch, refusal] = firstRefused(*dialog);
    if (!watch)
        return true;
    tell(*watch, *refusal);
    return false;
}

bool onAPage(const wxWindow& field)
{
    if (field.IsBeingDeleted() || !field.IsEnabled())
        return false;
    for (const wxWindow* window = &field; window; window = window->GetParent()) {
        if (window->IsTopLevel())
            return window->IsShown();
        const auto* book = dynamic_cast<wxBookCtrlBase*>(window->GetParent());
        const bool page = book && book->FindPage(window) != wxNOT_FOUND;
        if (!page && !window->IsShown())
            return false;
    }
    return false;
}

void bringPagesForward(wxWindow& field)
{
    for (wxWindow* window = &field; window && !window->IsTopLevel(); window = window->GetParent()) {
        auto* book = dynamic_cast<wxBookCtrlBase*>(window->GetParent());
        if (!book)
            continue;
        const int page = book->FindPage(window);
        if (page != wxNOT_FOUND && page != book->GetSelection())
            book->SetSelection(std::size_t(page));
    }
}
