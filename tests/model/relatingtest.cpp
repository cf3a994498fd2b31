/*
 * Exercises how an ActivityManager links activities: which links relate() refuses, how it stores
 * the others, how unrelate() takes them out, and what the relationship queries return. A stored
 * link is held twice, in the predecessor's successor list and in the successor's predecessor list,
 * so the tests check both ends. The loop test is checked on small networks, against a reachability
 * matrix under random links, on a network that already holds a loop, and on a very long chain.
 */
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "logcapture.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"

namespace relatingtest {

using namespace schedule;

namespace {

using R = Relationship;

// Builds a link without storing it. The tests hand it to the manager and also use it as the
// expected value, where type and lag count as well as the two ends.
R link(Activity* p, Activity* s, R::Type type = R::FinishToStart, BaseSpan lag = {0, Day})
{
    R r(p, s);
    r.setType(type);
    r.setLag(lag);
    return r;
}

// A manager holding the given identifiers, as tasks unless a kind is given.
class Network : public ::testing::Test {
protected:
    Activity* add(const char* id, Activity::Type type = Activity::Task)
    {
        Activity a(id, Day);
        a.setType(type);
        m.addActivity(a);
        // Links hold pointers to their ends, so the manager's own activity is looked up and
        // returned; the local one is gone when this function ends. Tests keep these pointers while
        // adding further activities.
        return m.findActivity(id);
    }

    ActivityManager m{Day};
};

}  // namespace

TEST_F(Network, RefusalsAreLoggedAndChangeNothing)
{
    Activity *a = add("A"), *b = add("B"), *c = add("C");
    ASSERT_EQ(m.relate(link(a, b), true), ActivityManager::RelateAdded);
    ASSERT_EQ(m.relate(link(b, c), true), ActivityManager::RelateAdded);

    // With A -> B -> C stored, each row breaks one rule. C -> A closes the circle A -> B -> C ->
    // A, and does so for SF as well as FS, since the loop test does not look at the type.
    const struct {
        R r;
        bool testLoops;
        ActivityManager::RelateResult result;
        const char* message;
    } refusals[] = {
        {link(a, a), true, ActivityManager::RelateSameActivity,
         "Attempt to relate an activity to itself (A)"},
        // The lag takes no part in the duplicate test.
        {link(a, b, R::FinishToStart, {3, Day}), true, ActivityManager::RelateExists,
         "Relationship already exists (A <=FS=> B)"},
        {link(c, a), true, ActivityManager::RelateLoop,
         "New Relationship would cause a loop in the schedule (C ==FS=> A)"},
        {link(c, a, R::StartToFinish), true, ActivityManager::RelateLoop,
         "New Relationship would cause a loop in the schedule (C ==SF=> A)"},
    };
    for (const auto& refusal : refusals) {
        qvtest::LogCapture log;
        EXPECT_EQ(m.relate(refusal.r, refusal.testLoops), refusal.result) << refusal.message;
        EXPECT_TRUE(log.contains(refusal.message, google::GLOG_ERROR)) << refusal.message;
    }
    // The counts are still those of the two links stored at the start, so no refused link was left
    // behind in one of the lists.
    EXPECT_EQ(a->successors().size(), 1u);
    EXPECT_TRUE(a->predecessors().empty());
    EXPECT_EQ(b->predecessors().size(), 1u);
    EXPECT_EQ(b->successors().size(), 1u);
    EXPECT_TRUE(c->successors().empty());

    // Another type between the same ends is another relationship; the loop
    // test is skipped on request.
    EXPECT_EQ(m.relate(link(a, b, R::StartToStart), true), ActivityManager::RelateAdded);
    EXPECT_EQ(m.relate(link(c, a), false), ActivityManager::RelateAdded);
    EXPECT_EQ(c->successors().back(), link(c, a));
    EXPECT_EQ(a->predecessors().back(), link(c, a));
}

TEST_F(Network, ActivitiesOfNoManagerAreRefused)
{
    Activity* a = add("A");
    // A complete activity that was never added to the manager; it is refused with the same result
    // as a null end.
    Activity stranger("X", Day);
    qvtest::LogCapture log;
    EXPECT_EQ(m.relate(link(a, &stranger), true), ActivityManager::RelateInvalidActivity);
    EXPECT_EQ(m.relate(link(nullptr, a), true), ActivityManager::RelateInvalidActivity);
    EXPECT_EQ(log.count(google::GLOG_ERROR), 2u);
    EXPECT_TRUE(a->successors().empty());
    EXPECT_TRUE(a->predecessors().empty());
    EXPECT_TRUE(stranger.predecessors().empty());
}

// A link that starts at a hammock is stored the other way round, with its type mirrored so that
// the same ends stay joined. H -> T as FS joins H's finish to T's start; seen from T that is start
// to finish, so T -> H is stored as SF. SS and FF read the same in both directions, and the lag of
// 2 days is kept.
TEST_F(Network, HammocksEndUpAsSuccessors)
{
    Activity *h = add("H", Activity::Hammock), *t = add("T"), *u = add("U");
    const struct {
        Activity* other;
        R::Type given;
        R::Type stored;
    } cases[] = {
        {t, R::FinishToStart, R::StartToFinish},
        {t, R::StartToFinish, R::FinishToStart},
        {u, R::StartToStart, R::StartToStart},
        {u, R::FinishToFinish, R::FinishToFinish},
    };
    for (const auto& c : cases) {
        qvtest::LogCapture log;
        ASSERT_EQ(m.relate(link(h, c.other, c.given, {2, Day}), true),
                  ActivityManager::RelateAdded);
        // Hammocks lead nowhere, so the type is reported before turning.
        EXPECT_TRUE(log.contains(
            "Invalid relationship type H -> " + std::string(c.other->getId().utf8_str()) + ".",
            google::GLOG_ERROR));
        const R stored = link(c.other, h, c.stored, {2, Day});
        EXPECT_EQ(c.other->successors().back(), stored);
        EXPECT_EQ(h->predecessors().back(), stored);
    }
    // All four links went in turned, so the hammock has predecessors only and the tasks successors
    // only.
    EXPECT_TRUE(h->successors().empty());
    EXPECT_TRUE(t->predecessors().empty());
    // The turned link is what the duplicate test sees.
    EXPECT_EQ(m.relate(link(t, h, R::StartToFinish), true), ActivityManager::RelateExists);
}

TEST_F(Network, TypesTheRulesRefuseAreReportedButStored)
{
    // A start milestone has no finish for FF to attach to, yet relate() still returns RelateAdded:
    // a bad type is an error in the log, not a refusal.
    Activity *t = add("T"), *s = add("S", Activity::StartMilestone);
    qvtest::LogCapture log;
    EXPECT_EQ(m.relate(link(t, s, R::FinishToFinish), true), ActivityManager::RelateAdded);
    EXPECT_TRUE(log.contains("Invalid relationship type T -> S.", google::GLOG_ERROR));
    EXPECT_EQ(t->successors().size(), 1u);
    // Without this the error from the FF link would still be there and the check for an empty log
    // would fail.
    log.clear();
    EXPECT_EQ(m.relate(link(t, s, R::FinishToStart), true), ActivityManager::RelateAdded);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Network, UnrelateRemovesBothCopies)
{
    Activity *a = add("A"), *b = add("B");
    m.relate(link(a, b), true);
    m.relate(link(a, b, R::FinishToFinish), true);

    // Removal matches the whole link, lag included, whereas the duplicate test in relate() ignores
    // the lag.
    EXPECT_FALSE(m.unrelate(link(a, b, R::FinishToStart, {1, Day})));  // lag differs
    EXPECT_TRUE(m.unrelate(link(a, b)));
    // The FF link between the same two activities must survive the removal of the FS link, in both
    // lists.
    EXPECT_EQ(a->successors(), std::vector<R>{link(a, b, R::FinishToFinish)});
    EXPECT_EQ(b->predecessors(), std::vector<R>{link(a, b, R::FinishToFinish)});
    EXPECT_FALSE(m.unrelate(link(a, b)));

    // A list's own element may be handed in.
    EXPECT_TRUE(m.unrelate(a->successors()[0]));
    EXPECT_TRUE(a->successors().empty());
    EXPECT_TRUE(b->predecessors().empty());

    // One null end is enough: the call returns false and logs an error.
    qvtest::LogCapture log;
    EXPECT_FALSE(m.unrelate(link(a, nullptr)));
    EXPECT_TRUE(log.contains(
        "Could not delete relationship due to NULL activities in relationship. Predecessor: ",
        google::GLOG_ERROR));
}

TEST_F(Network, Queries)
{
    Activity *a = add("A"), *b = add("B"), *c = add("C"), *d = add("D");
    m.relate(link(a, b), true);
    m.relate(link(b, c), true);
    m.relate(link(d, a, R::StartToStart), true);

    std::vector<R> within;
    relationshipsWithin({a, b}, within);
    EXPECT_EQ(within, std::vector<R>{link(a, b)});
    within.clear();
    // The result follows the order of the activities handed in, and the second b adds no second
    // copy. The link from d to a is left out in both calls because d is not in the list.
    relationshipsWithin({c, b, a, b}, within);
    EXPECT_EQ(within, (std::vector<R>{link(b, c), link(a, b)}));

    EXPECT_TRUE(m.areRelated(a, b));
    EXPECT_TRUE(m.areRelated(b, a));
    EXPECT_FALSE(m.areRelated(a, c));
    EXPECT_FALSE(m.areRelated(a, a));

    // Each activity contributes its successors and then its predecessors. The link a -> b
    // therefore appears twice, once for each of its ends, and callers must expect such repeats.
    EXPECT_EQ(relationshipsOfActivities({a, b}),
              (std::vector<R>{link(a, b), link(d, a, R::StartToStart), link(b, c), link(a, b)}));
    EXPECT_EQ(relationshipsOfActivity(b), (std::vector<R>{link(b, c), link(a, b)}));

    EXPECT_TRUE(hasRelationship(a, b, R::FinishToStart));
    EXPECT_FALSE(hasRelationship(a, b, R::StartToStart));
    EXPECT_FALSE(hasRelationship(nullptr, b, R::FinishToStart));
    EXPECT_EQ(findRelationship(a, b, R::FinishToStart), link(a, b));
    // A link that is not found comes back as a default-constructed Relationship, so a caller has
    // to compare with that.
    EXPECT_EQ(findRelationship(a, b, R::StartToStart), R());
    EXPECT_EQ(findRelationship(nullptr, b, R::FinishToStart), R());
}

TEST_F(Network, LoopTestAgreesWithTransitiveClosure)
{
    // Reference: the closure matrix of the links stored so far.
    constexpr int n = 9;
    std::vector<Activity*> nodes;
    for (int i = 0; i < n; ++i)
        nodes.push_back(add(wxString::Format("N%d", i).utf8_str()));
    // reach[i][j] is true when a path of stored links leads from i to j. Types are left out,
    // because any type counts for a loop.
    bool reach[n][n] = {};
    // The fixed seed makes each run draw the same links, so a failure can be repeated.
    std::mt19937 random(11);
    for (int step = 0; step < 300; ++step) {
        const int p = int(random() % n), s = int(random() % n);
        const auto type = R::Type(random() % 4);
        const auto result = m.relate(link(nodes[p], nodes[s], type), true);
        if (p == s) {
            EXPECT_EQ(result, ActivityManager::RelateSameActivity);
            continue;
        }
        if (result == ActivityManager::RelateExists)
            continue;
        // Linking p -> s closes a loop exactly when s already reaches p. Self links and duplicates
        // were dealt with above, so the matrix alone decides here.
        ASSERT_EQ(result == ActivityManager::RelateLoop, reach[s][p]) << p << " -> " << s;
        if (result != ActivityManager::RelateAdded)
            continue;
        // The new link joins whatever reaches p to whatever s reaches. With 0 -> 1 stored, adding
        // 1 -> 2 sets reach[1][2] and also reach[0][2]. Updating in place is sound because s does
        // not reach p, so the entries read here do not change during the pass.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if ((i == p || reach[i][p]) && (j == s || reach[s][j]))
                    reach[i][j] = true;
    }
}

TEST_F(Network, LoopsAlreadyStoredDoNotTrapTheSearch)
{
    Activity *a = add("A"), *b = add("B"), *c = add("C"), *d = add("D");
    // Loop tests are switched off so that the circle b -> c -> b can be stored, with d hanging off
    // c.
    m.relate(link(b, c), false);
    m.relate(link(c, b), false);
    m.relate(link(c, d), false);
    // The search from b goes round b and c without finding a; it ends only if visited activities
    // are not entered again. In the next check it must still leave the circle to reach d.
    EXPECT_FALSE(m.wouldCreateLoop(a, b));
    EXPECT_TRUE(m.wouldCreateLoop(d, b));
    EXPECT_EQ(m.relate(link(a, b), true), ActivityManager::RelateAdded);
}

// With 100000 activities in a row, a search that called itself once per link could exhaust the
// stack.
TEST(Relating, LongChainsAreWalkedWithoutRecursion)
{
    constexpr int n = 100000;
    ActivityManager m(Day);
    std::vector<Activity*> chain;
    chain.reserve(n);
    for (int i = 0; i < n; ++i) {
        m.addActivity(Activity(wxString::Format("A%d", i), Day));
        chain.push_back(m.findActivity(wxString::Format("A%d", i)));
    }
    // Linking from front to back keeps each loop test short, since the new successor has no
    // successors yet.
    for (int i = 0; i + 1 < n; ++i)
        ASSERT_EQ(m.relate(link(chain[i], chain[i + 1]), true), ActivityManager::RelateAdded);

    // The search starts at the proposed successor: here it walks the whole chain, while in the
    // next check it starts at the last activity and has nowhere to go.
    EXPECT_TRUE(m.wouldCreateLoop(chain.back(), chain.front()));
    EXPECT_FALSE(m.wouldCreateLoop(chain.front(), chain.back()));
    EXPECT_EQ(m.relate(link(chain.back(), chain.front()), true), ActivityManager::RelateLoop);
    std::unordered_set<const Activity*> visited;
    // The target comes first and the start second. Beginning at chain[6], the search cannot get
    // back to chain[5] and visits everything from 6 to 99999, which is n - 6 = 99994 activities,
    // the start included.
    EXPECT_FALSE(ActivityManager::reachesBySuccessors(chain[5], chain[6], visited));
    EXPECT_EQ(visited.size(), size_t(n - 6));
}

}  // namespace relatingtest
