// The report's summary figures against days counted by hand on the "5 Day"
// calendar; 2012-05-14 is a Monday.
#include <gtest/gtest.h>

#include "schedulebuilder.h"

namespace summaryfigurestest {

using boost::posix_time::ptime;
using qvtest::days;
using qvtest::may;

namespace {

// A (3d) -> B (2d) -> C (1d), scheduled from Monday 14: A 14..17, B 17..19,
// C 21..22. The project runs from 14 to 22 00:00: 8 calendar days, of
// which 6 are work days (14-18, 21).
struct Chain {
    Chain(const Activity& a, const Activity& b)
    {
        A = s.add(a);
        B = s.add(b);
        C = s.add("C", 1);
        s.link(A, B);
        s.link(B, C);
        EXPECT_TRUE(s.manager().schedule(may(14)));
    }
    qvtest::ScheduleBuilder s;
    Activity *A, *B, *C;
};

}  // namespace

TEST(SummaryFigures, DaysInTotalAndFromADate)
{
    Chain chain(qvtest::ScheduleBuilder::values("A", 3), qvtest::ScheduleBuilder::values("B", 2));
    const ActivityManager& m = chain.s.manager();
    ASSERT_EQ(m.projectFinish(), may(22));
    EXPECT_EQ(m.calendarDaysTotal(), 8);
    EXPECT_EQ(m.workDaysTotal(), 6);

    const struct {
        const char* what;
        ptime date;
        int calendarDays, workDays;
    } cases[] = {
        {"inside, on a Wednesday", may(16), 6, 4},
        {"inside, at noon (times of day are ignored)", may(16, 12), 6, 4},
        {"on the Saturday inside", may(19), 3, 1},
        {"before the project", may(10), 12, 8},
        {"at the project finish", may(22), 0, 0},
        {"after the project", may(25), 0, 0},
        {"a moment after the finish", may(22, 1), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m.calendarDaysRemaining(c.date), c.calendarDays);
        EXPECT_EQ(m.workDaysRemaining(c.date), c.workDays);
    }
}

TEST(SummaryFigures, AnEmptyScheduleHasNoDays)
{
    qvtest::ScheduleBuilder s;
    const ActivityManager& m = s.manager();
    EXPECT_EQ(m.calendarDaysTotal(), 0);
    EXPECT_EQ(m.workDaysTotal(), 0);
    EXPECT_EQ(m.calendarDaysRemaining(may(10)), 4);
    EXPECT_EQ(m.workDaysRemaining(may(10)), 2);
    EXPECT_EQ(m.originalDaysSum(), 0);
    EXPECT_EQ(m.percentComplete(), 0);
}

// Original days count calendar days from the current start, remaining days
// those before the current finish; C (1 day, not started) adds 1 to both.
TEST(SummaryFigures, PercentCompleteByDays)
{
    const auto finished = [](const char* id, int duration, int from, int to) {
        Activity a = qvtest::ScheduleBuilder::values(id, duration);
        a.setActualStart(may(from));
        a.setActualFinish(may(to));
        return a;
    };
    const auto started = [](const char* id, int duration, int from, int remaining) {
        Activity a = qvtest::ScheduleBuilder::values(id, duration);
        a.setActualStart(may(from));
        a.setRemainingDuration(days(remaining));
        return a;
    };
    const struct {
        const char* what;
        Activity a, b;
        int original, remaining, percent;
    } cases[] = {
        // 0 of 6 done.
        {"nothing started", qvtest::ScheduleBuilder::values("A", 3),
         qvtest::ScheduleBuilder::values("B", 2), 6, 6, 0},
        // A done, B (17..19) with one day left: 100 - trunc(33.3) = 67.
        {"a third remaining", finished("A", 3, 14, 17), started("B", 2, 17, 1), 6, 2, 67},
        // B a milestone: no days either way; 100 - trunc(25) = 75.
        {"a milestone counts nothing", finished("A", 3, 14, 17),
         qvtest::ScheduleBuilder::values("B", 2, Activity::FinishMilestone), 4, 1, 75},
        // B runs 17..31 on its 10 remaining days, C after it: 100 -
        // trunc(183.3) = -83, held at 0.
        {"more remaining than planned", finished("A", 3, 14, 17), started("B", 2, 17, 10), 6, 11,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chain chain(c.a, c.b);
        const ActivityManager& m = chain.s.manager();
        EXPECT_EQ(m.originalDaysSum(), c.original);
        EXPECT_EQ(m.remainingDaysSum(), c.remaining);
        EXPECT_EQ(m.percentComplete(), c.percent);
    }

    // Everything finished.
    qvtest::ScheduleBuilder s;
    s.add(finished("A", 3, 14, 17));
    s.add(finished("B", 2, 17, 19));
    ASSERT_TRUE(s.manager().schedule(may(21)));
    EXPECT_EQ(s.manager().originalDaysSum(), 5);
    EXPECT_EQ(s.manager().remainingDaysSum(), 0);
    EXPECT_EQ(s.manager().percentComplete(), 100);
}

}  // namespace summaryfigurestest
