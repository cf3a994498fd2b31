// The walks of the menus' windows under real keys answer each window a
// menu command opens with a step of their own; a step that presses Escape
// ends an error box as it ends the window. The walk fails on a box shown in
// place of the window, with its title and text.
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "keysteps.h"
#include "modalscript.h"
#include "pickerinput.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/projectview.h"

namespace menustepsinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

// A command that tells an error where its window should open, as a window
// that cannot be made would: the walk's step presses Escape in it, and the
// walk fails naming it.
TEST(MenuSteps, AMessageBoxInPlaceOfTheMenusWindowFailsTheWalk)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    wxWindow& frame = *o.view->getFrameWindow();
    const int command = wxWindow::NewControlId();
    frame.Bind(
        wxEVT_MENU,
        [](wxCommandEvent&) {
            wxMessageBox("The layout could not be read.", "Format Columns", wxOK | wxICON_ERROR);
        },
        command);
    bool pressed = false;
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter catcher(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        keysteps::runMenu(o, command, {qvtest::live([&pressed](wxDialog& d) {
                              const qvtest::Answered answered(d);
                              qvtest::pressKey(WXK_ESCAPE);
                              pressed = qvtest::waitUntil([&answered] { return answered(); });
                          })});
    }
    wxWindow::UnreserveControlId(command);
    EXPECT_TRUE(pressed) << "Escape did not end the box";
    ASSERT_EQ(failures.size(), 1) << (failures.size() ? failures.GetTestPartResult(0).message()
                                                      : "no failure");
    const std::string told = failures.GetTestPartResult(0).message();
    EXPECT_NE(told.find("a message box in place of the menu's window"), std::string::npos) << told;
    EXPECT_NE(told.find("\"Format Columns\" saying \"The layout could not be read.\""),
              std::string::npos)
        << told;
}

}  // namespace menustepsinput
