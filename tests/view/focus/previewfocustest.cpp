// Closing the print preview, by Escape or by its Close button, gives the
// keys back to the control of the project window that held them before.
#include <wx/frame.h>

#include "editfocus.h"
#include "print/previewcontrolbar.h"
#include "realinput.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace previewfocustest {

using namespace focustest;

namespace {

struct PreviewClose {
    const char* name;
    std::function<void(wxFrame& preview)> close;
};

// Finds the preview frame through the control bar current at the moment; null when there is no
// such bar, which the test below reads as the preview being closed.
wxFrame* openPreview()
{
    PrintPreviewControlBar* bar = PrintPreviewControlBar::current();
    return bar ? dynamic_cast<wxFrame*>(wxGetTopLevelParent(bar)) : nullptr;
}

}  // namespace

TEST_F(EditFocus, ClosingThePreviewGivesTheKeysBack)
{
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    ListControlView& table = *view->getTable();
    struct Holder {
        const char* name;
        wxWindow* window;
        std::function<void()> take;
    };
    const Holder holders[] = {
        {"the table", &table, [&] { clickDescription(2); }},
        {"the chart", &canvas,
         [&] { qvtest::clickAt(canvas, barOf(*view, rows(*view).at(2)->getId())); }},
    };
    // Escape goes to whichever window has the keys, so its entry ignores the frame; the button has
    // to be looked up in the frame passed in.
    const PreviewClose closes[] = {
        {"Escape", [](wxFrame&) { qvtest::pressKey(WXK_ESCAPE); }},
        {"Close",
         [](wxFrame& preview) {
             wxWindow* button = preview.FindWindow(wxID_PREVIEW_CLOSE);
             // A failed assertion here leaves only the lambda, not the test, which then goes on to
             // wait for the preview to close.
             ASSERT_NE(button, nullptr);
             clickMiddle(*button);
         }},
    };
    // Two holders by two ways of closing make four rounds in one project window, so each round
    // takes the keys anew.
    for (const Holder& holder : holders) {
        for (const PreviewClose& close : closes) {
            SCOPED_TRACE(std::string(holder.name) + ", closed by " + close.name);
            holder.take();
            ASSERT_KEYS_IN(*view, holder.window);
            menu(*view, viewcmd::PrintPreview);
            wxFrame* preview = openPreview();
            ASSERT_NE(preview, nullptr);
            // Without this wait, Escape could reach the project window instead of the preview.
            ASSERT_TRUE(qvtest::waitForActive(*preview));
            close.close(*preview);
            // Looks the preview up afresh at each poll, as the frame behind `preview` may already
            // be destroyed.
            ASSERT_TRUE(qvtest::waitUntil([] { return openPreview() == nullptr; }));
            ASSERT_TRUE(qvtest::waitForActive(*main));
            EXPECT_KEYS_IN(*view, holder.window);
        }
    }
}

}  // namespace previewfocustest
