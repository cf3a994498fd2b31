/*
 * Checks a stage's handling of its actors: registering them, drawing those that meet the damage,
 * placing them by layout entries, and keeping index and damage in step with their geometry. The
 * fixture's blocks write their names to a shared list when drawn, and its stage records each area
 * it is told to invalidate, so tests can compare drawing order and damage exactly. Actors enter
 * the index at a render, so tests that look there render first, often with no damage at all.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/statusactor.h"
#include "scenefixtures.h"

namespace stagetest {

using quelb::ActorPtr;
using quelb::Colour;
using quelb::Placement;
using scene::Area;
using scene::Block;
using scene::RecordingStage;
using scene::rgbAt;

namespace {

// The stage and the surface have the same size, so at scale 1 and origin 0 scene and pixel
// coordinates agree. Stage and blocks are drawn by the same render call but checked apart: pixels
// on the surface, names in drawn.
struct StageTest : ::testing::Test {
    boost::shared_ptr<RecordingStage> stage = boost::make_shared<RecordingStage>(Colour(1, 1, 1));
    quelb::image::Surface surface{CAIRO_FORMAT_RGB24, 200, 100};
    std::vector<std::string> drawn;

    StageTest() { stage->setSize(200, 100); }

    // Each block gets a pointer to the fixture's list, so blocks must not be drawn after the
    // fixture is gone.
    ActorPtr block(double x, double y, double w, double h, int z = 0, const std::string& name = "",
                   const Colour& colour = Colour(0, 0, 0))
    {
        return boost::make_shared<Block>(scene::props(stage, x, y, w, h, z), colour, &drawn, name);
    }
    void render(std::vector<quelb::DamageRect> damage) { stage->render(surface, damage); }
};

}  // namespace

TEST_F(StageTest, ActorsRegisterAtTheNextRender)
{
    const ActorPtr a = block(10, 10, 20, 20);
    EXPECT_TRUE(stage->actorsIn(15, 15, 15, 15).empty());
    EXPECT_EQ(stage->registeredActorCount(), 0u);
    render({});
    EXPECT_EQ(stage->actorsIn(15, 15, 15, 15), std::vector<quelb::Actor*>{a.get()});
}

TEST_F(StageTest, EmptyDamagePaintsOnlyTheBackground)
{
    // Painting black first proves that the white seen afterwards comes from the render. The block
    // is black and covers everything, so it would show if it were drawn.
    cairo_set_source_rgb(surface.context(), 0, 0, 0);
    cairo_paint(surface.context());
    const ActorPtr a = block(0, 0, 200, 100);
    render({});
    EXPECT_EQ(rgbAt(surface, 50, 50), 0xffffffu);
    EXPECT_EQ(stage->damagedRectangleCount(), 0);
    EXPECT_EQ(stage->drawTotal(), 0);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(StageTest, DrawsWhatMeetsTheDamageOnceInDepthOrder)
{
    const ActorPtr top = block(0, 0, 50, 50, 5, "top", Colour(1, 0, 0));
    const ActorPtr low = block(20, 20, 50, 50, -1, "low", Colour(0, 0, 1));
    const ActorPtr edge = block(100, 0, 10, 10, 0, "edge");  // touches the damage's right edge
    const ActorPtr away = block(150, 0, 10, 10, 0, "away");
    // The two rectangles overlap and top meets both, yet it is drawn once. edge begins at x = 100,
    // where the first rectangle ends, and touching counts as meeting it.
    render({{0, 0, 100, 60}, {10, 10, 40, 40}});
    EXPECT_EQ(drawn, (std::vector<std::string>{"low", "edge", "top"}));
    EXPECT_EQ(stage->damagedRectangleCount(), 2);
    EXPECT_EQ(stage->drawTotal(), 3);
    EXPECT_EQ(rgbAt(surface, 30, 30), 0xff0000u);  // the deeper one lies underneath
    // Row 60 lies just below the first rectangle, so this pixel also shows that an actor is drawn
    // whole and not clipped to the damage.
    EXPECT_EQ(rgbAt(surface, 60, 60), 0x0000ffu);
}

TEST_F(StageTest, EqualDepthsDrawInAddressOrder)
{
    const ActorPtr a = block(0, 0, 50, 50, 0, "a");
    const ActorPtr b = block(10, 10, 50, 50, 0, "b");
    render({{0, 0, 200, 100}});
    // With equal depths the address decides, and the allocator may place either block first, so
    // the expected order is worked out at run time.
    const std::vector<std::string> expected =
        a.get() < b.get() ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{"b", "a"};
    EXPECT_EQ(drawn, expected);
}

TEST_F(StageTest, RendersThroughTheTransform)
{
    // Device x is (scene x - origin) * scale, so scene 105 maps to (105 - 100) * 2 = 10, and a
    // width of 10 covers 20 pixels.
    stage->setScale(2, 2);
    stage->setOriginX(100);
    const ActorPtr a = block(105, 5, 10, 10, 0, "", Colour(0, 1, 0));
    stage->renderAll(surface);
    // Scene (105, 5) is device (10, 10); the block covers device 10..30.
    EXPECT_EQ(rgbAt(surface, 12, 12), 0x00ff00u);
    EXPECT_EQ(rgbAt(surface, 29, 29), 0x00ff00u);
    EXPECT_EQ(rgbAt(surface, 31, 12), 0xffffffu);
    EXPECT_EQ(stage->deviceToSceneX(10), 105.0);
    EXPECT_EQ(stage->sceneToDeviceX(105), 10.0);
}

TEST_F(StageTest, TransformSkipsNearIdentities)
{
    struct Case {
        double scale;
        double expectedXx;
    };
    // A scale of 1.000009 is treated as 1 and leaves the matrix alone, while 1.00001 is already
    // applied, so the cut-off lies between the two.
    for (const Case& c : {Case{1.000009, 1.0}, Case{1.00001, 1.00001}}) {
        quelb::image::Surface s(CAIRO_FORMAT_RGB24, 1, 1);
        stage->setScale(c.scale, 1);
        stage->applyTransform(s);
        cairo_matrix_t m;
        cairo_get_matrix(s.context(), &m);
        EXPECT_EQ(m.xx, c.expectedXx);
        EXPECT_EQ(m.x0, 0.0);
    }
}

TEST_F(StageTest, PlacementModes)
{
    stage->setScale(2, 2);  // visible area 100 x 50
    struct Case {
        int mode;
        double x, width;
    };
    // Minimum width 30, left 4, right 6.
    for (const Case& c :
         {Case{0, 4, 30}, Case{1, 35, 30}, Case{2, 64, 30}, Case{3, 4, 90}, Case{7, 1, 2}}) {
        quelb::ActorProperties p(stage);
        p.x = 1;
        p.width = 2;
        const ActorPtr a = boost::make_shared<Block>(p, Colour(0, 0, 0));
        a->setStoredMinWidth(30);
        Placement placement;
        placement.left = 4;
        placement.right = 6;
        placement.horizontal = c.mode;
        placement.vertical = 8;
        stage->add(a, placement);
        EXPECT_EQ(a->getX(), c.x) << c.mode;
        EXPECT_EQ(a->getWidth(), c.width) << c.mode;
        // Drops the entry so that the next case starts with an empty layout.
        stage->clear();
    }
}

TEST_F(StageTest, CentringAddsHalfTheOrigin)
{
    stage->setScale(2, 2);
    const ActorPtr a = block(0, 0, 0, 0);
    a->setStoredMinWidth(30);
    stage->add(a, Placement{0, 0, 0, 0, 0, 1, 8, 0});
    EXPECT_EQ(a->getWidth(), 30.0);
    EXPECT_EQ(a->getX(), 35.0);
    std::vector<double> oldOrigins;
    stage->connectOriginXChanged([&](double old) { oldOrigins.push_back(old); });
    stage->setOriginX(100);
    // Centring gives (100 - 30) / 2 = 35, and half of the origin adds 50.
    EXPECT_EQ(a->getX(), 85.0);
    stage->setOriginX(100);
    // The second call set the same value, so one signal is expected, carrying the old origin 0.
    EXPECT_EQ(oldOrigins, std::vector<double>{0});

    // A child whose minimum grows stays centred.
    a->setMinWidth(50);
    // (100 - 50) / 2 + 50 = 75: the origin's share is kept in the new placement.
    EXPECT_EQ(a->getX(), 75.0);
}

TEST_F(StageTest, RemoveAndInsertWorkOnTheFirstEntry)
{
    const ActorPtr a = block(0, 0, 0, 0);
    // The same actor is listed twice, right-aligned and then left-aligned. remove takes out the
    // first; had it taken the second, the width change below would put x at 200 - 40 = 160.
    stage->add(a, Placement{0, 0, 0, 0, 0, 2, 8, 0});
    stage->add(a, Placement{0, 0, 0, 0, 0, 0, 8, 0});
    stage->remove(a);
    // The second entry (left-aligned) still places the actor on a change.
    a->setWidth(40);
    EXPECT_EQ(a->getX(), 0.0);

    const ActorPtr c = block(0, 0, 0, 0);
    const ActorPtr stranger = block(0, 0, 0, 0);
    // The reference actor has no entry, so insert reports false and adds nothing.
    EXPECT_FALSE(stage->insert(c, stranger, Placement{}));
    c->setWidth(10);  // no entry: nothing re-places it
    c->setX(3);
    EXPECT_EQ(c->getX(), 3.0);

    // Inserted in front of `a`, so the relayout places c before a: c is
    // stretched and a right-aligned to c's new width.
    EXPECT_TRUE(stage->insert(c, a, Placement{0, 0, 1, 1, 0, 3, 8, 0}));
    // Stretched between margins of 1 on each side: 200 - 1 - 1.
    EXPECT_EQ(c->getWidth(), 198.0);
}

TEST_F(StageTest, GeometryChangesMoveTheIndexAndDamage)
{
    const ActorPtr a = block(10, 10, 20, 20);
    render({});
    // The old area spans x 10 to 30 and the new one 20 to 40, so the union starts at 10 and is 30
    // wide.
    a->setX(20);  // overlaps its old place: one union
    EXPECT_EQ(stage->invalidated, (std::vector<Area>{{10, 10, 30, 20}}));
    stage->invalidated.clear();
    a->setY(100);  // apart: old, then new
    EXPECT_EQ(stage->invalidated, (std::vector<Area>{{20, 10, 20, 20}, {20, 100, 20, 20}}));
    EXPECT_TRUE(stage->actorsIn(25, 15, 25, 15).empty());
    EXPECT_EQ(stage->actorsIn(25, 110, 25, 110).size(), 1u);

    stage->invalidated.clear();
    a->setZ(4);
    a->requestRedraw();
    // A depth change and a redraw request each damage the current area once, without moving it.
    EXPECT_EQ(stage->invalidated, (std::vector<Area>{{20, 100, 20, 20}, {20, 100, 20, 20}}));
}

TEST_F(StageTest, DestroyedActorsLeaveTheIndexEvenWhenMovedSilently)
{
    ActorPtr a = block(10, 10, 20, 20);
    render({});
    EXPECT_EQ(stage->registeredActorCount(), 1u);
    // Moved while silenced: the index still holds the old rectangle.
    a->suppressNotifications();
    // The actor now reports x = 150, which does not overlap the indexed 10 to 30. Removal
    // therefore has to use the rectangle that was indexed, since the tree finds entries by
    // overlap, and the damage must cover that old area too.
    a->setX(150);
    stage->invalidated.clear();
    a.reset();
    EXPECT_EQ(stage->registeredActorCount(), 0u);
    EXPECT_TRUE(stage->actorsIn(0, 0, 200, 100).empty());
    EXPECT_EQ(stage->invalidated, (std::vector<Area>{{10, 10, 20, 20}}));

    // An actor that never reached a render leaves no trace either.
    ActorPtr pending = block(0, 0, 5, 5);
    // Destroyed while still waiting for registration, so the next render must not reach for it.
    pending.reset();
    render({{0, 0, 200, 100}});
    EXPECT_TRUE(drawn.empty());
}

TEST_F(StageTest, ActorsOutliveTheirStageSafely)
{
    const ActorPtr a = block(10, 10, 20, 20);
    stage->add(a, Placement{0, 0, 0, 0, 0, 0, 0, 0});
    render({});
    stage.reset();
    a->setX(40);  // no slot of the destroyed stage is called
    // A live stage would answer a width change by placing the actor at its left margin, x = 0;
    // here 40 must survive.
    a->setWidth(5);
    EXPECT_EQ(a->getX(), 40.0);
}

TEST_F(StageTest, StatusOverlaySitsInTheBottomRightCorner)
{
    stage->showStatus();
    const auto status = stage->getStatusActor();
    ASSERT_TRUE(status);
    stage->showStatus();
    // A repeated call keeps the existing overlay instead of adding another.
    EXPECT_EQ(stage->getStatusActor(), status);
    stage->renderAll(surface);  // creates its lines
    // The first pass creates the lines; the second lets the placement settle with their size
    // known, leaving a gap of 7 to the right and bottom edges.
    stage->renderAll(surface);
    EXPECT_GT(status->getWidth(), 20.0);
    EXPECT_DOUBLE_EQ(status->getX() + status->getWidth(), 200.0 - 7.0);
    EXPECT_DOUBLE_EQ(status->getY() + status->getHeight(), 100.0 - 7.0);
}

}  // namespace stagetest
