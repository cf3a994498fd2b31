// The scripted answers to modal windows: a window the script does not
// expect is cancelled, whoever runs its modal loop, and fails the test
// that met it unless the test expects it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "realinput.h"

#include "modalscript.h"

namespace modalscripttest {

namespace {

// The failures `run` adds to the running test, caught rather than counted.
std::vector<std::string> failuresOf(const std::function<void()>& run)
{
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter catcher(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        run();
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i)
        out.push_back(results.GetTestPartResult(i).message());
    return out;
}

}  // namespace

// A message box is the desktop's own dialog: the framework's EndModal does
// not end it (the library asserts), and a test that met one it did not
// expect waited on it for ever. Cancelled, it fails the test with what it
// said: an error box in place of the window a test expected never passes.
TEST(ModalScript, AMessageBoxItDoesNotExpectFailsTheTestAndIsCancelled)
{
    qvtest::ModalScript script({});
    int answer = 0;
    const std::vector<std::string> failures = failuresOf([&] {
        answer = wxMessageBox("The file could not be read.", "Import", wxYES_NO | wxCANCEL);
    });
    EXPECT_EQ(answer, wxCANCEL);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("\"Import\""), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("\"The file could not be read.\""), std::string::npos)
        << failures[0];
    EXPECT_EQ(script.unexpected(), 1u);
    EXPECT_EQ(script.titles(), std::vector<wxString>{"Import"});
    ASSERT_EQ(script.messageBoxes().size(), 1u);
    EXPECT_NE(script.messageBoxes()[0].find("\"The file could not be read.\""), std::string::npos)
        << script.messageBoxes()[0];
}

// A dialog of the program's past the script's steps: named by its title
// and its texts.
TEST(ModalScript, ADialogPastTheStepsFailsTheTestWithItsTexts)
{
    bool first = false;
    qvtest::ModalScript script({[&first](wxDialog& d) {
        first = true;
        d.EndModal(wxID_OK);
    }});
    const auto show = [] {
        wxDialog dialog(nullptr, wxID_ANY, "Column Settings");
        auto* rows = new wxBoxSizer(wxVERTICAL);
        rows->Add(new wxStaticText(&dialog, wxID_ANY, "Width:"));
        rows->Add(new wxButton(&dialog, wxID_CANCEL));
        dialog.SetSizerAndFit(rows);
        return dialog.ShowModal();
    };
    EXPECT_EQ(show(), wxID_OK);
    EXPECT_TRUE(first);
    int second = 0;
    const std::vector<std::string> failures = failuresOf([&] { second = show(); });
    EXPECT_EQ(second, wxID_CANCEL);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("\"Column Settings\" showing \"Width:\""), std::string::npos)
        << failures[0];
    EXPECT_EQ(script.shown(), 2u);
    EXPECT_EQ(script.unexpected(), 1u);
    EXPECT_TRUE(script.messageBoxes().empty());
}

// A test that expects windows past its steps says so: they are cancelled
// and counted, and the test passes. The same box in a test that does not
// say so fails it.
TEST(ModalScript, WindowsATestExpectsAreCancelledWithoutFailingIt)
{
    for (const bool expects : {true, false}) {
        SCOPED_TRACE(expects ? "expected" : "not expected");
        qvtest::ModalScript script({});
        if (expects)
            script.allowUnexpected();
        int answer = 0;
        const std::vector<std::string> failures =
            failuresOf([&] { answer = wxMessageBox("Go on?", "Question", wxYES_NO | wxCANCEL); });
        EXPECT_EQ(answer, wxCANCEL);
        EXPECT_EQ(failures.size(), expects ? 0u : 1u);
        EXPECT_EQ(script.unexpected(), 1u);
    }
}

// A window its step left open (a step that did not answer it, or whose key
// never reached it) held the test until its time limit: the program ran 20
// minutes and was ended. It fails the test with its title and text once it
// stood open the bound past its steps, and is cancelled.
TEST(ModalScript, AWindowItsStepLeavesOpenFailsTheTestAndIsCancelled)
{
    const auto ownDialog = [] {
        wxDialog dialog(nullptr, wxID_ANY, "Export Options");
        auto* rows = new wxBoxSizer(wxVERTICAL);
        rows->Add(new wxStaticText(&dialog, wxID_ANY, "Short name:"));
        rows->Add(new wxButton(&dialog, wxID_OK));
        dialog.SetSizerAndFit(rows);
        return dialog.ShowModal();
    };
    const auto messageBox = [] {
        return wxMessageBox("Do you want to replace it?", "Save As", wxYES_NO | wxNO_DEFAULT);
    };
    const struct {
        const char* what;
        std::function<int()> show;
        int cancelled;
        const char* told;
    } cases[] = {
        {"the program's dialog", ownDialog, wxID_CANCEL, "\"Export Options\" showing \"Short name:\""},
        {"the desktop's message box", messageBox, wxCANCEL, "\"Do you want to replace it?\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool stepped = false;
        qvtest::ModalScript script({[&stepped](wxDialog&) { stepped = true; }});
        script.leftOpenFor(300);
        int answer = 0;
        const std::vector<std::string> failures = failuresOf([&] { answer = c.show(); });
        EXPECT_TRUE(stepped);
        EXPECT_EQ(answer, c.cancelled);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("stayed open"), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find(c.told), std::string::npos) << failures[0];
    }
}

// A window stays open while a step of its own runs, or a window of the
// script is open above it: neither is told, however long. The same window
// left open once the one above it closed is told, in the same time.
TEST(ModalScript, AWindowUnderAnotherOrInItsStepIsNotTold)
{
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered after the one above" : "left open");
        int shownInner = 0;
        qvtest::ModalScript script(
            {[&](wxDialog& outer) {
                 // The step outlasts the bound, and leaves the window to the
                 // one opened above it.
                 qvtest::watchFor(900);
                 wxTheApp->CallAfter([&outer, &shownInner, answered] {
                     wxDialog inner(&outer, wxID_ANY, "Inner");
                     new wxButton(&inner, wxID_CANCEL);
                     shownInner = inner.ShowModal();
                     if (answered)
                         outer.EndModal(wxID_OK);
                 });
             },
             [](wxDialog& inner) {
                 qvtest::watchFor(900);
                 inner.EndModal(wxID_CANCEL);
             }});
        script.leftOpenFor(300);
        wxDialog outer(nullptr, wxID_ANY, "Outer");
        new wxButton(&outer, wxID_OK);
        int answer = 0;
        const std::vector<std::string> failures = failuresOf([&] { answer = outer.ShowModal(); });
        EXPECT_EQ(shownInner, wxID_CANCEL);
        if (answered) {
            EXPECT_EQ(answer, wxID_OK);
            EXPECT_TRUE(failures.empty()) << failures.front();
        } else {
            EXPECT_EQ(answer, wxID_CANCEL);
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_NE(failures[0].find("stayed open"), std::string::npos) << failures[0];
            EXPECT_NE(failures[0].find("\"Outer\""), std::string::npos) << failures[0];
        }
    }
}

}  // namespace modalscripttest
