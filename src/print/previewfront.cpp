#include "print/previewfront.h"

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "widgets/focusreturn.h"

namespace {

constexpr int kIntervalMs = 100;
constexpr int kTries = 20;

// Lives until the frame is in front with the keys on its page, or its tries
// are spent, or the frame is gone; it deletes itself after its last tick.
class PreviewForward : public wxTimer {
public:
    PreviewForward(wxTopLevelWindow& frame, wxWindow* page) : frame_(&frame), page_(page) {}

    void start()
    {
        takeKeys();
        wxWeakRef<wxTopLevelWindow> frame = frame_;
        wxWeakRef<wxWindow> page = page_;
        // After the toolkit's own moves that follow the showing.
        frame_->CallAfter([frame, page] {
            if (frame && !frame->IsBeingDeleted()) {
                frame->Raise();
                if (page)
                    page->SetFocus();
            }
        });
        Start(kIntervalMs);
    }

    void Notify() override
    {
        if (gone() || inFront() || ++ticks_ > kTries) {
            Stop();
            // Never deleted inside its own tick.
            wxTheApp->CallAfter([this] { delete this; });
            return;
        }
        takeKeys();
    }

private:
    bool gone() const { return !frame_ || frame_->IsBeingDeleted() || !page_; }

    bool inFront() const { return frame_->IsActive() && holdsFocus(page_.get()); }

    void takeKeys()
    {
        if (gone())
            return;
        frame_->Raise();
        page_->SetFocus();
    }

    wxWeakRef<wxTopLevelWindow> frame_;
    wxWeakRef<wxWindow> page_;
    int ticks_ = 0;
};

}  // namespace

void bringPreviewForward(wxTopLevelWindow& frame, wxWindow* page)
{
    if (!page)
        return;
    (new PreviewForward(frame, page))->start();
}
