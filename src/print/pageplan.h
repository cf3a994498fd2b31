// The page plan of a printout: a grid of pages whose rows follow the
// organized rows of the chart downward and whose columns (slices) divide the
// printed time range across the paper, with the rectangles of every region
// of each page and its footer. Pure arithmetic in logical units (screen
// pixels at the user's scale), so it is tested without a printer.
#pragma once

#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <boost/container/flat_map.hpp>

// The rectangles of one planned page, in logical units, page coordinates.
struct PageRegions {
    wxRect marginArea;
    wxRect body;
    wxRect tableHeader;
    wxRect tableCells;
    wxRect leftLineNumbers;
    wxRect rightLineNumbers;
    wxRect timescale;
    wxRect chart;
    wxRect resourceLegend;
    wxRect resourceGraph;
    wxRect footer;
    wxRect infoBox;
    wxRect descriptionBox;
    wxRect logo1Area;
    wxRect logo2Area;
    wxRect logo1Image;
    wxRect logo2Image;

    bool pageShown = true;
    bool bodyShown = true;
    bool tableCellsShown = true;
    bool tableHeaderShown = true;
    bool leftLineNumbersShown = true;
    bool rightLineNumbersShown = false;
    bool timescaleShown = true;
    bool chartShown = true;
    bool legendShown = true;
    bool resourceGraphShown = true;
    bool hasFooter = false;

    // Vertical position, in organized-row pixels, of the first row shown.
    int firstRowOffset = 0;
    // Horizontal position, in chart pixels at the print scale, where the
    // page's slice begins.
    int sliceOffset = 0;
};

// The paper, the printer and what the view shows, as the plan reads them.
struct PagePlanInput {
    // Dots per inch.
    int screenPpiX = 96;
    int screenPpiY = 96;
    int printerPpiX = 72;
    int printerPpiY = 72;
    // The page in device pixels.
    int pageWidth = 0;
    int pageHeight = 0;
    // Page-setup margins in millimetres.
    double marginLeft = 6;
    double marginTop = 13;
    double marginRight = 6;
    double marginBottom = 13;

    // From the page-layout settings.
    int userScale = 100;  // percent
    int fitPages = 1;
    int footerLocation = 0;  // 0 bottom, 1 right
    int footerPages = 2;     // 0 first, 1 last, 2 all, 3 none

    // 0 bar chart (the table is printed), 1 network (line numbers).
    int viewType = 0;
    bool resourceGraph = false;
    // Total height of the organized rows, and the lower edge of the last
    // row that ends within [start, start + length] (start itself when none
    // does).
    double totalHeight = 0;
    std::function<double(double start, double length)> snap;
    // The timescale strip's height on screen, in pixels.
    int timescaleHeight = 0;
    // The printed table width (bar chart only), from printedTableWidth.
    int tableWidth = 0;
    // The logos' unturned sizes; zero for a missing or invalid image.
    wxSize logo1;
    wxSize logo2;
};

// The table columns printed: the code columns and then whole columns, one
// at a time, until the sum reaches `paneWidth` (the column that crosses it
// is printed whole). Returns the width; `count` receives the columns added.
int printedTableWidth(int codeWidth, const std::vector<double>& columnWidths, int paneWidth,
                      int& count);

class PagePlan {
public:
    using Column = boost::container::flat_map<int, PageRegions>;
    using Pages = boost::container::flat_map<int, Column>;

    // Plans every page. False, with `error` set and no pages, when the
    // printable area of the chart is empty or negative.
    bool plan(const PagePlanInput& input, wxString* error = nullptr);
    // No pages, as a refused plan leaves it.
    void clear();

    int pageRows() const { return pageRows_; }
    int fitPages() const { return input_.fitPages; }
    int pageCount() const { return fitPages() < 1 ? 0 : pageRows_ * fitPages(); }
    bool hasPage(int page) const { return page >= 1 && page <= pageCount(); }
    // Running sum of the slices' chart widths.
    int totalChartWidth() const { return totalChartWidth_; }
    const Pages& pages() const { return pages_; }
    // The page's rectangles; a default record for a page not planned.
    PageRegions regionsOfPage(int page) const;
    // "1A", "2A", ... down the first slice, then "1B"; the empty text for a
    // negative page. Slices past the 26th continue as "AA", "AB", ...
    wxString pageLabel(int page) const;

    // Unit conversions of the plan (x resolution).
    int inchesToPixels(double inches) const;
    int mmToPixels(double mm) const;
    double pixelsToInches(int pixels) const;
    double deviceRatio() const { return deviceRatio_; }
    double userScale() const { return userScale_; }
    wxSize logicalPageSize() const { return logicalPage_; }

    // The footer strip of page `p` and whether it carries the full footer,
    // for the page rows planned so far.
    std::pair<wxRect, bool> footerStripFor(int page) const;
    // Writes the info, description and logo boxes of a footer strip.
    void layoutFooter(PageRegions& regions) const;

private:
    void setUnits(const PagePlanInput& input);

    PagePlanInput input_;
    int pageRows_ = 1;
    double deviceRatio_ = 1.0;
    double userScale_ = 1.0;
    wxSize logicalPage_;
    wxRect margin_;
    int totalChartWidth_ = 0;
    int remainingHeight_ = 0;
    Pages pages_;
};

// A rectangle from two corners, both included.
wxRect rectFromCorners(int x1, int y1, int x2, int y2);
