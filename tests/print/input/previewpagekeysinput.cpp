// The page keys of every preview under the user's hands: File > Print
// Preview and a report's preview from Tools > Reports. At a zoom that shows
// the whole page, plain Page Down, Page Up, Home and End turn to the next,
// the previous, the first and the last page, the bar's label following and
// the keys staying on the page; at a zoom larger than the window Page Down
// scrolls down the page first and turns to the next page only at its foot,
// shown from its top.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/prntbase.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "dialogs/reportsdlg.h"
#include "inputfixture.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "print/previewcontrolbar.h"
#include "print/quorviaprintout.h"
#include "realinput.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace previewpagekeysinput {

namespace {

using printinput::InputShell;

// A key of the table below: pressed on the page, the page the preview
// shows next.
struct Press {
    const char* name;
    int key;
    // The page: 1 the first, -1 the last; or a step from the page before.
    int page;
    bool step;
};

// Worked by hand for pages 1 .. last: each key from where the one before
// left the preview.
const Press kPresses[] = {
    {"Page Down from the first page", WXK_PAGEDOWN, 1, true},
    {"Page Down again", WXK_PAGEDOWN, 1, true},
    {"Page Up", WXK_PAGEUP, -1, true},
    {"End", WXK_END, -1, false},
    {"Page Down on the last page", WXK_PAGEDOWN, 0, true},
    {"Home", WXK_HOME, 1, false},
    {"Page Up on the first page", WXK_PAGEUP, 0, true},
    {"End from the first page", WXK_END, -1, false},
    {"Page Up from the last page", WXK_PAGEUP, -1, true},
};

// Whether the page fits the canvas from top to bottom.
bool wholePageShown(wxScrolledWindow& canvas)
{
    return canvas.GetVirtualSize().y <= canvas.GetClientSize().y;
}

// Presses the keys of the table on `preview`'s page at a zoom that shows
// the whole page; `label`, when given, names the page shown as the bar
// does.
void pressThePageKeys(wxPrintPreviewBase& preview,
                      const std::function<wxString(int)>& expectedLabel = {},
                      wxStaticText* label = nullptr)
{
    auto& canvas = *preview.GetCanvas();
    preview.SetZoom(30);
    qvtest::waitForQuiet();
    ASSERT_TRUE(wholePageShown(canvas)) << "the page is taller than its window at 30%";
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &canvas; }))
        << qvtest::describeFocus();
    // A click on the bar's bare edge, between its controls, leaves them there.
    auto* frame = dynamic_cast<wxPreviewFrame*>(preview.GetFrame());
    ASSERT_NE(frame, nullptr);
    wxPreviewControlBar& bar = *frame->GetControlBar();
    std::optional<wxPoint> bare;
    for (int x = 0; x < bar.GetClientSize().x && !bare; x += 4)
        for (int y = 1; y < 4 && !bare; ++y)
            if (wxFindWindowAtPoint(bar.ClientToScreen(wxPoint(x, y))) == &bar)
                bare = wxPoint(x, y);
    ASSERT_TRUE(bare) << "the bar has no bare edge";
    qvtest::clickAt(bar, *bare);
    EXPECT_EQ(qvtest::realFocus(), &canvas)
        << "after a click on the bar's bare edge: " << qvtest::describeFocus();
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &canvas; }))
        << qvtest::describeFocus();
    preview.SetCurrentPage(1);
    const int last = preview.GetMaxPage();
    ASSERT_GE(last, 3) << "three pages at least";
    int page = 1;
    for (const Press& press : kPresses) {
        SCOPED_TRACE(press.name);
        if (press.step)
            page = std::max(1, std::min(last, page + press.page));
        else
            page = press.page == -1 ? last : press.page;
        qvtest::pressKey(press.key);
        EXPECT_EQ(preview.GetCurrentPage(), page);
        if (label)
            EXPECT_EQ(label->GetLabel(), expectedLabel(page));
        EXPECT_EQ(qvtest::realFocus(), &canvas) << qvtest::describeFocus();
    }
}

}  // namespace

// File > Print Preview of a project two pages wide: the bar's label names
// each page turned to (its row, then its slice's letter).
TEST(PreviewPageKeys, PlainPageKeysTurnThePrintPreviewsPages)
{
    QV_REQUIRE_REAL_INPUT();
    InputShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(120));
    PageLayoutSettings settings;
    settings.reset("Page keys");
    settings.fitPages = 2;
    view.activeLayout()->setPageLayout(settings);
    printinput::command(view, viewcmd::PrintPreview);
    PrintPreviewControlBar* bar = printinput::previewBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*printinput::previewFrame()));
    wxPrintPreviewBase& preview = *bar->GetPrintPreview();
    auto* printout = dynamic_cast<QuorviaPrintout*>(preview.GetPrintout());
    ASSERT_NE(printout, nullptr);
    const int rows = printout->pageRows();
    ASSERT_GE(rows, 2);
    ASSERT_EQ(preview.GetMaxPage(), 2 * rows);
    const auto labelOf = [rows](int page) {
        return wxString::Format("%d%c", (page - 1) % rows + 1, char('A' + (page - 1) / rows));
    };
    pressThePageKeys(preview, labelOf, bar->currentPageText());
    if (HasFatalFailure())
        return;

    // Larger than the window, the page scrolls first: Page Down reaches
    // its foot, and only then the next page, shown from its top.
    wxScrolledWindow& canvas = *preview.GetCanvas();
    preview.SetZoom(200);
    preview.SetCurrentPage(1);
    canvas.Scroll(0, 0);
    qvtest::waitForQuiet();
    ASSERT_FALSE(wholePageShown(canvas));
    qvtest::pressKey(WXK_PAGEDOWN);
    EXPECT_EQ(preview.GetCurrentPage(), 1);
    EXPECT_GT(canvas.GetViewStart().y, 0) << "Page Down scrolls the page";
    for (int i = 0; i < 30 && preview.GetCurrentPage() == 1; ++i)
        qvtest::pressKey(WXK_PAGEDOWN);
    EXPECT_EQ(preview.GetCurrentPage(), 2);
    EXPECT_EQ(canvas.GetViewStart().y, 0) << "the next page from its top";
    EXPECT_EQ(bar->currentPageText()->GetLabel(), "2A");
    printinput::closePreview();
}

// A report's preview, the toolkit's own frame and bar around the report's
// pages: the first report of the sample with three pages or more.
TEST(PreviewPageKeys, PlainPageKeysTurnAReportsPages)
{
    QV_REQUIRE_REAL_INPUT();
    InputShell shell;
    printinput::installReports(shell.app().getInstallationPath(), QV_REPORTS_DIR);
    ProjectView& view = shell.openSample();
    bool tried = false;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(ReportsDlg::ID_TEMPLATES));
        wxWindow* button = dialog.FindWindow(ReportsDlg::ID_PREVIEW);
        if (!list || !button || !qvtest::waitForActive(dialog)) {
            ADD_FAILURE() << "the Reports dialog is not ready";
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        for (unsigned row = 0; row < list->GetCount() && !tried; ++row) {
            list->SetSelection(int(row));
            qvtest::clickAt(*button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
            wxPreviewFrame* frame = nullptr;
            if (!qvtest::waitUntil(
                    [&] { return (frame = printinput::openPreview()) != nullptr; }) ||
                !qvtest::waitForActive(*frame)) {
                ADD_FAILURE() << "no preview opened";
                break;
            }
            wxPrintPreviewBase& preview = *frame->GetControlBar()->GetPrintPreview();
            if (preview.GetMaxPage() >= 3) {
                SCOPED_TRACE(list->GetString(row).ToStdString());
                tried = true;
                pressThePageKeys(preview);
            }
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(qvtest::waitUntil([] { return printinput::openPreview() == nullptr; }));
            if (!qvtest::waitForActive(dialog)) {
                ADD_FAILURE() << "the Reports dialog is not active again after the preview";
                break;
            }
        }
        dialog.EndModal(wxID_CANCEL);
    }});
    printinput::command(view, viewcmd::Reports);
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_TRUE(tried) << "no report of the sample has three pages";
}

}  // namespace previewpagekeysinput
