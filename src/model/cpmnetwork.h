// The relationship network of one CPM run in dense form: activities by
// their place in the manager's listing, relationship ends as places, the
// activities caught in loops, and a topological order of all the others.
// Built once per run so the passes never look an activity up by pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Activity;
class Relationship;

class CpmNetwork {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Edge {
        uint32_t predecessor;
        uint32_t successor;
        const Relationship* relationship;
    };

    // `activities` in the manager's listing order. Relationships whose far
    // end is not among them are left out.
    explicit CpmNetwork(std::vector<Activity*> activities);
    CpmNetwork(const CpmNetwork&) = delete;
    CpmNetwork& operator=(const CpmNetwork&) = delete;

    std::size_t size() const { return activities_.size(); }
    Activity& activity(uint32_t i) const { return *activities_[i]; }
    uint32_t indexOf(const Activity* activity) const;

    // Edges of the activity's successor list (predecessor list), in list
    // order, as [first, last) positions into successorEdge (predecessorEdge).
    uint32_t firstSuccessorEdge(uint32_t i) const { return successorStart_[i]; }
    uint32_t lastSuccessorEdge(uint32_t i) const { return successorStart_[i + 1]; }
    const Edge& successorEdge(uint32_t e) const { return successorEdges_[e]; }
    uint32_t firstPredecessorEdge(uint32_t i) const { return predecessorStart_[i]; }
    uint32_t lastPredecessorEdge(uint32_t i) const { return predecessorStart_[i + 1]; }
    const Edge& predecessorEdge(uint32_t e) const { return predecessorEdges_[e]; }
    std::size_t relationshipCount() const { return successorEdges_.size(); }

    // On a cycle of relationships (a self-relationship included). Such
    // activities are never relaxed, so a loop read from a file cannot make
    // a run go on forever.
    bool inLoop(uint32_t i) const { return inLoop_[i] != 0; }
    bool hasLoops() const { return hasLoops_; }
    // Every activity not in a loop, each after all its predecessors that
    // are not in a loop (a breadth-first order from the listing order).
    const std::vector<uint32_t>& topologicalOrder() const { return order_; }

private:
    void findLoops();
    void orderTopologically();

    std::vector<Activity*> activities_;
    std::unordered_map<const Activity*, uint32_t> index_;
    std::vector<uint32_t> successorStart_;
    std::vector<Edge> successorEdges_;
    std::vector<uint32_t> predecessorStart_;
    std::vector<Edge> predecessorEdges_;
    std::vector<char> inLoop_;
    bool hasLoops_ = false;
    std::vector<uint32_t> order_;
};
