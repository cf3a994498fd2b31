/*
 * Runs activity filters over four small activities and checks which ones pass, then checks who
 * owns the criteria a filter holds. The fixture's tests add criteria, apply the filter to the
 * fixture's set through a project that shows a schedule, and compare the IDs that come out.
 * Applying is not read-only: it can remove criteria from the filter, so counts are taken after a
 * pass. The two plain tests need no schedule and count destructions to follow criteria through
 * setting, copying and assigning.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "filter/activityfilter.h"
#include "filter/criteria.h"
#include "filterfixture.h"
#include "logcapture.h"

namespace activityfiltertest {

using filtertest::FakeProject;
using filtertest::IdSet;
using filtertest::idsOf;

namespace {

// A kind no copy or file knows, which counts its destructions.
class TrackedCriteria : public Criteria {
public:
    explicit TrackedCriteria(int* destroyed) : Criteria(9, "", ""), destroyed_(destroyed) {}
    // The counter is borrowed, so it has to outlive every filter that holds one of these.
    ~TrackedCriteria() override { ++*destroyed_; }
    bool matches(const Activity*, const ActivityManager*) override { return true; }

private:
    int* destroyed_;
};

// Four activities, one for each combination of total float below 6 and
// percent complete 0.
class ActivityFilterTest : public ::testing::Test {
protected:
    ActivityFilterTest()
    {
        add("LowUnstarted", 2, false);
        add("LowStarted", 2, true);
        add("HighUnstarted", 10, false);
        add("HighStarted", 10, true);
    }

    // A started activity has two of its four days remaining, which keeps its percent complete away
    // from 0.
    void add(const char* id, int totalFloat, bool started)
    {
        Activity a(id, schedule::Day);
        a.setDuration({4, schedule::Day});
        a.setAtCompletionDuration({4, schedule::Day});
        a.setTotalFloat({totalFloat, schedule::Day});
        if (started) {
            a.setActualStart(filtertest::at("2024-06-03 00:00:00"));
            a.setRemainingDuration({2, schedule::Day});
        }
        all.insert(manager.addActivity(a));
    }

    // Starts from an empty set on each call because apply adds to its output. The filter is not
    // const since a pass may drop criteria from it.
    IdSet passing(ActivityFilter& filter)
    {
        ActivitySet out;
        filter.apply(&project, all, out);
        return idsOf(out);
    }

    // Declared before the project, which is built with its address, and before the set, which is
    // filled with what addActivity returns.
    ActivityManager manager{schedule::Day};
    FakeProject project{&manager};
    ActivitySet all;
};

}  // namespace

TEST_F(ActivityFilterTest, AllModeNeedsEveryCriterionAnyModeOne)
{
    const NumberCriteria lowFloat("Total Float", "Less Than", 6, 0);
    const NumberCriteria unstarted("Percent Complete", "Is Equal To", 0, 0);
    ActivityFilter any("any", false), every("every", true);
    for (ActivityFilter* f : {&any, &every}) {
        EXPECT_TRUE(f->addCriteria(lowFloat));
        EXPECT_TRUE(f->addCriteria(unstarted));
    }
    // HighStarted is left out of both: its float of 10 is not below 6 and it has progress.
    EXPECT_EQ(passing(any), (IdSet{"LowUnstarted", "LowStarted", "HighUnstarted"}));
    EXPECT_EQ(passing(every), (IdSet{"LowUnstarted"}));

    // With no criteria, all mode has nothing to fail and passes all four, while any mode has
    // nothing to satisfy and passes none.
    ActivityFilter emptyAll("", true), emptyAny("", false);
    EXPECT_EQ(passing(emptyAll).size(), 4u);
    EXPECT_TRUE(passing(emptyAny).empty());

    // The output is added to, not replaced.
    ActivitySet out{nullptr};
    every.apply(&project, all, out);
    // The null put in beforehand plus LowUnstarted make two.
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(ActivityFilterTest, InvalidCodeCriterionIsDroppedWhereItIsTested)
{
    const ActivityCodeCriteria contains("Phase", "Contains", "Design");
    ActivityFilter onlyInvalid("all", true);
    onlyInvalid.addCriteria(contains);
    // Copied before the first pass, so it still holds the criterion afterwards: copying does not
    // test validity, applying does.
    const ActivityFilter stored(onlyInvalid);
    EXPECT_EQ(passing(onlyInvalid).size(), 4u);
    EXPECT_EQ(onlyInvalid.criteriaCount(), 0u);
    EXPECT_EQ(stored.criteriaCount(), 1u);

    ActivityFilter any("any", false);
    any.addCriteria(contains);
    EXPECT_TRUE(passing(any).empty());

    // The walk goes on with the criterion that followed it.
    ActivityFilter mixed("mixed", true);
    // The invalid criterion goes first, so its removal happens with another still to be visited.
    mixed.addCriteria(contains);
    mixed.addCriteria(NumberCriteria("Total Float", "Less Than", 6, 0));
    EXPECT_EQ(passing(mixed), (IdSet{"LowUnstarted", "LowStarted"}));
    EXPECT_EQ(mixed.criteriaCount(), 1u);
}

TEST_F(ActivityFilterTest, TestsConsultTheScheduleShownAtTheTime)
{
    ActivityManager other(schedule::Day);
    auto calendar = std::make_shared<schedule::Calendar>("Night Shift");
    other.addCalendar(calendar);
    other.setDefaultCalendar(calendar);

    ActivityFilter filter("night", true);
    filter.addCriteria(CalendarCriteria("Calendar", "Is Equal To", "Night Shift"));
    EXPECT_TRUE(passing(filter).empty());
    // The activities are given no calendar of their own, so the result follows the default
    // calendar of whichever schedule the project shows.
    project.show(&other);
    EXPECT_EQ(passing(filter).size(), 4u);
    project.show(nullptr);
    EXPECT_TRUE(passing(filter).empty());

    ActivitySet out;
    filter.apply(nullptr, all, out);
    EXPECT_TRUE(out.empty());
}

TEST(ActivityFilter, SetCriteriaKeepsDropsAndRefuses)
{
    // Lives outside the block because the filter's destructor still counts into it.
    int destroyed = 0;
    {
        ActivityFilter filter("f", true);
        std::vector<Criteria*> list{new TrackedCriteria(&destroyed),
                                    new TrackedCriteria(&destroyed),
                                    new TrackedCriteria(&destroyed)};
        filter.setCriteria(list);

        // The editor's round: take the pointers, reorder, hand them back.
        std::vector<Criteria*> held{nullptr};
        // Unlike apply, getCriteria replaces what the vector held, so the null is gone.
        filter.getCriteria(held);
        EXPECT_EQ(held, list);
        std::reverse(held.begin(), held.end());
        filter.setCriteria(held);
        EXPECT_EQ(destroyed, 0);
        std::vector<Criteria*> now;
        filter.getCriteria(now);
        EXPECT_EQ(now, held);

        // Dropping one destroys it; null and repeated pointers are refused.
        qvtest::LogCapture log;
        // Leaves out held[2], the one destroyed here; the two kept go with the filter, making
        // three.
        filter.setCriteria({held[0], nullptr, held[1], held[1]});
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(log.contains("NULL criteria pointer attempted to be added to a filter",
                                 google::GLOG_ERROR));
        filter.getCriteria(now);
        EXPECT_EQ(now, (std::vector<Criteria*>{held[0], held[1]}));
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(ActivityFilter, CopiesAreDeepAndKnowFiveKinds)
{
    int destroyed = 0;
    ActivityFilter original("Original", false);
    EXPECT_TRUE(original.addCriteria(StringCriteria("ID", "Contains", "A", "")));
    EXPECT_TRUE(original.addCriteria(ActivityCodeCriteria("Phase", "Is Equal To", "Build")));
    TrackedCriteria foreign(&destroyed);
    EXPECT_FALSE(original.addCriteria(foreign));
    EXPECT_EQ(original.criteriaCount(), 2u);

    ActivityFilter copy(original);
    EXPECT_EQ(copy, original);
    std::vector<Criteria*> a, b;
    original.getCriteria(a);
    copy.getCriteria(b);
    EXPECT_NE(a[0], b[0]);
    // Changing the copy's criterion must leave the original's alone, so the two filters now
    // differ.
    static_cast<StringCriteria*>(b[0])->setValue1("B");
    EXPECT_NE(copy, original);

    // A kind of unknown type code does not survive a copy.
    original.setCriteria({a[0], a[1], new TrackedCriteria(&destroyed)});
    // Starts with another name and mode, so the checks show that assignment carries both over.
    ActivityFilter assigned("other", true);
    assigned = original;
    EXPECT_EQ(assigned.criteriaCount(), 2u);
    EXPECT_EQ(assigned.getName(), "Original");
    EXPECT_FALSE(assigned.matchesAll());
}

}  // namespace activityfiltertest
