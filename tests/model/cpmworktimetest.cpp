// Dates the CPM run counts back or forwards across non-work time, against
// dates worked out by hand on the "5 Day" calendar (Saturdays and Sundays
// off) in days. October 2014: Friday 17, Saturday 18, Monday 20. Finishes
// are exclusive: work that ends with Friday 17 finishes on Saturday 18 at
// 00:00, and that point is also where counting work back from a later
// finish stops after passing Monday 20; a start is where work begins, so
// the start after that weekend is Monday 20 at 00:00.
#include <gtest/gtest.h>

#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "schedulebuilder.h"

namespace cpmworktimetest {

using boost::posix_time::ptime;
using qvtest::days;
using qvtest::may;

namespace {

using Order = ActivityManager::RelaxationOrder;

ptime october(int day, int hour = 0)
{
    return ptime(boost::gregorian::date(2014, 10, day), boost::posix_time::hours(hour));
}

}  // namespace

TEST(CpmWorkTime, AStartCountedBackFromAFinishIsOnWorkTime)
{
    // L (when it has work) leads to P by finish-to-start from the project
    // start (with a lag of 2 days before a start-to-finish link); P drives
    // B by the link of the case. B ends the logic: its total float is the
    // work from its finish to the project finish.
    const struct {
        const char* name;
        int projectStart;
        int lead, predecessor;
        Relationship::Type type;
        int lag;
        int duration;
        Activity::Type kind;
        bool mondayOff;
        int start, finish, lateStart, lateFinish, totalFloat, projectFinish;
    } cases[] = {
        // P is A of 1 day on Friday 17. Start to finish with a lag of 2
        // days: 2 days of work from A's start (Friday 17 and Monday 20)
        // finish at the end of Monday 20, Tuesday 21 00:00, where B
        // finishes. B's one day of work is Monday 20: it starts Monday 20
        // 00:00. One day counted back from Tuesday 21 00:00 ends at the end
        // of Friday, Saturday 18 00:00, which is not where B starts.
        {"start to finish, lag 2", 17, 0, 1, Relationship::StartToFinish, 2, 1, Activity::Task,
         false, 20, 21, 20, 21, 0, 21},
        // L works Thursday 16 and Friday 17; P (1 day) starts at the next
        // work time, Monday 20, and finishes Tuesday 21 00:00. B (1 day)
        // finishes with it and works Monday 20.
        {"finish to finish from a Monday", 16, 2, 1, Relationship::FinishToFinish, 0, 1,
         Activity::Task, false, 20, 21, 20, 21, 0, 21},
        // L works Monday 13 to Friday 17; P (3 days) Monday 20 to Wednesday
        // 22, finishing Thursday 23 00:00. B (3 days) finishes there too
        // and works Monday 20 to Wednesday 22.
        {"finish to finish, three days", 13, 5, 3, Relationship::FinishToFinish, 0, 3,
         Activity::Task, false, 20, 23, 20, 23, 0, 23},
        // P (2 days) works Monday 20 and Tuesday 21, finishing Wednesday 22
        // 00:00. A lag of -1 day finishes B a day of work earlier, at the
        // end of Monday 20 (Tuesday 21 00:00); B (1 day) works Monday 20.
        // P finishes the project; B's float is Tuesday 21, its late dates
        // Tuesday 21 to Wednesday 22 00:00.
        {"finish to finish, lag -1", 16, 2, 2, Relationship::FinishToFinish, -1, 1, Activity::Task,
         false, 20, 21, 21, 22, 1, 22},
        // P starts 2 work days after L's finish: Saturday 18 goes on to
        // Monday 20, then two days on, Wednesday 22. A lag of -1 day from
        // Wednesday 22 00:00 (the end of Tuesday 21) finishes B at the end
        // of Monday 20; B (1 day) works Monday 20. P (2 days) finishes the
        // project on Friday 24 00:00; B's float is Tuesday 21 to Thursday
        // 23, its late dates Thursday 23 to Friday 24 00:00.
        {"start to finish, lag -1", 16, 2, 2, Relationship::StartToFinish, -1, 1, Activity::Task,
         false, 20, 21, 23, 24, 3, 24},
        // With Monday 20 a holiday the next work time is Tuesday 21: P (1
        // day) works Tuesday 21 and finishes Wednesday 22 00:00; so does B,
        // which works Tuesday 21.
        {"finish to finish over a holiday", 16, 2, 1, Relationship::FinishToFinish, 0, 1,
         Activity::Task, true, 21, 22, 21, 22, 0, 22},
        // A milestone has no work to start: linked finish to finish to P
        // (Monday 13 to Friday 17) it stays at P's finish, the end of
        // Friday.
        {"finish milestone", 13, 0, 5, Relationship::FinishToFinish, 0, 0,
         Activity::FinishMilestone, false, 18, 18, 18, 18, 0, 18},
    };
    for (const auto& c : cases) {
        for (const Order order : {Order::Automatic, Order::DepthFirst}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", order " << int(order));
            qvtest::ScheduleBuilder s(october(c.projectStart));
            if (c.mondayOff) {
                const boost::gregorian::date monday(2014, 10, 20);
                s.fiveDay->addNonWork(std::make_shared<schedule::Daily>(
                    monday, monday + boost::gregorian::days(1), 1, 1));
            }
            Activity* l = c.lead ? s.add("L", c.lead) : nullptr;
            Activity* p = s.add("P", c.predecessor);
            Activity* b = s.add("B", c.duration, c.kind);
            if (l)
                s.link(l, p, Relationship::FinishToStart,
                       days(c.type == Relationship::StartToFinish ? 2 : 0));
            s.link(p, b, c.type, days(c.lag));
            ActivityManager& m = s.manager();
            m.setRelaxationOrder(order);
            ASSERT_TRUE(m.schedule(october(c.projectStart)));

            EXPECT_EQ(b->earlyStart(), october(c.start));
            EXPECT_EQ(b->earlyFinish(), october(c.finish));
            // The bar is drawn from the current dates.
            EXPECT_EQ(b->currentStart(), october(c.start));
            EXPECT_EQ(b->currentFinish(), october(c.finish));
            EXPECT_EQ(m.latestEarlyFinish(), october(c.projectFinish));
            EXPECT_EQ(b->totalFloat(), days(c.totalFloat));
            EXPECT_EQ(b->lateStart(), october(c.lateStart));
            EXPECT_EQ(b->lateFinish(), october(c.lateFinish));
            EXPECT_EQ(b->duration(), days(c.duration));
            EXPECT_EQ(b->atCompletionDuration(), days(c.duration));
        }
    }
}

// Under status on current with retained logic an activity in progress
// finishes at the later of its remaining work from the data date and its
// remaining work from the start its predecessor gives it. B (5 days) started
// Monday 13 with 2 days left; the data date is Tuesday 14. A (2 days) starts
// on the data date and finishes Thursday 16 00:00. Both links give B the
// start Thursday 16: by finish to start, and by start to start with a lag
// of 2 days from Tuesday 14. Its 2 days of work, Thursday 16 and Friday 17,
// finish at the end of Friday, Saturday 18 00:00, not on the Monday after
// the weekend; 2 days from the data date would finish Thursday 16.
TEST(CpmWorkTime, AFinishCountedForwardEndsWithTheWork)
{
    const struct {
        Relationship::Type type;
        int lag;
    } cases[] = {{Relationship::FinishToStart, 0}, {Relationship::StartToStart, 2}};
    for (const auto& c : cases) {
        for (const Order order : {Order::Automatic, Order::DepthFirst}) {
            SCOPED_TRACE(::testing::Message() << "type " << c.type << ", order " << int(order));
            qvtest::ScheduleBuilder s(october(13));
            Activity* a = s.add("A", 2);
            Activity bv = qvtest::ScheduleBuilder::values("B", 5);
            bv.setActualStart(october(13));
            bv.setRemainingDuration(days(2));
            Activity* b = s.add(bv);
            s.link(a, b, c.type, days(c.lag));
            ActivityManager& m = s.manager();
            m.setStatusOnMaster(false);
            m.setRetainedLogic(true);
            m.setRelaxationOrder(order);
            ASSERT_TRUE(m.schedule(october(14)));

            EXPECT_EQ(a->earlyStart(), october(14));
            EXPECT_EQ(a->earlyFinish(), october(16));
            EXPECT_EQ(b->earlyStart(), october(13));
            EXPECT_EQ(b->earlyFinish(), october(18));
            EXPECT_EQ(b->currentLast(), october(18) - boost::posix_time::microseconds(1));
            EXPECT_EQ(m.latestEarlyFinish(), october(18));
        }
    }
}

// Under status on current an activity not yet started never starts before
// the data date: it starts at the first work time at or after it, driven or
// not, and spans just its duration. The data date of an imported schedule
// can be a day off or a time of day (a file's last calculation at Friday
// 17:00), where a day of work cannot start. F (1 day) finished on Monday 14
// and drives X (2 days); Y (2 days) has no predecessor. May 2012:
//   Wednesday 16 00:00: both 16 to 18 (Wednesday, Thursday);
//   Wednesday 16 17:00: the day's work slot is Wednesday's: 16 to 18;
//   Friday 18 17:00: a whole day of work from then meets Saturday, so the
//     first work day is Monday 21: both 21 to 23;
//   Saturday 19 00:00: Monday 21: 21 to 23.
TEST(CpmWorkTime, AnUnstartedActivityStartsOnWorkAfterTheDataDate)
{
    const struct {
        int day, hour;
        int start, finish;
    } cases[] = {
        {16, 0, 16, 18},
        {16, 17, 16, 18},
        {18, 17, 21, 23},
        {19, 0, 21, 23},
    };
    for (const auto& c : cases) {
        for (const Order order : {Order::Automatic, Order::DepthFirst}) {
            SCOPED_TRACE(::testing::Message()
                         << "data date " << may(c.day, c.hour) << ", order " << int(order));
            qvtest::ScheduleBuilder s;
            Activity fv = qvtest::ScheduleBuilder::values("F", 1);
            fv.setActualStart(may(14));
            fv.setActualFinish(may(15));
            Activity* f = s.add(fv);
            Activity* x = s.add("X", 2);
            Activity* y = s.add("Y", 2);
            s.link(f, x);
            ActivityManager& m = s.manager();
            m.setStatusOnMaster(false);
            m.setRelaxationOrder(order);
            ASSERT_TRUE(m.schedule(may(c.day, c.hour)));

            for (const Activity* a : {x, y}) {
                SCOPED_TRACE(qrv::toUtf8(a->getId()));
                EXPECT_EQ(a->earlyStart(), may(c.start));
                EXPECT_EQ(a->earlyFinish(), may(c.finish));
                EXPECT_EQ(a->atCompletionDuration(), days(2));
                EXPECT_EQ(a->percentComplete(), 0.0);
            }
        }
    }
}

// A hammock spans the work of the activities it is related to. Worked
// chain of May 2012: A (3 days) Monday 14 to Thursday 17 00:00, B (2 days)
// to Saturday 19 00:00 (the end of Friday 18), C (1 day) Monday 21 to
// Tuesday 22 00:00.
TEST(CpmWorkTime, AHammockStartsAndFinishesOnWork)
{
    const struct {
        const char* name;
        const char* from;
        Relationship::Type fromType;
        const char* to;
        Relationship::Type toType;
        int start, finish, duration;
    } cases[] = {
        // After B by finish to start: its start is B's finish, the end of
        // Friday 18, where no work starts; the next work time is Monday 21.
        // It finishes with C, Tuesday 22 00:00: 1 day of work.
        {"start from a finish", "B", Relationship::FinishToStart, "C", Relationship::FinishToFinish,
         21, 22, 1},
        // From A's start to C's start: C starts Monday 21, and the work
        // before it ends with Friday 18, Saturday 19 00:00: 5 days.
        {"finish from a start", "A", Relationship::StartToStart, "C", Relationship::StartToFinish,
         14, 19, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::ScheduleBuilder s;
        Activity* a = s.add("A", 3);
        Activity* b = s.add("B", 2);
        Activity* cc = s.add("C", 1);
        Activity* h = s.add("H", 1, Activity::Hammock);
        s.link(a, b);
        s.link(b, cc);
        ActivityManager& m = s.manager();
        s.link(m.findActivity(c.from), h, c.fromType);
        s.link(m.findActivity(c.to), h, c.toType);
        ASSERT_TRUE(m.schedule(may(14)));
        EXPECT_EQ(h->earlyStart(), may(c.start));
        EXPECT_EQ(h->earlyFinish(), may(c.finish));
        EXPECT_EQ(h->currentStart(), may(c.start));
        EXPECT_EQ(h->currentFinish(), may(c.finish));
        EXPECT_EQ(h->duration(), days(c.duration));
    }
}

}  // namespace cpmworktimetest
