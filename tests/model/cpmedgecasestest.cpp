// Two edges of the CPM run, against dates worked out by hand (2012-05-18 is
// a Friday; finishes are exclusive): activities that no calendar reaches
// are scheduled in continuous time, and activities the run leaves without
// dates take no part in its extreme dates.
#include <gtest/gtest.h>

#include "base/notifier.h"
#include "logcapture.h"
#include "schedulebuilder.h"

namespace cpmedgecasestest {

using qvtest::days;
using qvtest::may;

TEST(CpmWithoutCalendar, RunsInContinuousTimeBesideCalendarWork)
{
    // No default calendar: A and C have none at all, B works the 5-day week.
    qvtest::ScheduleBuilder s(may(18));
    ActivityManager& m = s.manager();
    m.setDefaultCalendar(nullptr);
    Activity* a = s.add("A", 3);
    Activity* b = s.add("B", 2);
    Activity* c = s.add("C", 4);
    m.setActivityCalendar(b, s.fiveDay);
    s.link(a, b);
    s.link(a, c, Relationship::FinishToStart, days(1));

    qvtest::LogCapture log;
    ASSERT_TRUE(m.schedule(may(18)));
    EXPECT_TRUE(log.contains("2 activities have no calendar and are scheduled in continuous time",
                             google::GLOG_WARNING));

    const struct {
        const Activity* activity;
        int earlyStart, earlyFinish, lateStart, lateFinish;
        int totalFloat;
    } expected[] = {
        // Friday, Saturday and Sunday are all work without a calendar.
        {a, 18, 21, 18, 21, 0},
        // Monday and Tuesday on the 5-day week; its late finish is the
        // project's, Saturday 26 counted back to the end of Friday 25.
        {b, 21, 23, 24, 26, 3},
        // A day's lag, then four days straight through.
        {c, 22, 26, 22, 26, 0},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.activity->getId().ToStdString());
        EXPECT_EQ(e.activity->earlyStart(), may(e.earlyStart));
        EXPECT_EQ(e.activity->earlyFinish(), may(e.earlyFinish));
        EXPECT_EQ(e.activity->lateStart(), may(e.lateStart));
        EXPECT_EQ(e.activity->lateFinish(), may(e.lateFinish));
        EXPECT_EQ(e.activity->totalFloat(), days(e.totalFloat));
    }
    EXPECT_EQ(m.latestEarlyFinish(), may(26));
}

TEST(CpmExtremes, ActivitiesWithoutDatesTakeNoPart)
{
    // A is scheduled; B and C close a loop the forward pass never enters,
    // so they keep no dates. Listed before and after A, they must not move
    // the extremes either way.
    qrv::RecordingNotifier notifier;
    qrv::ScopedNotifier guard(notifier);
    qvtest::ScheduleBuilder s(may(14));
    ActivityManager& m = s.manager();
    Activity* b = s.add("B", 2);
    Activity* a = s.add("A", 3);
    Activity* c = s.add("C", 1);
    s.link(b, c, Relationship::FinishToStart, days(0), false);
    s.link(c, b, Relationship::FinishToStart, days(0), false);

    qvtest::LogCapture log;
    EXPECT_FALSE(m.schedule(may(14)));
    ASSERT_TRUE(b->earlyStart().is_not_a_date_time());
    ASSERT_TRUE(c->earlyFinish().is_not_a_date_time());
    EXPECT_EQ(a->earlyStart(), may(14));
    EXPECT_EQ(a->earlyFinish(), may(17));
    EXPECT_EQ(m.earliestEarlyStart(), may(14));
    EXPECT_EQ(m.latestEarlyFinish(), may(17));
    // Nothing has late dates before the backward pass, which a loop stops.
    EXPECT_TRUE(m.earliestLateStart().is_not_a_date_time());
    EXPECT_TRUE(m.latestLateFinish().is_not_a_date_time());
}

}  // namespace cpmedgecasestest
