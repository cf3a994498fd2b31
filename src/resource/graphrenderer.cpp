/*
 * Turns daily allocation figures into cairo drawing. A call to draw computes one layout from the
 * data's peak and total and hands it to the passes from back to front, so that grid, bars, lines
 * and labels agree on the baseline and the scales. The passes that plot days get them from
 * forVisiblePeriods, which turns the plot's edges into dates and reports a day's index with its
 * pixel extent. A series that is switched off, or whose scale is unusable, is left out by its own
 * pass. The passes read data_ unchecked and rely on draw having tested it.
 */
#include "resource/graphrenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calendar/timerange.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "render/textmeasure.h"
#include "resource/utilizationdata.h"

namespace {

// wxColour channels run from 0 to 255 and cairo's from 0 to 1. The alpha channel is dropped, so
// the paint is opaque.
void setColour(cairo_t* cr, const wxColour& c)
{
    cairo_set_source_rgb(cr, c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, const wxColour& c)
{
    // A part of a bar can round to no height, as when the day's maximum is 0; it is then left out.
    if (w <= 0 || h <= 0)
        return;
    setColour(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Adding a half before truncating sends halves up for values from zero on: 2.4 gives 2, 2.5 gives
// 3.
int roundHalfUp(double v)
{
    return static_cast<int>(std::trunc(v + 0.5));
}

// The last unit row inside the plot, which stands for the value 0: y 15 and height 100 give 114.
// Values are measured upwards from here.
double baseLine(const GraphLayout& layout)
{
    return layout.y + layout.height - 1;
}

}  // namespace

ResourceGraphRenderer::ResourceGraphRenderer()
    : font_(wxFontInfo(9).Family(wxFONTFAMILY_DEFAULT).FaceName("Arial"))
{
}

GraphLayout ResourceGraphRenderer::layoutFor(cairo_t* cr, int x, int y, int width,
                                             int height) const
{
    // The height of one digit stands for that of a label. It is measured on the target context, so
    // the interval count suits what is drawn there.
    const int textHeight = quelb::measureText("9", font_, cr).GetHeight();
    // Without data both figures are 0, which leaves the two scales unusable instead of failing.
    const double peak = data_ ? data_->peakAllocation() : 0.0;
    const double total = data_ ? data_->totalAllocation() : 0.0;
    return computeGraphLayout(x, y, width, height, peak, total, textHeight);
}

// Calls visit in ascending day order, which the running sum and the connected lines depend on.
// data_ must not be null.
template <typename Visit>
void ResourceGraphRenderer::forVisiblePeriods(const GraphLayout& layout,
                                              const ScheduleVisualizer& visualizer,
                                              Visit visit) const
{
    using namespace boost::posix_time;
    const ResourceUtilizationData& data = *data_;
    const ptime dataStart = data.start();
    const ptime dataEnd = dataStart + boost::gregorian::days(long(data.periodCount()));
    ptime t0 = visualizer.deviceToTime(layout.x);
    // Steps back to midnight of the day before the left edge: 14:00 on the 10th becomes 0:00 on
    // the 9th. A day cut by the edge is thus still visited, and lines enter from outside the plot.
    // An edge with no ordinary time falls back to the start of the data.
    t0 = t0.is_special() ? dataStart : ptime((t0 - boost::gregorian::days(1)).date());
    ptime t1 = visualizer.deviceToTime(layout.x + layout.width - 1);
    t1 = t1.is_special() ? dataEnd : t1 + boost::gregorian::days(1);
    if (dataEnd < t0 || t1 < dataStart)
        return;
    ptime current = std::max(t0, dataStart);
    const ptime end = std::min(dataEnd, t1);
    // The index counts days from the start of the data and must advance in step with current,
    // since it selects the figures for that date.
    int32_t index = schedule::unitsBetween(dataStart, current, schedule::Day);
    if (index < 0)
        index = 0;
    for (; current < end; current += boost::gregorian::days(1), ++index) {
        // Keeps the per-day lookups within the data even if the date arithmetic yields one day too
        // many.
        if (static_cast<std::size_t>(index) >= data.periodCount())
            break;
        const double x0 = visualizer.timeToDevice(current);
        // Ends one unit before the next day begins, so neighbours do not overlap: days starting at
        // 100 and 120 give 100 to 119.
        const double x1 = visualizer.timeToDevice(current + boost::gregorian::days(1)) - 1;
        visit(Period{static_cast<std::size_t>(index), x0, x1});
    }
}

void ResourceGraphRenderer::draw(cairo_t* cr, int x, int y, int width, int height,
                                 const ScheduleVisualizer& visualizer) const
{
    if (!data_ || data_->periodCount() == 0)
        return;
    const GraphLayout layout = layoutFor(cr, x, y, width, height);
    // The order decides what covers what: bars hide the grid and the maximum line behind them, the
    // curve crosses the bars, and the labels stay readable on top.
    drawGrid(cr, layout);
    drawMaximumLine(cr, layout, visualizer);
    drawBars(cr, layout, visualizer);
    drawAccumulationCurve(cr, layout, visualizer);
    drawAxisLabels(cr, layout);
}

void ResourceGraphRenderer::drawGrid(cairo_t* cr, const GraphLayout& layout) const
{
    if (!settings_.allocationBars.shown && !settings_.accumulationCurve.shown)
        return;
    // There is one grid for two scales. It follows the bars when they are shown, and the curve's
    // scale otherwise.
    const GraphScale& scale =
        settings_.allocationBars.shown ? layout.allocation : layout.accumulation;
    // A usable scale has a positive step, without which the loop below could not advance.
    if (!scale.usable())
        return;
    const double yb = baseLine(layout);
    cairo_save(cr);
    // The bound lies one step past the top so that the top level gets its line too: step 5 and top
    // 10 give 0, 5 and 10.
    for (double v = 0; v < scale.top + scale.step; v += scale.step) {
        const double level = yb - v * scale.pixelsPerUnit;
        cairo_move_to(cr, layout.x, level);
        cairo_line_to(cr, layout.x + layout.width - 1, level);
    }
    cairo_set_source_rgb(cr, 0.929, 0.929, 0.929);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ResourceGraphRenderer::drawBars(cairo_t* cr, const GraphLayout& layout,
                                     const ScheduleVisualizer& visualizer) const
{
    if (!settings_.allocationBars.shown || !layout.allocation.usable())
        return;
    const double yb = baseLine(layout);
    const double ppu = layout.allocation.pixelsPerUnit;
    forVisiblePeriods(layout, visualizer, [&](const Period& p) {
        const int x0 = roundHalfUp(p.x0);
        // Leaves a gap between bars. A day from 100 to 120 arrives as 100 to 119 and is filled
        // from 100 to 118. A day two units wide has nothing left and is skipped.
        const int x1 = roundHalfUp(p.x1) - 1;
        if (x0 >= x1)
            return;
        const int width = x1 - x0;
        double a = data_->allocation(p.index);
        const double mx = data_->maximum(p.index);
        if (a <= 0)
            return;
        const int hA = roundHalfUp(a * ppu);
        // A white backing one unit larger at the left, right and top sets the bar off from the
        // grid and the maximum line.
        fillRect(cr, x0 - 1, layout.y + layout.height - hA - 2, width + 2, hA + 1, *wxWHITE);
        if (settings_.overAllocation.shown && a > mx) {
            // Splits the bar at the maximum. With 10 units per value, an allocation of 1.5 and a
            // maximum of 1, the upper 5 units take the over-allocation colour and the lower 10 the
            // bar colour. Both parts round the same product, so they meet without a gap.
            const int hM = roundHalfUp(mx * ppu);
            fillRect(cr, x0, yb - hA, width, hA - hM, settings_.overAllocation.colour);
            a = mx;
        }
        const int h = roundHalfUp(a * ppu);
        fillRect(cr, x0, yb - h, width, h, settings_.allocationBars.colour);
    });
}

void ResourceGraphRenderer::drawMaximumLine(cairo_t* cr, const GraphLayout& layout,
                                            const ScheduleVisualizer& visualizer) const
{
    // The line is plotted on the bars' scale, so it is hidden along with them.
    if (!settings_.allocationBars.shown || !settings_.maximumAllocation.shown ||
        !layout.allocation.usable())
        return;
    const double yb = baseLine(layout);
    bool started = false;
    cairo_save(cr);
    forVisiblePeriods(layout, visualizer, [&](const Period& p) {
        if (!(p.x0 < p.x1))
            return;
        const double level = yb - data_->maximum(p.index) * layout.allocation.pixelsPerUnit;
        if (!started) {
            cairo_move_to(cr, p.x0, level);
            started = true;
        }
        // Joins the end of the previous day to this day's level, which forms the step. For the
        // first day it repeats the starting point.
        cairo_line_to(cr, p.x0, level);
        cairo_line_to(cr, p.x1, level);
    });
    setColour(cr, settings_.maximumAllocation.colour);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ResourceGraphRenderer::drawAccumulationCurve(cairo_t* cr, const GraphLayout& layout,
                                                  const ScheduleVisualizer& visualizer) const
{
    if (!settings_.accumulationCurve.shown || !layout.accumulation.usable())
        return;
    const double yb = baseLine(layout);
    const double ppu = layout.accumulation.pixelsPerUnit;
    std::vector<std::pair<double, double>> points;
    double sum = 0.0;
    bool first = true;
    forVisiblePeriods(layout, visualizer, [&](const Period& p) {
        if (first) {
            // Adds up the days before the first visited one, so that scrolling does not change the
            // curve's height. With allocations 2, 3 and 1, a view starting at the third day begins
            // from 5 and plots 6.
            for (std::size_t i = 0; i < p.index; ++i)
                sum += data_->allocation(i);
            // The curve rises from zero at the start of the data, but that point belongs to it
            // only when the first day is visited.
            if (p.index == 0)
                points.emplace_back(visualizer.timeToDevice(data_->start()), yb);
            first = false;
        }
        sum += data_->allocation(p.index);
        points.emplace_back(p.x1, yb - sum * ppu);
    });
    if (points.size() < 2)
        return;
    cairo_save(cr);
    cairo_move_to(cr, points.front().first, points.front().second);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].first, points[i].second);
    // The wide white stroke leaves a rim of one unit on either side of the coloured one. The path
    // has to be preserved for the second stroke.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    setColour(cr, settings_.accumulationCurve.colour);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ResourceGraphRenderer::drawLabel(cairo_t* cr, double x, double y, const wxString& text,
                                      const wxColour& colour) const
{
    const wxSize size = quelb::measureText(text, font_, cr);
    // The backing is partly transparent, so lines behind the label show faintly while the text
    // stays legible.
    RO_Rectangle backing(cr, x, y, size.GetWidth(), size.GetHeight(), 0, *wxTRANSPARENT_PEN,
                         wxBrush(wxColour(255, 255, 255, 200)));
    backing.execute(cr);
    RO_Text label(cr, x, y, text, 0, colour, font_);
    label.execute(cr);
}

void ResourceGraphRenderer::drawAxisLabels(cairo_t* cr, const GraphLayout& layout) const
{
    const bool bars = settings_.allocationBars.shown && layout.allocation.usable();
    const bool curve = settings_.accumulationCurve.shown && layout.accumulation.usable();
    if (!bars && !curve)
        return;
    const double yb = baseLine(layout);
    const GraphScale& alloc = layout.allocation;
    int widest = 0;
    // Reserves room for a label one step past the top, so that the left column can be aligned on
    // its right side.
    if (alloc.usable())
        widest = quelb::measureText(wxString::FromUTF8(formatLabel(alloc.step, alloc.top + alloc.step)), font_, cr)
                     .GetWidth();
    const auto rightX = [&](int tw) { return double(layout.x + layout.width - tw - 6); };
    // With widest 20, a text 8 wide starts at 17 and one 20 wide at 5, both ending 25 units from
    // the left edge.
    const auto leftX = [&](int tw) { return double(layout.x + widest - tw + 5); };

    if (bars) {
        const wxColour& barColour = settings_.allocationBars.colour;
        const wxColour& overColour = settings_.overAllocation.colour;
        const wxColour middle((barColour.Red() + overColour.Red()) / 2,
                              (barColour.Green() + overColour.Green()) / 2,
                              (barColour.Blue() + overColour.Blue()) / 2);
        for (double v = 0; v < alloc.top + alloc.step; v += alloc.step) {
            const wxString text = wxString::FromUTF8(formatLabel(alloc.step, v));
            const wxSize size = quelb::measureText(text, font_, cr);
            // The highest maximum must be tested first, because values reaching it normally reach
            // the lowest too. With maxima from 1 to 3, label 0 takes the bar colour, 1 and 2 the
            // mixed one, and 3 the over-allocation colour.
            const wxColour& colour = v >= data_->highestMaximum()  ? overColour
                                     : v >= data_->lowestMaximum() ? middle
                                                                   : barColour;
            const double y = yb - v * alloc.pixelsPerUnit - size.GetHeight() / 2;
            drawLabel(cr, leftX(size.GetWidth()), y, text, colour);
            // With the curve off, the right side is free and repeats the bars' labels; the curve's
            // labels below do the same on the left.
            if (!settings_.accumulationCurve.shown)
                drawLabel(cr, rightX(size.GetWidth()), y, text, colour);
        }
    }
    if (curve) {
        const GraphScale& acc = layout.accumulation;
        for (double v = 0; v < acc.top + acc.step; v += acc.step) {
            const wxString text = wxString::FromUTF8(formatLabel(acc.step, v));
            const wxSize size = quelb::measureText(text, font_, cr);
            const double y = yb - v * acc.pixelsPerUnit - size.GetHeight() / 2;
            drawLabel(cr, rightX(size.GetWidth()), y, text, settings_.accumulationCurve.colour);
            if (!settings_.allocationBars.shown)
                drawLabel(cr, leftX(size.GetWidth()), y, text,
                          settings_.accumulationCurve.colour);
        }
    }
}
