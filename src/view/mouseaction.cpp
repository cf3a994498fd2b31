#include "view/mouseaction.h"

#include <utility>

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/mdi.h>
#include <wx/panel.h>

#include "command/projectviewupdatehints.h"

#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace {

MouseAction::Clock& clockSlot()
{
    static MouseAction::Clock clock;
    return clock;
}

struct Slot {
    std::shared_ptr<MouseAction> action;
    int state = ActiveMouseAction::None;
    bool locked = false;
};

Slot& slot()
{
    static Slot held;
    return held;
}

// Escape while an action holds the mouse. Every drag captures the mouse,
// and while a window holds the capture the toolkit sends no char hook: the
// key reaches only the window with the keyboard focus, which need not be
// the one dragged in (the activity editor's field, a floating pane). A
// filter of every event sees the key wherever it goes and drops the action
// for the window that holds it. It is in place only while an action is
// held.
class EscapeFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_KEY_DOWN && type != wxEVT_CHAR_HOOK)
            return Event_Skip;
        if (static_cast<wxKeyEvent&>(event).GetKeyCode() != WXK_ESCAPE)
            return Event_Skip;
        // A dialog the action opened takes its own Escape.
        const std::shared_ptr<MouseAction> action = ActiveMouseAction::get();
        if (!action || ActiveMouseAction::isLocked() || !typedFor(*action, event))
            return Event_Skip;
        return ActiveMouseAction::cancel() ? Event_Processed : Event_Skip;
    }

    // Escape typed into another project's window leaves this one's drag
    // alone; typed anywhere else (this project's window or panes, the main
    // window) it is meant for the drag.
    static bool typedFor(const MouseAction& action, const wxEvent& event)
    {
        const wxWindow* frame = action.view() ? action.view()->getFrameWindow() : nullptr;
        for (wxWindow* w = dynamic_cast<wxWindow*>(event.GetEventObject()); w; w = w->GetParent()) {
            if (w == frame)
                return true;
            if (w->IsKindOf(wxCLASSINFO(wxMDIChildFrame)))
                return false;
        }
        return true;
    }

    void install()
    {
        if (!installed_)
            wxEvtHandler::AddFilter(this);
        installed_ = true;
    }
    void remove()
    {
        if (installed_)
            wxEvtHandler::RemoveFilter(this);
        installed_ = false;
    }

private:
    bool installed_ = false;
};

EscapeFilter& escapeFilter()
{
    static EscapeFilter filter;
    return filter;
}

// Scrolls the canvas one unit as its scroll bar's arrow would.
void scrollCanvas(ProjectViewVisualWindow& canvas, wxEventType type, int orientation)
{
    wxScrollWinEvent scroll(type, 0, orientation);
    scroll.SetEventObject(&canvas);
    canvas.GetEventHandler()->ProcessEvent(scroll);
}

}  // namespace

MouseAction::MouseAction(ProjectView* view, int type) : view_(view), type_(type), stopwatch_(now())
{
}

MouseAction::~MouseAction() = default;

wxCursor MouseAction::getCursor() const
{
    return wxCursor(wxCURSOR_ARROW);
}

bool MouseAction::onMouse(wxMouseEvent&, const MouseRegion*)
{
    return true;
}

void MouseAction::setClock(Clock clock)
{
    clockSlot() = std::move(clock);
}

std::chrono::steady_clock::time_point MouseAction::now()
{
    const Clock& clock = clockSlot();
    return clock ? clock() : std::chrono::steady_clock::now();
}

bool MouseAction::throttle()
{
    const auto at = now();
    if (at - stopwatch_ < kThrottle)
        return false;
    stopwatch_ = at;
    return true;
}

int MouseAction::autoScrollHorizontal(const wxMouseEvent& event, int mask)
{
    ProjectViewVisualWindow* canvas = view_ ? view_->getVisualWindow() : nullptr;
    if (!canvas)
        return 0;
    const int x = event.GetX();
    const int width = canvas->GetClientSize().GetWidth();
    if (x <= kScrollMargin)
        scrollCanvas(*canvas, wxEVT_SCROLLWIN_LINEUP, wxHORIZONTAL);
    else if (x > width - kScrollMargin - 1)
        scrollCanvas(*canvas, wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
    else
        return 0;
    return mask;
}

int MouseAction::autoScrollVertical(const wxMouseEvent& event, int mask)
{
    ProjectViewVisualWindow* canvas = view_ ? view_->getVisualWindow() : nullptr;
    if (!canvas)
        return 0;
    const int y = event.GetY();
    const int height = canvas->GetClientSize().GetHeight();
    if (y <= kScrollMargin)
        scrollCanvas(*canvas, wxEVT_SCROLLWIN_LINEUP, wxVERTICAL);
    else if (y > height - kScrollMargin - 1)
        scrollCanvas(*canvas, wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL);
    else
        return 0;
    return mask;
}

void MouseAction::refresh(int mask) const
{
    if (view_)
        view_->updateViews(static_cast<unsigned long>(mask));
}

void takeKeyboardFor(wxPanel& window)
{
    // Asked of the toolkit even when wx believes the window focused: that
    // belief is only what was last asked for, and a panel that believes it
    // holds the focus already would not ask again.
    window.SetCanFocus(true);
    window.SetFocusIgnoringChildren();
}

// --- The slot ----------------------------------------------------------------------

std::shared_ptr<MouseAction> ActiveMouseAction::get()
{
    return slot().action;
}

int ActiveMouseAction::state()
{
    return slot().state;
}

bool ActiveMouseAction::set(std::shared_ptr<MouseAction> action, int state)
{
    Slot& held = slot();
    if (held.action || !action)
        return false;
    held.action = std::move(action);
    held.state = state;
    escapeFilter().install();
    return true;
}

bool ActiveMouseAction::reset()
{
    Slot& held = slot();
    if (held.locked)
        return false;
    // The slot is empty before the destructor runs, so that whatever it
    // repaints draws no feedback of the action going away.
    std::shared_ptr<MouseAction> dropped = std::move(held.action);
    held.action.reset();
    held.state = None;
    escapeFilter().remove();
    dropped.reset();
    return true;
}

bool ActiveMouseAction::cancel()
{
    ProjectView* view = nullptr;
    {
        // No reference is kept past the slot's own: the action must be
        // gone, and what it changed put back, before the windows below
        // paint.
        const std::shared_ptr<MouseAction> action = get();
        if (!action || isLocked())
            return false;
        view = action->view();
    }
    if (view)
        view->releaseMouseCaptures();
    if (!reset())
        return false;
    // The action is gone (its destructor put back what it changed); the
    // windows show what is left.
    if (view && view->GetDocument())
        view->updateViews(UpdateMask::ViewWindows);
    return true;
}

void ActiveMouseAction::setLocked(bool locked)
{
    slot().locked = locked;
}

bool ActiveMouseAction::isLocked()
{
    return slot().locked;
}

std::shared_ptr<MouseAction> ActiveMouseAction::heldBy(const ProjectView* view, int state,
                                                       int otherState)
{
    const Slot& held = slot();
    if (!held.action || held.action->view() != view)
        return nullptr;
    if (held.state != state && held.state != otherState)
        return nullptr;
    return held.action;
}
