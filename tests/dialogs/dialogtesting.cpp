#include "dialogtesting.h"

#include <wx/app.h>

#include "picture.h"

namespace dialogtest {

// pump() is the one of dialogfixture.cpp.

namespace {

void send(wxControl* control, wxEventType type, int value)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

void click(wxButton* button)
{
    send(button, wxEVT_BUTTON, 0);
}

void click(wxRadioButton* button)
{
    button->SetValue(true);
    send(button, wxEVT_RADIOBUTTON, 1);
}

void click(wxCheckBox* box)
{
    box->SetValue(!box->GetValue());
    send(box, wxEVT_CHECKBOX, box->GetValue() ? 1 : 0);
}

namespace {

// Looks for the modal dialog, and asks again on the next round of events
// until its loop has started.
void findModal(const std::function<bool(wxDialog&)>& act, int round)
{
    for (wxWindow* w : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(w);
        if (dialog && dialog->IsModal() && act(*dialog))
            return;
    }
    if (round < 1000)
        wxTheApp->CallAfter([act, round] { findModal(act, round + 1); });
}

}  // namespace

void whenShownAny(std::function<bool(wxDialog&)> act)
{
    wxTheApp->CallAfter([act] { findModal(act, 0); });
}

std::size_t savePicture(wxWindow& window, const std::string& name)
{
    return qvtest::saveWindowPicture(window, name);
}

}  // namespace dialogtest
