// Proves the GUI test path: a top-level frame can be created, shown and
// pumped under the test display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

namespace smoketest {

TEST(GuiSmoke, ShowsTopLevelFrame)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Smoke", wxDefaultPosition, wxSize(320, 200));
    frame->Show();
    wxTheApp->Yield(true);

    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Smoke");
    EXPECT_GT(frame->GetClientSize().GetWidth(), 0);

    frame->Destroy();
    wxTheApp->Yield(true);
}

}  // namespace smoketest
