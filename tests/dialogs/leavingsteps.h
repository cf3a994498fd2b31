// Tab out of a field that holds text it refuses, under the rule the
// program's windows follow for it (widgets/leavingfields.h): the refusal is
// told where the keys land in another field that takes typing, and then
// the keys are back in the field; where they land on a control that takes
// no typing (a button, a choice, a radio button, a list), nothing is told.
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>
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

// Whether the toolkit widget that holds the keys in the active window takes
// typing: an entry (text, number and date fields) or a text view.
inline bool keysTakeTyping()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (!top || !top->IsActive() || !top->m_widget)
            continue;
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->m_widget));
        return focus && (GTK_IS_EDITABLE(focus) || GTK_IS_TEXT_VIEW(focus));
    }
    return false;
}

// Tab from `field`, which holds text it refuses; `told` answers whether the
// refusal has been told. Where the keys land in a field that takes typing
// the refusal is told and the keys are back in `field`: true. Elsewhere
// nothing is told, and Shift+Tab brings the keys back to `field`: false.
inline bool tabOutOfRefused(const wxWindow& field, const std::function<bool()>& told)
{
    qvtest::pressKey(WXK_TAB);
    qvtest::waitUntil([&] { return told() || !keysWithin(field); });
    // The refusal comes once the keys have arrived.
    qvtest::waitForQuiet();
    if (told()) {
        EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(field); }))
            << "refused, but the keys are not back: " << qvtest::describeFocus();
        return true;
    }
    EXPECT_FALSE(keysWithin(field)) << "Tab did not leave the field";
    EXPECT_FALSE(keysTakeTyping()) << "the keys went to a field that takes typing and the text "
                                      "left behind was not refused: "
                                   << qvtest::describeFocus();
    qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(field); }))
        << "Shift+Tab did not come back: " << qvtest::describeFocus();
    EXPECT_FALSE(told()) << "coming back refused";
    return false;
}

}  // namespace leavingsteps
