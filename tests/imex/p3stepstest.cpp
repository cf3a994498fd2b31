// The P3 import's steps one behaviour at a time: calendars, codes and WBS,
// activities and relationships, each from a project made for the case.
#include <set>
#include <boost/date_time/gregorian/gregorian.hpp>

#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "calendar/nonwork.h"
#include "convert/p3projectreader.h"
#include "layout/layoutdata.h"
#include "logcapture.h"
#include "model/storepoint.h"
#include "p3fixture.h"

namespace p3stepstest {

using namespace imextest;
using boost::posix_time::ptime;

namespace {

// A project with one Monday-to-Friday calendar and the given activities.
p3test::Project withActivities(std::vector<p3test::Activity> activities)
{
    p3test::Project p;
    p.header.start = 19980302;
    p.header.finish = 19981231;
    p.calendars = {{1, "Standard"}};
    p.activities = std::move(activities);
    return p;
}

// A five day task not yet started, Monday 2 to Friday 6 March 1998, so its current finish imports
// as midnight of 7 March. Tests set the type, calendar, codes and second dates themselves where
// they matter.
p3test::Activity task(const std::string& id)
{
    p3test::Activity a;
    a.id = id;
    a.duration = 5;
    a.remaining = 5;
    a.firstStart = {2, 3, 1998};
    a.firstFinish = {6, 3, 1998};
    return a;
}

// Start days of the calendar's daily rules as yyyy-mm-dd. Weekly and yearly rules are passed over,
// so a test sees the substitute days without the annual holidays behind them.
std::vector<std::string> dailyRules(const schedule::Calendar& calendar)
{
    std::vector<std::string> days;
    for (const auto& rule : calendar.rules())
        if (dynamic_cast<const schedule::Daily*>(rule.get()))
            days.push_back(boost::gregorian::to_iso_extended_string(rule->start().date()));
    // Makes the comparison independent of the order of the rules.
    std::sort(days.begin(), days.end());
    return days;
}

}  // namespace

// --- Calendars ------------------------------------------------------------

TEST_F(P3ImportTest, TheMostUsedCalendarBecomesTheDefault)
{
    p3test::Project p = withActivities({task("A1"), task("A2"), task("A3")});
    p.calendars = {{1, "Standard"}, {4, "Four"}};
    for (auto& a : p.activities)
        a.calendar = 4;
    // A1 goes back to Standard, which leaves two activities on Four against one on Standard,
    // although Standard comes first in the file.
    p.activities[0].calendar = 1;
    ASSERT_TRUE(import(p).success);
    EXPECT_EQ(schedule().getDefaultCalendar()->getName(), "Four");
}

TEST_F(P3ImportTest, WithoutP3CalendarsTheDefaultCalendarsAreMade)
{
    p3test::Project p = withActivities({task("A1")});
    // A calendar whose last number is 0 is not taken over. With none left, the import makes the 5,
    // 6 and 7 day calendars, and 5 Day becomes the default that A1 follows.
    p.calendars = {{1, "Standard", {1, 1, 1, 1, 1, 0, 0}, 0}};
    ASSERT_TRUE(import(p).success);
    std::vector<std::string> names;
    for (const auto& c : schedule().calendars())
        names.push_back(c->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"5 Day", "6 Day", "7 Day"}));
    EXPECT_EQ(schedule().getDefaultCalendar()->getName(), "5 Day");
    EXPECT_TRUE(schedule().usesDefaultCalendar(&activity("A1")));
}

// Annual holidays, dated 1970, that fall on a weekend get an extra daily rule on a work day beside
// them. Christmas 1998 is a Friday, so it adds none. The first case also shows that the header's
// finish wins: its activity ends on 6 March, yet the holidays of July and November are still
// moved.
TEST_F(P3ImportTest, AnnualHolidaysMoveOffNonWorkDaysOnlyWhenAskedAndInRange)
{
    struct Case {
        std::int32_t shiftSwitch;
        std::int32_t headerFinish;
        p3test::Packed lastActivityFinish;
        std::vector<std::string> substitutes;
    } cases[] = {
        // Saturday 4 July gives Friday 3 July, Sunday 1 November Monday 2.
        {0, 19981231, {6, 3, 1998}, {"1998-07-03", "1998-11-02"}},
        {1, 19981231, {6, 3, 1998}, {}},
        // The header's finish ends the range: Sunday 1 November as the
        // finish is outside it, as the day before the finish inside.
        {0, 19981101, {6, 3, 1998}, {"1998-07-03"}},
        {0, 19981102, {6, 3, 1998}, {"1998-07-03", "1998-11-02"}},
        // Without a finish in the header the activities' finishes end it.
        {0, 0, {5, 11, 1998}, {"1998-07-03", "1998-11-02"}},
        {0, 0, {30, 10, 1998}, {"1998-07-03"}},
    };
    for (const Case& c : cases) {
        ProjectData fresh;
        fresh.createStorepoint("Storepoint 1", false);
        p3test::Project p = withActivities({task("A1")});
        // Counts when the header has no finish: 5 November takes in Sunday 1 November, 30 October
        // does not.
        p.activities[0].firstFinish = c.lastActivityFinish;
        // Here 0 asks for the move and 1 turns it off.
        p.header.holidayShift = c.shiftSwitch;
        p.header.finish = c.headerFinish;
        p.holidays = {{1, 19700704, 0}, {1, 19701101, 0}, {1, 19701225, 0}};
        p.write(dir.path());
        ui.choice = qrvimp::P3Choice{p.name, dir.path()};
        ASSERT_TRUE(qrvimp::importNewProject(fresh, qrvimp::ImportP3, ui).success);
        const auto calendar =
            fresh.activeLayout()->storepoint()->activityManager()->findCalendar("Standard");
        EXPECT_EQ(dailyRules(*calendar), c.substitutes) << c.shiftSwitch << " " << c.headerFinish;
    }
}

TEST_F(P3ImportTest, HolidaysThatCannotBeReadAreLeftOut)
{
    qvtest::LogCapture log;
    p3test::Project p = withActivities({task("A1")});
    // In turn: 31 February, a number too short for yyyymmdd, a run of 52 years, and one good
    // holiday last, which shows that a refused entry doesn't stop those after it.
    p.holidays = {{1, 19980231, 0}, {1, 12345, 0}, {1, 19980101, 20500101}, {1, 19980102, 0}};
    ASSERT_TRUE(import(p).success);
    EXPECT_EQ(dailyRules(*schedule().findCalendar("Standard")),
              (std::vector<std::string>{"1998-01-02"}));
    EXPECT_TRUE(log.contains("Could not import holiday 19980231", google::GLOG_ERROR));
    EXPECT_TRUE(log.contains("too long", google::GLOG_ERROR));
}

// --- Activity codes and WBS -------------------------------------------------

TEST_F(P3ImportTest, CodeAndValueNamesFromDescriptionsOrShortNames)
{
    // Two fields are called Area, so with descriptions they become Area 1 and Area 2, and the two
    // values North become North 1 and North 2. Short names are unique already and stay as they
    // are. A blank description falls back on the short name, as with RESP and value 01 of the
    // second field.
    p3test::Project p = withActivities({task("A1")});
    p.header.codeWidths = {2, 2};
    // Values are ordered by the last number, equal numbers keeping file order. South's -56 comes
    // after East's 7, as the same byte read unsigned, 200, would.
    p.titles = {{1, "********AR1", "Area", 0},
                {1, "01", "North", 5},
                {1, "02", "North", 5},
                {1, "03", "South", -56},
                {1, "04", "East", 7},
                {2, "********AR2", "Area", 0},
                {2, "01", "", 0},
                {3, "********RESP", "", 0}};
    p.activities[0].codes = "0201";

    struct Case {
        bool shortNames;
        std::vector<wxString> codes;
        std::vector<wxString> firstValues;
        wxString a1First;
        wxString a1Second;
    } cases[] = {
        {false,
         {"Area 1", "Area 2", "RESP"},
         {"North 1", "North 2", "East", "South"},
         "North 2",
         "01"},
        {true, {"AR1", "AR2", "RESP"}, {"01", "02", "04", "03"}, "02", "01"},
    };
    for (const Case& c : cases) {
        ProjectData fresh;
        fresh.createStorepoint("Storepoint 1", false);
        p.write(dir.path());
        qrvimp::P3Choice choice{p.name, dir.path()};
        choice.shortNamesOnly = c.shortNames;
        ui.choice = choice;
        ASSERT_TRUE(qrvimp::importNewProject(fresh, qrvimp::ImportP3, ui).success);
        const ActivityManager& s = *fresh.activeLayout()->storepoint()->activityManager();
        std::vector<wxString> names;
        for (const auto& code : s.activityCodes())
            names.push_back(code->getName());
        EXPECT_EQ(names, c.codes) << c.shortNames;
        EXPECT_EQ(s.getActivityCode(c.codes[0])->getValues(), c.firstValues) << c.shortNames;
        EXPECT_EQ(s.codeValueOf("A1", c.codes[0]), c.a1First) << c.shortNames;
        EXPECT_EQ(s.codeValueOf("A1", c.codes[1]), c.a1Second) << c.shortNames;
    }
}

TEST_F(P3ImportTest, TheDefaultOrganizationChoosesTheShownCodes)
{
    p3test::Project p = riversideProject();
    qrvimp::P3Choice choice;
    // With this off, the layout shows the WBS levels in place of Responsibility and AREA, which
    // the same project shows in the end to end test.
    choice.organizeByCodes = false;
    ASSERT_TRUE(import(p, choice).success);
    EXPECT_EQ(shownCodes(), (std::vector<wxString>{"WBS Level 1", "WBS Level 2", "WBS Level 3"}));
}

// Each level takes its width in characters from the front of the code. The split stops when the
// code runs out, so A01 gives two parts and an empty code none, and the last part may be short, as
// the 0 of A010.
TEST(P3WbsCode, SplitsByTheLevelWidths)
{
    auto levels = [](std::vector<int> widths) {
        // The braces set all widths to 0 first, and the split takes a width of 0 or less as the
        // end of the levels. So {2, -1} cuts AB from ABCD and leaves CD as one part.
        std::array<mpp::P3WbsLevel, 20> l{};
        for (std::size_t i = 0; i < widths.size(); ++i)
            l[i].width = widths[i];
        return l;
    };
    using Parts = std::vector<std::string>;
    struct Case {
        std::vector<int> widths;
        std::string code;
        Parts parts;
    } cases[] = {
        {{1, 2, 2}, "A0102", {"A", "01", "02"}},
        {{1, 2, 2}, "A01", {"A", "01"}},
        {{1, 2, 2}, "A010", {"A", "01", "0"}},
        {{1, 2, 2}, "", {}},
        // Past the last level with a width the rest is one part, not a run
        // of empty levels.
        {{1, 2, 2}, "A0102XY", {"A", "01", "02", "XY"}},
        {{}, "ABC", {"ABC"}},
        {{2, -1}, "ABCD", {"AB", "CD"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qrvimp::splitWbsCode(c.code, levels(c.widths)), c.parts) << c.code;
}

TEST_F(P3ImportTest, WbsElementsWithoutTitleAreNamedByTheirLastPart)
{
    p3test::Project p = withActivities({task("A1"), task("A2")});
    p.header.wbsLevels = {{1, '.'}, {2, '.'}, {2, '.'}};
    // A0102 stands here without A or A01 above it, and its blank title makes the level 3 value 02.
    // The missing ancestors add no values of their own: level 1 holds just Other, from B.
    p.structure = {{"A0102", ""}, {"B", "Other"}};
    // NONE is no activity of the project; its entry is passed over and the import still succeeds.
    p.wbs = {{"A1", "A0102"}, {"A2", "B"}, {"NONE", "B"}};
    ASSERT_TRUE(import(p).success);
    EXPECT_EQ(codeValues("WBS Level 3"), std::vector<wxString>{"02"});
    EXPECT_EQ(codeValues("WBS Level 1"), std::vector<wxString>{"Other"});
    // Ancestors missing from STR.P3 give no value; deeper levels "<none>".
    EXPECT_EQ(schedule().codeValueOf("A1", "WBS Level 1"), unassignedCodeValue);
    EXPECT_EQ(schedule().codeValueOf("A1", "WBS Level 3"), "02");
    EXPECT_EQ(schedule().codeValueOf("A2", "WBS Level 1"), "Other");
    EXPECT_EQ(schedule().codeValueOf("A2", "WBS Level 2"), noneCodeValue);
    EXPECT_EQ(schedule().codeValueOf("A2", "WBS Level 3"), noneCodeValue);
    EXPECT_FALSE(schedule().hasCodeValue("NONE", "WBS Level 1"));
}

// --- Activities -------------------------------------------------------------

TEST_F(P3ImportTest, StartAndFinishCodesChooseDatesAndConstraints)
{
    // Code 99 makes the given date an actual one and empties the current dates. Start code 2 takes
    // the current start from the second dates; finish code 4 does so for the current finish and
    // adds FinishNoLater. Start code 1 with 19980304 gives StartNoEarlier on 4 March. Codes 10 and
    // 11 together give both actual dates and MustStartOn, while 11 as the start code gives
    // MustFinishOn and leaves the current dates.
    struct Case {
        std::int16_t startCode, finishCode;
        std::int32_t startDate, finishDate;
        ptime currentStart, currentFinish, actualStart, actualFinish;
        Constraint::Type constraint;
        ptime constraintDate;
    } cases[] = {
        {99, 99, 19980302, 19980306, ptime(), ptime(), day(1998, 3, 2), day(1998, 3, 7),
         Constraint::AsSoonAsPossible, ptime()},
        {0, 0, 0, 0, day(1998, 3, 2), day(1998, 3, 7), ptime(), ptime(),
         Constraint::AsSoonAsPossible, ptime()},
        {2, 0, 0, 0, day(1998, 3, 3), day(1998, 3, 7), ptime(), ptime(),
         Constraint::AsSoonAsPossible, ptime()},
        {1, 0, 19980304, 0, day(1998, 3, 2), day(1998, 3, 7), ptime(), ptime(),
         Constraint::StartNoEarlier, day(1998, 3, 4)},
        {3, 0, 19980304, 0, day(1998, 3, 2), day(1998, 3, 7), ptime(), ptime(),
         Constraint::FinishNoEarlier, day(1998, 3, 4)},
        {0, 2, 0, 19980305, day(1998, 3, 2), day(1998, 3, 7), ptime(), ptime(),
         Constraint::StartNoLater, day(1998, 3, 5)},
        {0, 4, 0, 19980305, day(1998, 3, 2), day(1998, 3, 8), ptime(), ptime(),
         Constraint::FinishNoLater, day(1998, 3, 5)},
        {10, 11, 19980302, 0, ptime(), ptime(), day(1998, 3, 2), day(1998, 3, 7),
         Constraint::MustStartOn, day(1998, 3, 2)},
        {11, 0, 19980306, 0, day(1998, 3, 2), day(1998, 3, 7), ptime(), ptime(),
         Constraint::MustFinishOn, day(1998, 3, 6)},
        // A date number of five digits is no date: no constraint, no error.
        {1, 0, 12345, 0, day(1998, 3, 2), day(1998, 3, 7), ptime(), ptime(),
         Constraint::AsSoonAsPossible, ptime()},
        {99, 0, 1998030, 0, ptime(), ptime(), ptime(), ptime(), Constraint::AsSoonAsPossible,
         ptime()},
    };
    // Numbers the activities C10 to C20 in case order. It is reset before the second loop so each
    // case meets its own activity again.
    int n = 0;
    std::vector<p3test::Activity> activities;
    for (const Case& c : cases) {
        p3test::Activity a = task("C" + std::to_string(10 + n++));
        a.startCode = c.startCode;
        a.finishCode = c.finishCode;
        a.startDate = c.startDate;
        a.finishDate = c.finishDate;
        // One day later than the first dates of task(), so the result shows which pair a date came
        // from: a current finish of 8 March is the second.
        a.secondStart = {3, 3, 1998};
        a.secondFinish = {7, 3, 1998};
        activities.push_back(a);
    }
    ASSERT_TRUE(import(withActivities(activities)).success);
    n = 0;
    for (const Case& c : cases) {
        const Activity& a = activity("C" + std::to_string(10 + n++));
        SCOPED_TRACE(qrv::toUtf8(a.getId()));
        EXPECT_EQ(a.currentStart(), c.currentStart);
        EXPECT_EQ(a.currentFinish(), c.currentFinish);
        EXPECT_EQ(a.actualStart(), c.actualStart);
        EXPECT_EQ(a.actualFinish(), c.actualFinish);
        EXPECT_EQ(a.getConstraint().type, c.constraint);
        EXPECT_EQ(a.getConstraint().datetime, c.constraintDate);
    }
}

TEST_F(P3ImportTest, TypeCodesAndUnreadableDates)
{
    // Code 7 has no type of its own here and imports as an ordinary task.
    const std::pair<std::uint8_t, Activity::Type> types[] = {
        {0, Activity::Task},    {3, Activity::StartMilestone}, {4, Activity::FinishMilestone},
        {5, Activity::Hammock}, {8, Activity::StartFlag},      {9, Activity::FinishFlag},
        {7, Activity::Task}};
    std::vector<p3test::Activity> activities;
    for (const auto& [code, type] : types) {
        // std::to_string takes the byte as an int, so code 3 gives T3 and not a character.
        p3test::Activity a = task("T" + std::to_string(code));
        a.type = code;
        activities.push_back(a);
    }
    p3test::Activity impossible = task("BAD");
    // 31 February and month 13: the activity is still imported, with both dates left empty.
    impossible.firstStart = {31, 2, 1998};
    impossible.firstFinish = {6, 13, 1998};
    activities.push_back(impossible);
    ASSERT_TRUE(import(withActivities(activities)).success);
    for (const auto& [code, type] : types)
        EXPECT_EQ(activity("T" + std::to_string(code)).getType(), type) << int(code);
    // A start milestone takes the start, a finish milestone the finish.
    EXPECT_EQ(activity("T3").currentStart(), day(1998, 3, 2));
    EXPECT_EQ(activity("T4").currentFinish(), day(1998, 3, 7));
    EXPECT_TRUE(activity("BAD").currentStart().is_special());
    EXPECT_TRUE(activity("BAD").currentFinish().is_special());
}

TEST_F(P3ImportTest, CodeAreaIsCutAtTheHeaderWidths)
{
    p3test::Project p = withActivities({task("A1"), task("A2"), task("A3")});
    p.header.codeWidths = {2, 3};
    p.titles = {{1, "********F1"}, {1, "AB"}, {2, "********F2"}, {2, "123"}};
    // With widths 2 and 3, AB123 is cut into AB and 123. The code AB ends before the second field,
    // which leaves that one unassigned. ZZ and 999 fit the widths but have no title row, so both
    // fields stay unassigned.
    p.activities[0].codes = "AB123";
    p.activities[1].codes = "AB";
    p.activities[2].codes = "ZZ999";
    qrvimp::P3Choice choice;
    choice.shortNamesOnly = true;
    ASSERT_TRUE(import(p, choice).success);
    EXPECT_EQ(schedule().codeValueOf("A1", "F1"), "AB");
    EXPECT_EQ(schedule().codeValueOf("A1", "F2"), "123");
    EXPECT_EQ(schedule().codeValueOf("A2", "F1"), "AB");
    EXPECT_EQ(schedule().codeValueOf("A2", "F2"), unassignedCodeValue);
    EXPECT_EQ(schedule().codeValueOf("A3", "F1"), unassignedCodeValue);
    EXPECT_EQ(schedule().codeValueOf("A3", "F2"), unassignedCodeValue);
}

TEST_F(P3ImportTest, NetworkLinesFollowTheActivityFile)
{
    qrvimp::P3ImportEngine engine(&project);
    ASSERT_TRUE(importWithEngine(withActivities({task("A1"), task("A2"), task("A3")}), engine));
    LayoutData& layout = *project.activeLayout();
    EXPECT_EQ(layout.networkLine("A1"), 1);
    EXPECT_EQ(layout.networkLine("A3"), 3);
}

// --- Relationships ----------------------------------------------------------

TEST_F(P3ImportTest, RelationshipsToFinishMilestonesAndMissingEnds)
{
    qvtest::LogCapture log;
    p3test::Activity milestone = task("M1");
    milestone.type = 4;
    p3test::Project p = withActivities({task("A1"), task("A2"), milestone});
    // Types 1 and 2 are SS and FS. For a finish milestone the successor end moves from start to
    // finish, giving SF and FF, and the lag of 3 is kept. Type 7 still makes a link, shown as
    // Unknown. The last two name a successor that does not exist, the last one a missing
    // predecessor as well.
    p.relationships = {{"A1", "M1", 1, 0},
                       {"A2", "M1", 2, 3},
                       {"A1", "A2", 7, 0},
                       {"A2", "GONE", 2, 0},
                       {"GONE", "GONE", 2, 0}};
    ASSERT_TRUE(import(p).success);
    std::vector<Relationship> links;
    schedule().listRelationships(links);
    std::set<std::string> seen;
    for (const Relationship& r : links)
        seen.insert(qrv::toUtf8(r.getPredecessor()->getId() + " " + r.typeAbbreviation() + " " +
                                r.getSuccessor()->getId()) +
                    " " + std::to_string(r.getLag().count));
    EXPECT_EQ(seen, (std::set<std::string>{"A1 SF M1 0", "A2 FF M1 3", "A1 Unknown A2 0"}));
    std::size_t successorLines = 0;
    for (const auto& line : log.lines())
        successorLines += line.message.find(
                              "Could not import relationship because successor "
                              "activity with ID \"GONE\" could not be found") != std::string::npos;
    // One for A2 to GONE and one for GONE to GONE, which reports both of its ends.
    EXPECT_EQ(successorLines, 2u);
    EXPECT_TRUE(log.contains("because predecessor activity with ID \"GONE\"", google::GLOG_ERROR));
}

}  // namespace p3stepstest
