// A printed page of the network view has a column of line numbers at each
// side of the chart, and the numbers sit beside the chart: at the right
// edge of the left column and at the left edge of the right column.
#include <gtest/gtest.h>

#include "layout/layoutdata.h"
#include "print/printcommands.h"
#include "printfixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace linenumberstest {

namespace {

using printtest::PaperPrinter;
using printtest::PrintShell;

// The numerals (grey 50, or 150 on lines no node uses yet) in the left and
// the right half of a column, its outline left out.
struct Halves {
    long left;
    long right;
};

Halves numeralsIn(const wxImage& page, wxRect column)
{
    column.Deflate(3);
    const int half = column.width / 2;
    return {printtest::countDark(page, wxRect(column.x, column.y, half, column.height), 170),
            printtest::countDark(
                page, wxRect(column.x + half, column.y, column.width - half, column.height), 170)};
}

TEST(PrintedLineNumbers, SitBesideTheChartInBothColumns)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(6));
    view.switchViewType(1);
    pvtest::pump();
    PageLayoutSettings settings;
    settings.reset("Network");
    view.activeLayout()->setPageLayout(settings);

    PaperPrinter paper(view);
    setPrintRunner(
        [&](wxWindow*, wxPrintout& printout, wxPrintDialogData&) { return paper.print(printout); });
    printtest::command(view, viewcmd::Print);
    ASSERT_EQ(paper.jobs(), 1);
    ASSERT_FALSE(paper.pages().empty());
    const wxImage& page = paper.pages()[0];
    const PageRegions& regions = paper.regions()[0];
    printtest::keepPage(page, "print-network-line-numbers.png");
    ASSERT_TRUE(regions.leftLineNumbersShown);
    ASSERT_TRUE(regions.rightLineNumbersShown);
    // The left column touches the chart at its right edge, the right
    // column at its left edge.
    ASSERT_LT(regions.leftLineNumbers.GetRight(), regions.chart.x);
    ASSERT_GT(regions.rightLineNumbers.x, regions.chart.GetRight());

    const Halves left = numeralsIn(page, regions.leftLineNumbers);
    const Halves right = numeralsIn(page, regions.rightLineNumbers);
    EXPECT_GT(left.right, 200) << "numbers in the left column";
    EXPECT_GT(right.left, 200) << "numbers in the right column";
    EXPECT_EQ(left.left, 0) << "the left column's numbers are right aligned";
    EXPECT_EQ(right.right, 0) << "the right column's numbers are left aligned";
}

}  // namespace

}  // namespace linenumberstest
