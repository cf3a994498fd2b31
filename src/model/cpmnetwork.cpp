#include "model/cpmnetwork.h"

#include <algorithm>

#include "model/activity.h"

void CpmNetwork::clear()
{
    activities_.clear();
    successorCount_ = 0;
    successorStart_.clear();
    edges_.clear();
    predecessorStart_.clear();
    incoming_.clear();
    inLoop_.clear();
    hasLoops_ = false;
    order_.clear();
}

void CpmNetwork::reserve(std::size_t activities)
{
    activities_.reserve(activities);
}

uint32_t CpmNetwork::add(Activity* activity)
{
    const uint32_t i = uint32_t(activities_.size());
    activities_.push_back(activity);
    activity->places().network = i;
    successorCount_ += activity->successors().size();
    return i;
}

namespace {

// How far ahead of the walk over the activities each stage of reading
// them is asked for: an activity's relationship lists, then the list of
// its successors. The activities and their lists lie spread over the heap;
// read one after the other, each would wait on memory.
constexpr uint32_t kStageAhead = 16;

void prefetch(const void* p)
{
    __builtin_prefetch(p);
}

}  // namespace

void CpmNetwork::close()
{
    const uint32_t n = uint32_t(activities_.size());
    successorStart_.assign(n + 1, 0);
    // Walked from the last activity back: a successor mostly follows its
    // predecessor in the listing, so the walk came past it a moment ago and
    // its place is still at hand. Each edge is written field by field where
    // it lies, from the back of room for every successor; what far ends not
    // added leave unused is cut from the front.
    edges_.resize(successorCount_);
    Edge* const end = edges_.data() + edges_.size();
    Edge* out = end;
    // Whether every relationship leads to a later place: the listing is
    // then in logic order, without loops, and is the order itself.
    bool forward = true;
    for (uint32_t i = n; i-- > 0;) {
        if (i >= 3 * kStageAhead)
            Activity::prefetchLinks(activities_[i - 3 * kStageAhead]);
        if (i >= 2 * kStageAhead) {
            const std::vector<Relationship>& later = activities_[i - 2 * kStageAhead]->successors();
            if (!later.empty()) {
                prefetch(later.data());
                prefetch(reinterpret_cast<const char*>(later.data() + later.size()) - 1);
            }
        }
        const Activity& a = *activities_[i];
        // Read for this activity's predecessors, which the walk comes to
        // next.
        prefetch(&a.places());
        Edge* const last = out;
        for (const Relationship& r : a.successors()) {
            const uint32_t s = indexOf(r.getSuccessor());
            if (s != kNone) {
                forward = forward && s > i;
                const schedule::BaseSpan lag = r.getLag();
                --out;
                out->predecessor = i;
                out->successor = s;
                out->lagCount = lag.count;
                out->lagUnit = int8_t(lag.unit);
                out->type = int8_t(r.getType());
            }
        }
        // Written last first.
        std::reverse(out, last);
        successorStart_[i] = uint32_t(out - edges_.data());
    }
    const std::size_t unused = std::size_t(out - edges_.data());
    if (unused > 0) {
        std::copy(out, end, edges_.data());
        for (uint32_t i = 0; i < n; ++i)
            successorStart_[i] -= uint32_t(unused);
    }
    edges_.resize(edges_.size() - unused);
    successorStart_[n] = uint32_t(edges_.size());

    predecessorStart_.assign(n + 1, 0);
    for (const Edge& e : edges_)
        ++predecessorStart_[e.successor + 1];
    for (uint32_t i = 0; i < n; ++i)
        predecessorStart_[i + 1] += predecessorStart_[i];
    // Each successor's start serves as its cursor meanwhile, and ends where
    // the next one's edges begin.
    incoming_.resize(edges_.size());
    for (const Edge& e : edges_) {
        IncomingEdge& in = incoming_[predecessorStart_[e.successor]++];
        in.predecessor = e.predecessor;
        in.lagCount = e.lagCount;
        in.lagUnit = e.lagUnit;
        in.type = e.type;
    }
    for (uint32_t i = n; i > 0; --i)
        predecessorStart_[i] = predecessorStart_[i - 1];
    predecessorStart_[0] = 0;

    // Most networks have no loop: when the order takes in every activity
    // there is none to look for.
    inLoop_.assign(n, 0);
    hasLoops_ = false;
    if (forward) {
        order_.resize(n);
        for (uint32_t i = 0; i < n; ++i)
            order_[i] = i;
        return;
    }
    orderTopologically(false);
    if (order_.size() != n) {
        findLoops();
        orderTopologically(true);
    }
}

uint32_t CpmNetwork::indexOf(const Activity* activity) const
{
    if (!activity)
        return kNone;
    // The place noted may be another network's, or left from a layout
    // since replaced: it counts only where this network holds the activity.
    const uint32_t i = activity->places().network;
    return i < activities_.size() && activities_[i] == activity ? i : kNone;
}

// Strongly connected components (Tarjan) on an explicit stack: a component
// of more than one activity, or one with a relationship to itself, is a loop.
void CpmNetwork::findLoops()
{
    const uint32_t n = uint32_t(activities_.size());
    inLoop_.assign(n, 0);
    std::vector<uint32_t> order(n, kNone), low(n, 0);
    std::vector<char> onStack(n, 0);
    std::vector<uint32_t> component;
    struct Frame {
        uint32_t activity;
        uint32_t nextEdge;
    };
    std::vector<Frame> frames;
    uint32_t counter = 0;

    const auto enter = [&](uint32_t v) {
        order[v] = low[v] = counter++;
        component.push_back(v);
        onStack[v] = 1;
        frames.push_back({v, successorStart_[v]});
    };

    for (uint32_t root = 0; root < n; ++root) {
        if (order[root] != kNone)
            continue;
        enter(root);
        while (!frames.empty()) {
            Frame& f = frames.back();
            const uint32_t v = f.activity;
            if (f.nextEdge < successorStart_[v + 1]) {
                const uint32_t w = edges_[f.nextEdge++].successor;
                if (order[w] == kNone)
                    enter(w);  // invalidates f
                else if (onStack[w])
                    low[v] = std::min(low[v], order[w]);
                continue;
            }
            if (low[v] == order[v]) {
                std::size_t first = component.size();
                while (component[--first] != v) {
                }
                bool loop = component.size() - first > 1;
                if (!loop)
                    for (uint32_t e = successorStart_[v]; e < successorStart_[v + 1]; ++e)
                        loop = loop || edges_[e].successor == v;
                for (std::size_t k = first; k < component.size(); ++k) {
                    onStack[component[k]] = 0;
                    inLoop_[component[k]] = loop ? 1 : 0;
                }
                hasLoops_ = hasLoops_ || loop;
                component.resize(first);
            }
            frames.pop_back();
            if (!frames.empty()) {
                const uint32_t parent = frames.back().activity;
                low[parent] = std::min(low[parent], low[v]);
            }
        }
    }
}

// Walks the activities in listing order and places each that is ready; one
// that becomes ready only after the walk has passed it is placed at once,
// with what it in turn makes ready behind the walk. A listing in which every
// activity comes after its predecessors is kept as it is, and others stay
// near it: the passes then walk the activities, which lie in memory in
// listing order, mostly forward instead of scattered over a layer of the
// logic.
void CpmNetwork::orderTopologically(bool anyLoop)
{
    const uint32_t n = uint32_t(activities_.size());
    order_.clear();
    std::vector<uint32_t> waiting(n, 0);
    if (anyLoop) {
        for (const Edge& e : edges_)
            if (!inLoop_[e.predecessor] && !inLoop_[e.successor])
                ++waiting[e.successor];
    } else {
        // Until loops are marked, each activity waits for all its
        // predecessors.
        for (uint32_t i = 0; i < n; ++i)
            waiting[i] = predecessorStart_[i + 1] - predecessorStart_[i];
    }
    order_.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        if (inLoop_[i] || waiting[i] != 0)
            continue;
        // order_ from `next` on doubles as the queue of what was placed but
        // has not yet made its successors ready.
        std::size_t next = order_.size();
        order_.push_back(i);
        for (; next < order_.size(); ++next) {
            const uint32_t v = order_[next];
            for (uint32_t e = successorStart_[v]; e < successorStart_[v + 1]; ++e) {
                const uint32_t s = edges_[e].successor;
                // The walk places those ahead of it when it comes to them.
                if (!inLoop_[s] && --waiting[s] == 0 && s <= i)
                    order_.push_back(s);
            }
        }
    }
}
