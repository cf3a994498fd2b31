// The longest-path flag through links that end at the successor's finish,
// worked by hand on the "5 Day" calendar in days (2012-05-14 is a Monday).
// An activity whose last work day is a Friday finishes on the Saturday at
// 00:00, and the start of work after it is the Monday: a driving link into
// such a finish must be recognised by the work between the two ends, not
// by where a start would fall.
#include <gtest/gtest.h>

#include "schedulebuilder.h"

namespace cpmlongestpathtest {

using qvtest::days;
using qvtest::may;

TEST(CpmLongestPath, DrivingLinksIntoAFinishAtTheEndOfTheWeek)
{
    const struct {
        const char* name;
        Relationship::Type type;
        int aDays, bDays;
        int lag;
        int bStart, bFinish;
    } cases[] = {
        // A 14..19 (Friday's end); B finishes with it.
        {"finish to finish", Relationship::FinishToFinish, 5, 3, 0, 16, 19},
        // Two work days after A's finish: Tuesday's end.
        {"finish to finish with a lag", Relationship::FinishToFinish, 5, 3, 2, 18, 23},
        // B finishes when A starts plus five work days: Friday's end.
        {"start to finish", Relationship::StartToFinish, 1, 3, 5, 16, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A -> B as in the case, B -> C finish to start; C ends the logic.
        qvtest::ScheduleBuilder s;
        Activity* a = s.add("A", c.aDays);
        Activity* b = s.add("B", c.bDays);
        Activity* cc = s.add("C", 2);
        s.link(a, b, c.type, days(c.lag));
        s.link(b, cc);
        ASSERT_TRUE(s.manager().schedule(may(14)));
        ASSERT_EQ(b->earlyStart(), may(c.bStart));
        ASSERT_EQ(b->earlyFinish(), may(c.bFinish));
        for (const Activity* x : {a, b, cc}) {
            SCOPED_TRACE(x->getId().ToStdString());
            EXPECT_EQ(x->totalFloat(), days(0));
            EXPECT_TRUE(x->isOnLongestPath());
        }
    }
}

// A start-to-finish link without lag from an activity that starts on a
// Monday: the successor finishes with the week before (Saturday 00:00),
// which is the same point of work as the Monday.
TEST(CpmLongestPath, StartToFinishFromAMonday)
{
    qvtest::ScheduleBuilder s;
    Activity* p = s.add("P", 5);
    Activity* a = s.add("A", 1);
    Activity* b = s.add("B", 3);
    Activity* cc = s.add("C", 2);
    s.link(p, a);
    s.link(a, b, Relationship::StartToFinish);
    s.link(b, cc);
    ASSERT_TRUE(s.manager().schedule(may(14)));
    ASSERT_EQ(a->earlyStart(), may(21));
    ASSERT_EQ(b->earlyFinish(), may(19));
    ASSERT_EQ(cc->earlyFinish(), may(23));
    for (const Activity* x : {p, a, b, cc}) {
        SCOPED_TRACE(x->getId().ToStdString());
        EXPECT_EQ(x->totalFloat(), days(0));
        EXPECT_TRUE(x->isOnLongestPath());
    }
}

// The same links in both relaxation orders, and a link that does not drive
// leaves the flag off.
TEST(CpmLongestPath, AFinishLinkWithFloatDoesNotDrive)
{
    for (const auto order : {ActivityManager::RelaxationOrder::DepthFirst,
                             ActivityManager::RelaxationOrder::Topological}) {
        SCOPED_TRACE(int(order));
        qvtest::ScheduleBuilder s;
        Activity* a = s.add("A", 5);
        Activity* x = s.add("X", 6);
        Activity* b = s.add("B", 3);
        Activity* cc = s.add("C", 2);
        // X (14..22) drives B's finish; A's link has one day of float.
        s.link(a, b, Relationship::FinishToFinish);
        s.link(x, b, Relationship::FinishToFinish);
        s.link(b, cc);
        s.manager().setRelaxationOrder(order);
        ASSERT_TRUE(s.manager().schedule(may(14)));
        EXPECT_EQ(b->earlyFinish(), may(22));
        EXPECT_TRUE(x->isOnLongestPath());
        EXPECT_TRUE(b->isOnLongestPath());
        EXPECT_FALSE(a->isOnLongestPath());
        EXPECT_EQ(a->totalFloat(), days(1));
    }
}

}  // namespace cpmlongestpathtest
