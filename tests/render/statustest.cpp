/*
 * Renders small scenes into memory images and checks the pixels and the lines of text that the
 * status overlay reports. A fake millisecond clock makes the timing exact: it moves only when the
 * timed block is drawn, so a frame lasts as long as the cost set just before it. The overlay's
 * totals and averages build on the earlier renders of the same stage, so the order of the
 * renderAll calls matters.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "render/clock.h"
#include "render/rectangle.h"
#include "render/statusactor.h"
#include "render/text.h"
#include "scenefixtures.h"
#include "testenv.h"

namespace statustest {

using quelb::Colour;
using scene::rgbAt;

namespace {

// Milliseconds, read through fakeClock and advanced by Slow::draw. Nothing sets it back to zero.
double fakeNow = 0.0;
double fakeClock()
{
    return fakeNow;
}

// Advances the fake clock while it is drawn, standing in for the scene's
// drawing time.
class Slow : public scene::Block {
public:
    // The cost is held by pointer, so a test can change the next frame's duration after the actor
    // is built. The variable must outlive the actor's last draw.
    Slow(const quelb::ActorProperties& p, double* cost) : Block(p, Colour(0, 0, 1)), cost_(cost) {}
    int draw(quelb::SurfaceBase& s) override
    {
        fakeNow += *cost_;
        return Block::draw(s);
    }

private:
    double* cost_;
};

// Takes the fake clock away again on every way out of a test, a failed ASSERT's early return
// included, so later tests do not read a clock that stands still.
struct ClockGuard {
    ClockGuard() { quelb::setMillisecondClock(&fakeClock); }
    ~ClockGuard() { quelb::setMillisecondClock(nullptr); }
};

}  // namespace

TEST(Rectangle, FillsAndStrokesInsideItsBox)
{
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 14, 10);
    // Blue differs from both the black outline and the white fill, so each check below tells the
    // three apart. The 10 by 6 box covers columns 0 to 9 and rows 0 to 5.
    cairo_set_source_rgb(s.context(), 0, 0, 1);
    cairo_paint(s.context());
    const auto r = boost::make_shared<quelb::Rectangle>(scene::props(nullptr, 0, 0, 10, 6));
    r->render(s);
    EXPECT_EQ(rgbAt(s, 0, 0), 0x000000u);  // the outline reaches the box's corner
    EXPECT_EQ(rgbAt(s, 9, 5), 0x000000u);
    EXPECT_EQ(rgbAt(s, 4, 2), 0xffffffu);  // white inside
    EXPECT_EQ(rgbAt(s, 5, 3), 0xffffffu);
    EXPECT_EQ(rgbAt(s, 10, 3), 0x0000ffu);  // nothing outside
    EXPECT_EQ(rgbAt(s, 4, 6), 0x0000ffu);
}

TEST(StatusActor, ReportsEachRender)
{
    const ClockGuard guard;
    const auto stage = boost::make_shared<scene::RecordingStage>();
    stage->setSize(400, 200);
    double cost = 20;
    const auto slow = boost::make_shared<Slow>(scene::props(stage, 0, 0, 10, 10), &cost);
    stage->showStatus();
    const auto status = stage->getStatusActor();
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 400, 200);

    stage->renderAll(s);
    ASSERT_TRUE(status->instantLine());
    EXPECT_EQ(status->instantLine()->getText(), "  50.00 instant fps ( 20.00 ms)");
    // The first figure counts the overlay's box with the scene's block.
    EXPECT_EQ(status->actorsLine()->getText(), "      1 actors drawn (   2 registered)");
    EXPECT_EQ(status->regionsLine()->getText(), "      1 regions (  0 damaged)");

    cost = 10;
    stage->renderAll(s);
    cost = 30;
    stage->renderAll(s);
    EXPECT_EQ(status->framesLine()->getText(), "      3 frames rendered");
    // The average is taken over time, not over rates: (20 + 10 + 30) / 3 = 20 ms, which is 50 fps.
    // The mean of the rates 50, 100 and 33.33 would be 61.11.
    EXPECT_EQ(status->averageLine()->getText(), "  50.00 average fps ( 20.00 ms)");
    EXPECT_EQ(status->instantLine()->getText(), "  33.33 instant fps ( 30.00 ms)");
    // From then on the overlay's box and lines are left out of both.
    EXPECT_EQ(status->actorsLine()->getText(), "      1 actors drawn (   1 registered)");

    // A frame of no duration has no finite rate, so the overlay prints a word in place of the
    // number.
    cost = 0;
    stage->renderAll(s);
    EXPECT_EQ(status->instantLine()->getText(), "unknown instant fps (  0.00 ms)");

    // Top to bottom: actors, regions, frames, average, instant; only the
    // last has a bottom margin.
    const auto& entries = status->entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].child, status->actorsLine());
    EXPECT_EQ(entries[4].child, status->instantLine());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(entries[i].placement.bottom, 0.0);
    EXPECT_EQ(entries[4].placement.bottom, 3.0);
    EXPECT_LT(status->actorsLine()->getY(), status->instantLine()->getY());
    EXPECT_EQ(quelb::zpos_t::resolve(status->instantLine()->getZ()), INT_MAX);
}

TEST(StatusActor, StaysInTheCornerWhileTheOriginScrolls)
{
    const auto stage = boost::make_shared<scene::RecordingStage>(Colour(1, 1, 1));
    stage->setSize(300, 120);
    stage->showStatus();
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 300, 120);
    stage->renderAll(s);
    stage->renderAll(s);
    const auto status = stage->getStatusActor();
    // Compared in device units, because scrolling the origin changes the overlay's scene position
    // while its place on screen must stay.
    const double deviceRight = stage->sceneToDeviceX(status->getX() + status->getWidth());
    stage->setOriginX(500);
    stage->renderAll(s);
    EXPECT_DOUBLE_EQ(stage->sceneToDeviceX(status->getX() + status->getWidth()), deviceRight);
    // 300 - 293 leaves a gap of 7 on the right, and the white pixel at column 296 below lies in
    // it.
    EXPECT_DOUBLE_EQ(deviceRight, 293.0);
    // Its grey fill is on screen just inside the corner.
    EXPECT_NE(rgbAt(s, 290, 110), 0xffffffu);
    EXPECT_EQ(rgbAt(s, 296, 116), 0xffffffu);
    cairo_surface_write_to_png(s.surface(),
                               (qvtest::artifactDir() + "/status-overlay.png").c_str());
}

}  // namespace statustest
