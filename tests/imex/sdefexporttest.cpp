// The SDEF export against a file worked out by hand, and its records'
// rules one by one.
#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "calendar/nonwork.h"
#include "exportfixture.h"
#include "imex/sdefexportengine.h"
#include "model/resource.h"
#include "model/storepoint.h"

namespace sdefexporttest {

using namespace imextest;
using qrvexp::SdefExportOptions;

namespace {

// Makes a new options object on each call, so no two exports in these tests work on the same one.
// "Phase" is given to two roles, so one activity code has to fill two fields of a record.
SdefExportOptions* sampleOptions()
{
    auto* o = new SdefExportOptions;
    o->projectIdentifier = "PS01";
    o->projectName = "Pump Station";
    o->contractorName = "Quorvia Civil";
    o->contractNumber = "C-1234";
    o->codeMapping[SdefExportOptions::WorkersPerDay] = "Crew";
    o->codeMapping[SdefExportOptions::PhaseOfWorkCode] = "Phase";
    o->codeMapping[SdefExportOptions::FeatureOfWork] = "Phase";
    return o;
}

// The file's lines that begin with `record`.
std::vector<std::string> records(const std::string& text, const std::string& record)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    // Only text closed by \r\n counts as a line, so a last line without its ending is left out,
    // and a record expected by a test fails if the export forgets to end it. The ending itself is
    // cut off, which lets the tests compare whole lines.
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        if (text.compare(at, record.size(), record) == 0)
            out.push_back(text.substr(at, end - at));
    return out;
}

// Builds the text in memory through a new engine, with no path chosen and nothing written, so a
// test can look at single records without the save question that exportTo goes through.
std::string fileOf(ExportFixture& f, SdefExportOptions* options)
{
    qrvexp::SdefExportEngine engine(&f.project, options);
    return engine.fileText();
}

// Takes the whole way through the fixture: the question for a path, the engine and the written
// file. The name is given as "plan" and read back as "plan.txt", so the ending is part of what is
// tested. The question's title and filter are compared as exact texts, and a successful export
// must leave no message.
TEST(SdefExport, WritesTheSampleAsWorkedOutByHand)
{
    ExportFixture f;
    ASSERT_TRUE(f.exportTo(sampleOptions(), "plan"));
    EXPECT_EQ(f.read("plan.txt"), goldenFile("pumpstation-sdef.txt"));
    EXPECT_EQ(f.ui.questions.at(0).first, "Export SDEF File...");
    EXPECT_EQ(f.ui.questions.at(0).second, "SDEF Files|*.txt");
    EXPECT_TRUE(f.notifier.messages().empty());
}

// A role's name is matched exactly: another case or a trailing blank gives None instead of the
// nearest role.
TEST(SdefExport, CodeRoles)
{
    EXPECT_EQ(qrvexp::codeMappingFromName("Mod/Claim Code"), SdefExportOptions::ModClaimCode);
    EXPECT_EQ(qrvexp::codeMappingFromName("mod/claim code"), SdefExportOptions::None);
    EXPECT_EQ(qrvexp::codeMappingFromName("Feature of Work "), SdefExportOptions::None);
    // Indexed by the role's number. Roles 1 to 8 have a width; 0 and 9, the numbers on either side
    // of them, must give width 0 and an empty name.
    const int widths[] = {0, 3, 4, 4, 6, 6, 2, 1, 30, 0};
    for (int role = 0; role <= 9; ++role) {
        const auto r = SdefExportOptions::CodeMapping(role);
        EXPECT_EQ(qrvexp::codeMappingWidth(r), widths[role]) << role;
        // Name and role must lead back to each other, which fails if two roles share a name or if
        // only one of the two functions is changed.
        if (role >= 1 && role <= 8)
            EXPECT_EQ(qrvexp::codeMappingFromName(qrvexp::codeMappingName(r)), r);
        else
            EXPECT_EQ(qrvexp::codeMappingName(r), "");
    }
}

// With no activities there are no dates to take the project's span from, so both dates of the PROJ
// record are the project start, 4 July 2012.
TEST(SdefExport, AnEmptyScheduleWithOneCalendar)
{
    ExportFixture f(true);
    f.storepoint().setProjectStart(at(2012, 7, 4));
    f.schedule().addCalendar(
        std::make_shared<schedule::Calendar>("A calendar whose name is rather longer than thirty"));
    // Other tests here pass an untouched SdefExportOptions and expect the output of these
    // permissions, so a changed default shows here first.
    const SdefExportOptions defaults;
    EXPECT_TRUE(defaults.allowHolidayDatesWithoutYear && defaults.allowAlphaCalendarCodes &&
                defaults.allowAlphaActivityIds && defaults.allowNegativeRelationshipLag &&
                defaults.allowExtendedConstraintTypes);
    // Empty fields are still written at their full width, as blanks, because a record's fields are
    // found by their columns. The calendar has no days off, hence seven Y, and its name is cut
    // after 30 characters, in the middle of "rather".
    EXPECT_EQ(fileOf(f, new SdefExportOptions),
              "VOLM  1\r\n"
              "PROJ         " +
                  std::string(4 + 1 + 48 + 1 + 36, ' ') + " P " + std::string(6, ' ') +
                  " 04Jul12 04Jul12\r\n"
                  "CLDR 1 YYYYYYY A calendar whose name is rathe\r\n"
                  "END\r\n");
}

// Codes 1 to 9 take one character. The tenth calendar becomes A and the eleventh B if letters are
// allowed; otherwise they are 10 and 11, and the rest of the line moves one column to the right.
// That is why eight characters end in the first Y in one case and in a blank in the other.
TEST(SdefExport, CalendarCodesFromTheTenthOn)
{
    for (bool alpha : {true, false}) {
        ExportFixture f(true);
        for (int i = 1; i <= 11; ++i)
            f.schedule().addCalendar(std::make_shared<schedule::Calendar>("C" + std::to_string(i)));
        auto* o = new SdefExportOptions;
        o->allowAlphaCalendarCodes = alpha;
        const auto lines = records(fileOf(f, o), "CLDR");
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[8].substr(0, 7), "CLDR 9 ");
        EXPECT_EQ(lines[9].substr(0, 8), alpha ? "CLDR A Y" : "CLDR 10 ");
        EXPECT_EQ(lines[10].substr(0, 8), alpha ? "CLDR B Y" : "CLDR 11 ");
    }
}

// The number is what is left of an identifier without its letters, so A10, B10 and C10 all ask for
// 10.
TEST(SdefExport, NumbersForActivitiesThatShareOne)
{
    ExportFixture f(true);
    // B10 is added before A11 on purpose: numbered in this order, B10 would take 11 as the next
    // free number and A11 would lose its own.
    for (const char* id : {"A10", "B10", "A11", "C10"})
        f.schedule().addActivity(Activity(id, schedule::Day));
    Relationship r(f.schedule().findActivity("B10"), f.schedule().findActivity("C10"));
    r.setType(Relationship::FinishToStart);
    f.schedule().relate(r, true);
    auto* o = new SdefExportOptions;
    o->allowAlphaActivityIds = false;
    qrvexp::SdefExportEngine engine(&f.project, o);
    // The numbers have to be worked out before activityIds() is read. The later fileText() on the
    // same engine must use the same ones.
    engine.prepareIdentifiers();
    const auto id = [&](const char* name) {
        return engine.activityIds().at(f.schedule().findActivity(name));
    };
    // Identifier order: A10 keeps 10; B10 and C10 take the next free ones.
    EXPECT_EQ(id("A10"), "10");
    EXPECT_EQ(id("A11"), "11");
    EXPECT_EQ(id("B10"), "12");
    EXPECT_EQ(id("C10"), "13");
    // The successor comes first: the relationship runs from B10 to C10, and the line names 13
    // (C10) before 12 (B10). C stands for finish to start, followed by a lag of 0.
    EXPECT_EQ(records(engine.fileText(), "PRED"),
              (std::vector<std::string>{"PRED 13         12         C    0"}));
}

TEST(SdefExport, ConstraintsAndCodeFields)
{
    ExportFixture f(true);
    ActivityManager& s = f.schedule();
    Activity a("M1", schedule::Day);
    a.setConstraint(Constraint(Constraint::MustStartOn, at(2024, 7, 1)));
    s.addActivity(a);
    Activity b("M2", schedule::Day);
    // A default ptime is not a date, so this constraint has a type but no date.
    b.setConstraint(Constraint(Constraint::StartNoEarlier, boost::posix_time::ptime()));
    s.addActivity(b);
    Activity c("M3", schedule::Day);
    c.setConstraint(Constraint(Constraint::FinishNoLater, at(2024, 7, 2)));
    s.addActivity(c);
    s.addActivityCode("Crew");
    s.addActivityCode("Cat");
    s.setCodeValue("M1", "Crew", "1500");
    s.setCodeValue("M1", "Cat", "XYZ");
    s.setCodeValue("M2", "Crew", "12a");
    s.setCodeValue("M2", "Cat", "<none>");
    s.setCodeValue("M3", "Crew", "-3");

    for (bool extended : {true, false}) {
        auto* o = new SdefExportOptions;
        o->allowExtendedConstraintTypes = extended;
        o->codeMapping[SdefExportOptions::WorkersPerDay] = "Crew";
        o->codeMapping[SdefExportOptions::CategoryOfWorkCode] = "Cat";
        const auto lines = records(fileOf(f, o), "ACTV");
        ASSERT_EQ(lines.size(), 3u);
        // Columns 52-58 the constraint date, 60-61 its type, 67-69 the
        // workers, 98 the category.
        EXPECT_EQ(lines[0].substr(51, 10), extended ? "01Jul24 MS" : "          ");
        EXPECT_EQ(lines[0].substr(66, 3), "999");
        EXPECT_EQ(lines[0].substr(97, 1), "X");
        EXPECT_EQ(lines[1].substr(51, 10), "        ES");
        EXPECT_EQ(lines[1].substr(66, 3), "  0");
        EXPECT_EQ(lines[1].substr(97, 1), " ");
        EXPECT_EQ(lines[2].substr(51, 10), "02Jul24 LF");
        EXPECT_EQ(lines[2].substr(66, 3), " -3");
    }
}

// A label of more than three characters loses its vowels, capitals too, and is cut to three:
// "Cubic Yards" gives Cbc, "Each" gives ch, and "Sq Ft" gives "Sq" once the blank at its end is
// gone. "EA" is short enough to stay as it is. Blanks around a label are dropped first. Where
// nothing is left, as with "aeiou" or no label, the unit is Hrs.
TEST(SdefExport, UnitLabels)
{
    const struct {
        std::vector<std::string> labels;
        std::string unit;
    } cases[] = {
        {{"Hours"}, "Hrs"},
        {{"Cubic Yards"}, "Cbc"},
        {{"Each"}, "ch"},
        {{"Sq Ft"}, "Sq"},
        {{"EA"}, "EA"},
        {{"Linear Feet"}, "Lnr"},
        {{"aeiou"}, "Hrs"},
        {{}, "Hrs"},
        {{"Hours", "Days"}, "Hrs"},
        {{"Each", "Each"}, "ch"},
        {{"  LF \t"}, "LF"},
        {{"Tonnes"}, "Tnn"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qrvexp::sdefUnitLabel(c.labels), c.unit) << c.unit;
}

// The crane carries figures other than zero, so the zeros expected below come from the allocation
// of 0.0. The resource still gets its UNIT record, with its unit shortened to Lnr.
TEST(SdefExport, AnAllocationOfNothingCostsNothing)
{
    ExportFixture f(true);
    ActivityManager& s = f.schedule();
    s.addActivity(Activity("R1", schedule::Day));
    auto crane = std::make_shared<Resource>("Crane", Resource::NonLabor, "Linear Feet", 1.0,
                                            schedule::Day, 1.0, 80.0, 500.0);
    s.resourceLibrary().addResource(crane);
    s.resourceLibrary().addAssignment(ResourceAssignment(
        s.findActivity("R1"), crane, ResourceAssignment::Total, 0.0, ResourceAssignment::Start));
    const std::string text = fileOf(f, new SdefExportOptions);
    EXPECT_EQ(records(text, "UNIT"),
              (std::vector<std::string>{
                  "UNIT R1                0.0000        0.0000        0.0000 Lnr"}));
    // Three amounts, each 12 wide with a blank between them: 12 + 1 + 12 + 1 + 12 = 38.
    EXPECT_EQ(records(text, "PROG").at(0).substr(36, 38), "        0.00         0.00         0.00");
}

TEST(SdefExport, HolidaysFifteenToALineAndAnnualOnes)
{
    ExportFixture f(true);
    ActivityManager& s = f.schedule();
    auto calendar = std::make_shared<schedule::Calendar>("Holidays");
    s.addCalendar(calendar);
    // Twenty single days from 2 January 2025.
    for (int day = 2; day <= 21; ++day) {
        const boost::gregorian::date d(2025, 1, day);
        calendar->addNonWork(
            std::make_shared<schedule::Daily>(d, d + boost::gregorian::days(1), 1, 1));
    }
    // Repeats each year up to 9999, so the export must limit it to the schedule's period.
    calendar->addNonWork(std::make_shared<schedule::Yearly>(boost::gregorian::date(2024, 12, 25),
                                                            boost::gregorian::date(9999, 12, 31), 1,
                                                            0, false, 0));
    // This activity gives the schedule its period, 1 December 2024 to 1 February 2025. It holds
    // all twenty January days and 25 December just once, 21 holidays in all: 15 on the first line
    // and 6 on the second.
    Activity a("H1", schedule::Day);
    a.setCurrentStart(at(2024, 12, 1));
    a.setCurrentFinish(at(2025, 2, 1));
    s.addActivity(a);

    const auto lines = records(fileOf(f, new SdefExportOptions), "HOLI");
    ASSERT_EQ(lines.size(), 2u);
    // Ordered as texts: the day of the month first.
    EXPECT_EQ(lines[0],
              "HOLI 1 02Jan25 03Jan25 04Jan25 05Jan25 06Jan25 07Jan25 08Jan25 09Jan25 10Jan25 "
              "11Jan25 12Jan25 13Jan25 14Jan25 15Jan25 16Jan25");
    // The annual day comes last although 25 December 2024 is the earliest date, because "25" sorts
    // after "21". Its year is two blanks, which keeps the field seven wide.
    EXPECT_EQ(lines[1], "HOLI 1 17Jan25 18Jan25 19Jan25 20Jan25 21Jan25 25Dec  ");

    auto* dated = new SdefExportOptions;
    dated->allowHolidayDatesWithoutYear = false;
    const auto withYears = records(fileOf(f, dated), "HOLI");
    ASSERT_EQ(withYears.size(), 2u);
    // Without that permission the annual day takes the year in which it falls within the period,
    // 2024.
    EXPECT_EQ(withYears[1], "HOLI 1 17Jan25 18Jan25 19Jan25 20Jan25 21Jan25 25Dec24");
}

// A schedule without a period of work (no activities, or milestones only)
// still writes its holidays of every year: they need only the period's
// start.
TEST(SdefExport, AnnualHolidaysWithoutAPeriodOfWork)
{
    for (const bool milestone : {false, true}) {
        SCOPED_TRACE(milestone);
        ExportFixture f(true);
        ActivityManager& s = f.schedule();
        f.storepoint().setProjectStart(at(2024, 6, 3));
        auto calendar = std::make_shared<schedule::Calendar>("Holidays");
        s.addCalendar(calendar);
        calendar->addNonWork(std::make_shared<schedule::Yearly>(
            boost::gregorian::date(2024, 12, 25), boost::gregorian::date(9999, 12, 31), 1, 0, false,
            0));
        if (milestone) {
            Activity m("M1", schedule::Day);
            m.setType(Activity::StartMilestone);
            m.setCurrentStart(at(2024, 6, 10));
            s.addActivity(m);
        }
        ASSERT_TRUE(f.exportTo(sampleOptions(), "annual"));
        EXPECT_EQ(records(f.read("annual.txt"), "HOLI"),
                  std::vector<std::string>{"HOLI 1 25Dec  "});
    }
}

TEST(SdefExport, FailuresAndCancel)
{
    ExportFixture f;
    // The file cannot be written there, and the user must be told once.
    EXPECT_FALSE(f.exportTo(sampleOptions(), "gone/plan.txt"));
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "Export Error");

    qrvexp::SdefExportEngine engine(&f.project, sampleOptions());
    // Never chosen: nothing to write.
    EXPECT_FALSE(engine.run());

    // No path is what the exporter gets when the user cancels. That is no error, so the count of
    // messages below stays at one.
    f.ui.path.reset();
    qrvexp::Exporter exporter(&f.project, &f.ui);
    EXPECT_FALSE(exporter.run(sampleOptions()));
    EXPECT_EQ(f.notifier.messages().size(), 1u);

    // Gives the SDEF engine the options of another format. The export must end in a message that
    // says so.
    qrvexp::Exporter wrong(&f.project, &f.ui, [](ProjectData* p, qrvexp::ExportOptions* o) {
        return new qrvexp::SdefExportEngine(p, o);
    });
    EXPECT_FALSE(wrong.run(new qrvexp::XerExportOptions));
    ASSERT_EQ(f.notifier.messages().size(), 2u);
    EXPECT_EQ(f.notifier.messages()[1].message, "Export failure: Could not get the export options");
}

}  // namespace

}  // namespace sdefexporttest
