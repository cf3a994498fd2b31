/*
 * Checks how the visualizer turns dates into device x and back, and how it handles scales per view
 * type, position tables, origins, row lookups and the draw queue. Tests start with the origin on 1
 * Jan 2024, an offset of 7 days and 6 device units a day, so x = 6 * (7 + days since 1 Jan).
 * GoogleTest builds a new fixture for each test, so a changed scale, origin or base unit lasts to
 * the end of that test and the later expectations in it build on the change.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "canvas.h"
#include "chart/renderoperations.h"
#include "layout/layoutdata.h"
#include "logcapture.h"
#include "visualizerfixture.h"

namespace schedulevisualizertest {

using boost::posix_time::ptime;
using charttest::day;

namespace {

class Visualizer : public charttest::VisualizerFixture {};

TEST_F(Visualizer, StartsAtTheFullScaleSevenDaysBeforeTheStoredProjectStart)
{
    EXPECT_EQ(visualizer.origin(), day(2024, 1, 1));
    EXPECT_EQ(visualizer.offset(), 7);
    EXPECT_EQ(visualizer.chartStart(), day(2023, 12, 25));
    // Types 0 and 1 can be given scales of their own; -1 and 2 answer the full scale too instead
    // of failing.
    for (int type : {-1, 0, 1, 2})
        EXPECT_EQ(visualizer.getDeviceUnitsPerBaseUnit(type), 6.0) << type;

    // Without a project there is no start date to take, and the origin says so instead of falling
    // back on some date.
    ScheduleVisualizer unattached;
    EXPECT_TRUE(unattached.origin().is_not_a_date_time());
}

TEST_F(Visualizer, ScaleChangesAreCheckedAndMarkTheLayout)
{
    qvtest::LogCapture log;
    LayoutData& layout = *project.activeLayout();
    // Cleared before a call so that the flag read afterwards tells of that call alone.
    layout.setModified(false);

    EXPECT_TRUE(visualizer.setDeviceUnitsPerBaseUnit(0.15 * 6.0, 0));
    EXPECT_DOUBLE_EQ(visualizer.getDeviceUnitsPerBaseUnit(0), 0.9);
    EXPECT_EQ(visualizer.getDeviceUnitsPerBaseUnit(1), 6.0);
    EXPECT_TRUE(layout.isModified());

    layout.setModified(false);
    // With true as the third argument the scale is stored but the layout's modified flag stays as
    // it was.
    EXPECT_TRUE(visualizer.setDeviceUnitsPerBaseUnit(3.0, 1, true));
    EXPECT_EQ(visualizer.getDeviceUnitsPerBaseUnit(1), 3.0);
    EXPECT_FALSE(layout.isModified());

    // Another view type stores nothing yet succeeds.
    EXPECT_TRUE(visualizer.setDeviceUnitsPerBaseUnit(2.0, 5));
    EXPECT_EQ(visualizer.getDeviceUnitsPerBaseUnit(5), 6.0);

    layout.setModified(false);
    // The second member tells whether the refusal also logs the "<= 0" error.
    struct Refused {
        double value;
        bool logged;
    };
    // 1000 itself is refused, so the accepted range ends below it. NaN compares false with
    // everything, so a "<= 0" test does not catch it; it is refused without that message, like the
    // values that are too large.
    for (const Refused& r :
         {Refused{0.0, true}, Refused{-2.0, true}, Refused{1000.0, false}, Refused{1500.0, false},
          Refused{std::numeric_limits<double>::quiet_NaN(), false}}) {
        // Without this the message from the first two cases would still be found in the later
        // ones.
        log.clear();
        EXPECT_FALSE(visualizer.setDeviceUnitsPerBaseUnit(r.value, 0)) << r.value;
        EXPECT_EQ(log.contains("Attempt to set the device units per base unit to <= 0",
                               google::GLOG_ERROR),
                  r.logged)
            << r.value;
    }
    // The value set at the top of the test outlives all the refusals.
    EXPECT_DOUBLE_EQ(visualizer.getDeviceUnitsPerBaseUnit(0), 0.9);
    EXPECT_FALSE(layout.isModified());
}

TEST_F(Visualizer, CurrentViewTypeChoosesTheScale)
{
    visualizer.setDeviceUnitsPerBaseUnit(3.0, 1);
    // The scale was set by number for type 1, and the Network view reads that same entry; 7 days
    // at 3 units then give 21.
    view.type = VisualizerView::Network;
    EXPECT_EQ(visualizer.getDeviceUnitsPerBaseUnit(), 3.0);
    EXPECT_EQ(visualizer.timeToDevice(day(2024, 1, 1)), 21.0);
}

TEST_F(Visualizer, TimeToDeviceCountsWholeDaysFromTheChartStart)
{
    struct Case {
        ptime t;
        double x;
    };
    for (const Case& c : {
             Case{day(2023, 12, 25), 0},       // the chart start
             Case{day(2024, 1, 1), 42},        // the project start
             Case{day(2024, 1, 11), 102},      //
             Case{day(2024, 1, 11, 18), 102},  // days count by date
             Case{day(2023, 12, 20), -30},     // before the chart start
             Case{day(2024, 3, 1), 6 * 67.0},  // across February of a leap year
         })
        EXPECT_EQ(visualizer.timeToDevice(c.t), c.x) << c.t;

    // Another origin and offset, used as given.
    EXPECT_EQ(visualizer.timeToDevice(day(2024, 1, 11), day(2024, 1, 10), 0), 6.0);
    // An offset of -1 puts the chart start one day after the given origin, on 11 Jan itself.
    EXPECT_EQ(visualizer.timeToDevice(day(2024, 1, 11), day(2024, 1, 10), -1), 0.0);
}

TEST_F(Visualizer, DeviceToBaseUnitsAndTimeTruncateTowardTheOrigin)
{
    struct Case {
        double x;
        int units;
        ptime time;
    };
    // The unit is x / 6 - 7 with the fraction dropped: 45 gives 0.5 and so 0, 107.9 gives 10.98
    // and so 10. Because both sides truncate toward zero, unit 0 takes in every x between 36 and
    // 48, twice the width of a day.
    for (const Case& c : {
             Case{0, -7, day(2023, 12, 25)},
             Case{3, -6, day(2023, 12, 26)},  // -6.5 truncates toward zero
             Case{41.9, 0, day(2024, 1, 1)},  // -0.02 as well
             Case{45, 0, day(2024, 1, 1)},
             Case{102, 10, day(2024, 1, 11)},
             Case{107.9, 10, day(2024, 1, 11)},
         }) {
        EXPECT_EQ(visualizer.deviceToBaseUnits(c.x), c.units) << c.x;
        EXPECT_EQ(visualizer.deviceToTime(c.x), c.time) << c.x;
    }

    qvtest::LogCapture log;
    // A negative x is logged but still answered, with a unit before the chart's first, which is
    // -7.
    EXPECT_EQ(visualizer.deviceToBaseUnits(-1), -8);
    EXPECT_TRUE(log.contains("Negative device units passed into dev to base unit conversion",
                             google::GLOG_ERROR));
    log.clear();
    // The same x asked as a time gives no date and, unlike the call above, no log entry.
    EXPECT_TRUE(visualizer.deviceToTime(-1).is_not_a_date_time());
    EXPECT_TRUE(log.lines().empty());

    // Counting from another origin still answers a time from the own one.
    EXPECT_EQ(visualizer.deviceToBaseUnits(12, day(2030, 1, 1), 0), 2);
    // 12 / 6 - 0 = 2 units, counted from the visualizer's own 1 Jan 2024; the 2030 date has no
    // part in the result.
    EXPECT_EQ(visualizer.deviceToTime(12, day(2030, 1, 1), 0), day(2024, 1, 3));
    // Before the chart start by the other offset: no time.
    EXPECT_TRUE(visualizer.deviceToTime(0, day(2030, 1, 1), 20).is_not_a_date_time());
}

TEST_F(Visualizer, MonthsFollowTheCalendar)
{
    project.setBaseUnit(schedule::Month);
    // Seven months back from 31 Jan 2024 would be 31 Jun, so the chart starts on the last day of
    // June. From there 31 Mar 2024 is nine whole months on, and column 8 is one month after the
    // origin, cut to 29 Feb.
    visualizer.setOrigin(day(2024, 1, 31), 7);
    EXPECT_EQ(visualizer.chartStart(), day(2023, 6, 30));
    EXPECT_EQ(visualizer.timeToDevice(day(2024, 3, 31)), 6.0 * 9);
    EXPECT_EQ(visualizer.deviceToTime(6.0 * 8), day(2024, 2, 29));
}

TEST_F(Visualizer, PositionTablesGrowPerScaleAndStopAtTheChartStart)
{
    // A unit before the chart start answers the marker -1000, not the -6 that the formula would
    // give.
    EXPECT_EQ(visualizer.positionAt(-8), -1000.0);
    EXPECT_EQ(visualizer.positionAt(-7), 0.0);
    EXPECT_DOUBLE_EQ(visualizer.positionAt(10), 102.0);
    EXPECT_DOUBLE_EQ(visualizer.positionAt(0), 42.0);
    EXPECT_DOUBLE_EQ(visualizer.spanLength(day(2024, 1, 3), {5, schedule::Day}), 30.0);
    // Ten days from five days before the chart start (25 Dec) are ten days
    // wide all the same: the marker before the start is no place to
    // measure from.
    EXPECT_DOUBLE_EQ(visualizer.spanLength(day(2023, 12, 20), {10, schedule::Day}), 60.0);
    // Here both ends of the span, 1 and 4 Dec, lie before the chart start.
    EXPECT_DOUBLE_EQ(visualizer.spanLength(day(2023, 12, 1), {3, schedule::Day}), 18.0);

    visualizer.setDeviceUnitsPerBaseUnit(3.0, 0);
    EXPECT_DOUBLE_EQ(visualizer.positionAt(10), 51.0);
    visualizer.setDeviceUnitsPerBaseUnit(6.0, 0);
    EXPECT_DOUBLE_EQ(visualizer.positionAt(20), 162.0);
    // Going back to 6.0 extends the table already held for that scale, (20 + 7) * 6 = 162, so
    // there is one table for 6.0 and one for 3.0.
    EXPECT_EQ(visualizer.positionTables().tableCount(), 2u);

    // A far position is computed without storing millions of entries.
    EXPECT_DOUBLE_EQ(visualizer.positionAt(5'000'000), 6.0 * 5'000'007);
    // Measured from another origin (a table of its own), by its own chart
    // start.
    EXPECT_DOUBLE_EQ(
        visualizer.spanLength(day(2023, 12, 20), {10, schedule::Day}, day(2024, 2, 1), 0), 60.0);

    visualizer.clearCaches();
    EXPECT_EQ(visualizer.positionTables().tableCount(), 0u);
}

TEST_F(Visualizer, OriginIsSetForPrintingAndResetAfterwards)
{
    // With offset 0 the origin is also the chart start, so 3 Feb lies at 2 * 6 = 12.
    visualizer.setOrigin(day(2024, 2, 1), 0);
    EXPECT_EQ(visualizer.timeToDevice(day(2024, 2, 3)), 12.0);
    EXPECT_DOUBLE_EQ(visualizer.positionAt(2), 12.0);

    // Moved before the reset to show that resetOrigin reads the project's stored start again and
    // does not return to the earlier 1 Jan.
    schedule().setStoredProjectStart(day(2024, 1, 8));
    visualizer.resetOrigin();
    EXPECT_EQ(visualizer.origin(), day(2024, 1, 8));
    EXPECT_EQ(visualizer.offset(), 7);
    EXPECT_EQ(visualizer.timeToDevice(day(2024, 1, 8)), 42.0);
}

TEST_F(Visualizer, ScaleToFitSpreadsThePageOverTheChart)
{
    EXPECT_DOUBLE_EQ(
        visualizer.scaleToFit(600, visualizer.chartStart() + boost::gregorian::days(100)), 6.0);
    // A chart end equal to its start leaves zero days to divide by; the setter below refuses the
    // result.
    EXPECT_FALSE(std::isfinite(visualizer.scaleToFit(600, visualizer.chartStart())));
    EXPECT_FALSE(
        visualizer.setDeviceUnitsPerBaseUnit(visualizer.scaleToFit(600, visualizer.chartStart())));
}

TEST_F(Visualizer, ActivityPositionIsItsRowAndTheScrollColumnOfItsStartOrFinish)
{
    const Activity* task = addActivity("A10", day(2024, 1, 11), day(2024, 1, 21));
    const Activity* flag =
        addActivity("A20", day(2024, 1, 4), day(2024, 1, 4), Activity::FinishFlag);
    const Activity* unplaced = addActivity("A30", day(2024, 1, 11), day(2024, 1, 21));
    // A30 is left out, so its lookup below finds no row: it logs an error and answers row 0, yet
    // still works out the column from the start date.
    rows.rows = {{task, 3}, {flag, 4}};

    // Start 11 Jan: x = 6 * (7 + 10) = 102, column 6.
    EXPECT_EQ(visualizer.getActivityPosition(task), std::make_pair(3, 6));
    // A finish flag at 4 Jan counts from its last moment, on 3 Jan:
    // x = 6 * (7 + 2) = 54, column 3 (its start would give 60, column 4).
    EXPECT_EQ(visualizer.getActivityPosition(flag), std::make_pair(4, 3));

    qvtest::LogCapture log;
    EXPECT_EQ(visualizer.getActivityPosition(unplaced), std::make_pair(0, 6));
    EXPECT_TRUE(log.contains("Couldn't find \"A30\" vertical line number.", google::GLOG_ERROR));
}

TEST_F(Visualizer, FlushDrawsEverythingQueuedAndEmptiesTheQueue)
{
    charttest::Canvas canvas(4, 4);
    RenderBrush red;
    red.colour = {255, 0, 0, 255};
    red.fills = true;
    RenderBrush blue = red;
    blue.colour = {0, 0, 255, 255};
    // Red is queued first, so plain queueing order would leave blue on top. The operations carry
    // no context of their own; the one passed to the flush is used.
    visualizer.renderQueue().add<RO_Rectangle>(nullptr, 0, 0, 4, 4, 0, RenderPen(), red);
    visualizer.renderQueue().add<RO_Rectangle>(nullptr, 0, 0, 4, 4, 150, RenderPen(), blue);
    EXPECT_EQ(visualizer.flushRenderQueue(canvas.context()), 2);
    EXPECT_TRUE(visualizer.renderQueue().empty());
    // Layer 0 lies over layer 150.
    EXPECT_EQ(canvas.pixel(1, 1), 0xFFFF0000u);
}

}  // namespace

}  // namespace schedulevisualizertest
