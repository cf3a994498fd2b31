// Input that reaches a text field without typing into it, under real
// input: an item of the field's own context menu (the toolkit's entry menu:
// Paste, Delete, Select All, Insert Emoji), an emoji picked in the chooser
// that menu opens, and text dragged from another field and dropped on it.
// The menu holds the keys while it is open.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/control.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "realinput.h"

namespace untypedinput {

// The middle of where `entry` shows its text: a spin field's arrows take
// much of its width.
inline wxPoint textPoint(wxWindow& entry)
{
    auto* widget = static_cast<GtkWidget*>(entry.GetHandle());
    if (!GTK_IS_ENTRY(widget))
        return wxPoint(entry.GetSize().x / 2, entry.GetSize().y / 2);
    GdkRectangle text;
    gtk_entry_get_text_area(GTK_ENTRY(widget), &text);
    return wxPoint(text.x + text.width / 2, text.y + text.height / 2);
}

// `text` on the desktop's clipboard, as Copy in another field puts it
// (through the toolkit: the window may hold the program's clipboard open,
// as Edit > Paste does while it asks how to number the activities).
inline ::testing::AssertionResult putOnClipboard(const wxString& text)
{
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, text.utf8_str(), -1);
    gchar* held = gtk_clipboard_wait_for_text(clipboard);
    const bool set = held && wxString::FromUTF8(held) == text;
    g_free(held);
    if (!set)
        return ::testing::AssertionFailure() << "the clipboard did not take " << text;
    return ::testing::AssertionSuccess();
}

// The menu open now: the toolkit's grab is on it.
inline GtkWidget* openMenu()
{
    GtkWidget* grab = gtk_grab_get_current();
    return grab && GTK_IS_MENU(grab) ? grab : nullptr;
}

// The item of `menu` whose label, its mnemonic mark left out, is `label`.
inline GtkWidget* menuItem(GtkWidget* menu, const std::string& label)
{
    GtkWidget* found = nullptr;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* item = items; item && !found; item = item->next) {
        if (!GTK_IS_MENU_ITEM(item->data))
            continue;
        const char* text = gtk_menu_item_get_label(GTK_MENU_ITEM(item->data));
        std::string plain;
        for (const char* c = text; c && *c; ++c)
            if (*c != '_')
                plain += *c;
        if (plain == label)
            found = GTK_WIDGET(item->data);
    }
    g_list_free(items);
    return found;
}

// A right-click on `entry`'s text, then a click on the item `label` of the
// context menu it opens ("Paste", "Delete", "Select All", "Insert Emoji").
inline ::testing::AssertionResult chooseFromEntryMenu(wxWindow& entry, const std::string& label)
{
    qvtest::clickAt(entry, textPoint(entry), wxMOUSE_BTN_RIGHT);
    GtkWidget* menu = nullptr;
    if (!qvtest::waitUntil([&] { return (menu = openMenu()) != nullptr; }))
        return ::testing::AssertionFailure() << "no context menu opened";
    GtkWidget* item = nullptr;
    if (!qvtest::waitUntil([&] {
            item = menuItem(menu, label);
            return item && gtk_widget_get_mapped(item);
        })) {
        qvtest::pressKey(WXK_ESCAPE);
        return ::testing::AssertionFailure() << "the menu has no item " << label;
    }
    if (!gtk_widget_is_sensitive(item)) {
        qvtest::pressKey(WXK_ESCAPE);
        return ::testing::AssertionFailure() << label << " is greyed";
    }
    qvtest::clickWidget(item);
    if (!qvtest::waitUntil([] { return openMenu() == nullptr; }))
        return ::testing::AssertionFailure() << "the menu stayed open";
    qvtest::waitForQuiet();
    return ::testing::AssertionSuccess();
}

namespace detail {

// The popover shown over `top`'s window, if any: the toolkit keeps its
// popovers among the window's own inner widgets.
inline void popoverIn(GtkWidget* widget, gpointer found)
{
    if (GTK_IS_POPOVER(widget) && gtk_widget_get_mapped(widget))
        *static_cast<GtkWidget**>(found) = widget;
}

inline GtkWidget* shownPopover(GtkWidget* top)
{
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(top))
        gtk_container_forall(GTK_CONTAINER(top), popoverIn, &found);
    return found;
}

inline GtkWidget* firstShownOf(GtkWidget* widget, GType type)
{
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type) && gtk_widget_get_mapped(widget))
        return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child && !found; child = child->next)
            found = firstShownOf(GTK_WIDGET(child->data), type);
        g_list_free(children);
    }
    return found;
}

}  // namespace detail

// Insert Emoji from `entry`'s context menu, then the first emoji of the
// chooser picked with the keys (Down from its search field, Return): the
// chooser may reach past the window's edge, where a click would close it.
inline ::testing::AssertionResult insertEmoji(wxWindow& entry)
{
    const auto chosen = chooseFromEntryMenu(entry, "Insert Emoji");
    if (!chosen)
        return chosen;
    GtkWidget* top = gtk_widget_get_toplevel(static_cast<GtkWidget*>(entry.GetHandle()));
    GtkWidget* emoji = nullptr;
    if (!qvtest::waitUntil([&] {
            GtkWidget* chooser = detail::shownPopover(top);
            emoji = chooser ? detail::firstShownOf(chooser, GTK_TYPE_FLOW_BOX_CHILD) : nullptr;
            return emoji != nullptr;
        }))
        return ::testing::AssertionFailure() << "the emoji chooser showed no emoji";
    qvtest::pressKey(WXK_DOWN);
    qvtest::pressKey(WXK_RETURN);
    if (!qvtest::waitUntil([&] { return detail::shownPopover(top) == nullptr; }))
        return ::testing::AssertionFailure() << "the emoji chooser stayed open";
    qvtest::waitForQuiet();
    return ::testing::AssertionSuccess();
}

namespace detail {

// The toolkit's windows of `widget` among its parent window's children
// raised over their siblings: an entry takes the mouse through a window of
// its own over its text.
inline void raiseInputOf(GtkWidget* widget)
{
    GdkWindow* parent = gtk_widget_get_parent_window(widget);
    if (!parent)
        return;
    GList* children = gdk_window_get_children(parent);
    for (GList* child = children; child; child = child->next) {
        gpointer data = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(child->data), &data);
        if (data == widget)
            gdk_window_raise(GDK_WINDOW(child->data));
    }
    g_list_free(children);
}

}  // namespace detail

// `text` put into a field made for the drag beside `target` (just below
// it, or above it at the foot of its window), selected and dragged with the
// mouse onto `target`'s text; the field made for it goes again. The keys
// are on that field until it goes.
inline ::testing::AssertionResult dropText(wxWindow& target, const wxString& text)
{
    // Beside the field, on the first window round it (not a control: a
    // date field's text lies inside its picker) with room for it below the
    // field or above it.
    const int height = std::max(target.GetSize().y, 34);
    wxWindow* parent = target.GetParent();
    wxPoint place;
    for (; parent; parent = parent->GetParent()) {
        if (!parent->IsTopLevel() && dynamic_cast<wxControl*>(parent))
            continue;
        const wxRect aimed(parent->ScreenToClient(target.GetScreenPosition()), target.GetSize());
        if (aimed.GetBottom() + 2 + height <= parent->GetClientSize().y) {
            place = wxPoint(aimed.x, aimed.GetBottom() + 2);
            break;
        }
        if (aimed.y - height - 2 >= 0) {
            place = wxPoint(aimed.x, aimed.y - height - 2);
            break;
        }
        if (parent->IsTopLevel())
            break;
    }
    if (!parent)
        return ::testing::AssertionFailure() << "no room beside the field";
    auto* source = new wxTextCtrl(parent, wxID_ANY, text, place, wxSize(160, -1));
    qvtest::waitForQuiet();
    detail::raiseInputOf(static_cast<GtkWidget*>(source->GetHandle()));
    const wxPoint inSource = textPoint(*source);
    qvtest::clickAt(*source, inSource);
    if (!qvtest::waitUntil([&] { return source->HasFocus(); })) {
        source->Destroy();
        return ::testing::AssertionFailure() << "the field made for the drag took no keys";
    }
    source->SelectAll();
    qvtest::waitPastDoubleClick();
    qvtest::moveTo(*source, inSource);
    qvtest::pressButton();
    // Past the toolkit's drag threshold, then onto the target in steps, as
    // a hand moves.
    for (int step = 1; step <= 4; ++step)
        qvtest::moveTo(*source, inSource + wxPoint(step * 5, step * 2));
    const wxPoint from = source->ClientToScreen(inSource + wxPoint(20, 8));
    const wxPoint to = target.ClientToScreen(textPoint(target));
    for (int step = 1; step <= 8; ++step)
        qvtest::movePointer(from + (to - from) * step / 8);
    qvtest::movePointer(to + wxPoint(1, 0));
    qvtest::releaseButton();
    qvtest::waitForQuiet();
    const wxString left = source->GetValue();
    source->Destroy();
    qvtest::waitForQuiet();
    if (left != text)
        return ::testing::AssertionFailure() << "the drag took the text from its field";
    return ::testing::AssertionSuccess();
}

}  // namespace untypedinput
