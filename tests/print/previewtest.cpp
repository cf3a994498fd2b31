// File > Print Preview of a project window: the preview opens maximised
// with the program's control bar, whose arrows step through the grid of
// pages.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/docview.h>
#include <wx/print.h>

#include "app/shellhooks.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "print/previewcontrolbar.h"
#include "print/printcommands.h"
#include "print/printsettings.h"
#include "print/quorviaprintout.h"
#include "projectviewfixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace previewtest {

namespace {

// Only the print hooks are added here, so the fixture's answer to New Project needs no saving and
// restoring.
class PrintShell : public pvtest::ViewShell {
public:
    PrintShell()
        : ViewShell(Options{boost::gregorian::date(2024, 3, 4), false,
                            [](ShellHooks& hooks) { installPrintHooks(hooks); }})
    {
    }
};

void command(ProjectView& view, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    view.ProcessEvent(event);
    pvtest::pump();
}

// Sends the button's event straight to its handler, with no mouse involved. A disabled button
// would respond as well, so the tests check IsEnabled separately and do not infer it from a click.
void click(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Does nothing but pump when no preview is open. The pump lets the closed frame be destroyed
// before the test goes on.
void closePreview()
{
    if (PrintPreviewControlBar* bar = PrintPreviewControlBar::current())
        if (wxWindow* frame = bar->GetParent())
            frame->Close(true);
    pvtest::pump();
}

TEST(PrintPreview, OpensWithTheControlBarAndStepsThroughTheGrid)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(120));
    ASSERT_TRUE(view.servesCommand(viewcmd::PrintPreview));
    ASSERT_TRUE(view.servesCommand(viewcmd::PageSetup));
    ASSERT_TRUE(view.servesCommand(viewcmd::Print));
    ASSERT_TRUE(view.servesCommand(viewcmd::ToolbarPrint));

    // Two slices wide.
    LayoutData& layout = *view.activeLayout();
    // Set before the preview opens, so that its pages are planned with a slice B; the 120 rows
    // give the grid more than one page row.
    PageLayoutSettings settings;
    settings.reset("Preview");
    settings.fitPages = 2;
    layout.setPageLayout(settings);

    command(view, viewcmd::PrintPreview);
    PrintPreviewControlBar* bar = PrintPreviewControlBar::current();
    ASSERT_NE(bar, nullptr);
    auto* frame = dynamic_cast<QuorviaPreviewFrame*>(bar->GetParent());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Print Preview");
    // Whether a window reports itself maximised depends on the window manager, so the style that
    // asks for it is accepted too.
    EXPECT_TRUE(frame->IsMaximized() || frame->GetWindowStyle() & wxMAXIMIZE);
    auto* printout = dynamic_cast<QuorviaPrintout*>(bar->GetPrintPreview()->GetPrintout());
    ASSERT_NE(printout, nullptr);
    // Read from the printout and not written out as a number, since it depends on how many rows
    // fit the paper. At least two are needed for the down arrow to have somewhere to go.
    const int rows = printout->pageRows();
    ASSERT_GE(rows, 2);
    EXPECT_EQ(bar->currentPageText()->GetLabel(), "1A");
    // The count is shown as the name of the last page, the bottom row of slice B: with three page
    // rows it would read 3B.
    EXPECT_EQ(bar->pageCountText()->GetLabel(), wxString::Format("%dB", rows));
    EXPECT_FALSE(bar->upButton()->IsEnabled());
    EXPECT_FALSE(bar->leftButton()->IsEnabled());
    EXPECT_TRUE(bar->downButton()->IsEnabled());
    EXPECT_TRUE(bar->rightButton()->IsEnabled());
    EXPECT_EQ(bar->zoomChoice()->GetStringSelection(), "70%");

    click(bar->downButton());
    EXPECT_EQ(bar->currentPageText()->GetLabel(), "2A");
    EXPECT_TRUE(bar->upButton()->IsEnabled());
    click(bar->rightButton());
    // Pages are numbered down a slice before the next one starts, so a step right adds a whole
    // slice. With three page rows, 2A is page 2 and 2B is page 5.
    EXPECT_EQ(bar->GetPrintPreview()->GetCurrentPage(), 2 + rows);
    EXPECT_EQ(bar->currentPageText()->GetLabel(), "2B");
    EXPECT_FALSE(bar->rightButton()->IsEnabled());
    EXPECT_TRUE(bar->leftButton()->IsEnabled());
    click(bar->upButton());
    EXPECT_EQ(bar->currentPageText()->GetLabel(), "1B");
    EXPECT_FALSE(bar->upButton()->IsEnabled());

    // Setting the selection from code sends no event, so the choice event a user would cause is
    // sent by hand.
    bar->zoomChoice()->SetStringSelection("125%");
    wxCommandEvent zoom(wxEVT_CHOICE, wxID_PREVIEW_ZOOM);
    zoom.SetEventObject(bar->zoomChoice());
    bar->GetEventHandler()->ProcessEvent(zoom);
    EXPECT_EQ(bar->GetPrintPreview()->GetZoom(), 125);

    qvtest::saveScreenshot(*frame, "print-preview.png");
    click(bar->FindWindow(wxID_PREVIEW_CLOSE));
    pvtest::pump();
    // Closing has to clear the current bar, or the next preview could be confused with this one.
    EXPECT_EQ(PrintPreviewControlBar::current(), nullptr);
}

TEST(PrintPreview, OnePagePrintoutDisablesEveryArrow)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
    command(view, viewcmd::PrintPreview);
    PrintPreviewControlBar* bar = PrintPreviewControlBar::current();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->currentPageText()->GetLabel(), "1A");
    // The three rows fit on one page, so the first page and the last have the same name and no
    // arrow has a page to go to.
    EXPECT_EQ(bar->pageCountText()->GetLabel(), "1A");
    EXPECT_FALSE(bar->upButton()->IsEnabled());
    EXPECT_FALSE(bar->downButton()->IsEnabled());
    EXPECT_FALSE(bar->leftButton()->IsEnabled());
    EXPECT_FALSE(bar->rightButton()->IsEnabled());

    // Each arrow button is as large as its picture and the button's frame
    // need, so no arrow is cut.
    for (wxBitmapButton* arrow :
         {bar->upButton(), bar->downButton(), bar->leftButton(), bar->rightButton()}) {
        const wxSize picture = arrow->GetBitmapLabel().GetSize();
        ASSERT_EQ(picture, wxSize(16, 16));
        const wxSize best = arrow->GetBestSize();
        // Strictly larger, because a best size equal to the picture would leave no room for the
        // button's frame; the actual size need only reach the best size.
        EXPECT_GT(best.x, picture.x);
        EXPECT_GT(best.y, picture.y);
        EXPECT_GE(arrow->GetSize().x, best.x);
        EXPECT_GE(arrow->GetSize().y, best.y);
    }
    qvtest::saveScreenshot(*bar, "print-preview-control-bar");
    closePreview();

    // Opened again: a fresh frame and bar.
    command(view, viewcmd::PrintPreview);
    // Finding a bar again shows that closing the first preview does not keep the command from
    // opening another.
    PrintPreviewControlBar* again = PrintPreviewControlBar::current();
    ASSERT_NE(again, nullptr);
    closePreview();
}

}  // namespace

}  // namespace previewtest
