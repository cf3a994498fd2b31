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
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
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

// Opens the picker's calendar with a click on its drop-down button. For a
// moment after its calendar closed the picker drops a click on its button
// (so that the click that closed the calendar does not open it again): a
// dropped click is made again once that moment is over, as a user clicks
// again.
inline bool popUp(wxDatePickerCtrl& picker)
{
    constexpr int kDropsClicksFor = 150;
    for (int click = 0; click < 3; ++click) {
        clickAt(picker, wxPoint(picker.GetSize().x - 8, picker.GetSize().y / 2));
        if (popupShown(picker))
            return true;
        const wxStopWatch dropped;
        if (waitUntil([&] { return popupShown(picker) || dropped.Time() > kDropsClicksFor + 50; }) &&
            popupShown(picker))
            return true;
    }
    return false;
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
