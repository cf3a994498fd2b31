/*
 * Tests how a vertical box shares its height among children, aligns them across its width, sets
 * their depth and lays them out again when something changes. Children with proportion 0 take
 * their own height plus margins, and the others divide what is left by proportion. CountingVBox
 * counts layout passes, which shows whether a change caused one and that the box does not react to
 * its own changes. One test covers ShrinkWrapCollection, which orders its members by their edges.
 */
#include <vector>

#include <gtest/gtest.h>

#include "render/box.h"
#include "render/shrinkwrap.h"
#include "scenefixtures.h"

namespace boxtest {

using quelb::ActorPtr;
using quelb::Colour;
using quelb::Placement;
using quelb::zpos_t;

namespace {

// Counts the box's layout passes.
class CountingVBox : public quelb::VBox {
public:
    using VBox::VBox;
    // Reached once in a layout pass, which makes it a usable counter. It must still forward, or
    // the box would not get its new minimum.
    void setMinMainSize(quelb::Actor& a, double v) override
    {
        ++passes;
        VBox::setMinMainSize(a, v);
    }
    // Tests reset this just before the step they measure, since adding children also lays the box
    // out.
    int passes = 0;
};

boost::shared_ptr<CountingVBox> box(double x, double y, double w, double h, int z = 0)
{
    return boost::make_shared<CountingVBox>(scene::props(nullptr, x, y, w, h, z));
}

// Only minimums are given, and a fixed child takes its height from its minimum.
ActorPtr child(double minWidth, double minHeight)
{
    quelb::ActorProperties p;
    p.minWidth = minWidth;
    p.minHeight = minHeight;
    return boost::make_shared<scene::Block>(p, Colour(0, 0, 0));
}

// The parameters put what the vertical tests vary first; Placement itself takes top, left, right,
// bottom, so the values are reordered here. The default flags of 4 leave a child's depth alone.
Placement place(int proportion, double top = 0, double bottom = 0, int horizontal = 0,
                double left = 0, double right = 0, int flags = 4)
{
    return Placement{proportion, top, left, right, bottom, horizontal, 4, flags};
}

}  // namespace

TEST(Box, WorkedExample)
{
    const auto b = box(0, 0, 0, 100);
    const ActorPtr a = child(0, 20), c1 = child(0, 10), c3 = child(0, 10);
    b->add(a, place(0, 5, 5));
    b->add(c1, place(1));
    b->add(c3, place(3));
    // Proportions 1 and 3.
    EXPECT_EQ(b->totalProportion(), 4);
    // Height 20 with margins 5 and 5. The minimum below adds the larger stretching minimum: 30 +
    // 10 = 40.
    EXPECT_EQ(b->fixedMainTotal(), 30.0);
    EXPECT_EQ(b->getMinHeight(), 40.0);
    EXPECT_EQ(b->getHeight(), 100.0);
    EXPECT_EQ(a->getY(), 5.0);
    EXPECT_EQ(a->getHeight(), 20.0);
    EXPECT_EQ(c1->getY(), 30.0);
    // 100 - 30 leaves 70, and a quarter of that is 17.5, which becomes 18. The other child gets
    // 52, so the two still end exactly at 100.
    EXPECT_EQ(c1->getHeight(), 18.0);
    EXPECT_EQ(c3->getY(), 48.0);
    EXPECT_EQ(c3->getHeight(), 52.0);
}

TEST(Box, EmptyBoxHasNoMinimum)
{
    const auto b = box(3, 4, 50, 60);
    // A leftover minimum that the layout must clear; the height of 60 is not shrunk with it.
    b->setStoredMinHeight(9);
    b->relayout();
    EXPECT_EQ(b->getMinHeight(), 0.0);
    EXPECT_EQ(b->getMinWidth(), 0.0);
    EXPECT_EQ(b->getHeight(), 60.0);
}

TEST(Box, FixedChildrenStackAndGrowTheBox)
{
    const auto b = box(0, 10, 0, 5);
    const ActorPtr a = child(4, 20), c = child(7, 30);
    b->add(a, place(0, 1, 2));
    b->add(c, place(0, 3, 4));
    // 1 + 20 + 2 and 3 + 30 + 4 make 23 + 37 = 60, so the box grows from 5. The second child
    // starts at 10 + 23 + 3 = 36.
    EXPECT_EQ(b->getMinHeight(), 60.0);
    EXPECT_EQ(b->getHeight(), 60.0);
    EXPECT_EQ(b->getWidth(), 7.0);
    EXPECT_EQ(a->getY(), 11.0);
    EXPECT_EQ(c->getY(), 36.0);
    EXPECT_EQ(c->getHeight(), 30.0);
}

TEST(Box, StretchingChildrenCountTheirLargestMinimumOnce)
{
    const auto b = box(0, 0, 0, 50);
    const ActorPtr a = child(0, 30), c = child(0, 50);
    b->add(a, place(1));
    b->add(c, place(1));
    // The larger of 30 and 50, not their sum. An equal share would be 25, so both children are
    // held at their minimums and end at 80.
    EXPECT_EQ(b->getMinHeight(), 50.0);
    EXPECT_EQ(a->getHeight(), 30.0);
    EXPECT_EQ(c->getY(), 30.0);
    EXPECT_EQ(c->getHeight(), 50.0);  // runs past the box's end at 50
}

TEST(Box, CrossAlignment)
{
    struct Case {
        int alignment;
        double left, right, minWidth, currentWidth;
        double x, width;
    };
    // Box at x 100, width 200.
    for (const Case& c : {Case{0, 2, 3, 10, 99, 102, 15}, Case{1, 2, 3, 10, 20, 190, 15},
                          Case{2, 0, 5, 10, 20, 275, 15}, Case{3, 2, 3, 10, 20, 102, 195},
                          Case{9, 2, 3, 10, 20, 100, 15}}) {
        const auto b = box(100, 0, 200, 50);
        const ActorPtr a = child(c.minWidth, 0);
        // Stored before add, because add already runs the layout that reads it.
        a->setStoredWidth(c.currentWidth);
        b->add(a, place(0, 0, 0, c.alignment, c.left, c.right));
        EXPECT_EQ(a->getX(), c.x) << c.alignment;
        EXPECT_EQ(a->getWidth(), c.width) << c.alignment;
    }
}

TEST(Box, DepthRule)
{
    const auto b = box(0, 0, 10, 10, 10);
    const ActorPtr above = child(0, 0), level = child(0, 0), below = child(0, 0);
    const ActorPtr other = child(0, 0), relative = child(0, 0);
    relative->setStoredZ(zpos_t(other, 3));
    // The box is at depth 10: flags 0 put a child one above it, 1 level with it and 2 one below,
    // while 4 keeps the relative depth set beforehand.
    b->add(above, place(0, 0, 0, 0, 0, 0, 0));
    b->add(level, place(0, 0, 0, 0, 0, 0, 1));
    b->add(below, place(0, 0, 0, 0, 0, 0, 2));
    b->add(relative, place(0, 0, 0, 0, 0, 0, 4));
    EXPECT_EQ(zpos_t::resolve(above->getZ()), 11);
    EXPECT_EQ(zpos_t::resolve(level->getZ()), 10);
    EXPECT_EQ(zpos_t::resolve(below->getZ()), 9);
    EXPECT_EQ(relative->getZ().kind, zpos_t::Relative);
}

TEST(Box, RelaysOutForOthersChangesOnly)
{
    const auto b = box(0, 0, 20, 100);
    const ActorPtr a = child(0, 10), c = child(0, 10);
    b->add(a, place(1));
    b->add(c, place(0));
    b->passes = 0;
    b->relayout();  // sets a's height itself
    // The pass changes a's height, but that must not start another pass from within.
    EXPECT_EQ(b->passes, 1);

    a->setStoredMinHeight(40);
    a->setHeight(5);  // the owner's change
    // Only setHeight triggers a pass; the stored minimum was written without one. The child then
    // goes back to its share, 100 - 10 = 90.
    EXPECT_EQ(b->passes, 2);
    EXPECT_EQ(a->getHeight(), 90.0);
    EXPECT_EQ(c->getY(), 90.0);

    b->passes = 0;
    b->setY(7);  // the box's own position
    EXPECT_EQ(b->passes, 1);
    EXPECT_EQ(a->getY(), 7.0);
}

TEST(Box, InsertAndRemove)
{
    const auto b = box(0, 0, 10, 100);
    const ActorPtr a = child(0, 10), c = child(0, 20), stranger = child(0, 5);
    b->add(a, place(0));
    // The sibling to insert before is not in the box, so nothing may change: no entry, no
    // proportion and no connection to c.
    EXPECT_FALSE(b->insert(c, stranger, place(2)));
    EXPECT_EQ(b->entries().size(), 1u);
    EXPECT_EQ(b->totalProportion(), 0);
    b->passes = 0;
    c->setHeight(3);  // no connection was made
    EXPECT_EQ(b->passes, 0);

    EXPECT_TRUE(b->insert(c, a, place(2)));
    EXPECT_EQ(c->getY(), 0.0);
    // c is the only stretching child and takes 100 - 10 = 90, which pushes a down.
    EXPECT_EQ(a->getY(), 90.0);
    b->remove(stranger);
    EXPECT_EQ(b->entries().size(), 2u);
    b->remove(c);
    EXPECT_EQ(b->totalProportion(), 0);
    EXPECT_EQ(a->getY(), 0.0);
    b->clear();
    EXPECT_TRUE(b->entries().empty());
    b->passes = 0;
    a->setHeight(50);  // cut by clear
    EXPECT_EQ(b->passes, 0);
}

TEST(Box, ChildrenThatOutliveTheBoxAreSafe)
{
    const ActorPtr a = child(0, 10);
    {
        const auto b = box(0, 0, 10, 100);
        b->add(a, place(1));
    }
    // The child's signal must no longer reach the destroyed box, and the height stays at 3 because
    // no layout follows.
    a->setHeight(3);
    EXPECT_EQ(a->getHeight(), 3.0);
}

TEST(Box, StretchedOverAStageFollowsItsSize)
{
    const auto stage = boost::make_shared<scene::RecordingStage>();
    const auto tiers = boost::make_shared<quelb::VBox>(stage);
    const ActorPtr top = child(0, 10), bottom = child(0, 10);
    tiers->add(top, place(1, 0, 0, 3));
    tiers->add(bottom, place(1, 0, 0, 3));
    // Alignment 3 in both directions makes the box fill the stage, so 60 gives two equal tiers of
    // 30 and 80 gives two of 40.
    stage->add(tiers, Placement{0, 0, 0, 0, 0, 3, 3, 0});
    stage->setSize(300, 60);
    EXPECT_EQ(top->getWidth(), 300.0);
    EXPECT_EQ(top->getHeight(), 30.0);
    EXPECT_EQ(bottom->getY(), 30.0);
    stage->setSize(200, 80);
    EXPECT_EQ(bottom->getWidth(), 200.0);
    EXPECT_EQ(bottom->getY(), 40.0);
}

TEST(ShrinkWrapCollection, OrdersMembersByEachEdge)
{
    quelb::ShrinkWrapCollection c(boost::weak_ptr<quelb::Stage>{});
    const auto at = [](double x, double y, double w, double h) {
        return boost::make_shared<scene::Block>(scene::props(nullptr, x, y, w, h), Colour(0, 0, 0));
    };
    // The orders are ascending. The right edges are 100, 30 and 15 for a, b and d, and the bottom
    // edges 60, 100 and 30.
    const ActorPtr a = at(0, 50, 100, 10), b = at(10, 0, 20, 100), d = at(5, 20, 10, 10);
    c.add(a, Placement{});
    c.add(b, Placement{});
    EXPECT_TRUE(c.insert(d, a, Placement{}));
    EXPECT_FALSE(c.insert(d, at(0, 0, 1, 1), Placement{}));
    EXPECT_EQ(c.count(), 3u);
    using Order = std::vector<ActorPtr>;
    EXPECT_EQ(c.orderedBy(quelb::ShrinkWrapCollection::LeftEdge), (Order{a, d, b}));
    EXPECT_EQ(c.orderedBy(quelb::ShrinkWrapCollection::TopEdge), (Order{b, d, a}));
    EXPECT_EQ(c.orderedBy(quelb::ShrinkWrapCollection::RightEdge), (Order{d, b, a}));
    EXPECT_EQ(c.orderedBy(quelb::ShrinkWrapCollection::BottomEdge), (Order{d, a, b}));
    c.remove(d);
    EXPECT_EQ(c.orderedBy(quelb::ShrinkWrapCollection::LeftEdge), (Order{a, b}));
    c.clear();
    EXPECT_EQ(c.count(), 0u);
}

TEST(Box, ExcludedChildrenTakeNoSpaceUntilIncludedAgain)
{
    const auto b = box(0, 0, 0, 100);
    const ActorPtr a = child(0, 20), c1 = child(0, 10), c3 = child(0, 10);
    b->add(a, place(0, 5, 5));
    b->add(c1, place(1));
    b->add(c3, place(3));

    EXPECT_TRUE(b->exclude(a));
    EXPECT_FALSE(b->exclude(a));
    EXPECT_FALSE(b->entries()[0].included);
    // Still 4, because the excluded child had proportion 0. Its 30 leaves the fixed total, so the
    // others share 100 as 25 and 75.
    EXPECT_EQ(b->totalProportion(), 4);
    EXPECT_EQ(b->fixedMainTotal(), 0.0);
    EXPECT_EQ(b->getMinHeight(), 10.0);
    // The stretching children share the whole box from its top; the
    // excluded one is left where it was.
    EXPECT_EQ(c1->getY(), 0.0);
    EXPECT_EQ(c1->getHeight(), 25.0);
    EXPECT_EQ(c3->getY(), 25.0);
    EXPECT_EQ(c3->getHeight(), 75.0);
    EXPECT_EQ(a->getY(), 5.0);
    EXPECT_EQ(a->getHeight(), 20.0);

    EXPECT_TRUE(b->exclude(c3));
    // This exclusion does take 3 off the total, and the remaining stretching child gets the full
    // height.
    EXPECT_EQ(b->totalProportion(), 1);
    EXPECT_EQ(c1->getHeight(), 100.0);

    // Included again, the box is laid out as if nothing had happened.
    EXPECT_TRUE(b->include(a));
    EXPECT_TRUE(b->include(c3));
    EXPECT_FALSE(b->include(c3));
    EXPECT_EQ(b->totalProportion(), 4);
    EXPECT_EQ(b->getMinHeight(), 40.0);
    EXPECT_EQ(c1->getY(), 30.0);
    EXPECT_EQ(c1->getHeight(), 18.0);
    EXPECT_EQ(c3->getY(), 48.0);
    EXPECT_EQ(c3->getHeight(), 52.0);

    // Strangers are refused; an excluded child leaves without taking its
    // proportion off twice.
    EXPECT_FALSE(b->exclude(child(0, 1)));
    EXPECT_FALSE(b->include(child(0, 1)));
    EXPECT_TRUE(b->exclude(c1));
    b->remove(c1);
    // exclude has already taken off c1's 1, so remove must not do it again. The last stretching
    // child gets 100 - 30 = 70.
    EXPECT_EQ(b->totalProportion(), 3);
    EXPECT_EQ(c3->getY(), 30.0);
    EXPECT_EQ(c3->getHeight(), 70.0);
}

}  // namespace boxtest
