/*
 * Keeps the position, depth, size, metadata and signals of one drawable item on a stage, and
 * passes geometry through a chain of decorators. Getters run the stored value through the
 * decorators from first to last, and setters run the new value from last to first before storing
 * it. Setters for position, depth, width and height then signal a real change unless that
 * notification is suppressed. Drawing and hit testing hand each decorator the geometry as it
 * stands at its place in the chain. Signals pass shared_from_this, so an actor must be owned by a
 * shared_ptr before anything can be emitted.
 */
#include "render/actor.h"

#include <algorithm>
#include <stdexcept>

#include <cairo.h>
#include <glog/logging.h>

#include "render/decorator.h"
#include "render/stage.h"
#include "render/surface.h"

namespace quelb {

// Adds up offsets along the chain of references until an absolute depth ends it. An offset of 2
// from an actor that is 3 from an actor at absolute depth 10 gives 2 + 3 + 10 = 15. In a loop each
// actor's offset counts once and the sum so far is returned.
int zpos_t::resolve(const zpos_t& start)
{
    // Walked with a list of visited actors rather than by recursion, so that
    // a chain of references that loops back ends instead of running away.
    std::vector<const Actor*> visited;
    int total = 0;
    zpos_t z = start;
    for (;;) {
        if (z.kind == Absolute)
            return total + z.depth;
        if (z.kind != Relative)
            return total;
        const ActorPtr ref(z.reference);  // throws boost::bad_weak_ptr when gone
        if (std::find(visited.begin(), visited.end(), ref.get()) != visited.end()) {
            LOG(ERROR) << "Actor depths refer to each other in a loop";
            return total;
        }
        visited.push_back(ref.get());
        total += z.offset;
        // getZ is used, not the stored depth, so the decorators of the referenced actor count too.
        // ref keeps that actor alive during the call.
        z = ref->getZ();
    }
}

Actor::Actor(const boost::weak_ptr<Stage>& stage) : Actor(ActorProperties(stage))
{
}

// The size is raised to the minimum at once, so a width of 5 with a minimum of 20 starts as 20. No
// decorators exist yet, so the values are stored unfiltered.
Actor::Actor(const ActorProperties& p)
    : stage_(p.stage),
      x_(p.x),
      y_(p.y),
      z_(p.z),
      minWidth_(p.minWidth),
      minHeight_(p.minHeight),
      width_(std::max(p.width, p.minWidth)),
      height_(std::max(p.height, p.minHeight))
{
    // A raw pointer is handed over because shared_from_this does not work during construction. The
    // stage is held weakly, and an actor without a living stage is simply not enqueued.
    if (const boost::shared_ptr<Stage> stage = stage_.lock())
        stage->enqueueActor(this);
}

Actor::~Actor()
{
    if (const boost::shared_ptr<Stage> stage = stage_.lock())
        stage->unregisterActor(this);
}

// Each entry pairs a decorator with the geometry after its own filters and those of the decorators
// before it. With a width of 10 and two decorators adding 2 and 3, the entries hold 12 and 15, and
// the last equals getWidth.
Actor::DecoratedList Actor::decorated() const
{
    DecoratedList list;
    list.reserve(decorators_.size());
    ActorGeometry g;
    g.x = x_;
    g.y = y_;
    g.z = z_;
    g.minWidth = minWidth_;
    g.minHeight = minHeight_;
    g.naturalWidth = naturalWidth_;
    g.naturalHeight = naturalHeight_;
    g.width = width_;
    g.height = height_;
    for (const boost::shared_ptr<Decorator>& d : decorators_) {
        g.x = d->onGetX(g.x);
        g.y = d->onGetY(g.y);
        g.z = d->onGetZ(g.z);
        g.minWidth = d->onGetMinWidth(g.minWidth);
        g.minHeight = d->onGetMinHeight(g.minHeight);
        g.naturalWidth = d->onGetNaturalWidth(g.naturalWidth);
        g.naturalHeight = d->onGetNaturalHeight(g.naturalHeight);
        g.width = d->onGetWidth(g.width);
        g.height = d->onGetHeight(g.height);
        list.emplace_back(d, g);
    }
    return list;
}

int Actor::render(SurfaceBase& surface)
{
    // Holds a reference so that the actor outlives its own rendering, even if the code called here
    // drops the last outside one.
    const ActorPtr self = shared_from_this();
    for (const auto& entry : decorated())
        entry.first->drawBefore(surface, entry.second);
    // The save and restore confine the state changes of prepare and draw. The before and after
    // passes of the decorators run outside them, in the caller's coordinates.
    cairo_save(surface.context());
    prepare(surface);
    const int count = draw(surface);
    cairo_restore(surface.context());
    // The list is built again, so the after pass sees any geometry that changed while drawing.
    for (const auto& entry : decorated())
        entry.first->drawAfter(surface, entry.second);
    return count;
}

void Actor::prepare(SurfaceBase& surface)
{
    // Decorators prepare before the actor's own transform is applied, so the order decides how
    // their transformations combine.
    for (const auto& entry : decorated())
        entry.first->prepare(surface, entry.second);
    transform(surface);
}

void Actor::transform(SurfaceBase&)
{
}

// A decorator can extend the area that reacts to the mouse but cannot shrink it, because a hit on
// the actor itself is accepted first.
bool Actor::hitTest(double x, double y)
{
    if (contains(x, y))
        return true;
    for (const auto& entry : decorated())
        if (entry.first->hitTest(entry.second, x, y))
            return true;
    return false;
}

double Actor::readThrough(double value, DoubleFilter filter) const
{
    for (const auto& d : decorators_)
        value = (d.get()->*filter)(value);
    return value;
}

// Runs in the reverse order of readThrough so that a set can undo a get. If the first decorator
// reads as value + 2 and the second as value * 2, a stored 5 reads as 14; writing 14 gives 7, then
// 5.
double Actor::writeThrough(double value, DoubleFilter filter) const
{
    for (auto d = decorators_.rbegin(); d != decorators_.rend(); ++d)
        value = (d->get()->*filter)(value);
    return value;
}

double Actor::getX() const
{
    return readThrough(x_, &Decorator::onGetX);
}

double Actor::getY() const
{
    return readThrough(y_, &Decorator::onGetY);
}

double Actor::getMinWidth() const
{
    return readThrough(minWidth_, &Decorator::onGetMinWidth);
}

double Actor::getMinHeight() const
{
    return readThrough(minHeight_, &Decorator::onGetMinHeight);
}

double Actor::getNaturalWidth() const
{
    return readThrough(naturalWidth_, &Decorator::onGetNaturalWidth);
}

double Actor::getNaturalHeight() const
{
    return readThrough(naturalHeight_, &Decorator::onGetNaturalHeight);
}

double Actor::getWidth() const
{
    return readThrough(width_, &Decorator::onGetWidth);
}

double Actor::getHeight() const
{
    return readThrough(height_, &Decorator::onGetHeight);
}

zpos_t Actor::getZ() const
{
    zpos_t z = z_;
    for (const auto& d : decorators_)
        z = d->onGetZ(z);
    return z;
}

// old is the stored value from before the change, without the read filters, so it can differ from
// what the getter returned earlier.
void Actor::emitValue(ValueSignal& signal, Notification flag, double old)
{
    if (isSuppressed(flag))
        return;
    signal(shared_from_this(), old);
}

void Actor::setX(double value)
{
    const double old = x_;
    x_ = writeThrough(value, &Decorator::onSetX);
    // The comparison uses stored values, so a write that the decorators turn back into the current
    // value emits nothing.
    if (x_ != old)
        emitValue(xChanged, NotifyX, old);
}

void Actor::setY(double value)
{
    const double old = y_;
    y_ = writeThrough(value, &Decorator::onSetY);
    if (y_ != old)
        emitValue(yChanged, NotifyY, old);
}

void Actor::setWidth(double value)
{
    const double old = width_;
    width_ = writeThrough(value, &Decorator::onSetWidth);
    if (width_ != old)
        emitValue(widthChanged, NotifyWidth, old);
}

void Actor::setHeight(double value)
{
    const double old = height_;
    height_ = writeThrough(value, &Decorator::onSetHeight);
    if (height_ != old)
        emitValue(heightChanged, NotifyHeight, old);
}

void Actor::setZ(const zpos_t& z)
{
    const zpos_t old = z_;
    zpos_t value = z;
    for (auto d = decorators_.rbegin(); d != decorators_.rend(); ++d)
        value = (*d)->onSetZ(value);
    z_ = value;
    // Resolved depths are compared, not the descriptions: replacing a relative depth with an
    // absolute one of the same total is silent.
    if (zpos_t::resolve(z_) != zpos_t::resolve(old) && !isSuppressed(NotifyZ))
        zChanged(shared_from_this(), old);
}

// Raising the minimum above the current width widens the actor through setWidth, which also
// signals the change. Lowering it never narrows the actor: from width 50, a minimum of 80 gives
// 80, and a later minimum of 30 leaves 80. setWidth itself does not enforce the minimum.
void Actor::setMinWidth(double value)
{
    minWidth_ = writeThrough(value, &Decorator::onSetMinWidth);
    if (getWidth() < getMinWidth())
        setWidth(getMinWidth());
}

void Actor::setMinHeight(double value)
{
    minHeight_ = writeThrough(value, &Decorator::onSetMinHeight);
    if (getHeight() < getMinHeight())
        setHeight(getMinHeight());
}

void Actor::setNaturalWidth(double value)
{
    naturalWidth_ = writeThrough(value, &Decorator::onSetNaturalWidth);
}

void Actor::setNaturalHeight(double value)
{
    naturalHeight_ = writeThrough(value, &Decorator::onSetNaturalHeight);
}

void Actor::applyProperties(const ActorProperties& p)
{
    setX(p.x);
    setY(p.y);
    setZ(p.z);
    setWidth(p.width);
    setHeight(p.height);
    // The minimums come after the sizes so that they have the last word: a width of 10 with a
    // minimum of 25 ends as 25 when no decorator alters it. In the other order it would stay at
    // 10.
    setMinWidth(p.minWidth);
    setMinHeight(p.minHeight);
}

void Actor::addDecorator(const Decorator& decorator)
{
    // A clone is stored, so the caller keeps its own object. The newest decorator is the last to
    // filter reads and the first to filter writes. Getters may change at once, yet no signal is
    // sent.
    decorators_.push_back(decorator.clone());
}

boost::signals2::connection Actor::connectXChanged(const ValueSignal::slot_type& slot)
{
    return xChanged.connect(slot);
}

boost::signals2::connection Actor::connectYChanged(const ValueSignal::slot_type& slot)
{
    return yChanged.connect(slot);
}

boost::signals2::connection Actor::connectZChanged(const DepthSignal::slot_type& slot)
{
    return zChanged.connect(slot);
}

boost::signals2::connection Actor::connectWidthChanged(const ValueSignal::slot_type& slot)
{
    return widthChanged.connect(slot);
}

boost::signals2::connection Actor::connectHeightChanged(const ValueSignal::slot_type& slot)
{
    return heightChanged.connect(slot);
}

boost::signals2::connection Actor::connectDamaged(const DamageSignal::slot_type& slot)
{
    return damaged.connect(slot);
}

// The result tells whether the point hit the actor, not whether anyone was told: a suppressed
// press still returns true.
bool Actor::dispatchMousePressed(double x, double y, int button)
{
    if (!hitTest(x, y))
        return false;
    if (!isSuppressed(NotifyPress))
        mousePressed(shared_from_this(), x, y, button);
    return true;
}

bool Actor::dispatchMousePressedOnTop(double x, double y, int button)
{
    if (!hitTest(x, y))
        return false;
    if (!isSuppressed(NotifyPress))
        mousePressedOnTop(shared_from_this(), x, y, button);
    return true;
}

bool Actor::dispatchMouseReleased(double x, double y, int button)
{
    if (!hitTest(x, y))
        return false;
    if (!isSuppressed(NotifyRelease))
        mouseReleased(shared_from_this(), x, y, button);
    return true;
}

bool Actor::dispatchMouseMoved(double x, double y)
{
    if (!hitTest(x, y))
        return false;
    if (!isSuppressed(NotifyMove))
        mouseMoved(shared_from_this(), x, y);
    return true;
}

void Actor::setHover(bool inside)
{
    if (inside && !hovered_) {
        if (!isSuppressed(NotifyEnter))
            mouseEntered(shared_from_this());
    } else if (!inside && hovered_) {
        if (!isSuppressed(NotifyMove))
            mouseLeft(shared_from_this());
    }
    // Updated even when the signal was suppressed, so an entry missed that way is not announced
    // later.
    hovered_ = inside;
}

void Actor::requestRedraw()
{
    if (isSuppressed(NotifyDamage))
        return;
    // Reports the area as the getters give it, with the effect of the decorators included.
    damaged(shared_from_this(), getX(), getY(), getWidth(), getHeight());
}

void Actor::suppressNotifications()
{
    suppressed_ |= NotifyX | NotifyY | NotifyZ | NotifyWidth | NotifyHeight | NotifyPress |
                   NotifyRelease | NotifyMove | NotifyDamage;
}

void Actor::resumeNotifications()
{
    // The flags are bits, not counters, so one resume ends any number of earlier suppressions.
    suppressed_ &= ~(NotifyX | NotifyY | NotifyZ | NotifyWidth | NotifyHeight | NotifyPress |
                     NotifyRelease | NotifyMove | NotifyDamage);
}

void Actor::setMetadata(const std::string& identifier, const boost::any& value)
{
    metadata_[identifier] = value;
}

boost::any Actor::getMetadata(const std::string& identifier) const
{
    const auto found = metadata_.find(identifier);
    if (found == metadata_.end())
        throw std::runtime_error("bad Actor metadata identifier");
    // A stored empty value is returned normally; only an identifier that was never set throws.
    return found->second;
}

}  // namespace quelb
