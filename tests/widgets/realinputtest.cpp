// The real-input support itself: clicks, keys and the wheel reach the
// toolkit's widgets through the window manager as a user's would.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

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

}  // namespace realinputtest
