// The page plan against hand-worked pages: 96 dots per inch on screen and
// paper (device ratio 1), no margins, a page of 1000 by 800 pixels, a
// timescale 40 high. Then g = 4, the thin strip 20 high, the tall one 104,
// and the chart area of a network page 897 by 732; rows are 20 high, so a
// page takes 36 rows (720) and planning counts one more for the boundary.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "print/pageplan.h"

namespace pageplantest {

namespace {

PagePlanInput input(int rows, int rowHeight = 20)
{
    PagePlanInput in;
    in.screenPpiX = in.screenPpiY = 96;
    in.printerPpiX = in.printerPpiY = 96;
    in.pageWidth = 1000;
    in.pageHeight = 800;
    in.marginLeft = in.marginTop = in.marginRight = in.marginBottom = 0;
    in.footerPages = 3;
    in.viewType = 1;
    in.timescaleHeight = 40;
    in.totalHeight = double(rows) * rowHeight;
    in.snap = [rows, rowHeight](double start, double length) {
        // The lower edge of the last row ending within the length.
        const double total = double(rows) * rowHeight;
        const double end = std::min(total, std::floor((start + length) / rowHeight) * rowHeight);
        return end > start ? end : start;
    };
    return in;
}

TEST(PagePlan, OneRowIsOnePageNamed1A)
{
    PagePlan plan;
    ASSERT_TRUE(plan.plan(input(1)));
    EXPECT_EQ(plan.pageRows(), 1);
    EXPECT_EQ(plan.pageCount(), 1);
    EXPECT_EQ(plan.pageLabel(1), "1A");
    const PageRegions page = plan.regionsOfPage(1);
    EXPECT_EQ(page.footer, wxRect(4, 779, 992, 17));
    EXPECT_EQ(page.body, wxRect(4, 4, 992, 772));
    EXPECT_EQ(page.leftLineNumbers, wxRect(4, 44, 46, 732));
    EXPECT_EQ(page.rightLineNumbers, wxRect(947, 44, 49, 732));
    EXPECT_EQ(page.timescale, wxRect(50, 4, 897, 40));
    // The last page of a slice keeps the full chart height.
    EXPECT_EQ(page.chart, wxRect(50, 44, 897, 732));
    EXPECT_FALSE(page.tableCellsShown);
    EXPECT_FALSE(page.hasFooter);
}

TEST(PagePlan, TwoThousandRowsRunDown56PageRowsOnEverySlice)
{
    // Page k shows rows from 720 (k - 1) + 1 to 720 k; 40,000 pixels of
    // rows end on the 56th page.
    PagePlanInput in = input(2000);
    in.fitPages = 2;
    PagePlan plan;
    ASSERT_TRUE(plan.plan(in));
    EXPECT_EQ(plan.pageRows(), 56);
    EXPECT_EQ(plan.pageCount(), 112);
    EXPECT_EQ(plan.pageLabel(56), "56A");
    EXPECT_EQ(plan.pageLabel(57), "1B");
    EXPECT_EQ(plan.pageLabel(112), "56B");
    EXPECT_EQ(plan.regionsOfPage(1).firstRowOffset, 0);
    EXPECT_EQ(plan.regionsOfPage(2).firstRowOffset, 721);
    EXPECT_EQ(plan.regionsOfPage(3).firstRowOffset, 1441);
    EXPECT_EQ(plan.regionsOfPage(2).chart.height, 719);
    // Slice B repeats slice A's rows and starts where A's chart ended.
    EXPECT_EQ(plan.regionsOfPage(58).firstRowOffset, 721);
    EXPECT_EQ(plan.regionsOfPage(58).chart.height, 719);
    EXPECT_EQ(plan.regionsOfPage(57).sliceOffset, 897);
    EXPECT_EQ(plan.regionsOfPage(58).sliceOffset, 897);
    EXPECT_EQ(plan.totalChartWidth(), 2 * 897);
    EXPECT_FALSE(plan.hasPage(0));
    EXPECT_FALSE(plan.hasPage(113));
}

TEST(PagePlan, ThreeRowsOverTwoSlicesNamedDownEachSlice)
{
    // 100 rows: 2000 pixels, gone after the third page (3 x 720 > 1999).
    PagePlanInput in = input(100);
    in.fitPages = 2;
    PagePlan plan;
    ASSERT_TRUE(plan.plan(in));
    ASSERT_EQ(plan.pageCount(), 6);
    const char* names[] = {"1A", "2A", "3A", "1B", "2B", "3B"};
    for (int page = 1; page <= 6; ++page)
        EXPECT_EQ(plan.pageLabel(page), names[page - 1]) << page;
    EXPECT_EQ(plan.regionsOfPage(5).firstRowOffset, plan.regionsOfPage(2).firstRowOffset);
    EXPECT_EQ(plan.pageLabel(-1), "");
}

TEST(PagePlan, RowTallerThanThePageIsCutAtThePage)
{
    // One row of 5000 pixels: no row ends within a page, so each page takes
    // the whole chart height (732, and one for the boundary): 7 pages.
    // Before, each page took nothing and the plan ran to thousands of pages.
    PagePlan plan;
    ASSERT_TRUE(plan.plan(input(1, 5000)));
    EXPECT_EQ(plan.pageRows(), 7);
    EXPECT_EQ(plan.regionsOfPage(2).firstRowOffset, 733);
    EXPECT_EQ(plan.regionsOfPage(2).chart.height, 732);
}

TEST(PagePlan, PageWithoutRoomIsRefusedWithAMessage)
{
    struct Case {
        const char* what;
        double margin;
        int timescale;
        int userScale;
    };
    const Case cases[] = {
        {"margins wider than the page", 600, 40, 100},
        {"a timescale taller than the body", 0, 900, 100},
        {"a scale of zero", 0, 40, 0},
    };
    for (const Case& c : cases) {
        PagePlanInput in = input(10);
        in.marginLeft = in.marginRight = c.margin;
        in.timescaleHeight = c.timescale;
        in.userScale = c.userScale;
        PagePlan plan;
        wxString error;
        EXPECT_FALSE(plan.plan(in, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(plan.pageCount(), 0) << c.what;
        EXPECT_FALSE(plan.hasPage(1)) << c.what;
    }
}

TEST(PagePlan, BarChartPrintsTheTableOnTheFirstSliceOnly)
{
    PagePlanInput in = input(1);
    in.viewType = 0;
    in.tableWidth = 300;
    in.fitPages = 2;
    PagePlan plan;
    ASSERT_TRUE(plan.plan(in));
    const PageRegions a = plan.regionsOfPage(1);
    EXPECT_TRUE(a.tableCellsShown);
    EXPECT_EQ(a.tableCells, wxRect(4, 44, 301, 732));
    EXPECT_EQ(a.tableHeader, wxRect(4, 4, 301, 41));
    EXPECT_EQ(a.timescale, wxRect(304, 4, 692, 40));
    EXPECT_EQ(a.chart, wxRect(304, 44, 692, 732));
    EXPECT_FALSE(a.leftLineNumbersShown);
    const PageRegions b = plan.regionsOfPage(2);
    EXPECT_FALSE(b.tableCellsShown);
    EXPECT_FALSE(b.tableHeaderShown);
    EXPECT_EQ(b.chart, wxRect(4, 44, 992, 732));
    EXPECT_EQ(b.sliceOffset, 692);
    EXPECT_EQ(plan.totalChartWidth(), 692 + 992);
}

TEST(PagePlan, PrintedTableTakesWholeColumns)
{
    int count = 0;
    // Ends inside the second column: that column is printed whole.
    EXPECT_EQ(printedTableWidth(10, {50, 200, 65}, 150, count), 260);
    EXPECT_EQ(count, 2);
    // A pane narrower than the code columns: codes and the first column.
    EXPECT_EQ(printedTableWidth(10, {50, 200, 65}, 5, count), 60);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(printedTableWidth(0, {50, 200, 65}, 5000, count), 315);
    EXPECT_EQ(count, 3);
}

TEST(PagePlan, FooterOnFirstPageReservesTheTallStripOnFirstRows)
{
    PagePlanInput in = input(100);
    in.footerPages = 0;
    in.fitPages = 2;
    PagePlan plan;
    ASSERT_TRUE(plan.plan(in));
    ASSERT_EQ(plan.pageRows(), 3);
    EXPECT_TRUE(plan.regionsOfPage(1).hasFooter);
    EXPECT_EQ(plan.regionsOfPage(1).footer.height, 101);
    EXPECT_EQ(plan.regionsOfPage(4).footer.height, 101);
    EXPECT_FALSE(plan.regionsOfPage(4).hasFooter);
    EXPECT_EQ(plan.regionsOfPage(2).footer.height, 17);
    EXPECT_FALSE(plan.regionsOfPage(2).hasFooter);
}

TEST(PagePlan, FooterOnLastPageOnlyOnTheFinalPage)
{
    for (int location : {0, 1}) {
        PagePlanInput in = input(100);
        in.footerPages = 1;
        in.footerLocation = location;
        in.fitPages = 2;
        PagePlan plan;
        ASSERT_TRUE(plan.plan(in));
        for (int page = 1; page <= plan.pageCount(); ++page)
            EXPECT_EQ(plan.regionsOfPage(page).hasFooter, page == plan.pageCount())
                << location << " " << page;
    }
}

TEST(PagePlan, BottomFooterBoxesWithOneLogo)
{
    // Tall strip (4, 695, 992, 101); info box 3.5 inches (337 wide); the
    // logo of 200 x 100 fits a third of the remaining 655 less the 23 pixel
    // margin: scale 0.78, 156 x 78.
    PagePlanInput in = input(1);
    in.footerPages = 2;
    in.logo2 = wxSize(200, 100);
    PagePlan plan;
    ASSERT_TRUE(plan.plan(in));
    const PageRegions r = plan.regionsOfPage(1);
    EXPECT_TRUE(r.hasFooter);
    EXPECT_EQ(r.footer, wxRect(4, 695, 992, 101));
    EXPECT_EQ(r.infoBox, wxRect(4, 695, 337, 101));
    EXPECT_EQ(r.logo2Area, wxRect(816, 695, 179, 101));
    EXPECT_EQ(r.logo2Image, wxRect(827, 706, 156, 78));
    EXPECT_EQ(r.descriptionBox, wxRect(341, 695, 475, 101));
    EXPECT_EQ(r.logo1Area, wxRect());
}

TEST(PagePlan, NoLogoDescriptionEndsOneBeforeTheStripEdge)
{
    PagePlanInput in = input(1);
    in.footerPages = 2;
    PagePlan plan;
    ASSERT_TRUE(plan.plan(in));
    const PageRegions r = plan.regionsOfPage(1);
    EXPECT_EQ(r.descriptionBox.x + r.descriptionBox.width, r.footer.x + r.footer.width - 1);
    in.footerLocation = 1;
    ASSERT_TRUE(plan.plan(in));
    const PageRegions turned = plan.regionsOfPage(1);
    EXPECT_EQ(turned.descriptionBox.y, turned.footer.y);
}

TEST(PagePlan, ResourceGraphTakesTheBottomPageRow)
{
    PagePlanInput in = input(1);
    in.viewType = 0;
    in.tableWidth = 300;
    in.resourceGraph = true;
    PagePlan plan;
    ASSERT_TRUE(plan.plan(in));
    ASSERT_EQ(plan.pageCount(), 2);
    const PageRegions graph = plan.regionsOfPage(2);
    EXPECT_FALSE(graph.chartShown);
    EXPECT_FALSE(graph.tableCellsShown);
    EXPECT_FALSE(graph.tableHeaderShown);
    EXPECT_TRUE(graph.resourceGraphShown);
    EXPECT_TRUE(graph.legendShown);
    EXPECT_FALSE(plan.regionsOfPage(1).resourceGraphShown);
}

TEST(PagePlan, SlicesPastZContinueWithTwoLetters)
{
    PagePlanInput in = input(1);
    in.fitPages = 28;
    PagePlan plan;
    ASSERT_TRUE(plan.plan(in));
    EXPECT_EQ(plan.pageLabel(26), "1Z");
    EXPECT_EQ(plan.pageLabel(27), "1AA");
    EXPECT_EQ(plan.pageLabel(28), "1AB");
}

}  // namespace

}  // namespace pageplantest
