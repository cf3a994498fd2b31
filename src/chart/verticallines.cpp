// The time-bound vertical features of the chart, drawn after the rows
// across the full height of the visible area: the data date with the
// update period, the shading of non-working time, the project start and
// finish lines, today's line and the grid lines of the layout.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <glog/logging.h>

#include "base/clock.h"
#include "calendar/timerange.h"
#include "calendar/timespan.h"
#include "chart/datadateregion.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "layout/fontdescription.h"
#include "layout/layoutdata.h"
#include "layout/sightlines.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "render/textmeasure.h"

using boost::posix_time::ptime;

namespace {

constexpr int32_t kNonWorkLayer = 562;
constexpr int32_t kMinorGridLayer = 511;
constexpr int32_t kMajorGridLayer = 510;
constexpr int32_t kMarkerLayer = 460;
constexpr int32_t kDataDateLayer = 410;
constexpr int32_t kUpdatePeriodLayer = 115;
// cairo turns clockwise for positive angles, so labels read from bottom to top: the anchor's y is
// the lower end of the text, and the ink lies to the left of the anchor's x.
constexpr double kLabelAngle = -90.0;
// Below this scale non-working time is not shaded.
constexpr double kNonWorkScale = 5.0;

// Arial 7 point bold, made once and kept for the run.
const wxFont& lineLabelFont()
{
    // The font is held by a pointer that is never deleted, so its destructor does not run while
    // the program exits.
    static const wxFont* font = [] {
        FontDescription description;
        description.face = "Arial";
        description.points = 7;
        description.weight = FontWeight::Bold;
        return new wxFont(makeWxFont(description));
    }();
    return *font;
}

wxSize measuredLabel(const wxString& text, cairo_t* context)
{
    // Without a context the overload that needs none does the measuring, so callers may pass null.
    return context ? quelb::measureText(text, lineLabelFont(), context)
                   : quelb::measureText(text, lineLabelFont());
}

RenderPen linePen(const wxColour& colour, int width, DrawStyle style)
{
    return RenderPen(PenDescription{colour, width, style});
}

RenderBrush solidFill(const wxColour& colour)
{
    return RenderBrush(BrushDescription{colour, DrawStyle::Solid});
}

wxColour alphaColour(const wxColour& colour, unsigned char alpha)
{
    // The given alpha replaces the colour's own instead of scaling it.
    return wxColour(colour.Red(), colour.Green(), colour.Blue(), alpha);
}

// A time's device x, cut toward zero.
int xOf(const ScheduleVisualizer& visualizer, const ptime& t)
{
    return static_cast<int>(wholeDeviceUnits(visualizer.timeToDevice(t)));
}

// What a marker line (project start, project finish, today) is drawn in.
struct MarkerLine {
    wxColour colour;
    DrawStyle style;
};

// The marker line the layout shows; nothing when the layout hides it, its
// line type is unknown, or the chart has no scale to place it by (logged as
// "Base units too small to draw <what>").
std::optional<MarkerLine> shownMarker(const ScheduleVisualizer& visualizer, bool SightLines::*shown,
                                      wxString (SightLines::*lineType)() const,
                                      wxColour (SightLines::*colour)() const, const char* what)
{
    // The three markers differ only in which SightLines members they read, so the callers pass
    // those as member pointers.
    const LayoutData* layout = visualizer.layout();
    if (!layout)
        return std::nullopt;
    const SightLines lines = layout->getSightlines();
    // Tested before the scale, so a line the layout hides never logs an error.
    if (!(lines.*shown))
        return std::nullopt;
    if (visualizer.getDeviceUnitsPerBaseUnit() <= 0) {
        LOG(ERROR) << "Base units too small to draw " << what;
        return std::nullopt;
    }
    const std::optional<DrawStyle> style = sightLineStyle((lines.*lineType)());
    if (!style)
        return std::nullopt;
    return MarkerLine{(lines.*colour)(), *style};
}

// A marker line (project start, project finish, today) across the visible
// height at x, with its label turned upright at (labelX, labelY).
void queueMarker(RenderQueue& queue, cairo_t* context, int x, const wxPoint& topLeft,
                 const wxSize& size, const wxColour& colour, DrawStyle style,
                 const wxString& label, int labelX, int labelY)
{
    // The label below shares the line's layer but is drawn fully opaque, even when the line's
    // colour is translucent.
    queue.add<RO_Line>(context, x, topLeft.y, x, topLeft.y + size.y + 1, kMarkerLayer,
                       linePen(colour, 2, style));
    queue.add<RO_RotatedText>(context, labelX, labelY, kLabelAngle, label, kMarkerLayer,
                              alphaColour(colour, 255), lineLabelFont());
}

// The first boundary of a grid whose lines fall at anchor + k spreads.
ptime weekAnchor(const ptime& projectStart)
{
    const boost::gregorian::date d = projectStart.date();
    const int weekday = schedule::weekdayOf(d);  // 0 Sunday
    if (weekday == 1)
        return projectStart;
    // Counts the days back to Monday: Wednesday (3) goes back 2, and Sunday (0) goes back 6, since
    // it closes the week instead of opening it. The result is midnight of that Monday.
    const int back = weekday == 0 ? 6 : weekday - 1;
    return ptime(d - boost::gregorian::days(back));
}

// Lines at anchor + k steps (any k) after the visible left edge and not
// after its right edge. The stepping starts one step past the anchor when
// the anchor lies left of the area, so lines between the two are queued as
// well and left to the paint's clip.
bool queueGridLines(ScheduleVisualizer& visualizer, cairo_t* context, const wxPoint& topLeft,
                    const wxSize& size, const ptime& anchor, const schedule::BaseSpan& step,
                    const RenderPen& pen, bool major)
{
    // A spread below one unit would never leave the anchor.
    if (step.count < 1 || anchor.is_special())
        return false;
    const ptime right = visualizer.deviceToTime(static_cast<double>(topLeft.x) + size.x);
    if (right.is_special())
        return false;
    ptime left = visualizer.deviceToTime(topLeft.x);
    if (left.is_special())
        left = visualizer.chartStart();

    ptime t = anchor;
    // Walks back to the last boundary not after the left edge, then one step on. With 7-day steps,
    // an anchor on day 24 and the left edge on day 10, t goes 24, 17, 10 and the first line is on
    // day 17; a boundary exactly on the left edge gets no line. With the anchor on day 3 and the
    // edge on day 20 the walk does nothing, and lines start at day 10.
    while (t > left)
        t -= step;
    t += step;
    const int32_t layer = major ? kMajorGridLayer : kMinorGridLayer;
    const int top = topLeft.y;
    const int bottom = topLeft.y + size.y;
    for (; t <= right; t += step) {
        // Converted from its own time for each line, so the cut to whole units does not add up
        // across the grid, and months of different lengths get their true widths.
        const int x = xOf(visualizer, t);
        visualizer.renderQueue().add<RO_Line>(context, x, top, x, bottom, layer, pen);
    }
    return true;
}

}  // namespace

// --- Data date ------------------------------------------------------------

bool ScheduleVisualizer::renderDataDateLine(cairo_t* context, const wxPoint& topLeft,
                                            const wxSize& size, MouseRegionList& regions)
{
    // A missing layout gives a null storepoint, so the one test below covers both, and l can be
    // used after it.
    LayoutData* l = layout();
    Storepoint* storepoint = l ? l->storepoint() : nullptr;
    if (!storepoint || storepoint->dataDate.is_special() ||
        storepoint->proposedDataDate.is_special())
        return false;
    const SightLines lines = l->getSightlines();
    const std::optional<DrawStyle> style = sightLineStyle(lines.dataDateLineType());
    if (!lines.dataDateShown || !style)
        return false;

    const wxColour colour = lines.dataDateLineColour();
    // The line at the data date is half transparent and the one at the proposed date keeps the
    // layout's colour, which tells the two ends of the period apart.
    const wxColour half = alphaColour(colour, 128);
    const wxColour light = alphaColour(lines.lightDataDateColour(), 96);
    const int top = topLeft.y;
    const int bottom = topLeft.y + size.y;

    // The data date as whole units back from the proposed data date.
    const schedule::BaseUnit unit = baseUnit();
    const ptime proposed = storepoint->proposedDataDate;
    // xS is placed n units back from the proposed date, not at the data date itself, so the period
    // drawn is a whole number of base units long. With a day unit and dates ten days apart, n is
    // 10, and at 8 device units a day the lines stand 80 apart.
    const int32_t n = schedule::unitsBetween(storepoint->dataDate, proposed, unit);
    const int xS = xOf(*this, proposed - schedule::BaseSpan{n, unit});
    const int xD = xOf(*this, proposed);

    queue_.add<RO_Line>(context, xS, top - 3, xS, bottom + 3, kDataDateLayer,
                        linePen(half, 2, *style));
    // The difference can have either sign, as nothing here requires the proposed date to be the
    // later one; min() below picks the left end for the same reason.
    const int apart = std::abs(xD - xS);
    // Two lines of width 2 at most 3 units apart would run together, so then just the
    // half-transparent one at xS is drawn.
    if (apart > 3) {
        // The band reaches past both lines: with xS 100 and xD 180 it starts at 99 and is 83 wide,
        // ending at 182, while the line at 180 covers 179 to 181.
        queue_.add<RO_Rectangle>(context, std::min(xS, xD) - 1, top, apart + 3, size.y,
                                 kUpdatePeriodLayer, RenderPen(), solidFill(light));
        queue_.add<RO_Line>(context, xD, top - 3, xD, bottom + 3, kDataDateLayer,
                            linePen(colour, 2, *style));
    }

    ProjectData* p = project();
    // During an update the proposed date gets a mouse region, 3 units wide around its line, in
    // place of the label. The list takes ownership of the region.
    if (p && p->isUpdating()) {
        regions.add(std::make_unique<MR_DataDate>(xD - 2, top, 3, size.y, kDataDateLayer));
    } else {
        // The width measured is that of "Project Finish", not of this label, to start above the
        // project labels at the bottom. With w 70, "Project Finish" runs from bottom - 5 up to
        // bottom - 75, and this label starts at bottom - 80. The baseline 5 units left of the line
        // puts the text on its left side.
        const int w = measuredLabel("Project Finish", context).x;
        queue_.add<RO_RotatedText>(context, xD - 5, bottom - w - 10, kLabelAngle, "Data Date",
                                   kDataDateLayer, alphaColour(colour, 255), lineLabelFont());
    }
    return true;
}

// --- Non-working time -----------------------------------------------------

bool ScheduleVisualizer::renderNonWorkDays(cairo_t* context, const wxPoint& topLeft,
                                           const wxSize& size)
{
    const double scale = getDeviceUnitsPerBaseUnit();
    if (scale <= 0) {
        LOG(ERROR) << "Base units too small to draw NonWork days";
        return false;
    }
    // A small scale is an ordinary zoom level, so unlike a scale of zero or less it is left
    // without a log entry.
    if (scale <= kNonWorkScale)
        return false;
    LayoutData* l = layout();
    const ActivityManager* manager = activityManager();
    // Unit numbers below count from origin_, so without a real origin no unit has a time.
    if (!l || !manager || origin_.is_special())
        return false;

    const SightLines lines = l->getSightlines();
    const RenderPen border = linePen(lines.nonWorkBorderColour(), 1, DrawStyle::Solid);
    const RenderBrush background = solidFill(lines.nonWorkBackgroundColour());
    const schedule::BaseUnit unit = baseUnit();
    const int32_t first = deviceToBaseUnits(topLeft.x);
    const int32_t last = deviceToBaseUnits(static_cast<double>(topLeft.x) + size.x);
    // The counter is wider than the bounds so that ++u cannot overflow when last is the largest
    // int32_t; the cast back is exact because u never passes last.
    for (int64_t u = first; u <= last; ++u) {
        const ptime t = origin_ + schedule::BaseSpan{static_cast<int32_t>(u), unit};
        const ptime next = t + schedule::BaseSpan{1, unit};
        // Each unit is tested by itself, and one is shaded only if it is non-working in all
        // calendars. A run of such units becomes a row of separate boxes, each with its own
        // border.
        if (!manager->isNonWorkInAllCalendars(schedule::TimeSpan(t, next), unit))
            continue;
        const int xu = xOf(*this, t);
        // The right edge comes from the scale, not from the time of the next unit, so boxes at
        // positive x have equal widths: at xu 100 and scale 7.6, x2 is 107 and the box is 7 wide.
        const int x2 = static_cast<int>(wholeDeviceUnits(xu + scale));
        // One unit taller than the visible area at each end, which puts the top and bottom borders
        // outside it and leaves the side borders to show.
        queue_.add<RO_Rectangle>(context, xu, topLeft.y - 1, x2 - xu, size.y + 2, kNonWorkLayer,
                                 border, background);
    }
    // True means the units were looked at, even if none of them was shaded.
    return true;
}

// --- Project start, project finish, today -----------------------------------

bool ScheduleVisualizer::renderProjectStartLine(cairo_t* context, const wxPoint& topLeft,
                                                const wxSize& size)
{
    const std::optional<MarkerLine> marker =
        shownMarker(*this, &SightLines::projectStartShown, &SightLines::projectStartLineType,
                    &SightLines::projectStartLineColour, "project start");
    const ActivityManager* manager = activityManager();
    // The null test stands before the call on manager; changing their order would dereference a
    // null manager.
    if (!marker || !manager || manager->storedProjectStart().is_special())
        return false;

    const int xs = xOf(*this, manager->storedProjectStart());
    const int bottom = topLeft.y + size.y;
    // The baseline 5 units left of the line puts the label on the line's left side, while the
    // finish and today labels go on the right. Start and finish labels therefore stay apart even
    // when both lines share one x.
    queueMarker(queue_, context, xs, topLeft, size, marker->colour, marker->style,
                "Project Start", xs - 5, bottom - 5);
    return true;
}

bool ScheduleVisualizer::renderProjectFinishLine(cairo_t* context, const wxPoint& topLeft,
                                                 const wxSize& size)
{
    const std::optional<MarkerLine> marker =
        shownMarker(*this, &SightLines::projectFinishShown, &SightLines::projectFinishLineType,
                    &SightLines::projectFinishLineColour, "project finish");
    const ActivityManager* manager = activityManager();
    if (!marker || !manager)
        return false;
    // The finish is asked for only once the marker is known to be shown, so a hidden line does not
    // cost this call.
    const ptime finish = manager->projectFinish();
    if (finish.is_special())
        return false;

    const int xf = xOf(*this, finish);
    const int bottom = topLeft.y + size.y;
    // After the quarter turn the label's height runs across the screen, and its ink extends left
    // from the baseline. A baseline at xf + h + 2 therefore leaves the text about 2 units to the
    // right of the line: with h 11 it is at xf + 13.
    const int h = measuredLabel("Project Finish", context).y;
    queueMarker(queue_, context, xf, topLeft, size, marker->colour, marker->style,
                "Project Finish", xf + h + 2, bottom - 5);
    return true;
}

// Takes its date from the clock and not from the project, so this marker needs no activity
// manager.
bool ScheduleVisualizer::renderTodayLine(cairo_t* context, const wxPoint& topLeft,
                                         const wxSize& size)
{
    const std::optional<MarkerLine> marker =
        shownMarker(*this, &SightLines::todayShown, &SightLines::todayLineType,
                    &SightLines::todayLineColour, "today");
    if (!marker)
        return false;

    // A ptime made from a date alone is midnight, so the line marks the start of today and stays
    // put through the day.
    const int xt = xOf(*this, ptime(qrv::today()));
    const int bottom = topLeft.y + size.y;
    const int h = measuredLabel("Today", context).y;
    // Both labels stand right of their lines, so this one starts above the space "Project Finish"
    // takes, at bottom - w - 10. They stay clear of each other even when the project finishes
    // today.
    const int w = measuredLabel("Project Finish", context).x;
    queueMarker(queue_, context, xt, topLeft, size, marker->colour, marker->style, "Today",
                xt + h + 2, bottom - w - 10);
    return true;
}

// --- Grid lines -------------------------------------------------------------

bool ScheduleVisualizer::renderSightlines(cairo_t* context, const wxPoint& topLeft,
                                          const wxSize& size)
{
    if (getDeviceUnitsPerBaseUnit() <= 0) {
        LOG(ERROR) << "Base units too small to draw sightlines";
        return false;
    }
    LayoutData* l = layout();
    if (!l)
        return false;
    const SightLines lines = l->getSightlines();
    // The results of both calls are ignored: a grid with an unknown line type or no anchor is
    // skipped without stopping the other, and the method still returns true.
    if (lines.majorShown)
        renderGridLines(context, topLeft, size, lines.majorLineType(), lines.majorColour(),
                        lines.majorSpread, lines.majorUnit, true);
    if (lines.minorShown)
        renderGridLines(context, topLeft, size, lines.minorLineType(), lines.minorColour(),
                        lines.minorSpread, lines.minorUnit, false);
    return true;
}

// Turns the layout's line type into a pen one unit wide and picks the anchor rule by unit. Every
// rule ends in queueGridLines with the same spread and pen; they differ only in the date the steps
// are counted from.
bool ScheduleVisualizer::renderGridLines(cairo_t* context, const wxPoint& topLeft,
                                         const wxSize& size, const wxString& lineType,
                                         const wxColour& colour, int32_t spread,
                                         schedule::BaseUnit unit, bool major)
{
    const std::optional<DrawStyle> style = sightLineStyle(lineType);
    if (!style)
        return false;
    const RenderPen pen = linePen(colour, 1, *style);
    switch (unit) {
        case schedule::Day:
            return renderDayGridLines(context, topLeft, size, pen, spread, major);
        case schedule::Week:
            return renderWeekGridLines(context, topLeft, size, pen, spread, major);
        case schedule::Month:
            return renderMonthGridLines(context, topLeft, size, pen, spread, major);
        case schedule::Year:
            return renderYearGridLines(context, topLeft, size, pen, spread, major);
        // Units other than these four have no anchor rule, so no grid is drawn for them.
        default:
            return false;
    }
}

bool ScheduleVisualizer::renderDayGridLines(cairo_t* context, const wxPoint& topLeft,
                                            const wxSize& size, const RenderPen& pen,
                                            int32_t spread, bool major)
{
    const ActivityManager* manager = activityManager();
    if (!manager || manager->storedProjectStart().is_special())
        return false;
    // Taking only the date drops the time of day, so lines fall at midnight even when the project
    // starts at 08:00. With a spread of 3 and a start on the 10th they fall on the 10th, 13th and
    // 16th, and back on the 7th and 4th.
    const ptime anchor(manager->storedProjectStart().date());
    return queueGridLines(*this, context, topLeft, size, anchor, {spread, schedule::Day}, pen,
                          major);
}

bool ScheduleVisualizer::renderWeekGridLines(cairo_t* context, const wxPoint& topLeft,
                                             const wxSize& size, const RenderPen& pen,
                                             int32_t spread, bool major)
{
    const ActivityManager* manager = activityManager();
    if (!manager || manager->storedProjectStart().is_special())
        return false;
    // The spread counts from the week of the project start: a spread of 2 marks that week and
    // every second one before and after it. Moving the start by a week shifts all the lines.
    const ptime anchor = weekAnchor(manager->storedProjectStart());
    return queueGridLines(*this, context, topLeft, size, anchor, {spread, schedule::Week}, pen,
                          major);
}

bool ScheduleVisualizer::renderMonthGridLines(cairo_t* context, const wxPoint& topLeft,
                                              const wxSize& size, const RenderPen& pen,
                                              int32_t spread, bool major)
{
    const ActivityManager* manager = activityManager();
    if (!manager || manager->storedProjectStart().is_special())
        return false;
    const boost::gregorian::date d = manager->storedProjectStart().date();
    // The first exists in every month, so stepping never has to shorten a day such as the 31st.
    // The spread counts from the start's month, not from January: a start on 15 May with a spread
    // of 3 gives 1 May, 1 August and, going back, 1 February.
    const ptime anchor(boost::gregorian::date(d.year(), d.month(), 1));
    return queueGridLines(*this, context, topLeft, size, anchor, {spread, schedule::Month}, pen,
                          major);
}

bool ScheduleVisualizer::renderYearGridLines(cairo_t* context, const wxPoint& topLeft,
                                             const wxSize& size, const RenderPen& pen,
                                             int32_t spread, bool major)
{
    const ActivityManager* manager = activityManager();
    if (!manager || manager->storedProjectStart().is_special())
        return false;
    const boost::gregorian::date d = manager->storedProjectStart().date();
    // Lines fall on 1 January, counted from the start's year and not from round years: a start in
    // 2023 with a spread of 5 gives 2018, 2023 and 2028.
    const ptime anchor(boost::gregorian::date(d.year(), 1, 1));
    return queueGridLines(*this, context, topLeft, size, anchor, {spread, schedule::Year}, pen,
                          major);
}
