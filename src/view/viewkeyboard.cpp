#include "view/viewkeyboard.h"

#include <wx/control.h>
#include <wx/event.h>
#include <wx/mdi.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textentry.h>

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
        auto* pressed = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (pressed && insideOf(pressed, frame_))
            passivePress_ = !hasKeyboardRole(pressed);
        else
            passivePress_ = false;
    } else if (release && passivePress_) {
        // The keys go back before the release is handled: a menu or a
        // window it opens returns them there.
        passivePress_ = false;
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
}

void ViewKeyboard::onChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    // A press on a window without a keyboard role moved the keys; they go
    // back when it is released.
    if (restoring_ || passivePress_)
        return;
    // The event names the child of the frame on the way; the control
    // itself is the one wx has just given the focus.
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

bool hasKeyboardRole(const wxWindow* window)
{
    if (!window)
        return false;
    // The classes are looked up by name: the view links neither the grid
    // nor the widgets that take the keys as a whole.
    static const wxClassInfo* const grid = wxClassInfo::FindClass("wxGrid");
    for (const wxWindow* w = window; w && !w->IsTopLevel(); w = w->GetParent()) {
        if (dynamic_cast<const wxTextEntry*>(w) || dynamic_cast<const KeyboardWindow*>(w))
            return true;
        if (grid && w->GetClassInfo()->IsKindOf(grid))
            return true;
        if (dynamic_cast<const wxControl*>(w) && !dynamic_cast<const wxStaticText*>(w) &&
            !dynamic_cast<const wxStaticBox*>(w) && !dynamic_cast<const wxStaticBitmap*>(w) &&
            !dynamic_cast<const wxStaticLine*>(w))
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
