// A failed assertion of the toolkit's library in a test program without
// windows: the library's own answer there printed it and went on, and the
// test passed.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/debug.h>

TEST(LibraryAsserts, AFailedAssertionFailsTheTestInAProgramWithoutWindows)
{
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("a step the library refuses"),
                            "a step the library refuses");
}
