// Tools > Reports under the user's hands: Preview one report, close it with
// the window's close box, Preview another: each preview is a whole window
// over the dialog showing its page, and its close box closes it.
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/prntbase.h>

#include "dialogs/reportsdlg.h"
#include "inputfixture.h"
#include "modalscript.h"
#include "picture.h"
#include "realinput.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace reportpreviewinputtest {

namespace {

// The row loop runs inside the modal script's handler, while the Reports dialog is up, and the
// checks after the command run once the dialog has ended.
TEST(ReportPreviewInput, EveryPreviewShowsItsPageAndClosesByItsCloseBox)
{
    QV_REQUIRE_REAL_INPUT();
    printinput::InputShell shell;
    printinput::installReports(shell.app().getInstallationPath(), QV_REPORTS_DIR);
    ProjectView& view = shell.openSample();

    // Counts only previews that opened and became active, so a loop left early by a break also
    // fails the final check: one preview of two leaves 1, not 2.
    int previews = 0;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(ReportsDlg::ID_TEMPLATES));
        wxWindow* preview = dialog.FindWindow(ReportsDlg::ID_PREVIEW);
        // The loop selects rows 0 and 1, so the list must hold at least two reports. The early
        // exit still ends the dialog, which lets the command return.
        if (!list || !preview || list->GetCount() < 2 || !qvtest::waitForActive(dialog)) {
            ADD_FAILURE() << "the dialog is not ready";
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        for (unsigned row : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << "preview " << row + 1);
            // A selection set in code sends no list box event, so the only input the dialog gets
            // for this row is the click that follows.
            list->SetSelection(row);
            qvtest::clickAt(*preview, wxPoint(preview->GetSize().x / 2, preview->GetSize().y / 2));
            wxPreviewFrame* frame = nullptr;
            // The lambda stores the frame as it tests it, and the || goes on to *frame only once
            // the wait has found one.
            if (!qvtest::waitUntil([&] { return (frame = printinput::openPreview()) != nullptr; }) ||
                !qvtest::waitForActive(*frame)) {
                ADD_FAILURE() << "no preview opened";
                break;
            }
            ++previews;
            // A window, not a strip, and the page in it.
            const wxSize size = frame->GetSize();
            EXPECT_GE(size.x, 400);
            EXPECT_GE(size.y, 300);
            wxPreviewControlBar* bar = frame->GetControlBar();
            wxWindow* page =
                bar && bar->GetPrintPreview() ? bar->GetPrintPreview()->GetCanvas() : nullptr;
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(page->IsShownOnScreen());
            EXPECT_GE(page->GetSize().y, 200) << "the page shows";
            // Over the dialog, not at the screen's corner.
            const wxRect over = dialog.GetScreenRect();
            // The point is the dialog's centre: a dialog at (100, 80) of 600 by 400 gives (400,
            // 280), which the preview's rectangle must contain.
            EXPECT_TRUE(frame->GetScreenRect().Contains(over.GetPosition() + over.GetSize() / 2))
                << "the preview at " << frame->GetScreenPosition().x << ","
                << frame->GetScreenPosition().y;
            qvtest::saveWindowPicture(*frame,
                                      row == 0 ? "report-preview-first" : "report-preview-second");
            printinput::clickCloseBox(*frame);
            EXPECT_TRUE(qvtest::waitUntil([] { return printinput::openPreview() == nullptr; }))
                << "the close box closes the preview";
            // Otherwise its Close button does.
            if (wxPreviewFrame* left = printinput::openPreview()) {
                wxWindow* close = left->FindWindow(wxID_PREVIEW_CLOSE);
                if (close)
                    qvtest::clickAt(*close,
                                    wxPoint(close->GetSize().x / 2, close->GetSize().y / 2));
                // Asked afresh, since the click may already have closed the frame found before.
                // The forced close can't be vetoed; a preview left open would be taken for the
                // next row's.
                if (printinput::openPreview())
                    printinput::openPreview()->Close(true);
            }
            qvtest::waitForQuiet();
            // The next round clicks a button of this dialog, so the dialog has to be active again
            // first.
            if (!qvtest::waitForActive(dialog)) {
                ADD_FAILURE() << "the Reports dialog is not active again after the preview";
                break;
            }
        }
        // Reached after both rows and after a break alike.
        dialog.EndModal(wxID_CANCEL);
    }});
    printinput::command(view, viewcmd::Reports);
    ASSERT_EQ(script.shown(), 1u);
    EXPECT_EQ(previews, 2);
}

}  // namespace

}  // namespace reportpreviewinputtest
