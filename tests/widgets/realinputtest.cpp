// The real-input support itself: clicks, keys and the wheel reach the
// toolkit's widgets through the window manager as a user's would.
#include <memory>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "realinput.h"

namespace realinputtest {

TEST(RealInput, ClickFocusesTheFieldAndKeysAndTheWheelReachIt)
{
    QV_REQUIRE_REAL_INPUT();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Real input", wxPoint(100, 100), wxSize(400, 260));
    auto* panel = new wxPanel(frame);
    auto* first = new wxTextCtrl(panel, wxID_ANY);
    auto* second = new wxTextCtrl(panel, wxID_ANY);
    auto* canvas = new wxWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(200, 60));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(first, 0, wxEXPAND | wxALL, 8);
    sizer->Add(second, 0, wxEXPAND | wxALL, 8);
    sizer->Add(canvas, 1, wxEXPAND | wxALL, 8);
    panel->SetSizer(sizer);
    int wheel = 0;
    canvas->Bind(wxEVT_MOUSEWHEEL, [&wheel](wxMouseEvent& event) {
        wheel += event.GetWheelRotation() > 0 ? 1 : -1;
    });
    frame->Show();
    ASSERT_TRUE(qvtest::waitForActive(*frame));

    qvtest::clickAt(*second, wxPoint(10, second->GetClientSize().y / 2));
    EXPECT_EQ(qvtest::realFocus(), second) << qvtest::describeFocus();
    qvtest::typeText("Pour slab");
    qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
    qvtest::typeText("x");
    EXPECT_EQ(second->GetValue(), "Pour slab");
    EXPECT_EQ(first->GetValue(), "x");
    EXPECT_EQ(qvtest::realFocus(), first) << qvtest::describeFocus();

    qvtest::wheelAt(*canvas, wxPoint(10, 10), -2);
    EXPECT_EQ(wheel, -2);
    frame->Destroy();
    qvtest::waitForQuiet();
}

// A window the program sizes again once it is shown (as a dialog fitted to
// its contents as it opens) stands at its former size until the window
// manager grants the new one, a moment after it has made the window active,
// and the window manager's word about the former size makes that the
// toolkit's own again until then: its controls stand where they stood, and
// move once the new size is granted. A busy machine's window manager grants
// it late (here it is held while the program asks, and let go a moment
// after the click is asked for): the click waits until the button stands
// where it ends, and presses it.
TEST(RealInput, AClickPressesAButtonOfAWindowTheWindowManagerIsStillSizing)
{
    QV_REQUIRE_REAL_INPUT();
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Sizing", wxPoint(100, 100), wxSize(600, 200));
    const std::unique_ptr<wxDialog, void (*)(wxDialog*)> closeWhenDone(
        dialog, [](wxDialog* d) { d->Destroy(); });
    auto* button = new wxButton(dialog, wxID_ANY, "Press");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    row->Add(button, 0, wxALL, 8);
    dialog->SetSizer(row);
    int pressed = 0;
    button->Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent&) { ++pressed; });
    dialog->Show();
    ASSERT_TRUE(qvtest::waitForActive(*dialog));

    auto hold = std::make_unique<qvtest::WindowManagerHold>();
    ASSERT_TRUE(hold->held()) << "the window manager's process is not known";
    const wxRect former = qvtest::placeOnDisplay(*dialog);
    dialog->SetSize(wxSize(300, 200));
    qvtest::waitForQuiet();
    qvtest::sayPlaced(*dialog, former);
    ASSERT_TRUE(qvtest::waitUntil([&] { return button->GetPosition().x > 300; }))
        << "the toolkit did not take the former size: the button stands at "
        << button->GetPosition().x;
    wxTimer letGo;
    letGo.Bind(wxEVT_TIMER, [&hold](wxTimerEvent&) { hold.reset(); });
    letGo.StartOnce(500);
    qvtest::clickAt(*button, wxPoint(4, 4));
    EXPECT_TRUE(qvtest::waitUntil([&hold] { return !hold; }))
        << "the window manager was not let go";
    EXPECT_EQ(pressed, 1);
}

}  // namespace realinputtest
