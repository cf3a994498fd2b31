// The shipped sample exported to every format the program reads back (MPX,
// MS Project XML, activity CSV and XER) and imported again without a
// schedule run, as a user opens an exchanged file: every activity comes
// back with the dates, durations, progress and duration at completion of
// the original.
//
// Where a format has no place for an activity's own calendar (MPX puts it
// on the base calendar, CSV on "5 Day"), the activity keeps its dates, and
// what it took or takes is the work between them on the calendar it is now
// on; the expectation counts those work days here, one day at a time, from
// the calendars as the sample file writes them. A task under way keeps the
// percent complete its file states where the format states one (MPX and MS
// Project XML). The floats and costs come back where the format carries
// them. The SDEF and relationship CSV exports have no import.
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <boost/date_time/posix_time/posix_time_io.hpp>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "exportfixture.h"
#include "imex/csvimportengine.h"
#include "imex/exportoptions.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/defaultcalendars.h"
#include "model/storepoint.h"
#include "projectfile/projectserializer.h"

namespace importroundtriptest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using imextest::ImportFixture;
using imextest::ScriptedExportUi;

const char* const kSample = QV_SAMPLES_DIR "/riverside-clinic.qvx";
const std::string kBase = "5 Day with Holidays";

// The sample's calendars as its file gives them: weekdays off (0 Sunday)
// and holidays.
struct SampleCalendar {
    std::set<int> daysOff;
    std::set<date> holidays;
};

const std::map<std::string, SampleCalendar>& sampleCalendars()
{
    static const std::set<date> holidays = {
        date(2025, 5, 26),  date(2025, 7, 4),   date(2025, 9, 1),   date(2025, 11, 27),
        date(2025, 11, 28), date(2025, 12, 24), date(2025, 12, 25), date(2026, 1, 1)};
    static const std::map<std::string, SampleCalendar> calendars = {
        {"5 Day", {{0, 6}, {}}},
        {"6 Day", {{0}, {}}},
        {"7 Day", {{}, {}}},
        {"5 Day with Holidays", {{0, 6}, holidays}},
        {"4x10 Electrical", {{0, 5, 6}, holidays}},
    };
    return calendars;
}

// Work days of a sample calendar from `start` up to the day `finish`
// begins, counted day by day.
int workDays(const std::string& calendar, const ptime& start, const ptime& finish)
{
    const SampleCalendar& c = sampleCalendars().at(calendar);
    int days = 0;
    for (date d = start.date(); d < finish.date(); d += boost::gregorian::days(1))
        if (!c.daysOff.count(d.day_of_week().as_number()) && !c.holidays.count(d))
            ++days;
    return days;
}

struct Progress {
    ptime start, finish, actualStart, actualFinish;
    bool started = false, finished = false;
    int duration = 0, remaining = 0, atCompletion = 0;
    double percent = 0;
};

std::ostream& operator<<(std::ostream& out, const Progress& p)
{
    return out << p.start << " - " << p.finish << " (actual " << p.actualStart << " - "
               << p.actualFinish << ") started " << p.started << " finished " << p.finished
               << " duration " << p.duration << " remaining " << p.remaining << " at completion "
               << p.atCompletion << " percent " << p.percent;
}

Progress progressOf(const Activity& a)
{
    Progress p;
    p.start = a.currentStart();
    p.finish = a.currentFinish();
    p.started = a.isStarted();
    p.finished = a.isFinished();
    if (p.started)
        p.actualStart = a.actualStart();
    if (p.finished)
        p.actualFinish = a.actualFinish();
    p.duration = a.duration().count;
    p.remaining = a.remainingDuration().count;
    p.atCompletion = a.atCompletionDuration().count;
    p.percent = a.percentComplete();
    return p;
}

void expectSame(const Progress& want, const Progress& got)
{
    EXPECT_EQ(got.start, want.start);
    EXPECT_EQ(got.finish, want.finish);
    EXPECT_EQ(got.started, want.started);
    EXPECT_EQ(got.finished, want.finished);
    EXPECT_EQ(got.actualStart, want.actualStart);
    EXPECT_EQ(got.actualFinish, want.actualFinish);
    EXPECT_EQ(got.duration, want.duration);
    EXPECT_EQ(got.remaining, want.remaining);
    EXPECT_EQ(got.atCompletion, want.atCompletion);
    EXPECT_NEAR(got.percent, want.percent, 0.005);
}

struct Sample {
    Sample() { loaded = ProjectSerializer(project).load(kSample); }
    ActivityManager& schedule() { return *project.activeLayout()->storepoint()->activityManager(); }

    ProjectData project;
    bool loaded = false;
};

// One export format and what it carries.
struct Trip {
    const char* name;
    std::string file;
    std::function<qrvexp::ExportOptions*(Sample&)> options;
    unsigned importFormat;
    // The calendar an activity of the original's calendar works on after
    // the import.
    std::function<std::string(const std::string&)> calendarAfter;
    // Whether the file states each activity's percent complete and the
    // import reads it.
    bool statesShareDone;
    // Which activities' total and free float the file carries: CSV has no
    // column for them, XER leaves them out for finished activities.
    enum Floats { NoFloats, EveryFloat, FloatsOfUnfinished } floats;
    // What of the costs the file carries: XER none, CSV the budget alone
    // (its cost to date is worked out again from the progress).
    enum Costs { NoCosts, Budget, BudgetAndSpent } costs;
};

qrvexp::ExportOptions* prjconvOptions(const ActivityManager& schedule, bool mpx)
{
    // As the export dialog leaves them: every switch on, the base calendar
    // ticked.
    auto* options = mpx ? static_cast<qrvexp::PrjconvExportOptions*>(new qrvexp::MpxExportOptions)
                        : new qrvexp::MsXmlExportOptions;
    options->switches = qrvexp::allSwitches(true);
    const wxString base = wxString::FromUTF8(schedule.getDefaultCalendar()->getName());
    options->calendarNames.insert(base);
    options->baseCalendar = base;
    return options;
}

qrvexp::ExportOptions* prjconvOptions(Sample& sample, bool mpx)
{
    return prjconvOptions(sample.schedule(), mpx);
}

const std::vector<Trip>& trips()
{
    const auto same = [](const std::string& name) { return name; };
    static const std::vector<Trip> all = {
        {"MPX", "river.mpx", [](Sample& s) { return prjconvOptions(s, true); }, qrvimp::ImportMpx,
         [](const std::string&) { return kBase; }, true, Trip::EveryFloat, Trip::BudgetAndSpent},
        {"MS Project XML", "river.xml", [](Sample& s) { return prjconvOptions(s, false); },
         qrvimp::ImportMsXml, same, true, Trip::EveryFloat, Trip::BudgetAndSpent},
        {"CSV", "river.csv",
         [](Sample&) {
             auto* options = new qrvexp::CsvExportOptions;
             options->switches = qrvexp::allSwitches(true);
             return static_cast<qrvexp::ExportOptions*>(options);
         },
         qrvimp::ImportCsv, [](const std::string&) { return std::string("5 Day"); }, false,
         Trip::NoFloats, Trip::Budget},
        {"XER", "river.xer", [](Sample&) { return new qrvexp::XerExportOptions; },
         qrvimp::ImportXer, same, false, Trip::FloatsOfUnfinished, Trip::NoCosts},
    };
    return all;
}

// Exports the sample and imports the file into `back`, unscheduled.
void exportAndImport(Sample& sample, const Trip& trip, ImportFixture& back)
{
    ScriptedExportUi exportUi;
    exportUi.path = back.dir.at(trip.file);
    {
        qrvexp::Exporter exporter(&sample.project, &exportUi);
        ASSERT_TRUE(exporter.run(trip.options(sample)));
    }
    back.ui.path = back.dir.at(trip.file);
    // The CSV dialog's answer as it opens on an exported file: the
    // header line passed over, the export's columns.
    back.ui.csvChoice = qrvimp::CsvImportChoice{};
    back.ui.csvChoice->mapping = qrvimp::CsvImportEngine::defaultMapping();
    // No schedule run after the import.
    back.ui.prjconvChoice->scheduleAfterImport = false;
    back.ui.csvChoice->scheduleAfterImport = false;
    const qrvimp::ImportResult result =
        qrvimp::importNewProject(back.project, trip.importFormat, back.ui);
    ASSERT_TRUE(result.success);
    EXPECT_FALSE(result.scheduleAfterImport);
}

TEST(ImportRoundTrip, EveryFormatBringsBackProgressAndDurationAtCompletion)
{
    Sample sample;
    ASSERT_TRUE(sample.loaded);
    std::vector<const Activity*> originals;
    sample.schedule().listActivities(originals, true);
    ASSERT_FALSE(originals.empty());

    // The oracle holds for the original: what a started or finished
    // activity took is the work between its dates on its calendar, and one
    // not started has its duration still to do.
    int started = 0, finished = 0;
    for (const Activity* a : originals) {
        SCOPED_TRACE(a->getId());
        if (a->isMilestoneOrFlag())
            continue;
        const std::string calendar = sample.schedule().calendarOf(a)->getName();
        if (a->isNotStarted())
            EXPECT_EQ(a->atCompletionDuration().count, a->duration().count);
        else
            EXPECT_EQ(a->atCompletionDuration().count,
                      workDays(calendar, a->currentStart(), a->currentFinish()));
        finished += a->isFinished();
        started += a->isStarted() && !a->isFinished();
    }
    EXPECT_GT(finished, 0);
    EXPECT_GT(started, 0);

    for (const Trip& trip : trips()) {
        SCOPED_TRACE(trip.name);
        ImportFixture back;
        exportAndImport(sample, trip, back);
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(back.schedule().activityCount(), originals.size());
        for (const Activity* a : originals) {
            SCOPED_TRACE(a->getId());
            const Activity* got = back.schedule().findActivity(a->getId());
            ASSERT_NE(got, nullptr);
            const std::string calendar =
                trip.calendarAfter(sample.schedule().calendarOf(a)->getName());
            EXPECT_EQ(back.schedule().calendarOf(got)->getName(), calendar);

            Progress want = progressOf(*a);
            if (a->isMilestoneOrFlag()) {
            } else if (a->isNotStarted()) {
                want.atCompletion = a->duration().count;
            } else if (a->isFinished() || !trip.statesShareDone) {
                want.atCompletion = workDays(calendar, a->currentStart(), a->currentFinish());
            }
            if (a->isStarted() && !a->isFinished() && !a->isMilestoneOrFlag())
                want.percent = want.atCompletion == 0
                                   ? 0.0
                                   : std::max(0.0, 100.0 * (want.atCompletion - want.remaining) /
                                                       want.atCompletion);
            expectSame(want, progressOf(*got));
            // The floats the file carries, as the schedule it was written
            // from left them: what the table shows and the chart colours
            // critical until the next run.
            if (trip.floats == Trip::EveryFloat ||
                (trip.floats == Trip::FloatsOfUnfinished && !a->isFinished())) {
                EXPECT_EQ(got->totalFloat(), a->totalFloat());
                EXPECT_EQ(got->freeFloat(), a->freeFloat());
            }
            if (trip.costs != Trip::NoCosts)
                EXPECT_EQ(got->totalCost(), a->totalCost());
            // MPX writes amounts to the cent.
            if (trip.costs == Trip::BudgetAndSpent)
                EXPECT_NEAR(got->billed(), a->billed(), 0.005);
        }
    }
}

// The two activities of the report, worked by hand. A1040 "Fabricate and
// deliver structural steel", on "6 Day" (Sundays off), finished 22 March
// to 25 April 2025: 35 days less 5 Sundays is 30 days; on a Monday to
// Friday week the same dates hold 25 work days (no holiday falls between).
// A1140 "Erect structural steel", on "6 Day", started 1 May, 7 days left,
// to 19 May 2025: 19 days less the Sundays 4, 11 and 18 May are 16 days,
// 9 of them done (56.25%); on a Monday to Friday week 13 days, 6 of them
// done (46.15%).
TEST(ImportRoundTrip, TheStructuralSteelWorkByHand)
{
    Sample sample;
    ASSERT_TRUE(sample.loaded);
    struct Want {
        int fabricateAtCompletion;
        int erectAtCompletion;
        double erectPercent;
    };
    const std::map<std::string, Want> wants = {{"MPX", {25, 16, 56.25}},
                                               {"MS Project XML", {30, 16, 56.25}},
                                               {"CSV", {25, 13, 600.0 / 13}},
                                               {"XER", {30, 16, 56.25}}};
    for (const Trip& trip : trips()) {
        SCOPED_TRACE(trip.name);
        ImportFixture back;
        exportAndImport(sample, trip, back);
        if (::testing::Test::HasFatalFailure())
            return;
        const Want& want = wants.at(trip.name);
        const Activity& fabricate = back.activity("A1040");
        EXPECT_TRUE(fabricate.isFinished());
        EXPECT_EQ(fabricate.atCompletionDuration(),
                  schedule::BaseSpan(want.fabricateAtCompletion, schedule::Day));
        EXPECT_EQ(fabricate.percentComplete(), 100.0);
        EXPECT_EQ(fabricate.currentStart(), ptime(date(2025, 3, 22)));
        EXPECT_EQ(fabricate.currentFinish(), ptime(date(2025, 4, 26)));

        const Activity& erect = back.activity("A1140");
        EXPECT_TRUE(erect.isStarted());
        EXPECT_FALSE(erect.isFinished());
        EXPECT_EQ(erect.actualStart(), ptime(date(2025, 5, 1)));
        EXPECT_EQ(erect.currentFinish(), ptime(date(2025, 5, 20)));
        EXPECT_EQ(erect.duration(), schedule::BaseSpan(12, schedule::Day));
        EXPECT_EQ(erect.remainingDuration(), schedule::BaseSpan(7, schedule::Day));
        EXPECT_EQ(erect.atCompletionDuration(),
                  schedule::BaseSpan(want.erectAtCompletion, schedule::Day));
        EXPECT_NEAR(erect.percentComplete(), want.erectPercent, 0.005);
        // Its budget of 186000, of which the sample has billed 104625
        // (56.25%); XER carries no costs.
        if (trip.costs != Trip::NoCosts)
            EXPECT_EQ(erect.totalCost(), 186000.0);
        if (trip.costs == Trip::BudgetAndSpent)
            EXPECT_EQ(erect.billed(), 104625.0);
    }
}

// The records of an MPX text: each line's fields, a quoted field (which
// holds no line break here) without its quotes.
std::vector<std::vector<std::string>> mpxRecords(const std::string& text)
{
    std::vector<std::vector<std::string>> records;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                fields.emplace_back();
            else
                fields.back() += c;
        }
        records.push_back(fields);
    }
    return records;
}

// A project typed in and never scheduled has no early dates and so no
// floats to state: its MPX and MS Project XML files carry no slack, and
// the activities come back with the floats a schedule run gives them,
// not a float of 0 that would colour every bar critical, nor a new
// activity's single day that would call none critical. Survey and Design,
// one after the other, end with Friday 7 March; Permit, a day from Monday
// 3 March, could end four work days later.
TEST(ImportRoundTrip, AnUnscheduledProjectComesBackWithTheFloatsOfASchedule)
{
    ProjectData original;
    original.createStorepoint("Storepoint 1", false);
    Storepoint& storepoint = *original.activeLayout()->storepoint();
    ActivityManager& schedule = *storepoint.activityManager();
    const auto calendars = createDefaultCalendars();
    for (const auto& calendar : calendars)
        schedule.addCalendar(calendar);
    schedule.setDefaultCalendar(calendars.front());
    storepoint.setProjectStart(ptime(date(2025, 3, 3)));
    storepoint.dataDate = ptime(date(2025, 3, 3));
    // Monday 3 March: Survey 2 days, Design 3 days from Wednesday 5 March.
    const struct {
        const char* id;
        int days;
        date start;
        date finish;
        int totalFloat;
    } typed[] = {{"A10", 2, date(2025, 3, 3), date(2025, 3, 5), 0},
                 {"A20", 3, date(2025, 3, 5), date(2025, 3, 8), 0},
                 {"A30", 1, date(2025, 3, 3), date(2025, 3, 4), 4}};
    for (const auto& t : typed) {
        Activity a(t.id, schedule::Day);
        a.setDuration(schedule::BaseSpan(t.days, schedule::Day));
        a.setCurrentStart(ptime(t.start));
        a.setCurrentFinish(ptime(t.finish));
        ASSERT_TRUE(schedule.addActivity(a));
    }
    Relationship link(schedule.findActivity("A10"), schedule.findActivity("A20"));
    link.setType(Relationship::FinishToStart);
    ASSERT_EQ(schedule.relate(link, true), ActivityManager::RelateAdded);
    for (const char* id : {"A10", "A20", "A30"}) {
        ASSERT_TRUE(schedule.findActivity(id)->earlyFinish().is_not_a_date_time());
        ASSERT_EQ(schedule.findActivity(id)->totalFloat(), schedule::BaseSpan(1, schedule::Day));
    }

    for (const bool mpx : {true, false}) {
        SCOPED_TRACE(mpx ? "MPX" : "MS Project XML");
        ImportFixture back;
        const std::string file = mpx ? "typed.mpx" : "typed.xml";
        ScriptedExportUi exportUi;
        exportUi.path = back.dir.at(file);
        {
            qrvexp::Exporter exporter(&original, &exportUi);
            ASSERT_TRUE(exporter.run(prjconvOptions(schedule, mpx)));
        }
        std::ifstream in(back.dir.path() + "/" + file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        if (mpx) {
            // The task table names the slack columns; every task leaves
            // them empty.
            const std::vector<std::vector<std::string>> records = mpxRecords(text);
            std::size_t freeAt = 0, totalAt = 0;
            int tasks = 0;
            for (const auto& record : records) {
                if (record[0] == "60") {
                    freeAt = std::size_t(std::find(record.begin(), record.end(), "Free Slack") -
                                         record.begin());
                    totalAt = std::size_t(std::find(record.begin(), record.end(), "Total Slack") -
                                          record.begin());
                    ASSERT_LT(totalAt, record.size());
                } else if (record[0] == "70") {
                    ++tasks;
                    ASSERT_GT(freeAt, 0u);
                    ASSERT_LT(totalAt, record.size());
                    EXPECT_EQ(record[freeAt], "");
                    EXPECT_EQ(record[totalAt], "");
                }
            }
            EXPECT_EQ(tasks, 3);
        } else {
            EXPECT_NE(text.find("<Task>"), std::string::npos);
            EXPECT_EQ(text.find("<FreeSlack>"), std::string::npos);
            EXPECT_EQ(text.find("<TotalSlack>"), std::string::npos);
        }

        back.ui.path = back.dir.at(file);
        back.ui.prjconvChoice->scheduleAfterImport = false;
        ASSERT_TRUE(qrvimp::importNewProject(back.project,
                                             mpx ? qrvimp::ImportMpx : qrvimp::ImportMsXml, back.ui)
                        .success);
        for (const auto& t : typed) {
            SCOPED_TRACE(t.id);
            const Activity& got = back.activity(t.id);
            EXPECT_EQ(got.totalFloat(), schedule::BaseSpan(t.totalFloat, schedule::Day));
            EXPECT_EQ(got.freeFloat(), schedule::BaseSpan(t.totalFloat, schedule::Day));
            EXPECT_EQ(back.project.activeLayout()->isCritical(got), t.totalFloat == 0);
            EXPECT_EQ(got.currentStart(), ptime(t.start));
            EXPECT_EQ(got.currentFinish(), ptime(t.finish));
        }
    }
}

}  // namespace importroundtriptest
