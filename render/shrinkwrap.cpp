/*
 * Keeps children in one container sorted four ways, by left, top, right and bottom edge. Each
 * child enters as a snapshot of its edges, and erasing it through one order drops it from all
 * four. count_ is kept beside the container, so each change updates both.
 */
#include "render/shrinkwrap.h"

namespace quelb {

bool ShrinkWrapCollection::contains(double x, double y)
{
    return getX() <= x && x <= getX() + getWidth() && getY() <= y && y <= getY() + getHeight();
}

ShrinkWrapCollection::Member ShrinkWrapCollection::memberFor(const ActorPtr& child)
{
    const double x = child->getX();
    const double y = child->getY();
    return {child, x, y, x + child->getWidth(), y + child->getHeight()};
}

void ShrinkWrapCollection::add(const ActorPtr& child, const Placement&)
{
    members_.insert(memberFor(child));
    ++count_;
}

void ShrinkWrapCollection::remove(const ActorPtr& child)
{
    // No order is keyed by actor, so the search is linear. It removes the first match, so a child
    // added twice needs two calls.
    auto& byLeft = members_.get<0>();
    for (auto it = byLeft.begin(); it != byLeft.end(); ++it) {
        if (it->actor == child) {
            const Member removed = *it;  // the child may die with its member
            byLeft.erase(it);
            --count_;
            return;
        }
    }
}

bool ShrinkWrapCollection::insert(const ActorPtr& child, const ActorPtr& before, const Placement&)
{
    auto& byLeft = members_.get<0>();
    for (auto it = byLeft.begin(); it != byLeft.end(); ++it) {
        if (it->actor == before) {
            // The position is only a hint: the left edge still decides where the child sorts.
            byLeft.insert(it, memberFor(child));
            ++count_;
            return true;
        }
    }
    return false;
}

void ShrinkWrapCollection::clear()
{
    // The children are released with this local, after members_ is empty and count_ is zero.
    Members released;
    released.swap(members_);
    count_ = 0;
}

std::vector<ActorPtr> ShrinkWrapCollection::orderedBy(Edge edge) const
{
    std::vector<ActorPtr> out;
    out.reserve(count_);
    auto collect = [&out](const auto& index) {
        for (const Member& m : index)
            out.push_back(m.actor);
    };
    switch (edge) {
        case LeftEdge:
            collect(members_.get<0>());
            break;
        case TopEdge:
            collect(members_.get<1>());
            break;
        case RightEdge:
            collect(members_.get<2>());
            break;
        default:
            collect(members_.get<3>());
            break;
    }
    return out;
}

}  // namespace quelb
