// The scripted answers to modal windows: a window the script does not
// expect is cancelled, whoever runs its modal loop.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include "modalscript.h"

namespace modalscripttest {

// A message box is the desktop's own dialog: the framework's EndModal does
// not end it (the library asserts), and a test that met one it did not
// expect waited on it for ever.
TEST(ModalScript, AMessageBoxItDoesNotExpectIsCancelled)
{
    qvtest::ModalScript script({});
    EXPECT_EQ(wxMessageBox("Go on?", "Question", wxYES_NO | wxCANCEL), wxCANCEL);
    EXPECT_EQ(script.unexpected(), 1u);
    EXPECT_EQ(script.titles(), std::vector<wxString>{"Question"});
}

}  // namespace modalscripttest
