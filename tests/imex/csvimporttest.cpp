// The activity CSV import: the mapping, the conversions of each property,
// line errors and their question, relationship lists, and a round trip
// through the CSV export.
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "exportfixture.h"
#include "imex/csvexportengine.h"
#include "imex/csvimportengine.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "logcapture.h"
#include "model/milestoneday.h"
#include "model/storepoint.h"

namespace csvimporttest {

using namespace imextest;
using boost::gregorian::date;
using boost::posix_time::ptime;
using qrvimp::CsvImportChoice;
using qrvimp::CsvMapping;

namespace {

// Fields in the order of the CSV export, header on the first line.
CsvImportChoice exportLayout()
{
    CsvImportChoice choice;
    choice.mapping = qrvimp::CsvImportEngine::defaultMapping();
    choice.firstLine = 1;
    return choice;
}

// A mapping of the given properties to fields 1, 2, ... in that order;
// no header.
CsvImportChoice columns(std::initializer_list<qrvimp::csv_column> properties)
{
    CsvImportChoice choice;
    choice.firstLine = 0;
    choice.hasColumnHeaders = false;
    int field = 0;
    for (qrvimp::csv_column c : properties)
        choice.mapping[c] = ++field;
    return choice;
}

using Link = std::tuple<wxString, wxString, Relationship::Type, int>;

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

ptime day(int y, int m, int d)
{
    return ptime(date(y, m, d));
}

TEST(CsvImport, ReadsEachPropertyFromItsField)
{
    ImportFixture f;
    CsvImportChoice choice =
        columns({qrvimp::CsvActivityId, qrvimp::CsvDescription, qrvimp::CsvOriginalDuration,
                 qrvimp::CsvStartType, qrvimp::CsvStartDate, qrvimp::CsvFinishType,
                 qrvimp::CsvFinishDate, qrvimp::CsvConstraintType, qrvimp::CsvConstraintDate,
                 qrvimp::CsvMilestone, qrvimp::CsvBudgetedCost, qrvimp::CsvPredecessors});
    choice.scheduleAfterImport = true;
    const std::string text =
        "10,Clear site,5d,Actual,3/4/2024,Actual,3/8/2024,,,,\"$1,200.00\",\r\n"
        "20,Set out,2w,Actual,3/11/2024,Early,3/22/2024,,,No,$0,10FS\r\n"
        "30,\"Order \"\"pumps\"\"\",3,Early,4/1/2024,Early,4/3/2024,es,4/1/2024,,,\"10FS, "
        "20SS+2d\"\r\n"
        "40,Ready,0,Early,4/5/2024,Early,4/4/2024,mf,,Finish Milestone,,30FF\r\n";
    const qrvimp::ImportResult result = f.importCsv(text, choice);
    ASSERT_TRUE(result.success);
    EXPECT_TRUE(result.scheduleAfterImport);
    // The file states no data date: the one its progress implies, and the
    // user told which. 20 is under way with the single day of work left a
    // file without that column gives, at its finish: its work reaches
    // Friday 22 March, with the work left after it taken as done from its
    // start, or from that Friday on, alike.
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "CSV Import");
    EXPECT_EQ(f.notifier.messages()[0].message,
              "The file states no data date. 03/22/24, the first work day after the work it "
              "reports done, is taken as the data date, and work under way is scheduled from its "
              "own start (status on master), as the file's dates are.");
    EXPECT_EQ(f.project.activeLayout()->storepoint()->dataDate, day(2024, 3, 22));
    EXPECT_TRUE(f.project.activeLayout()->statusOnMaster());

    // Named after the file; the three calendars, "5 Day" the default.
    EXPECT_EQ(f.project.title(), f.dir.at("plan"));
    ASSERT_EQ(f.schedule().calendars().size(), 3u);
    EXPECT_EQ(f.schedule().getDefaultCalendar()->getName(), "5 Day");
    EXPECT_EQ(f.calendarName("10"), "5 Day");
    EXPECT_EQ(f.ui.fileQuestions.at(0),
              std::make_pair(wxString("Import CSV file..."), wxString("CSV Files|*.csv")));
    EXPECT_EQ(f.ui.csvDialogPaths, (std::vector<wxString>{f.dir.at("plan.csv")}));

    const Activity& a10 = f.activity("10");
    EXPECT_EQ(a10.getDescription(), "Clear site");
    EXPECT_EQ(a10.duration(), schedule::BaseSpan(5, schedule::Day));
    EXPECT_EQ(a10.currentStart(), day(2024, 3, 4));
    // The file names the last day: the activity ends with its last moment.
    EXPECT_EQ(a10.currentFinish(), day(2024, 3, 9));
    EXPECT_TRUE(a10.isFinished());
    EXPECT_EQ(a10.totalCost(), 1200.0);

    const Activity& a20 = f.activity("20");
    EXPECT_EQ(a20.duration().count, 10);
    EXPECT_TRUE(a20.isStarted());
    EXPECT_FALSE(a20.isFinished());
    EXPECT_EQ(a20.getType(), Activity::Task);

    const Activity& a30 = f.activity("30");
    EXPECT_EQ(a30.getDescription(), "Order \"pumps\"");
    EXPECT_FALSE(a30.isStarted());
    EXPECT_EQ(a30.getConstraint().type, Constraint::StartNoEarlier);
    EXPECT_EQ(a30.getConstraint().datetime, day(2024, 4, 1));

    const Activity& a40 = f.activity("40");
    EXPECT_EQ(a40.getType(), Activity::FinishMilestone);
    // A constraint type without its date is no constraint.
    EXPECT_EQ(a40.getConstraint().type, Constraint::AsSoonAsPossible);

    EXPECT_EQ(links(f.schedule()), (std::set<Link>{{"10", "20", Relationship::FinishToStart, 0},
                                                   {"10", "30", Relationship::FinishToStart, 0},
                                                   {"20", "30", Relationship::StartToStart, 2},
                                                   {"30", "40", Relationship::FinishToFinish, 0}}));
    // The earliest start, before today, is the project start.
    EXPECT_EQ(f.project.activeLayout()->storepoint()->projectStart(), day(2024, 3, 4));
}

TEST(CsvImport, ARoundTripThroughTheExportKeepsTheSchedule)
{
    ExportFixture source;
    auto* options = new qrvexp::CsvExportOptions;
    options->switches = qrvexp::allSwitches(true);
    ASSERT_TRUE(source.exportTo(options, "plan.csv"));

    ImportFixture f;
    f.ui.csvChoice = exportLayout();
    f.ui.path = wxString(source.path("plan.csv"));
    ASSERT_TRUE(qrvimp::importNewProject(f.project, qrvimp::ImportCsv, f.ui).success);
    // A CSV file has no place for the data date; the import says which it
    // takes. A110 (10 days from Monday 10 June, 6 left) has done 4 days of
    // work, through Thursday 13 June, its work left counted from its start
    // as the file's dates are: Friday 14 June is where its progress stands.
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].message,
              "The file states no data date. 06/14/24, the first work day after the work it "
              "reports done, is taken as the data date, and work under way is scheduled from its "
              "own start (status on master), as the file's dates are.");
    EXPECT_EQ(f.project.activeLayout()->storepoint()->dataDate, day(2024, 6, 14));
    EXPECT_TRUE(f.project.activeLayout()->statusOnMaster());

    std::vector<const Activity*> before;
    std::vector<const Activity*> after;
    source.schedule().listActivities(before, true);
    f.schedule().listActivities(after, true);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i]->getId());
        EXPECT_EQ(after[i]->getId(), before[i]->getId());
        EXPECT_EQ(after[i]->getDescription(), before[i]->getDescription());
        EXPECT_EQ(after[i]->getType(), before[i]->getType());
        EXPECT_EQ(after[i]->duration(), before[i]->duration());
        EXPECT_EQ(after[i]->remainingDuration(), before[i]->remainingDuration());
        if (before[i]->isMilestoneOrFlag()) {
            // A file of dates holds a milestone's day: A140, where Friday's
            // work starts after the holiday, comes back at that Friday's
            // end, the same day named, not the holiday before it.
            const MilestoneDays was(&source.storepoint());
            const MilestoneDays is(f.project.activeLayout()->storepoint());
            EXPECT_EQ(is.milestone(*after[i], after[i]->currentStart()).instant.date(),
                      was.milestone(*before[i], before[i]->currentStart()).instant.date());
        } else {
            EXPECT_EQ(after[i]->currentStart(), before[i]->currentStart());
            EXPECT_EQ(after[i]->currentFinish(), before[i]->currentFinish());
        }
        EXPECT_EQ(after[i]->isStarted(), before[i]->isStarted());
        EXPECT_EQ(after[i]->isFinished(), before[i]->isFinished());
        EXPECT_EQ(after[i]->getConstraint().type, before[i]->getConstraint().type);
        EXPECT_EQ(after[i]->totalCost(), before[i]->totalCost());
    }
    EXPECT_EQ(links(f.schedule()), links(source.schedule()));
}

TEST(CsvImport, OurOwnQuotedFieldsComeBackWhole)
{
    ExportFixture source(true);
    Activity a("K,1", schedule::Day);
    a.setDescription("Lift \"A\",\nthen B");
    a.setCurrentStart(day(2024, 6, 3));
    a.setCurrentFinish(day(2024, 6, 4));
    source.schedule().addActivity(a);
    Activity b("K2", schedule::Day);
    b.setCurrentStart(day(2024, 6, 4));
    b.setCurrentFinish(day(2024, 6, 5));
    source.schedule().addActivity(b);
    Activity c("K3", schedule::Day);
    c.setCurrentStart(day(2024, 6, 5));
    c.setCurrentFinish(day(2024, 6, 6));
    source.schedule().addActivity(c);
    // An identifier with a comma has no place in a predecessor list, whose
    // entries commas separate: only plain identifiers are related here.
    Relationship r(source.schedule().findActivity("K2"), source.schedule().findActivity("K3"));
    r.setType(Relationship::FinishToStart);
    source.schedule().relate(r, true);
    auto* options = new qrvexp::CsvExportOptions;
    options->switches = qrvexp::allSwitches(true);
    ASSERT_TRUE(source.exportTo(options, "q.csv"));

    ImportFixture f;
    f.ui.csvChoice = exportLayout();
    f.ui.path = wxString(source.path("q.csv"));
    ASSERT_TRUE(qrvimp::importNewProject(f.project, qrvimp::ImportCsv, f.ui).success);
    EXPECT_EQ(f.activity("K,1").getDescription(), "Lift \"A\",\nthen B");
    EXPECT_EQ(f.activity("K2").currentStart(), day(2024, 6, 4));
    EXPECT_EQ(links(f.schedule()), links(source.schedule()));
    EXPECT_TRUE(f.notifier.messages().empty());
}

TEST(CsvImport, TheChosenDelimiterSplitsTheLines)
{
    ImportFixture f;
    CsvImportChoice choice = columns({qrvimp::CsvActivityId, qrvimp::CsvDescription,
                                      qrvimp::CsvOriginalDuration, qrvimp::CsvPredecessors});
    choice.delimiter = '\t';
    ASSERT_TRUE(f.importCsv("A1\tDig, deep\t3\t\r\nA2\tFill\t2\tA1\r\n", choice).success);
    EXPECT_EQ(f.activity("A1").getDescription(), "Dig, deep");
    EXPECT_EQ(f.activity("A2").duration().count, 2);
    EXPECT_EQ(links(f.schedule()), (std::set<Link>{{"A1", "A2", Relationship::FinishToStart, 0}}));
}

TEST(CsvImport, ALineThatDoesNotConvertAsksWhetherToGoOn)
{
    const std::string text =
        "skipped,,,\r\n"
        "skipped too\r\n"
        "10,One,2d,\r\n"
        "\r\n"
        "20,Two,two days,10\r\n"
        "30,Three,1d,10\r\n";
    const CsvImportChoice base = columns({qrvimp::CsvActivityId, qrvimp::CsvDescription,
                                          qrvimp::CsvOriginalDuration, qrvimp::CsvPredecessors});
    CsvImportChoice choice = base;
    choice.firstLine = 2;

    // Yes: the bad line goes, the others stay, their lists are resolved.
    ImportFixture yes;
    yes.notifier.scriptAnswers({wxYES});
    ASSERT_TRUE(yes.importCsv(text, choice).success);
    ASSERT_EQ(yes.notifier.messages().size(), 1u);
    EXPECT_EQ(yes.notifier.messages()[0].caption, "CSV Import Error");
    EXPECT_EQ(yes.notifier.messages()[0].message,
              "Import Error: Invalid duration format, unable to parse on line 5\n\n"
              "Would you like to continue importing?");
    EXPECT_EQ(yes.notifier.messages()[0].style & wxYES_NO, wxYES_NO);
    EXPECT_EQ(yes.schedule().activityCount(), 2u);
    EXPECT_FALSE(yes.schedule().hasActivity("20"));
    EXPECT_EQ(links(yes.schedule()),
              (std::set<Link>{{"10", "30", Relationship::FinishToStart, 0}}));

    // No: what was read stays, no list is resolved, the import fails.
    ImportFixture no;
    no.notifier.scriptAnswers({wxNO});
    EXPECT_FALSE(no.importCsv(text, choice).success);
    EXPECT_EQ(no.schedule().activityCount(), 1u);
    EXPECT_TRUE(links(no.schedule()).empty());

    // Read from the first line, the header-like lines fail too.
    ImportFixture all;
    all.notifier.scriptAnswers({wxYES, wxYES, wxYES});
    ASSERT_TRUE(all.importCsv(text, base).success);
    ASSERT_EQ(all.notifier.messages().size(), 2u);
    EXPECT_NE(all.notifier.messages()[0].message.Find("on line 1\n"), wxNOT_FOUND);
    // "skipped too" has no duration field: it is an activity of its own.
    EXPECT_TRUE(all.schedule().hasActivity("skipped too"));
}

TEST(CsvImport, ADuplicateIdentifierNeverChangesTheEarlierActivity)
{
    ImportFixture f;
    const CsvImportChoice choice = columns({qrvimp::CsvActivityId, qrvimp::CsvDescription,
                                            qrvimp::CsvOriginalDuration, qrvimp::CsvPredecessors});
    ASSERT_TRUE(f.importCsv("10,First,1d,\r\n"
                            "20,Second,2d,10FS\r\n"
                            "20,Again,3d,10SS+1d\r\n"
                            "30,Third,1d,20\r\n",
                            choice)
                    .success);
    EXPECT_EQ(f.activity("20").getDescription(), "Second");
    EXPECT_EQ(f.activity("20").duration().count, 2);
    EXPECT_EQ(links(f.schedule()), (std::set<Link>{{"10", "20", Relationship::FinishToStart, 0},
                                                   {"20", "30", Relationship::FinishToStart, 0}}));
    // The user hears of the line that was passed over, once, at the end.
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "CSV Import");
    EXPECT_NE(f.notifier.messages()[0].message.Find("Line 3"), wxNOT_FOUND);
}

// Relationships and comparisons find an activity by its identifier: a line
// whose identifier is empty (or blanks) makes an activity under a new one,
// and the user hears which.
TEST(CsvImport, ALineWithoutAnIdentifierGetsANewOne)
{
    ImportFixture f;
    const CsvImportChoice choice = columns(
        {qrvimp::CsvActivityId, qrvimp::CsvDescription, qrvimp::CsvOriginalDuration});
    // The identifier the next line would take after 10 is stated by a line
    // further down, which keeps it.
    ASSERT_TRUE(f.importCsv("10,First,1d\r\n"
                            ",Nameless,2d\r\n"
                            "  ,Blank,3d\r\n"
                            "20,Stated,4d\r\n",
                            choice)
                    .success);
    std::vector<const Activity*> all;
    f.schedule().listActivities(all, true);
    ASSERT_EQ(all.size(), 4u);
    ASSERT_NE(f.schedule().findActivity("20"), nullptr);
    EXPECT_EQ(f.activity("20").getDescription(), "Stated");
    for (const Activity* a : all)
        EXPECT_FALSE(wxString(a->getId()).Trim(true).Trim(false).empty())
            << "\"" << a->getDescription() << "\" has no identifier";
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_NE(f.notifier.messages()[0].message.Find("Line 2"), wxNOT_FOUND);
    EXPECT_NE(f.notifier.messages()[0].message.Find("Line 3"), wxNOT_FOUND);
}

TEST(CsvImport, DatesFillEachOtherThroughTheDefaultCalendar)
{
    ImportFixture f;  // today is Friday 10 May 2024
    const CsvImportChoice choice =
        columns({qrvimp::CsvActivityId, qrvimp::CsvStartDate, qrvimp::CsvFinishDate});
    ASSERT_TRUE(f.importCsv("1,3/1/2012,3/5/2012\r\n"
                            "2,3/1/2012,3/1/2012\r\n"
                            "3,6/3/2024\r\n",
                            choice)
                    .success);
    // Calendar days from the first to the last date.
    EXPECT_EQ(f.activity("1").duration().count, 4);
    EXPECT_EQ(f.activity("1").currentFinish(), day(2012, 3, 6));
    EXPECT_EQ(f.activity("2").duration().count, 0);
    // Only a start: the finish follows from the duration (1 day) in work
    // time.
    EXPECT_EQ(f.activity("3").currentStart(), day(2024, 6, 3));
    EXPECT_EQ(f.activity("3").currentFinish(), day(2024, 6, 4));

    // No dates at all: today, then the duration on "5 Day".
    ImportFixture g;
    const ptime startBefore = g.project.activeLayout()->storepoint()->projectStart();
    ASSERT_TRUE(g.importCsv("Desc A,3\r\nDesc B,1\r\n",
                            columns({qrvimp::CsvDescription, qrvimp::CsvOriginalDuration}))
                    .success);
    // Without an identifier field: numbers from the identifier step.
    const Activity& a = g.activity("10");
    EXPECT_EQ(a.getDescription(), "Desc A");
    EXPECT_EQ(a.currentStart(), day(2024, 5, 10));
    // Friday, Monday, Tuesday.
    EXPECT_EQ(a.currentFinish(), day(2024, 5, 15));
    EXPECT_EQ(g.activity("20").getDescription(), "Desc B");
    // No start before today: the project start stays.
    EXPECT_EQ(g.project.activeLayout()->storepoint()->projectStart(), startBefore);
}

// A line whose Start and Finish Date name one day, Monday 10 June 2024.
// Only a duration stated as 0 makes a task of no length, ending at that
// day's start. A duration of some work that rounds to no whole day (2 or 3
// of 8 hours, half an hour) still works on that day: it lasts the day, and
// its Finish shows that Monday, never the Sunday before its Start. So does
// the work left of a task under way: 3 hours of five days, or half an hour
// of one, is a day of work left, not nothing.
TEST(CsvImport, OnlyADurationOfNothingMakesATaskOfNoLength)
{
    const struct {
        const char* duration;
        int days;
    } rows[] = {{"0d", 0}, {"0", 0}, {"2h", 1}, {"30mi", 1}, {"3h", 1}, {"1d", 1}};
    std::string text;
    int n = 0;
    for (const auto& row : rows)
        text += std::to_string(++n) + ",,6/10/24,6/10/24," + row.duration + "\r\n";
    text +=
        "r1,Actual,6/10/24,6/14/24,5d,3h\r\n"
        "r2,Actual,6/10/24,6/10/24,1h,30mi\r\n";
    ImportFixture f;
    ASSERT_TRUE(
        f.importCsv(text, columns({qrvimp::CsvActivityId, qrvimp::CsvStartType,
                                   qrvimp::CsvStartDate, qrvimp::CsvFinishDate,
                                   qrvimp::CsvOriginalDuration, qrvimp::CsvRemainingDuration}))
            .success);
    n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.duration);
        const wxString id = std::to_string(++n);
        const Activity& a = f.activity(id);
        EXPECT_EQ(a.duration(), schedule::BaseSpan(row.days, schedule::Day));
        EXPECT_EQ(a.currentStart(), day(2024, 6, 10));
        EXPECT_EQ(a.currentFinish(), day(2024, 6, 10 + row.days));
        EXPECT_EQ(f.cell(id, ColumnKind::CurrentStart), "06/10/24");
        if (row.days > 0)
            EXPECT_EQ(f.cell(id, ColumnKind::CurrentFinish), "06/10/24");
    }
    for (const char* id : {"r1", "r2"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(f.activity(id).isStarted());
        EXPECT_FALSE(f.activity(id).isFinished());
        EXPECT_EQ(f.activity(id).remainingDuration(), schedule::BaseSpan(1, schedule::Day));
    }
}

TEST(CsvImport, RelationshipListsResolveAfterTheLastLine)
{
    ImportFixture f;
    qvtest::LogCapture log;
    // Successors, and an entry naming no activity.
    const CsvImportChoice choice = columns({qrvimp::CsvActivityId, qrvimp::CsvSuccessors});
    ASSERT_TRUE(f.importCsv("10,\"20, 99, 30FF-2d\"\r\n20,\r\n30,\r\n", choice).success);
    EXPECT_EQ(links(f.schedule()),
              (std::set<Link>{{"10", "20", Relationship::FinishToStart, 0},
                              {"10", "30", Relationship::FinishToFinish, -2}}));
    EXPECT_TRUE(log.contains("Invalid Activity requested \"99\""));

    // An entry that does not convert ends the import as an error.
    ImportFixture g;
    EXPECT_FALSE(g.importCsv("10,20;30\r\n20,\r\n30,\r\n", choice).success);
    ASSERT_EQ(g.notifier.messages().size(), 1u);
    EXPECT_EQ(g.notifier.messages()[0].caption, "Import Error");
    EXPECT_EQ(g.notifier.messages()[0].message,
              "Invalid relationship: \"\" in the Successors field (field 2) on line 1");
}

TEST(CsvImport, HoursNeedAWorkdayOfSomeHours)
{
    ImportFixture f;
    CsvImportChoice choice = columns({qrvimp::CsvActivityId, qrvimp::CsvOriginalDuration});
    choice.hoursPerDay = 0;
    f.notifier.scriptAnswers({wxYES});
    ASSERT_TRUE(f.importCsv("1,16h\r\n2,2w\r\n", choice).success);
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_NE(f.notifier.messages()[0].message.Find("Workday hours is 0 on line 1"), wxNOT_FOUND);
    EXPECT_EQ(f.activity("2").duration().count, 10);
}

// The sample's own export read with a mapping that gives an activity
// nothing of a line: each line would become a blank activity. The import
// refuses it and says why; one property with its field is enough.
TEST(CsvImport, AMappingThatAssignsNoPropertyIsRefused)
{
    ExportFixture source;
    auto* options = new qrvexp::CsvExportOptions;
    options->switches = qrvexp::allSwitches(true);
    ASSERT_TRUE(source.exportTo(options, "plan.csv"));
    // Every row of the dialog at "< Not Assigned >".
    CsvMapping none;
    for (const auto& [column, field] : qrvimp::CsvImportEngine::defaultMapping())
        none[column] = 0;
    const auto with = [&none](std::initializer_list<std::pair<qrvimp::csv_column, int>> fields) {
        CsvMapping mapping = none;
        for (const auto& [column, field] : fields)
            mapping[column] = field;
        return mapping;
    };
    const struct {
        const char* what;
        CsvMapping mapping;
        bool refused;
    } cases[] = {
        {"nothing assigned", none, true},
        {"a start type without its date", with({{qrvimp::CsvStartType, 6}}), true},
        {"a constraint type without its date", with({{qrvimp::CsvConstraintType, 10}}), true},
        {"cost account and cost to date, which are not read",
         with({{qrvimp::CsvCostAccount, 2}, {qrvimp::CsvCostToDate, 14}}), true},
        {"the description", with({{qrvimp::CsvDescription, 2}}), false},
        {"a constraint with its date",
         with({{qrvimp::CsvConstraintType, 10}, {qrvimp::CsvConstraintDate, 11}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImportFixture f;
        CsvImportChoice choice = exportLayout();
        choice.mapping = c.mapping;
        f.ui.csvChoice = choice;
        f.ui.path = wxString(source.path("plan.csv"));
        const qrvimp::ImportResult result =
            qrvimp::importNewProject(f.project, qrvimp::ImportCsv, f.ui);
        EXPECT_EQ(result.success, !c.refused);
        EXPECT_EQ(f.schedule().activityCount(), c.refused ? 0u : source.schedule().activityCount());
        if (c.refused) {
            ASSERT_EQ(f.notifier.messages().size(), 1u);
            EXPECT_EQ(f.notifier.messages()[0].caption, "Import Error");
            EXPECT_EQ(f.notifier.messages()[0].message,
                      "Import failure: No field of the file is assigned to an activity property, "
                      "so each of its lines would become a blank activity. Choose the field of at "
                      "least one property, such as the Activity ID or the Description.");
        }
    }
}

TEST(CsvImport, CancelAndAMissingFile)
{
    ImportFixture f;
    // Cancel in the file dialog: nothing changes.
    EXPECT_FALSE(qrvimp::importNewProject(f.project, qrvimp::ImportCsv, f.ui).success);
    EXPECT_TRUE(f.schedule().calendars().empty());
    // Cancel in the mapping dialog: the title and calendars stay, nothing
    // is imported.
    ImportFixture g;
    g.ui.csvChoice.reset();
    g.ui.path = g.writeFile("plan.csv", "10,One\r\n");
    EXPECT_FALSE(qrvimp::importNewProject(g.project, qrvimp::ImportCsv, g.ui).success);
    EXPECT_EQ(g.schedule().calendars().size(), 3u);
    EXPECT_EQ(g.schedule().activityCount(), 0u);
    EXPECT_TRUE(g.notifier.messages().empty());

    ImportFixture h;
    h.ui.path = h.dir.at("gone.csv");
    EXPECT_FALSE(qrvimp::importNewProject(h.project, qrvimp::ImportCsv, h.ui).success);
    ASSERT_EQ(h.notifier.messages().size(), 1u);
    EXPECT_EQ(h.notifier.messages()[0].message,
              "Import failure: Could not open the specified file for reading");
}

}  // namespace

}  // namespace csvimporttest
