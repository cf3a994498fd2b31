/*
 * Places a scene's direct children, indexes actors' rectangles and uses that index to draw what
 * meets the damage. Two sets of signal connections drive it: one places a child again when its
 * size changes, the other updates the index and asks for a redraw. New actors wait in pending_
 * until, for one, a render registers them; before that the stage does not follow their changes.
 * The index and registrations hold bare pointers, so unregisterActor must have run by the time an
 * actor is gone.
 */
#include "render/stage.h"

#include <algorithm>
#include <cmath>

#include <boost/signals2/shared_connection_block.hpp>

#include <cairo.h>
#include <boost/make_shared.hpp>

#include "render/statusactor.h"
#include "render/surface.h"
#include "render/tween.h"

namespace quelb {

Stage::Stage(const Colour& background) : background_(background)
{
}

Stage::~Stage()
{
    // The handlers capture a bare this, and destroying a connection object does not disconnect it,
    // so each one is cut by hand.
    for (ChildEntry& entry : children_) {
        entry.widthConnection.disconnect();
        entry.heightConnection.disconnect();
    }
    for (auto& registration : registrations_)
        for (boost::signals2::connection& c : registration.second.connections)
            c.disconnect();
}

// --- children and placement ---------------------------------------------

Stage::ChildEntry Stage::makeEntry(const ActorPtr& child, const Placement& placement)
{
    ChildEntry entry;
    entry.actor = child;
    entry.placement = placement;
    // The connection is kept so that placing can block it and removal can cut it; copies of the
    // entry refer to the same connection.
    entry.widthConnection =
        child->connectWidthChanged([this](const ActorPtr& a, double) { onChildWidthChanged(a); });
    entry.heightConnection =
        child->connectHeightChanged([this](const ActorPtr& a, double) { onChildHeightChanged(a); });
    return entry;
}

void Stage::add(const ActorPtr& child, const Placement& placement)
{
    children_.push_back(makeEntry(child, placement));
    // The entry must be stored first, since the placing methods look it up by index. Width is
    // settled before placeVertically asks for the minimum height, in case that depends on it.
    const size_t index = children_.size() - 1;
    placeHorizontally(index);
    placeVertically(index);
}

void Stage::remove(const ActorPtr& child)
{
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [&](const ChildEntry& e) { return e.actor == child; });
    if (found == children_.end())
        return;
    found->widthConnection.disconnect();
    found->heightConnection.disconnect();
    // Erasing may destroy the actor, whose destructor comes back to the
    // stage: take the entry out first.
    const ChildEntry removed = *found;
    children_.erase(found);
}

bool Stage::insert(const ActorPtr& child, const ActorPtr& before, const Placement& placement)
{
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [&](const ChildEntry& e) { return e.actor == before; });
    if (found == children_.end())
        return false;
    const size_t index = static_cast<size_t>(found - children_.begin());
    children_.insert(found, makeEntry(child, placement));
    placeHorizontally(index);
    placeVertically(index);
    return true;
}

void Stage::clear()
{
    for (ChildEntry& entry : children_) {
        entry.widthConnection.disconnect();
        entry.heightConnection.disconnect();
    }
    // The actors are released when this local goes, with children_ already empty, so a destructor
    // that calls back finds no half-cleared list.
    std::vector<ChildEntry> released;
    released.swap(children_);
}

void Stage::relayout()
{
    for (size_t i = 0; i < children_.size(); ++i) {
        placeHorizontally(i);
        placeVertically(i);
    }
}

// Slots reached from the child's signals may change the children, so the
// entry's fields are copied before the first call into the actor.
void Stage::placeHorizontally(size_t index)
{
    if (index >= children_.size())
        return;
    const ActorPtr actor = children_[index].actor;
    const Placement p = children_[index].placement;
    // Without the block, setWidth could re-enter this method through onChildWidthChanged. The
    // height connection stays live, so a height that changes along with the width still leads to
    // placeVertically.
    const boost::signals2::shared_connection_block block(children_[index].widthConnection);
    // The origin cancels out, leaving the device width in scene units: 800 pixels at scale 2 and
    // origin 30 give 430 - 30 = 400.
    const double visible = deviceToSceneX(width()) - deviceToSceneX(0);
    switch (p.horizontal) {
        case 0:
            actor->setWidth(actor->getMinWidth());
            actor->setX(p.left);
            break;
        case 1:
            actor->setWidth(actor->getMinWidth());
            actor->setX((originX_ + width() / scaleX_) * 0.5 - actor->getWidth() * 0.5);
            break;
        case 2:
            actor->setWidth(actor->getMinWidth());
            // In a visible width of 400, a child 50 wide with a right margin of 10 lands at 340.
            // The width is read back in case the actor settled on another value.
            actor->setX(visible - actor->getWidth() - p.right);
            break;
        case 3:
            actor->setWidth(visible - p.left - p.right);
            actor->setX(p.left);
            break;
        default:
            break;
    }
}

// Works like placeHorizontally on the other axis, blocking only the height connection, so a width
// changed by setHeight is still handled.
void Stage::placeVertically(size_t index)
{
    if (index >= children_.size())
        return;
    const ActorPtr actor = children_[index].actor;
    const Placement p = children_[index].placement;
    const boost::signals2::shared_connection_block block(children_[index].heightConnection);
    const double visible = deviceToSceneY(height()) - deviceToSceneY(0);
    switch (p.vertical) {
        case 0:
            actor->setHeight(actor->getMinHeight());
            actor->setY(p.top);
            break;
        case 1:
            actor->setHeight(actor->getMinHeight());
            actor->setY((originY_ + height() / scaleY_) * 0.5 - actor->getHeight() * 0.5);
            break;
        case 2:
            actor->setHeight(actor->getMinHeight());
            actor->setY(visible - actor->getHeight() - p.bottom);
            break;
        case 3:
            actor->setHeight(visible - p.top - p.bottom);
            actor->setY(p.top);
            break;
        default:
            break;
    }
}

void Stage::onChildWidthChanged(const ActorPtr& actor)
{
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].actor == actor)
            return placeHorizontally(i);
}

void Stage::onChildHeightChanged(const ActorPtr& actor)
{
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].actor == actor)
            return placeVertically(i);
}

// --- transform ------------------------------------------------------------

void Stage::setScale(double scaleX, double scaleY)
{
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    // The visible size in scene units is the device size over the scale, so right-aligned and
    // stretched children depend on it.
    relayout();
}

void Stage::setOriginX(double x)
{
    const double old = originX_;
    originX_ = x;
    if (x != old) {
        relayout();
        onOriginXChanged(old);
    }
}

boost::signals2::connection Stage::connectOriginXChanged(const OriginSignal::slot_type& slot)
{
    return onOriginXChanged.connect(slot);
}

boost::signals2::connection Stage::connectOriginYChanged(const OriginSignal::slot_type& slot)
{
    return onOriginYChanged.connect(slot);
}

void Stage::applyTransform(SurfaceBase& surface)
{
    cairo_t* cr = surface.context();
    // Cairo applies the last call to coordinates first, so scaling before translating gives (scene
    // - origin) * scale. With origin 10 and scale 2, scene 15 becomes 5 and then device 10.
    if (std::fabs(scaleX_ - 1.0) >= 0.00001 || std::fabs(scaleY_ - 1.0) >= 0.00001)
        cairo_scale(cr, scaleX_, scaleY_);
    if (std::fabs(originX_) >= 0.00001 || std::fabs(originY_) >= 0.00001)
        cairo_translate(cr, -originX_, -originY_);
}

// --- registration and the index ----------------------------------------

Stage::Index::Rect Stage::currentRect(const Actor& actor)
{
    Index::Rect r;
    r.min[0] = actor.getX();
    r.min[1] = actor.getY();
    r.max[0] = r.min[0] + actor.getWidth();
    r.max[1] = r.min[1] + actor.getHeight();
    return r;
}

// The pointer is not owned, and duplicates do no harm: registerActor ignores an actor it already
// has, and unregisterActor takes out every copy.
void Stage::enqueueActor(Actor* actor)
{
    pending_.push_back(actor);
}

void Stage::registerPendingActors()
{
    std::vector<Actor*> pending;
    // Emptying pending_ first keeps the loop valid if registering an actor enqueues another, which
    // then waits for the next call.
    pending.swap(pending_);
    for (Actor* actor : pending)
        registerActor(actor);
}

void Stage::registerActor(Actor* actor)
{
    if (registrations_.count(actor))
        return;
    Registration r;
    auto geometry = [this](const ActorPtr& a, double) { onActorGeometryChanged(a); };
    r.connections[0] = actor->connectXChanged(geometry);
    r.connections[1] = actor->connectYChanged(geometry);
    r.connections[2] =
        actor->connectZChanged([this](const ActorPtr& a, const zpos_t&) { onActorZChanged(a); });
    r.connections[3] = actor->connectWidthChanged(geometry);
    r.connections[4] = actor->connectHeightChanged(geometry);
    r.connections[5] = actor->connectDamaged([this](const ActorPtr&, double x, double y, double w,
                                                    double h) { onActorDamaged(x, y, w, h); });
    r.indexed = currentRect(*actor);
    index_.Insert(r.indexed.min, r.indexed.max, actor);
    registrations_.emplace(actor, r);
}

void Stage::unregisterActor(Actor* actor)
{
    // An actor still waiting was never indexed nor drawn; it is going away
    // (often from its destructor), so it is not registered now.
    pending_.erase(std::remove(pending_.begin(), pending_.end(), actor), pending_.end());
    registerPendingActors();

    const auto found = registrations_.find(actor);
    if (found == registrations_.end())
        return;
    for (boost::signals2::connection& c : found->second.connections)
        c.disconnect();
    const Index::Rect r = found->second.indexed;
    index_.Remove(r.min, r.max, actor);
    hovered_.erase(actor);
    registrations_.erase(found);
    invalidate(r.min[0], r.min[1], r.max[0] - r.min[0], r.max[1] - r.min[1]);
}

void Stage::onActorGeometryChanged(const ActorPtr& actor)
{
    const auto found = registrations_.find(actor.get());
    if (found == registrations_.end())
        return;
    // The old rectangle comes from the registration, as the actor already reports its new one and
    // Remove needs the one used at insertion.
    const Index::Rect old = found->second.indexed;
    const Index::Rect now = currentRect(*actor);
    index_.Remove(old.min, old.max, actor.get());
    index_.Insert(now.min, now.max, actor.get());
    found->second.indexed = now;

    // Overlapping rectangles are redrawn as their union: a move from 0..10 to 5..15 damages 0..15
    // once. A jump to 100..110 damages two small areas and spares the gap. Rectangles that only
    // touch count as apart.
    const bool overlapping = old.min[0] < now.max[0] && old.max[0] > now.min[0] &&
                             old.min[1] < now.max[1] && old.max[1] > now.min[1];
    if (overlapping) {
        const double left = std::min(old.min[0], now.min[0]);
        const double top = std::min(old.min[1], now.min[1]);
        const double right = std::max(old.max[0], now.max[0]);
        const double bottom = std::max(old.max[1], now.max[1]);
        invalidate(left, top, right - left, bottom - top);
    } else {
        invalidate(old.min[0], old.min[1], old.max[0] - old.min[0], old.max[1] - old.min[1]);
        invalidate(now.min[0], now.min[1], now.max[0] - now.min[0], now.max[1] - now.min[1]);
    }
}

void Stage::onActorZChanged(const ActorPtr& actor)
{
    // The index holds no depth, and depthOrdered resolves it anew for each pass, so a redraw is
    // all that a depth change needs.
    invalidate(actor->getX(), actor->getY(), actor->getWidth(), actor->getHeight());
}

void Stage::onActorDamaged(double x, double y, double width, double height)
{
    invalidate(x, y, width, height);
}

std::vector<Actor*> Stage::depthOrdered(const std::vector<Index::Rect>& areas) const
{
    struct Candidate {
        int depth;
        Actor* actor;
    };
    std::vector<Candidate> found;
    auto collect = [&found](Actor* actor) {
        int depth = 0;
        try {
            depth = zpos_t::resolve(actor->getZ());
        } catch (const boost::bad_weak_ptr&) {
            // The actor its depth refers to is gone: order it at depth 0
            // rather than abandon the whole pass.
        }
        found.push_back({depth, actor});
        return true;
    };
    for (const Index::Rect& area : areas)
        index_.Search(area.min, area.max, collect);

    // An actor found in several areas gives equal candidates. Breaking depth ties by address puts
    // them side by side, so the loop below can drop repeats by looking only at the last actor
    // kept.
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.depth != b.depth)
            return a.depth < b.depth;
        return std::less<Actor*>()(a.actor, b.actor);
    });
    std::vector<Actor*> ordered;
    ordered.reserve(found.size());
    for (const Candidate& c : found)
        if (ordered.empty() || ordered.back() != c.actor)
            ordered.push_back(c.actor);
    return ordered;
}

std::vector<Actor*> Stage::actorsIn(double left, double top, double right, double bottom) const
{
    Index::Rect area;
    area.min[0] = left;
    area.min[1] = top;
    area.max[0] = right;
    area.max[1] = bottom;
    // Actors still waiting in pending_ are not in the index and so are missing here.
    return depthOrdered({area});
}

std::vector<boost::weak_ptr<Actor>> Stage::weakly(const std::vector<Actor*>& actors)
{
    std::vector<boost::weak_ptr<Actor>> out;
    out.reserve(actors.size());
    for (Actor* a : actors)
        out.push_back(a->weak_from_this());
    return out;
}

// --- rendering --------------------------------------------------------------

void Stage::render(SurfaceBase& surface, const std::vector<DamageRect>& damage)
{
    cairo_t* cr = surface.context();
    cairo_save(cr);
    if (statusActor_)
        statusActor_->frameStart();
    registerPendingActors();
    damagedRectangleCount_ = static_cast<int>(damage.size());
    drawTotal_ = 0;
    applyTransform(surface);
    background_.setSource(surface);
    // This fills the whole clip, so with no damage rectangles the background is still painted but
    // no actor is drawn.
    cairo_paint(cr);

    // One depth-ordered list over all rectangles, so an actor met by
    // several of them is drawn once.
    std::vector<Index::Rect> areas;
    for (const DamageRect& d : damage) {
        Index::Rect area;
        // Damage comes in device units but the index is in scene units: at scale 2 and origin 10,
        // device 40 becomes scene 30.
        area.min[0] = deviceToSceneX(d.left);
        area.min[1] = deviceToSceneY(d.top);
        area.max[0] = deviceToSceneX(d.right);
        area.max[1] = deviceToSceneY(d.bottom);
        areas.push_back(area);
    }
    // Weak references: an actor that no longer has an owner, or that is
    // destroyed while another draws, is skipped.
    for (const boost::weak_ptr<Actor>& weak : weakly(depthOrdered(areas))) {
        cairo_save(cr);
        if (const ActorPtr actor = weak.lock())
            drawTotal_ += actor->render(surface);
        cairo_restore(cr);
    }

    refreshCount_ = 0;
    cairo_restore(cr);
    cairo_surface_flush(surface.surface());
}

void Stage::renderAll(SurfaceBase& surface)
{
    render(surface, {{0.0, 0.0, width(), height()}});
}

// --- tweens -----------------------------------------------------------------

void Stage::addTween(const boost::shared_ptr<Tween>& tween)
{
    // Registers waiting actors so that changes the tween makes to them reach the index and cause
    // redraws.
    registerPendingActors();
    TweenEntry entry;
    entry.tween = tween;
    tweens_.push_back(entry);
    startTweenTimer();
}

void Stage::advanceTweens(double now)
{
    // A step may drop the last owner of the stage (closing its window, say):
    // the stage then goes once the tick is over, not under the loop below.
    const boost::shared_ptr<Stage> keepAlive = weak_from_this().lock();
    // Tweens added by a step are appended and visited in this same tick.
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        // A list keeps this reference valid while begin or step appends tweens.
        TweenEntry& e = *it;
        // The delay counts from the first tick that sees the tween, not from addTween. The test
        // below is strict: with a delay of 100 and a first tick at 1000, a tick at 1100 still
        // waits and one at 1116 starts it. Even a zero delay needs a later tick.
        if (!e.hasBase) {
            e.baseTime = now;
            e.hasBase = true;
        }
        if (!e.started && now - e.baseTime > e.tween->getDelay()) {
            e.startTime = now;
            e.started = true;
            e.tween->begin();
        }
        if (e.started) {
            const double elapsed = now - e.startTime;
            e.tween->step(elapsed);
            // Checked after the step, so the last step gets an elapsed time past the duration: for
            // 200, a tick at exactly 200 keeps the tween, and one at 216 steps it and then drops
            // it.
            if (e.tween->getDuration() < elapsed) {
                it = tweens_.erase(it);
                continue;
            }
        }
        ++it;
    }
    if (tweens_.empty())
        stopTweenTimer();
}

// --- status overlay ---------------------------------------------------------

void Stage::showStatus()
{
    if (statusActor_)
        return;
    // The stage must already be owned by a shared_ptr for shared_from_this to work.
    statusActor_ = boost::make_shared<StatusActor>(shared_from_this());
    add(statusActor_, Placement{0, 7.0, 7.0, 7.0, 7.0, 2, 2, 4});
}

// --- memory stage -----------------------------------------------------------

void MemoryStage::setSize(int width, int height)
{
    // Stored first because placement reads the size through width() and height().
    width_ = width;
    height_ = height;
    relayout();
}

}  // namespace quelb
