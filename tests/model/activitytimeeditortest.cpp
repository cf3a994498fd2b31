// Editing one activity's dates and spans on the "5 Day" calendar in days;
// 2012-05-14 is a Monday and finishes are exclusive.
#include <cmath>

#include <gtest/gtest.h>

#include "model/activitytimeeditor.h"
#include "schedulebuilder.h"

namespace activitytimeeditortest {

using qvtest::days;
using qvtest::may;

namespace {

// Fixture for the tests that edit a single task through ActivityTimeEditor. GoogleTest builds a
// fresh fixture for each test, so an edit in one test cannot reach the next, and task() hands out
// an independent value each time it is called.
class TimeEditing : public ::testing::Test {
protected:
    // Five days from Monday 14 to the end of Friday 18.
    Activity task(bool started = false, bool finished = false)
    {
        // The two dates are set by hand because the tests compare against them: Monday 14 up to,
        // but not including, Saturday 19 gives the five work days that match the duration.
        Activity a = qvtest::ScheduleBuilder::values("A", 5);
        a.setCurrentStart(may(14));
        a.setCurrentFinish(may(19));
        // A finished task needs an actual start as well, so asking for finished alone still sets
        // both actual dates.
        if (started || finished)
            a.setActualStart(may(14));
        // A started task is left with three of its five days remaining, which makes it partly
        // done; the finished case sets no remaining duration here.
        if (finished)
            a.setActualFinish(may(19));
        else if (started)
            a.setRemainingDuration(days(3));
        return a;
    }

    std::shared_ptr<schedule::Calendar> calendar = createDefaultCalendars()[0];
};

}  // namespace

TEST_F(TimeEditing, DatesOfAnUnstartedTaskByMode)
{
    // Here `to` and the expected dates are days of May, and `start` picks which setter is called.
    // Moving the start to Wednesday 16 with the duration kept counts 16, 17, 18, 21 and 22, so the
    // exclusive finish is 23. Moving the finish to 23 with the start kept counts 14 to 18 plus 21
    // and 22, which is seven days. An end cannot be both set and kept, so in that case the
    // opposite end stays and the duration gives way.
    const struct {
        const char* change;
        bool start;
        int to, mode;
        int currentStart, currentFinish, duration;
    } cases[] = {
        {"start, keep the duration", true, 16, ActivityTimeEditor::KeepDuration, 16, 23, 5},
        {"start, keep the finish", true, 16, ActivityTimeEditor::KeepFinish, 16, 19, 3},
        {"start, keep the start", true, 16, ActivityTimeEditor::KeepStart, 16, 19, 3},
        {"finish, keep the start", false, 23, ActivityTimeEditor::KeepStart, 14, 23, 7},
        {"finish, keep the duration", false, 23, ActivityTimeEditor::KeepDuration, 16, 23, 5},
        {"finish, keep the finish", false, 23, ActivityTimeEditor::KeepFinish, 14, 23, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Activity a = task();
        // The editor writes through the pointer, so the results are read back from the task
        // itself, which has to outlive the editor.
        ActivityTimeEditor editor(&a, calendar);
        if (c.start)
            editor.setCurrentStart(may(c.to), c.mode);
        else
            editor.setCurrentFinish(may(c.to), c.mode);
        EXPECT_EQ(a.currentStart(), may(c.currentStart));
        EXPECT_EQ(a.currentFinish(), may(c.currentFinish));
        EXPECT_EQ(a.duration(), days(c.duration));
        // Before the start there is no progress to tell the two durations apart, so they are
        // expected to change together.
        EXPECT_EQ(a.atCompletionDuration(), days(c.duration));
        EXPECT_FALSE(a.isStarted());
    }
}

TEST_F(TimeEditing, ProgressMovesActualDatesAndNeverRederivesTheDuration)
{
    Activity started = task(true);
    // Tuesday 15 to the end of Friday 18 is four work days. That count goes to the at-completion
    // duration, while the planned duration keeps its five.
    ActivityTimeEditor(&started, calendar).setCurrentStart(may(15), ActivityTimeEditor::KeepFinish);
    EXPECT_EQ(started.actualStart(), may(15));
    EXPECT_EQ(started.currentFinish(), may(19));
    EXPECT_EQ(started.duration(), days(5));
    EXPECT_EQ(started.atCompletionDuration(), days(4));

    Activity finished = task(true, true);
    ActivityTimeEditor editor(&finished, calendar);
    // The exclusive finish 22 adds Monday 21 to the first five days, hence six at completion.
    editor.setCurrentFinish(may(22), ActivityTimeEditor::KeepStart);
    EXPECT_EQ(finished.actualFinish(), may(22));
    EXPECT_EQ(finished.atCompletionDuration(), days(6));
    // On a finished task a new duration changes the plan alone: both dates have happened and stay
    // where they are.
    editor.setDuration(days(3), ActivityTimeEditor::KeepStart);
    EXPECT_EQ(finished.duration(), days(3));
    EXPECT_EQ(finished.currentStart(), may(14));
    EXPECT_EQ(finished.currentFinish(), may(22));
}

TEST_F(TimeEditing, AMilestoneKeepsNoDuration)
{
    Activity m = qvtest::ScheduleBuilder::values("M", 0, Activity::FinishMilestone);
    m.setCurrentFinish(may(16));
    // The request for three days is dropped without an error, and the start is expected to read
    // the same date as the finish, though this test sets just the finish.
    ActivityTimeEditor(&m, calendar).setDuration(days(3), ActivityTimeEditor::KeepStart);
    EXPECT_EQ(m.duration(), days(0));
    EXPECT_EQ(m.currentStart(), may(16));
    EXPECT_EQ(m.currentFinish(), may(16));
}

TEST_F(TimeEditing, PercentCompleteCountsTheWorkOfTheCurrentDates)
{
    // Ten work days, Monday 14 to the end of Friday 25.
    Activity a = task(true);
    // Finish and at-completion duration are widened together while the planned duration is left at
    // five. The six days expected below are therefore 60 percent of the ten current days; 60
    // percent of the plan would be three.
    a.setCurrentFinish(may(26));
    a.setAtCompletionDuration(days(10));
    ActivityTimeEditor editor(&a, calendar);
    EXPECT_TRUE(editor.setPercentComplete(40));
    EXPECT_EQ(a.remainingDuration(), days(6));
    // A value above 100 or one that is not a number is refused with false, and the remaining six
    // days from the accepted call must survive both attempts.
    EXPECT_FALSE(editor.setPercentComplete(120));
    EXPECT_FALSE(editor.setPercentComplete(std::nan("")));
    EXPECT_EQ(a.remainingDuration(), days(6));

    Activity finished = task(true, true);
    // The call is accepted on a finished task, yet nothing remains to be done whatever percentage
    // is given.
    EXPECT_TRUE(ActivityTimeEditor(&finished, calendar).setPercentComplete(10));
    EXPECT_EQ(finished.remainingDuration(), days(0));
}

TEST_F(TimeEditing, AStartAfterTheFinishStoresANegativeDuration)
{
    Activity a = task();
    // Between the finish on Saturday 19 and the new start on Tuesday 22 lies one work day, Monday
    // 21, so the count runs backwards to -1.
    ActivityTimeEditor(&a, calendar).setCurrentStart(may(22), ActivityTimeEditor::KeepFinish);
    EXPECT_EQ(a.currentStart(), may(22));
    EXPECT_EQ(a.duration(), days(-1));
    EXPECT_EQ(a.atCompletionDuration(), days(-1));
    // The remaining duration refused the negative count.
    a.setActualStart(may(22));
    // Five is the task's length before the edit.
    EXPECT_EQ(a.remainingDuration(), days(5));
}

TEST_F(TimeEditing, WithoutACalendarEveryDayWorks)
{
    Activity a = task();
    // Without weekends the five days are 18 to 22, finishing at 23; the "5 Day" calendar would
    // skip 19 and 20 and finish at 25.
    ActivityTimeEditor(&a, nullptr).setCurrentStart(may(18), ActivityTimeEditor::KeepDuration);
    EXPECT_EQ(a.currentFinish(), may(23));
}

// A task that has not started has done nothing: whichever end or length
// changes, a billed amount that follows the progress stays 0. An explicit
// one stays as it was entered.
TEST_F(TimeEditing, AnUnstartedTaskBillsNothingWhateverItsDatesBecome)
{
    // The modes and ends vary so that the dates shrink, grow and shift. If three days left of five
    // were read as progress, the task would look 40 percent done and bill 9440 of its 23600.
    const struct {
        const char* change;
        bool start;
        int to, mode;
    } cases[] = {
        // Wednesday 16: three days left of five.
        {"start later, keep the finish", true, 16, ActivityTimeEditor::KeepFinish},
        {"start later, keep the duration", true, 16, ActivityTimeEditor::KeepDuration},
        {"start earlier, keep the finish", true, 10, ActivityTimeEditor::KeepFinish},
        {"finish earlier, keep the start", false, 17, ActivityTimeEditor::KeepStart},
        {"finish later, keep the start", false, 23, ActivityTimeEditor::KeepStart},
        {"finish earlier, keep the finish", false, 17, ActivityTimeEditor::KeepFinish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each edit changes the task, so both kinds of billing start from a new one.
        for (const bool isExplicit : {false, true}) {
            Activity a = task();
            a.setTotalCost(23600.0);
            // Cost and billed amount are in place before the edit, so a bill recomputed during the
            // edit would show up below.
            a.setBilled(isExplicit ? 500.0 : 0.0, isExplicit);
            ActivityTimeEditor editor(&a, calendar);
            if (c.start)
                editor.setCurrentStart(may(c.to), c.mode);
            else
                editor.setCurrentFinish(may(c.to), c.mode);
            EXPECT_EQ(a.percentComplete(), 0.0);
            EXPECT_EQ(a.billed(), isExplicit ? 500.0 : 0.0);
        }
    }
    Activity shortened = task();
    shortened.setTotalCost(23600.0);
    // The length is the third way in, besides the two dates: two days instead of five must not
    // read as work done either.
    ActivityTimeEditor(&shortened, calendar).setDuration(days(2), ActivityTimeEditor::KeepStart);
    EXPECT_EQ(shortened.billed(), 0.0);
}

}  // namespace activitytimeeditortest
