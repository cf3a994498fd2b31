// The per-day utilisation of one resource: totals spread over working
// days, per-day amounts, milestones, periods added before and after, sums
// of overlapping assignments and the bounds of the maximum. Expected values
// are worked by hand on the "5 Day" calendar (weekends off).
#include <memory>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"
#include "model/resource.h"
#include "model/resourceassignment.h"
#include "resource/utilizationdata.h"

namespace utilizationdatatest {

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// Monday.
const date kMonday(2012, 5, 14);

// Checks how assignments turn into per-day amounts. A test makes an activity with task(), wraps it
// with assignment() and hands it to a ResourceUtilizationData built on the same manager, then
// reads the result back through allocations(). The activity has to be in the manager first,
// because the assignment refers to it by pointer. Manager and crew are built anew for each test,
// so no activity carries over.
class UtilizationData : public ::testing::Test {
protected:
    UtilizationData()
    {
        const auto calendars = createDefaultCalendars();
        for (const auto& c : calendars)
            manager.addCalendar(c);
        // task() names no calendar, so the weekend gaps expected below rest on this default.
        manager.setDefaultCalendar(calendars[0]);
    }

    const Activity* task(const wxString& id, date start, int days,
                         Activity::Type type = Activity::Task)
    {
        Activity a(id, schedule::Day);
        a.setType(type);
        a.setDuration({days, schedule::Day});
        a.setAtCompletionDuration({days, schedule::Day});
        a.setCurrentStart(ptime(start));
        // The finish counts calendar days: five days from a Wednesday end on Monday, while the
        // test below expects amounts up to Tuesday. The working-day duration, not this finish,
        // matches the expected span.
        a.setCurrentFinish(ptime(start) + boost::gregorian::days(days));
        // The manager's pointer is returned because the local activity ends with this call.
        return manager.addActivity(a);
    }

    ResourceAssignment assignment(const Activity* a, ResourceAssignment::FixedType fixed,
                                  double amount)
    {
        return ResourceAssignment(a, crew, fixed, amount, ResourceAssignment::Prorated);
    }

    // Comparing the whole vector also checks the number of periods, including those holding zero.
    static std::vector<double> allocations(const ResourceUtilizationData& data)
    {
        std::vector<double> out;
        for (std::size_t i = 0; i < data.periodCount(); ++i)
            out.push_back(data.allocation(i));
        return out;
    }

    ActivityManager manager{schedule::Day};
    // The 3.0 is what the maximum checks below expect for each period.
    std::shared_ptr<Resource> crew = std::make_shared<Resource>(
        "Crew", Resource::Labor, "hours", 3.0, schedule::Hour, 8, 0, 0);
};

TEST_F(UtilizationData, TotalSpreadOverWorkingDays)
{
    ResourceUtilizationData data(schedule::Day, &manager);
    data.addAssignment(assignment(task("A", kMonday, 5), ResourceAssignment::Total, 10));
    EXPECT_EQ(data.start(), ptime(kMonday));
    EXPECT_EQ(allocations(data), (std::vector<double>{2, 2, 2, 2, 2}));
    EXPECT_DOUBLE_EQ(data.peakAllocation(), 2);
    EXPECT_DOUBLE_EQ(data.totalAllocation(), 10);
}

TEST_F(UtilizationData, WeekendInsideTheSpanGetsNothing)
{
    // Wednesday for 5 working days: Wed Thu Fri (Sat Sun) Mon Tue.
    ResourceUtilizationData data(schedule::Day, &manager);
    // Ten over five working days gives 2 a day. The weekend keeps its two places as zeros, so an
    // index is still the number of days since the start.
    data.addAssignment(
        assignment(task("A", kMonday + boost::gregorian::days(2), 5), ResourceAssignment::Total, 10));
    EXPECT_EQ(allocations(data), (std::vector<double>{2, 2, 2, 0, 0, 2, 2}));
}

TEST_F(UtilizationData, BaseAmountIsPerDay)
{
    ResourceUtilizationData data(schedule::Day, &manager);
    // A Base amount is not divided: 3 on each of three days, where a Total of 3 would give 1.
    data.addAssignment(assignment(task("A", kMonday, 3), ResourceAssignment::Base, 3));
    EXPECT_EQ(allocations(data), (std::vector<double>{3, 3, 3}));
}

TEST_F(UtilizationData, MilestoneCountsAsOneDay)
{
    ResourceUtilizationData data(schedule::Day, &manager);
    // With a duration of zero there is no day to divide by, yet the whole 4 must land in one
    // period.
    data.addAssignment(
        assignment(task("M", kMonday, 0, Activity::StartMilestone), ResourceAssignment::Total, 4));
    EXPECT_EQ(allocations(data), (std::vector<double>{4}));
}

TEST_F(UtilizationData, EarlierActivityAddsLeadingPeriods)
{
    ResourceUtilizationData data(schedule::Day, &manager);
    const date thursday = kMonday + boost::gregorian::days(3);
    data.addAssignment(assignment(task("A", thursday, 2), ResourceAssignment::Base, 1));
    ASSERT_EQ(data.start(), ptime(thursday));
    // Thu Fri (Sat Sun) Mon
    EXPECT_EQ(allocations(data), (std::vector<double>{1, 1}));
    // The start moves back three days, so the amounts of A go from indexes 0 and 1 to 3 and 4.
    // Wednesday, which neither activity covers, becomes a zero.
    data.addAssignment(assignment(task("B", kMonday, 2), ResourceAssignment::Base, 5));
    EXPECT_EQ(data.start(), ptime(kMonday));
    EXPECT_EQ(allocations(data), (std::vector<double>{5, 5, 0, 1, 1}));
    EXPECT_DOUBLE_EQ(data.peakAllocation(), 5);
}

TEST_F(UtilizationData, OverlapsAddUpAndZeroExtends)
{
    ResourceUtilizationData data(schedule::Day, &manager);
    data.addAssignment(assignment(task("A", kMonday, 3), ResourceAssignment::Base, 2));
    data.addAssignment(
        assignment(task("B", kMonday + boost::gregorian::days(1), 3), ResourceAssignment::Base, 1.5));
    // An amount of zero still stretches the range to the next Monday, index 7, which makes eight
    // periods.
    data.addAssignment(
        assignment(task("C", kMonday + boost::gregorian::days(7), 1), ResourceAssignment::Base, 0));
    EXPECT_EQ(allocations(data), (std::vector<double>{2, 3.5, 3.5, 1.5, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(data.peakAllocation(), 3.5);
    // The maximum stays at 3 although the peak is 3.5: overlapping amounts are not cut off at it.
    EXPECT_DOUBLE_EQ(data.highestMaximum(), 3);
    EXPECT_DOUBLE_EQ(data.lowestMaximum(), 3);
    for (std::size_t i = 0; i < data.periodCount(); ++i)
        EXPECT_DOUBLE_EQ(data.maximum(i), 3);
}

TEST_F(UtilizationData, EmptyAndUnscheduledLeaveNoPeriods)
{
    ResourceUtilizationData data(schedule::Day, &manager);
    EXPECT_EQ(data.periodCount(), 0u);
    // Without periods the lowest maximum is -1, not 0.
    EXPECT_DOUBLE_EQ(data.lowestMaximum(), -1);
    // This activity has a duration but gets no start, so its 4 has no day to go to.
    Activity unset("U", schedule::Day);
    unset.setDuration({2, schedule::Day});
    const Activity* u = manager.addActivity(unset);
    data.addAssignment(assignment(u, ResourceAssignment::Total, 4));
    EXPECT_EQ(data.periodCount(), 0u);
}

}  // namespace

}  // namespace utilizationdatatest
