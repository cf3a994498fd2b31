#include "print/previewfront.h"

#include <wx/eventfilter.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "widgets/focusreturn.h"

namespace {

constexpr int kIntervalMs = 100;
constexpr int kTries = 20;

// Belongs to its frame and goes with it. Its ticks stop once the frame is
// in front with the keys on its page, or its tries are spent, or the user
// has acted in the frame (a click on a control that takes the keys, as the
// bar's arrow, or a key): the keys are then where the user put them, and no
// later tick takes them back.
class PreviewForward : public wxTimer, public wxEventFilter {
public:
    PreviewForward(wxTopLevelWindow& frame, wxWindow* page) : frame_(frame), page_(page) {}

    void start()
    {
        wxEvtHandler::AddFilter(this);
        frame_.Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetEventObject() != &frame_)
                return;
            Stop();
            wxEvtHandler::RemoveFilter(this);
            delete this;
        });
        takeKeys();
        // Once more after the toolkit's own moves that follow the showing,
        // then every little while.
        wxWeakRef<wxWindow> page = page_;
        wxTopLevelWindow& frame = frame_;
        frame_.CallAfter([this, &frame, page] {
            if (userActed_)
                return;
            frame.Raise();
            if (page)
                page->SetFocus();
        });
        Start(kIntervalMs);
    }

    int FilterEvent(wxEvent& event) override
    {
        if (userActed_)
            return Event_Skip;
        const wxEventType type = event.GetEventType();
        const bool key = type == wxEVT_KEY_DOWN;
        const bool pressed =
            type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN;
        auto* window = key || pressed ? dynamic_cast<wxWindow*>(event.GetEventObject()) : nullptr;
        // A press on what takes no keys (the bar's bare edge, a label) puts
        // them nowhere the user chose: the page still gets them.
        if (window && pressed && !(window->IsEnabled() && window->AcceptsFocus()))
            window = nullptr;
        if (window && wxGetTopLevelParent(window) == &frame_) {
            userActed_ = true;
            Stop();
        }
        return Event_Skip;
    }

    void Notify() override
    {
        if (userActed_ || !page_ || frame_.IsBeingDeleted() || inFront() || ++ticks_ > kTries) {
            Stop();
            return;
        }
        takeKeys();
    }

private:
    bool inFront() const { return frame_.IsActive() && holdsFocus(page_.get()); }

    void takeKeys()
    {
        if (!page_ || frame_.IsBeingDeleted())
            return;
        frame_.Raise();
        page_->SetFocus();
    }

    wxTopLevelWindow& frame_;
    wxWeakRef<wxWindow> page_;
    int ticks_ = 0;
    bool userActed_ = false;
};

}  // namespace

void bringPreviewForward(wxTopLevelWindow& frame, wxWindow* page)
{
    if (!page || frame.IsBeingDeleted())
        return;
    (new PreviewForward(frame, page))->start();
}
