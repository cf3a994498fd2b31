// The test programs' answer to a failed assertion of the toolkit's library.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>

// A dialog ended that was never shown modally makes the library assert: the
// test fails with the library's text and goes on, where the library's own
// answer (a question in a dialog nobody sees) kept it waiting for ever.
TEST(LibraryAsserts, AFailedAssertionFailsTheTestWithItsTextAndTheTestGoesOn)
{
    wxDialog dialog(nullptr, wxID_ANY, "Never shown");
    EXPECT_NONFATAL_FAILURE(dialog.EndModal(wxID_CANCEL), "EndModal");
    EXPECT_FALSE(dialog.IsShown());
}
