// A collection that keeps its children ordered by their four edges. It
// neither lays out nor draws them. Each child's edges are taken when it
// joins; a child that moves later keeps its place in the orders.
#pragma once

#include <vector>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include "render/actor.h"
#include "render/group.h"

namespace quelb {

class ShrinkWrapCollection : public Actor, public Group {
public:
    enum Edge { LeftEdge, TopEdge, RightEdge, BottomEdge };

    explicit ShrinkWrapCollection(const boost::weak_ptr<Stage>& stage) : Actor(stage) {}

    int draw(SurfaceBase&) override { return 1; }
    bool contains(double x, double y) override;
    void transform(SurfaceBase&) override {}

    // The placement is not used.
    void add(const ActorPtr& child, const Placement& placement) override;
    void remove(const ActorPtr& child) override;
    bool insert(const ActorPtr& child, const ActorPtr& before, const Placement& placement) override;
    void clear() override;

    size_t count() const { return count_; }
    // The children in ascending order of one edge; equal edges keep the
    // order in which the children joined.
    std::vector<ActorPtr> orderedBy(Edge edge) const;

private:
    struct Member {
        ActorPtr actor;
        double left, top, right, bottom;
    };
    typedef boost::multi_index_container<
        Member, boost::multi_index::indexed_by<
                    boost::multi_index::ordered_non_unique<
                        boost::multi_index::member<Member, double, &Member::left>>,
                    boost::multi_index::ordered_non_unique<
                        boost::multi_index::member<Member, double, &Member::top>>,
                    boost::multi_index::ordered_non_unique<
                        boost::multi_index::member<Member, double, &Member::right>>,
                    boost::multi_index::ordered_non_unique<
                        boost::multi_index::member<Member, double, &Member::bottom>>>>
        Members;

    static Member memberFor(const ActorPtr& child);

    Members members_;
    size_t count_ = 0;
};

}  // namespace quelb
