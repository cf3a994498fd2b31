/*
 * Divides a chart into printed pages and works out where the table, timescale, chart and footer go
 * on each. Planning fixes the units and margins first, then walks down the first slice of pages,
 * adding rows until the chart's height is used up; later slices reuse those row heights. The
 * regions are kept by slice and row, both counted from 1, until the next plan or clear. Lengths
 * are logical pixels at screen resolution, which the user scale and device ratio turn into printer
 * pixels.
 */
#include "print/pageplan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Both corners belong to the rectangle, so 10 and 19 give a width of 10. Swapped corners are put
// in order and the result is never empty, so a caller short of room must notice that before
// calling.
wxRect rectFromCorners(int x1, int y1, int x2, int y2)
{
    return wxRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                  std::abs(y2 - y1) + 1);
}

namespace {

// The last pixel inside the rectangle, the counterpart of the inclusive corners above.
int right(const wxRect& r)
{
    return r.x + r.width - 1;
}

int bottom(const wxRect& r)
{
    return r.y + r.height - 1;
}

}  // namespace

// Adds whole columns until they reach the pane's edge, so the column that crosses it is still
// printed in full. With a code width of 30, a pane of 200 and columns of 80, 60, 50 and 40, the
// limit is 170: the sums run 80, 140, 190, count ends at 3 and the answer is 220.
int printedTableWidth(int codeWidth, const std::vector<double>& columnWidths, int paneWidth,
                      int& count)
{
    const int limit = paneWidth - codeWidth;
    int sum = 0;
    count = 0;
    for (double width : columnWidths) {
        // The sum drops its fraction after each column, so two widths of 10.6 add up to 20, not
        // 21.
        sum = static_cast<int>(sum + width);
        ++count;
        if (sum >= limit)
            break;
    }
    return codeWidth + sum;
}

void PagePlan::setUnits(const PagePlanInput& input)
{
    // The copy comes first and the usable resolutions then replace its own, because the
    // conversions below divide by values derived from them.
    input_ = input;
    const int screenX = input.screenPpiX > 0 ? input.screenPpiX : 96;
    const int printerX = input.printerPpiX > 0 ? input.printerPpiX : screenX;
    input_.screenPpiX = screenX;
    input_.printerPpiX = printerX;
    deviceRatio_ = double(printerX) / double(screenX);
    userScale_ = input.userScale / 100.0;
    // At 600 printer and 96 screen pixels per inch and a scale of 50 percent this is 6.25 * 0.5 =
    // 3.125, so a page 5100 pixels wide is 1632 logical pixels.
    const double perLogical = userScale_ * deviceRatio_;
    logicalPage_ = perLogical > 0 ? wxSize(static_cast<int>(input.pageWidth / perLogical),
                                           static_cast<int>(input.pageHeight / perLogical))
                                  : wxSize(0, 0);
}

// Dividing by the device ratio leaves the screen resolution, and adding 0.5 rounds to the nearest:
// at 96 per inch, 1/24 inch is 4. The user scale is not part of this. setUnits must have run.
int PagePlan::inchesToPixels(double inches) const
{
    return static_cast<int>(input_.printerPpiX / deviceRatio_ * inches + 0.5);
}

int PagePlan::mmToPixels(double mm) const
{
    return static_cast<int>(input_.printerPpiX / (deviceRatio_ * 25.4) * mm + 0.5);
}

double PagePlan::pixelsToInches(int pixels) const
{
    return pixels / (input_.printerPpiX / deviceRatio_);
}

// Chooses the strip at the margin's edge for page p, and whether the full footer goes on it. It
// reads the row count and remaining height as they stand while plan is still running, so its
// answer belongs to that moment.
std::pair<wxRect, bool> PagePlan::footerStripFor(int p) const
{
    const wxRect& m = margin_;
    const int g = inchesToPixels(1.0 / 24);
    const int tall = inchesToPixels(13.0 / 12);
    const int thin = inchesToPixels(5.0 / 24);
    const bool atRight = input_.footerLocation == 1;
    bool isTall = false;
    bool hasFooter = false;
    switch (input_.footerPages) {
    case 0:
        // A page beside or below the footer's page reserves the same depth: a right footer is tall
        // down the whole first slice, a bottom one across the first row of every slice. That keeps
        // chart widths equal within a slice and row heights equal across slices.
        isTall = atRight ? p - 1 < pageRows_ : (p - 1) % pageRows_ == 0;
        hasFooter = p == 1;
        break;
    case 1:
        // At the right the last slice is tall. At the bottom it is the last row so far, once the
        // height still to print is small enough.
        isTall = atRight ? (input_.fitPages - 1) * pageRows_ < p
                         : p % pageRows_ == 0 && remainingHeight_ <= m.y + m.height - tall - g - 1;
        // Only the final page carries it; planning decides once it ends.
        hasFooter = false;
        break;
    case 2:
        isTall = true;
        hasFooter = true;
        break;
    default:
        break;
    }
    const int size = isTall ? tall : thin;
    // The gap g comes off the strip's depth: at 96 per inch a tall strip is 104 - 4 + 1 = 101
    // pixels deep and a thin one 17.
    wxRect strip = atRight ? rectFromCorners(m.x + m.width - size - 1, m.y + g,
                                             m.x + m.width - g - 1, m.y + m.height - g - 1)
                           : rectFromCorners(m.x + g, m.y + m.height - size - 1,
                                             m.x + m.width - g - 1, m.y + m.height - g - 1);
    return {strip, hasFooter};
}

// Packs the logos against the end away from the info box, logo 2 outermost, and gives the
// description what is left between. A logo without a positive size takes no room, and its
// rectangles stay unset.
void PagePlan::layoutFooter(PageRegions& r) const
{
    const wxRect f = r.footer;
    const int pad = mmToPixels(6);
    const bool atRight = input_.footerLocation == 1;
    auto valid = [](const wxSize& s) { return s.x > 0 && s.y > 0; };
    // The scaled size of a logo in a box, less the logo margin.
    auto fit = [&](const wxSize& image, const wxRect& box, int& sw, int& sh) {
        const double fitWidth = box.width - pad;
        const double fitHeight = box.height - pad;
        // The smaller ratio keeps the whole logo inside. With a margin of 23, a box of 223 by 123
        // leaves 200 by 100, so a 400 by 400 logo gets 0.25 and becomes 100 by 100. At the right
        // the logo's width runs along the page's height, so the sides are matched crosswise.
        const double s = atRight ? std::min(fitHeight / image.x, fitWidth / image.y)
                                 : std::min(fitWidth / image.x, fitHeight / image.y);
        sw = static_cast<int>(image.x * s);
        sh = static_cast<int>(image.y * s);
    };
    int used = 0;
    int sw = 0;
    int sh = 0;
    if (!atRight) {
        r.infoBox = rectFromCorners(f.x, f.y, f.x + inchesToPixels(3.5), bottom(f));
        const int rem = f.width - r.infoBox.width;
        if (valid(input_.logo2)) {
            // A third of the free width is only the upper limit for fitting; the area below
            // shrinks to the scaled logo plus its margin.
            const wxRect box = rectFromCorners(f.x + f.width - int(rem / 3.0 + 0.5) - 1, f.y,
                                               right(f), bottom(f));
            fit(input_.logo2, box, sw, sh);
            r.logo2Area = wxRect(f.x + f.width - (pad + sw) - 1, f.y, pad + sw, f.height);
            r.logo2Image = wxRect(r.logo2Area.x + (pad + sw) / 2 - sw / 2,
                                  f.y + f.height / 2 - sh / 2, sw, sh);
            used = pad + sw;
        }
        if (valid(input_.logo1)) {
            const wxRect box = rectFromCorners(f.x + f.width - rem / 3 - used - 1, f.y,
                                               f.x + f.width - used - 1, bottom(f));
            fit(input_.logo1, box, sw, sh);
            r.logo1Area = wxRect(f.x + f.width - (pad + sw) - used - 1, f.y, pad + sw, f.height);
            r.logo1Image = wxRect(r.logo1Area.x + (pad + sw) / 2 - sw / 2,
                                  f.y + f.height / 2 - sh / 2, sw, sh);
            used += pad + sw;
        }
        // Ends one pixel before the nearest logo area.
        r.descriptionBox = rectFromCorners(r.infoBox.x + r.infoBox.width, f.y,
                                           f.x + f.width - used - 2, bottom(f));
        return;
    }
    r.infoBox = rectFromCorners(f.x, f.y + f.height - inchesToPixels(3.5) - 1, right(f), bottom(f));
    const int rem = f.height - r.infoBox.height;
    if (valid(input_.logo2)) {
        const wxRect box = rectFromCorners(f.x, f.y, right(f), f.y + rem / 3);
        fit(input_.logo2, box, sw, sh);
        r.logo2Area = wxRect(box.x, f.y, box.width, pad + sw);
        // sw and sh trade places here, as the logo's width lies along the page's height.
        r.logo2Image = wxRect(box.x + box.width / 2 - sh / 2, f.y + (pad + sw) / 2 - sw / 2, sh, sw);
        used = pad + sw;
    }
    if (valid(input_.logo1)) {
        const wxRect box = rectFromCorners(f.x, f.y + used, right(f), f.y + used + rem / 3);
        fit(input_.logo1, box, sw, sh);
        r.logo1Area = wxRect(box.x, f.y + used, box.width, pad + sw);
        r.logo1Image =
            wxRect(box.x + box.width / 2 - sh / 2, f.y + used + (pad + sw) / 2 - sw / 2, sh, sw);
        used += pad + sw;
    }
    r.descriptionBox = rectFromCorners(f.x, r.infoBox.y, right(f), f.y + used);
}

void PagePlan::clear()
{
    pages_.clear();
    totalChartWidth_ = 0;
    pageRows_ = 1;
    input_.fitPages = 0;
}

bool PagePlan::plan(const PagePlanInput& input, wxString* error)
{
    setUnits(input);
    // Results of an earlier plan go first, so one object can be planned again.
    pages_.clear();
    totalChartWidth_ = 0;
    pageRows_ = 1;

    // The margin area.
    const double scale = userScale_;
    wxRect& m = margin_;
    // Margins are real millimetres while the page is measured in scaled units, hence the division:
    // 10 mm at 96 per inch is 38 pixels, and 76 at a scale of 50 percent.
    m.x = static_cast<int>(mmToPixels(input.marginLeft) / scale);
    m.y = static_cast<int>(mmToPixels(input.marginTop) / scale);
    m.width = static_cast<int>(logicalPage_.x - mmToPixels(input.marginRight) / scale -
                               mmToPixels(input.marginLeft) / scale);
    m.height = static_cast<int>(logicalPage_.y - mmToPixels(input.marginBottom) / scale -
                                mmToPixels(input.marginTop) / scale);

    const double totalHeight = std::max(0.0, input.totalHeight);
    remainingHeight_ = static_cast<int>(totalHeight);
    // The resource graph has a row of its own, counted from the start so that it stays behind the
    // last chart row as rows are added.
    pageRows_ = input.resourceGraph ? 2 : 1;

    const int t = inchesToPixels(pixelsToInches(input.timescaleHeight));
    const bool barChart = input.viewType == 0;
    const int w = input.tableWidth;
    const int l = inchesToPixels(0.5);
    const int g = inchesToPixels(1.0 / 24);

    // Dropping the pages already planned keeps a refused plan from being printed in part.
    auto refuse = [&]() {
        clear();
        if (error)
            *error = wxString::FromUTF8(
                "The page has no room to print the chart. Make the margins smaller, choose a "
                "larger paper or a smaller scale.");
        return false;
    };
    if (logicalPage_.x <= 0 || logicalPage_.y <= 0 || m.width <= 0 || m.height <= 0)
        return refuse();

    // The bound is read anew on each pass, because pageRows_ grows during the first slice. With 2
    // slices and 3 rows found, the loop ends after page 6.
    for (int p = 1; p <= pageRows_ * input_.fitPages; ++p) {
        PageRegions r;
        r.marginArea = m;
        const auto [strip, hasFooter] = footerStripFor(p);
        r.footer = strip;
        r.hasFooter = hasFooter;
        if (hasFooter)
            layoutFooter(r);

        const wxRect& f = r.footer;
        const int bodyRight = input.footerLocation == 1 ? f.x - g : m.x + m.width - g - 1;
        const int bodyBottom = input.footerLocation == 1 ? m.y + m.height - g - 1 : f.y - g;
        // A body with no room for a chart row below the timescale cannot be
        // printed; planning it would make pages without end.
        if (bodyRight - (m.x + g) < 1 || bodyBottom - (m.y + g + t) < 1)
            return refuse();
        const wxRect b = rectFromCorners(m.x + g, m.y + g, bodyRight, bodyBottom);
        r.body = b;

        const bool firstSlice = p <= pageRows_;
        if (barChart && firstSlice) {
            r.tableCells = rectFromCorners(b.x, b.y + t, b.x + w, bottom(b));
            r.tableHeader = rectFromCorners(b.x, b.y, right(r.tableCells), r.tableCells.y);
            r.tableHeader.height = t + 1;
        } else {
            // Without a table these shrink to a single pixel column at the body's left edge, so a
            // bar chart's later slices start their chart there.
            r.tableCells = rectFromCorners(b.x, b.y + t, b.x, bottom(b));
            r.tableHeader = rectFromCorners(b.x, b.y, b.x, b.y + t);
            r.tableCellsShown = false;
            r.tableHeaderShown = false;
        }

        int x0 = 0;
        int x0c = 0;
        int x1 = 0;
        if (barChart) {
            r.leftLineNumbers = wxRect();
            r.rightLineNumbers = wxRect();
            r.leftLineNumbersShown = false;
            r.rightLineNumbersShown = false;
            x0 = right(r.tableHeader);
            x0c = right(r.tableCells);
            x1 = right(b);
        } else {
            r.leftLineNumbers = rectFromCorners(b.x, b.y + t, b.x + l - 3, bottom(b));
            r.rightLineNumbers = rectFromCorners(b.x + b.width - l - 1, b.y + t, right(b), bottom(b));
            r.leftLineNumbersShown = true;
            r.rightLineNumbersShown = true;
            x0 = x0c = r.leftLineNumbers.x + r.leftLineNumbers.width;
            x1 = r.rightLineNumbers.x - 1;
        }
        // A table as wide as the body leaves no chart; rectFromCorners would swap the corners and
        // hide that.
        if (x1 - x0c < 1)
            return refuse();
        // The header is t + 1 high, so the timescale ends one pixel above the chart's first line.
        r.timescale = rectFromCorners(x0, b.y, x1, r.tableHeader.y + r.tableHeader.height - 2);
        r.chart = rectFromCorners(x0c, b.y + t, x1, bottom(b));

        if (firstSlice) {
            // What earlier pages used up is where this page starts. For a height of 1000 and
            // charts of 400 without snap, the offsets are 0, 401 and 802, as each page takes its
            // height plus one pixel, and three rows result.
            const int offset = static_cast<int>(totalHeight) - remainingHeight_;
            double end = input.snap ? input.snap(offset, r.chart.height) : offset + r.chart.height;
            // A row taller than the chart area is cut at the page: the page
            // takes what fits and the next page goes on with the rest.
            if (remainingHeight_ > 0 && end <= offset)
                end = offset + r.chart.height;
            r.firstRowOffset = offset;
            double rowsHeight = end - offset;
            remainingHeight_ = static_cast<int>(remainingHeight_ - (rowsHeight + 1));
            // Height left over adds a row, which the loop then reaches before any second slice.
            // The last page keeps its full chart height instead of the snapped one.
            if (remainingHeight_ > 0)
                ++pageRows_;
            else
                rowsHeight = r.chart.height;
            r.tableCells.height = static_cast<int>(rowsHeight);
            r.chart.height = static_cast<int>(rowsHeight);
        } else {
            // The first slice is complete by now, so copying its row keeps the same rows side by
            // side on pages laid next to each other.
            const PageRegions& first = pages_[1][(p - 1) % pageRows_ + 1];
            r.firstRowOffset = first.firstRowOffset;
            r.tableCells.height = first.tableCells.height;
            r.chart.height = first.chart.height;
        }

        if (input.resourceGraph && p % pageRows_ == 0) {
            r.tableCellsShown = false;
            r.chartShown = false;
            if (p == pageRows_) {
                if (barChart) {
                    // The table has no rows to show beside the graph, so on the first slice of a
                    // bar chart the legend takes its place.
                    r.resourceLegend = r.tableCells;
                    r.legendShown = true;
                } else {
                    r.legendShown = false;
                }
                r.tableHeaderShown = false;
            } else {
                r.legendShown = false;
            }
            r.resourceGraph = r.chart;
            r.resourceGraphShown = true;
            if (!barChart) {
                r.leftLineNumbersShown = false;
                r.rightLineNumbersShown = false;
            }
        } else {
            r.legendShown = false;
            r.resourceGraphShown = false;
        }

        // Pages run down a slice before moving to the next: with 3 rows, page 5 is slice 2, row 2.
        // In the first slice p never exceeds pageRows_, so keys stored there stay right while the
        // row count grows.
        const int slice = (p - 1) / pageRows_ + 1;
        const int row = (p - 1) % pageRows_ + 1;
        // All rows of a slice show the same stretch of the chart's width, so only the first adds
        // to the total and the others copy its offset.
        if (row == 1) {
            r.sliceOffset = totalChartWidth_;
            totalChartWidth_ += r.chart.width;
        } else {
            r.sliceOffset = pages_[slice][1].sliceOffset;
        }
        pages_[slice][row] = r;
    }

    // With the footer on the last page only, the final page is known now.
    if (input.footerPages == 1 && pageCount() > 0) {
        const int last = pageCount();
        PageRegions& r = pages_[(last - 1) / pageRows_ + 1][(last - 1) % pageRows_ + 1];
        const int tall = inchesToPixels(13.0 / 12);
        // Tells the strips apart by depth: at 96 per inch 101 passes the limit of 100 and 17 does
        // not. The tall strip was already reserved, so the body needs no change.
        const bool isTall = input.footerLocation == 1 ? r.footer.width >= tall - g
                                                      : r.footer.height >= tall - g;
        if (isTall) {
            r.hasFooter = true;
            layoutFooter(r);
        }
    }
    return true;
}

// Answers empty regions for a page outside the plan, and looks up with find, as indexing the map
// would insert entries.
PageRegions PagePlan::regionsOfPage(int page) const
{
    if (page < 1 || pageRows_ < 1)
        return PageRegions();
    const int slice = (page - 1) / pageRows_ + 1;
    const int row = (page - 1) % pageRows_ + 1;
    auto column = pages_.find(slice);
    if (column == pages_.end())
        return PageRegions();
    auto found = column->second.find(row);
    return found == column->second.end() ? PageRegions() : found->second;
}

// The row number followed by letters for the slice: with 3 rows, page 5 is "2B".
wxString PagePlan::pageLabel(int page) const
{
    if (page < 0 || pageRows_ < 1)
        return wxString();
    const int row = (page - 1) % pageRows_ + 1;
    int slice = (page - 1) / pageRows_;
    wxString letters;
    do {
        letters.Prepend(wxUniChar('A' + slice % 26));
        // The minus one makes AA follow Z: slice 26 gives A, then 26 / 26 - 1 = 0 gives another A,
        // and the next step is -1 and ends the loop.
        slice = slice / 26 - 1;
    } while (slice >= 0);
    return wxString::Format("%d", row) + letters;
}
