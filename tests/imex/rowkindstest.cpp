// Every rule the imports read dates and lengths by, tried on each kind of
// row other tools write, not only on the project's own exports: a task not
// started, one under way with work left and without, a finished one, start
// and finish milestones (not started and done), a level of effort, a task
// of no length (not started and done), and dates written without times.
// Each table row is worked by hand on a calendar of Monday to Friday.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imex/csvimportengine.h"
#include "importfixture.h"
#include "model/storepoint.h"

namespace rowkindstest {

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

// What an imported activity shows: its current dates (the finish
// exclusive: the end of its last day is 00:00 of the next), its progress
// and its lengths. -1: not checked.
struct Shown {
    const char* id;
    Activity::Type type;
    ptime start;
    ptime finish;
    bool started;
    bool finished;
    int duration;
    int remaining;
    int atCompletion;
    int totalFloat;
};

void expectShown(const ImportFixture& f, const Shown& want)
{
    SCOPED_TRACE(want.id);
    const Activity& a = f.activity(want.id);
    EXPECT_EQ(a.getType(), want.type);
    EXPECT_EQ(a.currentStart(), want.start);
    EXPECT_EQ(a.currentFinish(), want.finish);
    EXPECT_FALSE(a.currentFinish() < a.currentStart()) << "a finish before its start";
    EXPECT_EQ(a.isStarted(), want.started);
    EXPECT_EQ(a.isFinished(), want.finished);
    if (want.finished) {
        EXPECT_EQ(a.actualStart(), want.start);
        EXPECT_EQ(a.actualFinish(), want.finish);
    }
    EXPECT_EQ(a.duration(), days(want.duration));
    EXPECT_EQ(a.remainingDuration(), days(want.remaining));
    if (want.atCompletion >= 0)
        EXPECT_EQ(a.atCompletionDuration(), days(want.atCompletion));
    if (want.totalFloat >= 0)
        EXPECT_EQ(a.totalFloat(), days(want.totalFloat));
}

// Monday to Friday, 08:00 to 16:00, no holidays.
const char kWorkWeek[] =
    "(0||CalendarData()((0||DaysOfWeek()((0||1()())"
    "(0||2()((0||0(s|08:00|f|16:00)())))(0||3()((0||0(s|08:00|f|16:00)())))"
    "(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))"
    "(0||6()((0||0(s|08:00|f|16:00)())))(0||7()())))(0||Exceptions()())))";

// XER rows as the writing tool leaves them, the data date Tuesday 24
// February 2015 08:00: a task under way holds its remaining dates (and its
// early ones) from the data date on, both at the data date where no work
// is left; a finished one its actual dates; its planned hours and its
// target dates its plan. The rules met: a task stands at its early dates,
// else its remaining, actual or target dates; the planned hours or target
// dates are its duration; the remaining hours, else the remaining dates,
// its work left; an end at its start's very moment is one moment only for
// a task the row plans to have no length; the float runs to the late end,
// a task of no length's to its late moment.
TEST(RowKinds, XerEveryKindOfTaskRow)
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
    x.table("TASK", {"task_id", "proj_id", "wbs_id", "clndr_id", "task_type", "status_code",
                     "task_code", "task_name", "target_drtn_hr_cnt", "remain_drtn_hr_cnt",
                     "act_start_date", "act_end_date",
                     "early_start_date", "early_end_date",
                     "restart_date", "reend_date",
                     "target_start_date", "target_end_date",
                     "late_start_date", "late_end_date", "free_float_hr_cnt"})
        .row({"1", "1", "5", "10", "TT_Task", "TK_NotStart", "NS", "Not started", "40", "40",
              "", "",
              "2015-03-02 08:00", "2015-03-06 16:00",
              "2015-03-02 08:00", "2015-03-06 16:00",
              "2015-03-02 08:00", "2015-03-06 16:00",
              "2015-03-04 08:00", "2015-03-10 16:00", "16"})
        .row({"2", "1", "5", "10", "TT_Task", "TK_Active", "UL", "Work left", "80", "40",
              "2015-02-16 08:00", "",
              "2015-02-24 08:00", "2015-03-02 16:00",
              "2015-02-24 08:00", "2015-03-02 16:00",
              "2015-02-16 08:00", "2015-02-27 16:00",
              "2015-02-24 08:00", "2015-03-02 16:00", "0"})
        .row({"3", "1", "5", "10", "TT_Task", "TK_Active", "UN", "No work left", "800", "0",
              "2015-02-24 08:00", "",
              "", "",
              "2015-02-24 08:00", "2015-02-24 08:00",
              "", "",
              "2015-02-24 08:00", "2015-02-24 08:00", "0"})
        .row({"4", "1", "5", "10", "TT_Task", "TK_Active", "UE", "No work left, early", "80", "0",
              "2015-02-16 08:00", "",
              "2015-02-24 08:00", "2015-02-24 08:00",
              "2015-02-24 08:00", "2015-02-24 08:00",
              "2015-02-16 08:00", "2015-02-27 16:00",
              "2015-02-24 08:00", "2015-02-24 08:00", "0"})
        .row({"5", "1", "5", "10", "TT_Task", "TK_Complete", "FN", "Finished", "40", "0",
              "2015-02-02 08:00", "2015-02-06 16:00",
              "", "",
              "", "",
              "2015-02-03 08:00", "2015-02-09 16:00",
              "", "", ""})
        .row({"6", "1", "5", "10", "TT_Mile", "TK_NotStart", "SM", "Start milestone", "0", "0",
              "", "",
              "2015-03-09 08:00", "2015-03-09 08:00",
              "2015-03-09 08:00", "2015-03-09 08:00",
              "2015-03-09 08:00", "2015-03-09 08:00",
              "2015-03-11 08:00", "2015-03-11 08:00", "0"})
        .row({"7", "1", "5", "10", "TT_FinMile", "TK_NotStart", "FM", "Finish milestone", "0", "0",
              "", "",
              "2015-03-06 16:00", "2015-03-06 16:00",
              "2015-03-06 16:00", "2015-03-06 16:00",
              "2015-03-06 16:00", "2015-03-06 16:00",
              "2015-03-10 16:00", "2015-03-10 16:00", "0"})
        .row({"8", "1", "5", "10", "TT_FinMile", "TK_Complete", "MD", "Milestone done", "0", "0",
              "2015-02-20 16:00", "2015-02-20 16:00",
              "", "",
              "", "",
              "2015-02-20 16:00", "2015-02-20 16:00",
              "", "", ""})
        .row({"9", "1", "5", "10", "TT_LOE", "TK_Active", "LE", "Level of effort", "160", "40",
              "2015-02-02 08:00", "",
              "2015-02-24 08:00", "2015-03-02 16:00",
              "2015-02-24 08:00", "2015-03-02 16:00",
              "2015-02-02 08:00", "2015-02-27 16:00",
              "2015-02-24 08:00", "2015-03-02 16:00", "0"})
        .row({"10", "1", "5", "10", "TT_Task", "TK_NotStart", "NL", "No length", "0", "0",
              "", "",
              "2015-03-09 08:00", "2015-03-09 08:00",
              "2015-03-09 08:00", "2015-03-09 08:00",
              "2015-03-09 08:00", "2015-03-09 08:00",
              "2015-03-11 08:00", "2015-03-11 08:00", "0"})
        .row({"11", "1", "5", "10", "TT_Task", "TK_Complete", "ND", "No length, done", "0", "0",
              "2015-02-20 08:00", "2015-02-20 08:00",
              "", "",
              "", "",
              "2015-02-20 08:00", "2015-02-20 08:00",
              "", "", ""})
        .row({"12", "1", "5", "10", "TT_Task", "TK_NotStart", "MN", "Without times", "8", "8",
              "", "",
              "2015-03-09 00:00", "2015-03-09 00:00",
              "2015-03-09 00:00", "2015-03-09 00:00",
              "2015-03-09 00:00", "2015-03-09 00:00",
              "2015-03-10 00:00", "2015-03-10 00:00", "0"});
    // clang-format on
    ImportFixture f;
    ASSERT_TRUE(f.importText(x.text()).success);

    const Activity::Type task = Activity::Task;
    const Shown rows[] = {
        // 2-6 March, five days; late to the end of Tuesday 10 March: two.
        {"NS", task, day(2015, 3, 2), day(2015, 3, 7), false, false, 5, 5, 5, 2},
        // Its actual start, its remaining finish (Monday 2 March); its plan
        // 16-27 February, ten days; 16 February to 2 March is 11.
        {"UL", task, day(2015, 2, 16), day(2015, 3, 3), true, false, 10, 5, 11, 0},
        // Started at the data date, nothing left: it finishes with its day,
        // Tuesday 24 February, never the day before it started. Its 800
        // planned hours are 100 days; one day of them was worked.
        {"UN", task, day(2015, 2, 24), day(2015, 2, 25), true, true, 100, 0, 1, 0},
        // The same with its early dates at the data date too, started on
        // 16 February: finished with 24 February, seven days of work.
        {"UE", task, day(2015, 2, 16), day(2015, 2, 25), true, true, 10, 0, 7, 0},
        // Its actual dates, 2-6 February; its plan 3-9 February.
        {"FN", task, day(2015, 2, 2), day(2015, 2, 7), true, true, 5, 0, 5, -1},
        // Where its day's work starts; two days to Wednesday 11 March.
        {"SM", Activity::StartMilestone, day(2015, 3, 9), day(2015, 3, 9), false, false, 0, 0, 0,
         2},
        // Where Friday 6 March's work ends; two days to the end of Tuesday.
        {"FM", Activity::FinishMilestone, day(2015, 3, 7), day(2015, 3, 7), false, false, 0, 0, 0,
         2},
        {"MD", Activity::FinishMilestone, day(2015, 2, 21), day(2015, 2, 21), true, true, 0, 0, 0,
         -1},
        // A level of effort is a task; its plan 2-27 February, 20 days.
        {"LE", task, day(2015, 2, 2), day(2015, 3, 3), true, false, 20, 5, 21, 0},
        // No planned hours: one moment, Monday 9 March, not started
        // (nothing to do is no work done); its late moment Wednesday 11.
        {"NL", task, day(2015, 3, 9), day(2015, 3, 9), false, false, 0, 0, 0, 2},
        {"ND", task, day(2015, 2, 20), day(2015, 2, 20), true, true, 0, 0, 0, -1},
        // Dates without their times are a task of that one day.
        {"MN", task, day(2015, 3, 9), day(2015, 3, 10), false, false, 1, 1, 1, 1},
    };
    for (const Shown& row : rows)
        expectShown(f, row);
}

// CSV lines in the columns other tools write them (the last day of work as
// the finish, "Actual" or "Early" for each date): the rules met are that
// only a duration stated as 0 makes a task of no length, which ends where
// it starts; a duration or work left of less than a day keeps its day; a
// milestone stands at the moment its type gives; no work left of a task
// under way finishes it at its finish.
TEST(RowKinds, CsvEveryKindOfLine)
{
    qrvimp::CsvImportChoice choice;
    choice.firstLine = 0;
    choice.hasColumnHeaders = false;
    choice.mapping = {{qrvimp::CsvActivityId, 1},       {qrvimp::CsvDescription, 2},
                      {qrvimp::CsvOriginalDuration, 3}, {qrvimp::CsvRemainingDuration, 4},
                      {qrvimp::CsvStartType, 5},        {qrvimp::CsvStartDate, 6},
                      {qrvimp::CsvFinishType, 7},       {qrvimp::CsvFinishDate, 8},
                      {qrvimp::CsvMilestone, 9}};
    const std::string text =
        "NS,Not started,5d,5d,Early,3/2/2015,Early,3/6/2015,No\r\n"
        "UL,Work left,10d,5d,Actual,2/16/2015,Early,3/2/2015,No\r\n"
        "UH,Hours left,5d,2h,Actual,2/23/2015,Early,2/27/2015,No\r\n"
        "UN,No work left,100d,0d,Actual,2/24/2015,Early,2/24/2015,No\r\n"
        "FN,Finished,5d,0d,Actual,2/2/2015,Actual,2/6/2015,No\r\n"
        "SM,Start milestone,0d,0d,Early,3/9/2015,Early,3/9/2015,Start Milestone\r\n"
        "FM,Finish milestone,0d,0d,Early,3/6/2015,Early,3/6/2015,Finish Milestone\r\n"
        "MD,Milestone done,0d,0d,Actual,2/20/2015,Actual,2/20/2015,Finish Milestone\r\n"
        "NL,No length,0d,0d,Early,3/9/2015,Early,3/9/2015,No\r\n"
        "ND,No length done,0d,0d,Actual,2/20/2015,Actual,2/20/2015,No\r\n"
        "HT,Two hours,2h,2h,Early,3/9/2015,Early,3/9/2015,No\r\n";
    ImportFixture f;
    ASSERT_TRUE(f.importCsv(text, choice).success);

    const Activity::Type task = Activity::Task;
    const Shown rows[] = {
        {"NS", task, day(2015, 3, 2), day(2015, 3, 7), false, false, 5, 5, 5, -1},
        // 16 February to 2 March is 11 days of work.
        {"UL", task, day(2015, 2, 16), day(2015, 3, 3), true, false, 10, 5, 11, -1},
        // Two hours left is a day left.
        {"UH", task, day(2015, 2, 23), day(2015, 2, 28), true, false, 5, 1, 5, -1},
        // Nothing left: finished with its finish day, 24 February.
        {"UN", task, day(2015, 2, 24), day(2015, 2, 25), true, true, 100, 0, 1, -1},
        {"FN", task, day(2015, 2, 2), day(2015, 2, 7), true, true, 5, 0, 5, -1},
        {"SM", Activity::StartMilestone, day(2015, 3, 9), day(2015, 3, 9), false, false, 0, 0, 0,
         -1},
        {"FM", Activity::FinishMilestone, day(2015, 3, 7), day(2015, 3, 7), false, false, 0, 0, 0,
         -1},
        {"MD", Activity::FinishMilestone, day(2015, 2, 21), day(2015, 2, 21), true, true, 0, 0, 0,
         -1},
        // Stated 0, its one day its start's: one moment, and nothing to do
        // is no work done.
        {"NL", task, day(2015, 3, 9), day(2015, 3, 9), false, false, 0, 0, 0, -1},
        {"ND", task, day(2015, 2, 20), day(2015, 2, 20), true, true, 0, 0, 0, -1},
        // Two hours work on their day.
        {"HT", task, day(2015, 3, 9), day(2015, 3, 10), false, false, 1, 1, 1, -1},
    };
    for (const Shown& row : rows)
        expectShown(f, row);
}

// MPX task records (MS Project XML reads into the same model and goes the
// same way): the rules met are that a duration or work left of less than
// a day keeps its day, a task of one end takes the other from its
// duration, a milestone stands on the day the file gives it (a start
// milestone flagged, a finish milestone of no duration), and a task under
// way keeps the share done the file states, its duration at completion
// counted from its work left as the file gives it, not as rounded up to a
// day.
TEST(RowKinds, MpxEveryKindOfTaskRecord)
{
    const std::string text =
        "MPX,Microsoft Project for Windows,4.0,ANSI\n"
        "10,$,1,2,\",\",.\n"
        "11,2,0,2,8,40,$0.00/h,$0.00/h,1,0\n"
        "12,0,0,480,/,:,AM,PM,0,0\n"
        "20,Standard,0,1,1,1,1,1,0\n"
        "25,2,8:00 AM,12:00 PM,1:00 PM,5:00 PM\n"
        "25,3,8:00 AM,12:00 PM,1:00 PM,5:00 PM\n"
        "25,4,8:00 AM,12:00 PM,1:00 PM,5:00 PM\n"
        "25,5,8:00 AM,12:00 PM,1:00 PM,5:00 PM\n"
        "25,6,8:00 AM,12:00 PM,1:00 PM,5:00 PM\n"
        "30,Office Move,Acme,Jane Doe,Standard,1/2/12,1/20/12,0,1/2/12\n"
        "60,ID,Unique ID,Name,Duration,Start,Finish,Actual Start,Actual Finish,Remaining "
        "Duration,% Complete,Milestone\n"
        "70,1,1,Not started,5d,1/9/12,1/13/12,,,5d,0%,No\n"
        "70,2,2,Work left,10d,1/2/12,1/13/12,1/2/12,,5d,50%,No\n"
        "70,3,3,Hours left,5d,1/2/12,1/6/12,1/2/12,,4h,90%,No\n"
        "70,4,4,No work left,5d,1/2/12,1/6/12,1/2/12,,0d,100%,No\n"
        "70,5,5,Finished,5d,1/2/12,1/6/12,1/2/12,1/6/12,0d,100%,No\n"
        "70,6,6,One hour,1h,1/9/12,1/9/12,,,1h,0%,No\n"
        "70,7,7,Start milestone,0d,1/9/12,1/9/12,,,0d,0%,Yes\n"
        "70,8,8,Finish milestone,0d,1/6/12,1/6/12,,,0d,0%,No\n"
        "70,9,9,Milestone done,0d,1/4/12,1/4/12,1/4/12,1/4/12,0d,100%,No\n"
        "70,10,10,One end,3d,1/9/12,,,,3d,0%,No\n"
        "70,11,11,Half an hour of one,1h,1/2/12,1/2/12,1/2/12,,30m,50%,No\n";
    ImportFixture f;
    ASSERT_TRUE(f.importFile(f.writeFile("plan.mpx", text), qrvimp::ImportMpx).success);

    const Activity::Type task = Activity::Task;
    const Shown rows[] = {
        {"1", task, day(2012, 1, 9), day(2012, 1, 14), false, false, 5, 5, 5, -1},
        // Half of ten days done.
        {"2", task, day(2012, 1, 2), day(2012, 1, 14), true, false, 10, 5, 10, -1},
        // Half a day of five left: a day left, and five days in all (half
        // a day left at 90% is five), not ten.
        {"3", task, day(2012, 1, 2), day(2012, 1, 7), true, false, 5, 1, 5, -1},
        // Nothing left at 100%: finished with its finish day.
        {"4", task, day(2012, 1, 2), day(2012, 1, 7), true, true, 5, 0, 5, -1},
        {"5", task, day(2012, 1, 2), day(2012, 1, 7), true, true, 5, 0, 5, -1},
        {"6", task, day(2012, 1, 9), day(2012, 1, 10), false, false, 1, 1, 1, -1},
        {"7", Activity::StartMilestone, day(2012, 1, 9), day(2012, 1, 9), false, false, 0, 0, 0,
         -1},
        {"8", Activity::FinishMilestone, day(2012, 1, 7), day(2012, 1, 7), false, false, 0, 0, 0,
         -1},
        {"9", Activity::FinishMilestone, day(2012, 1, 5), day(2012, 1, 5), true, true, 0, 0, 0, -1},
        // Monday 9 January and three days of work: Wednesday 11.
        {"10", task, day(2012, 1, 9), day(2012, 1, 12), false, false, 3, 3, 3, -1},
        // Half an hour of an hour left: a day left of a one-day task.
        {"11", task, day(2012, 1, 2), day(2012, 1, 3), true, false, 1, 1, 1, -1},
    };
    for (const Shown& row : rows)
        expectShown(f, row);
}

}  // namespace

}  // namespace rowkindstest
