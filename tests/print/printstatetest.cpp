// What a print leaves on the view and the document, whichever way it is
// started: every path that puts pages on paper or into a file prints with
// the view's printing flag set (File > Print, the preview's Print...
// button, a PDF file), so no selection frame or handle reaches the paper;
// and a print marks the active layout modified, so closing the project
// afterwards asks whether to save it.
#include <gtest/gtest.h>
#include <wx/button.h>

#include "app/projectdocument.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "print/previewcontrolbar.h"
#include "print/printcommands.h"
#include "print/quorviaprintout.h"
#include "printfixture.h"
#include "tempdir.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace printstatetest {

namespace {

using printtest::kHandleColour;
using printtest::kPictureColour;
using printtest::PaperPrinter;
using printtest::PrintShell;
using printtest::SelectedNetworkMarks;

void click(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    pvtest::pump();
}

void closePreview()
{
    if (PrintPreviewControlBar* bar = PrintPreviewControlBar::current())
        if (wxWindow* frame = bar->GetParent())
            frame->Close(true);
    pvtest::pump();
}

// A printed page without the screen's marks, with the picture itself.
void expectPaperWithoutMarks(const wxImage& page, const wxColour& highlight)
{
    EXPECT_EQ(printtest::countColour(page, highlight), 0) << "no selection frame on paper";
    EXPECT_EQ(printtest::countColour(page, kHandleColour), 0) << "no handles on paper";
    EXPECT_GT(printtest::countColour(page, kPictureColour), 1000) << "the picture is printed";
}

TEST(PrintState, PreviewsPrintButtonPrintsWithoutSelectionMarks)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(5));
    SelectedNetworkMarks marks(view);
    printtest::command(view, viewcmd::PrintPreview);
    PrintPreviewControlBar* bar = PrintPreviewControlBar::current();
    ASSERT_NE(bar, nullptr);
    wxWindow* print = bar->FindWindow(wxID_PREVIEW_PRINT);
    ASSERT_NE(print, nullptr);

    PaperPrinter paper(view);
    setPrintRunner([&](wxWindow*, wxPrintout& printout, wxPrintDialogData&) {
        EXPECT_EQ(view.currentPrintout(), &printout);
        EXPECT_EQ(&printout, bar->GetPrintPreview()->GetPrintoutForPrinting())
            << "the preview's printout for printing";
        return paper.print(printout);
    });
    // A print dialog of the toolkit's own would be cancelled, not shown.
    qvtest::ModalScript noDialogs({});
    click(print);
    ASSERT_EQ(paper.jobs(), 1) << "Print... ran the print job";
    EXPECT_TRUE(paper.printingThroughout()) << "the view knew it printed";
    ASSERT_FALSE(paper.pages().empty());
    printtest::keepPage(paper.pages()[0], "print-from-preview.png");
    expectPaperWithoutMarks(paper.pages()[0], view.highlightColour());
    EXPECT_FALSE(view.isPrinting());
    EXPECT_EQ(view.currentPrintout(), nullptr);
    EXPECT_EQ(view.selectedLooseText(), marks.text);
    closePreview();
}

TEST(PrintState, PdfFileHasNoSelectionMarks)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(5));
    SelectedNetworkMarks marks(view);
    qvtest::TempDir dir;
    ASSERT_EQ(printToPdf(view, dir.at("marks.pdf")), 1);
    EXPECT_FALSE(view.isPrinting());
    const std::vector<wxImage> pages = printtest::pdfPages(dir.at("marks.pdf"), dir.at("marks"));
    ASSERT_EQ(pages.size(), 1u) << "pdftoppm ran";
    printtest::keepPage(pages[0], "print-pdf-without-marks.png");
    expectPaperWithoutMarks(pages[0], view.highlightColour());
    EXPECT_EQ(view.selectedLooseImage(), marks.image);
}

TEST(PrintState, PrintingMarksTheLayoutSoClosingAsksToSave)
{
    PrintShell shell;
    ProjectDocument* document = shell.newProject(3);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    LayoutData& layout = *view.activeLayout();
    PageLayoutSettings settings;
    settings.reset("Printed");
    layout.setPageLayout(settings);
    layout.setModified(false);
    document->Modify(false);

    PaperPrinter paper(view);
    setPrintRunner(
        [&](wxWindow*, wxPrintout& printout, wxPrintDialogData&) { return paper.print(printout); });
    printtest::command(view, viewcmd::Print);
    ASSERT_EQ(paper.jobs(), 1);
    EXPECT_TRUE(layout.isModified()) << "the print scale was set on the layout's chart";

    shell.notifier.clear();
    shell.notifier.scriptAnswers({wxNO});
    EXPECT_TRUE(document->Close());
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(
        shell.notifier.messages()[0].message.StartsWith("Do you want to save changes to document"));
}

}  // namespace

}  // namespace printstatetest
