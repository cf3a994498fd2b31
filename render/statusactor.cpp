/*
 * Draws an overlay of render statistics that is itself a box of text actors on the stage it
 * measures. A render is timed from frameStart to the overlay's own draw, which reads the stage's
 * counters, adds to the running totals and rewrites the five lines. The lines are made on the
 * first update and reused after that. frameStart has to come before draw in each render, or the
 * elapsed time spans more than that render.
 */
#include "render/statusactor.h"

#include <climits>
#include <string>

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

#include "render/clock.h"
#include "render/decorator.h"
#include "render/stage.h"
#include "render/text.h"

namespace quelb {

namespace {

const std::string& lineFamily()
{
    static const std::string family = "Bitstream Vera Sans Mono";
    return family;
}

const Colour& lineColour()
{
    static const Colour black(0, 0, 0, 1);
    return black;
}

uint32_t clockMilliseconds()
{
    // Going through 64 bits makes the cut to 32 bits wrap modulo 2^32, which the unsigned
    // subtraction in update relies on.
    return static_cast<uint32_t>(static_cast<uint64_t>(millisecondClock()));
}

ActorProperties boxProperties(const boost::shared_ptr<Stage>& stage)
{
    ActorProperties p(stage);
    p.z = zpos_t(INT_MAX - 1);  // above every ordinary actor, below its own lines
    return p;
}

}  // namespace

StatusActor::StatusActor(const boost::shared_ptr<Stage>& stage) : VBox(boxProperties(stage))
{
    addDecorator(StaticPositioned(stage, this));
    addDecorator(BoxFilled(Colour(0.9, 0.9, 0.9, 0.9)));
    addDecorator(Bordered(1.0, Colour(0.7, 0.7, 0.7)));
}

void StatusActor::frameStart()
{
    frameStart_ = clockMilliseconds();
}

int StatusActor::draw(SurfaceBase&)
{
    update();
    return 1;
}

boost::shared_ptr<SimpleText> StatusActor::makeLine(double bottomMargin)
{
    ActorProperties p(getStage());
    p.x = getX();
    p.y = getY();
    // Places the line relative to the box, one step up. The weak pointer needs a box that is
    // already shared, so the lines cannot be made in the constructor.
    p.z = zpos_t(weak_from_this(), 1);
    const auto line =
        boost::make_shared<SimpleText>(p, " ", lineFamily(), 9.0, lineColour(), false);
    add(line, Placement{0, 0.0, 0.0, 2.0, bottomMargin, 0, 4, 4});
    return line;
}

void StatusActor::ensureLines()
{
    if (!actors_)
        actors_ = makeLine(0.0);
    if (!regions_)
        regions_ = makeLine(0.0);
    if (!frames_)
        frames_ = makeLine(0.0);
    if (!average_)
        average_ = makeLine(0.0);
    if (!instant_)
        instant_ = makeLine(3.0);
}

void StatusActor::update()
{
    const boost::shared_ptr<Stage> stage = getStage().lock();
    if (!stage)
        return;
    const int regions = stage->damagedRectangleCount();
    const int damaged = stage->refreshCount();
    const int drawn = stage->drawTotal();
    int registered = static_cast<int>(stage->registeredActorCount());
    // frameCount_ is still the old count here, so the first update, which has yet to make the
    // lines, subtracts nothing. Later, 26 registered actors are shown as 20.
    if (frameCount_ > 0)
        registered -= 6;  // the overlay's own box and lines

    // An unsigned difference, so a wrap of the clock still gives a small
    // positive value.
    const uint32_t elapsed = clockMilliseconds() - frameStart_;
    ++frameCount_;
    totalRenderTime_ += elapsed;

    ensureLines();

    // Times are whole milliseconds, so a very short render can give 0, which has no rate. At 4 ms
    // the line shows 250.00 fps.
    if (elapsed == 0)
        instant_->setText((boost::format("%7s instant fps (%6.2f ms)") % "unknown" % 0.0).str());
    else
        instant_->setText((boost::format("%7.2Lf instant fps (%6.2f ms)") % (1000.0 / elapsed) %
                           static_cast<double>(elapsed))
                              .str());
    const double average = totalRenderTime_ / frameCount_;
    if (average == 0.0)
        average_->setText((boost::format("%7s average fps (%6.2Lf ms)") % "unknown" % 0.0).str());
    else
        average_->setText(
            (boost::format("%7.2Lf average fps (%6.2Lf ms)") % (1000.0 / average) % average).str());
    frames_->setText((boost::format("%7ld frames rendered") % frameCount_).str());
    regions_->setText((boost::format("%7d regions (%3d damaged)") % regions % damaged).str());
    actors_->setText(
        (boost::format("%7d actors drawn (%4d registered)") % drawn % registered).str());
}

}  // namespace quelb
