// What the MPX, MS Project XML, CSV and XER imports make of where a
// file's progress stands: its status date at the hour it is written, the
// work left and the share done it states, lengths in its own working day,
// and the data date a file without one implies. Each case is worked by
// hand on a calendar of Monday to Friday; after the import, Schedule Now
// must give the file's own dates.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "exportfixture.h"
#include "imex/csvimportengine.h"
#include "imex/exportengine.h"
#include "imex/exportoptions.h"
#include "imex/exportui.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "projectfile/projectserializer.h"

namespace filestatustest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using namespace imextest;

namespace {

ptime day(int y, int m, int d)
{
    return ptime(date(y, m, d));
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

using Period = std::pair<ptime, ptime>;

std::map<wxString, Period> currentDates(ImportFixture& f)
{
    std::map<wxString, Period> dates;
    std::vector<const Activity*> activities;
    f.schedule().listActivities(activities);
    for (const Activity* a : activities)
        dates[a->getId()] = {a->currentStart(), a->currentFinish()};
    return dates;
}

// Schedule Now changes no activity's dates.
void expectScheduleKeepsTheDates(ImportFixture& f)
{
    const std::map<wxString, Period> before = currentDates(f);
    ASSERT_TRUE(scheduleNow(f));
    const std::map<wxString, Period> after = currentDates(f);
    for (const auto& [id, period] : before) {
        SCOPED_TRACE(id);
        EXPECT_EQ(after.at(id).first, period.first);
        EXPECT_EQ(after.at(id).second, period.second);
    }
}

const char kXmlCalendar[] =
    "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
    "<WeekDays><WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
    "<WeekDay><DayType>7</DayType><DayWorking>0</DayWorking></WeekDay></WeekDays>"
    "</Calendar></Calendars>";

std::string xmlProject(const std::string& head, const std::string& tasks)
{
    return "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
           "<Name>plan.xml</Name><StartDate>2012-01-02T08:00:00</StartDate>" +
           head + "<CalendarUID>1</CalendarUID>" + kXmlCalendar + "<Tasks>" + tasks +
           "</Tasks></Project>\n";
}

std::string xmlTask(int uid, const std::string& elements)
{
    const std::string n = std::to_string(uid);
    return "<Task><UID>" + n + "</UID><ID>" + n + "</ID><Name>T" + n + "</Name>" + elements +
           "</Task>";
}

const char kMpxHead[] =
    "MPX,Microsoft Project for Windows,4.0,ANSI\n"
    "10,$,1,2,\",\",.\n"
    "11,2,0,2,8,40,$0.00/h,$0.00/h,1,0\n"
    "12,0,0,480,/,:,AM,PM,0,0\n"
    "20,Standard,0,1,1,1,1,1,0\n"
    "30,Plant,,,Standard,1/2/12\n";

}  // namespace

// MS Project writes its status date at the end of the day's work, 17:00:
// that day's work is done, and the data date is the next day's start.
// Frame (five days from Monday 2 January 2012) is 60% done at Wednesday 4
// January 17:00, three days, with 16 hours (two days) left to Friday 6:
// counted from Thursday 5 they end with Friday 6, and the share done stays
// 60% (three of five days). Paint, not started, stands on Thursday 5, the
// first day not done. A status date at 08:00 or at midnight leaves the
// day's work to do: Frame is 40% done, three days left from Wednesday 4 to
// Friday 6, and Paint stands on Wednesday 4.
TEST(FileStatus, TheStatusDateIsTheEndOfTheWorkDoneByIt)
{
    const struct {
        const char* statusDate;
        int percent;
        int hoursLeft;
        int paintDay;
        ptime dataDate;
    } cases[] = {
        {"2012-01-04T17:00:00", 60, 16, 5, day(2012, 1, 5)},
        {"2012-01-04T08:00:00", 40, 24, 4, day(2012, 1, 4)},
        {"2012-01-04T00:00:00", 40, 24, 4, day(2012, 1, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statusDate);
        const std::string paint = "2012-01-0" + std::to_string(c.paintDay);
        const std::string file = xmlProject(
            std::string("<StatusDate>") + c.statusDate + "</StatusDate>",
            xmlTask(1, "<Duration>PT40H0M0S</Duration><Start>2012-01-02T08:00:00</Start>"
                       "<Finish>2012-01-06T17:00:00</Finish><ActualStart>2012-01-02T08:00:00"
                       "</ActualStart><PercentComplete>" +
                           std::to_string(c.percent) + "</PercentComplete><RemainingDuration>PT" +
                           std::to_string(c.hoursLeft) + "H0M0S</RemainingDuration>") +
                xmlTask(2, "<Duration>PT8H0M0S</Duration><Start>" + paint +
                               "T08:00:00</Start><Finish>" + paint +
                               "T17:00:00</Finish><PercentComplete>0</PercentComplete>"
                               "<RemainingDuration>PT8H0M0S</RemainingDuration>"));
        ImportFixture f;
        ASSERT_TRUE(f.importFile(f.writeFile("plan.xml", file), qrvimp::ImportMsXml).success);
        EXPECT_EQ(storepointOf(f).dataDate, c.dataDate);
        EXPECT_EQ(storepointOf(f).proposedDataDate, c.dataDate);
        EXPECT_TRUE(f.project.activeLayout()->statusOnCurrent());
        EXPECT_NEAR(f.activity("1").percentComplete(), c.percent, 0.005);
        expectScheduleKeepsTheDates(f);
        EXPECT_EQ(f.activity("1").currentFinish(), day(2012, 1, 7));
        EXPECT_NEAR(f.activity("1").percentComplete(), c.percent, 0.005);
        EXPECT_EQ(f.activity("2").currentStart(), day(2012, 1, c.paintDay));
    }
}

// A task behind its status date in a file that keeps its work left right
// after the work done, as MS Project does unless told to move it: Frame is
// 40% done (two days) at Wednesday 4 January 17:00, three days left to
// Friday 6, and Paint follows it on Monday 9. Counted from the day after
// the status date, the work left would end on Monday 9; the import takes
// the rule that keeps the file's dates, work under way from its own start.
TEST(FileStatus, WorkLeftBehindTheStatusDateKeepsTheFilesDates)
{
    const std::string file = xmlProject(
        "<StatusDate>2012-01-04T17:00:00</StatusDate>",
        xmlTask(1, "<Duration>PT40H0M0S</Duration><Start>2012-01-02T08:00:00</Start>"
                   "<Finish>2012-01-06T17:00:00</Finish><ActualStart>2012-01-02T08:00:00"
                   "</ActualStart><PercentComplete>40</PercentComplete><RemainingDuration>"
                   "PT24H0M0S</RemainingDuration>") +
            xmlTask(2, "<Duration>PT8H0M0S</Duration><Start>2012-01-09T08:00:00</Start>"
                       "<Finish>2012-01-09T17:00:00</Finish><PercentComplete>0</PercentComplete>"
                       "<RemainingDuration>PT8H0M0S</RemainingDuration><PredecessorLink>"
                       "<PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink>"));
    ImportFixture f;
    ASSERT_TRUE(f.importFile(f.writeFile("plan.xml", file), qrvimp::ImportMsXml).success);
    EXPECT_EQ(storepointOf(f).dataDate, day(2012, 1, 5));
    EXPECT_TRUE(f.project.activeLayout()->statusOnMaster());
    expectScheduleKeepsTheDates(f);
    EXPECT_EQ(f.activity("1").currentFinish(), day(2012, 1, 7));
    EXPECT_EQ(f.activity("2").currentStart(), day(2012, 1, 9));
}

// The share done a file states is kept, in whole days of work left: the
// duration at completion is the days left over the share still to do.
// Elapsed lengths count days of 24 hours, in MPX ("10ed") and in MS
// Project XML, whose duration format alone says so (8, elapsed days; 39
// is estimated days of work). Work left cut to whole days (5.5 to 5, 2.8
// to 2) is what the share is kept against: 5 days at 50% are 10 at
// completion, 2 at 60% are 5.
TEST(FileStatus, TheShareDoneAFileStatesIsKept)
{
    const struct {
        const char* id;
        int duration, remaining, atCompletion;
        double percent;
    } mpxWants[] = {
        {"1", 10, 5, 10, 50.0},
        {"2", 11, 5, 10, 50.0},
        {"3", 7, 2, 5, 60.0},
    };
    ImportFixture mpx;
    ASSERT_TRUE(mpx.importFile(mpx.writeFile("plan.mpx",
                                             std::string(kMpxHead) +
                                                 "60,ID,Unique ID,Name,Duration,Start,Finish,"
                                                 "Actual Start,Remaining Duration,% Complete\n"
                                                 "70,1,1,Cure,10ed,1/2/12,1/11/12,1/2/12,5ed,50%\n"
                                                 "70,2,2,Pour,11d,1/2/12,1/16/12,1/2/12,5.5d,50%\n"
                                                 "70,3,3,Lay,7d,1/2/12,1/10/12,1/2/12,2.8d,60%\n"),
                               qrvimp::ImportMpx)
                    .success);
    for (const auto& w : mpxWants) {
        SCOPED_TRACE(std::string("MPX ") + w.id);
        const Activity& a = mpx.activity(w.id);
        EXPECT_EQ(a.duration().count, w.duration);
        EXPECT_EQ(a.remainingDuration().count, w.remaining);
        EXPECT_EQ(a.atCompletionDuration().count, w.atCompletion);
        EXPECT_NEAR(a.percentComplete(), w.percent, 0.005);
    }

    const auto elapsedTask = [](int uid, int format) {
        return xmlTask(uid, "<Duration>PT240H0M0S</Duration><DurationFormat>" +
                                std::to_string(format) +
                                "</DurationFormat><Start>2012-01-02T08:00:00</Start>"
                                "<Finish>2012-01-11T17:00:00</Finish><ActualStart>"
                                "2012-01-02T08:00:00</ActualStart><PercentComplete>50"
                                "</PercentComplete><RemainingDuration>PT120H0M0S"
                                "</RemainingDuration>");
    };
    ImportFixture xml;
    ASSERT_TRUE(
        xml.importFile(xml.writeFile("plan.xml", xmlProject("", elapsedTask(1, 8) +
                                                                   elapsedTask(2, 39))),
                       qrvimp::ImportMsXml)
            .success);
    const struct {
        const char* id;
        int duration, remaining, atCompletion;
    } xmlWants[] = {{"1", 10, 5, 10}, {"2", 30, 15, 30}};
    for (const auto& w : xmlWants) {
        SCOPED_TRACE(std::string("XML ") + w.id);
        const Activity& a = xml.activity(w.id);
        EXPECT_EQ(a.duration().count, w.duration);
        EXPECT_EQ(a.remainingDuration().count, w.remaining);
        EXPECT_EQ(a.atCompletionDuration().count, w.atCompletion);
        EXPECT_NEAR(a.percentComplete(), 50.0, 0.005);
    }
}

// A working day of 7.5 hours (MinutesPerDay 450, ending at 16:30): 150
// hours are 20 days, Monday 2 to Friday 27 January 2012, and 250 hours 33
// whole days (33.33 in the file, ending on the 34th, Thursday 16 February
// at 10:30). In MPX, 20 days of a 7.5-hour day are 20 days.
TEST(FileStatus, LengthsCountTheFilesOwnWorkingDay)
{
    const std::string file = xmlProject(
        "<DefaultFinishTime>16:30:00</DefaultFinishTime><MinutesPerDay>450</MinutesPerDay>"
        "<MinutesPerWeek>2250</MinutesPerWeek>",
        xmlTask(1, "<Duration>PT150H0M0S</Duration><Start>2012-01-02T08:00:00</Start>"
                   "<Finish>2012-01-27T16:30:00</Finish><RemainingDuration>PT150H0M0S"
                   "</RemainingDuration>") +
            xmlTask(2, "<Duration>PT250H0M0S</Duration><Start>2012-01-02T08:00:00</Start>"
                       "<Finish>2012-02-16T10:30:00</Finish><RemainingDuration>PT250H0M0S"
                       "</RemainingDuration>"));
    ImportFixture xml;
    ASSERT_TRUE(xml.importFile(xml.writeFile("plan.xml", file), qrvimp::ImportMsXml).success);
    EXPECT_EQ(xml.activity("1").duration().count, 20);
    EXPECT_EQ(xml.activity("1").currentFinish(), day(2012, 1, 28));
    EXPECT_EQ(xml.activity("2").duration().count, 33);
    ASSERT_TRUE(scheduleNow(xml));
    EXPECT_EQ(xml.activity("1").currentFinish(), day(2012, 1, 28));

    std::string mpxText = std::string(kMpxHead) +
                          "60,ID,Unique ID,Name,Duration,Start,Finish\n"
                          "70,1,1,Frame,20d,1/2/12,1/27/12\n";
    mpxText.replace(mpxText.find("11,2,0,2,8,40,"), 14, "11,2,0,2,7.5,37.5,");
    ImportFixture mpx;
    ASSERT_TRUE(mpx.importFile(mpx.writeFile("plan.mpx", mpxText), qrvimp::ImportMpx).success);
    EXPECT_EQ(mpx.activity("1").duration().count, 20);
    ASSERT_TRUE(scheduleNow(mpx));
    EXPECT_EQ(mpx.activity("1").currentFinish(), day(2012, 1, 28));
}

// A file that states no data date, its schedule made with one: Wednesday 4
// March 2015, work under way left from there on. A10 finished 23-27
// February; A20 (five days from Monday 2 March, four left) and A30 (six
// days from Thursday 26 February, one left) resume on Wednesday 4, A20 to
// Monday 9 and A30 on Wednesday 4; A40 (two days) follows A20, 10-11 March;
// A50 (two days) has no predecessor and waits for the data date, 4-5
// March. Taken as done from its start, A20 would end on Friday 6 and A30
// on Thursday 5, and A50 would start at the project start. Every format
// that has no place for it (CSV, MPX, MS Project XML without a status
// date, XER without a last calculation date) takes Wednesday 4 March,
// says so, and Schedule Now keeps every date.
TEST(FileStatus, AFileWithoutADataDateTakesTheOneItsWorkLeftImplies)
{
    const wxString notice =
        "The file states no data date. 03/04/15, where its work under way resumes, is taken as "
        "the data date, and the work left is scheduled from there on (status on current), as "
        "the file's dates are.";
    const auto check = [&notice](ImportFixture& f, const wxString& a10, const wxString& a50) {
        EXPECT_EQ(storepointOf(f).dataDate, day(2015, 3, 4));
        EXPECT_EQ(storepointOf(f).proposedDataDate, day(2015, 3, 4));
        EXPECT_TRUE(f.project.activeLayout()->statusOnCurrent());
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_EQ(f.notifier.messages()[0].message, notice);
        EXPECT_TRUE(f.activity(a10).isFinished());
        EXPECT_EQ(f.activity(a50).currentStart(), day(2015, 3, 4));
        expectScheduleKeepsTheDates(f);
    };
    {
        SCOPED_TRACE("CSV");
        ImportFixture f;
        qrvimp::CsvImportChoice choice;
        choice.mapping = qrvimp::CsvImportEngine::defaultMapping();
        choice.firstLine = 1;
        ASSERT_TRUE(
            f.importCsv(
                 "Activity ID,Description,Original Duration,Remaining Duration,Percent "
                 "Complete,Start Type,Start Date,Finish Type,Finish Date,Constraint Type,"
                 "Constraint Date,Milestone,Cost Account,Budgeted Cost,Cost to Date,"
                 "Predecessors\r\n"
                 "A10,Footings,5d,0d,100%,Actual,02/23/15,Actual,02/27/15,,,,,$0.00,$0.00,\r\n"
                 "A20,Frame,5d,4d,20%,Actual,03/02/15,Early,03/09/15,,,,,$0.00,$0.00,A10\r\n"
                 "A30,Survey,6d,1d,83%,Actual,02/26/15,Early,03/04/15,,,,,$0.00,$0.00,\r\n"
                 "A40,Roof,2d,2d,0%,Early,03/10/15,Early,03/11/15,,,,,$0.00,$0.00,A20\r\n"
                 "A50,Fence,2d,2d,0%,Early,03/04/15,Early,03/05/15,,,,,$0.00,$0.00,\r\n",
                 choice)
                .success);
        check(f, "A10", "A50");
    }
    // The tasks 1 to 5 are A10 to A50.
    const std::string mpx =
        "MPX,Microsoft Project for Windows,4.0,ANSI\n"
        "11,2,0,2,8,40,$0.00/h,$0.00/h,1,0\n"
        "20,Standard,0,1,1,1,1,1,0\n"
        "30,Plant,,,Standard,2/23/15\n"
        "60,ID,Unique ID,Name,Duration,Start,Finish,Actual Start,Actual Finish,Remaining "
        "Duration,% Complete,Predecessors\n"
        "70,1,1,Footings,5d,2/23/15,2/27/15,2/23/15,2/27/15,0d,100%,\n"
        "70,2,2,Frame,5d,3/2/15,3/9/15,3/2/15,NA,4d,20%,1\n"
        "70,3,3,Survey,6d,2/26/15,3/4/15,2/26/15,NA,1d,83%,\n"
        "70,4,4,Roof,2d,3/10/15,3/11/15,NA,NA,2d,0%,2\n"
        "70,5,5,Fence,2d,3/4/15,3/5/15,NA,NA,2d,0%,\n";
    {
        SCOPED_TRACE("MPX");
        ImportFixture f;
        ASSERT_TRUE(f.importFile(f.writeFile("plan.mpx", mpx), qrvimp::ImportMpx).success);
        check(f, "1", "5");
    }
    {
        SCOPED_TRACE("MS Project XML without a status date");
        const auto task = [](int uid, const std::string& elements) {
            return xmlTask(uid, elements);
        };
        std::string tasks =
            task(1, "<Duration>PT40H0M0S</Duration><Start>2015-02-23T08:00:00</Start><Finish>"
                    "2015-02-27T17:00:00</Finish><ActualStart>2015-02-23T08:00:00</ActualStart>"
                    "<ActualFinish>2015-02-27T17:00:00</ActualFinish><PercentComplete>100"
                    "</PercentComplete><RemainingDuration>PT0H0M0S</RemainingDuration>") +
            task(2, "<Duration>PT40H0M0S</Duration><Start>2015-03-02T08:00:00</Start><Finish>"
                    "2015-03-09T17:00:00</Finish><ActualStart>2015-03-02T08:00:00</ActualStart>"
                    "<PercentComplete>20</PercentComplete><RemainingDuration>PT32H0M0S"
                    "</RemainingDuration>") +
            task(3, "<Duration>PT48H0M0S</Duration><Start>2015-02-26T08:00:00</Start><Finish>"
                    "2015-03-04T17:00:00</Finish><ActualStart>2015-02-26T08:00:00</ActualStart>"
                    "<PercentComplete>83</PercentComplete><RemainingDuration>PT8H0M0S"
                    "</RemainingDuration>") +
            task(4, "<Duration>PT16H0M0S</Duration><Start>2015-03-10T08:00:00</Start><Finish>"
                    "2015-03-11T17:00:00</Finish><PercentComplete>0</PercentComplete>"
                    "<RemainingDuration>PT16H0M0S</RemainingDuration><PredecessorLink>"
                    "<PredecessorUID>2</PredecessorUID><Type>1</Type></PredecessorLink>") +
            task(5, "<Duration>PT16H0M0S</Duration><Start>2015-03-04T08:00:00</Start><Finish>"
                    "2015-03-05T17:00:00</Finish><PercentComplete>0</PercentComplete>"
                    "<RemainingDuration>PT16H0M0S</RemainingDuration>");
        std::string file = xmlProject("", tasks);
        file.replace(file.find("2012-01-02T08:00:00"), 19, "2015-02-23T08:00:00");
        ImportFixture f;
        ASSERT_TRUE(f.importFile(f.writeFile("plan.xml", file), qrvimp::ImportMsXml).success);
        check(f, "1", "5");
    }
    {
        SCOPED_TRACE("XER without a last calculation date");
        XerText x;
        x.table("CALENDAR", {"clndr_id", "default_flag", "clndr_name", "clndr_type", "day_hr_cnt",
                             "clndr_data"})
            .row({"10", "Y", "Five Day", "CA_Base", "8",
                  "(0||CalendarData()((0||DaysOfWeek()((0||1()())"
                  "(0||2()((0||0(s|08:00|f|16:00)())))(0||3()((0||0(s|08:00|f|16:00)())))"
                  "(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))"
                  "(0||6()((0||0(s|08:00|f|16:00)())))(0||7()())))(0||Exceptions()())))"})
            .table("PROJECT", {"proj_id", "proj_short_name", "plan_start_date"})
            .row({"1", "P", "2015-02-23 08:00"})
            .table("PROJWBS", {"wbs_id", "proj_id", "proj_node_flag", "wbs_name", "seq_num"})
            .row({"5", "1", "Y", "Plant", "1"});
        // clang-format off
        x.table("TASK", {"task_id", "proj_id", "wbs_id", "clndr_id", "task_type", "status_code",
                         "task_code", "task_name", "target_drtn_hr_cnt", "remain_drtn_hr_cnt",
                         "act_start_date", "act_end_date", "early_start_date", "early_end_date"})
            .row({"1", "1", "5", "10", "TT_Task", "TK_Complete", "A10", "Footings", "40", "0",
                  "2015-02-23 08:00", "2015-02-27 16:00", "", ""})
            .row({"2", "1", "5", "10", "TT_Task", "TK_Active", "A20", "Frame", "40", "32",
                  "2015-03-02 08:00", "", "2015-03-04 08:00", "2015-03-09 16:00"})
            .row({"3", "1", "5", "10", "TT_Task", "TK_Active", "A30", "Survey", "48", "8",
                  "2015-02-26 08:00", "", "2015-03-04 08:00", "2015-03-04 16:00"})
            .row({"4", "1", "5", "10", "TT_Task", "TK_NotStart", "A40", "Roof", "16", "16",
                  "", "", "2015-03-10 08:00", "2015-03-11 16:00"})
            .row({"5", "1", "5", "10", "TT_Task", "TK_NotStart", "A50", "Fence", "16", "16",
                  "", "", "2015-03-04 08:00", "2015-03-05 16:00"});
        x.table("TASKPRED", {"task_pred_id", "task_id", "pred_task_id", "proj_id",
                             "pred_proj_id", "pred_type", "lag_hr_cnt"})
            .row({"1", "4", "2", "1", "1", "PR_FS", "0"});
        // clang-format on
        ImportFixture f;
        ASSERT_TRUE(f.importText(x.text()).success);
        check(f, "A10", "A50");
    }
}

// The sample exported to CSV, its data date Monday 12 May 2025 and its
// work under way left from there on, and imported again: the same data
// date and rule, said so. The file has no place for an activity's own
// calendar, so every activity works on "5 Day" after the import: A1150
// (four days left, 12-15 May) keeps its dates; A1140 (seven days left,
// to Monday 19 May on its six-day week) ends seven work days from Monday
// 12 May on a five-day week, on Tuesday 20 May, where taken as done from
// its start (with the project start as its data date) it ended on Friday
// 16 May.
TEST(FileStatus, TheSamplesCsvComesBackWithItsDataDate)
{
    class ChosenFile : public qrvexp::ExportUi {
    public:
        std::optional<wxString> chooseSaveFile(const wxString&, const wxString&) override
        {
            return path;
        }
        std::optional<wxString> path;
    };
    ProjectData sample;
    ASSERT_TRUE(ProjectSerializer(sample).load(QV_SAMPLES_DIR "/riverside-clinic.qvx"));
    ASSERT_EQ(sample.activeLayout()->storepoint()->dataDate, day(2025, 5, 12));
    ImportFixture f;
    ChosenFile ui;
    ui.path = f.dir.at("river.csv");
    {
        auto* options = new qrvexp::CsvExportOptions;
        options->switches = qrvexp::allSwitches(true);
        qrvexp::Exporter exporter(&sample, &ui);
        ASSERT_TRUE(exporter.run(options));
    }
    qrvimp::CsvImportChoice choice;
    choice.mapping = qrvimp::CsvImportEngine::defaultMapping();
    choice.firstLine = 1;
    f.ui.csvChoice = choice;
    f.ui.path = f.dir.at("river.csv");
    ASSERT_TRUE(qrvimp::importNewProject(f.project, qrvimp::ImportCsv, f.ui).success);
    EXPECT_EQ(storepointOf(f).dataDate, day(2025, 5, 12));
    EXPECT_TRUE(f.project.activeLayout()->statusOnCurrent());
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].message,
              "The file states no data date. 05/12/25, where its work under way resumes, is "
              "taken as the data date, and the work left is scheduled from there on (status on "
              "current), as the file's dates are.");
    ASSERT_TRUE(scheduleNow(f));
    EXPECT_EQ(f.activity("A1150").currentFinish(), day(2025, 5, 16));
    EXPECT_EQ(f.activity("A1140").currentFinish(), day(2025, 5, 21));
}

// The data date names the first day of work still to do; an MS Project
// XML export writes it as the start of that day, which a status date at
// 17:00 would say is done. A data date that kept its hour from an XER file
// (Monday 10 June 2024, 17:00) comes back as that Monday, as one at
// midnight does.
TEST(FileStatus, TheDataDateComesBackFromMsProjectXml)
{
    for (const int hour : {0, 8, 17}) {
        SCOPED_TRACE(hour);
        ExportFixture source;
        source.storepoint().dataDate = ptime(date(2024, 6, 10), boost::posix_time::hours(hour));
        auto* options = new qrvexp::MsXmlExportOptions;
        options->switches = qrvexp::allSwitches(true);
        options->calendarNames.insert("5 Day");
        options->baseCalendar = "5 Day";
        ASSERT_TRUE(source.exportTo(options, "plan.xml"));
        EXPECT_NE(source.read("plan.xml").find("<StatusDate>2024-06-10T00:00:00</StatusDate>"),
                  std::string::npos);
        ImportFixture back;
        ASSERT_TRUE(back.importFile(wxString(source.path("plan.xml")), qrvimp::ImportMsXml).success);
        EXPECT_EQ(storepointOf(back).dataDate, day(2024, 6, 10));
    }
}

}  // namespace filestatustest
