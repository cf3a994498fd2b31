/*
 * Stacks child actors along one axis, giving fixed children their minimum size and dividing the
 * rest among those with a positive proportion. Changes to the entries, to the box's position or
 * size, or to a child's size lead to relayout, which first derives the box's minimum size and then
 * places the children. The first pass leaves fixedMainTotal_ for the second, so their order
 * matters. totalProportion_ must match the included entries before a relayout, because both passes
 * divide by amounts taken from it.
 */
#include "render/box.h"

#include <algorithm>

#include <boost/signals2/shared_connection_block.hpp>

namespace quelb {

Box::Box(const boost::weak_ptr<Stage>& stage) : Actor(stage)
{
    connectSelf();
}

Box::Box(const ActorProperties& properties) : Actor(properties)
{
    connectSelf();
}

Box::~Box()
{
    for (Entry& e : entries_) {
        e.mainConnection.disconnect();
        e.crossConnection.disconnect();
    }
}

void Box::connectSelf()
{
    // Children's positions are computed from the box's own, so a move has to place them again. The
    // size handlers are pure virtual in this class and run only when a signal fires, not during
    // this call from the constructor.
    connectXChanged([this](const ActorPtr&, double) { relayout(); });
    connectYChanged([this](const ActorPtr&, double) { relayout(); });
    connectWidthChanged([this](const ActorPtr&, double) { onWidthChanged(); });
    connectHeightChanged([this](const ActorPtr&, double) { onHeightChanged(); });
}

int Box::draw(SurfaceBase&)
{
    return 1;
}

bool Box::contains(double x, double y)
{
    return getX() <= x && x <= getX() + getWidth() && getY() <= y && y <= getY() + getHeight();
}

void Box::transform(SurfaceBase&)
{
}

Box::Entry Box::makeEntry(const ActorPtr& child, const Placement& placement)
{
    Entry e;
    e.child = child;
    e.placement = placement;
    e.included = true;
    e.mainConnection = connectMainSizeChanged(*child);
    e.crossConnection = connectCrossSizeChanged(*child);
    return e;
}

void Box::add(const ActorPtr& child, const Placement& placement)
{
    entries_.push_back(makeEntry(child, placement));
    totalProportion_ += placement.proportion;
    relayout();
}

void Box::remove(const ActorPtr& child)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.child == child; });
    if (found == entries_.end())
        return;
    // exclude has already taken an excluded child's proportion off the total, so it must not be
    // subtracted again.
    if (found->included)
        totalProportion_ -= found->placement.proportion;
    found->mainConnection.disconnect();
    found->crossConnection.disconnect();
    const Entry removed = *found;  // the child may die with its entry
    entries_.erase(found);
    relayout();
}

bool Box::insert(const ActorPtr& child, const ActorPtr& before, const Placement& placement)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.child == before; });
    if (found == entries_.end())
        return false;
    const size_t index = static_cast<size_t>(found - entries_.begin());
    Entry e = makeEntry(child, placement);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), e);
    totalProportion_ += placement.proportion;
    relayout();
    return true;
}

void Box::clear()
{
    for (Entry& e : entries_) {
        e.mainConnection.disconnect();
        e.crossConnection.disconnect();
    }
    // Holds the children until the function returns, so any that die do so after the empty box has
    // been laid out.
    std::vector<Entry> released;
    released.swap(entries_);
    totalProportion_ = 0;
    fixedMainTotal_ = 0.0;
    relayout();
}

bool Box::exclude(const ActorPtr& child)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.child == child; });
    if (found == entries_.end() || !found->included)
        return false;
    // The size connections stay, so a resize of the excluded child still triggers a relayout,
    // which skips it.
    found->included = false;
    totalProportion_ -= found->placement.proportion;
    relayout();
    return true;
}

bool Box::include(const ActorPtr& child)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.child == child && !e.included;
    });
    if (found == entries_.end())
        return false;
    found->included = true;
    totalProportion_ += found->placement.proportion;
    relayout();
    return true;
}

void Box::relayout()
{
    updateMinimumSize();
    layoutChildren();
}

void Box::onChildSizeChanged()
{
    relayout();
}

double Box::mainExtent(size_t i) const
{
    const Entry& e = entries_[i];
    return mainMarginBefore(e.placement) + mainSize(*e.child) + mainMarginAfter(e.placement);
}

double Box::minMainExtent(size_t i) const
{
    const Entry& e = entries_[i];
    return mainMarginBefore(e.placement) + minMainSize(*e.child) + mainMarginAfter(e.placement);
}

double Box::minCrossExtent(size_t i) const
{
    const Entry& e = entries_[i];
    return crossMarginBefore(e.placement) + minCrossSize(*e.child) + crossMarginAfter(e.placement);
}

void Box::updateMinimumSize()
{
    fixedMainTotal_ = 0.0;
    double weightedUnit = 0.0;
    double crossNeed = 0.0;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].included && entries_[i].placement.proportion > 0)
            weightedUnit = std::max(weightedUnit, minMainExtent(i));

    // Stretching children together count for as much as the largest
    // minimum extent among them, shared by proportion.
    double minimumMain = 0.0;
    // Stretching children with proportions 1 and 3 and minimum extents 20 and 40 give a unit of 40
    // and shares of 10 and 30; a fixed child of 25 brings the minimum to 65.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].included)
            continue;
        const int p = entries_[i].placement.proportion;
        double share;
        if (p > 0) {
            share = weightedUnit * p / totalProportion_;
        } else {
            share = minMainExtent(i);
            fixedMainTotal_ += share;
        }
        minimumMain += share;
        crossNeed = std::max(crossNeed, minCrossExtent(i));
    }
    setMinMainSize(*this, minimumMain);
    setMinCrossSize(*this, crossNeed);
}

void Box::layoutChildren()
{
    double free = totalProportion_ != 0 ? mainSize(*this) - fixedMainTotal_ : 0.0;
    int remaining = totalProportion_;
    double position = mainPosition(*this);

    // Setting a child's geometry reaches the stage and other listeners,
    // which may change the entries: each one is copied before use.
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry e = entries_[i];
        if (!e.included)
            continue;
        Actor& child = *e.child;
        const Placement& p = e.placement;

        double size = minMainSize(child);
        double crossLength = crossMarginBefore(p) + minCrossSize(child) + crossMarginAfter(p);
        if (p.proportion > 0) {
            // Dividing what is left by the proportion still left keeps rounding errors from adding
            // up: 100 over three children of proportion 1 gives 33, 34 and 33. A minimum above the
            // share is paid for by later children: with 100 for two equal children, a first
            // minimum of 60 leaves 40.
            const double share =
                static_cast<double>(static_cast<long long>(p.proportion * free / remaining + 0.5));
            size = std::max(size, share);
            remaining -= p.proportion;
            free -= size;
        }
        const double mainPos = mainMarginBefore(p) + position;

        double crossPos = crossPosition(*this);
        switch (crossAlignment(p)) {
            case 0:
                crossPos += crossMarginBefore(p);
                break;
            case 1:
                crossPos += (crossSize(*this) - crossSize(child)) * 0.5;
                break;
            case 2:
                crossPos += crossSize(*this) - crossSize(child) - crossMarginAfter(p);
                break;
            // Fits the child between the margins: a box width of 100 with margins 5 and 10 leaves
            // 85.
            case 3:
                crossPos += crossMarginBefore(p);
                crossLength = crossSize(*this) - crossMarginBefore(p) - crossMarginAfter(p);
                break;
            default:
                break;
        }

        // A box at depth 5 puts its children at 6, 5 or 4; any other flag value leaves the child's
        // depth alone.
        if (placesAbove(p) || placesLevel(p) || placesBelow(p)) {
            const int d = zpos_t::resolve(getZ());
            child.setZ(zpos_t(placesAbove(p) ? d + 1 : placesLevel(p) ? d : d - 1));
        }

        setMainPosition(child, mainPos);
        setCrossPosition(child, crossPos);
        {
            // Without the block, the child's size signal would come back through
            // onChildSizeChanged and start a relayout inside this one. The copied entry refers to
            // the same connection, and other listeners are still notified. Positions need no block
            // because the box listens only to a child's sizes.
            const boost::signals2::shared_connection_block block(e.mainConnection);
            setMainSize(child, size);
        }
        {
            const boost::signals2::shared_connection_block block(e.crossConnection);
            setCrossSize(child, crossLength);
        }
        // Advances by the requested size, not one read back from the child: from 10, with margins
        // 2 and 3 and size 20, the child sits at 12 and the next starts at 35.
        position = mainMarginBefore(p) + size + mainMarginAfter(p) + position;
    }
}

// The slot holds a raw pointer to the box, so the returned connection must be cut before the box
// goes.
boost::signals2::connection VBox::connectMainSizeChanged(Actor& a)
{
    return a.connectHeightChanged([this](const ActorPtr&, double) { onChildSizeChanged(); });
}

boost::signals2::connection VBox::connectCrossSizeChanged(Actor& a)
{
    return a.connectWidthChanged([this](const ActorPtr&, double) { onChildSizeChanged(); });
}

}  // namespace quelb
