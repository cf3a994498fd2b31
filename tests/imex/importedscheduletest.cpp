// What an import leaves to be scheduled: the progress rule and data date
// its file states, so that Schedule Now gives the file's own dates, and
// floats the file does not state taken from a schedule run instead of a
// new activity's single day.
#include <string>

#include <gtest/gtest.h>

#include "imex/csvimportengine.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"

namespace importedscheduletest {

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

Storepoint& storepointOf(ImportFixture& f)
{
    return *f.project.activeLayout()->storepoint();
}

// Schedule Now's run of the shown storepoint.
bool scheduleNow(ImportFixture& f)
{
    LayoutData& layout = *f.project.activeLayout();
    Storepoint& storepoint = *layout.storepoint();
    ActivityManager& schedule = *storepoint.activityManager();
    schedule.setStatusOnMaster(layout.statusOnMaster());
    schedule.setRetainedLogic(layout.retainedLogic());
    return schedule.schedule(storepoint.dataDate);
}

qrvimp::CsvImportChoice csvColumns(std::initializer_list<qrvimp::csv_column> properties)
{
    qrvimp::CsvImportChoice choice;
    choice.firstLine = 0;
    choice.hasColumnHeaders = false;
    int field = 0;
    for (qrvimp::csv_column c : properties)
        choice.mapping[c] = ++field;
    return choice;
}

}  // namespace

// A task late against its plan, in MS Project XML: started Monday 2
// January 2012, five days of work, all five left at the status date Monday
// 9 January; the file finishes it with Friday 13 January. The import
// schedules the work left from the status date on, as the file does: five
// days from Monday 9 January end with Friday 13 (exclusive Saturday 14).
// Taken as done from its start (status on master), it would end five days
// after 2 January, with Friday 6.
TEST(ImportedSchedule, WorkUnderWayIsLeftFromTheStatusDateTheFileStates)
{
    const auto file = [](const std::string& statusDate) {
        return "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
               "<StartDate>2012-01-02T08:00:00</StartDate>" +
               statusDate +
               "<Tasks><Task><UID>1</UID><ID>1</ID><Name>Late</Name><Duration>PT40H0M0S"
               "</Duration><Start>2012-01-02T08:00:00</Start><Finish>2012-01-13T17:00:00"
               "</Finish><ActualStart>2012-01-02T08:00:00</ActualStart><RemainingDuration>"
               "PT40H0M0S</RemainingDuration><PercentComplete>0</PercentComplete></Task></Tasks>"
               "</Project>\n";
    };
    ImportFixture f;
    ASSERT_TRUE(
        f.importFile(f.writeFile("plan.xml", file("<StatusDate>2012-01-09T08:00:00</StatusDate>")),
                     qrvimp::ImportMsXml)
            .success);
    EXPECT_TRUE(f.project.activeLayout()->statusOnCurrent());
    EXPECT_EQ(storepointOf(f).dataDate, day(2012, 1, 9));
    EXPECT_EQ(f.activity("1").currentFinish(), day(2012, 1, 14));
    ASSERT_TRUE(scheduleNow(f));
    EXPECT_EQ(f.activity("1").earlyFinish(), day(2012, 1, 14));

    // Without a status date the data date is the one the file's progress
    // implies, and the user is told: the five days left, counted back from
    // the finish, resume on Monday 9 January. Counted from there (status
    // on current) they end with Friday 13, the file's finish; taken as
    // done from the task's start (status on master) they would end with
    // Friday 6.
    ImportFixture without;
    ASSERT_TRUE(
        without.importFile(without.writeFile("plan.xml", file("")), qrvimp::ImportMsXml).success);
    EXPECT_TRUE(without.project.activeLayout()->statusOnCurrent());
    EXPECT_EQ(storepointOf(without).dataDate, day(2012, 1, 9));
    EXPECT_EQ(storepointOf(without).proposedDataDate, day(2012, 1, 9));
    ASSERT_EQ(without.notifier.messages().size(), 1u);
    EXPECT_EQ(without.notifier.messages()[0].message,
              "The file states no data date. 01/09/12, where its work under way resumes, is taken "
              "as the data date, and the work left is scheduled from there on (status on "
              "current), as the file's dates are.");
    ASSERT_TRUE(scheduleNow(without));
    EXPECT_EQ(without.activity("1").earlyFinish(), day(2012, 1, 14));
}

// MPX and CSV state no data date: the import takes the one the file's
// progress implies and says which. A task started Monday 2 January 2012,
// ten days of work, five left, to Friday 13 January: its five days left,
// counted back from its finish, resume on Monday 9, where its five days
// done end. Both rules keep the file's finish (ten days from its start,
// five from Monday 9); a new project's rule, status on master, stays, the
// data date the day its work reaches. Schedule Now gives the file's finish.
TEST(ImportedSchedule, WorkUnderWayOfAFileWithoutADataDateKeepsItsFinish)
{
    const wxString notice =
        "The file states no data date. 01/09/12, the first work day after the work it reports "
        "done, is taken as the data date, and work under way is scheduled from its own start "
        "(status on master), as the file's dates are.";
    ImportFixture mpx;
    ASSERT_TRUE(mpx.importFile(mpx.writeFile("plan.mpx",
                                             "MPX,Microsoft Project for Windows,4.0,ANSI\n"
                                             "20,Standard,0,1,1,1,1,1,0\n"
                                             "30,Plant,,,Standard,1/2/12\n"
                                             "60,ID,Unique ID,Name,Duration,Start,Finish,Actual "
                                             "Start,Remaining Duration,% Complete\n"
                                             "70,1,1,Pour,10d,1/2/12,1/13/12,1/2/12,5d,50%\n"),
                               qrvimp::ImportMpx)
                    .success);
    EXPECT_TRUE(mpx.project.activeLayout()->statusOnMaster());
    EXPECT_EQ(storepointOf(mpx).dataDate, day(2012, 1, 9));
    ASSERT_EQ(mpx.notifier.messages().size(), 1u);
    EXPECT_EQ(mpx.notifier.messages()[0].message, notice);
    EXPECT_EQ(mpx.activity("1").currentFinish(), day(2012, 1, 14));
    ASSERT_TRUE(scheduleNow(mpx));
    EXPECT_EQ(mpx.activity("1").earlyFinish(), day(2012, 1, 14));

    ImportFixture csv;
    ASSERT_TRUE(csv.importCsv("10,Pour,10d,5d,Actual,1/2/2012,Early,1/13/2012\r\n",
                              csvColumns({qrvimp::CsvActivityId, qrvimp::CsvDescription,
                                          qrvimp::CsvOriginalDuration, qrvimp::CsvRemainingDuration,
                                          qrvimp::CsvStartType, qrvimp::CsvStartDate,
                                          qrvimp::CsvFinishType, qrvimp::CsvFinishDate}))
                    .success);
    EXPECT_TRUE(csv.project.activeLayout()->statusOnMaster());
    EXPECT_EQ(storepointOf(csv).dataDate, day(2012, 1, 9));
    ASSERT_EQ(csv.notifier.messages().size(), 1u);
    EXPECT_EQ(csv.notifier.messages()[0].message, notice);
    ASSERT_TRUE(scheduleNow(csv));
    EXPECT_EQ(csv.activity("10").earlyFinish(), day(2012, 1, 14));
}

// A CSV file of a plan without progress states no data date, and nothing
// in it depends on one: the project's is its start, as a new project's is
// (the earliest Start Date of the file where that lies before today, 10
// May 2024), and never unset, which drew no data date line and left an
// update with no date to start from.
TEST(ImportedSchedule, ACsvProjectHasItsStartAsItsDataDate)
{
    const auto choice =
        csvColumns({qrvimp::CsvActivityId, qrvimp::CsvOriginalDuration, qrvimp::CsvStartDate});
    {
        ImportFixture f;
        ASSERT_TRUE(f.importCsv("10,5d,3/4/2024\r\n20,2d,3/11/2024\r\n", choice).success);
        EXPECT_EQ(storepointOf(f).projectStart(), day(2024, 3, 4));
        EXPECT_EQ(storepointOf(f).dataDate, day(2024, 3, 4));
        EXPECT_EQ(storepointOf(f).proposedDataDate, day(2024, 3, 4));
    }
    {
        SCOPED_TRACE("every start after today");
        ImportFixture f;
        ASSERT_TRUE(f.importCsv("10,5d,6/3/2024\r\n", choice).success);
        EXPECT_EQ(storepointOf(f).projectStart(), day(2024, 5, 10));
        EXPECT_EQ(storepointOf(f).dataDate, day(2024, 5, 10));
    }
}

// Floats the file does not state are what Schedule Now gives, the file's
// dates kept until then. Worked on the calendar of Monday to Friday, the
// project starting Monday 2 March 2015: A10 (five days, 2-6 March) before
// B20 (three days, 9-11 March) is the longest path, finishing with
// Wednesday 11 March; C30 (two days, 2-3 March) could end six work days
// later (Wednesday 4 to Wednesday 11). Every float was a day before.
TEST(ImportedSchedule, FloatsTheFileDoesNotStateAreTheSchedules)
{
    struct Want {
        const char* id;
        int totalFloat;
        int freeFloat;
    };
    const Want wants[] = {{"A10", 0, 0}, {"B20", 0, 0}, {"C30", 6, 6}};
    const auto check = [&wants](ImportFixture& f) {
        for (const Want& w : wants) {
            SCOPED_TRACE(w.id);
            EXPECT_EQ(f.activity(w.id).totalFloat(), days(w.totalFloat));
            EXPECT_EQ(f.activity(w.id).freeFloat(), days(w.freeFloat));
        }
    };
    {
        SCOPED_TRACE("CSV");
        ImportFixture f;
        // C30's dates lie a week late; the file's dates stay until a run.
        ASSERT_TRUE(f.importCsv("A10,5d,3/2/2015,3/6/2015,\r\n"
                                "B20,3d,3/9/2015,3/11/2015,A10\r\n"
                                "C30,2d,3/9/2015,3/10/2015,\r\n",
                                csvColumns({qrvimp::CsvActivityId, qrvimp::CsvOriginalDuration,
                                            qrvimp::CsvStartDate, qrvimp::CsvFinishDate,
                                            qrvimp::CsvPredecessors}))
                        .success);
        check(f);
        EXPECT_EQ(f.activity("C30").currentStart(), day(2015, 3, 9));
        EXPECT_EQ(f.activity("C30").earlyStart(), ptime());
        // What Schedule Now gives.
        ASSERT_TRUE(scheduleNow(f));
        check(f);
    }
    {
        SCOPED_TRACE("XER");
        // B20 states its floats (none); A10 and C30 state neither: no late
        // end and no free float hours.
        XerText x;
        x.table("CALENDAR", {"clndr_id", "default_flag", "clndr_name", "clndr_type", "day_hr_cnt",
                             "clndr_data"})
            .row({"10", "Y", "Five Day", "CA_Base", "8",
                  "(0||CalendarData()((0||DaysOfWeek()((0||1()())"
                  "(0||2()((0||0(s|08:00|f|16:00)())))(0||3()((0||0(s|08:00|f|16:00)())))"
                  "(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))"
                  "(0||6()((0||0(s|08:00|f|16:00)())))(0||7()())))(0||Exceptions()())))"})
            .table("PROJECT", {"proj_id", "proj_short_name", "plan_start_date", "last_recalc_date"})
            .row({"1", "P", "2015-03-02 08:00", "2015-03-02 08:00"})
            .table("PROJWBS", {"wbs_id", "proj_id", "proj_node_flag", "wbs_name", "seq_num"})
            .row({"5", "1", "Y", "Plant", "1"})
            .table("TASK",
                   {"task_id", "proj_id", "wbs_id", "clndr_id", "task_type", "task_code",
                    "target_drtn_hr_cnt", "remain_drtn_hr_cnt", "early_start_date",
                    "early_end_date", "late_start_date", "late_end_date", "free_float_hr_cnt"})
            .row({"1", "1", "5", "10", "TT_Task", "A10", "40", "40", "2015-03-02 08:00",
                  "2015-03-06 16:00", "", "", ""})
            .row({"2", "1", "5", "10", "TT_Task", "B20", "24", "24", "2015-03-09 08:00",
                  "2015-03-11 16:00", "2015-03-09 08:00", "2015-03-11 16:00", "0"})
            .row({"3", "1", "5", "10", "TT_Task", "C30", "16", "16", "2015-03-02 08:00",
                  "2015-03-03 16:00", "", "", ""})
            .table("TASKPRED",
                   {"task_pred_id", "task_id", "pred_task_id", "pred_type", "lag_hr_cnt"})
            .row({"9", "2", "1", "PR_FS", "0"});
        ImportFixture f;
        ASSERT_TRUE(f.importText(x.text()).success);
        check(f);
    }
}

}  // namespace importedscheduletest
