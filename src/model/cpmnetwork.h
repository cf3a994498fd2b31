// The relationship network of one CPM run in dense form: activities by
// their place in the manager's listing, relationship ends as places, the
// activities caught in loops, and a topological order of all the others.
// Built once per run, in one walk over the activities, so that the passes
// never look an activity up by its address. Each added activity notes its
// place (Activity::places().network), so that a relationship's far end is
// found by reading it rather than through a table of addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "calendar/baseunit.h"
#include "model/runarray.h"

class Activity;
class Relationship;

class CpmNetwork {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // The type and lag are copied, so that the passes read the edges alone
    // and not the relationships stored in the activities. The unit and the
    // type take a byte each: a first run writes and reads every edge once
    // or twice, and the fewer bytes the fewer fresh pages and misses.
    struct Edge {
        uint32_t predecessor;
        uint32_t successor;
        int32_t lagCount;
        int8_t lagUnit;  // schedule::BaseUnit
        int8_t type;     // Relationship::Type
        schedule::BaseSpan lag() const { return {lagCount, schedule::BaseUnit(lagUnit)}; }
    };

    CpmNetwork() = default;
    CpmNetwork(const CpmNetwork&) = delete;
    CpmNetwork& operator=(const CpmNetwork&) = delete;

    // Empties the network and keeps the storage.
    void clear();
    void reserve(std::size_t activities);
    // Appends the activity and notes its place in it; returns the place.
    uint32_t add(Activity* activity);
    // After the last add: takes in the successor relationships of every
    // activity (a relationship whose far end was not added is left out),
    // finds the loops and orders the rest.
    void close();

    std::size_t size() const { return activities_.size(); }
    Activity& activity(uint32_t i) const { return *activities_[i]; }
    // The place of an activity; kNone when it was not added.
    uint32_t indexOf(const Activity* activity) const;

    // Edges of the activity's successor list, in list order, as [first,
    // last) positions for successorEdge.
    uint32_t firstSuccessorEdge(uint32_t i) const { return successorStart_[i]; }
    uint32_t lastSuccessorEdge(uint32_t i) const { return successorStart_[i + 1]; }
    const Edge& successorEdge(uint32_t e) const { return edges_[e]; }
    // The same relationships grouped by successor, for each activity in the
    // order of its predecessors' places (the passes relax an activity's
    // predecessors in an order that cannot change its dates).
    // They are kept apart, in the order they are read, as what the forward
    // pass reads of them.
    struct IncomingEdge {
        uint32_t predecessor;
        int32_t lagCount;
        int8_t lagUnit;  // schedule::BaseUnit
        int8_t type;     // Relationship::Type
        schedule::BaseSpan lag() const { return {lagCount, schedule::BaseUnit(lagUnit)}; }
    };
    uint32_t firstPredecessorEdge(uint32_t i) const { return predecessorStart_[i]; }
    uint32_t lastPredecessorEdge(uint32_t i) const { return predecessorStart_[i + 1]; }
    const IncomingEdge& predecessorEdge(uint32_t e) const { return incoming_[e]; }
    std::size_t relationshipCount() const { return edges_.size(); }

    // On a cycle of relationships (a self-relationship included). Such
    // activities are never relaxed, so a loop read from a file cannot make
    // a run go on forever.
    bool inLoop(uint32_t i) const { return inLoop_[i] != 0; }
    bool hasLoops() const { return hasLoops_; }
    // Every activity not in a loop, each after all its predecessors that
    // are not in a loop, as near the listing order as that allows.
    const std::vector<uint32_t>& topologicalOrder() const { return order_; }

private:
    void findLoops();
    // `anyLoop`: whether findLoops has marked activities to leave out.
    void orderTopologically(bool anyLoop);

    std::vector<Activity*> activities_;
    // The successor relationships of the activities added so far.
    std::size_t successorCount_ = 0;
    std::vector<uint32_t> successorStart_;
    RunArray<Edge> edges_;
    std::vector<uint32_t> predecessorStart_;
    RunArray<IncomingEdge> incoming_;
    std::vector<char> inLoop_;
    bool hasLoops_ = false;
    std::vector<uint32_t> order_;
};
