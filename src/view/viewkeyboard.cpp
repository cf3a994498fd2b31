#include "view/viewkeyboard.h"

#include <wx/event.h>
#include <wx/mdi.h>
#include <wx/panel.h>
#include <wx/textentry.h>

#include "view/mouseaction.h"

ViewKeyboard::ViewKeyboard(wxWindow& frame, std::function<wxWindow*()> home)
    : frame_(frame), home_(std::move(home))
{
    frame_.Bind(wxEVT_CHILD_FOCUS, &ViewKeyboard::onChildFocus, this);
    frame_.Bind(wxEVT_IDLE, &ViewKeyboard::onIdle, this);
}

ViewKeyboard::~ViewKeyboard()
{
    frame_.Unbind(wxEVT_CHILD_FOCUS, &ViewKeyboard::onChildFocus, this);
    frame_.Unbind(wxEVT_IDLE, &ViewKeyboard::onIdle, this);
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
    if (restoring_)
        return;
    // The event names the child of the frame on the way; the control
    // itself is the one wx has just given the focus. A panel holding other
    // controls is where the toolkit parks the keys on its way into the
    // window (Ctrl+PageDown to a project), not where the user types.
    wxWindow* focused = wxWindow::FindFocus();
    if (dynamic_cast<wxPanel*>(focused) && !focused->GetChildren().empty())
        return;
    for (wxWindow* w = focused; w; w = w->GetParent()) {
        if (w == &frame_) {
            last_ = focused;
            return;
        }
    }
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
