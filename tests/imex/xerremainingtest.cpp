// Files whose tasks carry their remaining early dates (restart_date,
// reend_date) and leave the early dates empty, as newer tools write them:
// the activities stand at their dates when they open, and a reschedule
// finishes work in progress after the remaining duration of the file. And
// the planned hours of a task, which are its original duration.
#include <gtest/gtest.h>

#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"

namespace xerremainingtest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using namespace imextest;

namespace {

ptime day(int y, int m, int d)
{
    return ptime(date(y, m, d));
}

schedule::BaseSpan days(int n)
{
    return schedule::BaseSpan(n, schedule::Day);
}

// Monday to Friday, 08:00 to 16:00, no holidays.
const char kWorkWeek[] =
    "(0||CalendarData()((0||DaysOfWeek()((0||1()())"
    "(0||2()((0||0(s|08:00|f|16:00)())))(0||3()((0||0(s|08:00|f|16:00)())))"
    "(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))"
    "(0||6()((0||0(s|08:00|f|16:00)())))(0||7()())))(0||Exceptions()())))";

// Data date Tuesday 24 February 2015. A survey done a work day ahead of
// its plan; after it three tasks started that morning, 600 of their 800
// hours still to do, one per percent-complete type; a task not started
// that has only target dates; one that has only remaining dates; a finish
// milestone with only remaining dates; and a fourth started task like the
// three but without a predecessor.
//
// 600 hours of 8-hour days are 75 days. Counted from Tuesday 24 February:
// 24-27 February are 4 days, the 14 weeks from Monday 2 March to Friday
// 5 June are 70 more (74), and Monday 8 June is the 75th. The 800 target
// hours, 100 days, run 25 days (5 weeks) further, to Monday 13 July.
std::string p6File()
{
    XerText x;
    x.table("CALENDAR",
            {"clndr_id", "default_flag", "clndr_name", "clndr_type", "day_hr_cnt", "clndr_data"})
        .row({"10", "Y", "Five Day", "CA_Base", "8", kWorkWeek})
        .table("PROJECT", {"proj_id", "proj_short_name", "plan_start_date", "last_recalc_date"})
        .row({"1", "P", "2015-02-02 08:00", "2015-02-24 08:00"})
        .table("PROJWBS", {"wbs_id", "proj_id", "proj_node_flag", "wbs_name", "seq_num"})
        .row({"5", "1", "Y", "Plant", "1"});
    // clang-format off
    x.table("TASK", {"task_id", "proj_id", "wbs_id", "clndr_id", "phys_complete_pct",
                     "complete_pct_type", "task_type", "status_code", "task_code", "task_name",
                     "remain_drtn_hr_cnt", "target_drtn_hr_cnt",
                     "act_start_date", "act_end_date",
                     "early_start_date", "early_end_date",
                     "restart_date", "reend_date",
                     "target_start_date", "target_end_date"})
        .row({"100", "1", "5", "10", "100", "CP_Drtn", "TT_Task", "TK_Complete", "T100", "Survey",
              "0", "40",
              "2015-02-02 08:00", "2015-02-06 16:00",
              "", "",
              "", "",
              "2015-02-03 08:00", "2015-02-09 16:00"})
        .row({"110", "1", "5", "10", "25", "CP_Drtn", "TT_Task", "TK_Active", "T110",
              "Drill by duration",
              "600", "800",
              "2015-02-24 08:00", "",
              "", "",
              "2015-02-24 08:00", "2015-06-08 16:00",
              "2015-02-24 08:00", "2015-07-13 16:00"})
        .row({"120", "1", "5", "10", "40", "CP_Phys", "TT_Task", "TK_Active", "T120",
              "Drill by physical",
              "600", "800",
              "2015-02-24 08:00", "",
              "", "",
              "2015-02-24 08:00", "2015-06-08 16:00",
              "2015-02-24 08:00", "2015-07-13 16:00"})
        .row({"130", "1", "5", "10", "10", "CP_Units", "TT_Task", "TK_Active", "T130",
              "Drill by units",
              "600", "800",
              "2015-02-24 08:00", "",
              "", "",
              "2015-02-24 08:00", "2015-06-08 16:00",
              "2015-02-24 08:00", "2015-07-13 16:00"})
        .row({"140", "1", "5", "10", "0", "CP_Drtn", "TT_Task", "TK_NotStart", "T140",
              "Only targets",
              "32", "32",
              "", "",
              "", "",
              "", "",
              "2015-06-09 08:00", "2015-06-12 16:00"})
        .row({"150", "1", "5", "10", "0", "CP_Drtn", "TT_Task", "TK_NotStart", "T150",
              "Only remaining dates",
              "40", "40",
              "", "",
              "", "",
              "2015-06-15 08:00", "2015-06-19 16:00",
              "", ""})
        .row({"160", "1", "5", "10", "0", "CP_Drtn", "TT_FinMile", "TK_NotStart", "T160", "Done",
              "0", "0",
              "", "",
              "", "",
              "", "2015-06-19 16:00",
              "", ""})
        .row({"170", "1", "5", "10", "25", "CP_Drtn", "TT_Task", "TK_Active", "T170",
              "Drill alone",
              "600", "800",
              "2015-02-24 08:00", "",
              "", "",
              "2015-02-24 08:00", "2015-06-08 16:00",
              "2015-02-24 08:00", "2015-07-13 16:00"});
    // clang-format on
    x.table("TASKPRED", {"task_pred_id", "task_id", "pred_task_id", "pred_type", "lag_hr_cnt"})
        .row({"197", "110", "100", "PR_FS", "0"})
        .row({"198", "120", "100", "PR_FS", "0"})
        .row({"199", "130", "100", "PR_FS", "0"})
        .row({"200", "140", "110", "PR_FS", "0"})
        .row({"201", "150", "140", "PR_FS", "0"})
        .row({"202", "160", "150", "PR_FF", "0"});
    return x.text();
}

// The schedule call of the view's Schedule Now.
bool scheduleNow(ImportFixture& f)
{
    LayoutData& layout = *f.project.activeLayout();
    Storepoint& storepoint = *layout.storepoint();
    ActivityManager& schedule = *storepoint.activityManager();
    schedule.setStatusOnMaster(layout.statusOnMaster());
    schedule.setRetainedLogic(layout.retainedLogic());
    return schedule.schedule(storepoint.dataDate);
}

TEST(XerRemainingDates, ActivitiesStandAtTheirDatesWhenTheFileOpens)
{
    ImportFixture f;
    ASSERT_TRUE(f.importText(p6File()).success);
    for (const auto& m : f.notifier.messages())
        ADD_FAILURE() << m.caption << ": " << m.message;

    // Finishes are exclusive: the end of the last day is 00:00 of the next.
    const struct {
        const char* id;
        ptime start;
        ptime finish;
        int duration;
        int remaining;
    } cases[] = {
        // Finished: its actual dates, 2-6 February, while its plan was
        // 3-9 February (5 days).
        {"T100", day(2015, 2, 2), day(2015, 2, 7), 5, 0},
        // Started: actual start, and the remaining early finish.
        {"T110", day(2015, 2, 24), day(2015, 6, 9), 100, 75},
        {"T120", day(2015, 2, 24), day(2015, 6, 9), 100, 75},
        {"T130", day(2015, 2, 24), day(2015, 6, 9), 100, 75},
        // Not started: the target dates, 9-12 June, 4 days.
        {"T140", day(2015, 6, 9), day(2015, 6, 13), 4, 4},
        // Not started: the remaining dates, 15-19 June, 5 days.
        {"T150", day(2015, 6, 15), day(2015, 6, 20), 5, 5},
        {"T160", day(2015, 6, 20), day(2015, 6, 20), 0, 0},
        {"T170", day(2015, 2, 24), day(2015, 6, 9), 100, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Activity& a = f.activity(c.id);
        EXPECT_EQ(a.currentStart(), c.start);
        EXPECT_EQ(a.currentFinish(), c.finish);
        EXPECT_EQ(a.earlyStart(), c.start);
        EXPECT_EQ(a.earlyFinish(), c.finish);
        EXPECT_EQ(a.duration(), days(c.duration));
        EXPECT_EQ(a.remainingDuration(), days(c.remaining));
    }
    EXPECT_TRUE(f.activity("T100").isFinished());
    EXPECT_EQ(f.activity("T100").actualFinish(), day(2015, 2, 7));
    for (const char* id : {"T110", "T120", "T130", "T170"}) {
        SCOPED_TRACE(id);
        const Activity& a = f.activity(id);
        EXPECT_TRUE(a.isStarted());
        EXPECT_FALSE(a.isFinished());
        EXPECT_EQ(a.actualStart(), day(2015, 2, 24));
        // 25 of the 100 planned days are done, whatever percent the file's
        // own type shows.
        EXPECT_DOUBLE_EQ(a.percentOfOriginalDuration(), 25.0);
    }
}

TEST(XerRemainingDates, WorkInProgressFinishesAfterItsRemainingDuration)
{
    ImportFixture f;
    ASSERT_TRUE(f.importText(p6File()).success);
    ASSERT_TRUE(scheduleNow(f));

    // Whatever the percent-complete type, 75 days from the data date: the
    // 75th work day is Monday 8 June.
    for (const char* id : {"T110", "T120", "T130"}) {
        SCOPED_TRACE(id);
        const Activity& a = f.activity(id);
        EXPECT_EQ(a.earlyStart(), day(2015, 2, 24));
        EXPECT_EQ(a.earlyFinish(), day(2015, 6, 9));
        EXPECT_EQ(a.remainingDuration(), days(75));
    }
    // The tasks after T110 keep to the dates and durations the file had:
    // 9-12 June, 15-19 June.
    EXPECT_EQ(f.activity("T140").earlyStart(), day(2015, 6, 9));
    EXPECT_EQ(f.activity("T140").earlyFinish(), day(2015, 6, 13));
    EXPECT_EQ(f.activity("T150").earlyStart(), day(2015, 6, 15));
    EXPECT_EQ(f.activity("T150").earlyFinish(), day(2015, 6, 20));
    EXPECT_EQ(f.activity("T100").earlyFinish(), day(2015, 2, 7));
}

// The same task without a predecessor: its remaining duration decides its
// finish too, not its original duration from its actual start (100 days,
// to 13 July).
TEST(XerRemainingDates, WorkInProgressWithoutPredecessorsFinishesAfterItsRemainingDuration)
{
    ImportFixture f;
    ASSERT_TRUE(f.importText(p6File()).success);
    ASSERT_TRUE(scheduleNow(f));
    const Activity& a = f.activity("T170");
    EXPECT_EQ(a.earlyStart(), day(2015, 2, 24));
    EXPECT_EQ(a.earlyFinish(), day(2015, 6, 9));
}

// The target dates of a task measure its original duration; where the file
// has none, its planned hours (target_drtn_hr_cnt) do, in days of the
// calendar's 8 hours, a part of a day counted as a whole one; the early
// dates only where neither serves.
// Worked by hand on the Five Day calendar (Monday to Friday):
//   D1 not started and not yet scheduled, no dates at all: 80 h = 10 days.
//   D2 under way since 2 February 2015, early dates for its remaining work
//      only (24-27 February, 4 days), no target dates: 120 h = 15 days.
//   D3 20 h = 2.5 days, so 3.
//   D4 "-8": no duration; its early dates Monday 2 to Friday 6 March 2015
//      give 5 days.
//   D5 "8 h": not a number; its early dates Monday 9 to Tuesday 10 March
//      give 2 days.
//   D6 40 h with target dates Monday 16 to Wednesday 18 March: the
//      target dates, 3 days.
//   M1 a start milestone with 8 h: a milestone has no duration.
TEST(XerPlannedHours, ThePlannedHoursAreTheOriginalDurationWhereNoTargetDatesAre)
{
    XerText x;
    x.table("CALENDAR",
            {"clndr_id", "default_flag", "clndr_name", "clndr_type", "day_hr_cnt", "clndr_data"})
        .row({"10", "Y", "Five Day", "CA_Base", "8", kWorkWeek})
        .table("PROJECT", {"proj_id", "proj_short_name", "plan_start_date", "last_recalc_date"})
        .row({"1", "P", "2015-02-02 08:00", "2015-02-24 08:00"})
        .table("PROJWBS", {"wbs_id", "proj_id", "proj_node_flag", "wbs_name", "seq_num"})
        .row({"5", "1", "Y", "Plant", "1"});
    // clang-format off
    x.table("TASK", {"task_id", "proj_id", "wbs_id", "clndr_id", "task_type", "task_code",
                     "task_name", "target_drtn_hr_cnt", "act_start_date",
                     "early_start_date", "early_end_date",
                     "target_start_date", "target_end_date"})
        .row({"1", "1", "5", "10", "TT_Task", "D1", "Unscheduled", "80", "", "", "", "", ""})
        .row({"2", "1", "5", "10", "TT_Task", "D2", "Under way", "120", "2015-02-02 08:00",
              "2015-02-24 08:00", "2015-02-27 16:00", "", ""})
        .row({"3", "1", "5", "10", "TT_Task", "D3", "Part of a day", "20", "", "", "", "", ""})
        .row({"4", "1", "5", "10", "TT_Task", "D4", "Negative", "-8", "",
              "2015-03-02 08:00", "2015-03-06 16:00", "", ""})
        .row({"5", "1", "5", "10", "TT_Task", "D5", "Not a number", "8 h", "",
              "2015-03-09 08:00", "2015-03-10 16:00", "", ""})
        .row({"6", "1", "5", "10", "TT_Task", "D6", "Dates disagree", "40", "", "", "",
              "2015-03-16 08:00", "2015-03-18 16:00"})
        .row({"7", "1", "5", "10", "TT_Mile", "M1", "Start", "8", "",
              "2015-03-02 08:00", "", "", ""});
    // clang-format on

    ImportFixture f;
    ASSERT_TRUE(f.importText(x.text()).success);
    const std::pair<const char*, int> cases[] = {
        {"D1", 10}, {"D2", 15}, {"D3", 3}, {"D4", 5}, {"D5", 2}, {"D6", 3}, {"M1", 0},
    };
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(f.activity(id).duration(), days(expected));
    }
    // The two counts that could not be used are named in the import's report.
    wxString report;
    for (const auto& m : f.notifier.messages())
        report << m.message << "\n";
    EXPECT_NE(report.Find("TASK D4: target_drtn_hr_cnt \"-8\" is negative"), wxNOT_FOUND) << report;
    EXPECT_NE(report.Find("TASK D5: target_drtn_hr_cnt \"8 h\" is not a number of hours"),
              wxNOT_FOUND)
        << report;
}

}  // namespace

}  // namespace xerremainingtest
