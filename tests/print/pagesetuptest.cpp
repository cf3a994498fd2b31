// File > Page Setup of a project window: a dialog of the paper, the
// orientation and the four margins, in millimetres to a hundredth. The
// view's whole millimetres go in as hundredths and come back divided by
// 100; Cancel keeps the view's settings, OK takes them (and remembers them
// for later windows), a margin the dialog cannot take is refused with the
// user's text kept, and a changed margin moves what the printed page shows.
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "app/quorviaapp.h"
#include "modalscript.h"
#include "print/pagesetupdialog.h"
#include "print/previewcontrolbar.h"
#include "print/printcommands.h"
#include "print/printsettings.h"
#include "print/quorviaprintout.h"
#include "printfixture.h"
#include "tempdir.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace pagesetuptest {

namespace {

using printtest::PaperPrinter;
using printtest::PrintShell;

// The id has to belong to a text control of the dialog: the expectation records a failure but does
// not leave the function, and the pointer is dereferenced next. The tests therefore call
// hasMargins before they use this.
wxTextCtrl& field(wxDialog& dialog, int id)
{
    auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    EXPECT_NE(text, nullptr) << id;
    return *text;
}

// Whether the dialog shown has the four margin fields; a dialog without
// them is cancelled.
bool hasMargins(wxDialog& dialog)
{
    for (int id : {PageSetupWindow::ID_LEFT, PageSetupWindow::ID_TOP, PageSetupWindow::ID_RIGHT,
                   PageSetupWindow::ID_BOTTOM})
        if (!dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))) {
            ADD_FAILURE() << "no margin field " << id << " in \"" << dialog.GetTitle() << "\"";
            // The menu command returns only once the modal dialog has ended, so a dialog that
            // lacks the fields is closed here; otherwise the test would wait in it for ever.
            dialog.EndModal(wxID_CANCEL);
            return false;
        }
    return true;
}

TEST(PageSetup, ShowsTheMarginsAndOkTakesThem)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
    ASSERT_TRUE(view.servesCommand(viewcmd::PageSetup));

    // Both rounds run the same edits and differ only in the button pressed at the end. Because the
    // second round again expects 6, 13 and landscape on entry, it also shows that the cancelled
    // edits did not linger in the dialog.
    auto edit = [](wxDialog& dialog, int answer) {
        if (!hasMargins(dialog))
            return;
        EXPECT_EQ(dialog.GetTitle(), "Page Setup");
        EXPECT_EQ(field(dialog, PageSetupWindow::ID_LEFT).GetValue(), "6");
        EXPECT_EQ(field(dialog, PageSetupWindow::ID_TOP).GetValue(), "13");
        auto* orientation =
            dynamic_cast<wxRadioBox*>(dialog.FindWindow(PageSetupWindow::ID_ORIENTATION));
        ASSERT_NE(orientation, nullptr);
        EXPECT_EQ(orientation->GetSelection(), 1) << "landscape";
        field(dialog, PageSetupWindow::ID_LEFT).SetValue("30.7");
        field(dialog, PageSetupWindow::ID_TOP).SetValue("20");
        // A decimal comma is accepted as well as a point. The right margin is left alone on
        // purpose, so that the checks after OK can tell a kept margin from a changed one.
        field(dialog, PageSetupWindow::ID_BOTTOM).SetValue("12,75");
        orientation->SetSelection(0);
        if (answer == wxID_OK)
            qvtest::saveScreenshot(dialog, "page-setup-dialog");
        qvtest::pressButton(dialog, answer);
    };
    {
        qvtest::ModalScript script({[&](wxDialog& d) { edit(d, wxID_CANCEL); }});
        printtest::command(view, viewcmd::PageSetup);
        ASSERT_EQ(script.shown(), 1u);
    }
    // A reference to the view's own settings, so the checks after the second dialog see what OK
    // wrote without fetching them again.
    const ViewPrintSettings& settings = printSettingsOf(view);
    EXPECT_EQ(settings.pageSetup.GetMarginTopLeft(), wxPoint(6, 13));
    EXPECT_EQ(settings.pageSetup.GetMarginBottomRight(), wxPoint(6, 13));
    EXPECT_EQ(settings.printData.GetOrientation(), wxLANDSCAPE);

    {
        qvtest::ModalScript script({[&](wxDialog& d) { edit(d, wxID_OK); }});
        printtest::command(view, viewcmd::PageSetup);
        ASSERT_EQ(script.shown(), 1u);
    }
    // 30.7 mm came back as 3070 hundredths, 30 whole millimetres; 12.75 as 12.
    EXPECT_EQ(settings.pageSetup.GetMarginTopLeft(), wxPoint(30, 20));
    // The x part is the right margin, which was never edited and stays 6; the y part is the bottom
    // margin, where 1275 hundredths divided by 100 gives 12. The fraction is dropped, not rounded,
    // or this would be 13.
    EXPECT_EQ(settings.pageSetup.GetMarginBottomRight(), wxPoint(6, 12));
    EXPECT_EQ(settings.printData.GetOrientation(), wxPORTRAIT);
    // Remembered for windows opened later.
    EXPECT_EQ(shell.app().getSetting<std::string>("print.margin_left").value_or(""), "30");
    // The remembered values are checked twice, as the text kept in the application's settings and
    // as the defaults built from them.
    EXPECT_EQ(defaultPrintSettings().pageSetup.GetMarginTopLeft(), wxPoint(30, 20));
    EXPECT_EQ(defaultPrintSettings().printData.GetOrientation(), wxPORTRAIT);
}

TEST(PageSetup, RefusesAMarginItCannotTakeAndKeepsTheText)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
    // The printer cannot print nearer than 5 mm to the edge.
    printSettingsOf(view).pageSetup.SetMinMarginTopLeft(wxPoint(5, 5));
    // The minimum margins, the paper and the default landscape orientation together fix the limits
    // that the messages below depend on.
    printSettingsOf(view).pageSetup.SetMinMarginBottomRight(wxPoint(5, 5));
    printSettingsOf(view).printData.SetPaperId(wxPAPER_A4);

    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    // The first four texts are not accepted as numbers, the empty and the negative one included.
    // 4.99 is a number but lies under the minimum of 5. The last two pass that test and fail on
    // the sum with the opposite margin: 291 + 6 = 297 uses up the whole width, and 197.5 + 13 =
    // 210.5 exceeds the height of 210.
    const Case refused[] = {
        {PageSetupWindow::ID_LEFT, "twelve",
         "The left margin must be a number of millimetres, such as 12.5."},
        {PageSetupWindow::ID_TOP, "",
         "The top margin must be a number of millimetres, such as 12.5."},
        {PageSetupWindow::ID_RIGHT, "-3",
         "The right margin must be a number of millimetres, such as 12.5."},
        {PageSetupWindow::ID_BOTTOM, "1.2.3",
         "The bottom margin must be a number of millimetres, such as 12.5."},
        {PageSetupWindow::ID_LEFT, "4.99",
         "The left margin must be at least 5 mm on this printer."},
        // A4 in landscape is 297 mm wide and 210 mm high.
        {PageSetupWindow::ID_LEFT, "291", "The left and right margins leave no room on the paper."},
        {PageSetupWindow::ID_TOP, "197.5",
         "The top and bottom margins leave no room on the paper."},
    };
    // All the refusals are tried in one showing of the dialog, which works only because a refused
    // OK leaves it open. The script counts as shown once, as checked after the command.
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        if (!hasMargins(dialog))
            return;
        for (const Case& c : refused) {
            SCOPED_TRACE(c.text);
            wxTextCtrl& text = field(dialog, c.id);
            // The accepted text is put back at the end of each round, so that every case has just
            // one bad field and its message can come from no other.
            const wxString before = text.GetValue();
            text.SetValue(c.text);
            // Cleared before each press, so that the count of one below belongs to this case
            // alone.
            shell.notifier.clear();
            qvtest::pressButton(dialog, wxID_OK);
            ASSERT_EQ(shell.notifier.messages().size(), 1u);
            EXPECT_EQ(shell.notifier.messages()[0].message, c.message);
            EXPECT_EQ(shell.notifier.messages()[0].caption, "Page Setup");
            EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
            EXPECT_EQ(text.GetValue(), c.text) << "the typed text is kept";
            text.SetValue(before);
        }
        // Margins that fit: the last one just does (290 + 6 < 297).
        field(dialog, PageSetupWindow::ID_LEFT).SetValue("290");
        // Exactly the minimum of 5 mm, which is accepted: the limit is inclusive.
        field(dialog, PageSetupWindow::ID_TOP).SetValue("5");
        shell.notifier.clear();
        // This OK is the one that closes the dialog and lets the menu command below return.
        qvtest::pressButton(dialog, wxID_OK);
        EXPECT_TRUE(shell.notifier.messages().empty());
    }});
    printtest::command(view, viewcmd::PageSetup);
    ASSERT_EQ(script.shown(), 1u);
    // The top margin is 5 and the left 290, so the values come from the last, accepted OK and not
    // from a refused one.
    EXPECT_EQ(printSettingsOf(view).pageSetup.GetMarginTopLeft(), wxPoint(290, 5));
    EXPECT_EQ(printSettingsOf(view).pageSetup.GetMinMarginTopLeft(), wxPoint(5, 5))
        << "the minimum margins come back as they went";
}

TEST(PageSetup, ChangedMarginReachesThePrintedPage)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
    qvtest::ModalScript script({[](wxDialog& dialog) {
        if (!hasMargins(dialog))
            return;
        field(dialog, PageSetupWindow::ID_LEFT).SetValue("30");
        qvtest::pressButton(dialog, wxID_OK);
    }});
    printtest::command(view, viewcmd::PageSetup);
    ASSERT_EQ(script.shown(), 1u);

    // Takes the place of the printer. The runner below holds it by reference, so the print command
    // has to run while it is still in scope.
    PaperPrinter paper(view);
    setPrintRunner(
        [&](wxWindow*, wxPrintout& printout, wxPrintDialogData&) { return paper.print(printout); });
    printtest::command(view, viewcmd::Print);
    ASSERT_EQ(paper.jobs(), 1);
    // The pages and their regions are indexed at 0 below, so an empty job has to stop the test
    // here.
    ASSERT_FALSE(paper.pages().empty());
    const wxImage& page = paper.pages()[0];
    printtest::keepPage(page, "print-left-margin-30mm.png");
    // 30 mm at 96 pixels an inch: 113.4 pixels, so the margin's frame (2
    // pixels wide, dark grey) runs down x = 113; nothing is drawn where
    // the 6 mm margin had it (x = 23).
    const wxRect margin = paper.regions()[0].marginArea;
    EXPECT_EQ(margin.x, 113);
    // The strip covers x = 112 to 114 over 500 rows. A frame line two pixels wide can fill at most
    // 1000 of its 1500 pixels, so more than 400 means a line running down the page and not a stray
    // mark.
    EXPECT_GT(printtest::countDark(page, wxRect(112, 100, 3, 500), 120), 400);
    // The strip from the paper's edge to x = 109 over the full height takes in the old frame
    // position and stops short of the new one.
    EXPECT_EQ(printtest::countDark(page, wxRect(0, 0, 110, PaperPrinter::kHeight), 250), 0);
}

TEST(PageSetup, KeepsAPaperWithoutANameUnlessAnotherIsPicked)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
    // A size the print dialog was given, with no name of its own.
    ViewPrintSettings& settings = printSettingsOf(view);
    // The settings are changed through a reference to the view's own, before the dialog opens, so
    // the dialog finds a paper known only by its size in millimetres.
    settings.printData.SetPaperId(wxPAPER_NONE);
    settings.printData.SetPaperSize(wxSize(200, 250));

    // Copied out while the dialog is open, because its choice control cannot be relied on once the
    // command has returned.
    wxString shown;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto* paper = dynamic_cast<wxChoice*>(dialog.FindWindow(PageSetupWindow::ID_PAPER));
        ASSERT_NE(paper, nullptr);
        shown = paper->GetStringSelection();
        qvtest::saveScreenshot(dialog, "page-setup-paper-without-a-name");
        qvtest::pressButton(dialog, wxID_OK);
    }});
    printtest::command(view, viewcmd::PageSetup);
    ASSERT_EQ(script.shown(), 1u);
    EXPECT_EQ(shown, "Custom (200 x 250 mm)");
    // OK was pressed without touching the paper list, so neither the missing id nor the size may
    // be replaced by those of a listed paper.
    EXPECT_EQ(settings.printData.GetPaperId(), wxPAPER_NONE);
    EXPECT_EQ(settings.printData.GetPaperSize(), wxSize(200, 250));

    // The PDF is printed on that paper, turned to landscape: 250 by 200 mm,
    // at 96 pixels an inch 945 by 756 pixels.
    qvtest::TempDir dir;
    ASSERT_GT(printToPdf(view, dir.at("custom.pdf")), 0);
    const std::vector<wxImage> pages = printtest::pdfPages(dir.at("custom.pdf"), dir.at("page"));
    ASSERT_FALSE(pages.empty()) << "pdftoppm ran";
    // 250 mm is 944.9 pixels and 200 mm is 755.9, so one pixel either way allows for rounding.
    EXPECT_NEAR(pages[0].GetWidth(), 945, 1);
    EXPECT_NEAR(pages[0].GetHeight(), 756, 1);
}

TEST(PageSetup, MarginsOverAHundredMillimetresReachTheNextWindow)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
    printSettingsOf(view).printData.SetPaperId(wxPAPER_A3);
    qvtest::ModalScript script({[](wxDialog& dialog) {
        if (!hasMargins(dialog))
            return;
        // A3 in landscape is 420 mm wide: 150 + 6 leave room.
        field(dialog, PageSetupWindow::ID_LEFT).SetValue("150");
        qvtest::pressButton(dialog, wxID_OK);
    }});
    printtest::command(view, viewcmd::PageSetup);
    ASSERT_EQ(script.shown(), 1u);
    // Only the left margin was typed, so the top stays at 13. This has to hold first, or the check
    // on the next window would say nothing about remembering.
    ASSERT_EQ(printSettingsOf(view).pageSetup.GetMarginTopLeft(), wxPoint(150, 13));

    // Made after the OK, so its settings start from the remembered ones. The A3 paper was set on
    // the first view and not picked in the dialog, which shows that OK remembers the paper along
    // with the margins.
    ProjectView& next = *pvtest::ViewShell::viewOf(shell.newProject(2));
    EXPECT_EQ(printSettingsOf(next).pageSetup.GetMarginTopLeft(), wxPoint(150, 13));
    EXPECT_EQ(printSettingsOf(next).printData.GetPaperId(), wxPAPER_A3);
}

TEST(PageSetup, PreviewBarReopensThePreviewAfterPageSetup)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
    printtest::command(view, viewcmd::PrintPreview);
    PrintPreviewControlBar* first = PrintPreviewControlBar::current();
    ASSERT_NE(first, nullptr);
    // Has to exist before the button is pressed, since the press is what brings up the modal
    // dialog that the script answers.
    qvtest::ModalScript script(
        {[](wxDialog& dialog) { qvtest::pressButton(dialog, wxID_CANCEL); }});
    qvtest::pressButton(*first, PrintPreviewControlBar::ID_PAGE_SETUP);
    pvtest::pump();
    EXPECT_EQ(script.shown(), 1u);
    // The bar is asked for anew and the first pointer is not used again, because its preview may
    // have been destroyed by now.
    PrintPreviewControlBar* second = PrintPreviewControlBar::current();
    ASSERT_NE(second, nullptr) << "a new preview opened, though the dialog was cancelled";
    // A forced close cannot be vetoed. The frame is destroyed later, from the event loop, which is
    // why the events are pumped afterwards.
    if (wxWindow* frame = second->GetParent())
        frame->Close(true);
    pvtest::pump();
}

}  // namespace

}  // namespace pagesetuptest
