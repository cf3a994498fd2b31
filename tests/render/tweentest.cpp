/*
 * Drives a stage's tweens by hand at chosen times and checks when each begins, which elapsed times
 * it is given and when the stage lets it go. The fixture's tick logs "@time" before it advances
 * the stage, and the logging tweens write to the same log, so one comparison covers both the
 * timing and the order of calls. The first tick a tween sees only sets its base time; begin and
 * the first step come together on a later tick.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/tween.h"
#include "scenefixtures.h"

namespace tweentest {

using quelb::Colour;

namespace {

class LoggingTween : public quelb::Tween {
public:
    LoggingTween(double duration, double delay, std::vector<std::string>* log, std::string name)
        : Tween(duration, delay), log_(log), name_(std::move(name))
    {
    }
    void begin() override { log_->push_back(name_ + " begin"); }
    void step(double elapsed) override
    {
        log_->push_back(name_ + " " + std::to_string(static_cast<int>(elapsed)));
    }

private:
    // Not owned. The fixture destroys its log before its stage, so a tween still on the stage then
    // holds a stale pointer; it must write in begin and step only, not in a destructor.
    std::vector<std::string>* log_;
    std::string name_;
};

// Moves an actor's x linearly from one value to another.
class MoveX : public quelb::Tween {
public:
    MoveX(quelb::ActorPtr actor, double from, double to, double duration)
        : Tween(duration, 0), actor_(std::move(actor)), from_(from), to_(to)
    {
    }
    void begin() override { actor_->setX(from_); }
    void step(double elapsed) override
    {
        // The last step can come after the duration has passed, so the fraction is capped at 1: at
        // 50 ms of 40 it would be 1.25 and overshoot the target. The duration must not be zero, or
        // the first step divides 0 by 0.
        const double t = std::min(elapsed / getDuration(), 1.0);
        actor_->setX(from_ + (to_ - from_) * t);
    }

private:
    quelb::ActorPtr actor_;
    double from_, to_;
};

struct TweenTest : ::testing::Test {
    boost::shared_ptr<scene::RecordingStage> stage =
        boost::make_shared<scene::RecordingStage>(Colour(1, 1, 1));
    std::vector<std::string> log;

    void tick(double now)
    {
        log.push_back("@" + std::to_string(static_cast<int>(now)));
        stage->advanceTweens(now);
    }
};

}  // namespace

TEST_F(TweenTest, BeginsOneTickLateAndEndsAfterItsDuration)
{
    // Elapsed time runs from the tick at 10, where the tween begins. At 20 it is 10, within the
    // 15; at 30 it is 20, so that step is delivered and the tween then removed, which stops the
    // timer.
    stage->addTween(boost::make_shared<LoggingTween>(15, 0, &log, "t"));
    EXPECT_EQ(stage->timerStarts, 1);
    for (double now : {0, 10, 20, 30})
        tick(now);
    EXPECT_EQ(log, (std::vector<std::string>{"@0", "@10", "t begin", "t 0", "@20", "t 10", "@30",
                                             "t 20"}));
    EXPECT_EQ(stage->tweenCount(), 0u);
    EXPECT_EQ(stage->timerStops, 1);
}

TEST_F(TweenTest, DelayMustBeStrictlyExceeded)
{
    // The wait is counted from the base time 0: at 20 it is not yet over 25, at 30 it is. The same
    // rule delays "b", since a wait of 0 does not exceed a delay of 0 on the first tick.
    stage->addTween(boost::make_shared<LoggingTween>(100, 25, &log, "a"));
    stage->addTween(boost::make_shared<LoggingTween>(100, 0, &log, "b"));
    for (double now : {0, 10, 20, 30})
        tick(now);
    EXPECT_EQ(log, (std::vector<std::string>{"@0", "@10", "b begin", "b 0", "@20", "b 10", "@30",
                                             "a begin", "a 0", "b 20"}));
    EXPECT_EQ(stage->timerStops, 0);
}

TEST_F(TweenTest, ATweenAddedDuringATickTakesItsBaseThen)
{
    class Spawning : public quelb::Tween {
    public:
        Spawning(quelb::Stage* stage, std::vector<std::string>* log)
            : Tween(0, 0), stage_(stage), log_(log)
        {
        }
        void begin() override
        {
            stage_->addTween(boost::make_shared<LoggingTween>(5, 0, log_, "child"));
        }
        void step(double) override {}

    private:
        // A plain pointer, because the stage owns the tween and a shared one would make the two
        // keep each other alive.
        quelb::Stage* stage_;
        std::vector<std::string>* log_;
    };
    stage->addTween(boost::make_shared<Spawning>(stage.get(), &log));
    for (double now : {0, 10, 20})
        tick(now);
    // The child is added at 10 and takes its base in that same tick, so it begins at 20. Had it
    // waited for the next tick to take its base, it would begin at 30.
    EXPECT_EQ(log, (std::vector<std::string>{"@0", "@10", "@20", "child begin", "child 0"}));
}

TEST_F(TweenTest, AnimatesAnActorThroughTheStage)
{
    stage->setSize(300, 100);
    const auto a =
        boost::make_shared<scene::Block>(scene::props(stage, 0, 0, 10, 10), Colour(0, 0, 0));
    stage->addTween(boost::make_shared<MoveX>(a, 0, 100, 40));
    std::vector<double> xs;
    for (double now = 0; stage->tweenCount() > 0; now += 10) {
        stage->advanceTweens(now);
        xs.push_back(a->getX());
    }
    // The first 0 is the tick that sets the base, the second the step at elapsed 0. The last two
    // are the steps at 40 and at 50. Setting x to the value it already has adds no damage.
    EXPECT_EQ(xs, (std::vector<double>{0, 0, 25, 50, 75, 100, 100}));
    // Registered by addTween, so each of the four moves damaged the stage
    // where the block was and where it went.
    ASSERT_EQ(stage->invalidated.size(), 8u);
    EXPECT_EQ(stage->invalidated[6], (scene::Area{75, 0, 10, 10}));
    EXPECT_EQ(stage->invalidated[7], (scene::Area{100, 0, 10, 10}));
}

TEST_F(TweenTest, AMemoryStageNeverTicks)
{
    const auto memory = boost::make_shared<quelb::MemoryStage>(Colour(1, 1, 1));
    memory->addTween(boost::make_shared<LoggingTween>(1, 0, &log, "t"));
    quelb::image::Surface s(CAIRO_FORMAT_RGB24, 1, 1);
    // Rendering does not advance tweens, so this one stays on the stage without ever beginning.
    memory->renderAll(s);
    EXPECT_EQ(memory->tweenCount(), 1u);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, AStepThatDropsTheStageLetsTheTickFinishFirst)
{
    // The tween holds what it needs in locals before it lets the stage go:
    // the stage owns the tween, so both may be gone once the tick ends.
    class Dropping : public quelb::Tween {
    public:
        Dropping(boost::shared_ptr<scene::RecordingStage>* owner, bool* aliveInStep)
            : Tween(0, 0), owner_(owner), aliveInStep_(aliveInStep)
        {
        }
        void begin() override {}
        void step(double) override
        {
            auto* owner = owner_;
            bool* aliveInStep = aliveInStep_;
            const boost::weak_ptr<scene::RecordingStage> watched = *owner;
            // Empties the fixture's own pointer. The weak pointer taken before it then tells
            // whether the running tick still holds the stage.
            owner->reset();
            *aliveInStep = !watched.expired();
        }

    private:
        boost::shared_ptr<scene::RecordingStage>* owner_;
        bool* aliveInStep_;
    };
    bool aliveInStep = false;
    stage->addTween(boost::make_shared<Dropping>(&stage, &aliveInStep));
    stage->addTween(boost::make_shared<LoggingTween>(100, 0, &log, "next"));
    const boost::weak_ptr<scene::RecordingStage> watched = stage;
    // The fixture's pointer is empty after the second tick, so the calls go through a plain one.
    // The stage is gone by then, and raw must not be used again.
    scene::RecordingStage* raw = stage.get();
    raw->advanceTweens(0);
    raw->advanceTweens(10);
    // The rest of the tick ran on a live stage, the later tween included.
    EXPECT_TRUE(aliveInStep);
    EXPECT_EQ(log, (std::vector<std::string>{"next begin", "next 0"}));
    EXPECT_TRUE(watched.expired());
}

}  // namespace tweentest
