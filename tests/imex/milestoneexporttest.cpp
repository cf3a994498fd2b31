// Milestones in every export: one moment, written as both the start and the
// finish, early, late and actual; and back through every import that reads
// the format, at the moment it left.
//
// The schedule, on "5 Day" (Saturdays and Sundays off), data date Monday
// 10 June 2024:
//   MS  start milestone, not started: early Friday 7 June 00:00 (where
//       Friday's work starts), late Monday 10 June 00:00, float 1 day
//       (Friday 7).
//   MF  finish milestone, not started: early Saturday 8 June 00:00 (where
//       Friday's work ends, shown as Friday 7), late Tuesday 11 June 00:00
//       (the end of Monday 10), float 1 day (Monday 10).
//   DS  start milestone, done on Monday 3 June (00:00).
//   DF  finish milestone, done at the end of Tuesday 4 June (Wednesday 5
//       00:00).
// A file gives each its day, with the time of day where the format writes
// one: a start at the start of the day's work (08:00), a finish at its end
// (17:00), a start milestone at 08:00 and a finish milestone at 17:00 for
// both ends. So MS is Friday 7 June 08:00 early and Monday 10 June 08:00
// late; MF Friday 7 June 17:00 early and Monday 10 June 17:00 late; DS
// Monday 3 June 08:00; DF Tuesday 4 June 17:00.
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "exportfixture.h"
#include "imex/csvimportengine.h"
#include "imex/exportoptions.h"
#include "imex/sdefexportengine.h"
#include "importfixture.h"
#include "layout/column.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/defaultcalendars.h"
#include "model/storepoint.h"

namespace milestoneexporttest {

using boost::posix_time::ptime;
using namespace imextest;

namespace {

schedule::BaseSpan days(int n)
{
    return schedule::BaseSpan(n, schedule::Day);
}

// What each milestone is, and what a file shows of it.
struct Milestone {
    const char* id;
    Activity::Type type;
    ptime at, late;
    bool done;
    int totalFloat;
};

const Milestone kMilestones[] = {
    {"MS", Activity::StartMilestone, at(2024, 6, 7), at(2024, 6, 10), false, 1},
    {"MF", Activity::FinishMilestone, at(2024, 6, 8), at(2024, 6, 11), false, 1},
    {"DS", Activity::StartMilestone, at(2024, 6, 3), at(2024, 6, 3), true, 0},
    {"DF", Activity::FinishMilestone, at(2024, 6, 5), at(2024, 6, 5), true, 0},
};

void buildMilestones(ExportFixture& f)
{
    Storepoint& sp = f.storepoint();
    ActivityManager& s = f.schedule();
    sp.setProjectStart(at(2024, 6, 3));
    sp.dataDate = sp.proposedDataDate = at(2024, 6, 10);
    const auto calendars = createDefaultCalendars();
    for (const auto& c : calendars)
        s.addCalendar(c);
    s.setDefaultCalendar(calendars[0]);
    for (const Milestone& m : kMilestones) {
        Activity a(m.id, schedule::Day);
        a.setDescription(m.id);
        a.setType(m.type);
        // A milestone's ends move together: either sets both.
        a.setCurrentStart(m.at);
        a.setEarlyStart(m.at);
        a.setLateStart(m.late);
        if (m.done)
            a.setActualStart(m.at);
        a.setTotalFloat(days(m.totalFloat));
        a.setFreeFloat(days(m.totalFloat));
        s.addActivity(a);
    }
}

qrvexp::ExportOptions* optionsFor(unsigned importFormat)
{
    switch (importFormat) {
        case qrvimp::ImportMpx:
        case qrvimp::ImportMsXml: {
            auto* o = importFormat == qrvimp::ImportMpx
                          ? static_cast<qrvexp::PrjconvExportOptions*>(new qrvexp::MpxExportOptions)
                          : new qrvexp::MsXmlExportOptions;
            o->switches = qrvexp::allSwitches(true);
            o->calendarNames.insert("5 Day");
            o->baseCalendar = "5 Day";
            return o;
        }
        case qrvimp::ImportCsv: {
            auto* o = new qrvexp::CsvExportOptions;
            o->switches = qrvexp::allSwitches(true);
            return o;
        }
        default:
            return new qrvexp::XerExportOptions;
    }
}

std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The values of each activity's row, by column name (MPX by field number),
// of an exported file.
using Rows = std::map<std::string, std::map<std::string, std::string>>;

Rows mpxRows(const std::string& text)
{
    Rows rows;
    std::vector<std::string> numbers;
    for (const std::string& line : linesOf(text)) {
        const std::vector<std::string> fields = split(line, ',');
        if (fields.empty())
            continue;
        if (fields[0] == "61")
            numbers.assign(fields.begin() + 1, fields.end());
        if (fields[0] != "70")
            continue;
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < numbers.size() && i + 1 < fields.size(); ++i)
            row[numbers[i]] = fields[i + 1];
        rows[row["1"]] = row;
    }
    return rows;
}

Rows xmlRows(const std::string& text)
{
    Rows rows;
    for (std::size_t at = text.find("<Task>"); at != std::string::npos;
         at = text.find("<Task>", at + 1)) {
        const std::string task = text.substr(at, text.find("</Task>", at) - at);
        std::map<std::string, std::string> row;
        for (const char* name : {"Name", "Start", "Finish", "EarlyStart", "EarlyFinish",
                                 "LateStart", "LateFinish", "ActualStart", "ActualFinish"}) {
            const std::string open = std::string("<") + name + ">";
            const std::size_t from = task.find(open);
            if (from != std::string::npos)
                row[name] =
                    task.substr(from + open.size(), task.find("</", from) - from - open.size());
        }
        rows[row["Name"]] = row;
    }
    return rows;
}

Rows tableRows(const std::string& text, char separator, const std::string& fieldLine,
               const std::string& rowLine, const std::string& idColumn)
{
    Rows rows;
    std::vector<std::string> names;
    bool inTable = fieldLine.empty();
    for (const std::string& line : linesOf(text)) {
        std::vector<std::string> fields = split(line, separator);
        if (fields.empty())
            continue;
        if (!fieldLine.empty() && fields[0] == "%T") {
            inTable = fields.size() > 1 && fields[1] == "TASK";
            continue;
        }
        if (!inTable)
            continue;
        if (names.empty() || (!fieldLine.empty() && fields[0] == fieldLine)) {
            names = fields;
            continue;
        }
        if (!rowLine.empty() && fields[0] != rowLine)
            continue;
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i)
            row[names[i]] = fields[i];
        rows[row[idColumn]] = row;
    }
    return rows;
}

// What a file must show of one milestone: column names and the value of
// each for MS, MF, DS and DF.
struct Shown {
    std::vector<std::string> columns;
    const char* ms;
    const char* mf;
    const char* ds;
    const char* df;
};

void expectShown(const Rows& rows, const std::vector<Shown>& wants)
{
    for (const Shown& want : wants)
        for (const char* id : {"MS", "MF", "DS", "DF"}) {
            const char* value = id == std::string("MS")   ? want.ms
                                : id == std::string("MF") ? want.mf
                                : id == std::string("DS") ? want.ds
                                                          : want.df;
            ASSERT_TRUE(rows.count(id)) << id;
            for (const std::string& column : want.columns) {
                const auto found = rows.at(id).find(column);
                EXPECT_EQ(found == rows.at(id).end() ? "<none>" : found->second, value)
                    << id << ": " << column;
            }
        }
}

}  // namespace

// Each format writes every milestone's start and finish at its one moment,
// and its late dates likewise; a finished one its actual start and finish.
TEST(MilestoneExport, EveryFormatWritesAMilestoneAtItsOneMoment)
{
    ExportFixture f(true);
    buildMilestones(f);
    {
        SCOPED_TRACE("MPX");
        ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportMpx), "plan.mpx"));
        // Fields 52, 53 early, 54, 55 late, 58, 59 actual start and finish.
        expectShown(mpxRows(f.read("plan.mpx")),
                    {{{"52", "53"}, "6/7/2024", "6/7/2024", "6/3/2024", "6/4/2024"},
                     {{"54", "55"}, "6/10/2024", "6/10/2024", "6/3/2024", "6/4/2024"},
                     {{"58", "59"}, "", "", "6/3/2024", "6/4/2024"}});
    }
    {
        SCOPED_TRACE("MS Project XML");
        ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportMsXml), "plan.xml"));
        const Rows rows = xmlRows(f.read("plan.xml"));
        expectShown(rows, {{{"Start", "Finish", "EarlyStart", "EarlyFinish"},
                            "2024-06-07T08:00:00",
                            "2024-06-07T17:00:00",
                            "2024-06-03T08:00:00",
                            "2024-06-04T17:00:00"},
                           {{"LateStart", "LateFinish"},
                            "2024-06-10T08:00:00",
                            "2024-06-10T17:00:00",
                            "2024-06-03T08:00:00",
                            "2024-06-04T17:00:00"}});
        expectShown(rows, {{{"ActualStart", "ActualFinish"},
                            "<none>",
                            "<none>",
                            "2024-06-03T08:00:00",
                            "2024-06-04T17:00:00"}});
    }
    {
        SCOPED_TRACE("XER");
        ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportXer), "plan.xer"));
        // A finished activity has no early, remaining or late dates.
        const Rows rows = tableRows(f.read("plan.xer"), '\t', "%F", "%R", "task_code");
        expectShown(
            rows,
            {{{"early_start_date", "early_end_date", "restart_date", "reend_date"},
              "2024-06-07 08:00",
              "2024-06-07 17:00",
              "",
              ""},
             {{"late_start_date", "late_end_date"}, "2024-06-10 08:00", "2024-06-10 17:00", "", ""},
             {{"act_start_date", "act_end_date"}, "", "", "2024-06-03 08:00", "2024-06-04 17:00"}});
        expectShown(rows, {{{"target_start_date", "target_end_date"},
                            "2024-06-07 08:00",
                            "2024-06-07 17:00",
                            "2024-06-03 08:00",
                            "2024-06-04 17:00"}});
    }
    {
        SCOPED_TRACE("CSV");
        ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportCsv), "plan.csv"));
        expectShown(
            tableRows(f.read("plan.csv"), ',', "", "", "Activity ID"),
            {{{"Start Date", "Finish Date"}, "06/07/24", "06/07/24", "06/03/24", "06/04/24"}});
    }
    {
        SCOPED_TRACE("SDEF");
        auto* options = new qrvexp::SdefExportOptions;
        const std::string text = qrvexp::SdefExportEngine(&f.project, options).fileText();
        // PROG: the actual start and finish, the remaining duration, three
        // amounts, the early start and finish, the late start and finish,
        // the float's sign and size.
        std::map<std::string, std::vector<std::string>> progress;
        for (const std::string& line : linesOf(text)) {
            std::stringstream in(line);
            std::vector<std::string> words;
            for (std::string word; in >> word;)
                words.push_back(word);
            if (words.size() > 1 && words[0] == "PROG")
                progress[words[1]] = std::vector<std::string>(words.begin() + 2, words.end());
        }
        const std::vector<std::string> notStarted = {"0", "0.00", "0.00", "0.00"};
        const auto open = [&](const char* early, const char* late) {
            std::vector<std::string> words = notStarted;
            words.insert(words.end(), {early, early, late, late, "+", "1"});
            return words;
        };
        const auto done = [&](const char* day) {
            std::vector<std::string> words = {day, day};
            words.insert(words.end(), notStarted.begin(), notStarted.end());
            return words;
        };
        EXPECT_EQ(progress["MS"], open("07Jun24", "10Jun24"));
        EXPECT_EQ(progress["MF"], open("07Jun24", "10Jun24"));
        EXPECT_EQ(progress["DS"], done("03Jun24"));
        EXPECT_EQ(progress["DF"], done("04Jun24"));
    }
}

// A task of no length (a duration of no whole day, after a schedule run)
// is one moment too, at its start: Tuesday 11 June (00:00) is written as
// its start and its finish, never a finish on the Monday before. Its late
// moment is one as well: NL's is its early one (no float), NF's the start
// of Thursday 13 June, two work days (Tuesday, Wednesday) later.
void addTaskOfNoLength(ExportFixture& f, const char* id = "NL", ptime late = at(2024, 6, 11),
                       int totalFloat = 0)
{
    Activity task(id, schedule::Day);
    task.setDescription(id);
    task.setDuration(days(0));
    task.setCurrentStart(at(2024, 6, 11));
    task.setCurrentFinish(at(2024, 6, 11));
    task.setEarlyStart(at(2024, 6, 11));
    task.setEarlyFinish(at(2024, 6, 11));
    task.setLateStart(late);
    task.setLateFinish(late);
    task.setTotalFloat(days(totalFloat));
    f.schedule().addActivity(task);
}

TEST(MilestoneExport, ATaskOfNoLengthIsWrittenAtItsStart)
{
    ExportFixture f(true);
    buildMilestones(f);
    addTaskOfNoLength(f);

    ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportMpx), "plan.mpx"));
    const Rows mpx = mpxRows(f.read("plan.mpx"));
    for (const char* field : {"52", "53", "54", "55"})
        EXPECT_EQ(mpx.at("NL").at(field), "6/11/2024") << field;
    ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportXer), "plan.xer"));
    const Rows xer = tableRows(f.read("plan.xer"), '\t', "%F", "%R", "task_code");
    for (const char* column :
         {"early_start_date", "early_end_date", "late_start_date", "late_end_date"})
        EXPECT_EQ(xer.at("NL").at(column), "2024-06-11 08:00") << column;
    ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportCsv), "plan.csv"));
    const Rows csv = tableRows(f.read("plan.csv"), ',', "", "", "Activity ID");
    EXPECT_EQ(csv.at("NL").at("Start Date"), "06/11/24");
    EXPECT_EQ(csv.at("NL").at("Finish Date"), "06/11/24");
}

// Exported and imported again without a schedule run, every milestone
// stands where it stood: its moment, its late moment where the format
// carries late dates or the float, its progress. So does a task of no
// length where the format keeps it a task (XER, CSV), not a day longer.
TEST(MilestoneExport, EveryFormatBringsAMilestoneBackToItsMoment)
{
    ExportFixture f(true);
    buildMilestones(f);
    addTaskOfNoLength(f);
    addTaskOfNoLength(f, "NF", at(2024, 6, 13), 2);
    const struct {
        const char* name;
        unsigned format;
        const char* file;
        bool lateDates, floats;
    } trips[] = {
        {"MPX", qrvimp::ImportMpx, "plan.mpx", true, true},
        {"MS Project XML", qrvimp::ImportMsXml, "plan.xml", true, true},
        {"XER", qrvimp::ImportXer, "plan.xer", false, true},
        {"CSV", qrvimp::ImportCsv, "plan.csv", false, false},
    };
    for (const auto& trip : trips) {
        SCOPED_TRACE(trip.name);
        ASSERT_TRUE(f.exportTo(optionsFor(trip.format), trip.file));
        ImportFixture back;
        back.ui.path = f.path(trip.file);
        back.ui.csvChoice = qrvimp::CsvImportChoice{};
        back.ui.csvChoice->mapping = qrvimp::CsvImportEngine::defaultMapping();
        back.ui.csvChoice->scheduleAfterImport = false;
        back.ui.prjconvChoice->scheduleAfterImport = false;
        ASSERT_TRUE(qrvimp::importNewProject(back.project, trip.format, back.ui).success);
        for (const Milestone& m : kMilestones) {
            SCOPED_TRACE(m.id);
            const Activity& a = back.activity(m.id);
            EXPECT_EQ(a.getType(), m.type);
            EXPECT_EQ(a.currentStart(), m.at);
            EXPECT_EQ(a.currentFinish(), m.at);
            EXPECT_EQ(a.isFinished(), m.done);
            if (m.done) {
                EXPECT_EQ(a.actualStart(), m.at);
                EXPECT_EQ(a.actualFinish(), m.at);
            }
            if (trip.lateDates) {
                EXPECT_EQ(a.lateStart(), m.late);
                EXPECT_EQ(a.lateFinish(), m.late);
            }
            if (trip.floats && !m.done)
                EXPECT_EQ(a.totalFloat(), days(m.totalFloat));
        }
        // MPX and MS Project XML read a task of no duration as a finish
        // milestone: it comes back as one.
        if (trip.format == qrvimp::ImportMpx || trip.format == qrvimp::ImportMsXml)
            continue;
        for (const auto& [id, totalFloat] : {std::pair("NL", 0), std::pair("NF", 2)}) {
            SCOPED_TRACE(id);
            const Activity& task = back.activity(id);
            EXPECT_EQ(task.currentStart(), at(2024, 6, 11)) << "the task of no length";
            EXPECT_EQ(task.currentFinish(), at(2024, 6, 11)) << "the task of no length";
            // Its float runs from that moment to its late one, not to the
            // end of the late day.
            if (trip.floats)
                EXPECT_EQ(task.totalFloat(), days(totalFloat));
        }
    }
}

// A finish milestone where Monday's work starts after a weekend (MW,
// Monday 10 June 00:00, the data date, not reached) ends no work: the
// table names it Monday 10 June, not Sunday 9, and so does every file, at
// the start of that day's work: MPX 6/10/2024, MS Project XML and XER
// Monday 08:00 as its start and its finish, early and late, CSV 06/10/24,
// SDEF 10Jun24. Read back by each import, the table names it Monday 10
// June again.
TEST(MilestoneExport, AFinishMilestoneWhereMondaysWorkStartsIsOnMondayInEveryFile)
{
    ExportFixture f(true);
    buildMilestones(f);
    Activity mw("MW", schedule::Day);
    mw.setDescription("MW");
    mw.setType(Activity::FinishMilestone);
    mw.setCurrentStart(at(2024, 6, 10));
    mw.setEarlyStart(at(2024, 6, 10));
    mw.setLateStart(at(2024, 6, 10));
    mw.setTotalFloat(days(0));
    mw.setFreeFloat(days(0));
    f.schedule().addActivity(mw);
    const LayoutData& layout = *f.project.activeLayout();
    EXPECT_EQ(layout.tableManager()
                  .cellText(Column(ColumnKind::CurrentFinish), layout.getStorepoint(),
                            *f.activity("MW"))
                  .text,
              "06/10/24");

    ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportMpx), "plan.mpx"));
    const Rows mpx = mpxRows(f.read("plan.mpx"));
    for (const char* field : {"52", "53", "54", "55"})
        EXPECT_EQ(mpx.at("MW").at(field), "6/10/2024") << field;
    ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportMsXml), "plan.xml"));
    const Rows xml = xmlRows(f.read("plan.xml"));
    for (const char* column :
         {"Start", "Finish", "EarlyStart", "EarlyFinish", "LateStart", "LateFinish"})
        EXPECT_EQ(xml.at("MW").at(column), "2024-06-10T08:00:00") << column;
    ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportXer), "plan.xer"));
    const Rows xer = tableRows(f.read("plan.xer"), '\t', "%F", "%R", "task_code");
    for (const char* column : {"early_start_date", "early_end_date", "late_start_date",
                               "late_end_date", "target_start_date", "target_end_date"})
        EXPECT_EQ(xer.at("MW").at(column), "2024-06-10 08:00") << column;
    ASSERT_TRUE(f.exportTo(optionsFor(qrvimp::ImportCsv), "plan.csv"));
    const Rows csv = tableRows(f.read("plan.csv"), ',', "", "", "Activity ID");
    EXPECT_EQ(csv.at("MW").at("Start Date"), "06/10/24");
    EXPECT_EQ(csv.at("MW").at("Finish Date"), "06/10/24");
    const std::string sdef =
        qrvexp::SdefExportEngine(&f.project, new qrvexp::SdefExportOptions).fileText();
    // PROG: the remaining duration and three amounts, then the early start
    // and finish and the late start and finish.
    std::vector<std::string> progress;
    for (const std::string& line : linesOf(sdef)) {
        std::stringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        if (words.size() > 9 && words[0] == "PROG" && words[1] == "MW")
            progress.assign(words.begin() + 6, words.begin() + 10);
    }
    EXPECT_EQ(progress, std::vector<std::string>(4, "10Jun24"));

    const struct {
        const char* name;
        unsigned format;
        const char* file;
    } trips[] = {
        {"MPX", qrvimp::ImportMpx, "plan.mpx"},
        {"MS Project XML", qrvimp::ImportMsXml, "plan.xml"},
        {"XER", qrvimp::ImportXer, "plan.xer"},
        {"CSV", qrvimp::ImportCsv, "plan.csv"},
    };
    for (const auto& trip : trips) {
        SCOPED_TRACE(trip.name);
        ImportFixture back;
        back.ui.path = f.path(trip.file);
        back.ui.csvChoice = qrvimp::CsvImportChoice{};
        back.ui.csvChoice->mapping = qrvimp::CsvImportEngine::defaultMapping();
        back.ui.csvChoice->scheduleAfterImport = false;
        back.ui.prjconvChoice->scheduleAfterImport = false;
        ASSERT_TRUE(qrvimp::importNewProject(back.project, trip.format, back.ui).success);
        EXPECT_EQ(back.activity("MW").getType(), Activity::FinishMilestone);
        EXPECT_EQ(back.cell("MW", ColumnKind::CurrentFinish), "06/10/24");
    }
}

}  // namespace milestoneexporttest
