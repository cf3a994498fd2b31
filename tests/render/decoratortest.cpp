/*
 * Checks what decorators add to an actor: painted borders, fills, gradients and bevels, and a
 * position that follows the stage's origin. Most tests attach decorators to an actor with no
 * drawing of its own, render it straight onto an image surface and read pixels back, so whatever
 * shows up was painted by a decorator. The last test also needs a stage, because it covers change
 * signals, damage and the spatial index.
 */
#include <gtest/gtest.h>

#include "render/decorator.h"
#include "scenefixtures.h"

namespace decoratortest {

using quelb::ActorPtr;
using quelb::Colour;
using scene::rgbAt;

namespace {

// An actor that draws nothing itself.
class Empty : public quelb::Actor {
public:
    using Actor::Actor;
    int draw(quelb::SurfaceBase&) override { return 1; }
    bool contains(double, double) override { return false; }
};

// The stage may stay null for tests that call render on the actor directly; the origin test passes
// one in.
ActorPtr empty(double x, double y, double w, double h,
               const boost::shared_ptr<quelb::Stage>& stage = nullptr)
{
    return boost::make_shared<Empty>(scene::props(stage, x, y, w, h));
}

}  // namespace

// The expected points fit rounding to the nearest whole pixel, then stepping back half a pixel for
// a line of width 1: 10.3 gives 10 and then 9.5, 20.6 gives 21 and then 20.5. Width 2 stays on the
// whole number. Either way the stroke covers full pixels and is not smeared by antialiasing.
TEST(Decorators, SnappingToThePixelGrid)
{
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 4, 4);
    const quelb::Point one = quelb::snapLinePoint(s, 10.3, 20.6, 1);
    EXPECT_EQ(one.x, 9.5);
    EXPECT_EQ(one.y, 20.5);
    const quelb::Point two = quelb::snapLinePoint(s, 10.3, 20.6, 2);
    EXPECT_EQ(two.x, 10.0);
    EXPECT_EQ(two.y, 21.0);
    EXPECT_EQ(quelb::snapPoint(s, 10.6, 10.3).x, 10.5);
    EXPECT_EQ(quelb::snapPoint(s, 10.6, 10.3).y, 9.5);

    // Snapping happens in device space: at scale 2 user 5.15 is device 10.3.
    cairo_scale(s.context(), 2, 2);
    // Device 10.3 snaps to 9.5, which is 4.75 back in user units.
    EXPECT_EQ(quelb::snapPoint(s, 5.15, 0).x, 4.75);
}

TEST(Decorators, BorderedStrokesOnlyItsNonZeroSides)
{
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 40, 40);
    cairo_set_source_rgb(s.context(), 1, 1, 1);
    cairo_paint(s.context());
    const ActorPtr a = empty(10, 10, 20, 10);
    // The box spans x 10 to 30 and y 10 to 20. The 1 is the top width and the 2 the bottom width;
    // the two zeros are the sides that must leave no stroke.
    a->addDecorator(quelb::Bordered(1, 0, 0, 2, Colour(0, 0, 0)));
    a->render(s);
    // Top: one pixel wide along pixel centres, so exactly row 9.
    EXPECT_EQ(rgbAt(s, 15, 9), 0x000000u);
    EXPECT_EQ(rgbAt(s, 15, 8), 0xffffffu);
    EXPECT_EQ(rgbAt(s, 15, 10), 0xffffffu);
    // Bottom: two pixels wide along pixel edges, so rows 19 and 20.
    EXPECT_EQ(rgbAt(s, 15, 19), 0x000000u);
    EXPECT_EQ(rgbAt(s, 15, 20), 0x000000u);
    EXPECT_EQ(rgbAt(s, 15, 21), 0xffffffu);
    EXPECT_EQ(rgbAt(s, 15, 18), 0xffffffu);
    // No left or right side.
    EXPECT_EQ(rgbAt(s, 10, 15), 0xffffffu);
    EXPECT_EQ(rgbAt(s, 9, 15), 0xffffffu);
    EXPECT_EQ(rgbAt(s, 30, 15), 0xffffffu);
}

TEST(Decorators, GlassedGradient)
{
    struct Case {
        Colour colour;
        double upper, middle, bottom;  // expected grey levels
    };
    // The second case shows the cap: grey 0.5 ends slightly brighter at 0.51, but white cannot
    // pass 1.0. In both cases the middle is 0.05 darker than the upper part.
    for (const Case& c :
         {Case{Colour(0.5, 0.5, 0.5), 0.5, 0.45, 0.51}, Case{Colour(1, 1, 1), 1.0, 0.95, 1.0}}) {
        quelb::image::Surface s(CAIRO_FORMAT_RGB24, 10, 200);
        const ActorPtr a = empty(0, 0, 10, 200);
        a->addDecorator(quelb::Glassed(c.colour));
        a->render(s);
        // The expected colours are grey, so reading the blue channel is enough; 1.5 levels allow
        // for rounding and for sampling a gradient at whole rows.
        EXPECT_NEAR(scene::channel(rgbAt(s, 5, 50), 0), c.upper * 255, 1.5);
        EXPECT_NEAR(scene::channel(rgbAt(s, 5, 100), 0), c.middle * 255, 1.5);
        EXPECT_NEAR(scene::channel(rgbAt(s, 5, 199), 0), c.bottom * 255, 1.5);
    }
}

TEST(Decorators, EachActorKeepsItsOwnCopy)
{
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 20, 10);
    const ActorPtr a = empty(0, 0, 10, 10);
    const ActorPtr b = empty(10, 0, 10, 10);
    {
        // The decorator goes out of scope before either actor renders, so both must hold copies to
        // paint blue.
        const quelb::BoxFilled fill(Colour(0, 0, 1));
        a->addDecorator(fill);
        b->addDecorator(fill);
    }
    a->render(s);
    b->render(s);
    EXPECT_EQ(rgbAt(s, 5, 5), 0x0000ffu);
    EXPECT_EQ(rgbAt(s, 15, 5), 0x0000ffu);
}

TEST(Decorators, BevelledDrawsNothingForAnEmptyBox)
{
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 20, 20);
    const ActorPtr flat = empty(2, 2, 0, 10);
    flat->addDecorator(quelb::Bevelled(3));
    flat->render(s);
    // A cairo context keeps its first error and ignores later drawing, so one check after the
    // render catches a failure at any step, such as a degenerate shape from the zero width.
    EXPECT_EQ(cairo_status(s.context()), CAIRO_STATUS_SUCCESS);
    const ActorPtr raised = empty(2, 2, 16, 16);
    raised->addDecorator(quelb::Bevelled(3));
    raised->render(s);
    EXPECT_EQ(cairo_status(s.context()), CAIRO_STATUS_SUCCESS);
    // Light at the top left, dark at the bottom right.
    EXPECT_GT(scene::channel(rgbAt(s, 3, 3), 0), scene::channel(rgbAt(s, 16, 16), 0) + 60);
}

TEST(Decorators, StaticPositionedFollowsTheOrigin)
{
    const auto stage = boost::make_shared<scene::RecordingStage>(Colour(1, 1, 1));
    stage->setSize(100, 50);
    stage->setOriginX(300);
    const ActorPtr a = empty(20, 5, 10, 10, stage);
    // The stored x of 20 acts as an offset from the origin: getX gives 300 + 20, and after the
    // move 350 + 20, while storedX stays 20.
    a->addDecorator(quelb::StaticPositioned(stage, a.get()));
    a->addDecorator(quelb::BoxFilled(Colour(1, 0, 0)));
    EXPECT_EQ(a->getX(), 320.0);

    std::vector<double> olds;
    a->connectXChanged([&](const ActorPtr&, double old) { olds.push_back(old); });
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 100, 50);
    stage->renderAll(s);  // registers the actor
    stage->invalidated.clear();

    stage->setOriginX(350);
    EXPECT_EQ(a->getX(), 370.0);
    EXPECT_EQ(a->storedX(), 20.0);
    // The handler gets the effective old x, 300 + 20, although the stored value did not change.
    EXPECT_EQ(olds, std::vector<double>{320});
    // The index follows: old and new areas are damaged.
    EXPECT_EQ(stage->invalidated, (std::vector<scene::Area>{{320, 5, 10, 10}, {370, 5, 10, 10}}));
    EXPECT_EQ(stage->actorsIn(375, 10, 375, 10).size(), 1u);

    // On screen what its decorators draw stays at device x 20.
    stage->renderAll(s);
    EXPECT_EQ(rgbAt(s, 25, 10), 0xff0000u);
    EXPECT_EQ(rgbAt(s, 35, 10), 0xffffffu);
}

}  // namespace decoratortest
