// Files that stray from the plain shape: missing parts, bad values, loops.
#include <map>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "logcapture.h"
#include "model/storepoint.h"

namespace xerimportedgetest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using qrvimp::XerOrganization;
using namespace imextest;

namespace {

const std::vector<std::string> kTaskFields = {
    "task_id",          "clndr_id",       "task_code",        "task_name",
    "early_start_date", "early_end_date", "free_float_hr_cnt"};

XerText twoTasks()
{
    XerText x;
    x.table("TASK", kTaskFields)
        .row({"1", "", "A10", "First", "2024-03-04 08:00", "2024-03-05 17:00", "0"})
        .row({"2", "", "A20", "Second", "2024-03-06 08:00", "2024-03-07 17:00", "0"});
    return x;
}

bool messageContains(const ImportFixture& f, const wxString& caption, const wxString& text)
{
    for (const auto& m : f.notifier.messages())
        if (m.caption == caption && m.message.Contains(text))
            return true;
    return false;
}

TEST(XerImportFile, MissingHeaderAsksWhetherToGoOn)
{
    const std::string text = twoTasks().text(false);
    {
        ImportFixture f;
        f.notifier.scriptAnswers({wxNO});
        EXPECT_FALSE(f.importText(text).success);
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_EQ(f.notifier.messages()[0].caption, "XER Import Error");
        EXPECT_EQ(f.notifier.messages()[0].message,
                  "Missing XER format file header.\n\nWould you like to continue importing?");
        EXPECT_EQ(f.notifier.messages()[0].style & wxYES_NO, wxYES_NO);
        EXPECT_FALSE(f.ui.dialogShown);
        EXPECT_EQ(f.schedule().activityCount(), 0u);
    }
    {
        // Yes: the first line is taken for the header, so the first table
        // has no name and is lost; the rest imports.
        ImportFixture f;
        f.notifier.scriptAnswers({wxYES});
        XerText x;
        x.table("PROJECT", {"proj_id"}).row({"1"});
        const std::string more = x.text(false) + "\r\n" + twoTasks().text(false);
        EXPECT_TRUE(f.importText(more).success);
        EXPECT_EQ(f.schedule().activityCount(), 2u);
    }
    {
        // A byte order mark before the header is no reason to ask.
        ImportFixture f;
        EXPECT_TRUE(f.importText("\xEF\xBB\xBF" + twoTasks().text()).success);
        EXPECT_FALSE(messageContains(f, "XER Import Error", "Missing"));
    }
}

TEST(XerImportFile, FailuresAreShownAsImportErrors)
{
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"no table", "ERMHDR\t8.0\r\n%E", "Import failure: The file holds no XER table"},
        {"empty file", "", "Import failure: The file is empty, so there is nothing to import."},
        // Refused before the header's question: no answer makes it XER.
        {"not a text file", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11),
         "Import failure: The file is not a text file: line 3 holds binary data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImportFixture f;
        f.notifier.scriptAnswers({wxYES});
        EXPECT_FALSE(f.importText(c.bytes).success);
        EXPECT_TRUE(messageContains(f, "Import Error", c.message));
        EXPECT_FALSE(f.ui.dialogShown);
    }
    ImportFixture f;
    EXPECT_FALSE(f.importFile(f.dir.at("missing.xer")).success);
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "Import Error");
    EXPECT_TRUE(f.notifier.messages()[0].message.Contains("No such file"));
}

TEST(XerImportFile, CancelledChoicesImportNothing)
{
    ImportFixture f;
    f.ui.path.reset();
    EXPECT_FALSE(qrvimp::importNewProject(f.project, qrvimp::ImportXer, f.ui).success);
    EXPECT_FALSE(f.ui.dialogShown);

    ImportFixture g;
    g.ui.choice.reset();
    EXPECT_FALSE(g.importText(twoTasks().text()).success);
    EXPECT_TRUE(g.ui.dialogShown);
    EXPECT_EQ(g.schedule().activityCount(), 0u);
    EXPECT_TRUE(g.notifier.messages().empty());
}

TEST(XerImportFile, HeaderFallsBackToTheFileAndToday)
{
    ImportFixture f;
    ASSERT_TRUE(f.importText(twoTasks().text()).success);
    EXPECT_EQ(f.project.title(), "XER import");
    EXPECT_EQ(f.project.description(), "XER import from plan.xer");
    const Storepoint& sp = *f.project.activeLayout()->storepoint();
    const ptime today(date(2024, 5, 10));
    EXPECT_EQ(sp.projectStart(), today);
    EXPECT_EQ(sp.dataDate, today);
    EXPECT_EQ(sp.proposedDataDate, today);
    EXPECT_EQ(f.project.creationTime(), today);

    // A date that cannot be read no longer loses the whole import: today
    // stands in, and the user is told.
    ImportFixture g;
    XerText x;
    x.table("PROJECT", {"proj_id", "plan_start_date", "last_recalc_date"})
        .row({"1", "2024-02-30 08:00", "soon"})
        .table("PROJWBS", {"wbs_id", "proj_id", "proj_node_flag", "wbs_name"})
        .row({"1", "1", "Y", "Harbour"})
        .table("TASK", {"task_id", "task_code"})
        .row({"1", "A10"});
    ASSERT_TRUE(g.importText(x.text()).success);
    EXPECT_EQ(g.project.title(), "Harbour");
    EXPECT_EQ(g.project.activeLayout()->storepoint()->projectStart(), today);
    EXPECT_EQ(g.project.activeLayout()->storepoint()->dataDate, today);
    EXPECT_TRUE(messageContains(g, "XER Import", "plan_start_date \"2024-02-30 08:00\""));
    EXPECT_TRUE(messageContains(g, "XER Import", "last_recalc_date \"soon\""));
}

TEST(XerImportFile, TitleIsTheFirstProjectsNode)
{
    // Other WBS nodes, and the nodes of a second project, come before the
    // project node in the file.
    ImportFixture f;
    XerText x;
    x.table("PROJECT", {"proj_id", "plan_start_date", "last_recalc_date"})
        .row({"7", "2024-01-08 08:00", "2024-02-01 08:00"})
        .row({"8", "2025-01-08 08:00", "2025-02-01 08:00"})
        .table("PROJWBS", {"wbs_id", "proj_id", "proj_node_flag", "wbs_name"})
        .row({"1", "8", "Y", "Second Project"})
        .row({"2", "7", "N", "Access Road"})
        .row({"3", "7", "Y", "North Bridge"})
        .row({"4", "7", "N", "Abutments"})
        .table("TASK", {"task_id", "task_code"})
        .row({"1", "A10"});
    ASSERT_TRUE(f.importText(x.text()).success);
    EXPECT_EQ(f.project.title(), "North Bridge");
    EXPECT_EQ(f.project.activeLayout()->storepoint()->projectStart(),
              ptime(date(2024, 1, 8), hours(8)));
    // The project is made today, whatever dates the file carries.
    EXPECT_EQ(f.project.creationTime(), ptime(date(2024, 5, 10)));
}

// A task without a code takes the storepoint's proposal each time: after
// the last identifier in order, which a task of the file may have become.
TEST(XerImportFile, TasksWithoutACodeTakeTheProposalAfterTheLastIdentifier)
{
    ImportFixture f;
    XerText x;
    x.table("TASK", {"task_id", "task_code", "task_name"})
        .row({"1", "", "First"})
        .row({"2", "", "Second"})
        .row({"3", "B5", "Coded"})
        .row({"4", "", "Third"})
        .row({"5", "A7", "Coded early"})
        .row({"6", "", "Fourth"});
    ASSERT_TRUE(f.importText(x.text()).success);
    std::map<wxString, wxString> ids;
    std::vector<const Activity*> activities;
    f.schedule().listActivities(activities, true);
    for (const Activity* a : activities)
        ids[a->getDescription()] = a->getId();
    EXPECT_EQ(ids, (std::map<wxString, wxString>{{"First", "10"},
                                                 {"Second", "20"},
                                                 {"Coded", "B5"},
                                                 {"Third", "B15"},
                                                 {"Coded early", "A7"},
                                                 {"Fourth", "B25"}}));
}

TEST(XerImportFile, WbsLoopsEndTheWalk)
{
    ImportFixture f;
    qvtest::LogCapture log;
    XerText x;
    x.table("PROJWBS", {"wbs_id", "proj_node_flag", "wbs_name", "parent_wbs_id", "seq_num"})
        .row({"1", "Y", "Plant", "", "1"})
        .row({"2", "N", "Area A", "1", "1"})
        .row({"3", "N", "Unit B", "2", "1"})
        // Node 2 written again under its own child, and node 7 under itself.
        .row({"2", "N", "Area A again", "3", "1"})
        .row({"7", "N", "Self", "1", "2"})
        .row({"7", "N", "Self", "7", "1"})
        // A ring that no project node reaches is never walked.
        .row({"5", "N", "Ring 5", "6", "1"})
        .row({"6", "N", "Ring 6", "5", "1"})
        .table("TASK", {"task_id", "task_code", "wbs_id"})
        .row({"1", "T1", "3"})
        .row({"2", "T2", "5"});
    ASSERT_TRUE(f.importText(x.text()).success);
    EXPECT_TRUE(log.contains("is its own ancestor", google::GLOG_ERROR));
    ActivityManager& s = f.schedule();
    EXPECT_EQ(s.codeValues("WBS Level 2"), (CodeValueList{"Area A", "Self"}));
    EXPECT_EQ(s.codeValues("WBS Level 3"), (CodeValueList{"Unit B"}));
    EXPECT_FALSE(s.hasActivityCode("WBS Level 4"));
    EXPECT_EQ(s.codeValueOf(wxString("T1"), "WBS Level 1"), "Plant");
    EXPECT_EQ(s.codeValueOf(wxString("T1"), "WBS Level 2"), "Area A");
    EXPECT_EQ(s.codeValueOf(wxString("T1"), "WBS Level 3"), "Unit B");
    EXPECT_EQ(s.codeValueOf(wxString("T2"), "WBS Level 1"), "<unassigned>");
}

TEST(XerImportFile, RepeatedWbsRowsDoNotMultiplyTheWalk)
{
    // Every node written twice, 40 levels deep: walking each copy's
    // children again would visit 2^40 nodes.
    ImportFixture f;
    XerText x;
    x.table("PROJWBS", {"wbs_id", "proj_node_flag", "wbs_name", "parent_wbs_id", "seq_num"});
    x.row({"1", "Y", "Root", "", "1"});
    for (int level = 2; level <= 40; ++level)
        for (int copy = 0; copy < 2; ++copy)
            x.row({std::to_string(level), "N", "Node " + std::to_string(level),
                   std::to_string(level - 1), "1"});
    x.table("TASK", {"task_id", "task_code", "wbs_id"}).row({"1", "Deep", "40"});
    ASSERT_TRUE(f.importText(x.text()).success);
    EXPECT_EQ(f.schedule().codeValueOf(wxString("Deep"), "WBS Level 40"), "Node 40");
    EXPECT_EQ(f.schedule().codeValueOf(wxString("Deep"), "WBS Level 2"), "Node 2");
}

TEST(XerImportFile, HoursConvertByTheProjectsUnit)
{
    const struct {
        schedule::BaseUnit unit;
        int32_t count;
    } cases[] = {{schedule::Hour, 80}, {schedule::Day, 10}, {schedule::Week, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.unit));
        ImportFixture f;
        f.project.setBaseUnit(c.unit);
        XerText x;
        x.table("TASK", {"task_id", "task_code", "free_float_hr_cnt"})
            .row({"1", "A", "80"})
            .row({"2", "B", "0"})
            .table("TASKPRED", {"task_id", "pred_task_id", "pred_type", "lag_hr_cnt"})
            .row({"2", "1", "PR_FS", "80"});
        ASSERT_TRUE(f.importText(x.text()).success);
        EXPECT_EQ(f.activity("A").freeFloat(), schedule::BaseSpan(c.count, c.unit));
        ASSERT_EQ(f.activity("A").successors().size(), 1u);
        EXPECT_EQ(f.activity("A").successors()[0].getLag(), schedule::BaseSpan(c.count, c.unit));
    }
}

TEST(XerImportFile, BadValuesAreNotedAndTheRestImports)
{
    ImportFixture f;
    XerText x;
    x.table("CALENDAR", {"clndr_id", "default_flag", "clndr_name", "clndr_type", "clndr_data"})
        .row({"x1", "Y", "Broken id", "CA_Base", ""})
        .row({"100", "N", "Standard", "CA_Base", ""})
        .row({"101", "N", "", "CA_Base", ""})
        .table("PROJWBS", {"wbs_id", "proj_node_flag", "wbs_name", "parent_wbs_id"})
        .row({"1", "Y", "Site", ""})
        .row({"1.5", "N", "Odd", "1"})
        .table("TASK", {"task_id", "clndr_id", "task_code", "free_float_hr_cnt", "wbs_id"})
        .row({"1", "abc", "A10", " 16", "1"})
        .row({"2", "100", "A20", "16", "1"})
        .row({"", "100", "A30", "", "1"})
        .table("TASKPRED", {"task_id", "pred_task_id", "pred_type", "lag_hr_cnt"})
        .row({"2", "1", "PR_FS", "two days"})
        .row({"2", "", "PR_SS", "0"});
    ASSERT_TRUE(f.importText(x.text()).success);
    ActivityManager& s = f.schedule();
    ASSERT_EQ(s.calendars().size(), 1u);
    EXPECT_EQ(s.calendars()[0]->getName(), "Standard");
    EXPECT_EQ(s.getDefaultCalendar(), s.calendars()[0]);
    // A10's free float does not read (" 16"): it is a schedule run's, and
    // A20 follows A10 at once.
    EXPECT_EQ(f.activity("A10").freeFloat(), schedule::BaseSpan(0, schedule::Day));
    EXPECT_FALSE(f.hasOwnCalendar("A10"));
    EXPECT_EQ(f.activity("A20").freeFloat(), schedule::BaseSpan(2, schedule::Day));
    EXPECT_TRUE(f.hasOwnCalendar("A20"));
    EXPECT_EQ(s.activityCount(), 3u);
    ASSERT_EQ(f.activity("A20").predecessors().size(), 1u);
    EXPECT_EQ(f.activity("A20").predecessors()[0].getLag(), schedule::BaseSpan(0, schedule::Day));

    ASSERT_EQ(f.notifier.messages().size(), 1u);
    const wxString& text = f.notifier.messages()[0].message;
    for (const char* expected : {"clndr_id \"x1\"", "calendar 101 has no name", "wbs_id \"1.5\"",
                                 "clndr_id \"abc\" names no calendar", "free_float_hr_cnt \" 16\"",
                                 "A30 has no task_id", "lag \"two days\""}) {
        EXPECT_TRUE(text.Contains(expected)) << expected << "\n" << text;
    }
}

TEST(XerImportFile, CalendarsReadAsFarAsTheirDataGoes)
{
    const std::string days = "(0||1()())(0||2()((0||0(s|08:00|f|16:00)())))(0||7()())";
    const std::string full =
        "(0||CalendarData()((0||DaysOfWeek()(" + days + "))(0||Exceptions()((0||0(d|45380)())))))";
    const std::string cut = full.substr(0, full.find("Exceptions") + 14);
    ImportFixture f;
    XerText x;
    x.table("CALENDAR", {"clndr_id", "default_flag", "clndr_name", "clndr_type", "clndr_data"})
        .row({"1", "N", "Cut", "CA_Base", cut})
        .row({"2", "N", "Empty", "", ""})
        .table("TASK", {"task_id", "task_code", "clndr_id"})
        .row({"1", "A", "2"})
        .row({"2", "B", "2"})
        .row({"3", "C", "1"});
    ASSERT_TRUE(f.importText(x.text()).success);
    ActivityManager& s = f.schedule();
    ASSERT_EQ(s.calendars().size(), 2u);
    // Sunday and Saturday off; the exceptions were cut away.
    EXPECT_EQ(s.calendars()[0]->rules().size(), 2u);
    // A calendar without a type is a project calendar; without data every
    // day works.
    EXPECT_TRUE(s.calendars()[1]->rules().empty());
    // None is flagged default: the one most tasks use is.
    EXPECT_EQ(s.getDefaultCalendar(), s.calendars()[1]);
    EXPECT_TRUE(messageContains(f, "XER Import", "calendar data of \"Cut\" is cut short"));
}

TEST(XerImportFile, AFinishBeforeItsStartMeasuresNothing)
{
    // Target dates the wrong way round: the original duration comes from
    // the early dates instead of being a negative count of days that would
    // throw the schedule back thousands of years.
    ImportFixture f;
    XerText x;
    x.table("TASK", {"task_id", "task_code", "target_start_date", "target_end_date",
                     "early_start_date", "early_end_date", "restart_date", "reend_date"})
        .row({"1", "A", "4048-03-23 00:00", "2024-03-24 17:00", "2024-03-04 08:00",
              "2024-03-06 17:00", "2024-03-06 08:00", "2024-03-04 17:00"});
    ASSERT_TRUE(f.importText(x.text()).success);
    const Activity& a = f.activity("A");
    EXPECT_EQ(a.duration(), schedule::BaseSpan(3, schedule::Day));
    EXPECT_EQ(a.atCompletionDuration(), schedule::BaseSpan(3, schedule::Day));
    EXPECT_TRUE(
        messageContains(f, "XER Import", "target_end_date \"2024-03-24 17:00\" lies before"));
    EXPECT_TRUE(messageContains(f, "XER Import", "reend_date \"2024-03-04 17:00\" lies before"));
}

// A row that gives one end of its task and no date to count the other
// from: the other end is its duration of work (a new activity's single
// day: no target or early pair gives one) from the end it has, rather
// than no end at all. Monday 4 March 2024 ends on Tuesday 5 (exclusive);
// a task ending on Friday 8 March starts that Friday. A row of no dates
// has neither.
TEST(XerImportFile, ARowWithOneEndTakesTheOtherFromItsDuration)
{
    ImportFixture f;
    XerText x;
    x.table("TASK", {"task_id", "task_code", "early_start_date", "early_end_date"})
        .row({"1", "A10", "2024-03-04 08:00", ""})
        .row({"2", "A20", "", "2024-03-08 17:00"})
        .row({"3", "A30", "", ""});
    ASSERT_TRUE(f.importText(x.text()).success);
    const struct {
        const char* id;
        ptime start;
        ptime finish;
    } wants[] = {{"A10", ptime(date(2024, 3, 4)), ptime(date(2024, 3, 5))},
                 {"A20", ptime(date(2024, 3, 8)), ptime(date(2024, 3, 9))}};
    for (const auto& w : wants) {
        SCOPED_TRACE(w.id);
        EXPECT_EQ(f.activity(w.id).duration(), schedule::BaseSpan(1, schedule::Day));
        EXPECT_EQ(f.activity(w.id).currentStart(), w.start);
        EXPECT_EQ(f.activity(w.id).currentFinish(), w.finish);
    }
    EXPECT_TRUE(f.activity("A30").currentStart().is_special());
    EXPECT_TRUE(f.activity("A30").currentFinish().is_special());
}

// A task whose end is the very moment of its start, at a time of day, is
// a task of no length; a file that writes its dates without times gives a
// task of one day when both are that day.
TEST(XerImportFile, AnEndAtItsStartIsNoLengthOnlyAtATimeOfDay)
{
    ImportFixture f;
    XerText x;
    x.table("TASK", {"task_id", "task_code", "target_start_date", "target_end_date",
                     "early_start_date", "early_end_date"})
        .row({"1", "NL", "2024-03-05 08:00", "2024-03-05 08:00", "2024-03-05 08:00",
              "2024-03-05 08:00"})
        .row({"2", "DAY", "2024-03-05", "2024-03-05", "2024-03-05", "2024-03-05"});
    ASSERT_TRUE(f.importText(x.text()).success);
    const struct {
        const char* id;
        int days;
        ptime finish;
    } wants[] = {{"NL", 0, ptime(date(2024, 3, 5))}, {"DAY", 1, ptime(date(2024, 3, 6))}};
    for (const auto& w : wants) {
        SCOPED_TRACE(w.id);
        EXPECT_EQ(f.activity(w.id).duration(), schedule::BaseSpan(w.days, schedule::Day));
        EXPECT_EQ(f.activity(w.id).currentStart(), ptime(date(2024, 3, 5)));
        EXPECT_EQ(f.activity(w.id).currentFinish(), w.finish);
    }
}

TEST(XerImportFile, RelationshipTypesAndLagTexts)
{
    const struct {
        const char* type;
        const char* lag;
        Relationship::Type expectedType;
        int32_t expectedLag;
    } cases[] = {
        {"PR_FS", "16", Relationship::FinishToStart, 2},
        {"PR_SS", "-16", Relationship::StartToStart, -2},
        {"PR_FF", "12", Relationship::FinishToFinish, 1},
        {"PR_SF", "7", Relationship::StartToFinish, 0},
        {"FS", "", Relationship::Unset, 0},
        {"pr_ss", "8", Relationship::Unset, 1},
        {"", "-12", Relationship::Unset, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.lag);
        ImportFixture f;
        XerText x;
        x.table("TASK", {"task_id", "task_code"})
            .row({"1", "P"})
            .row({"2", "S"})
            .table("TASKPRED", {"task_id", "pred_task_id", "pred_type", "lag_hr_cnt"})
            .row({"2", "1", c.type, c.lag});
        ASSERT_TRUE(f.importText(x.text()).success);
        ASSERT_EQ(f.activity("S").predecessors().size(), 1u);
        const Relationship& r = f.activity("S").predecessors()[0];
        EXPECT_EQ(r.getType(), c.expectedType);
        EXPECT_EQ(r.getLag(), schedule::BaseSpan(c.expectedLag, schedule::Day));
    }
}

TEST(XerImportFile, TaskTypesAndConstraints)
{
    const struct {
        const char* taskType;
        const char* constraint;
        Activity::Type type;
        Constraint::Type constraintType;
    } cases[] = {
        {"TT_Task", "CS_ALAP", Activity::Task, Constraint::AsLateAsPossible},
        {"TT_Mile", "CS_MSO", Activity::StartMilestone, Constraint::MustStartOn},
        {"TT_FinMile", "CS_MEO", Activity::FinishMilestone, Constraint::MustFinishOn},
        {"tt_mile", "CS_MANDFIN", Activity::Task, Constraint::MustFinishOn},
        {"TT_LOE", "CS_MSOB", Activity::Task, Constraint::StartNoLater},
        {"TT_Rsrc", "CS_MEOA", Activity::Task, Constraint::FinishNoEarlier},
        {"TT_WBS", "CS_Other", Activity::Task, Constraint::AsSoonAsPossible},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taskType);
        ImportFixture f;
        XerText x;
        x.table("TASK", {"task_id", "task_code", "task_type", "cstr_type", "cstr_date",
                         "early_start_date", "early_end_date"})
            .row({"1", "A", c.taskType, c.constraint, "2012-03-05 17:00", "2012-03-05 08:00",
                  "2012-03-07 17:00"});
        ASSERT_TRUE(f.importText(x.text()).success);
        const Activity& a = f.activity("A");
        EXPECT_EQ(a.getType(), c.type);
        EXPECT_EQ(a.getConstraint().type, c.constraintType);
        EXPECT_EQ(a.getConstraint().datetime, ptime(date(2012, 3, 5)));
        // A start milestone sits at its early start, a finish milestone at
        // the end of its early finish's day.
        if (c.type == Activity::StartMilestone)
            EXPECT_EQ(a.earlyStart(), ptime(date(2012, 3, 5)));
        if (c.type == Activity::FinishMilestone)
            EXPECT_EQ(a.earlyStart(), ptime(date(2012, 3, 8)));
    }
}

// Writers leave out the empty values at the end of a row; such rows are
// whole, and the file imports without a word.
TEST(XerImportFile, RowsWithoutTheirLastEmptyValuesImportWithoutAWord)
{
    ImportFixture f;
    XerText x;
    x.table("CALENDAR", {"clndr_id", "default_flag", "clndr_name", "clndr_type", "base_clndr_id",
                         "last_chng_date"})
        .row({"100", "Y", "Standard", "CA_Base"})
        .table("TASK", {"task_id", "clndr_id", "task_code", "task_name", "early_start_date",
                        "early_end_date", "act_start_date", "cstr_type", "cstr_date"})
        .row({"1", "100", "A10", "Dig", "2024-03-04 08:00", "2024-03-05 17:00"})
        .row({"2", "100", "A20", "Fill", "2024-03-06 08:00", "2024-03-07 17:00", "", "CS_MSOA",
              "2024-03-06 08:00"})
        .row({"3", "100", "A30"})
        .table("TASKPRED", {"task_pred_id", "task_id", "pred_task_id", "pred_type", "lag_hr_cnt"})
        .row({"10", "2", "1", "PR_FS"});
    ASSERT_TRUE(f.importText(x.text()).success);
    EXPECT_TRUE(f.notifier.messages().empty()) << f.notifier.messages()[0].message;
    EXPECT_EQ(f.activity("A10").getDescription(), "Dig");
    EXPECT_EQ(f.activity("A10").currentStart(), ptime(date(2024, 3, 4)));
    EXPECT_EQ(f.activity("A10").currentFinish(), ptime(date(2024, 3, 6)));
    EXPECT_EQ(f.activity("A20").getConstraint().type, Constraint::StartNoEarlier);
    EXPECT_EQ(f.calendarName("A10"), "Standard");
    ASSERT_EQ(f.activity("A20").predecessors().size(), 1u);
    EXPECT_EQ(f.activity("A20").predecessors()[0].getPredecessor()->getId(), "A10");
    EXPECT_EQ(f.activity("A20").predecessors()[0].getLag().count, 0);
    EXPECT_EQ(f.activity("A30").getDescription(), "");
}

TEST(XerImportFile, ARowCutByALineBreakReadsWhatItHasAndIsReported)
{
    // Line breaks inside values, as a writer that keeps them leaves them:
    // a bare line feed in a plain value, CR LF in a quoted one.
    // The part before the break is read by the field rules: a quote whose
    // closing quote went with the break opens no quoted field.
    // The rest of the row is no XER line whatever it begins with: a tab
    // (the cut value ends at the break and the next one is empty) or a "%".
    const struct {
        const char* name;
        const char* cut;
        const char* calendar;
        const char* lineEnd;
        const char* description;
    } cases[] = {
        {"unquoted", "two@lines", "101", "\n", "two"},
        {"quoted", "\"tab\there@more\"", "101", "\r\n", "\"tab"},
        {"the rest begins with a tab", "two@", "", "\n", "two"},
        {"the rest begins with %", "two@% done", "101", "\n", "two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        XerText x;
        x.table("CALENDAR", {"clndr_id", "default_flag", "clndr_name", "clndr_type"})
            .row({"100", "Y", "Standard", "CA_Base"})
            .row({"101", "N", "Night", "CA_Base"})
            .table("TASK", {"task_id", "task_code", "task_name", "clndr_id", "early_start_date",
                            "early_end_date"})
            .row({"1", "A10", c.cut, c.calendar, "2024-03-04 08:00", "2024-03-06 17:00"})
            .row({"2", "A20", "Whole", "101", "2024-03-07 08:00", "2024-03-08 17:00"});
        std::string text = x.text();
        const std::size_t at = text.find('@');
        text.replace(at, 1, c.lineEnd);
        ASSERT_TRUE(f.importText(text).success);

        // What stands before the break is read; the rest of the row is empty.
        const Activity& cut = f.activity("A10");
        EXPECT_EQ(cut.getDescription(), c.description);
        EXPECT_TRUE(cut.earlyStart().is_not_a_date_time());
        EXPECT_FALSE(f.hasOwnCalendar("A10"));
        // The rows after it are whole.
        const Activity& whole = f.activity("A20");
        EXPECT_EQ(whole.getDescription(), "Whole");
        EXPECT_EQ(whole.currentStart(), ptime(date(2024, 3, 7)));
        EXPECT_EQ(f.calendarName("A20"), "Night");

        // Both the short row and the line left over are reported.
        EXPECT_TRUE(messageContains(f, "XER Import", "TASK A10 holds only"));
        EXPECT_TRUE(messageContains(f, "XER Import", "of its table's 6 values"));
        EXPECT_TRUE(messageContains(f, "XER Import", "Line 9 is no XER line"));
    }
}

}  // namespace

}  // namespace xerimportedgetest
