/*
 * Tests a scene actor through a small Block: how decorators filter its position and surround its
 * drawing, when its signals fire, and how its depth, size, hover, mouse and metadata behave.
 * Shifting decorators and Blocks write to one shared log, so the order of drawing calls can be
 * compared as a list. Recorder collects the old values that change signals pass on. Many tests
 * compare the stored value with the one read through getters, since decorators and suppression
 * affect them differently.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include "logcapture.h"
#include "render/decorator.h"
#include "scenefixtures.h"

namespace actortest {

using quelb::ActorPtr;
using quelb::zpos_t;
using scene::Block;

namespace {

// A decorator that shifts reads by `shift` and scales writes by `factor`,
// and logs its drawing calls with the geometry it was given.
class Shifting : public quelb::Decorator {
public:
    Shifting(double shift, double factor, std::vector<std::string>* log, std::string name)
        : shift_(shift), factor_(factor), log_(log), name_(std::move(name))
    {
    }
    // Copies the full Shifting object, not just its base part. The copy keeps the same log
    // pointer, so clones write to the test's own vector, which has to outlive them.
    boost::shared_ptr<Decorator> clone() const override
    {
        return boost::make_shared<Shifting>(*this);
    }
    double onGetX(double v) const override { return v + shift_; }
    double onSetX(double v) const override { return v * factor_; }
    void drawBefore(quelb::SurfaceBase&, const quelb::ActorGeometry& g) override
    {
        // The cast drops the decimals that std::to_string would print for a double, giving "first
        // before 11".
        log_->push_back(name_ + " before " + std::to_string(static_cast<int>(g.x)));
    }
    void prepare(quelb::SurfaceBase&, const quelb::ActorGeometry&) override
    {
        log_->push_back(name_ + " prepare");
    }
    void drawAfter(quelb::SurfaceBase&, const quelb::ActorGeometry&) override
    {
        log_->push_back(name_ + " after");
    }

private:
    double shift_, factor_;
    std::vector<std::string>* log_;
    std::string name_;
};

// Tests connect this through boost::ref, because a signal stores a copy of its slot and the old
// values would otherwise collect in that copy.
struct Recorder {
    std::vector<double> olds;
    void operator()(const ActorPtr&, double old) { olds.push_back(old); }
};

ActorPtr block(double x = 0, double y = 0, double w = 0, double h = 0, int z = 0,
               std::vector<std::string>* log = nullptr, const std::string& name = "")
{
    return boost::make_shared<Block>(scene::props(nullptr, x, y, w, h, z), quelb::Colour(0, 0, 0),
                                     log, name);
}

}  // namespace

TEST(Actor, DecoratorsFilterReadsFirstToLastAndWritesLastToFirst)
{
    std::vector<std::string> log;
    const ActorPtr a = block(5);
    EXPECT_EQ(a->getX(), 5.0);
    a->addDecorator(Shifting(10, 2, &log, "first"));
    a->addDecorator(Shifting(100, 3, &log, "second"));
    // 5 + 10 + 100. Reading leaves the stored 5 untouched.
    EXPECT_EQ(a->getX(), 115.0);
    EXPECT_EQ(a->storedX(), 5.0);
    a->setX(1);  // the second decorator's filter runs first: (1 * 3) * 2
    EXPECT_EQ(a->storedX(), 6.0);
    // The filtered write stored 6, and reading adds 10 and 100 again, so a getter need not return
    // what was just set.
    EXPECT_EQ(a->getX(), 116.0);
}

TEST(Actor, RenderRunsDecoratorsAroundTheActorWithCumulativeGeometry)
{
    std::vector<std::string> log;
    const ActorPtr a = block(1, 0, 0, 0, 0, &log, "draw");
    a->addDecorator(Shifting(10, 1, &log, "first"));
    a->addDecorator(Shifting(100, 1, &log, "second"));
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 4, 4);
    EXPECT_EQ(a->render(s), 1);
    // The first decorator sees x as 1 + 10 = 11 and the second as 11 + 100 = 111. The calls after
    // the actor run in the same order as those before it, not in reverse.
    EXPECT_EQ(log,
              (std::vector<std::string>{"first before 11", "second before 111", "first prepare",
                                        "second prepare", "draw", "first after", "second after"}));
}

TEST(Actor, RenderingAnUnownedActorFailsBeforeDrawing)
{
    std::vector<std::string> log;
    // No shared_ptr owns an actor on the stack, so asking it for a shared pointer to itself throws
    // bad_weak_ptr. The empty log shows that this happens before the decorators are called.
    Block stackActor(scene::props(nullptr, 0, 0, 1, 1), quelb::Colour(0, 0, 0), &log, "draw");
    stackActor.addDecorator(Shifting(0, 1, &log, "d"));
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 4, 4);
    EXPECT_THROW(stackActor.render(s), boost::bad_weak_ptr);
    EXPECT_TRUE(log.empty());
    // A silenced emission does not need the owner.
    stackActor.suppressNotifications();
    EXPECT_NO_THROW(stackActor.setX(3));
}

TEST(Actor, SignalsOnlyOnARealChangeOfTheStoredValue)
{
    const ActorPtr a = block(7);
    Recorder x;
    a->connectXChanged(boost::ref(x));
    a->setX(7);
    EXPECT_TRUE(x.olds.empty());
    a->setX(8);
    EXPECT_EQ(x.olds, std::vector<double>{7});

    // Suppression drops the signal but not the write: 9 is stored.
    a->suppress(quelb::Actor::NotifyX);
    a->setX(9);
    a->resumeNotifications();
    EXPECT_EQ(a->storedX(), 9.0);
    EXPECT_EQ(x.olds, std::vector<double>{7});  // not replayed
}

TEST(Actor, MinimumSizeGrowsButNeverShrinks)
{
    quelb::ActorProperties p;
    p.width = 5;
    p.minWidth = 20;
    const ActorPtr a = boost::make_shared<Block>(p, quelb::Colour(0, 0, 0));
    // The minimum of 20 wins over the width of 5 at construction.
    EXPECT_EQ(a->getWidth(), 20.0);
    EXPECT_EQ(a->getMinWidth(), 20.0);
    Recorder width;
    a->connectWidthChanged(boost::ref(width));
    a->setMinWidth(30);
    EXPECT_EQ(a->getWidth(), 30.0);
    // Raising the minimum to 30 pushes the width up from 20, and that counts as a width change
    // with its own signal.
    EXPECT_EQ(width.olds, std::vector<double>{20});
    // Lowering the minimum only removes a bound, so the width stays at 30 and nothing is
    // signalled.
    a->setMinWidth(10);
    EXPECT_EQ(a->getWidth(), 30.0);
    EXPECT_EQ(width.olds.size(), 1u);
}

TEST(Actor, DepthChangesSignalOnlyWhenTheResolvedDepthChanges)
{
    const ActorPtr reference = block(0, 0, 0, 0, 2);
    const ActorPtr a = block(0, 0, 0, 0, 3);
    int signals = 0;
    a->connectZChanged([&](const ActorPtr&, const zpos_t& old) {
        ++signals;
        EXPECT_EQ(zpos_t::resolve(old), 5);
    });
    // The reference is at 2, so this resolves to 2 + 1 = 3 as before. No signal is sent, yet the
    // stored depth does become relative.
    a->setZ(zpos_t(reference, 1));  // also 3
    EXPECT_EQ(signals, 0);
    EXPECT_EQ(a->storedZ().kind, zpos_t::Relative);
    // Moving the reference takes the actor to 4 + 1 = 5 without a signal from the actor; the
    // single signal counted below comes from its own setZ(3).
    reference->setZ(4);
    EXPECT_EQ(zpos_t::resolve(a->getZ()), 5);
    a->setZ(3);
    EXPECT_EQ(signals, 1);
}

TEST(Actor, DepthResolution)
{
    const ActorPtr base = block(0, 0, 0, 0, 10);
    const ActorPtr middle = block(0, 0, 0, 0, 0);
    middle->setStoredZ(zpos_t(base, 2));
    // Relative depths add up along the chain: 10 + 2 - 5 = 7.
    EXPECT_EQ(zpos_t::resolve(zpos_t(middle, -5)), 7);
    zpos_t odd;
    odd.kind = 7;
    odd.depth = 99;
    // An unknown kind resolves to 0 and its depth of 99 is ignored.
    EXPECT_EQ(zpos_t::resolve(odd), 0);

    zpos_t dangling;
    {
        // The depth does not keep its reference alive: the actor dies with this block, and
        // resolving afterwards throws.
        const ActorPtr gone = block();
        dangling = zpos_t(gone, 1);
    }
    EXPECT_THROW(zpos_t::resolve(dangling), boost::bad_weak_ptr);

    // Two actors whose depths refer to each other end instead of recursing.
    const ActorPtr a = block();
    const ActorPtr b = block();
    a->setStoredZ(zpos_t(b, 1));
    b->setStoredZ(zpos_t(a, 1));
    qvtest::LogCapture log;
    // Each offset of 1 is counted once before the loop is noticed, giving 2, and an error is
    // logged.
    EXPECT_EQ(zpos_t::resolve(a->getZ()), 2);
    EXPECT_TRUE(log.contains("loop", google::GLOG_ERROR));
}

TEST(Actor, HoverSignalsOnChangeOnly)
{
    const ActorPtr a = block();
    int entered = 0, left = 0;
    a->mouseEntered.connect([&](const ActorPtr& self) {
        EXPECT_FALSE(self->isHovered());  // the slot sees the previous state
        ++entered;
    });
    a->mouseLeft.connect([&](const ActorPtr&) { ++left; });
    a->setHover(true);
    // Already hovered, so no second signal.
    a->setHover(true);
    EXPECT_EQ(entered, 1);
    // NotifyMove also covers the hover signals; the hover state itself still changes.
    a->suppress(quelb::Actor::NotifyMove);
    a->setHover(false);
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(a->isHovered());
}

TEST(Actor, MouseDispatchTestsTheClosedBoxFirst)
{
    // Covers x from 10 to 40 and y from 20 to 60, edges included. The slot records x + y, so the
    // two hits show up as 100 and 30.
    const ActorPtr a = block(10, 20, 30, 40);
    std::vector<double> presses;
    a->mousePressed.connect(
        [&](const ActorPtr&, double x, double y, int) { presses.push_back(x + y); });
    EXPECT_TRUE(a->dispatchMousePressed(40, 60, 0));  // bottom-right corner
    EXPECT_TRUE(a->dispatchMousePressed(10, 20, 0));
    EXPECT_FALSE(a->dispatchMousePressed(40.01, 60, 0));
    EXPECT_EQ(presses, (std::vector<double>{100, 30}));
    a->suppress(quelb::Actor::NotifyPress);
    EXPECT_TRUE(a->dispatchMousePressed(15, 25, 0));  // still a hit, but silent
    EXPECT_EQ(presses.size(), 2u);
}

TEST(Actor, Metadata)
{
    const ActorPtr a = block();
    a->setMetadata("row", 1);
    // The same name replaces the earlier value even when the type differs; the any_cast would
    // throw if the int were still there.
    a->setMetadata("row", std::string("two"));
    EXPECT_EQ(boost::any_cast<std::string>(a->getMetadata("row")), "two");
    try {
        a->getMetadata("column");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bad Actor metadata identifier");
    }
}

}  // namespace actortest
