// A small hand-worked schedule drawn through the visualizer onto an image:
// bars where the day arithmetic puts them, the data-date line, a label and a
// balloon note. The picture is left in the artifact folder.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "canvas.h"
#include "chart/balloonnoteoperation.h"
#include "chart/mouseregions.h"
#include "chart/renderoperations.h"
#include "layout/barstyle.h"
#include "testenv.h"
#include "visualizerfixture.h"

namespace chartrendertest {

using charttest::day;

namespace {

// The fixture supplies the visualizer, the project and addActivity.
class ChartRender : public charttest::VisualizerFixture {};

// The visualizer's calls only queue their drawing; pixels change when flushRenderQueue runs, so
// every pixel check has to come after it.
TEST_F(ChartRender, BarsAndTheDataDateLineLandOnTheirDays)
{
    // Origin 1 Jan, offset 7 days, 6 units a day: 1 Jan is at x 42.
    struct Row {
        const char* id;
        boost::posix_time::ptime start, finish;  // finish exclusive
        int left, right;                         // worked by hand
    };
    // Each position is 6 * (7 + days since 1 Jan): 6 Jan gives 6 * 12 = 72, 16 Jan 6 * 22 = 132
    // and 19 Jan 6 * 25 = 150. A finish equals the next row's start, so neighbouring bars share an
    // x but lie in different rows.
    const Row schedule[] = {
        {"A10", day(2024, 1, 1), day(2024, 1, 6), 42, 72},
        {"A20", day(2024, 1, 6), day(2024, 1, 16), 72, 132},
        {"A30", day(2024, 1, 16), day(2024, 1, 19), 132, 150},
    };
    const int rowHeight = 18;
    const int barTop = 5;
    const boost::posix_time::ptime dataDate = day(2024, 1, 10);

    charttest::Canvas canvas(520, 230);
    cairo_t* cr = canvas.context();
    // The canvas starts out transparent. Painting it white before the flush gives the checks one
    // background word to compare against.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    BarInfo bar(BarShape::Rectangle);
    bar.setBody(BrushDescription{wxColour(40, 90, 200), DrawStyle::Solid});
    bar.setHeight(8);
    BarTextInfo label(BarLabelField::Id);
    for (std::size_t row = 0; row < std::size(schedule); ++row) {
        const Row& r = schedule[row];
        Activity* a = addActivity(r.id, r.start, r.finish);
        const double left = visualizer.timeToDevice(a->currentStart());
        const double right = visualizer.timeToDevice(a->currentFinish());
        EXPECT_EQ(left, r.left) << r.id;
        EXPECT_EQ(right, r.right) << r.id;
        // Tops fall at 5, 23 and 41, so an 8-unit bar leaves 10 units free before the next one.
        const double top = row * rowHeight + barTop;
        visualizer.queueActivityBar(cr, static_cast<int>(right - left), {left, top}, bar);
        visualizer.queueBarLabel(cr, {right + visualizer.labelGap(), top - 2}, label,
                                 visualizer.barText(BarLabelField::Id, a));
    }

    const double dataX = visualizer.timeToDevice(dataDate);
    EXPECT_EQ(dataX, 6 * (7 + 9));
    RenderPen red;
    red.colour = {220, 0, 0, 255};
    red.width = 1;
    red.strokes = true;
    visualizer.renderQueue().add<RO_Line>(cr, dataX, 0, dataX, 3 * rowHeight, 410, red);

    auto note = std::make_unique<charttest::TestNote>(
        ChartBalloonNote::PreferBelow | ChartBalloonNote::PreferRight |
            ChartBalloonNote::YesButton | ChartBalloonNote::NoButton,
        "Loop Detected", "A20 and A30 seem to form a loop. Remove the relationship?");
    // The anchor is the finish end of A20's bar at half its height: x 132, y 18 + 5 + 4 = 27.
    note->barAnchor = {132, rowHeight + barTop + 4};
    project.balloonNotes().add(std::move(note));
    MouseRegionList regions;
    visualizer.renderBalloonNotes(cr, regions, 0, project.balloonNotes());

    const int drawn = visualizer.flushRenderQueue(cr);
    // Three operations for each of the three rows, one for the data-date line and one for the
    // note.
    EXPECT_EQ(drawn, 3 * 3 + 1 + 1);

    const std::string path = qvtest::artifactDir() + "/chart_schedule.png";
    ASSERT_EQ(cairo_surface_write_to_png(canvas.surface(), path.c_str()), CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(path));

    const std::uint32_t white = 0xFFFFFFFFu;
    for (std::size_t row = 0; row < std::size(schedule); ++row) {
        const Row& r = schedule[row];
        const int y = static_cast<int>(row) * rowHeight + barTop + 4;
        EXPECT_NE(canvas.pixel(r.left, y), white) << r.id;
        // The finish is exclusive, so the last painted column is one before it: 71 for A10.
        EXPECT_NE(canvas.pixel(r.right - 1, y), white) << r.id;
        EXPECT_EQ(canvas.pixel(r.left - 1, y), white) << r.id;
        // Above and below the bar, clear of labels.
        EXPECT_EQ(canvas.pixel(r.left + 2, y - 6), white) << r.id;
    }
    // The 1-unit line at x 96 is snapped onto pixel column 95.
    EXPECT_EQ(canvas.pixel(95, 16), 0xFFDC0000u);
    // Both neighbours must stay pure white: without snapping, a 1-unit line centred on x 96 would
    // spread over columns 95 and 96 at half strength. Row 16 lies between the bars, which end at
    // 13 and resume at 23.
    EXPECT_EQ(canvas.pixel(94, 16), white);
    EXPECT_EQ(canvas.pixel(96, 16), white);
}

}  // namespace

}  // namespace chartrendertest
