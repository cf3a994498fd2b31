// The test programs' answer to a failed assertion of the toolkit's library.
#include <cstdlib>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>

// A dialog ended that was never shown modally makes the library assert: the
// test fails with the library's text and goes on, where the library's own
// answer (a question in a dialog nobody sees) kept it waiting for ever.
TEST(LibraryAsserts, AFailedAssertionFailsTheTestWithItsTextAndTheTestGoesOn)
{
    wxDialog dialog(nullptr, wxID_ANY, "Never shown");
    EXPECT_NONFATAL_FAILURE(dialog.EndModal(wxID_CANCEL), "EndModal");
    EXPECT_FALSE(dialog.IsShown());
}

namespace {

// A window left open for the program's ending, whose destruction makes the
// library assert.
class AssertsAsItIsDestroyed : public wxFrame {
public:
    AssertsAsItIsDestroyed() : wxFrame(nullptr, wxID_ANY, "Left open") {}
    ~AssertsAsItIsDestroyed() override { wxFAIL_MSG("asserted as the windows were taken down"); }
};

}  // namespace

// After the last test, as the program takes its windows down, a failed
// assertion of the library has no test to fail: the program's exit status
// tells it (the probe skips itself unless asked, its ctest entry asks).
TEST(LibraryAsserts, AFailedAssertionAfterTheLastTestFailsTheProgram)
{
    if (!std::getenv("QV_LATE_ASSERT_PROBE"))
        GTEST_SKIP() << "fails its program as it ends: run with QV_LATE_ASSERT_PROBE=1";
    new AssertsAsItIsDestroyed;
}
