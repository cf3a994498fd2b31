// A must constraint on an activity its progress places: work under way or
// done is not moved to the constraint's day by a run, so its date is a
// deadline the finish or start is measured against, as a no-later one is.
// Worked by hand on the "5 Day" calendar in days, project start Monday 14
// May 2012, data date Wednesday 16.
//
// X (5 days) starts on Monday 14. Under way it has 3 days left from the
// data date and finishes on Friday 18 (finish Saturday 19 00:00), on
// either progress rule: from its start, 14 + 5 days; from the data date,
// 16 + 3 days. Finished, its actual dates are the same. S (1 day) follows
// X finish-to-start, so X's float is taken through a successor; L (15
// days) stands alone and ends the project weeks later, so only the
// constraint caps X.
//
// A must-finish day for work X's progress places (under way, finished)
// is met by the end of that day's work, or by the last work before it
// when the day has none: the cap is the work from X's finish to the end of
// the day, w(19, day + 1).
//   Thu 17: w(19, 18) = -1, late 11 .. 18 (the Friday before, the
//           Thursday's end);
//   Fri 18, Sat 19, Sun 20: w(19, 19..21) = 0, late 14 .. 19;
//   Mon 21: w(19, 22) = 1, late 15 .. 22;
//   Mon 21 a holiday: w(19, 22) = 0, late 14 .. 19.
// Not started, the run holds X where the constraint puts it: finishing at
// the end of the day's work, or of the next work day's when the day has
// none (Sat 19: Monday 21, so 15 .. 22; holiday Mon 21: Tuesday 22, so 15
// .. 23), with no float to lose.
#include <gtest/gtest.h>

#include <memory>

#include "calendar/nonwork.h"
#include "schedulebuilder.h"

namespace cpmprogressconstrainttest {

using boost::posix_time::ptime;
using qvtest::days;
using qvtest::may;
using Order = ActivityManager::RelaxationOrder;

namespace {

enum class Progress { NotStarted, UnderWay, Finished };

struct Way {
    const char* name;
    Order order;
    bool lagInHours;
    bool onMaster;
};

const Way kWays[] = {
    {"topological", Order::Topological, false, true},
    {"depth first", Order::DepthFirst, false, true},
    {"lags in hours", Order::Topological, true, true},
    {"status on current", Order::Topological, false, false},
    {"status on current, depth first", Order::DepthFirst, false, false},
};

}  // namespace

TEST(CpmProgressConstraint, AMustDateIsADeadlineForWorkItsProgressPlaces)
{
    const struct {
        Progress progress;
        Constraint::Type type;
        int date;
        bool holidayOn21;
        int earlyStart, earlyFinish, lateStart, lateFinish, totalFloat;
        bool everyDay = false;
    } cases[] = {
        {Progress::UnderWay, Constraint::MustFinishOn, 17, false, 14, 19, 11, 18, -1},
        {Progress::UnderWay, Constraint::MustFinishOn, 18, false, 14, 19, 14, 19, 0},
        {Progress::UnderWay, Constraint::MustFinishOn, 19, false, 14, 19, 14, 19, 0},
        {Progress::UnderWay, Constraint::MustFinishOn, 20, false, 14, 19, 14, 19, 0},
        {Progress::UnderWay, Constraint::MustFinishOn, 21, false, 14, 19, 15, 22, 1},
        {Progress::UnderWay, Constraint::MustFinishOn, 21, true, 14, 19, 14, 19, 0},
        {Progress::Finished, Constraint::MustFinishOn, 19, false, 14, 19, 14, 19, 0},
        {Progress::Finished, Constraint::MustFinishOn, 21, false, 14, 19, 15, 22, 1},
        {Progress::Finished, Constraint::MustFinishOn, 21, true, 14, 19, 14, 19, 0},
        // What a run holds stays held, with no float to lose.
        {Progress::NotStarted, Constraint::MustFinishOn, 19, false, 15, 22, 15, 22, 0},
        {Progress::NotStarted, Constraint::MustFinishOn, 21, true, 15, 23, 15, 23, 0},
        // A must-start day: the work from the start to that day, which a
        // day without work leaves as it is.
        {Progress::UnderWay, Constraint::MustStartOn, 13, false, 14, 19, 14, 19, 0},
        {Progress::UnderWay, Constraint::MustStartOn, 15, false, 14, 19, 15, 22, 1},
        // On the calendar of every day Saturday is worked: X under way,
        // Monday 14 to Friday 18 (three days left from Wednesday 16), may
        // still finish with Saturday 19.
        {Progress::UnderWay, Constraint::MustFinishOn, 19, false, 14, 19, 15, 20, 1, true},
    };
    for (const Way& way : kWays) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << way.name << ": progress " << int(c.progress) << ", constraint "
                         << c.type << " on " << c.date << (c.holidayOn21 ? ", holiday on 21" : "")
                         << (c.everyDay ? ", every day worked" : ""));
            qvtest::ScheduleBuilder s;
            if (c.holidayOn21)
                s.fiveDay->addNonWork(
                    std::make_shared<schedule::Daily>(may(21).date(), may(22).date(), 1, 1));
            Activity values = qvtest::ScheduleBuilder::values("X", 5);
            values.setConstraint(Constraint(c.type, may(c.date)));
            if (c.progress == Progress::UnderWay) {
                values.setActualStart(may(14));
                values.setRemainingDuration(days(3));
            } else if (c.progress == Progress::Finished) {
                values.setActualFinishAndStart(may(19));
                values.setActualStart(may(14));
            }
            Activity* x = s.add(values);
            if (c.everyDay)
                ASSERT_TRUE(s.manager().setActivityCalendar(x, s.sevenDay));
            Activity* successor = s.add("S", 1);
            s.add("L", 15);
            s.link(x, successor, Relationship::FinishToStart,
                   way.lagInHours ? schedule::BaseSpan{0, schedule::Hour} : days(0));
            ActivityManager& m = s.manager();
            m.setRelaxationOrder(way.order);
            m.setStatusOnMaster(way.onMaster);
            ASSERT_TRUE(m.schedule(may(16)));

            EXPECT_EQ(x->isNotStarted(), c.progress == Progress::NotStarted);
            EXPECT_EQ(x->isFinished(), c.progress == Progress::Finished);
            EXPECT_EQ(x->earlyStart(), may(c.earlyStart));
            EXPECT_EQ(x->earlyFinish(), may(c.earlyFinish));
            EXPECT_EQ(x->lateStart(), may(c.lateStart));
            EXPECT_EQ(x->lateFinish(), may(c.lateFinish));
            EXPECT_EQ(x->totalFloat(), days(c.totalFloat));
        }
    }
}

}  // namespace cpmprogressconstrainttest
