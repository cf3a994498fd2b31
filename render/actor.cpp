#include "render/actor.h"

#include <algorithm>
#include <stdexcept>

#include <cairo.h>
#include <glog/logging.h>

#include "render/decorator.h"
#include "render/stage.h"
#include "render/surface.h"

namespace quelb {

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
        z = ref->getZ();
    }
}

Actor::Actor(const boost::weak_ptr<Stage>& stage) : Actor(ActorProperties(stage))
{
}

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
    if (const boost::shared_ptr<Stage> stage = stage_.lock())
        stage->enqueueActor(this);
}

Actor::~Actor()
{
    if (const boost::shared_ptr<Stage> stage = stage_.lock())
        stage->unregisterActor(this);
}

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
    const ActorPtr self = shared_from_this();
    for (const auto& entry : decorated())
        entry.first->drawBefore(surface, entry.second);
    cairo_save(surface.context());
    prepare(surface);
    const int count = draw(surface);
    cairo_restore(surface.context());
    for (const auto& entry : decorated())
        entry.first->drawAfter(surface, entry.second);
    return count;
}

void Actor::prepare(SurfaceBase& surface)
{
    for (const auto& entry : decorated())
        entry.first->prepare(surface, entry.second);
    transform(surface);
}

void Actor::transform(SurfaceBase&)
{
}

bool Actor::hitTest(double x, double y)
{
    if (contains(x, y))
        return true;
    for (const auto& entry : decorated())
        if (entry.first->hitTest(entry.second, x, y))
            return true;
    return false;
}

#define QUELB_GET(name, member, filter)   \
    double Actor::name() const            \
    {                                     \
        double v = member;                \
        for (const auto& d : decorators_) \
            v = d->filter(v);             \
        return v;                         \
    }

QUELB_GET(getX, x_, onGetX)
QUELB_GET(getY, y_, onGetY)
QUELB_GET(getMinWidth, minWidth_, onGetMinWidth)
QUELB_GET(getMinHeight, minHeight_, onGetMinHeight)
QUELB_GET(getNaturalWidth, naturalWidth_, onGetNaturalWidth)
QUELB_GET(getNaturalHeight, naturalHeight_, onGetNaturalHeight)
QUELB_GET(getWidth, width_, onGetWidth)
QUELB_GET(getHeight, height_, onGetHeight)
#undef QUELB_GET

zpos_t Actor::getZ() const
{
    zpos_t z = z_;
    for (const auto& d : decorators_)
        z = d->onGetZ(z);
    return z;
}

void Actor::emitValue(ValueSignal& signal, Notification flag, double old)
{
    if (isSuppressed(flag))
        return;
    signal(shared_from_this(), old);
}

// Set filters run from the last decorator to the first.
#define QUELB_SET(name, member, filter, signal, flag)                     \
    void Actor::name(double value)                                        \
    {                                                                     \
        const double old = member;                                        \
        for (auto d = decorators_.rbegin(); d != decorators_.rend(); ++d) \
            value = (*d)->filter(value);                                  \
        member = value;                                                   \
        if (member != old)                                                \
            emitValue(signal, flag, old);                                 \
    }

QUELB_SET(setX, x_, onSetX, xChanged, NotifyX)
QUELB_SET(setY, y_, onSetY, yChanged, NotifyY)
QUELB_SET(setWidth, width_, onSetWidth, widthChanged, NotifyWidth)
QUELB_SET(setHeight, height_, onSetHeight, heightChanged, NotifyHeight)
#undef QUELB_SET

void Actor::setZ(const zpos_t& z)
{
    const zpos_t old = z_;
    zpos_t value = z;
    for (auto d = decorators_.rbegin(); d != decorators_.rend(); ++d)
        value = (*d)->onSetZ(value);
    z_ = value;
    if (zpos_t::resolve(z_) != zpos_t::resolve(old) && !isSuppressed(NotifyZ))
        zChanged(shared_from_this(), old);
}

void Actor::setMinWidth(double value)
{
    for (auto d = decorators_.rbegin(); d != decorators_.rend(); ++d)
        value = (*d)->onSetMinWidth(value);
    minWidth_ = value;
    if (getWidth() < getMinWidth())
        setWidth(getMinWidth());
}

void Actor::setMinHeight(double value)
{
    for (auto d = decorators_.rbegin(); d != decorators_.rend(); ++d)
        value = (*d)->onSetMinHeight(value);
    minHeight_ = value;
    if (getHeight() < getMinHeight())
        setHeight(getMinHeight());
}

void Actor::setNaturalWidth(double value)
{
    for (auto d = decorators_.rbegin(); d != decorators_.rend(); ++d)
        value = (*d)->onSetNaturalWidth(value);
    naturalWidth_ = value;
}

void Actor::setNaturalHeight(double value)
{
    for (auto d = decorators_.rbegin(); d != decorators_.rend(); ++d)
        value = (*d)->onSetNaturalHeight(value);
    naturalHeight_ = value;
}

void Actor::applyProperties(const ActorProperties& p)
{
    setX(p.x);
    setY(p.y);
    setZ(p.z);
    setWidth(p.width);
    setHeight(p.height);
    setMinWidth(p.minWidth);
    setMinHeight(p.minHeight);
}

void Actor::addDecorator(const Decorator& decorator)
{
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
    hovered_ = inside;
}

void Actor::requestRedraw()
{
    if (isSuppressed(NotifyDamage))
        return;
    damaged(shared_from_this(), getX(), getY(), getWidth(), getHeight());
}

void Actor::suppressNotifications()
{
    suppressed_ |= NotifyX | NotifyY | NotifyZ | NotifyWidth | NotifyHeight | NotifyPress |
                   NotifyRelease | NotifyMove | NotifyDamage;
}

void Actor::resumeNotifications()
{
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
    return found->second;
}

}  // namespace quelb
