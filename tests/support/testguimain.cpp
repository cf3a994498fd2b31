// Main of the GUI tests: a wxApp is initialised around the whole run so
// tests can create windows and pump events. Run under xvfb-run.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "picture.h"
#include "testenv.h"
#include "timelimit.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv)
{
    qvtest::initTestLogging(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    qvtest::limitEachTest();
    qvtest::failOnLibraryAsserts();

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot initialise the GUI (is a display available?)\n");
        return 1;
    }
    // Pictures and checks of a window see a change of state at once, not
    // part way through an easing the toolkit draws over the next frames.
    qvtest::stopToolkitAnimations();
    if (!wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot initialise the GUI application\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return qvtest::testsResult(result);
}
