/*
 * Tests a single Activity: its defaults, dates and spans, progress, billing and changes of type.
 * Many tests start from tenDayTask, apply setters and read derived values back. Progress hangs on
 * the remaining duration: setting it, directly or as a percentage, moves the percent complete and,
 * unless an explicit amount was given, the amount billed. The type matters as well, since a
 * milestone is a single moment and reads its spans as zero.
 */
#include <cmath>
#include <limits>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "logcapture.h"
#include "model/activity.h"

namespace activitytest {

using namespace schedule;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {

ptime at(const char* text) { return time_from_string(text); }
// The distance between an exclusive finish and the last moment that still belongs to the activity.
const boost::posix_time::time_duration kMicro = boost::posix_time::microseconds(1);

// A task scheduled 2012-05-14 .. 2012-05-24 with 10 days of work.
Activity tenDayTask()
{
    Activity a("A10", Day);
    a.setDuration({10, Day});
    a.setAtCompletionDuration({10, Day});
    a.setCurrentStart(at("2012-05-14 00:00:00"));
    a.setCurrentFinish(at("2012-05-24 00:00:00"));
    return a;
}

}  // namespace

TEST(Activity, NewActivityDefaults)
{
    // The fraction of .250 is there to show that the creation time drops it.
    const qrv::FixedClock clock(at("2012-05-14 09:30:15.250"));
    const qrv::ScopedClock useClock(clock);

    const Activity a("A100", Day);
    EXPECT_EQ(a.getId(), "A100");
    EXPECT_EQ(a.getIdPrefix(), "A");
    EXPECT_EQ(a.getIdNumber(), 100u);
    // These spans begin as one base unit, not zero, and the unit is the one given to the
    // constructor.
    for (const BaseSpan& s : {a.duration(), a.atCompletionDuration(), a.remainingDuration(),
                              a.freeFloat(), a.totalFloat()})
        EXPECT_EQ(s, BaseSpan(1, Day));
    EXPECT_EQ(a.getType(), Activity::Task);
    EXPECT_EQ(a.getConstraint().type, Constraint::AsSoonAsPossible);
    EXPECT_TRUE(a.getConstraint().datetime.is_not_a_date_time());
    EXPECT_TRUE(a.currentStart().is_not_a_date_time());
    EXPECT_TRUE(a.currentFinish().is_not_a_date_time());
    EXPECT_TRUE(a.lateLast().is_not_a_date_time());
    EXPECT_TRUE(a.isNotStarted());
    EXPECT_EQ(a.totalCost(), 0.0);
    EXPECT_EQ(a.billed(), 0.0);
    EXPECT_EQ(a.getCostAccount(), 0);
    EXPECT_FALSE(a.isBilledExplicit());
    EXPECT_FALSE(a.isOnLongestPath());
    EXPECT_EQ(a.getCreationTime(), at("2012-05-14 09:30:15"));  // whole seconds

    // An identifier without digits cannot be split, so the prefix stays empty and does not become
    // ABC.
    const Activity noDigits("ABC", Hour);
    EXPECT_EQ(noDigits.getIdPrefix(), "");
    EXPECT_EQ(noDigits.getIdNumber(), 0u);
    EXPECT_EQ(noDigits.duration(), BaseSpan(1, Hour));
}

TEST(Activity, FinishIsExclusiveAndMilestonesMoveTogether)
{
    Activity task = tenDayTask();
    EXPECT_EQ(task.currentFinish(), at("2012-05-24 00:00:00"));
    // The finish is the first moment after the work, so the task covers all of 23 May and nothing
    // of 24 May.
    EXPECT_EQ(task.currentLast(), at("2012-05-24 00:00:00") - kMicro);
    task.setCurrentStart(at("2012-05-15 00:00:00"));  // keeps the finish
    EXPECT_EQ(task.currentFinish(), at("2012-05-24 00:00:00"));
    task.setLateFinish(at("2012-05-10 00:00:00"));  // nothing is validated
    EXPECT_EQ(task.lateFinish(), at("2012-05-10 00:00:00"));

    Activity ms("M1", Day);
    ms.setType(Activity::FinishMilestone);
    const ptime t = at("2012-05-18 17:00:00");
    // A milestone has one moment for both ends, so setting either sets the other. Its last moment
    // then lies a microsecond before its start.
    ms.setCurrentStart(t);
    EXPECT_EQ(ms.currentStart(), t);
    EXPECT_EQ(ms.currentFinish(), t);
    EXPECT_EQ(ms.currentLast(), t - kMicro);
    ms.setEarlyFinish(t);
    EXPECT_EQ(ms.earlyStart(), t);
    EXPECT_EQ(ms.duration(), BaseSpan(0, Day));
    EXPECT_EQ(ms.remainingDuration(), BaseSpan(0, Day));
    EXPECT_EQ(ms.workedDuration(), BaseSpan(0, Day));
}

TEST(Activity, CopiesNeverCarryRelationships)
{
    Activity a("A10", Day), b("A20", Day);
    Relationship r(&a, &b);
    r.setType(Relationship::FinishToStart);
    // An activity edits its own list only, so the link has to be entered at both ends by hand.
    a.addSuccessor(r);
    b.addPredecessor(r);
    a.setDescription("Pour");

    const Activity copy(a);
    EXPECT_EQ(copy.getDescription(), "Pour");
    EXPECT_TRUE(copy.successors().empty());

    b = copy;  // assignment keeps the target's own lists
    EXPECT_EQ(b.getId(), "A10");
    ASSERT_EQ(b.predecessors().size(), 1u);
    EXPECT_EQ(b.predecessors()[0], r);
}

TEST(Activity, ProgressThroughRemainingDuration)
{
    Activity a = tenDayTask();
    a.setActualStart(at("2012-05-14 00:00:00"));
    ASSERT_TRUE(a.setRemainingDuration({4, Day}));
    EXPECT_TRUE(a.isStarted());
    EXPECT_FALSE(a.isFinished());
    EXPECT_EQ(a.remainingDuration(), BaseSpan(4, Day));
    // Ten days at completion less four remaining makes six worked, and six of ten is 60 percent.
    EXPECT_DOUBLE_EQ(a.percentComplete(), 60.0);
    EXPECT_EQ(a.workedDuration(), BaseSpan(6, Day));

    EXPECT_FALSE(a.setRemainingDuration({-1, Day}));
    EXPECT_EQ(a.remainingDuration(), BaseSpan(4, Day));

    // Nothing remaining finishes the started activity, with its current finish taken as the actual
    // one.
    ASSERT_TRUE(a.setRemainingDuration({0, Day}));
    EXPECT_TRUE(a.isFinished());
    EXPECT_EQ(a.actualFinish(), a.currentFinish());
    EXPECT_DOUBLE_EQ(a.percentComplete(), 100.0);

    // A finished activity ignores new remaining durations.
    ASSERT_TRUE(a.setRemainingDuration({3, Day}));
    // The ignored call still returned true, so the result does not tell whether the span changed.
    EXPECT_EQ(a.remainingDuration(), BaseSpan(0, Day));
}

TEST(Activity, NotStartedZeroDurationTaskFinishesAtItsDates)
{
    Activity a = tenDayTask();
    a.setDuration({0, Day});
    ASSERT_TRUE(a.setRemainingDuration({0, Day}));
    EXPECT_TRUE(a.isFinished());
    EXPECT_EQ(a.actualStart(), a.currentStart());
    EXPECT_EQ(a.actualFinish(), a.currentFinish());
}

TEST(Activity, PercentComplete)
{
    Activity a = tenDayTask();
    a.setActualStart(at("2012-05-14 00:00:00"));
    ASSERT_TRUE(a.setPercentComplete(33.3));
    // Spans hold whole units, so six days remain and the activity counts as further on than the
    // percentage given.
    EXPECT_EQ(a.remainingDuration(), BaseSpan(6, Day));  // 6.67 truncated

    Activity zero("Z1", Day);
    zero.setAtCompletionDuration({0, Day});
    // With nothing at completion there is no span to divide by. The percentage is then 0 until the
    // activity is finished and 100 afterwards.
    EXPECT_EQ(zero.percentComplete(), 0.0);
    zero.setCurrentStart(at("2012-05-14 00:00:00"));
    zero.setCurrentFinish(at("2012-05-14 00:00:00"));
    zero.setActualFinishAndStart(at("2012-05-14 00:00:00"));
    EXPECT_EQ(zero.percentComplete(), 100.0);
}

TEST(Activity, NeverScheduledActivityIsNoneCompleteAndBillsNothing)
{
    // Before its first run the at-completion duration is shorter than the
    // ten days that remain.
    Activity a = tenDayTask();
    EXPECT_EQ(a.percentComplete(), 0.0);
    ASSERT_TRUE(a.setTotalCost(1000.0));
    EXPECT_EQ(a.billed(), 0.0);
}

TEST(Activity, InvalidPercentIsReportedAndChangesNothing)
{
    // NaN needs a case of its own: it is neither below 0 nor above 100, so a range check written
    // with those two tests would let it pass.
    for (double bad : {150.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
        Activity a = tenDayTask();
        a.setActualStart(at("2012-05-14 00:00:00"));
        // Seven differs from the original ten, so a refused call that changed or reset the span
        // would show.
        a.setRemainingDuration({7, Day});
        qvtest::LogCapture log;
        EXPECT_FALSE(a.setPercentComplete(bad));
        EXPECT_FALSE(a.setPercentOfOriginalDuration(bad));
        EXPECT_TRUE(log.contains("Activity A10: Invalid percent value (", google::GLOG_ERROR));
        EXPECT_EQ(a.remainingDuration(), BaseSpan(7, Day));
    }
}

TEST(Activity, BilledFollowsProgressUnlessExplicit)
{
    Activity a = tenDayTask();
    a.setTotalCost(1000.0);
    a.setActualStart(at("2012-05-14 00:00:00"));
    a.setRemainingDuration({5, Day});
    // Half of the ten days remain, so half of the cost is billed.
    EXPECT_DOUBLE_EQ(a.billed(), 500.0);
    a.setTotalCost(2000.0);
    EXPECT_DOUBLE_EQ(a.billed(), 1000.0);

    // The flag fixes the amount. With two days left, progress would otherwise bill 80 percent of
    // 2000, which is 1600.
    a.setBilled(123.0, true);
    a.setRemainingDuration({2, Day});
    EXPECT_DOUBLE_EQ(a.billed(), 123.0);

    Activity done = tenDayTask();
    done.setTotalCost(800.0);
    done.setBilled(5.0, false);
    done.setActualFinishAndStart(done.currentFinish());
    EXPECT_DOUBLE_EQ(done.billed(), 800.0);  // finished and not explicit
}

TEST(Activity, ClearingProgress)
{
    Activity a = tenDayTask();
    // Only the finish is given; the missing actual start is taken from the current start.
    a.setActualFinishAndStart(at("2012-05-24 00:00:00"));
    ASSERT_TRUE(a.isFinished());
    EXPECT_EQ(a.actualStart(), at("2012-05-14 00:00:00"));

    a.clearActualStart();  // a finish without a start is dropped too
    EXPECT_TRUE(a.isNotStarted());
    EXPECT_TRUE(a.actualFinish().is_not_a_date_time());

    Activity ms("M1", Day);
    ms.setType(Activity::StartMilestone);
    // A milestone does not keep these three days: turned into a task below, it has one day.
    ms.setDuration({3, Day});
    ms.clearActualFinish();
    ms.setType(Activity::Task);
    EXPECT_EQ(ms.duration(), BaseSpan(1, Day));  // stored zero became one unit
}

TEST(Activity, TypeChangesFromMilestones)
{
    const ptime t = at("2012-05-16 00:00:00");

    Activity start("S1", Day);
    start.setType(Activity::StartMilestone);
    start.setDuration({0, Day});
    // For a milestone the actual start is also the actual finish, and both dates must remain when
    // it becomes a task.
    start.setActualStart(t);
    EXPECT_TRUE(start.isStarted());
    EXPECT_TRUE(start.isFinished());
    start.setType(Activity::Task);
    EXPECT_EQ(start.actualStart(), t);
    EXPECT_EQ(start.actualFinish(), t);
    EXPECT_EQ(start.duration(), BaseSpan(1, Day));

    Activity finish("F1", Day);
    finish.setType(Activity::FinishMilestone);
    // The mirror case: an actual finish also counts as the start, and a change to Hammock keeps
    // both.
    finish.setActualFinish(t);
    EXPECT_TRUE(finish.isStarted());
    finish.setType(Activity::Hammock);
    EXPECT_EQ(finish.actualStart(), t);
    EXPECT_EQ(finish.actualFinish(), t);

    Activity unstarted("F2", Day);
    unstarted.setType(Activity::FinishFlag);
    // With no progress recorded, the change of type must not make up actual dates.
    unstarted.setType(Activity::Task);
    EXPECT_TRUE(unstarted.isNotStarted());

    // A task turned into a milestone keeps its stored spans.
    Activity task = tenDayTask();
    task.setType(Activity::StartFlag);
    EXPECT_EQ(task.duration(), BaseSpan(0, Day));
    task.setType(Activity::Task);
    EXPECT_EQ(task.duration(), BaseSpan(10, Day));
}

}  // namespace activitytest
