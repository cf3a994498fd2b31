/*
 * Tests the cost account tree kept by ActivityManager: how accounts are added, changed, removed
 * and replaced, and how money moves through them. Accounts are linked twice, by a parent id in the
 * child and by a list of child ids in the parent, and several tests rely on the two disagreeing.
 * Amounts arrive in two ways: added to one account and carried up through the parents, or
 * recomputed from the charged activities. The tree() helper turns the structure into one string
 * for comparison, while budgets and billed amounts are checked separately, and charge() adds
 * activities with a chosen cost and progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "logcapture.h"
#include "model/activitymanager.h"

namespace costaccountstest {

using namespace schedule;
using boost::posix_time::time_from_string;

namespace {

// "id:description:parent:[children]" per account, in list order.
std::string tree(const ActivityManager& m)
{
    // Amounts are left out of the string, so a test that cares about them has to ask
    // getCostAccount. Each account ends with a space, including the last, which the expected
    // strings must match.
    std::vector<TreeAccount> accounts;
    m.listCostAccounts(accounts);
    std::string out;
    for (const TreeAccount& a : accounts) {
        out += std::to_string(a.id) + ":" + a.description.ToStdString() + ":" +
               std::to_string(a.parentId) + ":[";
        for (std::size_t i = 0; i < a.children.size(); ++i)
            out += (i ? "," : "") + std::to_string(a.children[i]);
        out += "] ";
    }
    return out;
}

// The child list is taken as given and not matched against any parent id, which lets the tests
// build trees whose links contradict each other.
TreeAccount account(int32_t id, int32_t parent, std::vector<int32_t> children = {})
{
    TreeAccount a(0.0, "Account " + std::to_string(id), id, parent);
    a.children = std::move(children);
    return a;
}

// A charged activity: `percent` of it done when started, all of it when
// finished; billed as given, or (unless given) its total when finished.
void charge(ActivityManager& m, const char* id, int32_t account, double cost, double percent,
            double billed = 0)
{
    Activity a(id, Day);
    a.setCurrentStart(time_from_string("2024-06-03 08:00:00"));
    a.setDuration({4, Day});
    a.setAtCompletionDuration({4, Day});
    a.setCostAccount(account);
    // The dates and the cost are set in stages: progress first, then the total cost, so the cost
    // meets an activity whose state is already final.
    if (percent >= 100) {
        a.setActualStart(a.currentStart());
        a.setActualFinish(time_from_string("2024-06-07 08:00:00"));
    } else if (percent > 0) {
        a.setActualStart(a.currentStart());
        a.setPercentComplete(percent);
    }
    a.setTotalCost(cost);
    // Zero means that no explicit amount is set, and the billed amount is left to follow the
    // activity's progress.
    if (billed > 0)
        a.setBilled(billed, true);
    // A failed ASSERT leaves this helper only, not the test that called it, so the test would go
    // on with the activity missing.
    ASSERT_TRUE(m.addActivity(a));
}

// A new schedule holds account 0 alone, with parent -1 and no children.
const std::string kNew = "0:Total Project:-1:[] ";

}  // namespace

TEST(CostAccounts, ANewScheduleHasTheRootAlone)
{
    const ActivityManager m(Day);
    EXPECT_EQ(tree(m), kNew);
    // The next id is 2 although just 0 is in use, because 1 is taken by the account that arrives
    // with the first addition under the root.
    EXPECT_EQ(m.nextAccountId(), 2);
    EXPECT_EQ(m.defaultAccountId(), 0);
    // An unknown id yields a record with id -1 instead of an error. The parent is no sign of
    // failure, since the root has parent -1 too.
    const TreeAccount missing = m.getCostAccount(99);
    EXPECT_EQ(missing.id, -1);
    EXPECT_EQ(missing.parentId, -1);
    EXPECT_FALSE(m.hasCostAccount(99));
    EXPECT_TRUE(m.hasCostAccount(0));
}

TEST(CostAccounts, TheFirstAccountUnderTheRootBringsMiscProject)
{
    ActivityManager m(Day);
    // The amounts are booked before any other account exists, so that there is something for
    // account 1 to take over.
    m.addToAccountBudget(0, 30);
    m.addToAccountBilled(0, 7);
    ASSERT_TRUE(m.addCostAccount(0, "Category 1", 0));
    EXPECT_EQ(tree(m), "0:Total Project:-1:[1,2] 1:Misc - Project:0:[] 2:Category 1:0:[] ");
    EXPECT_EQ(m.nextAccountId(), 3);
    // From here on the default is account 1 and no longer the root.
    EXPECT_EQ(m.defaultAccountId(), 1);
    // It starts with the root's amounts.
    EXPECT_EQ(m.getCostAccount(1).budget, 30);
    EXPECT_EQ(m.getCostAccount(1).billed, 7);

    // Account 1 is brought in once: the second addition under the root simply takes the next id. A
    // parent that does not exist, 42, does not fail the call either; the account becomes top-level
    // with parent -1, keeps its budget of 2, and no child list mentions it.
    m.addCostAccount(5, "Category 2", 0);
    m.addCostAccount(1, "Sub", 2);
    m.addCostAccount(2, "Orphan", 42);
    EXPECT_EQ(tree(m),
              "0:Total Project:-1:[1,2,3] 1:Misc - Project:0:[] 2:Category 1:0:[4] "
              "3:Category 2:0:[] 4:Sub:2:[] 5:Orphan:-1:[] ");
    EXPECT_EQ(m.getCostAccount(5).budget, 2);
    EXPECT_EQ(m.nextAccountId(), 6);
}

TEST(CostAccounts, AddOrUpdateChangesOneAccountOnly)
{
    ActivityManager m(Day);
    // An id of -1 matches no account, so a new one is made and its id is written back into the
    // record. Unlike addCostAccount, this neither adds account 1 nor enters the new id in the
    // root's child list.
    TreeAccount added = account(-1, 0);
    ASSERT_TRUE(m.addOrUpdateCostAccount(added));
    EXPECT_EQ(added.id, 2);
    EXPECT_EQ(tree(m), kNew + "2:Account -1:0:[] ");
    EXPECT_EQ(m.nextAccountId(), 3);

    // For an existing account the description and the amounts are taken over, while the parent 17
    // and the child 9 are ignored: the links stay as they were.
    TreeAccount root(5, "Whole Job", 0, 17);
    root.billed = 3;
    root.children = {9};
    m.addOrUpdateCostAccount(root);
    EXPECT_EQ(tree(m), "0:Whole Job:-1:[] 2:Account -1:0:[] ");
    EXPECT_EQ(m.getCostAccount(0).budget, 5);
    EXPECT_EQ(m.getCostAccount(0).billed, 3);
    EXPECT_EQ(m.nextAccountId(), 3);

    // The unknown id 40 is not kept; the account gets the next free id, 3. Its own parent and
    // child list are stored as given, but account 2 does not learn of its new child.
    TreeAccount unknown = account(40, 2, {7});
    m.addOrUpdateCostAccount(unknown);
    EXPECT_EQ(unknown.id, 3);
    EXPECT_EQ(tree(m), "0:Whole Job:-1:[] 2:Account -1:0:[] 3:Account 40:2:[7] ");
}

TEST(CostAccounts, RemovalTakesOneAccountAndLeavesTheLinks)
{
    ActivityManager m(Day);
    m.addCostAccount(0, "Category 1", 0);
    // Names must match exactly, in case and in trailing spaces, and an unknown id is refused as
    // well.
    EXPECT_FALSE(m.removeCostAccount(wxString("misc - project")));
    EXPECT_FALSE(m.removeCostAccount(wxString("Misc - Project ")));
    EXPECT_FALSE(m.removeCostAccount(7));
    EXPECT_EQ(tree(m), "0:Total Project:-1:[1,2] 1:Misc - Project:0:[] 2:Category 1:0:[] ");

    // The root still lists 1 and the default still points to it after the account is gone.
    EXPECT_TRUE(m.removeCostAccount(1));
    EXPECT_EQ(tree(m), "0:Total Project:-1:[1,2] 2:Category 1:0:[] ");
    EXPECT_EQ(m.defaultAccountId(), 1);
    // The id -1 stands for the default account. That one was just removed, so the booking fails
    // and the root does not receive the amount in its place.
    EXPECT_FALSE(m.addToAccountBudget(-1, 10));
    EXPECT_EQ(m.getCostAccount(0).budget, 0);

    EXPECT_TRUE(m.removeCostAccount(wxString("Category 1")));
    EXPECT_EQ(tree(m), "0:Total Project:-1:[1,2] ");
    // Ids of removed accounts are not handed out again.
    EXPECT_EQ(m.nextAccountId(), 3);
}

TEST(CostAccounts, AmountsClimbToTheRoot)
{
    ActivityManager m(Day);
    m.addCostAccount(0, "Category 1", 0);
    m.addCostAccount(0, "Sub", 2);
    // Booked on the default account 1, the ten also reaches its parent, the root.
    ASSERT_TRUE(m.addToAccountBudget(-1, 10));
    EXPECT_EQ(m.getCostAccount(1).budget, 10);
    EXPECT_EQ(m.getCostAccount(0).budget, 10);

    // The path is 3, 2, 0; account 1 is a sibling of 2 and stays untouched.
    ASSERT_TRUE(m.addToAccountBilled(3, 4));
    for (int32_t id : {3, 2, 0})
        EXPECT_EQ(m.getCostAccount(id).billed, 4) << id;
    EXPECT_EQ(m.getCostAccount(1).billed, 0);

    const std::string before = tree(m);
    // An unknown account fails before anything is booked, so the root keeps its ten.
    EXPECT_FALSE(m.addToAccountBudget(99, 5));
    EXPECT_EQ(m.getCostAccount(0).budget, 10);

    // A top-level account continues at the default account.
    m.addCostAccount(0, "Loose", -1);
    // The one goes to 4, then to the default account 1, then to the root, which makes 10 + 1 = 11
    // in the last two.
    ASSERT_TRUE(m.addToAccountBudget(4, 1));
    for (int32_t id : {4, 1, 0})
        EXPECT_EQ(m.getCostAccount(id).budget, id == 4 ? 1 : 11) << id;
}

TEST(CostAccounts, CostToCompleteCountsWhatRemains)
{
    ActivityManager m(Day);
    m.addCostAccount(0, "Category 1", 0);
    m.addCostAccount(0, "Sub", 2);
    // A quarter of 1000 is done, which leaves 750; the finished A2 adds nothing.
    charge(m, "A1", 2, 1000, 25);
    charge(m, "A2", 2, 500, 100);
    EXPECT_DOUBLE_EQ(m.costToComplete(2), 750);

    // Account 2 includes its child 3, so it rises to 750 + 200 = 950. Half of 80 on account 1
    // brings the root to 990. A5 names no account and is left out of the root as well, and an
    // unknown account costs 0.
    charge(m, "A3", 3, 200, 0);
    charge(m, "A4", 1, 80, 50);
    charge(m, "A5", -1, 999, 0);
    EXPECT_DOUBLE_EQ(m.costToComplete(3), 200);
    EXPECT_DOUBLE_EQ(m.costToComplete(2), 950);
    EXPECT_DOUBLE_EQ(m.costToComplete(0), 990);
    EXPECT_DOUBLE_EQ(m.costToComplete(42), 0);
}

TEST(CostAccounts, RecomputedTotalsRollUpThroughTheChildren)
{
    ActivityManager m(Day);
    m.addCostAccount(0, "Category 1", 0);
    m.addCostAccount(0, "Sub", 2);
    m.addCostAccount(0, "Subsub", 3);
    // A stray top-level account after the root rolls up on its own and
    // leaves the root's tree whole.
    m.addCostAccount(0, "Loose", -1);
    // This booking climbs through 3 and 2 to the root, so stale amounts sit on the whole path
    // before the recomputation.
    m.addToAccountBudget(4, 12345);  // recomputing starts from zero
    charge(m, "A1", 4, 100, 0, 10);
    charge(m, "A2", 3, 50, 0, 5);
    charge(m, "A3", 1, 7, 100);  // finished: billed its total
    charge(m, "A4", -1, 999, 0, 999);
    charge(m, "A5", 5, 30, 0, 3);

    // Traced upwards: account 4 holds 100, account 3 adds its own 50 to make 150, account 2 passes
    // that on, and the root adds the 7 of account 1 for 157. Billed runs the same way: 10, 15, 15,
    // then 22. Account 5 keeps its 30 outside the root, and A4, charged to no account, appears
    // nowhere.
    m.recomputeCostAccountTotals();
    const struct {
        int32_t id;
        double budget;
        double billed;
    } expected[] = {{0, 157, 22}, {1, 7, 7}, {2, 150, 15}, {3, 150, 15}, {4, 100, 10}, {5, 30, 3}};
    for (const auto& e : expected) {
        EXPECT_DOUBLE_EQ(m.getCostAccount(e.id).budget, e.budget) << e.id;
        EXPECT_DOUBLE_EQ(m.getCostAccount(e.id).billed, e.billed) << e.id;
    }
    // The project totals are the root's figures, without the stray account.
    EXPECT_DOUBLE_EQ(m.projectBudgetTotal(), 157);
    EXPECT_DOUBLE_EQ(m.projectBilledTotal(), 22);
}

TEST(CostAccounts, ReportFigures)
{
    ActivityManager m(Day);
    charge(m, "A1", 0, 0, 0);
    charge(m, "A2", 0, 0, 25);
    charge(m, "A3", 0, 0, 100);
    charge(m, "A4", 0, 0, 100);
    // The activity without progress counts in the total but in neither of the other two figures.
    EXPECT_EQ(m.activityCount(), 4u);
    EXPECT_EQ(m.finishedActivityCount(), 2u);
    EXPECT_EQ(m.inProgressActivityCount(), 1u);

    m.removeCostAccount(0);
    // The capture has to exist before the calls whose messages it should see. With the root gone
    // the totals fall back to 0 and an error is logged.
    qvtest::LogCapture log;
    EXPECT_EQ(m.projectBudgetTotal(), 0);
    EXPECT_EQ(m.projectBilledTotal(), 0);
    EXPECT_TRUE(log.contains("Couldn't find the default Cost Account.", google::GLOG_ERROR));
}

TEST(CostAccounts, SetAndListReplaceTheWholeTree)
{
    ActivityManager m(Day);
    m.addCostAccount(0, "Category 1", 0);
    std::vector<TreeAccount> accounts = {account(0, -1, {5}), account(5, 0)};
    accounts[1].billed = 2.5;
    // The second argument becomes the next free id as given. The default id is not part of the
    // replacement and stays 1, though the new list has no such account.
    ASSERT_TRUE(m.setCostAccounts(accounts, 9));
    EXPECT_EQ(tree(m), "0:Account 0:-1:[5] 5:Account 5:0:[] ");
    EXPECT_EQ(m.getCostAccount(5).billed, 2.5);
    EXPECT_EQ(m.nextAccountId(), 9);
    EXPECT_EQ(m.defaultAccountId(), 1);

    // The vector starts with an unrelated account to show that listing replaces its contents and
    // does not append.
    std::vector<TreeAccount> listed = {account(77, -1)};
    m.listCostAccounts(listed);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].id, 5);
}

// Account lists read from damaged files: each walk ends, reports the fault,
// and counts every account once.
TEST(CostAccounts, MalformedTreesAreReportedNotLoopedOver)
{
    {
        // 2 and 3 are each other's parent and child; the default is 2.
        ActivityManager m(Day);
        m.setCostAccounts({account(0, -1, {2}), account(2, 3, {3}), account(3, 2, {2})}, 4);
        m.setDefaultAccountId(2);
        charge(m, "A1", 2, 100, 0, 1);
        charge(m, "A2", 3, 10, 0, 1);
        qvtest::LogCapture log;
        // The five goes to 2 and then to its parent 3, whose parent 2 has been visited already.
        // The climb stops there and returns false, but the amounts booked so far remain and the
        // root gets nothing.
        EXPECT_FALSE(m.addToAccountBudget(-1, 5));
        EXPECT_EQ(m.getCostAccount(2).budget, 5);
        EXPECT_EQ(m.getCostAccount(3).budget, 5);
        EXPECT_EQ(m.getCostAccount(0).budget, 0);
        EXPECT_TRUE(log.contains("loop", google::GLOG_ERROR));

        log.clear();
        // costToComplete goes by parent ids: 2 and 3 name each other, so they are counted once
        // each for 110, and neither leads to 0. Recomputing goes by child lists, and there the
        // root does reach 2, so it gets the 110.
        EXPECT_DOUBLE_EQ(m.costToComplete(2), 110);
        EXPECT_DOUBLE_EQ(m.costToComplete(0), 0);
        m.recomputeCostAccountTotals();
        EXPECT_DOUBLE_EQ(m.getCostAccount(0).budget, 110);
        EXPECT_DOUBLE_EQ(m.getCostAccount(2).budget, 110);
        // Account 2 was already counted when 3 lists it as a child, so 3 keeps just its own ten.
        EXPECT_DOUBLE_EQ(m.getCostAccount(3).budget, 10);
        EXPECT_TRUE(log.contains("twice", google::GLOG_ERROR));
    }
    {
        // The root is its own parent and child; a child listed twice.
        ActivityManager m(Day);
        m.setCostAccounts({account(0, 0, {0, 4, 4}), account(4, 0)}, 5);
        m.setDefaultAccountId(4);
        charge(m, "A1", 4, 100, 0);
        charge(m, "A2", 0, 1, 0);
        // Each account counts once, 100 + 1, in spite of the repeated child and the root's link to
        // itself.
        EXPECT_DOUBLE_EQ(m.costToComplete(0), 101);
        // Reaching account 0 ends the climb successfully even though it names itself as parent, so
        // it receives the five once.
        EXPECT_TRUE(m.addToAccountBudget(-1, 5));
        EXPECT_EQ(m.getCostAccount(0).budget, 5);
        // No account has parent -1, so nothing rolls up.
        m.recomputeCostAccountTotals();
        // The root shows its own charge of 1, without the 100 of account 4.
        EXPECT_DOUBLE_EQ(m.getCostAccount(0).budget, 1);

        // With parent -1 restored there is a top to start from; the child list is as crooked as
        // before, yet the sum is 101.
        m.setCostAccounts({account(0, -1, {0, 4, 4}), account(4, 0)}, 5);
        m.recomputeCostAccountTotals();
        EXPECT_DOUBLE_EQ(m.getCostAccount(0).budget, 101);
    }
    {
        // A default account that is top-level and not the root.
        ActivityManager m(Day);
        m.setCostAccounts({account(0, -1), account(6, -1)}, 7);
        m.setDefaultAccountId(6);
        // A top-level account passes its amount to the default account, which is this same one.
        // The climb cannot reach the root and reports failure, with the amount booked once.
        EXPECT_FALSE(m.addToAccountBudget(6, 1));
        EXPECT_EQ(m.getCostAccount(6).budget, 1);
    }
}

}  // namespace costaccountstest
