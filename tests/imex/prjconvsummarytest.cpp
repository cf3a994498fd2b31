// Summary rows of MPX and MS Project XML files, as the tools write them:
// the project's own summary (task 0), rows flagged Summary, rows the next
// row is indented under, a recurring task's parent. None becomes an
// activity; their relationships bind the tasks under them; the outline
// stays as the activity code "Outline".
//
// The plan used throughout (Monday to Friday, start Monday 2 January 2012):
//   0 Clinic            project summary, 55d
//   1 Site              summary, 50d in the file (its tasks take 10d)
//     2 Clear           5d
//     3 Grade           5d, after Clear
//   4 Fit-out           summary
//     5 Paint           3d
//   6 Handover          1d, after Site and after Fit-out
// Worked by hand: Clear 2-6 Jan, Grade 9-13 Jan, Paint 2-4 Jan, so Handover
// starts Monday 16 January. Were Site an activity of 50 days, Handover would
// wait until 13 March.
#include <gtest/gtest.h>

#include "imex/mpximportengine.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"

namespace prjconvsummarytest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using namespace imextest;

namespace {

const char kMpxHead[] =
    "MPX,Microsoft Project for Windows,4.0,ANSI\n"
    "10,$,1,2,\",\",.\n"
    "11,2,0,2,8,40,$0.00/h,$0.00/h,1,0\n"
    "12,0,0,480,/,:,AM,PM,0,0\n"
    "20,Standard,0,1,1,1,1,1,0\n"
    "30,Clinic,,,Standard,1/2/12,,0,1/2/12\n";

// Summary rows flagged and indented, as most tools write them.
const char kFlaggedMpx[] =
    "60,ID,Unique ID,Name,Duration,Outline Level,Summary,Unique ID Predecessors\n"
    "70,0,0,Clinic,55d,0,Yes,\n"
    "70,1,1,Site,50d,1,Yes,\n"
    "70,2,2,Clear,5d,2,No,\n"
    "70,3,3,Grade,5d,2,No,2\n"
    "70,4,4,Fit-out,10d,1,Yes,\n"
    "70,5,5,Paint,3d,2,No,\n"
    "70,6,6,Handover,1d,1,No,\"1,4\"\n";

// No Summary column: the indentation alone tells, and Fit-out is the
// parent row of a recurring task.
const char kIndentedMpx[] =
    "60,ID,Unique ID,Name,Duration,Outline Level,Unique ID Predecessors\n"
    "70,0,0,Clinic,55d,0,\n"
    "70,1,1,Site,50d,1,\n"
    "70,2,2,Clear,5d,2,\n"
    "70,3,3,Grade,5d,2,2\n"
    "70,4,4,Fit-out,10d,1,\n"
    "72,1\n"
    "70,5,5,Paint,3d,2,\n"
    "70,6,6,Handover,1d,1,\"1,4\"\n";

std::string xmlTask(int uid, const char* name, int hours, int level, bool summary,
                    const std::string& links = "")
{
    return "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) +
           "</ID><Name>" + name + "</Name><OutlineLevel>" + std::to_string(level) +
           "</OutlineLevel><Duration>PT" + std::to_string(hours) + "H0M0S</Duration><Summary>" +
           (summary ? "1" : "0") + "</Summary>" + links + "</Task>";
}

std::string xmlLink(int uid)
{
    return "<PredecessorLink><PredecessorUID>" + std::to_string(uid) +
           "</PredecessorUID><Type>1</Type></PredecessorLink>";
}

std::string flaggedXml()
{
    return "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
           "<Title>Clinic</Title><StartDate>2012-01-02T08:00:00</StartDate>"
           "<Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
           "<IsBaseCalendar>1</IsBaseCalendar><WeekDays>"
           "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
           "<WeekDay><DayType>7</DayType><DayWorking>0</DayWorking></WeekDay>"
           "</WeekDays></Calendar></Calendars><Tasks>" +
           xmlTask(0, "Clinic", 440, 0, true) + xmlTask(1, "Site", 400, 1, true) +
           xmlTask(2, "Clear", 40, 2, false) + xmlTask(3, "Grade", 40, 2, false, xmlLink(2)) +
           xmlTask(4, "Fit-out", 80, 1, true) + xmlTask(5, "Paint", 24, 2, false) +
           xmlTask(6, "Handover", 8, 1, false, xmlLink(1) + xmlLink(4)) + "</Tasks></Project>\n";
}

struct SummaryCase {
    const char* name;
    std::string text;
    unsigned format;
};

class SummaryRows : public ::testing::TestWithParam<SummaryCase> {
protected:
    bool import()
    {
        const SummaryCase& c = GetParam();
        const wxString path =
            f.writeFile(c.format == qrvimp::ImportMpx ? "plan.mpx" : "plan.xml", c.text);
        return f.importFile(path, c.format).success;
    }

    // Schedule Now's run.
    bool reschedule()
    {
        LayoutData& layout = *f.project.activeLayout();
        ActivityManager& s = f.schedule();
        s.setStatusOnMaster(layout.statusOnMaster());
        s.setRetainedLogic(layout.retainedLogic());
        return s.schedule(layout.storepoint()->dataDate);
    }

    std::set<wxString> predecessorsOf(const wxString& id)
    {
        std::set<wxString> ids;
        for (const Relationship& r : f.activity(id).predecessors())
            ids.insert(r.getPredecessor()->getId());
        return ids;
    }

    ImportFixture f;
};

TEST_P(SummaryRows, AreNoWorkButKeepTheirLogicAndOutline)
{
    ASSERT_TRUE(import());
    ActivityManager& s = f.schedule();
    std::vector<const Activity*> activities;
    s.listActivities(activities, true);
    std::vector<wxString> ids;
    for (const Activity* a : activities)
        ids.push_back(a->getId());
    EXPECT_EQ(ids, (std::vector<wxString>{"2", "3", "5", "6"}));

    // The links into and out of the summaries, carried to their tasks.
    EXPECT_EQ(predecessorsOf("3"), (std::set<wxString>{"2"}));
    EXPECT_EQ(predecessorsOf("6"), (std::set<wxString>{"2", "3", "5"}));
    bool told = false;
    for (const auto& message : f.notifier.messages())
        told = told || message.message.Contains(
                           "2 relationship(s) to or from summary rows were carried to the tasks "
                           "under those rows, as 3 relationship(s)");
    EXPECT_TRUE(told);

    // Handover waits for Grade, not for 50 days of Site.
    ASSERT_TRUE(reschedule());
    EXPECT_EQ(f.activity("3").earlyFinish(), ptime(date(2012, 1, 14)));
    EXPECT_EQ(f.activity("6").earlyStart(), ptime(date(2012, 1, 16)));
    EXPECT_EQ(f.activity("6").earlyFinish(), ptime(date(2012, 1, 17)));
    // Paint waits for nothing but has Handover after it.
    EXPECT_EQ(f.activity("5").lateStart(), ptime(date(2012, 1, 11)));

    // The outline as a code, shown in the layout.
    ASSERT_TRUE(s.hasActivityCode("Outline"));
    EXPECT_EQ(s.codeValues("Outline"), (CodeValueList{"Site", "Fit-out"}));
    EXPECT_TRUE(s.hasCodeValue("2", "Outline", "Site"));
    EXPECT_TRUE(s.hasCodeValue("3", "Outline", "Site"));
    EXPECT_TRUE(s.hasCodeValue("5", "Outline", "Fit-out"));
    EXPECT_FALSE(s.hasCodeValue("6", "Outline"));
    bool shown = false;
    for (const CodeOption& option : f.project.activeLayout()->codeOptions())
        shown = shown || (option.codeName() == "Outline" && option.isShown());
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SummaryRows,
    ::testing::Values(SummaryCase{"FlaggedMpx", std::string(kMpxHead) + kFlaggedMpx, 1},
                      SummaryCase{"IndentedMpx", std::string(kMpxHead) + kIndentedMpx, 1},
                      SummaryCase{"FlaggedXml", flaggedXml(), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SummaryRowNames, OneNameUnderTwoParentsGivesTwoValues)
{
    ImportFixture f;
    const std::string text = std::string(kMpxHead) +
                             "60,ID,Unique ID,Name,Duration,Outline Level\n"
                             "70,1,1,Building A,10d,1\n"
                             "70,2,2,Survey,1d,2\n"
                             "70,3,3,Design,5d,2\n"
                             "70,4,4,Sketch,2d,3\n"
                             "70,5,5,Building B,10d,1\n"
                             "70,6,6,Design,5d,2\n"
                             "70,7,7,Sketch,2d,3\n"
                             "70,8,8,Design,5d,2\n"
                             "70,9,9,Review,1d,3\n"
                             // A recurring row with nothing under it is work.
                             "70,10,10,Inspect,1d,1\n"
                             "72\n"
                             "70,11,11,Loose,1d,1\n";
    ASSERT_TRUE(f.importFile(f.writeFile("names.mpx", text), qrvimp::ImportMpx).success);
    ActivityManager& s = f.schedule();
    EXPECT_EQ(s.activityCount(), 6u);
    EXPECT_TRUE(s.hasActivity("10"));
    EXPECT_FALSE(s.hasCodeValue("10", "Outline"));
    // Two rows of one name under one parent stay apart by their row.
    EXPECT_EQ(s.codeValues("Outline"),
              (CodeValueList{"Building A", "Building A / Design", "Building B / Design (row 6)",
                             "Building B / Design (row 8)"}));
    EXPECT_TRUE(s.hasCodeValue("2", "Outline", "Building A"));
    EXPECT_TRUE(s.hasCodeValue("4", "Outline", "Building A / Design"));
    EXPECT_TRUE(s.hasCodeValue("7", "Outline", "Building B / Design (row 6)"));
    EXPECT_TRUE(s.hasCodeValue("9", "Outline", "Building B / Design (row 8)"));
    EXPECT_FALSE(s.hasCodeValue("11", "Outline"));
}

// A recurring task as the tools write it: its own row, marked recurring,
// with its occurrences under it, each marked recurring as well. The
// occurrences are the work; the row above them is their summary.
TEST(RecurringTasks, EveryOccurrenceIsAnActivityUnderItsTask)
{
    const std::string mpx = std::string(kMpxHead) +
                            "60,ID,Unique ID,Name,Duration,Outline Level\n"
                            "70,1,1,Site meeting,11d,1\n"
                            "72,3\n"
                            "70,2,2,Site meeting 1,1d,2\n"
                            "72\n"
                            "70,3,3,Site meeting 2,1d,2\n"
                            "72\n"
                            "70,4,4,Site meeting 3,1d,2\n"
                            "72\n";
    const auto xmlRow = [](int uid, const char* name, int level, bool summary) {
        return "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) +
               "</ID><Name>" + name + "</Name><OutlineLevel>" + std::to_string(level) +
               "</OutlineLevel><Duration>PT8H0M0S</Duration><Recurring>1</Recurring><Summary>" +
               (summary ? "1" : "0") + "</Summary></Task>";
    };
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
        "<StartDate>2012-01-02T08:00:00</StartDate><Calendars><Calendar><UID>1</UID>"
        "<Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar></Calendars><Tasks>" +
        xmlRow(1, "Site meeting", 1, true) + xmlRow(2, "Site meeting 1", 2, false) +
        xmlRow(3, "Site meeting 2", 2, false) + xmlRow(4, "Site meeting 3", 2, false) +
        "</Tasks></Project>\n";

    for (const auto& [format, text] :
         {std::pair<unsigned, std::string>{qrvimp::ImportMpx, mpx}, {qrvimp::ImportMsXml, xml}}) {
        SCOPED_TRACE(format);
        ImportFixture f;
        ASSERT_TRUE(
            f.importFile(f.writeFile(format == qrvimp::ImportMpx ? "r.mpx" : "r.xml", text), format)
                .success);
        ActivityManager& s = f.schedule();
        std::vector<const Activity*> activities;
        s.listActivities(activities, true);
        std::vector<wxString> ids;
        for (const Activity* a : activities)
            ids.push_back(a->getId());
        EXPECT_EQ(ids, (std::vector<wxString>{"2", "3", "4"}));
        EXPECT_EQ(f.activity("3").getDescription(), "Site meeting 2");
        EXPECT_EQ(f.activity("3").duration(), schedule::BaseSpan(1, schedule::Day));
        EXPECT_EQ(s.codeValues("Outline"), (CodeValueList{"Site meeting"}));
        for (const char* id : {"2", "3", "4"})
            EXPECT_TRUE(s.hasCodeValue(id, "Outline", "Site meeting")) << id;
    }
}

}  // namespace

}  // namespace prjconvsummarytest
