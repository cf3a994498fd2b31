// File > Print Preview under the user's hands: the page holds the keyboard
// from the start, so the page keys step through the grid and the bar's
// labels and arrows follow every step; Tab reaches the bar and Escape on
// the bar closes the preview; a cancelled Print... dialog gives the
// keyboard back to the page; Enter on the page prints as Print... does;
// the bar's arrows and zoom keep the keys they were worked with; a plan
// that Print refuses is told and opens no preview.
#include <functional>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/prntbase.h>
#include <wx/stattext.h>

#include "dialogs/reportsdlg.h"
#include "inputfixture.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "picture.h"
#include "print/previewcontrolbar.h"
#include "print/printcommands.h"
#include "print/quorviaprintout.h"
#include "projecttabs.h"
#include "realinput.h"
#include "view/customchildframe.h"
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
        qvtest::waitForQuiet();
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

// Whether `top` is the active window now, as the desktop has it; unlike
// waiting for it to become active, asking raises nothing.
bool activeNow(wxTopLevelWindow& top)
{
    GtkWindow* window = GTK_WINDOW(top.m_widget);
    return gtk_widget_get_mapped(GTK_WIDGET(window)) && gtk_window_is_active(window);
}

// The sample printed two pages wide: pages 1A and 1B at least.
void twoPagesWide(ProjectView& view)
{
    PageLayoutSettings settings;
    settings.reset("Preview after a report");
    settings.fitPages = 2;
    view.activeLayout()->setPageLayout(settings);
}

// Opens a report's preview from Tools > Reports and closes it and the dialog
// with Escape; false when the preview did not open.
bool previewAReport(ProjectView& view)
{
    bool previewed = false;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(ReportsDlg::ID_TEMPLATES));
        wxWindow* preview = dialog.FindWindow(ReportsDlg::ID_PREVIEW);
        if (!list || !preview || list->GetCount() < 1 || !qvtest::waitForActive(dialog)) {
            ADD_FAILURE() << "the Reports dialog is not ready";
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        list->SetSelection(0);
        qvtest::clickAt(*preview, wxPoint(preview->GetSize().x / 2, preview->GetSize().y / 2));
        wxPreviewFrame* frame = nullptr;
        previewed =
            qvtest::waitUntil([&] { return (frame = printinput::openPreview()) != nullptr; }) &&
            qvtest::waitUntil([&] { return activeNow(*frame); });
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_TRUE(qvtest::waitUntil([] { return printinput::openPreview() == nullptr; }))
            << "Escape closes the report's preview";
        EXPECT_TRUE(qvtest::waitUntil([&] { return activeNow(dialog); }));
        qvtest::pressKey(WXK_ESCAPE);
        if (!qvtest::waitUntil([&] { return !dialog.IsModal(); })) {
            ADD_FAILURE() << "Escape closes the Reports dialog";
            dialog.EndModal(wxID_CANCEL);
        }
    }});
    printinput::command(view, viewcmd::Reports);
    EXPECT_EQ(script.shown(), 1u);
    return previewed;
}

// The preview open now is the active window with the keys on its page,
// without anything but the program raising it: Ctrl+Page Down turns to the
// second page and Escape closes the preview, giving the keys back to
// `view`'s window.
void expectPreviewHoldsTheKeys(ProjectView& view)
{
    PrintPreviewControlBar* bar = printinput::previewBar();
    ASSERT_NE(bar, nullptr);
    wxFrame* frame = printinput::previewFrame();
    wxWindow* page = bar->GetPrintPreview()->GetCanvas();
    EXPECT_TRUE(qvtest::waitUntil([&] { return activeNow(*frame); }, 3000))
        << "the preview is the active window: " << qvtest::describeFocus();
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == page; }))
        << qvtest::describeFocus();
    qvtest::pressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_EQ(bar->GetPrintPreview()->GetCurrentPage(), 2) << "Ctrl+Page Down turns the page";
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([] { return printinput::previewBar() == nullptr; }))
        << "Escape closes the preview";
    if (printinput::previewBar())
        printinput::closePreview();
    EXPECT_TRUE(qvtest::waitUntil([&] {
        wxWindow* keys = qvtest::realFocus();
        return keys && keys->IsShownOnScreen() &&
               wxGetTopLevelParent(keys) == wxGetTopLevelParent(view.getFrameWindow());
    })) << "the keys are back on the project window: "
        << qvtest::describeFocus();
}

// File > Print Preview opens in front with the keys on its page whatever
// window was active just before: a report's preview and the Reports dialog
// closed with Escape, the Page Layout dialog that the preview's own Page
// Layout... opened (and Escape closed), another project's preview closed
// with Escape before that project's tab was left for this one's.
TEST(PreviewInput, APreviewHoldsTheKeysWhateverWindowWasActiveBefore)
{
    QV_REQUIRE_REAL_INPUT();
    InputShell shell;
    printinput::installReports(shell.app().getInstallationPath(), QV_REPORTS_DIR);
    ProjectView& view = shell.openSample();
    twoPagesWide(view);

    const struct {
        const char* name;
        std::function<void()> before;
    } ways[] = {
        {"after a report's preview",
         [&] {
             ASSERT_TRUE(previewAReport(view)) << "the report's preview opened";
             printinput::command(view, viewcmd::PrintPreview);
         }},
        {"after the Page Layout dialog of the preview's bar",
         [&] {
             printinput::command(view, viewcmd::PrintPreview);
             PrintPreviewControlBar* bar = printinput::previewBar();
             ASSERT_NE(bar, nullptr);
             ASSERT_TRUE(qvtest::waitUntil([&] { return activeNow(*printinput::previewFrame()); }));
             bool asked = false;
             qvtest::ModalScript script({[&](wxDialog& dialog) {
                 asked = qvtest::waitUntil([&] { return activeNow(dialog); });
                 qvtest::pressKey(WXK_ESCAPE);
                 if (!qvtest::waitUntil([&] { return !dialog.IsModal(); })) {
                     ADD_FAILURE() << "Escape closes Page Layout";
                     dialog.EndModal(wxID_CANCEL);
                 }
             }});
             wxButton& layout = *bar->pageLayoutButton();
             qvtest::clickAt(layout, wxPoint(layout.GetSize().x / 2, layout.GetSize().y / 2));
             ASSERT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1u; }));
             EXPECT_TRUE(asked) << "Page Layout was the active window";
         }},
        {"after another project's preview",
         [&] {
             ProjectView& other = *pvtest::ViewShell::viewOf(shell.newProject(120));
             twoPagesWide(other);
             printinput::command(other, viewcmd::PrintPreview);
             ASSERT_TRUE(qvtest::waitUntil([] { return printinput::previewFrame() != nullptr; }));
             ASSERT_TRUE(qvtest::waitUntil([&] { return activeNow(*printinput::previewFrame()); }));
             qvtest::pressKey(WXK_ESCAPE);
             ASSERT_TRUE(qvtest::waitUntil([] { return printinput::previewBar() == nullptr; }));
             focustest::clickTabOf(*view.getFrameWindow());
             printinput::command(view, viewcmd::PrintPreview);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        way.before();
        expectPreviewHoldsTheKeys(view);
        printinput::closePreview();
    }
}

// A report's preview opened after File > Print Preview was closed: it too
// is the active window with the keys on its page, and Escape closes it.
TEST(PreviewInput, AReportsPreviewAfterThePrintPreviewHoldsTheKeys)
{
    QV_REQUIRE_REAL_INPUT();
    InputShell shell;
    printinput::installReports(shell.app().getInstallationPath(), QV_REPORTS_DIR);
    ProjectView& view = shell.openSample();
    twoPagesWide(view);
    printinput::command(view, viewcmd::PrintPreview);
    ASSERT_NE(printinput::previewFrame(), nullptr);
    ASSERT_TRUE(qvtest::waitUntil([&] { return activeNow(*printinput::previewFrame()); }));
    qvtest::pressKey(WXK_ESCAPE);
    ASSERT_TRUE(qvtest::waitUntil([] { return printinput::previewBar() == nullptr; }));
    EXPECT_TRUE(previewAReport(view));
}

// File > Print Preview opened from the keyboard (Alt+F, V) over a plan that
// Print and PDF refuse, in each view that prints: the reason is told, no
// preview opens (an empty one would report the refusal as a success), and
// the keys stay on the project window. A plan they take still opens it.
TEST(PreviewInput, APlanPrintRefusesOpensNoPreview)
{
    QV_REQUIRE_REAL_INPUT();
    InputShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(12));
    wxWindow* project = wxGetTopLevelParent(view.getFrameWindow());
    ASSERT_NE(project, nullptr);

    const auto previewFromTheMenu = [&] {
        qvtest::pressKey('F', wxMOD_ALT);
        qvtest::pressKey('V');
    };
    const auto keysOnTheProject = [&] {
        wxWindow* keys = qvtest::realFocus();
        return keys && keys->IsShownOnScreen() && wxGetTopLevelParent(keys) == project;
    };

    PageLayoutSettings backwards;
    backwards.reset("Backwards");
    backwards.rangeStartChoice = CustomChoice;
    backwards.customStart = boost::posix_time::ptime(boost::gregorian::date(2030, 1, 7));
    // The largest scale Page Layout offers, with the tall footer on every
    // page: no chart row fits under the timescale.
    PageLayoutSettings crowded;
    crowded.reset("Crowded");
    crowded.userScale = 500;
    crowded.footerPages = PageLayoutSettings::AllPages;
    const struct {
        const char* name;
        const PageLayoutSettings& settings;
        const char* told;
    } refusals[] = {
        {"a range starting after its finish", backwards, "The print range starts on 01/07/2030"},
        {"no room on the page", crowded, "The page has no room to print the chart."},
    };
    const struct {
        const char* name;
        int type;
    } views[] = {{"bar chart", 0}, {"network", 1}};

    for (const auto& shown : views) {
        view.switchViewType(shown.type);
        pvtest::pump();
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(std::string(shown.name) + ", " + refusal.name);
            view.activeLayout()->setPageLayout(refusal.settings);
            view.restoreKeys();
            ASSERT_TRUE(qvtest::waitUntil(keysOnTheProject)) << qvtest::describeFocus();
            shell.notifier.clear();
            previewFromTheMenu();
            ASSERT_TRUE(qvtest::waitUntil([&] { return !shell.notifier.messages().empty(); }))
                << "nothing was told";
            EXPECT_EQ(shell.notifier.messages().size(), 1u);
            EXPECT_TRUE(shell.notifier.messages()[0].message.StartsWith(refusal.told))
                << shell.notifier.messages()[0].message;
            EXPECT_EQ(printinput::openPreview(), nullptr) << "an empty preview opened";
            printinput::closePreview();
            EXPECT_TRUE(qvtest::waitUntil(keysOnTheProject)) << qvtest::describeFocus();
        }

        SCOPED_TRACE(std::string(shown.name) + ", a good plan");
        PageLayoutSettings good;
        good.reset("Good");
        view.activeLayout()->setPageLayout(good);
        shell.notifier.clear();
        previewFromTheMenu();
        EXPECT_TRUE(qvtest::waitUntil([] { return printinput::previewFrame() != nullptr; }))
            << "the preview did not open";
        EXPECT_TRUE(shell.notifier.messages().empty());
        if (wxFrame* frame = printinput::previewFrame()) {
            EXPECT_TRUE(qvtest::waitUntil([&] { return activeNow(*frame); }));
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(qvtest::waitUntil([] { return printinput::previewBar() == nullptr; }));
        }
        printinput::closePreview();
        EXPECT_TRUE(qvtest::waitUntil(keysOnTheProject)) << qvtest::describeFocus();
    }
}

}  // namespace

}  // namespace previewinputtest
