// Tab out of a field that holds text it refuses, under the rule the
// program's dialogs follow for it (widgets/leavingfields.h): moving the
// keys refuses nothing, wherever they land (a field that takes typing, a
// button, a choice, a list), and the field keeps its text.
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <wx/window.h>

#include "realinput.h"

namespace leavingsteps {

// Whether the keys really are on `window` or a control inside it.
inline bool keysWithin(const wxWindow& window)
{
    for (const wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
        if (w == &window)
            return true;
    return false;
}

// Tab from `field`, which holds text it refuses; `told` answers whether the
// refusal has been told. The keys leave the field and nothing is told;
// Shift+Tab brings them back, telling nothing either. False: the refusal
// is still to be told, by Enter or a button of the window.
inline bool tabOutOfRefused(const wxWindow& field, const std::function<bool()>& told)
{
    qvtest::pressKey(WXK_TAB);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !keysWithin(field); }))
        << "Tab did not leave the field: " << qvtest::describeFocus();
    // A refusal would come once the keys have arrived.
    qvtest::waitForQuiet();
    EXPECT_FALSE(told()) << "refused as the keys left, on " << qvtest::describeFocus();
    qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(field); }))
        << "Shift+Tab did not come back: " << qvtest::describeFocus();
    EXPECT_FALSE(told()) << "refused as the keys came back";
    return false;
}

}  // namespace leavingsteps
