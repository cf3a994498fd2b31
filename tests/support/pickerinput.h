// Real-input steps shared by the tests of dialogs and of the activity
// editor: giving a control the keyboard, typing into a date picker,
// opening its calendar, closing a dialog a failed step left open, and
// running a step in a dialog once it is active.
// Header only: the programs that use it link the editor's date fields.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/time.h>
#include <wx/textctrl.h>

#include "editor/datefield.h"
#include "realinput.h"

namespace qvtest {

// Gives `window` the keyboard as the Tab key would.
inline void focusOn(wxWindow& window)
{
    window.SetFocus();
    EXPECT_TRUE(waitUntil([&] { return realFocus() == &window; })) << describeFocus();
}

// Gives the first of `order` the keyboard, then checks that Tab goes
// through the rest in turn and Shift+Tab comes back through them to the
// first. Each control is named in the failure's trace.
inline void expectTabOrder(const std::vector<std::pair<const char*, wxWindow*>>& order)
{
    if (order.empty())
        return;
    focusOn(*order.front().second);
    for (std::size_t i = 1; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].first);
        pressKey(WXK_TAB);
        EXPECT_TRUE(waitUntil([&] { return realFocus() == order[i].second; })) << describeFocus();
    }
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        SCOPED_TRACE(std::string("back to ") + order[i].first);
        pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_TRUE(waitUntil([&] { return realFocus() == order[i].second; })) << describeFocus();
    }
}

// Selects all of the picker's text with the keyboard, then types.
inline void typeIntoPicker(wxDatePickerCtrl& picker, const std::string& text)
{
    focusOn(*textFieldOf(picker));
    pressKey('A', wxMOD_CONTROL);
    typeText(text);
    waitForQuiet();
}

// How the picker writes `day`: the typing that makes it. The picker is left
// as it was.
inline std::string typingFor(wxDatePickerCtrl& picker, const wxDateTime& day)
{
    const wxDateTime shown = picker.GetValue();
    picker.SetValue(day);
    const std::string text = textFieldOf(picker)->GetValue().ToStdString();
    picker.SetValue(shown);
    return text;
}

namespace pickerinput {

// The toolkit's combo drops a click on its button until this moment of the
// clock wxGetLocalTimeMillis reads: for a moment after its pop-up closed, so
// that the click that closed it does not open it again. Reached through a
// class of our own, as the combo keeps it to itself.
struct ComboClicks : wxComboCtrl {
    static wxMilliClock_t takesClicksFrom(const wxComboCtrl& combo)
    {
        return combo.*(&ComboClicks::m_timeCanAcceptClick);
    }
};

inline wxComboCtrl* comboOf(wxDatePickerCtrl& picker)
{
    for (wxWindow* child : picker.GetChildren())
        if (auto* combo = dynamic_cast<wxComboCtrl*>(child))
            return combo;
    return nullptr;
}

}  // namespace pickerinput

// Opens the picker's calendar with one click on its drop-down button. Within
// the toolkit's moment after the calendar closed, the click would be
// dropped: it waits until the moment is over, as a user who means to open
// the calendar again does, and the one click must open it. False when it
// does not.
inline bool popUp(wxDatePickerCtrl& picker)
{
    wxComboCtrl* combo = pickerinput::comboOf(picker);
    if (!combo) {
        ADD_FAILURE() << "the date picker holds no drop-down";
        return false;
    }
    const bool takesClicks = waitUntil(
        [combo] {
            return wxGetLocalTimeMillis() >= pickerinput::ComboClicks::takesClicksFrom(*combo);
        },
        2000);
    EXPECT_TRUE(takesClicks) << "the date picker's button still drops clicks";
    clickAt(picker, wxPoint(picker.GetSize().x - 8, picker.GetSize().y / 2));
    // The calendar shows as the click is handled, which clickAt waits for.
    return waitUntil([&] { return popupShown(picker); }, 5000);
}

// Cancels a dialog that a failed step left open, so the test goes on.
struct CloseWhenDone {
    wxDialog& dialog;
    ~CloseWhenDone()
    {
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    }
};

// Runs `step` inside the dialog's modal loop once the window manager has
// made it the active window; a dialog the step leaves open is cancelled.
inline std::function<void(wxDialog&)> live(std::function<void(wxDialog&)> step)
{
    return [step](wxDialog& dialog) {
        EXPECT_TRUE(waitForActive(dialog)) << dialog.GetTitle();
        const CloseWhenDone close{dialog};
        step(dialog);
    };
}

}  // namespace qvtest
