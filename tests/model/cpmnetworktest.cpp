// The order in which the passes take the activities: every activity after
// its predecessors, as near the listing order as that allows (so that the
// passes walk memory mostly forward), and activities in loops left out.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/cpmnetwork.h"
#include "schedulebuilder.h"

namespace cpmnetworktest {

namespace {

struct OrderCase {
    const char* name;
    int activities;
    std::vector<std::pair<int, int>> links;  // predecessor, successor
    std::vector<uint32_t> order;
    std::vector<uint32_t> inLoop;
};

TEST(CpmNetwork, OrdersTheLogicNearTheListing)
{
    const OrderCase cases[] = {
        {"listed in logic order", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {0, 1, 2, 3}, {}},
        // A breadth-first order would take A3 before A2.
        {"two starts, each with a successor", 4, {{1, 2}, {0, 3}}, {0, 1, 2, 3}, {}},
        {"one link backwards", 3, {{1, 0}, {0, 2}}, {1, 0, 2}, {}},
        {"a chain listed backwards", 3, {{2, 1}, {1, 0}}, {2, 1, 0}, {}},
        // A1 becomes ready only when A3 is placed, behind the walk, and
        // takes A2 with it; A4 waits for the walk.
        {"ready behind the walk", 5, {{3, 1}, {1, 2}, {0, 2}, {1, 4}}, {0, 3, 1, 2, 4}, {}},
        // A loop's links count for nothing outside it.
        {"a loop", 5, {{0, 1}, {1, 0}, {1, 2}, {3, 2}, {1, 4}}, {3, 2, 4}, {0, 1}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::ScheduleBuilder b;
        std::vector<Activity*> activities;
        for (int i = 0; i < c.activities; ++i)
            activities.push_back(b.add(wxString::Format("A%d", i), 1));
        for (const auto& [p, s] : c.links)
            b.link(activities[p], activities[s], Relationship::FinishToStart, qvtest::days(0),
                   false);
        CpmNetwork net;
        for (Activity* a : activities)
            net.add(a);
        net.close();
        EXPECT_EQ(net.topologicalOrder(), c.order);
        std::vector<uint32_t> inLoop;
        for (uint32_t i = 0; i < net.size(); ++i)
            if (net.inLoop(i))
                inLoop.push_back(i);
        EXPECT_EQ(inLoop, c.inLoop);
    }
}

// Relationships to an activity the network was not given are left out;
// the others keep their lists' order.
TEST(CpmNetwork, LeavesOutRelationshipsToActivitiesNotAdded)
{
    qvtest::ScheduleBuilder b;
    std::vector<Activity*> activities;
    for (int i = 0; i < 5; ++i)
        activities.push_back(b.add(wxString::Format("A%d", i), 1));
    const std::vector<std::pair<int, int>> links = {{0, 4}, {0, 2}, {0, 1}, {1, 4},
                                                    {1, 3}, {2, 3}, {4, 3}};
    for (const auto& [p, s] : links)
        b.link(activities[p], activities[s], Relationship::FinishToStart, qvtest::days(0), false);
    CpmNetwork net;
    for (int i = 0; i < 4; ++i)
        net.add(activities[i]);
    net.close();

    std::vector<std::vector<uint32_t>> successors(net.size());
    for (uint32_t i = 0; i < net.size(); ++i)
        for (uint32_t e = net.firstSuccessorEdge(i); e < net.lastSuccessorEdge(i); ++e) {
            EXPECT_EQ(net.successorEdge(e).predecessor, i);
            successors[i].push_back(net.successorEdge(e).successor);
        }
    const std::vector<std::vector<uint32_t>> expected = {{2, 1}, {3}, {3}, {}};
    EXPECT_EQ(successors, expected);
    EXPECT_EQ(net.relationshipCount(), 4u);
    EXPECT_EQ(net.topologicalOrder(), (std::vector<uint32_t>{0, 1, 2, 3}));
    std::vector<std::vector<uint32_t>> predecessors(net.size());
    for (uint32_t i = 0; i < net.size(); ++i)
        for (uint32_t e = net.firstPredecessorEdge(i); e < net.lastPredecessorEdge(i); ++e)
            predecessors[i].push_back(net.predecessorEdge(e).predecessor);
    EXPECT_EQ(predecessors, (std::vector<std::vector<uint32_t>>{{}, {0}, {0}, {1, 2}}));
}

// On a larger listing in no particular order: each activity outside loops
// once, after every predecessor outside loops.
TEST(CpmNetwork, OrderPlacesEveryActivityAfterItsPredecessors)
{
    qvtest::ScheduleBuilder b;
    constexpr int n = 300;
    std::vector<Activity*> activities;
    for (int i = 0; i < n; ++i)
        activities.push_back(b.add(wxString::Format("A%d", i), 1));
    // Links from a hidden logic order (i * 7 mod n) to later places in it,
    // plus one loop of three.
    std::vector<std::pair<int, int>> links;
    for (int k = 1; k < n; ++k) {
        links.push_back({(k - 1) * 7 % n, k * 7 % n});
        if (k >= 5)
            links.push_back({(k - 5) * 7 % n, k * 7 % n});
    }
    links.push_back({10, 20});
    links.push_back({20, 30});
    links.push_back({30, 10});
    for (const auto& [p, s] : links)
        b.link(activities[p], activities[s], Relationship::FinishToStart, qvtest::days(0), false);
    CpmNetwork net;
    for (Activity* a : activities)
        net.add(a);
    net.close();

    const std::vector<uint32_t>& order = net.topologicalOrder();
    std::vector<int> position(n, -1);
    for (std::size_t k = 0; k < order.size(); ++k) {
        ASSERT_EQ(position[order[k]], -1) << "placed twice: " << order[k];
        position[order[k]] = int(k);
    }
    int placed = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(position[i] == -1, net.inLoop(uint32_t(i))) << i;
        placed += position[i] == -1 ? 0 : 1;
    }
    EXPECT_EQ(std::size_t(placed), order.size());
    for (const auto& [p, s] : links)
        if (!net.inLoop(uint32_t(p)) && !net.inLoop(uint32_t(s)))
            EXPECT_LT(position[p], position[s]) << p << " -> " << s;
}

}  // namespace

}  // namespace cpmnetworktest
