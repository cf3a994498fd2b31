// File > Print Preview under the user's hands: the page holds the keyboard
// from the start, so the page keys step through the grid and the bar's
// labels and arrows follow every step; Tab reaches the bar and Escape on
// the bar closes the preview; a cancelled Print... dialog gives the
// keyboard back to the page; Enter on the page prints as Print... does;
// the bar's arrows and zoom keep the keys they were worked with.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "inputfixture.h"
#include "layout/layoutdata.h"
#include "picture.h"
#include "print/previewcontrolbar.h"
#include "print/printcommands.h"
#include "print/quorviaprintout.h"
#include "realinput.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace previewinputtest {

namespace {

using printinput::InputShell;

// A project of 120 activities printed two pages wide: several page rows
// in each of slices A and B.
ProjectView& twoSlices(InputShell& shell)
{
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(120));
    PageLayoutSettings settings;
    settings.reset("Preview keys");
    settings.fitPages = 2;
    view.activeLayout()->setPageLayout(settings);
    return view;
}

struct Arrows {
    bool up, down, left, right;
};

Arrows arrowsOf(PrintPreviewControlBar& bar)
{
    return {bar.upButton()->IsEnabled(), bar.downButton()->IsEnabled(),
            bar.leftButton()->IsEnabled(), bar.rightButton()->IsEnabled()};
}

TEST(PreviewInput, ThePageHoldsTheKeysAndTheBarFollowsEveryPage)
{
    QV_REQUIRE_REAL_INPUT();
    InputShell shell;
    ProjectView& view = twoSlices(shell);
    printinput::command(view, viewcmd::PrintPreview);
    PrintPreviewControlBar* bar = printinput::previewBar();
    ASSERT_NE(bar, nullptr);
    wxFrame* frame = printinput::previewFrame();
    ASSERT_TRUE(qvtest::waitForActive(*frame));
    wxWindow* page = bar->GetPrintPreview()->GetCanvas();
    auto* printout = dynamic_cast<QuorviaPrintout*>(bar->GetPrintPreview()->GetPrintout());
    ASSERT_NE(printout, nullptr);
    const int rows = printout->pageRows();
    ASSERT_GE(rows, 3) << "three page rows or more in each slice";

    EXPECT_EQ(qvtest::realFocus(), page) << qvtest::describeFocus();

    // The next page is the second row of slice A.
    qvtest::pressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_EQ(bar->GetPrintPreview()->GetCurrentPage(), 2);
    EXPECT_EQ(bar->currentPageText()->GetLabel(), "2A");
    Arrows arrows = arrowsOf(*bar);
    EXPECT_TRUE(arrows.up);
    EXPECT_TRUE(arrows.down);
    EXPECT_FALSE(arrows.left);
    EXPECT_TRUE(arrows.right);

    // The last page: the bottom row of slice B.
    qvtest::pressKey(WXK_END, wxMOD_CONTROL);
    EXPECT_EQ(bar->GetPrintPreview()->GetCurrentPage(), 2 * rows);
    EXPECT_EQ(bar->currentPageText()->GetLabel(), wxString::Format("%dB", rows));
    arrows = arrowsOf(*bar);
    EXPECT_TRUE(arrows.up);
    EXPECT_FALSE(arrows.down);
    EXPECT_TRUE(arrows.left);
    EXPECT_FALSE(arrows.right);
    qvtest::saveWindowPicture(*frame, "print-preview-keys-last-page");

    // Tab leaves the page for the bar; Escape there closes the preview.
    qvtest::pressKey(WXK_TAB);
    wxWindow* focus = qvtest::realFocus();
    ASSERT_NE(focus, nullptr) << qvtest::describeFocus();
    EXPECT_TRUE(focus == bar || focus->GetParent() == bar) << qvtest::describeFocus();
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([] { return printinput::previewBar() == nullptr; }))
        << "Escape on the bar closes the preview";
}

TEST(PreviewInput, ACancelledPrintDialogGivesThePageTheKeysBack)
{
    QV_REQUIRE_REAL_INPUT();
    InputShell shell;
    ProjectView& view = twoSlices(shell);
    printinput::command(view, viewcmd::PrintPreview);
    PrintPreviewControlBar* bar = printinput::previewBar();
    ASSERT_NE(bar, nullptr);
    wxFrame* frame = printinput::previewFrame();
    ASSERT_TRUE(qvtest::waitForActive(*frame));
    wxWindow* page = bar->GetPrintPreview()->GetCanvas();

    {
        // The toolkit's print dialog, cancelled with Escape.
        printinput::PrintDialogAnswer cancel([] { qvtest::pressKey(WXK_ESCAPE); });
        wxWindow* print = bar->FindWindow(wxID_PREVIEW_PRINT);
        ASSERT_NE(print, nullptr);
        qvtest::clickAt(*print, wxPoint(print->GetSize().x / 2, print->GetSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return cancel.answered(); }, 10000))
            << "the print dialog showed";
    }
    ASSERT_TRUE(qvtest::waitForActive(*frame));
    EXPECT_EQ(qvtest::realFocus(), page) << qvtest::describeFocus();
    qvtest::pressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_EQ(bar->currentPageText()->GetLabel(), "2A");
}

TEST(PreviewInput, EnterOnThePagePrintsAsPrintDoes)
{
    QV_REQUIRE_REAL_INPUT();
    InputShell shell;
    ProjectView& view = twoSlices(shell);
    int jobs = 0;
    bool printing = false;
    setPrintRunner([&](wxWindow*, wxPrintout&, wxPrintDialogData&) {
        ++jobs;
        printing = view.isPrinting();
        return wxPRINTER_CANCELLED;
    });
    printinput::command(view, viewcmd::PrintPreview);
    wxFrame* frame = printinput::previewFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*frame));
    {
        // Should the toolkit's own print dialog show, it is cancelled.
        printinput::PrintDialogAnswer cancel([] { qvtest::pressKey(WXK_ESCAPE); });
        qvtest::pressKey(WXK_RETURN);
        qvtest::settle(300);
        EXPECT_FALSE(cancel.answered()) << "the program's print job, not the toolkit's";
    }
    EXPECT_EQ(jobs, 1);
    EXPECT_TRUE(printing) << "the view prints meanwhile: no selection marks on paper";
    EXPECT_EQ(qvtest::realFocus(), printinput::previewBar()->GetPrintPreview()->GetCanvas())
        << qvtest::describeFocus();
}

// An arrow of the bar, clicked or pressed with the keys, keeps the keys:
// Enter presses it again (it does not print) and, at the last page row,
// the keys go to the arrow back up. A zoom chosen from the keyboard keeps
// them on the zoom, where Down chooses the next zoom and leaves the page
// where it was.
TEST(PreviewInput, TheBarsArrowsAndZoomKeepTheKeys)
{
    QV_REQUIRE_REAL_INPUT();
    InputShell shell;
    ProjectView& view = twoSlices(shell);
    int jobs = 0;
    setPrintRunner([&](wxWindow*, wxPrintout&, wxPrintDialogData&) {
        ++jobs;
        return wxPRINTER_CANCELLED;
    });
    printinput::command(view, viewcmd::PrintPreview);
    PrintPreviewControlBar* bar = printinput::previewBar();
    ASSERT_NE(bar, nullptr);
    wxFrame* frame = printinput::previewFrame();
    ASSERT_TRUE(qvtest::waitForActive(*frame));
    wxPrintPreviewBase& preview = *bar->GetPrintPreview();
    auto* printout = dynamic_cast<QuorviaPrintout*>(preview.GetPrintout());
    ASSERT_NE(printout, nullptr);
    const int rows = printout->pageRows();
    ASSERT_GE(rows, 3);

    wxBitmapButton& down = *bar->downButton();
    qvtest::clickAt(down, wxPoint(down.GetSize().x / 2, down.GetSize().y / 2));
    EXPECT_EQ(preview.GetCurrentPage(), 2);
    EXPECT_EQ(qvtest::realFocus(), &down) << qvtest::describeFocus();
    qvtest::pressKey(WXK_RETURN);
    EXPECT_EQ(preview.GetCurrentPage(), 3) << "Enter pressed the arrow again";
    EXPECT_EQ(jobs, 0) << "Enter did not print";
    EXPECT_EQ(qvtest::realFocus(), &down) << qvtest::describeFocus();
    for (int page = 4; page <= rows; ++page) {
        qvtest::pressKey(WXK_SPACE);
        EXPECT_EQ(preview.GetCurrentPage(), page);
    }
    EXPECT_FALSE(down.IsEnabled()) << "the last row of slice A";
    EXPECT_EQ(qvtest::realFocus(), bar->upButton()) << qvtest::describeFocus();
    qvtest::saveWindowPicture(*frame, "print-preview-bar-keeps-keys");

    // The zoom: its list opened with a click, the next item chosen with
    // the keys.
    wxChoice& zoom = *bar->zoomChoice();
    wxWindow& page = *preview.GetCanvas();
    const wxPoint scrolled = dynamic_cast<wxScrolledWindow&>(page).GetViewStart();
    qvtest::clickAt(zoom, wxPoint(zoom.GetSize().x / 2, zoom.GetSize().y / 2));
    qvtest::pressKey(WXK_DOWN);
    qvtest::pressKey(WXK_RETURN);
    EXPECT_TRUE(qvtest::waitUntil([&] { return preview.GetZoom() == 80; })) << preview.GetZoom();
    EXPECT_EQ(qvtest::realFocus(), &zoom) << qvtest::describeFocus();
    qvtest::pressKey(WXK_DOWN);
    EXPECT_TRUE(qvtest::waitUntil([&] { return preview.GetZoom() == 90; })) << preview.GetZoom();
    EXPECT_EQ(qvtest::realFocus(), &zoom) << qvtest::describeFocus();
    EXPECT_EQ(dynamic_cast<wxScrolledWindow&>(page).GetViewStart(), scrolled)
        << "Down went to the zoom, not to the page";
    EXPECT_EQ(jobs, 0);
}

}  // namespace

}  // namespace previewinputtest
