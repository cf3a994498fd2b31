// The MPX and MS Project XML imports: identifiers and notes, lengths in
// days with their signs, dates, costs, types, calendars and holidays, the
// switches of the dialog, and files that cannot be imported.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "exportfixture.h"
#include "imex/mpximportengine.h"
#include "imex/prjconvvalues.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "testenv.h"

namespace prjconvimporttest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using namespace imextest;

namespace {

const char kHeader[] =
    "MPX,Microsoft Project for Windows,4.0,ANSI\n"
    "10,$,1,2,\",\",.\n"
    "11,2,0,2,8,40,$0.00/h,$0.00/h,1,0\n"
    "12,0,0,480,/,:,AM,PM,0,0\n";

const char kStandard[] =
    "20,Standard,0,1,1,1,1,1,0\n"
    "25,2,8:00 AM,12:00 PM,1:00 PM,5:00 PM\n"
    "25,3,8:00 AM,12:00 PM,1:00 PM,5:00 PM\n"
    "25,4,8:00 AM,12:00 PM,1:00 PM,5:00 PM\n"
    "25,5,8:00 AM,12:00 PM,1:00 PM,5:00 PM\n"
    "25,6,8:00 AM,12:00 PM,1:00 PM,5:00 PM\n";

const char kProject[] =
    "30,Office Move,Acme,Jane Doe,Standard,1/2/12,1/20/12,0,1/2/12,Move the "
    "office,,,,,,,,,,,,,,,,,,"
    "Move,J. Doe,office\n";

// An MPX file of the calendar, the project header and these task records
// under the columns of `columns` (record 60).
std::string mpx(const std::string& columns, const std::string& tasks,
                const std::string& calendars = kStandard)
{
    return std::string(kHeader) + calendars + kProject + "60," + columns + "\n" + tasks;
}

class PrjconvImport : public ::testing::Test {
protected:
    qrvimp::ImportResult importMpx(const std::string& text)
    {
        return f.importFile(f.writeFile("plan.mpx", text), qrvimp::ImportMpx);
    }
    qrvimp::ImportResult importXml(const std::string& body)
    {
        return f.importFile(f.writeFile("plan.xml",
                                        "<?xml version=\"1.0\"?>\n<Project "
                                        "xmlns=\"http://schemas.microsoft.com/project\">" +
                                            body + "</Project>\n"),
                            qrvimp::ImportMsXml);
    }

    ImportFixture f;
};

TEST_F(PrjconvImport, IdentifiersComeFromTheNotesAndStayUnique)
{
    const std::string text =
        mpx("ID,Unique ID,Name,Duration",
            "70,1,1,First,1d\n71,\"Quorvia ID: 12\"\n"
            "70,2,2,Second,1d\n"
            "70,12,12,Twelve,1d\n"
            "70,4,4,Coded,1d\n71,\"Pour first\x7FQuorvia ID: A1010\x7FThen cure\"\n"
            "70,5,5,Coded again,1d\n71,\"Quorvia ID: A1010\"\n");
    ASSERT_TRUE(importMpx(text).success);
    ActivityManager& s = f.schedule();
    EXPECT_EQ(s.activityCount(), 5u);
    EXPECT_EQ(f.activity("12").getDescription(), "First");
    EXPECT_EQ(f.activity("12").getNotes(), "MPX ID: 1");
    EXPECT_EQ(f.activity("2").getNotes(), "");
    // Task 12 finds its number taken and takes the next free one.
    EXPECT_EQ(f.activity("13").getDescription(), "Twelve");
    EXPECT_EQ(f.activity("13").getNotes(), "MPX ID: 12");
    // The identifier line leaves the notes; the file's number is noted.
    EXPECT_EQ(f.activity("A1010").getNotes(), "Pour first\n\nThen cure\n\nMPX ID: 4");
    EXPECT_EQ(f.activity("A1011").getDescription(), "Coded again");
    EXPECT_EQ(f.activity("A1011").getNotes(), "MPX ID: 5");
    EXPECT_EQ(f.ui.confirmed.size(), 1u);
}

TEST_F(PrjconvImport, LengthsBecomeWholeDaysAndKeepTheirSigns)
{
    const std::string text =
        mpx("ID,Unique ID,Name,Duration,Unique ID Predecessors,Cost,Remaining Cost,Actual Cost",
            "70,1,1,Two days,16h,,$150.00,$50.00,$0.00\n"
            "70,2,2,Day and a half,12h,1FS-1d,-$20.00,,\n"
            "70,3,3,Half a day,4h,\"1SS-0.5d,2FF+3d\",,,\n"
            "70,4,4,Paid,1d,,$150.00,$0.00,$90.00\n"
            "70,5,5,Endless,100000000000h,,,,\n");
    ASSERT_TRUE(importMpx(text).success);
    EXPECT_EQ(f.activity("1").duration().count, 2);
    EXPECT_EQ(f.activity("2").duration().count, 1);
    // Half a day is no whole day, yet the task is no milestone: it works on
    // its one day.
    EXPECT_EQ(f.activity("3").duration().count, 1);
    EXPECT_EQ(f.activity("3").getType(), Activity::Task);

    const auto lagOf = [this](const wxString& successor, const wxString& predecessor) {
        for (const Relationship& r : f.activity(successor).predecessors())
            if (r.getPredecessor()->getId() == predecessor)
                return r;
        ADD_FAILURE() << "no link " << predecessor << " -> " << successor;
        return Relationship();
    };
    EXPECT_EQ(lagOf("2", "1").getLag().count, -1);
    EXPECT_EQ(lagOf("2", "1").getType(), Relationship::FinishToStart);
    EXPECT_EQ(lagOf("3", "1").getLag().count, 0);  // -4 hours: no whole day
    EXPECT_EQ(lagOf("3", "1").getType(), Relationship::StartToStart);
    EXPECT_EQ(lagOf("3", "2").getLag().count, 3);
    EXPECT_EQ(lagOf("3", "2").getType(), Relationship::FinishToFinish);

    EXPECT_DOUBLE_EQ(f.activity("1").totalCost(), 150.0);
    EXPECT_DOUBLE_EQ(f.activity("1").billed(), 100.0);
    EXPECT_DOUBLE_EQ(f.activity("2").totalCost(), -20.0);
    // The budget is the cost, not the $90 spent of it.
    EXPECT_DOUBLE_EQ(f.activity("4").totalCost(), 150.0);
    // A length no span holds is left out, never wrapped, and reported.
    EXPECT_GE(f.activity("5").duration().count, 0);
    EXPECT_LT(f.activity("5").duration().count, 1000);
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_NE(f.notifier.messages()[0].message.find(
                  "Task 5: its duration is longer than a span can hold"),
              wxString::npos);
}

TEST_F(PrjconvImport, DatesTypesConstraintsAndProgress)
{
    const std::string text = mpx(
        "ID,Unique ID,Name,Duration,Start,Finish,Early Start,Late Finish,Actual Start,Milestone,"
        "Constraint Type,Constraint Date,Remaining Duration,% Complete",
        "70,1,1,Task,5d,1/2/12,1/6/12,1/2/12,1/13/12,,No,Start No Earlier Than,1/2/12,,\n"
        "70,2,2,Finish milestone,0d,1/6/12,1/6/12,,,,No,,,,\n"
        "70,3,3,Flagged,2d,1/9/12,1/10/12,,,,Yes,,,,\n"
        "70,4,4,Started,4d,1/2/12,1/5/12,,,1/2/12,No,,,3d,25%\n"
        "70,5,5,Started without remaining,4d,1/2/12,1/5/12,,,1/2/12,No,,,,50%\n"
        "70,6,6,Old,1d,1/5/1399,1/5/1399,,,,No,,,,\n");
    ASSERT_TRUE(importMpx(text).success);
    const Activity& t = f.activity("1");
    EXPECT_EQ(t.currentStart(), ptime(date(2012, 1, 2)));
    // The finish is exclusive: the finish day lies wholly inside.
    EXPECT_EQ(t.currentFinish(), ptime(date(2012, 1, 7)));
    EXPECT_EQ(t.earlyStart(), ptime(date(2012, 1, 2)));
    EXPECT_EQ(t.lateFinish(), ptime(date(2012, 1, 14)));
    EXPECT_EQ(t.getConstraint().type, Constraint::StartNoEarlier);
    EXPECT_EQ(t.getConstraint().datetime, ptime(date(2012, 1, 2)));
    EXPECT_EQ(f.activity("2").getType(), Activity::FinishMilestone);
    EXPECT_EQ(f.activity("3").getType(), Activity::StartMilestone);
    EXPECT_TRUE(f.activity("4").isStarted());
    EXPECT_EQ(f.activity("4").remainingDuration().count, 3);
    // No remaining duration in the file: what the percent complete leaves.
    EXPECT_EQ(f.activity("5").remainingDuration().count, 2);
    EXPECT_FALSE(f.activity("5").isFinished());
    // A date the program cannot hold is left out, and the user told.
    EXPECT_EQ(f.activity("6").currentStart(), ptime(date(2012, 1, 2)));
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "MPX Import");
    EXPECT_NE(f.notifier.messages()[0].message.find("Task 6: its start lies outside the years"),
              wxString::npos);
}

// A task under way whose work left counts no whole day of eight hours still
// has a day of work left, not none, which would make it finished: half of
// a one-hour task, 4 hours of five days, and (no remaining duration in the
// file) the 40% that 60% complete leaves of a day. Work left of 0 with
// 100% complete is a finished task.
TEST_F(PrjconvImport, WorkLeftOfLessThanADayIsADayLeft)
{
    struct Want {
        const char* id;
        int duration;
        bool finished;
        int remaining;
    };
    const std::vector<Want> wants = {
        {"1", 1, false, 1}, {"2", 5, false, 1}, {"3", 1, false, 1}, {"4", 1, true, 0}};
    const auto check = [&wants](const ImportFixture& g) {
        for (const Want& w : wants) {
            SCOPED_TRACE(w.id);
            const Activity& a = g.activity(w.id);
            EXPECT_EQ(a.duration(), schedule::BaseSpan(w.duration, schedule::Day));
            EXPECT_TRUE(a.isStarted());
            EXPECT_EQ(a.isFinished(), w.finished);
            EXPECT_EQ(a.remainingDuration(), schedule::BaseSpan(w.remaining, schedule::Day));
        }
    };
    {
        SCOPED_TRACE("MPX");
        ASSERT_TRUE(importMpx(mpx("ID,Unique ID,Name,Duration,Start,Finish,Actual Start,Remaining "
                                  "Duration,% Complete",
                                  "70,1,1,One hour half done,1h,1/2/12,1/2/12,1/2/12,30m,50%\n"
                                  "70,2,2,Four hours left,5d,1/2/12,1/6/12,1/2/12,4h,90%\n"
                                  "70,3,3,Share left,1d,1/2/12,1/2/12,1/2/12,,60%\n"
                                  "70,4,4,Done,1d,1/2/12,1/2/12,1/2/12,0h,100%\n"))
                        .success);
        check(f);
    }
    {
        SCOPED_TRACE("MS Project XML");
        ImportFixture g;
        const auto task = [](int uid, const char* duration, const char* finish,
                             const char* remaining, int percent) {
            return "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) +
                   "</ID><Name>T</Name><Start>2012-01-02T08:00:00</Start><Finish>" + finish +
                   "</Finish><Duration>" + duration +
                   "</Duration><ActualStart>2012-01-02T08:00:00</ActualStart>" +
                   (*remaining
                        ? std::string("<RemainingDuration>") + remaining + "</RemainingDuration>"
                        : std::string()) +
                   "<PercentComplete>" + std::to_string(percent) + "</PercentComplete></Task>";
        };
        ASSERT_TRUE(
            g.importFile(
                 g.writeFile("plan.xml",
                             "<?xml version=\"1.0\"?>\n<Project><StartDate>2012-01-02T08:00:00"
                             "</StartDate><Tasks>" +
                                 task(1, "PT1H0M0S", "2012-01-02T09:00:00", "PT0H30M0S", 50) +
                                 task(2, "PT40H0M0S", "2012-01-06T17:00:00", "PT4H0M0S", 90) +
                                 task(3, "PT8H0M0S", "2012-01-02T17:00:00", "", 60) +
                                 task(4, "PT8H0M0S", "2012-01-02T17:00:00", "PT0H0M0S", 100) +
                                 "</Tasks></Project>\n"),
                 qrvimp::ImportMsXml)
                .success);
        check(g);
    }
}

// A task with a start and no finish ends its duration of work after its
// own start, on its calendar ("Standard": Monday to Friday); the data date
// (2 January 2012) lies weeks before. Monday 23 January and ten work days
// end with Friday 3 February (exclusive finish Saturday 4 February);
// Friday 27 January and three days end with Tuesday 31 January; a
// milestone on Saturday 21 January stays there, and a task of half a day
// (no whole day) works on Monday 23 January: it ends with that day
// (exclusive finish Tuesday 24), not before it starts.
TEST_F(PrjconvImport, ATaskWithoutAFinishEndsAfterItsOwnStart)
{
    struct Want {
        const char* id;
        ptime start;
        ptime finish;
    };
    const std::vector<Want> wants = {
        {"1", ptime(date(2012, 1, 23)), ptime(date(2012, 2, 4))},
        {"2", ptime(date(2012, 1, 27)), ptime(date(2012, 2, 1))},
        {"3", ptime(date(2012, 1, 21)), ptime(date(2012, 1, 21))},
        {"4", ptime(date(2012, 1, 23)), ptime(date(2012, 1, 24))},
    };
    const auto check = [&wants](const ImportFixture& g) {
        for (const Want& w : wants) {
            SCOPED_TRACE(w.id);
            EXPECT_EQ(g.activity(w.id).currentStart(), w.start);
            EXPECT_EQ(g.activity(w.id).currentFinish(), w.finish);
            EXPECT_LE(g.activity(w.id).currentStart(), g.activity(w.id).currentFinish());
        }
        EXPECT_EQ(g.project.activeLayout()->storepoint()->dataDate, ptime(date(2012, 1, 2)));
    };
    {
        SCOPED_TRACE("MPX");
        ASSERT_TRUE(importMpx(mpx("ID,Unique ID,Name,Duration,Start,Milestone",
                                  "70,1,1,Ten days,10d,1/23/12,No\n"
                                  "70,2,2,Three days,3d,1/27/12,No\n"
                                  "70,3,3,Handover,0d,1/21/12,Yes\n"
                                  "70,4,4,Half a day,4h,1/23/12,No\n"))
                        .success);
        check(f);
        EXPECT_EQ(f.activity("3").getType(), Activity::StartMilestone);
        EXPECT_EQ(f.activity("4").getType(), Activity::Task);
    }
    {
        SCOPED_TRACE("MS Project XML");
        ImportFixture g;
        const auto task = [](int uid, const char* start, int hours, bool milestone) {
            return "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) +
                   "</ID><Name>T</Name><Start>" + start + "</Start><Duration>PT" +
                   std::to_string(hours) + "H0M0S</Duration><Milestone>" + (milestone ? "1" : "0") +
                   "</Milestone></Task>";
        };
        ASSERT_TRUE(
            g.importFile(
                 g.writeFile("plan.xml",
                             "<?xml version=\"1.0\"?>\n<Project><StartDate>2012-01-02T08:"
                             "00:00</StartDate><Tasks>" +
                                 task(1, "2012-01-23T08:00:00", 80, false) +
                                 task(2, "2012-01-27T08:00:00", 24, false) +
                                 task(3, "2012-01-21T08:00:00", 0, true) +
                                 task(4, "2012-01-23T08:00:00", 4, false) + "</Tasks></Project>\n"),
                 qrvimp::ImportMsXml)
                .success);
        check(g);
    }
}

// What the table shows of a task whose file gives it dates of one day or
// one end only, imported without a schedule run. The data date is Monday 2
// January 2012; the calendar works Monday to Friday.
//   A milestone stands on the day the file gives it: a flagged one (a start
//   milestone) at the start of Monday 9, shown as its start; a task of no
//   duration (a finish milestone) at the end of its day, shown as its
//   finish. Either of its two dates places it.
//   A task with a finish and no start ends there and starts its duration
//   of work before: 3 days ending Friday 13 start Wednesday 11; 5 days
//   ending Tuesday 17 start Wednesday 11 too, over the weekend.
//   A task shorter than a day (half a day, an hour, a minute) works on the
//   day the file gives: its start and its finish, early and late, show that
//   day (Tuesday 10, or Thursday 12 where the file gives only its finish,
//   Wednesday 11 where it gives only its start), never the day before; it
//   lasts that one day.
struct Shown {
    const char* id;
    const char* what;
    const char* start;
    const char* finish;
    const char* earlyStart;
    const char* earlyFinish;
    const char* lateStart = "";
    const char* lateFinish = "";
};

const Shown kShown[] = {
    {"1", "a task with both ends", "01/04/12", "01/06/12", "01/04/12", "01/06/12"},
    {"2", "a flagged milestone", "01/09/12", "", "01/09/12", ""},
    {"3", "a flagged milestone with a finish only", "01/10/12", "", "01/10/12", ""},
    {"4", "a task of no duration", "", "01/09/12", "", "01/09/12"},
    {"5", "a task of no duration with a start only", "", "01/11/12", "", "01/11/12"},
    {"6", "three days with a finish only", "01/11/12", "01/13/12", "", ""},
    {"7", "five days with a finish only", "01/11/12", "01/17/12", "", ""},
    {"8", "half a day", "01/10/12", "01/10/12", "", ""},
    {"9", "half a day with a finish only", "01/12/12", "01/12/12", "", ""},
    {"10", "an hour", "01/10/12", "01/10/12", "01/10/12", "01/10/12", "01/12/12", "01/12/12"},
    {"11", "a minute", "01/10/12", "01/10/12", "01/10/12", "01/10/12", "01/10/12", "01/10/12"},
    {"12", "an hour with a start only", "01/11/12", "01/11/12", "", ""},
};

void expectShown(const ImportFixture& f)
{
    for (const Shown& w : kShown) {
        SCOPED_TRACE(w.what);
        EXPECT_EQ(f.cell(w.id, ColumnKind::CurrentStart), w.start);
        EXPECT_EQ(f.cell(w.id, ColumnKind::CurrentFinish), w.finish);
        if (*w.earlyStart || *w.earlyFinish) {
            EXPECT_EQ(f.cell(w.id, ColumnKind::EarlyStart), w.earlyStart);
            EXPECT_EQ(f.cell(w.id, ColumnKind::EarlyFinish), w.earlyFinish);
        }
        if (*w.lateStart) {
            EXPECT_EQ(f.cell(w.id, ColumnKind::LateStart), w.lateStart);
            EXPECT_EQ(f.cell(w.id, ColumnKind::LateFinish), w.lateFinish);
        }
        EXPECT_LE(f.activity(w.id).currentStart(), f.activity(w.id).currentFinish());
    }
    // Shorter than a day, each works one day: a schedule run keeps it on
    // that day instead of ending it the day before it starts.
    for (const char* id : {"8", "9", "10", "11", "12"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(f.activity(id).duration().count, 1);
        EXPECT_EQ(f.activity(id).duration().unit, schedule::Day);
    }
}

TEST_F(PrjconvImport, MilestonesAndTasksOfOneEndStandOnTheDaysTheFileGives)
{
    {
        SCOPED_TRACE("MPX");
        ASSERT_TRUE(importMpx(mpx("ID,Unique ID,Name,Duration,Start,Finish,Early Start,Early "
                                  "Finish,Milestone,Late Start,Late Finish",
                                  "70,1,1,Work,3d,1/4/12,1/6/12,1/4/12,1/6/12,No\n"
                                  "70,2,2,Handover,0d,1/9/12,1/9/12,1/9/12,1/9/12,Yes\n"
                                  "70,3,3,Flag,0d,,1/10/12,,1/10/12,Yes\n"
                                  "70,4,4,Inspection,0d,1/9/12,1/9/12,1/9/12,1/9/12,No\n"
                                  "70,5,5,Signed,0d,1/11/12,,1/11/12,,No\n"
                                  "70,6,6,Three days,3d,,1/13/12,,,No\n"
                                  "70,7,7,Five days,5d,,1/17/12,,,No\n"
                                  "70,8,8,Half day,4h,1/10/12,1/10/12,,,No\n"
                                  "70,9,9,Half day,4h,,1/12/12,,,No\n"
                                  "70,10,10,Hour,1h,1/10/12 9:00 AM,1/10/12 10:00 AM,1/10/12 "
                                  "9:00 AM,1/10/12 10:00 AM,No,1/12/12 3:00 PM,1/12/12 4:00 PM\n"
                                  "70,11,11,Minute,1m,1/10/12 9:00 AM,1/10/12 9:01 AM,1/10/12 "
                                  "9:00 AM,1/10/12 9:01 AM,No,1/10/12 9:00 AM,1/10/12 9:01 AM\n"
                                  "70,12,12,Hour,1h,1/11/12,,,,No\n"))
                        .success);
        EXPECT_EQ(f.activity("2").getType(), Activity::StartMilestone);
        EXPECT_EQ(f.activity("4").getType(), Activity::FinishMilestone);
        expectShown(f);
    }
    {
        SCOPED_TRACE("MS Project XML");
        // Its dates carry the hours of the working day.
        ImportFixture g;
        // The tasks of one end only, and of half a day, state no early
        // dates.
        const auto task = [](int uid, const std::string& duration, const std::string& start,
                             const std::string& finish, bool milestone, bool early = true,
                             const std::string& more = "") {
            const auto element = [](const char* name, const std::string& day, const char* at) {
                return day.empty()
                           ? std::string()
                           : std::string("<") + name + ">" + day + "T" + at + "</" + name + ">";
            };
            return "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) +
                   "</ID><Name>T</Name><Duration>PT" + duration + "</Duration><Milestone>" +
                   (milestone ? "1" : "0") + "</Milestone>" + element("Start", start, "08:00:00") +
                   element("Finish", finish, "17:00:00") +
                   (early ? element("EarlyStart", start, "08:00:00") +
                                element("EarlyFinish", finish, "17:00:00")
                          : std::string()) +
                   more + "</Task>";
        };
        const std::string tasks = task(1, "24H0M0S", "2012-01-04", "2012-01-06", false) +
                                  task(2, "0H0M0S", "2012-01-09", "2012-01-09", true) +
                                  task(3, "0H0M0S", "", "2012-01-10", true) +
                                  task(4, "0H0M0S", "2012-01-09", "2012-01-09", false) +
                                  task(5, "0H0M0S", "2012-01-11", "", false) +
                                  task(6, "24H0M0S", "", "2012-01-13", false, false) +
                                  task(7, "40H0M0S", "", "2012-01-17", false, false) +
                                  task(8, "4H0M0S", "2012-01-10", "2012-01-10", false, false) +
                                  task(9, "4H0M0S", "", "2012-01-12", false, false) +
                                  task(10, "1H0M0S", "2012-01-10", "2012-01-10", false, true,
                                       "<LateStart>2012-01-12T15:00:00</LateStart>"
                                       "<LateFinish>2012-01-12T16:00:00</LateFinish>") +
                                  task(11, "0H1M0S", "2012-01-10", "2012-01-10", false, true,
                                       "<LateStart>2012-01-10T08:00:00</LateStart>"
                                       "<LateFinish>2012-01-10T08:01:00</LateFinish>") +
                                  task(12, "1H0M0S", "2012-01-11", "", false, false);
        ASSERT_TRUE(g.importFile(g.writeFile("plan.xml",
                                             "<?xml version=\"1.0\"?>\n<Project><StartDate>2012-01-"
                                             "02T08:00:00</StartDate><Tasks>" +
                                                 tasks + "</Tasks></Project>\n"),
                                 qrvimp::ImportMsXml)
                        .success);
        expectShown(g);
    }
}

// The floats are the file's slack where it states one; where it states
// none, what a schedule run gives them (not 0, which would show every bar
// of a file without slack critical, nor a new activity's single day).
// The data date is the project start (2 January 2012) in MPX; the XML
// file states no start, so today (10 May 2024) is. Tasks without links
// start at the data date: One (2 days) ends with the project, Two (1 day)
// a day before it; the XML file's four tasks of one day all end with it.
TEST_F(PrjconvImport, FloatsOnlyWhereTheFileStatesTheSlack)
{
    struct Want {
        const char* id;
        int totalFloat;
        int freeFloat;
        bool critical;
    };
    const auto check = [](const ImportFixture& g, const std::vector<Want>& wants) {
        for (const Want& w : wants) {
            SCOPED_TRACE(w.id);
            const Activity& a = g.activity(w.id);
            EXPECT_EQ(a.totalFloat(), schedule::BaseSpan(w.totalFloat, schedule::Day));
            EXPECT_EQ(a.freeFloat(), schedule::BaseSpan(w.freeFloat, schedule::Day));
            EXPECT_EQ(g.project.activeLayout()->isCritical(a), w.critical);
        }
    };
    {
        SCOPED_TRACE("MPX without slack columns");
        ASSERT_TRUE(importMpx(mpx("ID,Unique ID,Name,Duration,Start,Finish",
                                  "70,1,1,One,2d,1/2/12,1/3/12\n"
                                  "70,2,2,Two,1d,1/4/12,1/4/12\n"))
                        .success);
        check(f, {{"1", 0, 0, true}, {"2", 1, 1, false}});
    }
    {
        SCOPED_TRACE("MPX with slack columns, one task leaving them empty");
        ImportFixture g;
        ASSERT_TRUE(
            g.importFile(g.writeFile("plan.mpx", mpx("ID,Unique ID,Name,Duration,Free Slack,Total "
                                                     "Slack",
                                                     "70,1,1,One,2d,0d,0d\n"
                                                     "70,2,2,Two,1d,1d,3d\n"
                                                     "70,3,3,Three,1d,,\n")),
                         qrvimp::ImportMpx)
                .success);
        check(g, {{"1", 0, 0, true}, {"2", 3, 1, false}, {"3", 1, 1, false}});
    }
    {
        SCOPED_TRACE("MS Project XML with and without slack elements");
        ImportFixture g;
        // 9600 tenths of a minute: two days of eight hours.
        ASSERT_TRUE(g.importFile(g.writeFile("plan.xml",
                                             "<?xml version=\"1.0\"?>\n<Project><Tasks>"
                                             "<Task><UID>1</UID><ID>1</ID><Duration>PT8H0M0S"
                                             "</Duration></Task>"
                                             "<Task><UID>2</UID><ID>2</ID><Duration>PT8H0M0S"
                                             "</Duration><FreeSlack>0</FreeSlack><TotalSlack>9600"
                                             "</TotalSlack></Task>"
                                             "<Task><UID>3</UID><ID>3</ID><Duration>PT8H0M0S"
                                             "</Duration><FreeSlack>0</FreeSlack><TotalSlack>0"
                                             "</TotalSlack></Task>"
                                             "<Task><UID>4</UID><ID>4</ID><Duration>PT8H0M0S"
                                             "</Duration><FreeSlack></FreeSlack><TotalSlack/>"
                                             "</Task></Tasks></Project>\n"),
                                 qrvimp::ImportMsXml)
                        .success);
        check(g, {{"1", 0, 0, true}, {"2", 2, 0, false}, {"3", 0, 0, true}, {"4", 0, 0, true}});
    }
}

// Record 10 declares a thousands point and a decimal comma; percentages
// and lengths still come in the C notation, as every writer gives them.
TEST_F(PrjconvImport, PercentagesAndLengthsInTheCNotationWhereThePointGroupsThousands)
{
    const std::string text =
        "MPX,Microsoft Project for Windows,4.0,ANSI\n"
        "10,EUR,3,2,.,\",\"\n"
        "11,2,0,2,8,40,EUR 0/h,EUR 0/h,1,0\n"
        "12,0,0,480,/,:,AM,PM,0,0\n" +
        std::string(kStandard) + kProject +
        "60,ID,Unique ID,Name,Duration,Start,Finish,Actual Start,% Complete\n"
        // 1/32 done, so 31 of 32 days remain; 3/7 done, so 4 of 7 remain.
        "70,1,1,Piling,32d,1/2/12,2/14/12,1/2/12,3.125%\n"
        "70,2,2,Formwork,7d,1/2/12,1/10/12,1/2/12,42.8571%\n"
        "70,3,3,Survey,0.5d,1/2/12,1/2/12,,\n"
        "70,4,4,Grouped,1.000d,1/2/12,1/2/12,,\n";
    ASSERT_TRUE(importMpx(text).success);
    EXPECT_EQ(f.activity("1").remainingDuration().count, 31);
    EXPECT_EQ(f.activity("2").remainingDuration().count, 4);
    // Half a day works on its one day; the grouped thousand days stay a
    // thousand.
    EXPECT_EQ(f.activity("3").duration().count, 1);
    EXPECT_EQ(f.activity("3").getType(), Activity::Task);
    EXPECT_EQ(f.activity("4").duration().count, 1000);
    EXPECT_TRUE(f.messagesButTheDataDate().empty());
}

TEST_F(PrjconvImport, ProjectPropertiesCurrencyAndDataDate)
{
    const std::string text = std::string(kHeader) + kStandard +
                             "30,Office Move,Acme,Jane Doe,Standard,1/2/12,1/20/12,0,1/2/12,Move "
                             "the office,,,,,,,,,,,,,,,,,,Move,J. Doe,office\n"
                             "60,ID,Name\n70,1,Pack\n";
    std::string euro = text;
    euro.replace(euro.find("10,$,1,2,\",\",."), 14, "10,EUR,3,1,.,\",\"");
    euro.replace(euro.find("$0.00/h,$0.00/h"), 15, ",");
    ASSERT_TRUE(importMpx(euro).success);
    EXPECT_EQ(f.project.title(), "Office Move");
    EXPECT_EQ(f.project.properties().company, "Acme");
    EXPECT_EQ(f.project.properties().manager, "Jane Doe");
    EXPECT_EQ(f.project.properties().comments, "Move the office");
    EXPECT_EQ(f.project.properties().subject, "Move");
    EXPECT_EQ(f.project.properties().author, "J. Doe");
    EXPECT_EQ(f.project.properties().keywords, "office");
    const Storepoint& sp = *f.project.activeLayout()->storepoint();
    EXPECT_EQ(sp.projectStart(), ptime(date(2012, 1, 2)));
    EXPECT_EQ(sp.dataDate, ptime(date(2012, 1, 2)));
    EXPECT_EQ(sp.proposedDataDate, sp.dataDate);
    const CurrencyOptions& currency = f.project.activeLayout()->currencyOptions();
    EXPECT_EQ(currency.symbol, "EUR");
    EXPECT_EQ(currency.position, 3);
    EXPECT_EQ(currency.digits, 1);
    EXPECT_EQ(currency.thousandsSeparator, ".");
    EXPECT_EQ(currency.decimalSeparator, ",");
}

TEST_F(PrjconvImport, CalendarsHolidaysAndTheDefault)
{
    const std::string calendars = std::string(kStandard) +
                                  "26,12/24/12,12/26/12,0\n"
                                  "26,12/29/12,,1\n"
                                  "20,Night,0,1,1,1,1,1,1\n";
    ASSERT_TRUE(importMpx(mpx("ID,Name,Duration", "70,1,Pack,1d\n", calendars)).success);
    ActivityManager& s = f.schedule();
    const auto standard = s.findCalendar("Standard");
    const auto night = s.findCalendar("Night");
    ASSERT_TRUE(standard && night);
    EXPECT_EQ(s.getDefaultCalendar(), standard);
    int weekly = 0;
    int holidays = 0;
    for (const auto& rule : standard->rules()) {
        if (auto w = std::dynamic_pointer_cast<schedule::InternalWeekly>(rule)) {
            EXPECT_TRUE(w->weekday() == 0 || w->weekday() == 6);
            ++weekly;
        } else if (std::dynamic_pointer_cast<schedule::Daily>(rule)) {
            EXPECT_EQ(rule->start(), ptime(date(2012, 12, 24)));
            EXPECT_EQ(rule->count(), 3);
            ++holidays;
        }
    }
    EXPECT_EQ(weekly, 2);
    // The working Saturday adds nothing.
    EXPECT_EQ(holidays, 1);
    EXPECT_TRUE(standard->isNonWork(
        schedule::TimeSpan(ptime(date(2012, 12, 26)), ptime(date(2012, 12, 26), hours(12))),
        schedule::Day));
    EXPECT_EQ(night->rules().size(), 1u);
}

TEST_F(PrjconvImport, TheDialogsSwitchesAndCalendars)
{
    const std::string text =
        mpx("ID,Name,Duration,Unique ID Predecessors", "70,1,One,1d,\n70,2,Two,1d,1\n",
            std::string(kStandard) + "20,Night,0,1,1,1,1,1,1\n");
    // Without relationships.
    f.ui.prjconvChoice->switches[ImExOption::TaskRelationships] = false;
    f.ui.prjconvCalendars = std::vector<wxString>{"Night"};
    f.ui.prjconvChoice->baseCalendar = wxString("Night");
    ASSERT_TRUE(importMpx(text).success);
    EXPECT_EQ(f.schedule().activityCount(), 2u);
    EXPECT_TRUE(f.activity("2").predecessors().empty());
    EXPECT_FALSE(f.schedule().findCalendar("Standard"));
    EXPECT_EQ(f.schedule().getDefaultCalendar()->getName(), "Night");

    // Without tasks: neither activities nor relationships.
    ImportFixture other;
    other.ui.prjconvChoice->switches[ImExOption::Tasks] = false;
    ASSERT_TRUE(other.importFile(other.writeFile("plan.mpx", text), qrvimp::ImportMpx).success);
    EXPECT_EQ(other.schedule().activityCount(), 0u);

    // Cancel imports nothing.
    ImportFixture cancelled;
    cancelled.ui.prjconvChoice.reset();
    EXPECT_FALSE(
        cancelled.importFile(cancelled.writeFile("plan.mpx", text), qrvimp::ImportMpx).success);
    EXPECT_EQ(cancelled.schedule().activityCount(), 0u);
    EXPECT_TRUE(cancelled.notifier.messages().empty());
}

TEST_F(PrjconvImport, TextColumnsBecomeActivityCodes)
{
    ASSERT_TRUE(
        importMpx(mpx("ID,Name,Text1,Text2,Text3", "70,1,One,North,Crew A,x\n70,2,Two,South,,y\n"))
            .success);
    EXPECT_EQ(f.schedule().codeValueOf(wxString("1"), "Text1"), "North");
    EXPECT_EQ(f.schedule().codeValueOf(wxString("1"), "Text2"), "Crew A");
    EXPECT_EQ(f.schedule().codeValueOf(wxString("2"), "Text1"), "South");
    std::vector<wxString> shown;
    for (const CodeOption& option : f.project.activeLayout()->shownCodeOptions())
        shown.push_back(option.codeName());
    EXPECT_EQ(shown, (std::vector<wxString>{"Text1", "Text2"}));
    EXPECT_TRUE(f.schedule().hasActivityCode("Text3"));
}

TEST_F(PrjconvImport, XmlSummaryTaskTitleStatusDateAndCreation)
{
    ASSERT_TRUE(importXml("<Name>Plan.XML</Name><StartDate>2012-01-02T08:00:00</StartDate>"
                          "<StatusDate>2012-01-11T17:00:00</StatusDate><Category>Build</Category>"
                          "<Revision>7</Revision><CreationDate>2011-12-01T09:30:00</CreationDate>"
                          "<Tasks><Task><UID>0</UID><ID>0</ID><Name>Plan</Name></Task>"
                          "<Task><UID>1</UID><ID>1</ID><Name>One</Name><Duration>PT8H0M0S</"
                          "Duration><CreateDate>2011-12-02T10:15:00</CreateDate></Task></Tasks>")
                    .success);
    EXPECT_EQ(f.schedule().activityCount(), 1u);
    EXPECT_FALSE(f.schedule().hasActivity("0"));
    // An empty title: the file's name without its extension.
    EXPECT_EQ(f.project.title(), "Plan");
    // The status date at 17:00 has Wednesday 11 January's work done.
    EXPECT_EQ(f.project.activeLayout()->storepoint()->dataDate, ptime(date(2012, 1, 12)));
    EXPECT_EQ(f.project.properties().category, "Build");
    EXPECT_EQ(f.project.properties().revision, 7u);
    EXPECT_EQ(f.project.creationTime(),
              ptime(date(2011, 12, 1), hours(9) + boost::posix_time::minutes(30)));
    EXPECT_EQ(f.activity("1").getCreationTime(),
              ptime(date(2011, 12, 2), hours(10) + boost::posix_time::minutes(15)));
    // A file without calendars gets the program's own.
    EXPECT_EQ(f.schedule().calendars().size(), 3u);
    EXPECT_TRUE(f.schedule().getDefaultCalendar());
}

// LinkLag counts tenths of the unit of its LagFormat: of a minute, or of a
// percent of the predecessor's duration. The format may come after the lag.
TEST_F(PrjconvImport, XmlLagsInPercentAreSharesOfThePredecessor)
{
    const auto link = [](const char* elements) {
        return std::string("<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type>") +
               elements + "</PredecessorLink>";
    };
    const auto task = [](int uid, const char* name, int hours, const std::string& links) {
        return "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) +
               "</ID><Name>" + name + "</Name><Duration>PT" + std::to_string(hours) +
               "H0M0S</Duration>" + links + "</Task>";
    };
    ASSERT_TRUE(
        importXml("<StartDate>2012-01-02T08:00:00</StartDate><Tasks>" + task(1, "Pour", 80, "") +
                  // Half of Pour's ten days, however the elements stand.
                  task(2, "Cure", 8, link("<LinkLag>500</LinkLag><LagFormat>19</LagFormat>")) +
                  task(3, "Strip", 8, link("<LagFormat>19</LagFormat><LinkLag>500</LinkLag>")) +
                  // 9600 tenths of a minute: two days of eight hours.
                  task(4, "Seal", 8, link("<LinkLag>9600</LinkLag><LagFormat>7</LagFormat>")) +
                  "</Tasks>")
            .success);
    for (const auto& [id, days] : {std::pair<const char*, int>{"2", 5}, {"3", 5}, {"4", 2}}) {
        ASSERT_EQ(f.activity(id).predecessors().size(), 1u) << id;
        EXPECT_EQ(f.activity(id).predecessors()[0].getLag(),
                  schedule::BaseSpan(days, schedule::Day))
            << id;
    }
}

namespace {

// `utf8` in UTF-16, big- or little-endian, a character beyond the first
// 65536 as its two surrogates; with the byte order mark when asked.
std::string utf16(const std::string& utf8, bool bigEndian, bool mark)
{
    std::string out;
    const auto unit = [&](unsigned u) {
        const char high = char(u >> 8);
        const char low = char(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    if (mark)
        unit(0xFEFF);
    for (const wxUniChar c : wxString::FromUTF8(utf8)) {
        const unsigned code = c.GetValue();
        if (code < 0x10000) {
            unit(code);
        } else {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

}  // namespace

// XML saved as UTF-16, as some programs write it, reads as the same file in
// UTF-8 does: every task with its name, letters outside ASCII included.
TEST(PrjconvImportEncoding, XmlSavedAsUtf16ReadsLikeUtf8)
{
    std::string xml = goldenFile("annex.xml");
    const std::string design = "<Name>Design</Name>";
    const std::size_t at = xml.find(design);
    ASSERT_NE(at, std::string::npos);
    // "Entwurf – Prüfung ☃ 𝄞": a dash, an umlaut, a snowman and a clef.
    const std::string name =
        "Entwurf \xE2\x80\x93 Pr\xC3\xBC"
        "fung \xE2\x98\x83 \xF0\x9D\x84\x9E";
    xml.replace(at, design.size(), "<Name>" + name + "</Name>");
    const std::string declaration = "<?xml version=\"1.0\"?>";
    ASSERT_EQ(xml.rfind(declaration, 0), 0u);
    const std::string wide =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + xml.substr(declaration.size());

    ImportFixture plain;
    ASSERT_TRUE(plain.importFile(plain.writeFile("plan.xml", xml), qrvimp::ImportMsXml).success);
    ASSERT_EQ(plain.activity("A1000").getDescription(), wxString::FromUTF8(name));
    std::vector<const Activity*> expected;
    plain.schedule().listActivities(expected, true);
    ASSERT_EQ(expected.size(), 5u);

    struct Case {
        const char* name;
        bool bigEndian;
        bool mark;
    };
    const Case cases[] = {
        {"little-endian with its byte order mark", false, true},
        {"big-endian with its byte order mark", true, true},
        {"little-endian without a mark", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        const qrvimp::ImportResult result = f.importFile(
            f.writeFile("plan.xml", utf16(wide, c.bigEndian, c.mark)), qrvimp::ImportMsXml);
        for (const auto& m : f.notifier.messages())
            ADD_FAILURE() << m.caption << ": " << m.message;
        ASSERT_TRUE(result.success);
        EXPECT_EQ(f.project.title(), "Annex");
        ASSERT_EQ(f.schedule().activityCount(), expected.size());
        for (const Activity* a : expected) {
            SCOPED_TRACE(a->getId());
            const Activity& b = f.activity(a->getId());
            EXPECT_EQ(b.getDescription(), a->getDescription());
            EXPECT_EQ(b.duration(), a->duration());
            EXPECT_EQ(b.currentStart(), a->currentStart());
            EXPECT_EQ(b.getNotes(), a->getNotes());
        }
    }
}

TEST_F(PrjconvImport, FilesThatCannotBeImported)
{
    struct Case {
        std::string text;
        const char* start;
    };
    const Case cases[] = {
        {"no header\n", "The file is not an MPX file: an MPX file begins with \"MPX\"."},
        {std::string(kHeader).replace(std::string(kHeader).find("11,2,0,2,8,"), 11, "11,2,0,2,0,"),
         "The file's working day is shorter than one hour"},
    };
    for (const Case& c : cases) {
        ImportFixture g;
        EXPECT_FALSE(g.importFile(g.writeFile("bad.mpx", c.text), qrvimp::ImportMpx).success);
        ASSERT_EQ(g.notifier.messages().size(), 1u);
        EXPECT_EQ(g.notifier.messages()[0].caption, "MPX Import Error");
        EXPECT_TRUE(g.notifier.messages()[0].message.StartsWith(c.start))
            << g.notifier.messages()[0].message;
        EXPECT_TRUE(g.ui.confirmed.empty());
        EXPECT_EQ(g.schedule().activityCount(), 0u);
    }

    ImportFixture missing;
    EXPECT_FALSE(missing.importFile(missing.dir.at("none.xml"), qrvimp::ImportMsXml).success);
    ASSERT_EQ(missing.notifier.messages().size(), 1u);
    EXPECT_EQ(missing.notifier.messages()[0].caption, "Microsoft XML Import Error");
    EXPECT_TRUE(missing.notifier.messages()[0].message.StartsWith("Could not open the file"));

    try {
        qrvimp::MpxImportEngine engine(&f.project, new qrvimp::MsXmlImportOptions);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Import failure: Could not get the import options");
    }
}

TEST(PrjconvValues, DaysIdentifierNotesAndTimes)
{
    // Lengths in days of the file's own working day: 8 hours, and 7.5
    // hours (27000 seconds), where 150 hours are 20 days and 250 hours 33
    // whole days (33.33).
    const auto days = [](std::int64_t seconds, std::int64_t secondsPerDay, bool elapsed = false) {
        mpp::duration d;
        d.seconds = seconds;
        d.elapsed = elapsed;
        const auto span = qrvimp::daysOf(d, secondsPerDay);
        return span ? span->count : 999999;
    };
    const std::int64_t eight = 8 * 3600, sevenAndAHalf = 27000;
    EXPECT_EQ(days(57600, eight), 2);
    EXPECT_EQ(days(43200, eight), 1);
    EXPECT_EQ(days(14400, eight), 0);
    EXPECT_EQ(days(-28800, eight), -1);
    EXPECT_EQ(days(-43200, eight), -1);
    EXPECT_EQ(days(2 * 86400, eight, true), 2);
    EXPECT_EQ(days(150 * 3600, sevenAndAHalf), 20);
    EXPECT_EQ(days(250 * 3600, sevenAndAHalf), 33);
    EXPECT_EQ(days(37 * 3600 + 1800, sevenAndAHalf), 5);
    EXPECT_EQ(days(10 * 86400, sevenAndAHalf, true), 10);
    EXPECT_EQ(days(std::int64_t(1) << 50, eight), 999999);  // beyond a span
    EXPECT_EQ(days(28800, 0), 999999);
    const auto count = [](std::int64_t seconds, std::int64_t secondsPerDay, bool elapsed = false) {
        mpp::duration d;
        d.seconds = seconds;
        d.elapsed = elapsed;
        return qrvimp::dayCountOf(d, secondsPerDay).value_or(-1.0);
    };
    EXPECT_DOUBLE_EQ(count(4 * 3600, eight), 0.5);
    EXPECT_DOUBLE_EQ(count(3 * 3600 + 1800, sevenAndAHalf), 3.5 / 7.5);
    EXPECT_DOUBLE_EQ(count(12 * 3600, eight, true), 0.5);
    EXPECT_DOUBLE_EQ(count(28800, 0), -1.0);

    // The data date of a status date: the end of the work done by it. At
    // or after the day's end (17:00 by default) the day's work is done.
    const auto dataDate = [](int hour, int minute, std::int64_t dayEnd) {
        mpp::duration end;
        end.seconds = dayEnd;
        return qrvimp::dataDateOfStatus(
            ptime(date(2012, 1, 4), hours(hour) + boost::posix_time::minutes(minute)), end);
    };
    const std::int64_t five = 17 * 3600;
    EXPECT_EQ(dataDate(17, 0, five), ptime(date(2012, 1, 5)));
    EXPECT_EQ(dataDate(23, 59, five), ptime(date(2012, 1, 5)));
    EXPECT_EQ(dataDate(16, 59, five), ptime(date(2012, 1, 4)));
    EXPECT_EQ(dataDate(8, 0, five), ptime(date(2012, 1, 4)));
    EXPECT_EQ(dataDate(0, 0, five), ptime(date(2012, 1, 4)));
    // A day of 7.5 hours ending at 16:30; one that states no end (0) ends
    // at midnight, so no hour of the day has its work done.
    EXPECT_EQ(dataDate(16, 30, 16 * 3600 + 1800), ptime(date(2012, 1, 5)));
    EXPECT_EQ(dataDate(17, 0, 0), ptime(date(2012, 1, 4)));
    EXPECT_EQ(qrvimp::dataDateOfStatus(ptime(date(9999, 12, 31), hours(17)), mpp::duration(17, 0, 0)),
              ptime(date(9999, 12, 31)));
    EXPECT_EQ(qrvimp::hoursPerDayOf(mpp::duration(0, 59, 0)), 0);
    EXPECT_EQ(qrvimp::hoursPerDayOf(mpp::duration(7, 30, 0)), 7);

    const auto tagged = qrvimp::takeQuorviaId("first\nQuorvia ID: A1\nQuorvia ID: A2\nlast");
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->identifier, "A2");
    EXPECT_EQ(tagged->notes, "first\nQuorvia ID: A1\n\nlast");
    EXPECT_FALSE(qrvimp::takeQuorviaId("Quorvia ID: \nno identifier"));

    EXPECT_FALSE(qrvimp::localTimeOf(0));
    const auto far = qrvimp::localTimeOf(qrvexp::stampOf(ptime(date(2041, 7, 1), hours(8))));
    ASSERT_TRUE(far);
    EXPECT_EQ(*far, ptime(date(2041, 7, 1), hours(8)));
}

}  // namespace

}  // namespace prjconvimporttest
