// Dates far from the chart's origin: at the full scale a bar running for
// centuries reaches device units that cairo cannot place (it keeps 24 bits
// of whole units, about 8.4 million), and a shape given such units wraps
// round and is drawn elsewhere. Painted near its start or near its end, the
// chart shows such a bar where it lies and the Project Finish line at its
// end; the shapes that draw it, given such units, cover what they cover and
// nothing else. Positions are worked by hand: the fixture's origin is
// 1 Jan 2024 with the chart starting 7 units before it, 6 device units a
// day.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "canvas.h"
#include "chart/baroperations.h"
#include "chart/renderoperations.h"
#include "chart/textoperations.h"
#include "layout/layoutdata.h"
#include "scheduledfixture.h"
#include "testenv.h"

namespace fardatestest {

using charttest::day;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A white picture of the chart from `left`, as the canvas paints it: the
// context moved so that chart x `left` is the picture's x 0.
class Window {
public:
    Window(int left, int width, int height) : canvas(width, height), left(left)
    {
        cairo_t* c = canvas.context();
        cairo_set_source_rgb(c, 1, 1, 1);
        cairo_paint(c);
        cairo_translate(c, -left, 0);
        cairo_rectangle(c, left, 0, width, height);
        cairo_clip(c);
    }
    bool painted(int x, int y) const { return canvas.pixel(x, y) != kWhite; }

    charttest::Canvas canvas;
    int left;
};

class FarDates : public charttest::ScheduledFixture {};

}  // namespace

// A task of 1,400,521 days on the "7 Day" calendar from Monday 1 Jan 2024
// ends with 30 Jun 5858: its bar runs from x 42 to 6 * (7 + 1,400,521) =
// 8,403,168, past 2^23 = 8,388,608.
TEST_F(FarDates, ABarEndingInTheYear5858ShowsAlongItsLengthAndTheFinishLineAtItsEnd)
{
    schedule().setDefaultCalendar(schedule().findCalendar("7 Day"));
    ASSERT_NE(task("A", 1400521), nullptr);
    scheduleAndOrganize();
    const Activity* a = schedule().findActivity("A");
    ASSERT_EQ(a->currentFinish(), day(5858, 7, 1));  // the end of 30 Jun
    constexpr int kEnd = 8403168;

    // Near its start: the bar covers the window from x 42 on.
    {
        Window window(0, 300, 60);
        paint(window.canvas.context(), {0, 0}, {300, 60});
        const auto bars = queued<RO_ActivityBar>();
        ASSERT_FALSE(bars.empty());
        const int y = bars.front()->y() + bars.front()->height() / 2;
        visualizer.flushRenderQueue(window.canvas.context());
        EXPECT_FALSE(window.painted(20, y)) << "before the start";
        for (int x : {60, 150, 290})
            EXPECT_TRUE(window.painted(x, y)) << "the bar at x " << x;
    }

    // Near its end: the bar up to x 8,403,168 and the Project Finish line
    // there, the end of 30 Jun.
    {
        const int left = kEnd - 150;
        Window window(left, 300, 60);
        regions.reset();
        paint(window.canvas.context(), {left, 0}, {300, 60});
        const auto bars = queued<RO_ActivityBar>();
        ASSERT_FALSE(bars.empty());
        const int y = bars.front()->y() + bars.front()->height() / 2;
        ASSERT_TRUE(visualizer.renderProjectFinishLine(window.canvas.context(), {left, 0},
                                                       {300, 60}));
        const auto lines = queued<RO_Line>();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()->x1(), kEnd);
        visualizer.flushRenderQueue(window.canvas.context());
        for (int x : {10, 100, 140})
            EXPECT_TRUE(window.painted(x, y)) << "the bar at x " << left + x;
        bool line = false;
        for (int row = 0; row < 60 && !line; ++row)
            line = window.painted(150, row) && (row < y - 8 || row > y + 8);
        EXPECT_TRUE(line) << "the Project Finish line";
    }
}

// The shapes themselves, given a window far along the chart or units past
// cairo's reach: each paints what it covers of the window, and a shape
// lying wholly beyond it paints nothing there.
TEST_F(FarDates, ShapesPaintWhatTheyCoverOfAWindowFarFromTheirOtherEnd)
{
    const RenderPen none;
    const RenderPen blue(PenDescription{wxColour(0, 0, 255), 1, DrawStyle::Solid});
    const RenderBrush red(BrushDescription{wxColour(255, 0, 0), DrawStyle::Solid});
    BarInfo bar;
    bar.body = BrushDescription{wxColour(0, 174, 250), DrawStyle::Solid};
    const wxFont font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    constexpr double kFar = 9.0e6;
    // Each window is 100 by 20 from chart x `left`.
    const struct {
        const char* shape;
        int left;
        std::function<std::unique_ptr<RenderOperation>(cairo_t*)> make;
        bool paints;  // at the window's middle (50, 10)
    } cases[] = {
        {"a rectangle from x -100 far to the right", 0,
         [&](cairo_t* c) { return std::make_unique<RO_Rectangle>(c, -100, 5, kFar, 10, 0, blue, red); },
         true},
        {"a rounded rectangle from far left to x 200, seen from x 0", 0,
         [&](cairo_t* c) {
             return std::make_unique<RO_RoundedRectangle>(c, -kFar, 5, kFar + 200, 10, 3, 0, blue,
                                                          red);
         },
         true},
        {"a bar from x -100 far to the right", 0,
         [&](cairo_t* c) {
             return std::make_unique<RO_ActivityBar>(c, bar, -100, 5, int(kFar), 10, 0);
         },
         true},
        {"a slanting line across the window from far on either side", 0,
         [&](cairo_t* c) { return std::make_unique<RO_Line>(c, -kFar, 10, kFar, 10.5, 0, blue); },
         true},
        {"a bar seen from 9,000,000 on", 9000000,
         [&](cairo_t* c) { return std::make_unique<RO_ActivityBar>(c, bar, 42, 5, 9000100, 10, 0); },
         true},
        // 2^24 + 40: where cairo would put it, wrapped, is the window.
        {"a text 16,777,256 units on", 0,
         [&](cairo_t* c) {
             return std::make_unique<RO_Text>(c, 16777256.0, 2, "WWWWWWWW", 0, *wxBLACK, font);
         },
         false},
        {"a rectangle 16,777,256 units on", 0,
         [&](cairo_t* c) { return std::make_unique<RO_Rectangle>(c, 16777256.0, 0, 100, 20, 0, none, red); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        Window window(c.left, 100, 20);
        const auto operation = c.make(window.canvas.context());
        window.canvas.draw(*operation);
        EXPECT_EQ(window.painted(50, 10), c.paints);
        if (!c.paints) {
            bool any = false;
            for (int x = 0; x < 100 && !any; ++x)
                for (int y = 0; y < 20 && !any; ++y)
                    any = window.painted(x, y);
            EXPECT_FALSE(any);
        }
    }
}

}  // namespace fardatestest
