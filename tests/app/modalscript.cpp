#include "modalscript.h"

#include <cairo.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>

#include "picture.h"
#include "testenv.h"

namespace qvtest {

ModalScript::ModalScript(std::vector<Step> steps) : steps_(std::move(steps))
{
    Register();
}

ModalScript::~ModalScript()
{
    Unregister();
}

int ModalScript::Enter(wxDialog* dialog)
{
    const std::size_t index = shown_++;
    titles_.push_back(dialog->GetTitle());
    Step step;
    if (index < steps_.size()) {
        step = steps_[index];
    } else {
        ++unexpected_;
        step = [](wxDialog& d) { d.EndModal(wxID_CANCEL); };
    }
    // Runs inside the dialog's modal loop, once it is shown.
    wxWeakRef<wxDialog> target(dialog);
    wxTheApp->CallAfter([target, step] {
        if (target)
            step(*target);
    });
    return wxID_NONE;
}

void pressButton(wxWindow& window, int id)
{
    wxWindow* button = window.FindWindow(id);
    wxWindow* source = button ? button : &window;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(source);
    source->GetEventHandler()->ProcessEvent(click);
}

std::size_t saveScreenshot(wxWindow& window, const std::string& name,
                           const std::function<bool()>& painted)
{
    // The grab reads the screen: wait until the window has drawn itself.
    bool drawn = false;
    auto onPaint = [&drawn](wxPaintEvent& event) {
        drawn = true;
        event.Skip();
    };
    window.Bind(wxEVT_PAINT, onPaint);
    window.Raise();
    window.Refresh();
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        const auto ready = [&] { return drawn && (!painted || painted()); };
        for (int idle = 0; !ready() && idle < 50;) {
            if (loop.DispatchTimeout(100) < 0)
                ++idle;
        }
        while (loop.Pending())
            loop.Dispatch();
    }
    window.Unbind(wxEVT_PAINT, onPaint);
    const wxRect rect = window.GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        // The screen's surface keeps what it read the first time; it must
        // read the screen again.
        if (auto* context = static_cast<cairo_t*>(screen.GetImpl()->GetCairoContext()))
            cairo_surface_mark_dirty(cairo_get_target(context));
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return savePicture(bitmap, artifactDir() + "/" + name);
}

}  // namespace qvtest
