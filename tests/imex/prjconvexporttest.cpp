// The MPX and MS Project XML exports: golden files of a small hand-built
// schedule, the conversion's rules, files that cannot be written, and
// round trips through the imports.
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "convert/project.h"
#include "imex/exportui.h"
#include "imex/mpxexportengine.h"
#include "imex/prjconvvalues.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "testenv.h"

namespace prjconvexporttest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using namespace imextest;

namespace {

// Answers the exporter's question for a save file without a dialog: the test sets the path
// beforehand, and an unset path returns an empty optional. The messages it was asked with are
// kept, so a test can check the title shown.
class ChosenFile : public qrvexp::ExportUi {
public:
    std::optional<wxString> chooseSaveFile(const wxString& message, const wxString&) override
    {
        asked.push_back(message);
        return path;
    }
    std::optional<wxString> path;
    std::vector<wxString> asked;
};

// Midnight that opens the given day. Finishes use the same form, so the end of 1 April reads as
// day(4, 2).
ptime day(int month, int d, int year = 2024)
{
    return ptime(date(year, month, d));
}

// Reads in binary mode so that line ends are compared as written. A file that cannot be opened
// gives an empty string and no error, so checks that must tell absent from empty use wxFileExists.
std::string contents(const wxString& path)
{
    std::ifstream in(std::string(path.fn_str()), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The Annex project: five activities on the "5 Day" calendar, scheduled.
class AnnexExport : public ::testing::Test {
protected:
    // Builds the schedule in the order its parts depend on each other: calendars before the
    // default is picked from them, activities before the links that look them up, and the
    // scheduling run last, when all links and dates are known.
    AnnexExport()
    {
        ProjectData& p = f.project;
        p.setTitle("Annex");
        ProjectProperties& props = p.properties();
        props.company = "Acme";
        props.manager = "J. Doe";
        props.comments = "Phase 2";
        props.subject = "Build";
        props.author = "Q. User";
        props.category = "Civil";
        props.keywords = "annex";
        props.revision = 3;
        // A fixed time instead of the clock's, so that nothing derived from it can differ between
        // runs of the golden file comparison.
        p.setCreationTime(ptime(date(2024, 1, 15), hours(9)));

        Storepoint& sp = *p.activeLayout()->storepoint();
        ActivityManager& s = *sp.activityManager();
        for (const auto& calendar : createDefault())
            s.addCalendar(calendar);
        // The lookup finds the calendar because the loop above has already added it. The pointer
        // is the manager's own calendar, so the holiday added next changes the calendar that the
        // activities are scheduled on.
        s.setDefaultCalendar(s.findCalendar("5 Day"));
        // A holiday after the last early finish: no exception of the files.
        s.findCalendar("5 Day")->addNonWork(std::make_shared<schedule::Daily>(
            date(2024, 3, 29), date(boost::gregorian::pos_infin), 1, 1));
        sp.setProjectStart(day(3, 4));
        sp.dataDate = sp.proposedDataDate = day(3, 11);

        Activity permit("A9", schedule::Day);
        permit.setDescription("Permit");
        permit.setDuration({2, schedule::Day});
        permit.setConstraint(Constraint(Constraint::StartNoEarlier, day(3, 6)));
        // The second line looks like what an import leaves behind in the notes. The export has to
        // replace it with its own identifier line, which the tests of the rules and the round
        // trips check.
        permit.setNotes("Ask the city\nMPX ID: 17");
        s.addActivity(permit);

        Activity design("A1000", schedule::Day);
        design.setDescription("Design");
        design.setDuration({5, schedule::Day});
        design.setActualStart(day(3, 4));
        // Design is under way: 2 of its 5 days remain, so the exports have an activity with
        // progress to write.
        design.setRemainingDuration({2, schedule::Day});
        design.setTotalCost(1500);
        s.addActivity(design);

        Activity build("A1010", schedule::Day);
        // The comma in the description is also the field separator of an MPX record, so the text
        // must be quoted there to stay one field.
        build.setDescription("Build, phase 1");
        build.setDuration({10, schedule::Day});
        s.addActivity(build);

        Activity test("A1020", schedule::Day);
        // The ampersand and the angle brackets are markup in XML, so the description must be
        // escaped there and come back unchanged.
        test.setDescription("Test & <review>");
        test.setDuration({3, schedule::Day});
        s.addActivity(test);

        Activity handover("A1030", schedule::Day);
        handover.setDescription("Handover");
        handover.setType(Activity::FinishMilestone);
        s.addActivity(handover);

        // Build gets Design as its first predecessor and Permit as its second. The rules test
        // reads predecessors by index and relies on this order. The lags cover a positive, a zero
        // and a negative value.
        link("A1000", "A1010", Relationship::FinishToStart, 2);
        link("A9", "A1010", Relationship::FinishToStart, 0);
        link("A1010", "A1020", Relationship::StartToStart, -1);
        link("A1020", "A1030", Relationship::FinishToFinish, 0);
        // Runs after the links so that the early dates reflect them. A fatal assertion cannot be
        // used in a constructor, so a failure here is recorded and the test body still runs.
        EXPECT_TRUE(s.schedule(sp.dataDate));
    }

    static std::vector<std::shared_ptr<schedule::Calendar>> createDefault();

    // Relates two activities that must already be in the schedule, with the lag in days. Expecting
    // RelateAdded makes a refused link show up here and not later as an odd date or a wrong
    // predecessor count.
    void link(const wxString& from, const wxString& to, Relationship::Type type, int lag)
    {
        ActivityManager& s = f.schedule();
        Relationship r(s.findActivity(from), s.findActivity(to));
        r.setType(type);
        r.setLag({lag, schedule::Day});
        EXPECT_EQ(s.relate(r, true), ActivityManager::RelateAdded);
    }

    // Options as the export dialog builds them for the "5 Day" calendar.
    template <class Options>
    Options* options(const std::vector<wxString>& calendars = {"5 Day"})
    {
        // Allocated with new and returned as a raw pointer. The tests hand each object to one
        // exporter or engine and do not delete it themselves, so build a new one for every export.
        auto* o = new Options;
        o->switches = qrvexp::allSwitches(true);
        // An empty list leaves no calendar chosen, while the base calendar below still names "5
        // Day". The test for exports without a calendar uses that combination.
        o->calendarNames.insert(calendars.begin(), calendars.end());
        o->baseCalendar = "5 Day";
        return o;
    }

    // Runs an export of the format into `name`; true when written.
    bool exportTo(qrvexp::ExportOptions* options, const std::string& name)
    {
        // The answer has to be in place before run asks for it. The exporter is new on each call,
        // but ui is shared, so its list of messages grows over the exports of one test.
        ui.path = f.dir.at(name);
        qrvexp::Exporter exporter(&f.project, &ui);
        return exporter.run(options);
    }

    // Holds the project, the directory for written files and the messages raised. gtest builds a
    // new fixture object for each test, so a test may change the schedule without affecting the
    // others.
    ImportFixture f;
    ChosenFile ui;
};

std::vector<std::shared_ptr<schedule::Calendar>> AnnexExport::createDefault()
{
    std::vector<std::shared_ptr<schedule::Calendar>> calendars;
    for (const char* name : {"5 Day", "6 Day", "7 Day"}) {
        auto c = std::make_shared<schedule::Calendar>(name);
        // The first character of the name gives the number of days off: '5' gives 2, '6' gives 1
        // and '7' gives 0. Weekday 0 is taken first and weekday 6 second, so "6 Day" still works
        // on weekday 6 and "7 Day" gets no rule at all.
        const int off = name[0] == '5' ? 2 : name[0] == '6' ? 1 : 0;
        if (off >= 1)
            c->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
        if (off >= 2)
            c->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
        calendars.push_back(c);
    }
    return calendars;
}

// Compares both formats byte for byte with stored files. Any change to the fixture's project or to
// the writers' output therefore needs new golden files.
TEST_F(AnnexExport, GoldenFiles)
{
    const struct {
        qrvexp::ExportOptions* options;
        const char* name;
        const char* title;
    } cases[] = {
        {options<qrvexp::MpxExportOptions>(), "annex.mpx", "Export MPX File..."},
        {options<qrvexp::MsXmlExportOptions>(), "annex.xml",
         "Export Microsoft Project XML File..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(exportTo(c.options, c.name));
        // Both exports ask through the same ui, so the last message belongs to the export just
        // run.
        EXPECT_EQ(ui.asked.back(), c.title);
        const std::string written = contents(f.dir.at(c.name));
        const std::string golden = contents(qvtest::dataDir() + "/imex/" + c.name);
        // The whole written text is printed on a mismatch, since a golden file can then be
        // compared or renewed from the test's output.
        EXPECT_EQ(written, golden) << written;
    }
    EXPECT_TRUE(f.notifier.messages().empty());
}

TEST_F(AnnexExport, NoCalendarMeansNoFile)
{
    // The calendar switch off, no calendar chosen, or an engine without
    // the dialog's options: nothing is written.
    auto* off = options<qrvexp::MpxExportOptions>();
    off->switches[ImExOption::Calendars] = false;
    EXPECT_FALSE(exportTo(off, "off.mpx"));
    EXPECT_FALSE(exportTo(options<qrvexp::MpxExportOptions>({}), "none.mpx"));
    EXPECT_FALSE(wxFileExists(f.dir.at("off.mpx")));
    EXPECT_FALSE(wxFileExists(f.dir.at("none.mpx")));

    // This engine gets no options object. Choosing the file still succeeds, which shows that the
    // false from run comes from the absent options and not from an absent path.
    qrvexp::MsXmlExportEngine bare(&f.project);
    ChosenFile chosen;
    chosen.path = f.dir.at("bare.xml");
    bare.setUi(&chosen);
    ASSERT_TRUE(bare.chooseFile());
    EXPECT_FALSE(bare.run());
    EXPECT_FALSE(wxFileExists(f.dir.at("bare.xml")));
    // Having nothing to export is a quiet refusal: run returns false and the user sees no message,
    // in contrast to the write failures of the next test.
    EXPECT_TRUE(f.notifier.messages().empty());
}

TEST_F(AnnexExport, WriteFailuresAreExportErrorsAndKeepTheOldFile)
{
    // The directory in this path does not exist, so the file cannot be created.
    ui.path = f.dir.at("missing/annex.mpx");
    {
        qrvexp::Exporter exporter(&f.project, &ui);
        EXPECT_FALSE(exporter.run(options<qrvexp::MpxExportOptions>()));
    }
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "Export Error");
    EXPECT_TRUE(f.notifier.messages()[0].message.StartsWith("Export failure: "));

    // A directory where the file should go stays as it is.
    ASSERT_TRUE(wxMkdir(f.dir.at("taken.xml")));
    ui.path = f.dir.at("taken.xml");
    // Cleared so that the count of one below belongs to the second failure alone.
    f.notifier.clear();
    qrvexp::Exporter exporter(&f.project, &ui);
    EXPECT_FALSE(exporter.run(options<qrvexp::MsXmlExportOptions>()));
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "Export Error");
    EXPECT_TRUE(wxDirExists(f.dir.at("taken.xml")));

    try {
        // The options must be of the engine's own format. The constructor itself throws for the
        // wrong kind, so reaching the next line is the failure.
        qrvexp::MpxExportEngine engine(&f.project, new qrvexp::MsXmlExportOptions);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Export failure: Could not get the export options");
    }
}

TEST_F(AnnexExport, TheConversionsRules)
{
    // A finish during the day is the end of that working day.
    Activity done = *f.schedule().findActivity("A9");
    done.setActualStart(ptime(date(2012, 3, 1), hours(9)));
    done.setActualFinishAndStart(ptime(date(2012, 3, 2), hours(11)));
    // No scheduling run follows in this test, so the current dates are set by hand to match the
    // actual ones.
    done.setCurrentStart(done.actualStart());
    done.setCurrentFinish(done.actualFinish());
    ASSERT_TRUE(f.schedule().updateActivity(done));

    auto* o = options<qrvexp::MpxExportOptions>({"5 Day", "6 Day"});
    // The engine is driven directly here, because the test needs the converted model and not just
    // the file. It must outlive the reference m, and the order is options, ui, chooseFile, run,
    // then model.
    qrvexp::MpxExportEngine engine(&f.project, o);
    ChosenFile chosen;
    chosen.path = f.dir.at("rules");
    engine.setUi(&chosen);
    ASSERT_TRUE(engine.chooseFile());
    // The chosen name had no extension, so the engine added the one of its format.
    EXPECT_EQ(engine.path(), f.dir.at("rules.mpx"));
    ASSERT_TRUE(engine.run());
    const mpp::project& m = *engine.model();

    // Numbered in identifier order, ID and unique ID alike.
    ASSERT_EQ(m.tasks.size(), 5u);
    // A9 comes before A1000, although plain text order would put it after. The number in the
    // identifier counts, and task 1 is Permit.
    EXPECT_EQ(m.tasks.at(1)->name, "Permit");
    EXPECT_EQ(m.tasks.at(2)->name, "Design");
    for (const auto& [uid, task] : m.tasks)
        EXPECT_EQ(task->id, uid);

    const mpp::task& permit = *m.tasks.at(1);
    // The actual finish was 11:00 on 2 March 2012; the model holds 17:00 of the same day.
    EXPECT_EQ(permit.finish, qrvexp::stampOf(ptime(date(2012, 3, 2), hours(17))));
    EXPECT_EQ(permit.actual_finish, permit.finish);
    // The old "MPX ID: 17" line is emptied, which leaves one line end after "city". A blank line
    // is then put before the new identifier line, hence three line ends in a row.
    EXPECT_EQ(permit.notes, "Ask the city\n\n\nQuorvia ID: A9");

    const mpp::task& build = *m.tasks.at(3);
    // A working day counts as 8 hours, or 28800 seconds, so 10 days are 288000 seconds. Lags use
    // the same measure, and a negative lag keeps its sign.
    EXPECT_EQ(build.duration.seconds, 10 * 28800);
    ASSERT_EQ(build.predecessors.size(), 2u);
    EXPECT_EQ(build.predecessors[0].task_uid, 2);
    EXPECT_EQ(build.predecessors[0].lag.seconds, 2 * 28800);
    const mpp::task& test = *m.tasks.at(4);
    // In the model, type 3 stands for the start-to-start link from Build to Test.
    EXPECT_EQ(test.predecessors[0].type, 3);
    EXPECT_EQ(test.predecessors[0].lag.seconds, -28800);
    // The finish milestone is written as a task of zero length without the milestone flag. The
    // round trip test checks that it is still read back as a finish milestone.
    EXPECT_FALSE(m.tasks.at(5)->milestone);
    EXPECT_EQ(m.tasks.at(5)->duration.seconds, 0);

    // The work weeks; the holiday of 29 March lies after the last early
    // finish (27 March), so it is no exception of the file. The base
    // calendar marked.
    const mpp::calendar& five = *m.calendars.at("5 Day");
    EXPECT_TRUE(five.is_base_calendar);
    EXPECT_EQ(five.week[0].working, 0);
    EXPECT_EQ(five.week[6].working, 0);
    EXPECT_EQ(five.week[1].count, 2);
    EXPECT_TRUE(five.exceptions.empty());
    EXPECT_FALSE(m.calendars.at("6 Day")->is_base_calendar);
    EXPECT_EQ(m.calendars.at("6 Day")->week[6].working, 1);
}

// Holidays go into both files as the days they give between the project
// start and the last early finish; an activity's own calendar goes into MS
// Project XML, which names it on the task (and so holds that calendar even
// when the dialog left it unticked). MPX has no place for it.
TEST_F(AnnexExport, HolidaysAndOwnCalendarsGoIntoTheFile)
{
    ActivityManager& s = f.schedule();
    const auto five = s.findCalendar("5 Day");
    // The last argument is the number of days in a row: 2 makes 20 and 21 March free, which the
    // files give as one range.
    five->addNonWork(std::make_shared<schedule::Daily>(date(2024, 3, 20),
                                                       date(boost::gregorian::pos_infin), 1, 2));
    five->addNonWork(std::make_shared<schedule::Daily>(date(2024, 3, 25),
                                                       date(boost::gregorian::pos_infin), 1, 1));
    five->addNonWork(std::make_shared<schedule::Daily>(date(2025, 1, 1),
                                                       date(boost::gregorian::pos_infin), 1, 1));
    const auto six = s.findCalendar("6 Day");
    // 16 March 2024 is a Saturday, a working day in "6 Day" and a weekend day in "5 Day". Finding
    // this date in the XML file therefore shows that the holiday of "6 Day" was written.
    six->addNonWork(std::make_shared<schedule::Daily>(date(2024, 3, 16),
                                                      date(boost::gregorian::pos_infin), 1, 1));
    ASSERT_TRUE(s.setActivityCalendar(s.findActivity("A1020"), six));
    Storepoint& sp = *f.project.activeLayout()->storepoint();
    // The new holidays and the calendar set on A1020 move the dates, and the export limits
    // holidays by the last early finish, so the schedule must be run again first.
    ASSERT_TRUE(s.schedule(sp.dataDate));
    // Build, 10 days from 13 March, steps over the holidays of 20, 21, 25
    // and 29 March and ends on 1 April.
    ASSERT_EQ(f.activity("A1010").earlyFinish(), day(4, 2));

    ASSERT_TRUE(exportTo(options<qrvexp::MpxExportOptions>(), "holidays.mpx"));
    const std::string mpx = contents(f.dir.at("holidays.mpx"));
    // The two-day holiday has both dates, while a single day leaves the second field empty. 29
    // March is now included, because the added holidays pushed the finish past it.
    EXPECT_NE(mpx.find("\n26,3/20/2024,3/21/2024,0\n26,3/25/2024,,0\n26,3/29/2024,,0\n30,"),
              std::string::npos)
        << mpx;
    EXPECT_EQ(mpx.find("1/1/2025"), std::string::npos);
    EXPECT_EQ(mpx.find("20,6 Day"), std::string::npos);

    ASSERT_TRUE(exportTo(options<qrvexp::MsXmlExportOptions>(), "holidays.xml"));
    const std::string xml = contents(f.dir.at("holidays.xml"));
    EXPECT_NE(xml.find("<FromDate>2024-03-20T00:00:00</FromDate>"), std::string::npos);
    // The end of a range is its last free day at 23:59, not the midnight after it.
    EXPECT_NE(xml.find("<ToDate>2024-03-21T23:59:00</ToDate>"), std::string::npos);
    EXPECT_NE(xml.find("<FromDate>2024-03-16T00:00:00</FromDate>"), std::string::npos);
    EXPECT_EQ(xml.find("2025-01-01"), std::string::npos);

    // The import takes the format as a number, 1 for MPX and 2 for MS Project XML.
    for (unsigned format : {1u, 2u}) {
        SCOPED_TRACE(format);
        ImportFixture back;
        ASSERT_TRUE(back.importFile(f.dir.at(format == 1 ? "holidays.mpx" : "holidays.xml"), format)
                        .success);
        std::set<std::pair<date, int>> holidays;
        // The calendar's rules also include the weekly days off, so the cast picks out the daily
        // ones. A set makes the comparison independent of the order in which the import adds them.
        for (const auto& rule : back.schedule().findCalendar("5 Day")->rules())
            if (const auto daily = std::dynamic_pointer_cast<schedule::Daily>(rule))
                holidays.emplace(daily->start().date(), daily->count());
        EXPECT_EQ(holidays,
                  (std::set<std::pair<date, int>>{
                      {date(2024, 3, 20), 2}, {date(2024, 3, 25), 1}, {date(2024, 3, 29), 1}}));
        if (format == 2) {
            EXPECT_EQ(back.calendarName("A1020"), "6 Day");
        } else {
            EXPECT_FALSE(back.hasOwnCalendar("A1020"));
        }
        EXPECT_FALSE(back.hasOwnCalendar("A1010"));
    }
}

TEST(PrjconvExportValues, LengthsAndIdentifierNotes)
{
    const ptime t(date(2012, 3, 5));
    // Days become 8 working hours each, so 2 days give 57600 seconds. Hours are counted in whole
    // days of 24: 48 hours are 2 days and give the same 57600, while 4 hours do not fill a day and
    // give 0.
    EXPECT_EQ(qrvexp::lengthOf(t, {2, schedule::Day}).seconds, 57600);
    EXPECT_EQ(qrvexp::lengthOf(t, {4, schedule::Hour}).seconds, 0);
    EXPECT_EQ(qrvexp::lengthOf(t, {48, schedule::Hour}).seconds, 57600);
    EXPECT_EQ(qrvexp::lengthOf(t, {-1, schedule::Day}).seconds, -28800);

    // The last imported ID line is emptied and any earlier one stays, as the fourth case shows. A
    // blank line then separates the new identifier from the text, unless the text is empty or
    // already ends in one.
    const struct {
        const char* notes;
        const char* expected;
    } cases[] = {
        {"first\nMPX ID: 17", "first\n\n\nQuorvia ID: X"},
        {"MPX ID: 17", "Quorvia ID: X"},
        {"first\nXML ID: 3\nlast", "first\n\nlast\n\nQuorvia ID: X"},
        {"MPX ID: 1\nMPX ID: 2", "MPX ID: 1\n\n\nQuorvia ID: X"},
        {"", "Quorvia ID: X"},
        // What an import left: no blank lines pile up.
        {"first\n\nMPX ID: 17", "first\n\nQuorvia ID: X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qrvexp::notesWithIdentifier(c.notes, "X"), c.expected) << c.notes;
}

// An export read back by the import keeps what both formats carry.
TEST_F(AnnexExport, RoundTripsKeepTheSchedule)
{
    for (unsigned format : {1u, 2u}) {
        SCOPED_TRACE(format);
        const std::string name = format == 1 ? "trip.mpx" : "trip.xml";
        // The two options types are siblings, so the conditional needs one branch cast to their
        // base class; the other then converts by itself.
        ASSERT_TRUE(exportTo(
            format == 1 ? static_cast<qrvexp::ExportOptions*>(options<qrvexp::MpxExportOptions>())
                        : options<qrvexp::MsXmlExportOptions>(),
            name));
        ImportFixture back;
        ASSERT_TRUE(back.importFile(f.dir.at(name), format).success);
        EXPECT_EQ(back.project.title(), "Annex");
        EXPECT_EQ(back.project.properties().company, "Acme");
        ActivityManager& s = back.schedule();
        ASSERT_EQ(s.activityCount(), 5u);
        for (const wxString id : {"A9", "A1000", "A1010", "A1020", "A1030"}) {
            SCOPED_TRACE(id);
            const Activity& was = f.activity(id);
            const Activity& is = back.activity(id);
            EXPECT_EQ(is.getDescription(), was.getDescription());
            EXPECT_EQ(is.duration(), was.duration());
            EXPECT_EQ(is.currentStart(), was.currentStart());
            // Fatal, because the loop below indexes both lists by the same k. The predecessors
            // must also come back in their old order.
            ASSERT_EQ(is.predecessors().size(), was.predecessors().size());
            for (std::size_t k = 0; k < is.predecessors().size(); ++k) {
                EXPECT_EQ(is.predecessors()[k].getPredecessor()->getId(),
                          was.predecessors()[k].getPredecessor()->getId());
                EXPECT_EQ(is.predecessors()[k].getType(), was.predecessors()[k].getType());
                EXPECT_EQ(is.predecessors()[k].getLag(), was.predecessors()[k].getLag());
            }
        }
        // Notes keep their shape however often they travel.
        EXPECT_EQ(back.activity("A9").getNotes(),
                  wxString("Ask the city\n\n\n") + (format == 1 ? "MPX" : "XML") + " ID: 1");
        EXPECT_EQ(back.activity("A1030").getType(), Activity::FinishMilestone);
        const auto calendar = s.getDefaultCalendar();
        ASSERT_TRUE(calendar);
        EXPECT_EQ(calendar->getName(), "5 Day");
        std::set<int> weekly;
        for (const auto& rule : calendar->rules())
            if (auto w = std::dynamic_pointer_cast<schedule::InternalWeekly>(rule))
                weekly.insert(w->weekday());
        EXPECT_EQ(weekly, (std::set<int>{0, 6}));
    }
}

// A constraint date is a day; a finish constraint lets the work use all of
// it, so the file holds the end of that day's work (17:00, where every
// exported finish stands), a start constraint the day itself. Both imports
// take the day back.
TEST_F(AnnexExport, FinishConstraintsAreWrittenAtTheEndOfTheirDay)
{
    // One constraint with the day it is set to and the time expected in the XML file. The four
    // cases cover one start constraint and three finish constraints.
    struct Case {
        const char* id;
        Constraint::Type type;
        date day;
        const char* xml;
    };
    const Case cases[] = {
        {"A9", Constraint::StartNoEarlier, date(2024, 3, 6), "2024-03-06T00:00:00"},
        {"A1010", Constraint::FinishNoLater, date(2024, 3, 22), "2024-03-22T17:00:00"},
        {"A1020", Constraint::MustFinishOn, date(2024, 3, 25), "2024-03-25T17:00:00"},
        {"A1030", Constraint::FinishNoEarlier, date(2024, 3, 27), "2024-03-27T17:00:00"},
    };
    // Set directly on the schedule's own activities. No scheduling run follows, so the dates stay
    // as the fixture computed them and the constraints alone differ.
    for (const Case& c : cases)
        f.schedule().findActivity(c.id)->setConstraint(Constraint(c.type, ptime(c.day)));

    for (unsigned format : {1u, 2u}) {
        SCOPED_TRACE(format);
        const std::string name = format == 1 ? "held.mpx" : "held.xml";
        ASSERT_TRUE(exportTo(
            format == 1 ? static_cast<qrvexp::ExportOptions*>(options<qrvexp::MpxExportOptions>())
                        : options<qrvexp::MsXmlExportOptions>(),
            name));
        const std::string text = contents(f.dir.at(name));
        ImportFixture back;
        ASSERT_TRUE(back.importFile(f.dir.at(name), format).success);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            if (format == 2)
                EXPECT_NE(text.find(std::string("<ConstraintDate>") + c.xml + "</ConstraintDate>"),
                          std::string::npos);
            const Constraint kept = back.activity(c.id).getConstraint();
            EXPECT_EQ(kept.type, c.type);
            // The 17:00 written for a finish constraint must be gone again: 22 March at 17:00
            // comes back as midnight of 22 March.
            EXPECT_EQ(kept.datetime, ptime(c.day));
        }
    }

    // The MPX model holds the same times as the XML file.
    auto* o = options<qrvexp::MpxExportOptions>();
    qrvexp::MpxExportEngine engine(&f.project, o);
    ChosenFile chosen;
    chosen.path = f.dir.at("model");
    engine.setUi(&chosen);
    ASSERT_TRUE(engine.chooseFile());
    ASSERT_TRUE(engine.run());
    const mpp::project& m = *engine.model();
    ASSERT_EQ(m.tasks.size(), 5u);
    // Tasks 1, 3, 4 and 5 are A9, A1010, A1020 and A1030. Task 2 is Design, which has no
    // constraint.
    EXPECT_EQ(m.tasks.at(1)->constraint_date, qrvexp::stampOf(ptime(date(2024, 3, 6))));
    EXPECT_EQ(m.tasks.at(3)->constraint_date, qrvexp::stampOf(ptime(date(2024, 3, 22), hours(17))));
    EXPECT_EQ(m.tasks.at(4)->constraint_date, qrvexp::stampOf(ptime(date(2024, 3, 25), hours(17))));
    EXPECT_EQ(m.tasks.at(5)->constraint_date, qrvexp::stampOf(ptime(date(2024, 3, 27), hours(17))));
}

// The layout's currency groups thousands with a point and takes a decimal
// comma; record 10 says so, while percentages are written in the C
// notation. The file must come back whole.
TEST_F(AnnexExport, FractionalPercentagesRoundTripWhereThePointGroupsThousands)
{
    LayoutData& layout = *f.project.activeLayout();
    CurrencyOptions currency = layout.currencyOptions();
    currency.thousandsSeparator = ".";
    currency.decimalSeparator = ",";
    layout.setCurrencyOptions(currency);
    // 3 of 7 days done, and 1 of 32.
    Activity design = *f.schedule().findActivity("A1000");
    design.setDuration({7, schedule::Day});
    ASSERT_TRUE(design.setRemainingDuration({4, schedule::Day}));
    design.setAtCompletionDuration({7, schedule::Day});
    ASSERT_TRUE(f.schedule().updateActivity(design));
    Activity build = *f.schedule().findActivity("A1010");
    // Build had not started in the fixture; it gets an actual start to go with the day of progress
    // set below.
    build.setActualStart(build.currentStart());
    build.setDuration({32, schedule::Day});
    ASSERT_TRUE(build.setRemainingDuration({31, schedule::Day}));
    build.setAtCompletionDuration({32, schedule::Day});
    ASSERT_TRUE(f.schedule().updateActivity(build));

    ASSERT_TRUE(exportTo(options<qrvexp::MpxExportOptions>(), "grouped.mpx"));
    const std::string written = contents(f.dir.at("grouped.mpx"));
    // The decimal comma is quoted, because a bare comma would end the field; the point for
    // thousands needs no quotes.
    EXPECT_NE(written.find("\n10,$,1,2,.,\",\"\n"), std::string::npos) << written;
    // 3 of 7 days is 42.8571 percent and 1 of 32 is 3.125. Read with the currency's signs, where
    // the point groups thousands, the second would become 3125 percent.
    EXPECT_NE(written.find(",42.8571%,"), std::string::npos) << written;
    EXPECT_NE(written.find(",3.125%,"), std::string::npos) << written;

    ImportFixture back;
    ASSERT_TRUE(back.importFile(f.dir.at("grouped.mpx"), qrvimp::ImportMpx).success);
    EXPECT_TRUE(back.messagesButTheDataDate().empty());
    EXPECT_EQ(back.project.activeLayout()->currencyOptions(), currency);
    EXPECT_EQ(back.activity("A1000").duration().count, 7);
    // Multiplied back, 42.8571 percent of 7 days is 2.999997, so cutting off the fraction would
    // give 2 days done and 5 left instead of 4.
    EXPECT_EQ(back.activity("A1000").remainingDuration().count, 4);
    EXPECT_EQ(back.activity("A1010").duration().count, 32);
    EXPECT_EQ(back.activity("A1010").remainingDuration().count, 31);
}

// A signed 32-bit count of seconds since 1970 ends in January 2038, so dates in 2041 fail if a
// time passes through such a type on the way out or back.
TEST_F(AnnexExport, DatesAfter2037RoundTrip)
{
    Storepoint& sp = *f.project.activeLayout()->storepoint();
    sp.setProjectStart(day(3, 4, 2041));
    sp.dataDate = sp.proposedDataDate = day(3, 4, 2041);
    Activity permit = *f.schedule().findActivity("A9");
    permit.setConstraint(Constraint(Constraint::StartNoEarlier, day(3, 6, 2041)));
    ASSERT_TRUE(f.schedule().updateActivity(permit));
    Activity design = *f.schedule().findActivity("A1000");
    // Design's actual start lies in 2024. It is removed so that the activity is scheduled from the
    // new data date together with the rest.
    design.clearActualStart();
    ASSERT_TRUE(f.schedule().updateActivity(design));
    ASSERT_TRUE(f.schedule().schedule(sp.dataDate));
    for (unsigned format : {1u, 2u}) {
        SCOPED_TRACE(format);
        const std::string name = format == 1 ? "far.mpx" : "far.xml";
        ASSERT_TRUE(exportTo(
            format == 1 ? static_cast<qrvexp::ExportOptions*>(options<qrvexp::MpxExportOptions>())
                        : options<qrvexp::MsXmlExportOptions>(),
            name));
        ImportFixture back;
        ASSERT_TRUE(back.importFile(f.dir.at(name), format).success);
        EXPECT_EQ(back.project.activeLayout()->storepoint()->projectStart(), day(3, 4, 2041));
        EXPECT_EQ(back.activity("A9").getConstraint().datetime, day(3, 6, 2041));
        EXPECT_EQ(back.activity("A1030").currentStart(), f.activity("A1030").currentStart());
        // Equality alone would also hold if both sides had gone wrong in the same way, so the year
        // is checked as well.
        EXPECT_GE(back.activity("A1030").currentStart().date().year(), 2041);
    }
}

}  // namespace

}  // namespace prjconvexporttest
