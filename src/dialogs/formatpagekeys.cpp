/*
 * Binds key handlers onto the windows of the Format window's pages and has their Tab order
 * rebuilt. Each handler keeps a plain pointer to the window it is bound to, which holds because
 * the binding goes when that window is destroyed.
 */
#include "dialogs/formatpagekeys.h"

#include <iterator>

#include <wx/button.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

void passWindowKeysOn(wxWindow& page)
{
    wxWindow* self = &page;
    page.Bind(wxEVT_CHAR_HOOK, [self](wxKeyEvent& event) {
        wxWindow* parent = self->GetParent();
        if (!self->IsTopLevel() && parent && !parent->IsBeingDeleted() && event.ShouldPropagate()) {
            // Lowers the event's propagation level by one while the parent handles it, and
            // restores it on leaving.
            wxPropagateOnce once(event, self);
            if (parent->GetEventHandler()->ProcessEvent(event))
                return;
        }
        // Nobody above wanted it: the focused control gets the key.
        event.Skip();
    });
}

void enterPressesDefault(wxWindow& control)
{
    wxWindow* self = &control;
    control.Bind(wxEVT_KEY_DOWN, [self](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        // Enter with a modifier held, Shift included, stays the control's own key, like any other.
        if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers()) {
            event.Skip();
            return;
        }
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(self));
        auto* button = top ? dynamic_cast<wxButton*>(top->GetDefaultItem()) : nullptr;
        if (!button || !button->IsEnabled()) {
            event.Skip();
            return;
        }
        // The click goes through the button's own handlers, so they run as for a real press.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    });
}

void renewTabOrder(wxWindow& root)
{
    const wxWindowList& children = root.GetChildren();
    // Putting a child after the one it already follows changes no order but
    // has the parent's order made again at the next idle time.
    if (children.size() >= 2) {
        wxWindow* first = children.front();
        wxWindow* second = *std::next(children.begin());
        if (!first->IsTopLevel() && !second->IsTopLevel())
            second->MoveAfterInTabOrder(first);
    }
    // Top-level children keep a Tab order of their own, so the walk leaves them out.
    for (wxWindow* child : children)
        if (!child->IsTopLevel())
            renewTabOrder(*child);
}
