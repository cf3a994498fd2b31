/*
 * Checks how a stage turns pointer input into signals on itself and on its actors. The fixture
 * connects a handler to each signal of interest, and each handler appends a short text to one
 * shared list, so comparing that list checks both which signals fired and in what order. Hits are
 * looked up among registered actors, and registration happens during a render, so a test creates
 * its actors, calls registerAll and then sends mouse events.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenefixtures.h"

namespace inputtest {

using quelb::ActorPtr;
using quelb::Colour;
using scene::Block;

namespace {

// A block whose shape is only its left half.
class HalfBlock : public Block {
public:
    using Block::Block;
    // With a width of 40 the shape ends at x = 20, so x = 30 is inside the rectangle the index
    // knows but outside the shape.
    bool contains(double x, double y) override
    {
        return Block::contains(x, y) && x <= getX() + getWidth() / 2;
    }
};

struct InputTest : ::testing::Test {
    boost::shared_ptr<scene::RecordingStage> stage =
        boost::make_shared<scene::RecordingStage>(Colour(1, 1, 1));
    std::vector<std::string> events;

    InputTest()
    {
        stage->setSize(200, 100);
        stage->onMouseDown.connect([this](const quelb::Stage::Ptr&, double x, double y, int) {
            events.push_back("stage down " + point(x, y));
        });
        stage->onBackgroundMouseDown.connect(
            [this](const quelb::Stage::Ptr&, double x, double y, int) {
                events.push_back("background " + point(x, y));
            });
        stage->onMouseUp.connect([this](const quelb::Stage::Ptr&, double, double, int) {
            events.push_back("stage up");
        });
        stage->onMouseMove.connect([this](const quelb::Stage::Ptr&, double x, double y) {
            events.push_back("stage move " + point(x, y));
        });
    }

    // Fractions are cut off, so this suits tests with whole coordinates; PointsArriveInSceneUnits
    // compares the raw doubles as well.
    static std::string point(double x, double y)
    {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    // T selects the actor's shape and needs Block's constructor. The handlers copy the name, since
    // the caller's string may be a temporary that is gone by the time a signal fires.
    template <class T = Block>
    ActorPtr actor(const std::string& name, double x, double y, double w, double h, int z = 0)
    {
        const ActorPtr a =
            boost::make_shared<T>(scene::props(stage, x, y, w, h, z), Colour(0, 0, 0));
        a->mousePressed.connect([this, name](const ActorPtr&, double, double, int) {
            events.push_back(name + " press");
        });
        a->mousePressedOnTop.connect([this, name](const ActorPtr&, double, double, int) {
            events.push_back(name + " top");
        });
        a->mouseReleased.connect([this, name](const ActorPtr&, double, double, int) {
            events.push_back(name + " release");
        });
        a->mouseEntered.connect(
            [this, name](const ActorPtr&) { events.push_back(name + " enter"); });
        a->mouseLeft.connect([this, name](const ActorPtr&) { events.push_back(name + " leave"); });
        return a;
    }

    void registerAll()
    {
        quelb::image::Surface s(CAIRO_FORMAT_RGB24, 1, 1);
        // An empty damage list draws no actor but still registers the waiting ones, so a 1 x 1
        // surface is enough.
        stage->render(s, {});
    }
};

}  // namespace

TEST_F(InputTest, PressGoesBackToFrontWithTheTopmostFirstToHearOnTop)
{
    const ActorPtr low = actor("low", 0, 0, 50, 50, -2);
    const ActorPtr high = actor("high", 10, 10, 50, 50, 3);
    registerAll();
    stage->mouseDown(20, 20, 1);
    // Each actor under the point hears the press, deepest first. Only the uppermost gets the
    // on-top signal, and gets it before its own plain press; the stage's signal comes last.
    // Releases follow the same order without an on-top signal.
    EXPECT_EQ(events, (std::vector<std::string>{"low press", "high top", "high press",
                                                "stage down 20,20"}));
    events.clear();
    stage->mouseUp(20, 20, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"low release", "high release", "stage up"}));
}

TEST_F(InputTest, EqualDepthsPutTheHigherAddressOnTop)
{
    const ActorPtr a = actor("a", 0, 0, 50, 50);
    const ActorPtr b = actor("b", 0, 0, 50, 50);
    registerAll();
    stage->mouseDown(5, 5, 0);
    const std::string top = a.get() < b.get() ? "b top" : "a top";
    // The list runs lower press, upper top, upper press, stage, so index 1 names the uppermost
    // actor. The allocator may place either block at the higher address, hence the comparison at
    // run time.
    EXPECT_EQ(events[1], top);
}

TEST_F(InputTest, BackgroundOnlyWhereNoRectangleHoldsThePoint)
{
    const ActorPtr half = actor<HalfBlock>("half", 0, 0, 40, 40);
    registerAll();
    // The actor hears nothing because the point fails its shape test, but its rectangle is enough
    // to hold back the background signal.
    stage->mouseDown(30, 10, 0);  // in the rectangle, outside the shape
    EXPECT_EQ(events, (std::vector<std::string>{"stage down 30,10"}));
    events.clear();
    stage->mouseDown(100, 10, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"background 100,10", "stage down 100,10"}));
}

TEST_F(InputTest, PointsArriveInSceneUnits)
{
    const ActorPtr a = actor("a", 104, 4, 2, 2);
    std::vector<double> seen;
    a->mousePressed.connect([&](const ActorPtr&, double x, double y, int) {
        seen.push_back(x);
        seen.push_back(y);
    });
    // A device coordinate is divided by the scale and moved by the origin: x is 10 / 2 + 100 = 105
    // and y is 10 / 2 = 5, inside the block at 104 to 106 by 4 to 6.
    stage->setScale(2, 2);
    stage->setOriginX(100);
    registerAll();
    stage->mouseDown(10, 10, 0);
    EXPECT_EQ(seen, (std::vector<double>{105, 5}));
    EXPECT_EQ(events.back(), "stage down 105,5");
}

TEST_F(InputTest, UnregisteredActorsAreNotHit)
{
    const ActorPtr a = actor("a", 0, 0, 50, 50);
    // registerAll is left out on purpose: the block covers the point but is not in the index yet,
    // so the press counts as background.
    stage->mouseDown(5, 5, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"background 5,5", "stage down 5,5"}));
}

TEST_F(InputTest, HoverFollowsThePointer)
{
    const ActorPtr a = actor("a", 0, 0, 50, 50);
    const ActorPtr b = actor("b", 100, 0, 50, 50);
    registerAll();
    stage->mouseMove(10, 10);
    // A second move within the same actor must not report another enter.
    stage->mouseMove(20, 10);
    EXPECT_EQ(events,
              (std::vector<std::string>{"a enter", "stage move 10,10", "stage move 20,10"}));
    events.clear();
    stage->mouseMove(110, 10);
    // The new actor's enter comes before the old one's leave, so for a moment handlers may see
    // both as hovered or neither settled; code relying on leave first would break.
    EXPECT_EQ(events, (std::vector<std::string>{"b enter", "a leave", "stage move 110,10"}));
    events.clear();
    stage->mouseMove(110, -1);  // leaving the window
    EXPECT_EQ(events, (std::vector<std::string>{"b leave", "stage move 110,-1"}));
    EXPECT_FALSE(b->isHovered());
}

TEST_F(InputTest, AHandlerMayDestroyAnotherCandidate)
{
    ActorPtr low = actor("low", 0, 0, 50, 50, 1);
    ActorPtr high = actor("high", 0, 0, 50, 50, 2);
    ActorPtr doomed = high;
    // This leaves doomed as the test's sole reference, so resetting it inside low's handler
    // destroys the upper actor in the middle of the dispatch.
    high.reset();
    low->mousePressed.connect([&](const ActorPtr&, double, double, int) { doomed.reset(); });
    registerAll();
    stage->mouseDown(5, 5, 0);
    // The destroyed actor is skipped, and low does not inherit the on-top signal although it is
    // now the uppermost one left.
    EXPECT_EQ(events, (std::vector<std::string>{"low press", "stage down 5,5"}));
}

}  // namespace inputtest
