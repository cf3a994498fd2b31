// File > Print of the sample through the toolkit's print dialog, printed to
// a PDF file in landscape: read back, every page's frame lies at the
// margins on the paper and nothing is cut at the paper's edges.
#include <vector>

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "inputfixture.h"
#include "print/printsettings.h"
#include "printfixture.h"
#include "realinput.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace landscapepdftest {

namespace {

// Columns (or rows) of `page` in which at least half the pixels of the
// middle half are dark: the frame's sides.
std::vector<int> darkLines(const wxImage& page, bool columns)
{
    const int length = columns ? page.GetWidth() : page.GetHeight();
    const int across = columns ? page.GetHeight() : page.GetWidth();
    std::vector<int> lines;
    for (int i = 0; i < length; ++i) {
        const wxRect band =
            columns ? wxRect(i, across / 4, 1, across / 2) : wxRect(across / 4, i, across / 2, 1);
        if (printtest::countDark(page, band, 120) * 2 >= across / 2)
            lines.push_back(i);
    }
    return lines;
}

TEST(LandscapePdf, EveryPageLiesOnThePaper)
{
    QV_REQUIRE_REAL_INPUT();
    printinput::InputShell shell;
    ProjectView& view = shell.openSample();
    const ViewPrintSettings& settings = printSettingsOf(view);
    ASSERT_EQ(settings.printData.GetOrientation(), wxLANDSCAPE);
    ASSERT_EQ(settings.pageSetup.GetMarginTopLeft(), wxPoint(6, 13));
    ASSERT_EQ(settings.pageSetup.GetMarginBottomRight(), wxPoint(6, 13));

    // The print dialog prints to "output.pdf" in the working folder.
    qvtest::TempDir dir;
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(dir.path()));
    {
        // "Print to File" is the dialog's only printer: Down picks it,
        // Enter prints.
        printinput::PrintDialogAnswer print([] {
            qvtest::pressKey(WXK_DOWN);
            qvtest::pressKey(WXK_RETURN);
        });
        printinput::command(view, viewcmd::Print);
        EXPECT_TRUE(print.answered()) << "the print dialog showed";
    }
    wxSetWorkingDirectory(before);
    const wxString pdf = dir.at("output.pdf");
    ASSERT_TRUE(qvtest::waitUntil([&] { return wxFileName::GetSize(pdf) > 0; }, 10000));
    qvtest::waitForQuiet();

    const std::vector<wxImage> pages = printtest::pdfPages(pdf, dir.at("page"));
    ASSERT_FALSE(pages.empty()) << "pdftoppm ran";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i + 1);
        const wxImage& page = pages[i];
        ASSERT_GT(page.GetWidth(), page.GetHeight()) << "landscape paper";
        if (i == 0)
            printtest::keepPage(page, "print-landscape-pdf-page-1.png");
        // The margins' frame, 2 units wide, at 6 mm from the left and
        // right edges (22.7 pixels at 96 an inch) and 13 mm from the top
        // and bottom (49.1 pixels).
        const std::vector<int> columns = darkLines(page, true);
        const std::vector<int> rows = darkLines(page, false);
        ASSERT_FALSE(columns.empty());
        ASSERT_FALSE(rows.empty());
        EXPECT_NEAR(columns.front(), 22.7, 2.5);
        EXPECT_NEAR(columns.back(), page.GetWidth() - 22.7, 2.5);
        EXPECT_NEAR(rows.front(), 49.1, 2.5);
        EXPECT_NEAR(rows.back(), page.GetHeight() - 49.1, 2.5);
        // Nothing is drawn beyond the frame: the footer and the chart's
        // end lie inside it.
        const int right = columns.back() + 3;
        EXPECT_EQ(printtest::countDark(
                      page, wxRect(right, 0, page.GetWidth() - right, page.GetHeight()), 200),
                  0);
        EXPECT_EQ(
            printtest::countDark(page, wxRect(0, 0, columns.front() - 2, page.GetHeight()), 200),
            0);
    }
    const wxString text = printtest::pdfText(pdf, dir.at("output.txt"));
    EXPECT_NE(text.Find("Finish Date:"), wxNOT_FOUND) << "the footer is printed";
}

}  // namespace

}  // namespace landscapepdftest
