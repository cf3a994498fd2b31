#include "print/previewfront.h"

#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "widgets/focusreturn.h"

namespace {

constexpr int kIntervalMs = 100;
constexpr int kTries = 20;

// Belongs to its frame and goes with it. Its ticks stop once the frame is
// in front with the keys on its page, or its tries are spent.
class PreviewForward : public wxTimer {
public:
    PreviewForward(wxTopLevelWindow& frame, wxWindow* page) : frame_(frame), page_(page) {}

    void start()
    {
        frame_.Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetEventObject() != &frame_)
                return;
            Stop();
            delete this;
        });
        takeKeys();
        // Once more after the toolkit's own moves that follow the showing,
        // then every little while.
        wxWeakRef<wxWindow> page = page_;
        wxTopLevelWindow& frame = frame_;
        frame_.CallAfter([&frame, page] {
            frame.Raise();
            if (page)
                page->SetFocus();
        });
        Start(kIntervalMs);
    }

    void Notify() override
    {
        if (!page_ || frame_.IsBeingDeleted() || inFront() || ++ticks_ > kTries) {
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
};

}  // namespace

void bringPreviewForward(wxTopLevelWindow& frame, wxWindow* page)
{
    if (!page || frame.IsBeingDeleted())
        return;
    (new PreviewForward(frame, page))->start();
}
