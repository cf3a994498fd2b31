// Files that hold nothing an import needs: a file of another kind chosen
// for a text format, text without a record, a file cut before the table
// the import needs. Each format says so in its error box, shows none of
// its dialogs and makes no project; a file holding some records still
// imports.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.h"
#include "exportfixture.h"
#include "imex/csvimportengine.h"
#include "imex/exportoptions.h"
#include "imex/textfile.h"
#include "importfixture.h"
#include "layout/layoutdata.h"
#include "model/defaultcalendars.h"
#include "model/storepoint.h"
#include "testenv.h"

namespace nothingtoimporttest {

using namespace imextest;

namespace {

// The first bytes of a PNG image and a run of its data: the signature's
// line feeds make the first NUL stand in line 3.
std::string pngBytes()
{
    static const char head[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
    std::string bytes(head, sizeof head - 1);
    for (int i = 0; i < 600; ++i)
        bytes += char((i * 37 + 11) % 256);
    return bytes;
}

// Text saved as UTF-16 (little-endian, with its byte order mark).
std::string utf16(const std::string& text)
{
    std::string bytes("\xFF\xFE");
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Bytes without a NUL, a tenth of them control characters no text holds.
std::string controlJunk()
{
    std::string bytes;
    for (int i = 0; i < 400; ++i)
        bytes += i % 10 == 3 ? char(0x02) : char('a' + i % 26);
    return bytes;
}

// The file `name` of tests/data/imex up to (not including) the first
// `marker`.
std::string cutBefore(const std::string& name, const std::string& marker)
{
    const std::string whole = goldenFile(name);
    const std::size_t at = whole.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    return whole.substr(0, at);
}

const char kMpxHeader[] =
    "MPX,Microsoft Project for Windows,4.0,ANSI\n"
    "10,$,1,2,\",\",.\n"
    "11,2,0,2,8,40,$0.00/h,$0.00/h,1,0\n"
    "12,0,0,480,/,:,AM,PM,0,0\n"
    "20,Standard,0,1,1,1,1,1,0\n"
    "30,Office Move,Acme,Jane Doe,Standard,1/2/12,1/20/12,0,1/2/12\n";

const char kXmlHead[] =
    "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
    "<StartDate>2012-01-02T08:00:00</StartDate>";

const char kNotText[] =
    "holds binary data. It may be an image, an archive, a program or text saved as UTF-16; "
    "nothing was imported.";

struct Case {
    const char* what;
    unsigned format;
    const char* file;
    std::string bytes;
    const char* caption;
    // The whole message, or its start where it ends with the parser's
    // words.
    std::string message;
    bool wholeMessage = true;
};

const char kMpxResources[] = "40,ID,Name,Unique ID\n50,1,Crane,1\n50,2,Crew,2\n";

std::vector<Case> refusals()
{
    const std::string nothing =
        "The file holds no tasks and no calendars, so there is nothing "
        "to import.";
    const std::string notText = std::string(" ") + kNotText;
    return {
        {"CSV: an image", qrvimp::ImportCsv, "plan.csv", pngBytes(), "Import Error",
         "Import failure: The file is not a text file: line 3" + notText},
        {"CSV: text saved as UTF-16", qrvimp::ImportCsv, "plan.csv", utf16("ID,Name\r\n10,Dig\r\n"),
         "Import Error", "Import failure: The file is not a text file: line 1" + notText},
        {"CSV: control characters without a NUL", qrvimp::ImportCsv, "plan.csv",
         "ID,Name\n10,Dig\n" + controlJunk(), "Import Error",
         "Import failure: The file is not a text file: line 3" + notText},
        {"XER: an image", qrvimp::ImportXer, "plan.xer", pngBytes(), "Import Error",
         "Import failure: The file is not a text file: line 3" + notText},
        {"XER: the header, then an image", qrvimp::ImportXer, "plan.xer",
         "ERMHDR\t8.0\r\n%T\tTASK\r\n" + pngBytes(), "Import Error",
         "Import failure: The file is not a text file: line 5" + notText},
        {"XER: resources alone", qrvimp::ImportXer, "plan.xer",
         XerText().table("RSRC", {"rsrc_id", "rsrc_name"}).row({"1", "Crane"}).text(),
         "Import Error",
         "Import failure: The file holds no TASK table, so no activities, and no calendars, "
         "activity codes or WBS either: there is nothing to import. A file cut short may end "
         "before its tables"},
        {"XER: a TASK table without rows, and nothing else", qrvimp::ImportXer, "plan.xer",
         XerText().table("TASK", {"task_id", "task_code"}).text(), "Import Error",
         "Import failure: The TASK table of the file holds no activities, and the file holds no "
         "calendars, activity codes or WBS either: there is nothing to import"},
        {"MPX: an image", qrvimp::ImportMpx, "plan.mpx", pngBytes(), "MPX Import Error",
         "The file is not a text file: line 3" + notText},
        {"MPX: the header line alone", qrvimp::ImportMpx, "plan.mpx",
         "MPX,Microsoft Project for Windows,4.0,ANSI\n", "MPX Import Error", nothing},
        {"MPX: resources alone", qrvimp::ImportMpx, "plan.mpx",
         std::string("MPX,Microsoft Project for Windows,4.0,ANSI\n") + kMpxResources,
         "MPX Import Error",
         "The file holds no tasks and no calendars, only resources, which are not imported: "
         "there is nothing to import."},
        {"XML: an image", qrvimp::ImportMsXml, "plan.xml", pngBytes(), "Microsoft XML Import Error",
         "The file is not a text file: line 3" + notText},
        {"XML: a document of another kind", qrvimp::ImportMsXml, "plan.xml",
         "<?xml version=\"1.0\"?>\n<html><body><p>Minutes</p></body></html>\n",
         "Microsoft XML Import Error",
         "The file is an XML document but no MS Project XML file: its root element is <html>, "
         "where an MS Project XML file has <Project>."},
        {"XML: the project's summary task alone", qrvimp::ImportMsXml, "plan.xml",
         std::string(kXmlHead) +
             "<Tasks><Task><UID>0</UID><ID>0</ID><Name>Plan</Name></Task></Tasks></Project>\n",
         "Microsoft XML Import Error", nothing},
        {"XML: cut before its tasks", qrvimp::ImportMsXml, "plan.xml",
         cutBefore("annex.xml", "<Tasks>"), "Microsoft XML Import Error",
         "The file ends inside its XML document (at line ", false},
    };
}

}  // namespace

TEST(TextFile, TheLineThatShowsAFileIsNoText)
{
    std::string stray(300, 'x');
    stray[150] = '\x1F';
    std::string twoStrays = "ab\ncd\x01\x02" + std::string(40, 'e');
    const struct {
        const char* what;
        std::string bytes;
        std::optional<std::size_t> line;
    } cases[] = {
        {"empty", "", std::nullopt},
        {"plain text", "ID,Name\r\n10,Dig\r\n", std::nullopt},
        {"a NUL in the second line", std::string("a\nb\0c", 5), 2},
        {"text saved as UTF-16", utf16("ID\n"), 1},
        // Its signature holds two line feeds before the first NUL.
        {"an image", pngBytes(), 3},
        // Tab, vertical tab, form feed, carriage return, SUB, escape and DEL
        // are text: MPX notes break their lines with DEL, and old files end
        // with SUB.
        {"the control characters text holds", "a\tb\vc\fd\r\n\x1b[0m notes\x7Fmore\x1a",
         std::nullopt},
        {"one stray control in 300 bytes", stray, std::nullopt},
        {"one stray control in 3 bytes", "a\x01b", std::nullopt},
        {"two strays in 47 bytes", twoStrays, 2},
        {"control junk after two lines", "ID\nA\n" + controlJunk(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.bytes);
        EXPECT_EQ(qrvimp::binaryLine(in), c.line);
    }

    // Only the first bytes are read: text followed, far on, by a NUL.
    std::string late(qrvimp::kTextSniffBytes, 'a');
    late += std::string(1, '\0');
    std::istringstream in(late);
    EXPECT_EQ(qrvimp::binaryLine(in), std::nullopt);
}

TEST(NothingToImport, EachFormatRefusesAFileThatHoldsNothingItNeeds)
{
    for (const Case& c : refusals()) {
        SCOPED_TRACE(c.what);
        ImportFixture f;
        f.ui.path = f.writeFile(c.file, c.bytes);
        // A question of the XER header, were one asked, would be answered
        // Yes.
        f.notifier.scriptAnswers({wxYES});
        const qrvimp::ImportResult result = qrvimp::importNewProject(f.project, c.format, f.ui);
        EXPECT_FALSE(result.success);
        EXPECT_EQ(f.schedule().activityCount(), 0u);
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_EQ(f.notifier.messages()[0].caption, c.caption);
        if (c.wholeMessage)
            EXPECT_EQ(f.notifier.messages()[0].message, c.message);
        else
            EXPECT_TRUE(f.notifier.messages()[0].message.StartsWith(c.message))
                << f.notifier.messages()[0].message;
        // None of the format's dialogs asked about a file of nothing.
        EXPECT_TRUE(f.ui.csvDialogPaths.empty());
        EXPECT_FALSE(f.ui.dialogShown);
        EXPECT_TRUE(f.ui.confirmed.empty());
        EXPECT_FALSE(f.ui.progressOpen);
    }
}

// A file of calendars, resources or codes but no tasks (a calendar file, a
// resource pool, a project without activities, a file cut short before
// its tasks) brings in what the import takes of it, its calendars, and the
// user is told it holds no tasks. Resources are not imported.
TEST(NothingToImport, AFileWithoutTasksBringsItsCalendarsAndSaysSo)
{
    const wxString noTasks =
        "The file holds no tasks: the project has its calendars and no "
        "activities.";
    const wxString noResources = " The file's resources are not imported.";
    // An MPX file holds its task table (records 60 and 61) even without
    // tasks.
    const wxString noMpxTaskTable =
        " The file ends before the task table an MPX file holds even without tasks: it may be "
        "cut short before its tasks.";
    const wxString noTaskTable =
        "The file holds no TASK table, so no activities (a file cut short may end before that "
        "table): the project has what else the file holds, such as its calendars, and no "
        "activities.";
    const wxString noTaskRows =
        "The TASK table of the file holds no activities: the project "
        "has what else the file holds, such as its calendars, and no "
        "activities.";
    const std::string nightXml =
        std::string(kXmlHead) +
        "<Calendars><Calendar><UID>1</UID><Name>Night</Name><IsBaseCalendar>1</IsBaseCalendar>"
        "</Calendar></Calendars>";
    XerText nightXer;
    nightXer.table("CALENDAR", {"clndr_id", "default_flag", "clndr_name"}).row({"1", "Y", "Night"});
    XerText poolXer = nightXer;
    poolXer.table("RSRC", {"rsrc_id", "rsrc_name"}).row({"1", "Crane"});
    XerText emptyTasksXer = nightXer;
    emptyTasksXer.table("TASK", {"task_id", "task_code"});
    struct Imported {
        const char* what;
        unsigned format;
        const char* file;
        std::string bytes;
        const char* calendar;
        const char* caption;
        wxString notice;
    };
    const Imported cases[] = {
        {"MPX: calendars alone", qrvimp::ImportMpx, "plan.mpx",
         std::string(kMpxHeader) + "20,Night,1,1,1,1,1,1,1\n", "Night", "MPX Import",
         noTasks + noMpxTaskTable},
        {"MPX: a resource pool", qrvimp::ImportMpx, "plan.mpx",
         std::string(kMpxHeader) + kMpxResources, "Standard", "MPX Import",
         noTasks + noMpxTaskTable + noResources},
        {"MPX: an empty task table", qrvimp::ImportMpx, "plan.mpx",
         std::string(kMpxHeader) + "60,ID,Name,Duration\n", "Standard", "MPX Import", noTasks},
        {"MPX: cut inside a calendar record", qrvimp::ImportMpx, "plan.mpx",
         std::string(kMpxHeader) + "20,Night,1,1,1,1,1,1,1\n25,2,8:00 AM,12:0", "Night",
         "MPX Import",
         noTasks + noMpxTaskTable +
             "\n\nThe file was imported, but 1 value(s) or row(s) could not be read:\n- Line 8: "
             "The file ends inside record 25, without the line end every record has: it may be "
             "cut short there, and the record incomplete"},
        {"MPX: cut before its task table", qrvimp::ImportMpx, "plan.mpx",
         cutBefore("annex.mpx", "\n60,") + "\n", "5 Day", "MPX Import", noTasks + noMpxTaskTable},
        {"XML: calendars alone", qrvimp::ImportMsXml, "plan.xml", nightXml + "</Project>\n",
         "Night", "Microsoft XML Import", noTasks},
        {"XML: a calendar and an empty task list", qrvimp::ImportMsXml, "plan.xml",
         nightXml + "<Tasks/></Project>\n", "Night", "Microsoft XML Import", noTasks},
        {"XER: calendars alone", qrvimp::ImportXer, "plan.xer", nightXer.text(), "Night",
         "XER Import", noTaskTable},
        {"XER: a resource pool", qrvimp::ImportXer, "plan.xer", poolXer.text(), "Night",
         "XER Import", noTaskTable + noResources},
        {"XER: a TASK table without rows", qrvimp::ImportXer, "plan.xer", emptyTasksXer.text(),
         "Night", "XER Import", noTaskRows},
        {"XER: cut before its TASK table", qrvimp::ImportXer, "plan.xer",
         cutBefore("riverside.xer", "%T\tTASK"), "Standard 5 Day", "XER Import", noTaskTable},
    };
    for (const Imported& c : cases) {
        SCOPED_TRACE(c.what);
        ImportFixture f;
        f.ui.path = f.writeFile(c.file, c.bytes);
        const qrvimp::ImportResult result = qrvimp::importNewProject(f.project, c.format, f.ui);
        EXPECT_TRUE(result.success);
        EXPECT_EQ(f.schedule().activityCount(), 0u);
        EXPECT_TRUE(f.schedule().findCalendar(c.calendar)) << c.calendar;
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_EQ(f.notifier.messages()[0].caption, c.caption);
        EXPECT_EQ(f.notifier.messages()[0].message, c.notice);
    }

    {
        SCOPED_TRACE("XER: activity codes alone, organised by them");
        ImportFixture f;
        XerText codes;
        codes.table("ACTVTYPE", {"actv_code_type_id", "actv_code_type", "seq_num"})
            .row({"1", "Phase", "1"})
            .table("ACTVCODE", {"actv_code_id", "actv_code_type_id", "actv_code_name", "seq_num"})
            .row({"11", "1", "Design", "1"})
            .row({"12", "1", "Build", "2"});
        ASSERT_TRUE(f.importText(codes.text(), qrvimp::XerOrganization::ByActivityCodes, {"Phase"})
                        .success);
        EXPECT_EQ(f.schedule().activityCount(), 0u);
        EXPECT_EQ(f.ui.offeredCodeTypes, std::vector<wxString>{"Phase"});
        ASSERT_TRUE(f.schedule().hasActivityCode("Phase"));
        EXPECT_EQ(f.schedule().codeValues("Phase").size(), 2u);
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_EQ(f.notifier.messages()[0].message, noTaskTable);
    }
}

// A file without tasks still states its project: the name, the start and
// the data date of its header come in as they do with tasks, not today's.
TEST(NothingToImport, AFileWithoutTasksKeepsTheProjectItStates)
{
    using boost::gregorian::date;
    using boost::posix_time::hours;
    using boost::posix_time::ptime;
    XerText nightXer;
    nightXer.table("CALENDAR", {"clndr_id", "default_flag", "clndr_name"}).row({"1", "Y", "Night"});
    // The project row holds the dates; a file without WBS nodes names the
    // project only by its short name.
    XerText named = nightXer;
    named.table("PROJECT", {"proj_id", "proj_short_name", "plan_start_date", "last_recalc_date"})
        .row({"5", "NSH", "2023-09-04 08:00", "2023-10-16 00:00"})
        .row({"6", "LATER", "2024-01-08 08:00", "2024-02-05 00:00"});
    XerText unnamed = nightXer;
    unnamed.table("PROJECT", {"proj_id", "plan_start_date", "last_recalc_date"})
        .row({"5", "2023-09-04 08:00", "2023-10-16 00:00"});
    // WBS nodes of no project of the file name nothing.
    XerText strayWbs = named;
    strayWbs.table("PROJWBS", {"wbs_id", "proj_id", "proj_node_flag", "wbs_name"})
        .row({"1", "9", "Y", "Elsewhere"});
    const std::string mpxHeader =
        "MPX,Microsoft Project for Windows,4.0,ANSI\n"
        "30,Night Shift,Acme,Jane Doe,Night,9/4/23,10/27/23,0,10/16/23\n";
    const std::string xmlHead =
        "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
        "<Title>Night Shift</Title><StartDate>2023-09-04T08:00:00</StartDate>"
        "<StatusDate>2023-10-16T17:00:00</StatusDate>"
        "<Calendars><Calendar><UID>1</UID><Name>Night</Name><IsBaseCalendar>1</IsBaseCalendar>"
        "</Calendar></Calendars>";
    const ptime start(date(2023, 9, 4), hours(8));
    const ptime startDay(date(2023, 9, 4));
    const ptime dataDate(date(2023, 10, 16));
    // A status date at 17:00 has that day's work done.
    const ptime afterStatus(date(2023, 10, 17));
    const struct {
        const char* what;
        unsigned format;
        const char* file;
        std::string bytes;
        const char* title;
        // Nothing where the import leaves the description alone.
        const char* description;
        ptime start;
        ptime dataDate;
    } cases[] = {
        {"XER: calendars and the project row", qrvimp::ImportXer, "plan.xer", named.text(), "NSH",
         "NSH", start, dataDate},
        {"XER: a project row without a short name", qrvimp::ImportXer, "plan.xer", unnamed.text(),
         "XER import", "XER import from plan.xer", start, dataDate},
        {"XER: WBS nodes of another project", qrvimp::ImportXer, "plan.xer", strayWbs.text(), "NSH",
         "NSH", start, dataDate},
        // The MPX header gives the start; the data date is the start's day.
        {"MPX: calendars and the header", qrvimp::ImportMpx, "plan.mpx",
         mpxHeader + "20,Night,1,1,1,1,1,1,1\n", "Night Shift", nullptr, startDay, startDay},
        {"XML: calendars and the header", qrvimp::ImportMsXml, "plan.xml", xmlHead + "</Project>\n",
         "Night Shift", nullptr, startDay, afterStatus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImportFixture f;
        f.ui.path = f.writeFile(c.file, c.bytes);
        ASSERT_TRUE(qrvimp::importNewProject(f.project, c.format, f.ui).success);
        EXPECT_EQ(f.schedule().activityCount(), 0u);
        EXPECT_EQ(f.project.title(), c.title);
        if (c.description)
            EXPECT_EQ(f.project.description(), c.description);
        const Storepoint& sp = *f.project.activeLayout()->storepoint();
        EXPECT_EQ(sp.projectStart(), c.start);
        EXPECT_EQ(sp.dataDate, c.dataDate);
        EXPECT_EQ(sp.proposedDataDate, c.dataDate);
        // Only the notice that the file holds no tasks: no date was
        // found wanting.
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_TRUE(f.notifier.messages()[0].message.Contains("no activities"))
            << f.notifier.messages()[0].message;
    }
}

// This program's own export of a project without activities, which each
// format allows, comes back as a project of its calendars.
TEST(NothingToImport, OurOwnExportOfAProjectWithoutActivitiesImports)
{
    // A new project: the default calendars, no activity.
    ExportFixture source(true);
    for (const auto& calendar : createDefaultCalendars())
        source.schedule().addCalendar(calendar);
    source.schedule().setDefaultCalendar(source.schedule().calendars().front());
    const wxString base = wxString::FromUTF8(source.schedule().getDefaultCalendar()->getName());
    const auto prjconv = [&base](qrvexp::PrjconvExportOptions* options) {
        options->switches = qrvexp::allSwitches(true);
        options->calendarNames.insert(base);
        options->baseCalendar = base;
        return static_cast<qrvexp::ExportOptions*>(options);
    };
    const struct {
        const char* file;
        qrvexp::ExportOptions* options;
        unsigned format;
    } trips[] = {
        {"empty.mpx", prjconv(new qrvexp::MpxExportOptions), qrvimp::ImportMpx},
        {"empty.xml", prjconv(new qrvexp::MsXmlExportOptions), qrvimp::ImportMsXml},
        {"empty.xer", new qrvexp::XerExportOptions, qrvimp::ImportXer},
    };
    for (const auto& trip : trips) {
        SCOPED_TRACE(trip.file);
        ASSERT_TRUE(source.exportTo(trip.options, trip.file));
        ImportFixture f;
        ASSERT_TRUE(f.importFile(wxString(source.path(trip.file)), trip.format).success);
        EXPECT_EQ(f.schedule().activityCount(), 0u);
        EXPECT_TRUE(f.schedule().findCalendar(qrv::toUtf8(base))) << base;
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_TRUE(f.notifier.messages()[0].message.Contains("no activities"))
            << f.notifier.messages()[0].message;
    }
}

// Every line refused and the user going on past each: the lines were
// read, but no activity was made of them.
TEST(NothingToImport, ACsvFileOfWhichNoLineBecomesAnActivityIsRefused)
{
    ImportFixture f;
    qrvimp::CsvImportChoice choice;
    choice.firstLine = 1;
    choice.mapping = {{qrvimp::CsvActivityId, 1}, {qrvimp::CsvOriginalDuration, 2}};
    f.notifier.scriptAnswers({wxYES, wxYES});
    EXPECT_FALSE(f.importCsv("ID,Days\n10,five\n20,six\n", choice).success);
    EXPECT_EQ(f.schedule().activityCount(), 0u);
    ASSERT_EQ(f.notifier.messages().size(), 3u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "CSV Import Error");
    EXPECT_EQ(f.notifier.messages()[1].caption, "CSV Import Error");
    EXPECT_EQ(f.notifier.messages()[2].caption, "Import Error");
    EXPECT_EQ(f.notifier.messages()[2].message,
              "Import failure: No line of the specified file from line 2 on became an activity");

    // One line of the two refused: the other imports.
    ImportFixture g;
    g.notifier.scriptAnswers({wxYES});
    ASSERT_TRUE(g.importCsv("ID,Days\n10,five\n20,6\n", choice).success);
    EXPECT_EQ(g.schedule().activityCount(), 1u);
    EXPECT_EQ(g.activity("20").duration().count, 6);
}

// Not too strict: a file with a few records of what the import needs, and
// nothing of the rest, imports them.
TEST(NothingToImport, AFileHoldingSomeRecordsStillImports)
{
    {
        SCOPED_TRACE("CSV: the headers and one row, a stray control in its name");
        ImportFixture f;
        qrvimp::CsvImportChoice choice;
        choice.firstLine = 1;
        choice.mapping = {{qrvimp::CsvActivityId, 1},
                          {qrvimp::CsvDescription, 2},
                          {qrvimp::CsvOriginalDuration, 3}};
        ASSERT_TRUE(f.importCsv("Activity ID,Description,Original Duration\n"
                                "A100,Dig the north\x1F"
                                "east trench for the new water main,5d\n",
                                choice)
                        .success);
        EXPECT_EQ(f.schedule().activityCount(), 1u);
        EXPECT_EQ(f.activity("A100").duration().count, 5);
    }
    {
        SCOPED_TRACE("XER: a TASK table and no other");
        ImportFixture f;
        XerText x;
        x.table("TASK", {"task_id", "task_code", "task_name"}).row({"1", "A1", "Survey"});
        ASSERT_TRUE(f.importText(x.text()).success);
        EXPECT_EQ(f.schedule().activityCount(), 1u);
        EXPECT_EQ(f.activity("A1").getDescription(), "Survey");
        EXPECT_TRUE(f.activity("A1").predecessors().empty());
    }
    {
        SCOPED_TRACE("MPX: one task, no calendar");
        ImportFixture f;
        ASSERT_TRUE(f.importFile(f.writeFile("plan.mpx",
                                             "MPX,Microsoft Project for Windows,4.0,ANSI\n"
                                             "60,ID,Name,Duration\n"
                                             "70,1,Survey,2d\n"),
                                 qrvimp::ImportMpx)
                        .success);
        EXPECT_EQ(f.schedule().activityCount(), 1u);
        EXPECT_EQ(f.activity("1").getDescription(), "Survey");
    }
    {
        SCOPED_TRACE("XML: the summary and one task");
        ImportFixture f;
        ASSERT_TRUE(f.importFile(f.writeFile("plan.xml",
                                             std::string(kXmlHead) +
                                                 "<Tasks><Task><UID>0</UID><ID>0</ID></Task>"
                                                 "<Task><UID>1</UID><ID>1</ID><Name>Survey</Name>"
                                                 "</Task></Tasks></Project>\n"),
                                 qrvimp::ImportMsXml)
                        .success);
        EXPECT_EQ(f.schedule().activityCount(), 1u);
        EXPECT_EQ(f.activity("1").getDescription(), "Survey");
    }
}

}  // namespace nothingtoimporttest
