// Driving dialogs in tests: pumping events, clicking controls, answering a
// modal dialog from inside its loop, and keeping a picture of it.
#pragma once

#include <functional>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>

namespace dialogtest {

void pump();

// The events a user's click sends.
void click(wxButton* button);
void click(wxRadioButton* button);
void click(wxCheckBox* box);

// Runs `act` on the first shown dialog of type T once its modal loop has
// started; `act` ends the loop by clicking one of its buttons.
template <class T>
void whenShown(std::function<void(T&)> act);
void whenShownAny(std::function<bool(wxDialog&)> act);

template <class T>
void whenShown(std::function<void(T&)> act)
{
    whenShownAny([act](wxDialog& dialog) {
        T* typed = dynamic_cast<T*>(&dialog);
        if (!typed)
            return false;
        act(*typed);
        return true;
    });
}

// Saves what the window shows as build/test-artifacts/<name> and returns
// the number of colours in it.
std::size_t savePicture(wxWindow& window, const std::string& name);

}  // namespace dialogtest
