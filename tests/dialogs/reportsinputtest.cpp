// Tools > Reports under the user's hands, on the sample opened as the user
// opens it: a report printed through the toolkit's print dialog to a PDF
// file, from the dialog and from the report's preview, read back page by
// page; the preview takes the keys and gives them back to where they were;
// Escape closes the dialog wherever the keys are in it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>

#include "dialogs/reportsdlg.h"
#include "inputfixture.h"
#include "modalscript.h"
#include "pickerinput.h"
#include "picture.h"
#include "printfixture.h"
#include "realinput.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace reportsinputtest {

namespace {

wxPoint middle(const wxWindow& window)
{
    return wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2);
}

void clickOn(wxWindow& window)
{
    qvtest::clickAt(window, middle(window));
}

// A point on the row `row` of the list, as the toolkit lays the rows out.
wxPoint rowPoint(wxListBox& list, int row)
{
    for (int y = 1; y < list.GetClientSize().y; ++y)
        if (list.HitTest(wxPoint(20, y)) == row)
            return wxPoint(20, y + 6);
    ADD_FAILURE() << "row " << row << " is not shown";
    return wxPoint(20, 10);
}

// Whether the keys really go to `window` or to a window inside it.
bool keysWithin(const wxWindow& window)
{
    for (const wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
        if (w == &window)
            return true;
    return false;
}

// The window that really holds the keys is one a user can see and use.
void expectKeysOnAVisibleControl()
{
    wxWindow* focus = qvtest::realFocus();
    ASSERT_NE(focus, nullptr) << qvtest::describeFocus();
    EXPECT_TRUE(focus->IsShownOnScreen()) << qvtest::describeFocus();
    EXPECT_TRUE(focus->IsEnabled()) << qvtest::describeFocus();
}

class ReportsInput : public ::testing::Test {
protected:
    ReportsInput()
    {
        printinput::installReports(shell.app().getInstallationPath(), QV_REPORTS_DIR);
        view = &shell.openSample();
    }

    // Tools > Reports, the dialog worked by `step` once it is the active
    // window; `step` ends it or leaves it to be cancelled. The toolkit's
    // print dialog comes `printing` times, answered by the test's own
    // PrintDialogAnswer.
    void runReports(const std::function<void(ReportsDlg&)>& step, int printing = 0)
    {
        std::vector<qvtest::ModalScript::Step> steps = {[&](wxDialog& dialog) {
            const qvtest::CloseWhenDone close{dialog};
            ASSERT_TRUE(qvtest::waitForActive(dialog)) << "the dialog did not come up";
            step(dynamic_cast<ReportsDlg&>(dialog));
        }};
        for (int i = 0; i < printing; ++i)
            steps.push_back([](wxDialog&) {});
        qvtest::ModalScript script(steps);
        printinput::command(*view, viewcmd::Reports);
        EXPECT_EQ(script.shown(), steps.size());
        EXPECT_EQ(script.unexpected(), 0u);
    }

    static wxListBox& list(ReportsDlg& d)
    {
        return *dynamic_cast<wxListBox*>(d.FindWindow(ReportsDlg::ID_TEMPLATES));
    }
    static wxWindow& button(ReportsDlg& d, int id) { return *d.FindWindow(id); }

    // The row of the report titled `title`, chosen with a click.
    static void chooseReport(ReportsDlg& d, const wxString& title)
    {
        wxListBox& reports = list(d);
        const int row = reports.FindString(title, true);
        ASSERT_NE(row, wxNOT_FOUND) << title;
        qvtest::clickAt(reports, rowPoint(reports, row));
        ASSERT_TRUE(qvtest::waitUntil([&] { return reports.GetSelection() == row; }))
            << "the click did not choose " << title;
    }

    // The preview opened by the last click or key, once it is the active
    // window; null when none came.
    static wxPreviewFrame* waitForPreview()
    {
        wxPreviewFrame* frame = nullptr;
        if (!qvtest::waitUntil([&] { return (frame = printinput::openPreview()) != nullptr; }))
            return nullptr;
        EXPECT_TRUE(qvtest::waitUntil([&] { return gtk_window_is_active(GTK_WINDOW(frame->m_widget)); }))
            << "the preview is not the active window; " << qvtest::describeFocus();
        return frame;
    }

    static int pagesOf(wxPreviewFrame& frame)
    {
        wxPreviewControlBar* bar = frame.GetControlBar();
        return bar && bar->GetPrintPreview() ? bar->GetPrintPreview()->GetMaxPage() : 0;
    }

    printinput::InputShell shell;
    ProjectView* view = nullptr;
};

const wxString kActivityList = "Activity List by Activity Code";

// Pixels of a page that are near white, as a share of all.
double whiteShare(const wxImage& page)
{
    const long all = long(page.GetWidth()) * page.GetHeight();
    const long dark = printtest::countDark(page, wxRect(page.GetSize()), 230);
    return all > 0 ? 1.0 - double(dark) / double(all) : 0.0;
}

// Whether the toolkit's print dialog, open now, offers every page.
bool printDialogOffersAllPages()
{
    GList* tops = gtk_window_list_toplevels();
    bool all = false;
    for (GList* item = tops; item; item = item->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
            GtkPrintSettings* settings =
                gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(item->data));
            all = gtk_print_settings_get_print_pages(settings) == GTK_PRINT_PAGES_ALL;
            g_object_unref(settings);
        }
    g_list_free(tops);
    return all;
}

}  // namespace

// The report printed through the toolkit's print dialog to a PDF file, both
// from the dialog's Print and from its preview's Print: the dialog offers
// every page, and the file holds as many pages as the preview showed, each
// white with dark text and the footer that counts the pages.
TEST_F(ReportsInput, PrintedPagesAreThePreviewsPages)
{
    QV_REQUIRE_REAL_INPUT();
    const struct {
        const char* name;
        bool fromPreview;
    } cases[] = {{"from the dialog", false}, {"from the preview", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::TempDir dir;
        const wxString before = wxGetCwd();
        // The print dialog prints to "output.pdf" in the working folder.
        ASSERT_TRUE(wxSetWorkingDirectory(dir.path()));
        int previewPages = 0;
        bool allPages = false;
        {
            // "Print to File" is the dialog's only printer: Down picks it,
            // Enter prints.
            printinput::PrintDialogAnswer print([&] {
                allPages = printDialogOffersAllPages();
                qvtest::pressKey(WXK_DOWN);
                qvtest::pressKey(WXK_RETURN);
            });
            runReports([&](ReportsDlg& d) {
                chooseReport(d, kActivityList);
                clickOn(button(d, ReportsDlg::ID_PREVIEW));
                wxPreviewFrame* frame = waitForPreview();
                ASSERT_NE(frame, nullptr) << "no preview opened";
                previewPages = pagesOf(*frame);
                if (c.fromPreview) {
                    wxWindow* printButton = frame->FindWindow(wxID_PREVIEW_PRINT);
                    ASSERT_NE(printButton, nullptr);
                    clickOn(*printButton);
                    EXPECT_TRUE(qvtest::waitUntil([&] { return print.answered(); }, 10000));
                } else {
                    frame->Close(true);
                    ASSERT_TRUE(qvtest::waitUntil([] { return printinput::openPreview() == nullptr; }));
                    ASSERT_TRUE(qvtest::waitForActive(d));
                    clickOn(button(d, ReportsDlg::ID_PRINT));
                    EXPECT_TRUE(qvtest::waitUntil([&] { return print.answered(); }, 10000));
                }
                if (wxPreviewFrame* left = printinput::openPreview())
                    left->Close(true);
                d.Close();
            }, 1);
            EXPECT_TRUE(print.answered()) << "the print dialog showed";
        }
        wxSetWorkingDirectory(before);
        EXPECT_TRUE(allPages) << "the print dialog offered a range, not every page";
        ASSERT_GE(previewPages, 2) << "the report spans pages";

        const wxString pdf = dir.at("output.pdf");
        // A missing file has no size, which is not zero either.
        ASSERT_TRUE(qvtest::waitUntil(
            [&] { return wxFileExists(pdf) && wxFileName::GetSize(pdf) != wxInvalidSize &&
                         wxFileName::GetSize(pdf) > 0; },
            10000))
            << "no PDF written";
        const std::vector<wxImage> pages = printtest::pdfPages(pdf, dir.at("page"));
        ASSERT_EQ(int(pages.size()), previewPages);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "page " << i + 1);
            if (i == 0 && !c.fromPreview)
                printtest::keepPage(pages[i], "report-printed-page-1.png");
            // White paper with dark text on it, not a dark picture.
            EXPECT_GT(whiteShare(pages[i]), 0.8);
            EXPECT_GT(printtest::countDark(pages[i], wxRect(pages[i].GetSize()), 100), 200);
        }
        const wxString text = printtest::pdfText(pdf, dir.at("output.txt"));
        for (int page = 1; page <= previewPages; ++page)
            EXPECT_NE(text.Find(wxString::Format("Page %d of %d", page, previewPages)), wxNOT_FOUND)
                << "the footer of page " << page;
        EXPECT_NE(text.Find("Activity List"), wxNOT_FOUND);
    }
}

// The preview takes the keys as it opens, Escape closes it, and the keys
// are back on the control that opened it: the Preview button, or the list
// after a double click. Escape then closes the dialog, and the keys are
// back in the project's table.
TEST_F(ReportsInput, ThePreviewTakesTheKeysAndGivesThemBack)
{
    QV_REQUIRE_REAL_INPUT();
    ListControlView& table = *view->getTable();
    qvtest::clickAt(table, wxPoint(40, 30));
    ASSERT_TRUE(qvtest::waitUntil([&] { return keysWithin(table); })) << qvtest::describeFocus();

    bool closed = false;
    runReports([&](ReportsDlg& d) {
        wxListBox& reports = list(d);
        chooseReport(d, kActivityList);

        // Opened by its button.
        wxWindow& previewButton = button(d, ReportsDlg::ID_PREVIEW);
        clickOn(previewButton);
        wxPreviewFrame* frame = waitForPreview();
        ASSERT_NE(frame, nullptr) << "no preview opened";
        EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(*frame); }))
            << qvtest::describeFocus();
        expectKeysOnAVisibleControl();
        qvtest::saveWindowPicture(*frame, "report-preview-keys");
        qvtest::pressKey(WXK_ESCAPE);
        ASSERT_TRUE(qvtest::waitUntil([] { return printinput::openPreview() == nullptr; }))
            << "Escape did not close the preview";
        EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &previewButton; }))
            << qvtest::describeFocus();

        // Opened by a double click on a row.
        const int row = reports.FindString(kActivityList, true);
        qvtest::doubleClickAt(reports, rowPoint(reports, row));
        frame = waitForPreview();
        ASSERT_NE(frame, nullptr) << "the double click opened no preview";
        EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(*frame); }))
            << qvtest::describeFocus();
        qvtest::pressKey(WXK_ESCAPE);
        ASSERT_TRUE(qvtest::waitUntil([] { return printinput::openPreview() == nullptr; }))
            << "Escape did not close the preview";
        EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &reports; }))
            << qvtest::describeFocus();
        qvtest::saveWindowPicture(d, "reports-after-preview");

        qvtest::pressKey(WXK_ESCAPE);
        closed = qvtest::waitUntil([&] { return !d.IsModal(); });
        EXPECT_TRUE(closed) << "Escape did not close the dialog";
    });
    ASSERT_TRUE(closed);
    EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(table); })) << qvtest::describeFocus();
}

// Printing from the preview, with Enter on its page or its Print button,
// then Print or Cancel in the toolkit's print dialog: each time the preview
// is the active window again with the keys on its page, never the Reports
// dialog behind it, which the preview keeps disabled. Escape then closes
// the preview and the keys are back on the Preview button.
TEST_F(ReportsInput, PrintingFromThePreviewGivesItTheKeysBack)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir dir;
    const wxString before = wxGetCwd();
    // The print dialog prints to "output.pdf" in the working folder.
    ASSERT_TRUE(wxSetWorkingDirectory(dir.path()));
    const struct {
        const char* name;
        bool withButton;
        bool print;
    } ways[] = {
        {"Enter, then Cancel", false, false},
        {"Enter, then Print", false, true},
        {"the Print button, then Cancel", true, false},
        {"the Print button, then Print", true, true},
    };
    runReports([&](ReportsDlg& d) {
        chooseReport(d, kActivityList);
        wxWindow& previewButton = button(d, ReportsDlg::ID_PREVIEW);
        clickOn(previewButton);
        wxPreviewFrame* frame = waitForPreview();
        ASSERT_NE(frame, nullptr) << "no preview opened";
        wxWindow* page = frame->GetControlBar()->GetPrintPreview()->GetCanvas();
        ASSERT_TRUE(qvtest::waitUntil([&] { return keysWithin(*page); }))
            << qvtest::describeFocus();
        for (const auto& way : ways) {
            SCOPED_TRACE(way.name);
            if (wxFileExists(dir.at("output.pdf")))
                wxRemoveFile(dir.at("output.pdf"));
            {
                // "Print to File" is the dialog's only printer: Down picks
                // it, Enter prints; Escape cancels.
                const bool print = way.print;
                printinput::PrintDialogAnswer answer([print] {
                    if (print)
                        qvtest::pressKey(WXK_DOWN);
                    qvtest::pressKey(print ? WXK_RETURN : WXK_ESCAPE);
                });
                if (way.withButton)
                    clickOn(*frame->FindWindow(wxID_PREVIEW_PRINT));
                else
                    qvtest::pressKey(WXK_RETURN);
                EXPECT_TRUE(qvtest::waitUntil([&] { return answer.answered(); }, 10000))
                    << "no print dialog";
                EXPECT_TRUE(qvtest::waitUntil([] { return !printinput::printDialogActive(); }));
            }
            if (way.print)
                EXPECT_TRUE(qvtest::waitUntil([&] { return wxFileExists(dir.at("output.pdf")); }))
                    << "nothing printed";
            EXPECT_TRUE(qvtest::waitUntil(
                [&] { return gtk_window_is_active(GTK_WINDOW(frame->m_widget)); }))
                << "the preview is not the active window; " << qvtest::describeFocus();
            EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(*page); }))
                << qvtest::describeFocus();
            expectKeysOnAVisibleControl();
        }
        qvtest::saveWindowPicture(*frame, "report-preview-after-printing");
        qvtest::pressKey(WXK_ESCAPE);
        ASSERT_TRUE(qvtest::waitUntil([] { return printinput::openPreview() == nullptr; }))
            << "Escape did not close the preview";
        EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &previewButton; }))
            << qvtest::describeFocus();
        d.Close();
    }, 4);
    wxSetWorkingDirectory(before);
}

// The preview's page field, on the report's pages: 9 (no page of the
// preview) typed, then Tab: the keys move on, nothing is told, the field
// keeps 9 shown refused and the first page stays shown (the bar put 1 back
// without a word). Back with Shift+Tab, 0 and Return: told why, the keys in
// the field with 0 selected; Next, and Ctrl+Page Down on the page, are
// refused the same way. 2 and Return then show the second page.
TEST_F(ReportsInput, ThePageFieldTellsTextThatIsNoPage)
{
    QV_REQUIRE_REAL_INPUT();
    const auto& messages = shell.notifier.messages();
    runReports([&](ReportsDlg& d) {
        chooseReport(d, kActivityList);
        clickOn(button(d, ReportsDlg::ID_PREVIEW));
        wxPreviewFrame* frame = waitForPreview();
        ASSERT_NE(frame, nullptr) << "no preview opened";
        wxPrintPreviewBase& preview = *frame->GetControlBar()->GetPrintPreview();
        const int pages = preview.GetMaxPage();
        ASSERT_GE(pages, 2);
        ASSERT_LT(pages, 9);
        auto* field = dynamic_cast<wxTextCtrl*>(frame->FindWindow(wxID_PREVIEW_GOTO));
        ASSERT_NE(field, nullptr) << "the bar has no page field";
        const wxString reason = wxString::Format("\"%%s\" is not a page from 1 to %d.", pages);
        const auto toldOnce = [&](std::size_t before, const wxString& typed) {
            EXPECT_TRUE(qvtest::waitUntil([&] { return messages.size() > before; }))
                << "nothing told";
            qvtest::waitForQuiet();
            ASSERT_EQ(messages.size(), before + 1);
            EXPECT_EQ(messages.back().message, wxString::Format(reason, typed));
            EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(*field); }))
                << qvtest::describeFocus();
            EXPECT_EQ(field->GetValue(), typed);
            EXPECT_EQ(preview.GetCurrentPage(), 1);
        };

        qvtest::clickAt(*field, middle(*field));
        ASSERT_TRUE(qvtest::waitUntil([&] { return keysWithin(*field); }))
            << qvtest::describeFocus();
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("9");
        qvtest::pressKey(WXK_TAB);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !keysWithin(*field); }))
            << qvtest::describeFocus();
        qvtest::waitForQuiet();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(field->GetValue(), "9");
        EXPECT_TRUE(gtk_style_context_has_class(
            gtk_widget_get_style_context(static_cast<GtkWidget*>(field->GetHandle())),
            GTK_STYLE_CLASS_ERROR))
            << "not shown refused";
        EXPECT_EQ(preview.GetCurrentPage(), 1);
        expectKeysOnAVisibleControl();
        qvtest::saveWindowPicture(*frame, "report-preview-page-refused");

        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        ASSERT_TRUE(qvtest::waitUntil([&] { return keysWithin(*field); }))
            << qvtest::describeFocus();
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("0");
        qvtest::pressKey(WXK_RETURN);
        toldOnce(0, "0");
        long from = -1, to = -1;
        field->GetSelection(&from, &to);
        EXPECT_EQ(std::make_pair(from, to), std::make_pair(0L, 1L));

        wxWindow* next = frame->FindWindow(wxID_PREVIEW_NEXT);
        ASSERT_NE(next, nullptr);
        clickOn(*next);
        toldOnce(1, "0");

        wxWindow& page = *preview.GetCanvas();
        qvtest::clickAt(page, middle(page));
        ASSERT_TRUE(qvtest::waitUntil([&] { return keysWithin(page); }))
            << qvtest::describeFocus();
        EXPECT_EQ(messages.size(), 2u);
        qvtest::pressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
        toldOnce(2, "0");

        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("2");
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(qvtest::waitUntil([&] { return preview.GetCurrentPage() == 2; }));
        EXPECT_EQ(field->GetValue(), "2");
        EXPECT_EQ(messages.size(), 3u);
        qvtest::pressKey(WXK_ESCAPE);
        ASSERT_TRUE(qvtest::waitUntil([] { return printinput::openPreview() == nullptr; }))
            << "Escape did not close the preview";
        d.Close();
    });
}

// Escape closes the dialog wherever the keys are in it, as its close box
// does.
TEST_F(ReportsInput, EscapeClosesTheDialogWhereverTheKeysAre)
{
    QV_REQUIRE_REAL_INPUT();
    const int controls[] = {ReportsDlg::ID_TEMPLATES, ReportsDlg::ID_ORGANIZE,
                            ReportsDlg::ID_PAGE_SETUP, ReportsDlg::ID_PREVIEW,
                            ReportsDlg::ID_PRINT,     ReportsDlg::ID_SAVE,
                            wxID_HELP};
    for (int id : controls) {
        SCOPED_TRACE(testing::Message() << "control " << id);
        bool closed = false;
        runReports([&](ReportsDlg& d) {
            wxWindow& control = button(d, id);
            qvtest::focusOn(control);
            qvtest::pressKey(WXK_ESCAPE);
            closed = qvtest::waitUntil([&] { return !d.IsModal(); });
        });
        EXPECT_TRUE(closed) << "Escape did not close the dialog";
    }
}

}  // namespace reportsinputtest
