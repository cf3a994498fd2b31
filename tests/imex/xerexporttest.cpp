// The XER export against a file worked out by hand, its WBS, its calendar
// text, and a round trip through the XER import.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "exportfixture.h"
#include "imex/xerexportcolumns.h"
#include "imex/xerexportengine.h"
#include "imex/xerformat.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/defaultcalendars.h"
#include "model/storepoint.h"

namespace xerexporttest {

using namespace imextest;

namespace {

// Makes a fresh options object on each call. The tests pass the pointer straight on to exportTo or
// run and keep no copy of it. Only codesAsWbs varies between tests: true builds the WBS from the
// activity codes, false puts every activity under a single node.
qrvexp::XerExportOptions* xerOptions(bool codesAsWbs)
{
    auto* options = new qrvexp::XerExportOptions;
    options->projectName = "Pump Station";
    options->wbsShortName = "PS";
    options->codesAsWbs = codesAsWbs;
    return options;
}

// Cuts only at the pair \r\n, so a lone \n or \r stays inside its line. Whatever follows the last
// break is added too, even when it is empty: "a\r\nb" gives "a" and "b", "a\r\n" gives "a" and an
// empty string, and empty text gives one empty string.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(text.substr(at, end - at));
    out.push_back(text.substr(at));
    return out;
}

// The rows of one table, each cut into its values.
std::vector<std::vector<std::string>> rowsOf(const std::string& text, const std::string& table)
{
    std::vector<std::vector<std::string>> rows;
    bool inside = false;
    for (const std::string& line : lines(text)) {
        // A %T line closes the table before it and opens the one asked for only if the whole line
        // matches, so asking for TASK does not take in the rows of TASKPRED. Dropping the first
        // three characters of a row line removes its marker and tab, so index 0 is the first field
        // named in the %F line.
        if (line.rfind("%T\t", 0) == 0)
            inside = line == "%T\t" + table;
        else if (inside && line.rfind("%R\t", 0) == 0)
            rows.push_back(qrvimp::splitXerFields(line.substr(3)));
    }
    return rows;
}

// Compares line by line first so that a difference is reported with its line number. The export
// and the golden file must also agree in their line ends, since both are cut at \r\n.
TEST(XerExport, WritesTheSampleAsWorkedOutByHand)
{
    ExportFixture f;
    ASSERT_TRUE(f.exportTo(xerOptions(true), "plan.xer"));
    const std::string written = f.read("plan.xer");
    const std::vector<std::string> got = lines(written);
    const std::vector<std::string> expected = lines(goldenFile("pumpstation.xer"));
    // This check must stop the test: the loop below takes its indexes from got and would run past
    // the end of a shorter expected. The whole text is printed, since a missing or extra line
    // shifts all that follow.
    ASSERT_EQ(got.size(), expected.size()) << written;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(written, goldenFile("pumpstation.xer"));
    EXPECT_EQ(f.ui.questions.at(0).first, "Export XER File...");
    EXPECT_EQ(f.ui.questions.at(0).second, "XER Files|*.xer");
    EXPECT_TRUE(f.notifier.messages().empty());
}

TEST(XerExport, WithoutCodesOneWbsNodeHoldsEveryActivity)
{
    ExportFixture f;
    // The path has no extension here, yet the file is read back as plan.xer, so this export also
    // covers the adding of the extension.
    ASSERT_TRUE(f.exportTo(xerOptions(false), "plan"));
    const std::string text = f.read("plan.xer");
    const auto wbs = rowsOf(text, "PROJWBS");
    ASSERT_EQ(wbs.size(), 1u);
    EXPECT_EQ(wbs[0][3], "Y");
    // Column 0 of PROJWBS is the node's key and column 2 of TASK refers to it, while column 8
    // holds the activity's id. The loop shows that all six tasks point at the one node.
    const auto tasks = rowsOf(text, "TASK");
    ASSERT_EQ(tasks.size(), 6u);
    for (const auto& task : tasks)
        EXPECT_EQ(task[2], wbs[0][0]);
    // Tasks in the schedule's own order.
    EXPECT_EQ(tasks[0][8], "A9");
    EXPECT_EQ(tasks[5][8], "A140");
}

// Each code is one level of the WBS, and a level for which an activity has no value is skipped
// rather than filled with an empty node. A9 has only an Area and so stands directly under the root
// in North, A100 has both codes and ends in Civil, then North, and A140 has neither and stays at
// the root.
TEST(XerExport, AnActivityWithoutTheFirstCodeGoesUnderTheSecond)
{
    ExportFixture f;
    ActivityManager& s = f.schedule();
    s.addActivityCode("Area");
    s.setCodeValue("A9", "Area", "North");
    s.setCodeValue("A100", "Area", "North");
    // The order of this list is the order of the levels: Phase first, then Area.
    f.project.activeLayout()->syncCodeOptions(std::vector<wxString>{"Phase", "Area"});
    auto root = qrvexp::XerExportEngine::buildWbs(&f.project, "P", "S", true);
    ASSERT_EQ(root->children.size(), 3u);
    // Value text order: Civil, North, Structure.
    EXPECT_EQ(root->children[0]->name, "Civil");
    EXPECT_EQ(root->children[1]->name, "North");
    // The short name is the node's place among its siblings, here the second of three, and not
    // taken from its name.
    EXPECT_EQ(root->children[1]->shortName, "2");
    ASSERT_EQ(root->children[1]->activities.size(), 1u);
    EXPECT_EQ(root->children[1]->activities[0]->getId(), "A9");
    ASSERT_EQ(root->children[0]->children.size(), 1u);
    // A second node named North, apart from the one under the root: the same value under different
    // parents does not share a node.
    EXPECT_EQ(root->children[0]->children[0]->name, "North");
    EXPECT_EQ(root->children[0]->children[0]->activities.at(0)->getId(), "A100");
    // Left where the codes end: A140 has no value of either.
    ASSERT_EQ(root->activities.size(), 1u);
    EXPECT_EQ(root->activities[0]->getId(), "A140");
}

// Both exports run on the same fixture, so the second one shows that the numbering starts again at
// 1000 and does not carry on from the first.
TEST(XerExport, AnEmptyScheduleAndIdentifiersFromAThousandEachTime)
{
    ExportFixture f(true);
    for (const char* name : {"a.xer", "b.xer"}) {
        ASSERT_TRUE(f.exportTo(xerOptions(false), name)) << name;
        const std::string text = f.read(name);
        // A table without rows still gets its %T and %F lines, followed by the blank line that
        // parts it from the next table.
        EXPECT_NE(text.find("\r\n\r\n%T\tTASKPRED\r\n%F\ttask_pred_id\ttask_id\tpred_task_id\t"
                            "proj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\r\n\r\n%T\tOBS"),
                  std::string::npos);
        // No calendars: the project is the first key.
        EXPECT_EQ(rowsOf(text, "PROJECT").at(0).at(0), "1000");
        EXPECT_EQ(rowsOf(text, "OBS").size(), 1u);
        // The end mark is the last thing in the file, with no line break after it.
        EXPECT_EQ(text.substr(text.size() - 3), "\n%E");
    }
}

TEST(XerExport, CalendarTextHoldsTheWorkWeekAndTheExceptionsOfTheSpan)
{
    ExportFixture f;
    auto calendar = std::make_shared<schedule::Calendar>("Odd");
    // Weekday 3 is Wednesday, counted from Sunday as 0. The file counts from Sunday as 1, so this
    // rule must come out as day 4 with an empty list of periods.
    calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(3));
    // 20 June 2024 is a Thursday that the fortnightly rule below also hits, so the two rules
    // overlap on it.
    const boost::gregorian::date day(2024, 6, 20);
    // Two rules on one day, one day outside the span (to the end of 4 July,
    // the last day of the latest finish).
    calendar->addNonWork(
        std::make_shared<schedule::Daily>(day, day + boost::gregorian::days(1), 1, 1));
    // Every second week from Thursday 6 June gives 6 and 20 June, 4 July and 18 July. The last
    // still belongs to the rule but lies after the span, so it must not be written.
    calendar->addNonWork(std::make_shared<schedule::Weekly>(
        boost::gregorian::date(2024, 6, 6), boost::gregorian::date(2024, 7, 20), 2, 0));
    calendar->addNonWork(std::make_shared<schedule::Daily>(
        boost::gregorian::date(2024, 7, 8), boost::gregorian::date(2024, 7, 9), 1, 1));
    const std::string text = qrvexp::calendarDataText(*calendar, f.storepoint());
    // Every other Thursday from 6 June: 6 and 20 June and 4 July, 20 June
    // once; not 8 July.
    const std::string work = "()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))";
    // Exceptions are day counts in date order, numbered from 0 without gaps. With 1 January 2024
    // as 45292, 6 June is 157 days later, 45449; 20 June is 45463 and 4 July is 45477. The
    // Wednesday rule shows up only in the week section and adds no exceptions.
    EXPECT_EQ(text,
              "(0||CalendarData()((0||DaysOfWeek()((0||1" + work + "(0||2" + work + "(0||3" + work +
                  "(0||4()())(0||5" + work + "(0||6" + work + "(0||7" + work +
                  "))(0||Exceptions()((0||0(d|45449)())(0||1(d|45463)())(0||2(d|45477)())))))");
}

TEST(XerExport, ValuesWithTabsAreQuoted)
{
    ExportFixture f(true);
    Activity a("T1", schedule::Day);
    a.setDescription("tab\there \"q\"");
    f.schedule().addActivity(a);
    ASSERT_TRUE(f.exportTo(xerOptions(false), "t.xer"));
    // The value is put in quotes and each quote inside it is doubled, while its tab stays as it
    // is. The tabs on either side in the searched text show that the quoted value is still one
    // field.
    EXPECT_NE(f.read("t.xer").find("\tT1\t\"tab\there \"\"q\"\"\"\t"), std::string::npos);
}

TEST(XerExport, LineBreaksInADescriptionAreWrittenAsBlanks)
{
    // A reader cuts rows at line ends: a line break written as it stands
    // would lose the rest of the row.
    const struct {
        const char* id;
        const char* description;
        // Each break becomes one blank, and \r\n counts as one break: "two\r\nlines\r\n" ends in a
        // single blank, while the two \n in "lines\n\nmore" give two.
        const char* written;
    } cases[] = {
        {"A100", "two\nlines", "two lines"},
        {"A110", "two\r\nlines\r\n", "two lines "},
        {"A120", "two\rlines\n\nmore", "two lines  more"},
    };
    ExportFixture source;
    for (const auto& c : cases)
        source.activity(c.id)->setDescription(c.description);
    ASSERT_TRUE(source.exportTo(xerOptions(false), "plan.xer"));
    const std::string text = source.read("plan.xer");
    // A row cut by a stray line break would come back with fewer than 26 values.
    for (const auto& task : rowsOf(text, "TASK"))
        EXPECT_EQ(task.size(), 26u) << task.at(8);

    ImportFixture f;
    ASSERT_TRUE(f.importFile(wxString(source.path("plan.xer"))).success);
    for (const auto& m : f.notifier.messages())
        ADD_FAILURE() << m.caption << ": " << m.message;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Activity& before = *source.activity(c.id);
        const Activity& after = f.activity(c.id);
        EXPECT_EQ(after.getDescription(), c.written);
        EXPECT_EQ(after.duration(), before.duration());
        EXPECT_EQ(after.currentStart(), before.currentStart());
        EXPECT_EQ(after.currentFinish(), before.currentFinish());
        EXPECT_EQ(f.calendarName(c.id), source.schedule().calendarOf(&before)->getName());
    }
}

using Link = std::tuple<wxString, wxString, Relationship::Type, int>;

// Names the linked activities by id, since the two schedules compared hold different objects, and
// as a set, so the order in which links are listed does not matter. Of the lag only the count is
// kept, not its unit.
std::set<Link> links(const ActivityManager& schedule)
{
    std::vector<Relationship> all;
    schedule.listRelationships(all);
    std::set<Link> out;
    for (const Relationship& r : all)
        out.emplace(r.getPredecessor()->getId(), r.getSuccessor()->getId(), r.getType(),
                    r.getLag().count);
    return out;
}

// The result holds the weekdays that are not worked, taken from the InternalWeekly rules alone. A
// calendar that works every day gives an empty set, and other rules, such as holidays, play no
// part in the comparison.
std::set<uint16_t> workWeek(const schedule::Calendar& calendar)
{
    std::set<uint16_t> nonWork;
    for (const auto& rule : calendar.rules())
        if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get()))
            nonWork.insert(weekly->weekday());
    return nonWork;
}

TEST(XerExport, ARoundTripThroughTheImportKeepsTheSchedule)
{
    ExportFixture source;
    ASSERT_TRUE(source.exportTo(xerOptions(true), "plan.xer"));

    ImportFixture f;
    ASSERT_TRUE(f.importFile(wxString(source.path("plan.xer"))).success);
    // The import finds nothing to complain of.
    for (const auto& m : f.notifier.messages())
        ADD_FAILURE() << m.caption << ": " << m.message;

    std::vector<const Activity*> before;
    source.schedule().listActivities(before, true);
    // The loop below walks only the source's activities, so it is this count that would show an
    // extra one in the import.
    ASSERT_EQ(f.schedule().activityCount(), before.size());
    for (const Activity* a : before) {
        SCOPED_TRACE(a->getId());
        const Activity& b = f.activity(a->getId());
        EXPECT_EQ(b.getDescription(), a->getDescription());
        EXPECT_EQ(b.getType(), a->getType());
        EXPECT_EQ(b.duration(), a->duration());
        EXPECT_EQ(b.remainingDuration(), a->remainingDuration());
        const auto calendarBefore = source.schedule().calendarOf(a);
        const auto calendarAfter = f.schedule().calendarOf(&b);
        ASSERT_TRUE(calendarAfter);
        EXPECT_EQ(calendarAfter->getName(), calendarBefore->getName());
        EXPECT_EQ(workWeek(*calendarAfter), workWeek(*calendarBefore));
    }
    EXPECT_EQ(links(f.schedule()), links(source.schedule()));
    // The holiday of the project's span comes back as a non-work day.
    const auto fiveDay = f.schedule().findCalendar("5 Day");
    ASSERT_TRUE(fiveDay);
    const boost::posix_time::ptime july4(boost::gregorian::date(2024, 7, 4));
    // 4 July 2024 is a Thursday, a working weekday, so only an exception can make it non-work. The
    // day before is checked as well, to show that the calendar does not simply treat all days as
    // non-work.
    EXPECT_TRUE(fiveDay->isNonWork(schedule::daySpan(july4.date()), schedule::Day));
    EXPECT_FALSE(
        fiveDay->isNonWork(schedule::daySpan(boost::gregorian::date(2024, 7, 3)), schedule::Day));
}

// The names of one table's fields.
std::vector<std::string> fieldsOf(const std::string& text, const std::string& table)
{
    bool inside = false;
    for (const std::string& line : lines(text)) {
        if (line.rfind("%T\t", 0) == 0)
            inside = line == "%T\t" + table;
        else if (inside && line.rfind("%F\t", 0) == 0)
            return qrvimp::splitXerFields(line.substr(3));
    }
    // Also the result when the table is there but has no %F line before the next table begins.
    return {};
}

// A constraint date is a day; a finish constraint lets the work use all of
// it, so the file holds the end of that day's work (17:00, where the file's
// finishes stand), and a start constraint the day itself. The import takes
// the day back.
TEST(XerExport, FinishConstraintsAreWrittenAtTheEndOfTheirDay)
{
    struct Case {
        const char* id;
        Constraint::Type type;
        boost::gregorian::date day;
        const char* code;
        const char* written;
    };
    using boost::gregorian::date;
    const Case cases[] = {
        {"A100", Constraint::FinishNoEarlier, date(2024, 6, 7), "CS_MEOA", "2024-06-07 17:00"},
        {"A110", Constraint::MustFinishOn, date(2024, 6, 21), "CS_MANDFIN", "2024-06-21 17:00"},
        {"A120", Constraint::StartNoEarlier, date(2024, 6, 26), "CS_MSOA", "2024-06-26 00:00"},
        {"A130", Constraint::FinishNoLater, date(2024, 7, 3), "CS_MEOB", "2024-07-03 17:00"},
        {"A140", Constraint::StartNoLater, date(2024, 7, 5), "CS_MSOB", "2024-07-05 00:00"},
    };
    ExportFixture source;
    for (const Case& c : cases)
        source.activity(c.id)->setConstraint(Constraint(c.type, boost::posix_time::ptime(c.day)));
    ASSERT_TRUE(source.exportTo(xerOptions(true), "plan.xer"));

    const std::string written = source.read("plan.xer");
    const std::vector<std::string> fields = fieldsOf(written, "TASK");
    // Looks columns up by name, so the test does not depend on their order. A name that is not
    // found gives fields.size(), which the assertion below catches before any row is read with it.
    const auto column = [&](const char* name) {
        return std::size_t(std::find(fields.begin(), fields.end(), name) - fields.begin());
    };
    const std::size_t code = column("task_code");
    const std::size_t type = column("cstr_type");
    const std::size_t when = column("cstr_date");
    ASSERT_LT(std::max({code, type, when}), fields.size());
    std::map<std::string, std::pair<std::string, std::string>> constraints;
    for (const auto& row : rowsOf(written, "TASK"))
        constraints[row.at(code)] = {row.at(type), row.at(when)};

    ImportFixture back;
    ASSERT_TRUE(back.importFile(wxString(source.path("plan.xer"))).success);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // An activity missing from the file gives a pair of empty strings here, which fails the
        // comparison.
        EXPECT_EQ(constraints[c.id].first, c.code);
        EXPECT_EQ(constraints[c.id].second, c.written);
        const Constraint kept = back.activity(c.id).getConstraint();
        EXPECT_EQ(kept.type, c.type);
        // Midnight of the day is expected for all five types, so the 17:00 of the finish
        // constraints must be gone after the import.
        EXPECT_EQ(kept.datetime, boost::posix_time::ptime(c.day));
    }
}

// Hour counts are written by the hours per unit the import divides by:
// 1 an hour, 40 a week. A schedule of hours or weeks comes back in its own
// counts when the importing project counts in the same unit.
TEST(XerExport, HourAndWeekBasedSchedulesKeepTheirCounts)
{
    using boost::posix_time::ptime;
    using schedule::BaseSpan;
    const struct {
        schedule::BaseUnit unit;
        // Lag, A1's remaining duration (as planned) and free float, A3's
        // remaining duration, in the unit; and the hour counts written.
        int lag, remaining, freeFloat, started;
        // The count times the hours per unit: a lag of 2 weeks is 2 x 40 = 80, a remaining
        // duration of 3 weeks is 120, while 10 hours stay 10.
        const char *lagText, *remainingText, *freeFloatText, *startedText;
    } cases[] = {
        {schedule::Hour, 10, 16, 4, 10, "10", "16", "4", "10"},
        {schedule::Week, 2, 3, 1, 1, "80", "120", "40", "40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.unit));
        ExportFixture source(true);
        source.project.setBaseUnit(c.unit);
        Storepoint& sp = source.storepoint();
        ActivityManager& s = source.schedule();
        for (const auto& calendar : createDefaultCalendars())
            s.addCalendar(calendar);
        s.setDefaultCalendar(s.findCalendar("7 Day"));
        sp.setProjectStart(at(2024, 6, 10));
        sp.dataDate = sp.proposedDataDate = at(2024, 6, 10);

        Activity a1("A1", c.unit);
        a1.setDuration(BaseSpan(c.remaining, c.unit));
        ASSERT_TRUE(a1.setRemainingDuration(BaseSpan(c.remaining, c.unit)));
        a1.setCurrentStart(at(2024, 6, 10));
        a1.setCurrentFinish(at(2024, 6, 12));
        a1.setFreeFloat(BaseSpan(c.freeFloat, c.unit));
        s.addActivity(a1);
        Activity a2("A2", c.unit);
        a2.setDuration(BaseSpan(1, c.unit));
        a2.setCurrentStart(at(2024, 6, 20));
        a2.setCurrentFinish(at(2024, 6, 21));
        s.addActivity(a2);
        Activity a3("A3", c.unit);
        // Two units longer than what remains, so that writing the full duration by mistake would
        // show: 12 hours against 10, or 3 weeks against 1.
        a3.setDuration(BaseSpan(c.started + 2, c.unit));
        a3.setActualStart(at(2024, 6, 10));
        a3.setCurrentStart(at(2024, 6, 10));
        a3.setCurrentFinish(at(2024, 6, 14));
        ASSERT_TRUE(a3.setRemainingDuration(BaseSpan(c.started, c.unit)));
        s.addActivity(a3);
        // The link is made between the activities found in the schedule, not the local a1 and a2,
        // so both must have been added by now.
        Relationship r(s.findActivity("A1"), s.findActivity("A2"));
        r.setType(Relationship::FinishToStart);
        r.setLag(BaseSpan(c.lag, c.unit));
        ASSERT_EQ(s.relate(r, true), ActivityManager::RelateAdded);

        ASSERT_TRUE(source.exportTo(xerOptions(false), "units.xer"));
        const std::string text = source.read("units.xer");
        const auto tasks = rowsOf(text, "TASK");
        ASSERT_EQ(tasks.size(), 3u);
        for (const auto& task : tasks) {
            // remain_drtn_hr_cnt and free_float_hr_cnt.
            if (task.at(8) == "A1") {
                EXPECT_EQ(task.at(12), c.remainingText);
                EXPECT_EQ(task.at(11), c.freeFloatText);
            } else if (task.at(8) == "A3") {
                EXPECT_EQ(task.at(12), c.startedText);
            }
        }
        const auto links = rowsOf(text, "TASKPRED");
        ASSERT_EQ(links.size(), 1u);
        // Column 6 of TASKPRED is lag_hr_cnt.
        EXPECT_EQ(links[0].at(6), c.lagText);

        ImportFixture f;
        // Must come before the import, which divides the file's hour counts by the hours of this
        // unit.
        f.project.setBaseUnit(c.unit);
        ASSERT_TRUE(f.importFile(wxString(source.path("units.xer"))).success);
        ASSERT_EQ(f.activity("A2").predecessors().size(), 1u);
        EXPECT_EQ(f.activity("A2").predecessors()[0].getLag(), BaseSpan(c.lag, c.unit));
        EXPECT_EQ(f.activity("A1").freeFloat(), BaseSpan(c.freeFloat, c.unit));
        // A3 has begun: its remaining duration is the file's hour count.
        // (A1 has not: it stands on its planned duration, which comes from
        // the target dates.)
        EXPECT_EQ(f.activity("A3").remainingDuration(), BaseSpan(c.started, c.unit));
    }
}

TEST(XerExport, FailuresAndCancel)
{
    ExportFixture f;
    // The folder does not exist, so the export returns false and reports exactly one error.
    EXPECT_FALSE(f.exportTo(xerOptions(true), "no/such/folder/plan.xer"));
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "Export Error");

    // With no path to give, the dialog stands for one the user cancelled: run returns false, but
    // the message count stays at 1, since a cancel is not an error.
    f.ui.path.reset();
    qrvexp::Exporter exporter(&f.project, &f.ui);
    EXPECT_FALSE(exporter.run(xerOptions(true)));
    EXPECT_EQ(f.notifier.messages().size(), 1u);

    try {
        // Options of another export format are refused in the constructor, before anything is
        // written.
        qrvexp::XerExportEngine engine(&f.project, new qrvexp::CsvExportOptions);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Export failure: Could not get the export options");
    }
}

}  // namespace

}  // namespace xerexporttest
