// The vertical features of the chart: data date and update period,
// non-work shading, project start, finish and today lines, grid lines.
// Positions are worked by hand: the fixture's origin is 1 Jan 2024 with the
// chart starting 7 units before it, 6 device units a unit at zoom 1.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "calendar/calendar.h"
#include "canvas.h"
#include "chart/datadateregion.h"
#include "chart/mouseregions.h"
#include "chart/renderoperations.h"
#include "chart/textoperations.h"
#include "layout/fontdescription.h"
#include "layout/layoutdata.h"
#include "logcapture.h"
#include "model/storepoint.h"
#include "render/textmeasure.h"
#include "testenv.h"
#include "visualizerfixture.h"

namespace verticallinestest {

using boost::posix_time::ptime;
using charttest::day;

namespace {

// The labels' font, as a user would pick it: Arial 7 point bold.
wxSize labelExtent(const wxString& text)
{
    // Expected label positions are worked out from this measured size instead of being written as
    // numbers, because text extents depend on the fonts installed. The font must stay equal to the
    // one the passes use for their labels, or the label checks below fail.
    FontDescription font;
    font.face = "Arial";
    font.points = 7;
    font.weight = FontWeight::Bold;
    return quelb::measureText(text, makeWxFont(font));
}

// The visible area of most cases.
const wxPoint kTopLeft(0, 0);
// At 6 device units a day the width of 600 covers 100 days, from 25 Dec 2023 up to 3 Apr 2024, so
// the January dates used below fall inside it.
const wxSize kSize(600, 200);

// Runs the visualizer's vertical passes and reads back what they put in the render queue. Most
// cases look at queued operations and never paint. A test that calls several passes or loops over
// cases must clear the queue itself, since the passes add to what is already there.
class VerticalLines : public charttest::VisualizerFixture {
protected:
    VerticalLines() : canvas(600, 200) {}

    // Picks the operations of one type out of the queue by dynamic_cast and keeps their queueing
    // order, so index 0 is the first one queued. The pointers are borrowed from the queue, so read
    // them before clearing it.
    template <class Operation>
    std::vector<const Operation*> queued()
    {
        std::vector<const Operation*> out;
        for (const auto& op : visualizer.renderQueue().operations())
            if (const auto* o = dynamic_cast<const Operation*>(op.get()))
                out.push_back(o);
        return out;
    }
    std::size_t queuedCount() { return visualizer.renderQueue().size(); }

    // Returns a copy, so editing the result changes nothing until it is handed back through
    // setLines.
    SightLines lines() const { return project.activeLayout()->getSightlines(); }
    void setLines(const SightLines& s) { project.activeLayout()->setSightLines(s); }

    // Moves the project start (and with it the origin) and the base unit.
    void startAt(const ptime& start, schedule::BaseUnit unit = schedule::Day)
    {
        // The origin is reset last because it is taken from the project start and unit set just
        // before. Without that call positions would still be counted from the old origin.
        project.setBaseUnit(unit);
        schedule().setStoredProjectStart(start);
        visualizer.resetOrigin();
    }

    // The x of every queued line, in queueing order.
    std::vector<int> lineXs(int32_t layer)
    {
        std::vector<int> xs;
        // The check for verticality covers the queued lines of other layers too, as it runs before
        // the layer filter.
        for (const RO_Line* line : queued<RO_Line>()) {
            EXPECT_EQ(line->x1(), line->x2());
            if (line->layer() == layer)
                xs.push_back(static_cast<int>(line->x1()));
        }
        return xs;
    }

    charttest::Canvas canvas;
    cairo_t* cr() { return canvas.context(); }
    const wxPoint P = kTopLeft;
    const wxSize S = kSize;
    // Shared by the cases of a test, so loops that count regions reset it before each pass.
    MouseRegionList regions;
};

TEST_F(VerticalLines, DataDateAndUpdatePeriod)
{
    // xS is the expected x of the data date line and xD that of the proposed date. The flag period
    // says whether a second line and the shaded rectangle between the two are expected.
    struct Case {
        const char* name;
        ptime dataDate, proposed;
        bool updating;
        double zoom;
        int xS, xD;  // by hand
        bool period;
    };
    // 10 Jan is 9 days after the origin, plus the 7 units before it: 16 units, at 6 each 96. 20
    // Jan is 26 units, so 156. At half zoom a day takes 3 units, which puts 10 and 11 Jan at 48
    // and 51.
    const Case cases[] = {
        {"same date", day(2024, 1, 10), day(2024, 1, 10), false, 1.0, 96, 96, false},
        {"ten days in update mode", day(2024, 1, 10), day(2024, 1, 20), true, 1.0, 96, 156, true},
        // Whole days back from the proposed date: the noon falls to its day.
        {"data date at noon", day(2024, 1, 10, 12), day(2024, 1, 20), false, 1.0, 96, 156, true},
        // At 3 units a day one day apart is not more than 3 units.
        {"one day at half zoom", day(2024, 1, 10), day(2024, 1, 11), false, 0.5, 48, 51, false},
    };
    // The data date label is placed by the width of "Project Finish", not by that of its own text.
    // The Today label further down follows the same formula.
    const int labelWidth = labelExtent("Project Finish").GetWidth();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storepoint->dataDate = c.dataDate;
        storepoint->proposedDataDate = c.proposed;
        project.setUpdating(c.updating);
        // Zoom is applied through the scale itself: 6 units a day times the case's factor, so 0.5
        // gives 3.
        visualizer.setDeviceUnitsPerBaseUnit(6.0 * c.zoom);
        regions.reset();

        ASSERT_TRUE(visualizer.renderDataDateLine(cr(), P, S, regions));
        const auto lines = queued<RO_Line>();
        // The data date line is queued first and the proposed date's line, if there is one,
        // second. The index checks below rely on that order.
        ASSERT_EQ(lines.size(), c.period ? 2u : 1u);
        // The data date, half transparent, 3 units beyond the area's edges.
        EXPECT_EQ(lines[0]->x1(), c.xS);
        EXPECT_EQ(lines[0]->y1(), -3);
        EXPECT_EQ(lines[0]->y2(), 203);
        EXPECT_EQ(lines[0]->layer(), 410);
        EXPECT_EQ(lines[0]->pen().width, 2);
        EXPECT_EQ(lines[0]->pen().style, wxPENSTYLE_DOT);
        EXPECT_EQ(lines[0]->pen().colour.alpha, 128);
        EXPECT_EQ(lines[0]->pen().colour.green, 170);

        const auto rects = queued<RO_Rectangle>();
        if (c.period) {
            EXPECT_EQ(lines[1]->x1(), c.xD);
            EXPECT_EQ(lines[1]->pen().colour.alpha, 255);
            ASSERT_EQ(rects.size(), 1u);
            // For 96 and 156 the rectangle starts at 95 and is 63 wide, so it ends at 158 and
            // reaches under both lines, which are 2 units wide.
            EXPECT_EQ(rects[0]->x(), c.xS - 1);
            EXPECT_EQ(rects[0]->y(), 0);
            EXPECT_EQ(rects[0]->width(), c.xD - c.xS + 3);
            EXPECT_EQ(rects[0]->height(), 200);
            // Higher layer numbers sort first and lie underneath, so the tint at 115 goes over the
            // lines at 410. Its low alpha of 96 keeps them visible.
            EXPECT_EQ(rects[0]->layer(), 115);
            EXPECT_FALSE(rects[0]->pen().strokes);
            // The light colour: 110, 170, 110 each plus 100, at most 255.
            const RenderColour light = rects[0]->brush().colour;
            EXPECT_EQ((std::vector<int>{light.red, light.green, light.blue, light.alpha}),
                      (std::vector<int>{210, 255, 210, 96}));
        } else {
            EXPECT_TRUE(rects.empty());
        }

        const auto texts = queued<RO_RotatedText>();
        // Update mode swaps the label for a mouse region on the proposed date. This depends on the
        // mode alone, not on whether a period is drawn: the noon case has a period but still gets
        // the label.
        if (c.updating) {
            EXPECT_TRUE(texts.empty());
            ASSERT_EQ(regions.size(), 1u);
            const auto* strip = dynamic_cast<const MR_DataDate*>(regions.regions()[0].get());
            ASSERT_NE(strip, nullptr);
            EXPECT_EQ(strip->kind(), 14);
            EXPECT_EQ(strip->getZ(), 410);
            // With the proposed date at 156 the strip runs from 154 to 157, so the line lies
            // within it.
            EXPECT_EQ(strip->x(), c.xD - 2);
            EXPECT_EQ(strip->width(), 3);
            EXPECT_EQ(strip->height(), 200);
            EXPECT_EQ(strip->getTooltip(), "Proposed Data Date");
        } else {
            EXPECT_TRUE(regions.empty());
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0]->text(), "Data Date");
            EXPECT_EQ(texts[0]->x(), c.xD - 5);
            EXPECT_EQ(texts[0]->y(), 200 - labelWidth - 10);
            EXPECT_EQ(texts[0]->angle(), -90);
            EXPECT_EQ(texts[0]->layer(), 410);
            EXPECT_EQ(texts[0]->colour().alpha, 255);
        }
        // The next case counts lines, rectangles and texts from zero, so leftovers here would
        // break it.
        visualizer.renderQueue().clear();
    }
}

TEST_F(VerticalLines, HiddenLinesQueueNothing)
{
    // Both dates are needed for the data date pass to draw at all. Two of the cases below remove
    // one of them in turn.
    storepoint->dataDate = day(2024, 1, 10);
    storepoint->proposedDataDate = day(2024, 1, 10);
    // A fixed clock puts today at 15 Jan, inside the visible area, whatever day the test runs.
    const qrv::FixedClock clock(day(2024, 1, 15, 9));
    const qrv::ScopedClock useClock(clock);
    // Gives the project finish line a date to stand on, since it is placed by the latest current
    // finish.
    addActivity("A10", day(2024, 1, 2), day(2024, 1, 9));

    using Pass = bool (*)(ScheduleVisualizer&, cairo_t*, MouseRegionList&);
    // The change function edits a copy of the sight lines or the storepoint itself, and pass is
    // the one render call that must then draw nothing.
    struct Case {
        const char* name;
        void (*change)(SightLines&, Storepoint&);
        Pass pass;
    };
    // These lambdas capture nothing, which is what lets them convert to the plain function pointer
    // Pass. That is also why they use the namespace constants and not the fixture's members P and
    // S.
    const Pass dataDate = [](ScheduleVisualizer& v, cairo_t* c, MouseRegionList& r) {
        return v.renderDataDateLine(c, kTopLeft, kSize, r);
    };
    const Pass start = [](ScheduleVisualizer& v, cairo_t* c, MouseRegionList&) {
        return v.renderProjectStartLine(c, kTopLeft, kSize);
    };
    const Pass finish = [](ScheduleVisualizer& v, cairo_t* c, MouseRegionList&) {
        return v.renderProjectFinishLine(c, kTopLeft, kSize);
    };
    const Pass today = [](ScheduleVisualizer& v, cairo_t* c, MouseRegionList&) {
        return v.renderTodayLine(c, kTopLeft, kSize);
    };
    // Line type names must match exactly. "dotted" differs from the accepted "Dotted" only in
    // case, and "Solid " from "Solid" only by its trailing space, yet both switch the line off
    // just as an empty name does.
    const Case cases[] = {
        {"data date off", [](SightLines& s, Storepoint&) { s.dataDateShown = false; }, dataDate},
        {"data date type", [](SightLines& s, Storepoint&) { s.setDataDateLineType("dotted"); },
         dataDate},
        {"no data date", [](SightLines&, Storepoint& sp) { sp.dataDate = ptime(); }, dataDate},
        {"no proposed date", [](SightLines&, Storepoint& sp) { sp.proposedDataDate = ptime(); },
         dataDate},
        {"start off", [](SightLines& s, Storepoint&) { s.projectStartShown = false; }, start},
        {"start type", [](SightLines& s, Storepoint&) { s.setProjectStartLineType("Dashed"); },
         start},
        {"finish off", [](SightLines& s, Storepoint&) { s.projectFinishShown = false; }, finish},
        {"finish type", [](SightLines& s, Storepoint&) { s.setProjectFinishLineType(""); }, finish},
        {"today off", [](SightLines& s, Storepoint&) { s.todayShown = false; }, today},
        {"today type",
         [](SightLines& s, Storepoint&) {
             // Switched on explicitly so that the bad type name is the only reason left for the
             // pass to draw nothing.
             s.todayShown = true;
             s.setTodayLineType("Solid ");
         },
         today},
    };

    const SightLines original = lines();
    // Every pass draws with the settings as they start (today switched on).
    SightLines shown = original;
    shown.todayShown = true;
    // This control run shows that the four passes do draw with sound settings. Without it a false
    // result further down could come from a missing date or activity and not from the change under
    // test.
    for (const Pass pass : {dataDate, start, finish, today}) {
        setLines(shown);
        EXPECT_TRUE(pass(visualizer, cr(), regions));
        visualizer.renderQueue().clear();
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the original settings keeps one case's change from leaking into the next.
        SightLines changed = original;
        // The storepoint is changed in place, unlike the copied sight lines, so its two dates are
        // saved here and put back at the end of the loop body.
        const ptime dataDateBefore = storepoint->dataDate;
        const ptime proposedBefore = storepoint->proposedDataDate;
        c.change(changed, *storepoint);
        setLines(changed);
        regions.reset();
        // A hidden line must report false and leave both the queue and the regions empty. As
        // nothing may be queued, the loop needs no clearing step.
        EXPECT_FALSE(c.pass(visualizer, cr(), regions));
        EXPECT_EQ(queuedCount(), 0u);
        EXPECT_TRUE(regions.empty());
        storepoint->dataDate = dataDateBefore;
        storepoint->proposedDataDate = proposedBefore;
    }
}

TEST_F(VerticalLines, StartFinishAndTodayLinesWithTheirLabels)
{
    // The hour is late on purpose. From midnight 15 Jan is 21 units, so 126, while counting the 17
    // hours as well would give 130.
    const qrv::FixedClock clock(day(2024, 1, 15, 17));
    const qrv::ScopedClock useClock(clock);
    // Two activities with different finishes show that the latest one counts: A20 ends at 25 Jan,
    // 31 units or 186, while A10 alone would put the finish at 90.
    addActivity("A10", day(2024, 1, 2), day(2024, 1, 9));
    addActivity("A20", day(2024, 1, 9), day(2024, 1, 25));
    SightLines s = lines();
    // The start line keeps its default type, expected as dotted, and the other two get types of
    // their own. A pass that read another line's setting would therefore fail the style check.
    s.todayShown = true;
    s.setTodayLineType("Long Dash");
    s.setProjectFinishLineType("Dot Dash");
    setLines(s);

    ASSERT_TRUE(visualizer.renderProjectStartLine(cr(), P, S));
    ASSERT_TRUE(visualizer.renderProjectFinishLine(cr(), P, S));
    ASSERT_TRUE(visualizer.renderTodayLine(cr(), P, S));

    // Turned by -90 degrees, a text's height runs along x. The finish and today labels therefore
    // stand off their lines by the text height plus 2, while the start label sits at its line's x
    // minus 5, which is 37.
    const int finishHeight = labelExtent("Project Finish").GetHeight();
    const int finishWidth = labelExtent("Project Finish").GetWidth();
    const int todayHeight = labelExtent("Today").GetHeight();
    struct Expected {
        int x;  // by hand
        wxPenStyle style;
        const char* label;
        int labelX, labelY;
    };
    // The finish is the latest current finish, the end of 24 Jan, that is
    // 25 Jan; today counts from its midnight.
    const Expected expected[] = {
        {42, wxPENSTYLE_DOT, "Project Start", 37, 195},
        {186, wxPENSTYLE_DOT_DASH, "Project Finish", 186 + finishHeight + 2, 195},
        {126, wxPENSTYLE_LONG_DASH, "Today", 126 + todayHeight + 2, 200 - finishWidth - 10},
    };
    // Lines and texts come out in the order of the three calls above, so index i means the same
    // feature in both lists and in the expected table.
    const auto lines = queued<RO_Line>();
    const auto texts = queued<RO_RotatedText>();
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.label);
        EXPECT_EQ(lines[i]->x1(), e.x);
        EXPECT_EQ(lines[i]->x2(), e.x);
        EXPECT_EQ(lines[i]->y1(), 0);
        // The line ends one unit below the area of height 200 but starts exactly at its top,
        // unlike the data date, which overshoots by 3 at both ends.
        EXPECT_EQ(lines[i]->y2(), 201);
        EXPECT_EQ(lines[i]->layer(), 460);
        EXPECT_EQ(lines[i]->pen().width, 2);
        EXPECT_EQ(lines[i]->pen().style, e.style);
        EXPECT_EQ(texts[i]->text(), e.label);
        EXPECT_EQ(texts[i]->x(), e.labelX);
        EXPECT_EQ(texts[i]->y(), e.labelY);
        EXPECT_EQ(texts[i]->angle(), -90);
        EXPECT_EQ(texts[i]->layer(), 460);
    }
    const RenderColour startColour = lines[0]->pen().colour;
    EXPECT_EQ((std::vector<int>{startColour.red, startColour.green, startColour.blue}),
              (std::vector<int>{0, 174, 250}));
    // The label takes over the blue of its line.
    EXPECT_EQ(texts[0]->colour().blue, 250);
}

TEST_F(VerticalLines, NonWorkShadingFollowsScaleAndEveryCalendarInUse)
{
    // The five-day calendar is what makes weekends non-working. The last part of the test adds an
    // activity on another calendar without changing this default.
    schedule().setDefaultCalendar(schedule().findCalendar("5 Day"));
    SightLines s = lines();
    s.setNonWorkBackgroundColour(wxColour(230, 230, 230));
    s.setNonWorkBorderColour(wxColour(200, 200, 200));
    setLines(s);
    // 168 units are 28 days at 6 each, exactly four weeks and so four weekends.
    const wxSize area(168, 100);

    // Scale 5 is not wide enough.
    visualizer.setDeviceUnitsPerBaseUnit(5.0);
    // The limit is exclusive: a scale of exactly 5 draws nothing and reports false, while 5.5
    // below draws.
    EXPECT_FALSE(visualizer.renderNonWorkDays(cr(), P, area));
    EXPECT_EQ(queuedCount(), 0u);

    // At 6 units a day: units -7 (25 Dec) to 21 (22 Jan); the weekends.
    visualizer.setDeviceUnitsPerBaseUnit(6.0);
    ASSERT_TRUE(visualizer.renderNonWorkDays(cr(), P, area));
    // The left edge is Monday 25 Dec, so the first Saturday is 5 units in, at 30, and its Sunday
    // at 36. Each further weekend lies 7 units, or 42, to the right, and Saturday and Sunday stay
    // separate rectangles.
    std::vector<int> xs;
    for (const RO_Rectangle* r : queued<RO_Rectangle>()) {
        xs.push_back(static_cast<int>(r->x()));
        EXPECT_EQ(r->width(), 6);
        // One unit over the area at the top and one at the bottom, which makes a height of 102 for
        // an area of 100.
        EXPECT_EQ(r->y(), -1);
        EXPECT_EQ(r->height(), 102);
        EXPECT_EQ(r->layer(), 562);
        EXPECT_EQ(r->pen().colour.red, 200);
        EXPECT_EQ(r->pen().width, 1);
        EXPECT_EQ(r->brush().colour.red, 230);
    }
    EXPECT_EQ(xs, (std::vector<int>{30, 36, 72, 78, 114, 120, 156, 162}));
    visualizer.renderQueue().clear();

    // Just above 5: widths follow the truncated positions.
    visualizer.setDeviceUnitsPerBaseUnit(5.5);
    ASSERT_TRUE(visualizer.renderNonWorkDays(cr(), P, wxSize(60, 100)));
    const auto rects = queued<RO_Rectangle>();
    ASSERT_EQ(rects.size(), 2u);  // 30 and 31 Dec
    // Saturday is at 5 times 5.5, that is 27.5, cut to 27, and Sunday at 6 times 5.5, exactly 33.
    // The day's own width of 5.5 is expected as 5.
    EXPECT_EQ(rects[0]->x(), 27);
    EXPECT_EQ(rects[0]->width(), 5);
    EXPECT_EQ(rects[1]->x(), 33);
    visualizer.renderQueue().clear();

    // An activity on the seven-day calendar works every weekend.
    Activity* a = addActivity("A10", day(2024, 1, 2), day(2024, 1, 9));
    ASSERT_TRUE(schedule().setActivityCalendar(a, schedule().findCalendar("7 Day")));
    visualizer.setDeviceUnitsPerBaseUnit(6.0);
    // A day is shaded only if no calendar in use works on it, so the seven-day activity removes
    // the shading although the default calendar still rests. The pass reports true even so: the
    // result tells that the scale was wide enough, not that something was queued.
    EXPECT_TRUE(visualizer.renderNonWorkDays(cr(), P, area));
    EXPECT_EQ(queuedCount(), 0u);
}

TEST_F(VerticalLines, GridLinesFallOnTheirUnitsFromTheProjectStart)
{
    // The area is given by left and width, and visible lists the x of the lines expected within
    // it. An empty list also means that the call must return false.
    struct Case {
        const char* name;
        ptime projectStart;
        schedule::BaseUnit baseUnit;
        schedule::BaseUnit gridUnit;
        int spread;
        int left, width;
        std::vector<int> visible;  // by hand
    };
    // For the weeks case the chart starts on 27 Dec, so Monday 1 Jan is 5 units in, at 30, with
    // steps of 42. In the quarters case it starts on 8 Feb and 1 May is 83 days on, at 498. In the
    // years case it starts on 3 Jun and 1 Jan 2025 is 212 days on, at 1272.
    const Case cases[] = {
        // Every other day from 1 Jan; the chart starts 25 Dec.
        {"days", day(2024, 1, 1, 12), schedule::Day, schedule::Day, 2, 0, 60, {6, 18, 30, 42, 54}},
        // Wednesday 3 Jan: Mondays at midnight, the first before the start.
        {"weeks",
         day(2024, 1, 3),
         schedule::Day,
         schedule::Week,
         1,
         0,
         200,
         {30, 72, 114, 156, 198}},
        // Monday 8 Jan at 08:00 in hours: Mondays at 08:00, a week being
        // 168 units.
        {"weeks from a Monday",
         day(2024, 1, 8, 8),
         schedule::Hour,
         schedule::Week,
         1,
         0,
         1100,
         {42, 1050}},
        // Every third month from February: May, August, November, February.
        {"quarters",
         day(2024, 2, 15),
         schedule::Day,
         schedule::Month,
         3,
         0,
         2400,
         {498, 1050, 1602, 2154}},
        // Scrolled right: the anchor (1 Jan 2024) lies left of the area.
        {"years", day(2024, 6, 10), schedule::Day, schedule::Year, 1, 1000, 2000, {1272}},
        {"hours draw nothing", day(2024, 1, 1), schedule::Hour, schedule::Hour, 1, 0, 600, {}},
        {"minutes draw nothing", day(2024, 1, 1), schedule::Day, schedule::Minute, 1, 0, 600, {}},
        {"spread 0 draws nothing", day(2024, 1, 1), schedule::Day, schedule::Day, 0, 0, 600, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAt(c.projectStart, c.baseUnit);
        const wxPoint at(c.left, 0);
        const wxSize size(c.width, 150);
        // The grid is drawn directly with its own style, colour, spread and unit, so the layout's
        // sight line settings play no part. The last argument being true goes with layer 510, the
        // one the major family takes in the next test.
        const bool drawn = visualizer.renderGridLines(cr(), at, size, "Dotted", wxColour(1, 2, 3),
                                                      c.spread, c.gridUnit, true);
        EXPECT_EQ(drawn, !c.visible.empty());
        std::vector<int> visible;
        // Lines left of the area may be queued and are dropped here. Lines beyond its right edge
        // are not tolerated, which the loop below checks.
        for (int x : lineXs(510))
            if (x >= c.left && x <= c.left + c.width)
                visible.push_back(x);
        EXPECT_EQ(visible, c.visible);
        for (const RO_Line* line : queued<RO_Line>()) {
            EXPECT_LE(line->x1(), c.left + c.width);
            EXPECT_EQ(line->y1(), 0);
            EXPECT_EQ(line->y2(), 150);
            EXPECT_EQ(line->pen().width, 1);
            EXPECT_EQ(line->pen().colour.blue, 3);
            EXPECT_EQ(line->pen().style, wxPENSTYLE_DOT);
        }
        visualizer.renderQueue().clear();
    }
}

TEST_F(VerticalLines, MajorAndMinorFamiliesTakeTheirOwnLayers)
{
    startAt(day(2024, 1, 3));
    SightLines s = lines();
    s.majorUnit = schedule::Month;
    s.setMajorLineType("Solid");
    s.minorUnit = schedule::Week;
    s.setMinorLineType("Short Dash");
    setLines(s);

    // 27 Dec to 2 Mar: the firsts of January, February and March, and the
    // Mondays from 1 Jan to 26 Feb.
    const wxSize area(400, 100);
    // 1 Jan is both the first of a month and a Monday, so both families queue a line at 30 and
    // neither drops it. The month lines at 510 lie over the week lines at 511.
    ASSERT_TRUE(visualizer.renderSightlines(cr(), P, area));
    EXPECT_EQ(lineXs(510), (std::vector<int>{30, 216, 390}));
    EXPECT_EQ(lineXs(511), (std::vector<int>{30, 72, 114, 156, 198, 240, 282, 324, 366}));
    for (const RO_Line* line : queued<RO_Line>())
        EXPECT_EQ(line->pen().style,
                  line->layer() == 510 ? wxPENSTYLE_SOLID : wxPENSTYLE_SHORT_DASH);
    visualizer.renderQueue().clear();

    s.minorShown = false;
    s.setMajorLineType("Dashes");
    setLines(s);
    // With the minor family off and an unknown major type nothing is queued, yet the result stays
    // true. The single-line passes, by contrast, report false when their line is hidden.
    EXPECT_TRUE(visualizer.renderSightlines(cr(), P, area));
    EXPECT_EQ(queuedCount(), 0u);
}

TEST_F(VerticalLines, PaintedChartShowsEveryFeature)
{
    const qrv::FixedClock clock(day(2024, 1, 24, 10));
    const qrv::ScopedClock useClock(clock);
    schedule().setDefaultCalendar(schedule().findCalendar("5 Day"));
    addActivity("A10", day(2024, 1, 2), day(2024, 1, 9));
    addActivity("A20", day(2024, 1, 9), day(2024, 1, 31));
    storepoint->dataDate = day(2024, 1, 10);
    storepoint->proposedDataDate = day(2024, 1, 17);
    // In update mode the data date pass adds a mouse region instead of its label, so no "Data
    // Date" text gets into the picture.
    project.setUpdating(true);
    SightLines s = lines();
    s.todayShown = true;
    s.setTodayLineType("Solid");
    s.majorUnit = schedule::Month;
    s.minorUnit = schedule::Week;
    setLines(s);

    charttest::Canvas chart(300, 160);
    cairo_t* c = chart.context();
    // Filling with opaque white first gives untouched pixels a known value, which the comparisons
    // below rely on.
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_paint(c);
    const wxSize area(300, 160);
    EXPECT_TRUE(visualizer.renderDataDateLine(c, P, area, regions));
    EXPECT_TRUE(visualizer.renderNonWorkDays(c, P, area));
    EXPECT_TRUE(visualizer.renderProjectStartLine(c, P, area));
    EXPECT_TRUE(visualizer.renderProjectFinishLine(c, P, area));
    EXPECT_TRUE(visualizer.renderTodayLine(c, P, area));
    EXPECT_TRUE(visualizer.renderSightlines(c, P, area));
    // The passes above only queue their work. It reaches the canvas here, so the pixels can be
    // read only after this call.
    EXPECT_GT(visualizer.flushRenderQueue(c), 0);

    // Written before the pixel checks, so the picture is there to look at even when one of them
    // fails.
    const std::string path = qvtest::artifactDir() + "/chart_vertical_lines.png";
    ASSERT_EQ(cairo_surface_write_to_png(chart.surface(), path.c_str()), CAIRO_STATUS_SUCCESS);

    // Saturday 20 Jan (x 156 to 162) is shaded; Friday 19 Jan is not.
    const std::uint32_t white = 0xFFFFFFFFu;
    // x 159 is the middle of the Saturday, clear of the border lines at its edges, and 153 is the
    // middle of the Friday before it. The shade is only slightly darker than white, so the value
    // is compared exactly.
    EXPECT_EQ(chart.pixel(159, 80), 0xFFFAFAFAu);
    EXPECT_EQ(chart.pixel(153, 80), white);
    // The update period from 10 to 17 Jan (x 96 to 138) is tinted light
    // green; Friday 5 Jan before it stays white.
    const std::uint32_t period = chart.pixel(105, 80);
    // x 105 lies on Thursday 11 Jan, away from the weekend shading and the Monday lines, so only
    // the period's tint can colour it.
    EXPECT_NE(period, white);
    // The pixel holds alpha, red, green and blue from the top byte down, so this compares green
    // with red. Blending the light green over white lowers red more than green.
    EXPECT_GT((period >> 8) & 0xFF, (period >> 16) & 0xFF);
    EXPECT_EQ(chart.pixel(70, 80), white);
}

}  // namespace

}  // namespace verticallinestest
