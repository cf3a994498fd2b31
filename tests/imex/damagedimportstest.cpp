// Imports of damaged files: a CSV quote that never closes, files cut short
// in the middle of a record (CSV and MPX), a CSV relationship list that does
// not convert, and MS Project XML that is not sound XML. Each keeps what it
// can and tells the user where the damage is.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "exportfixture.h"
#include "imex/csvimportengine.h"
#include "imex/mpxexportengine.h"
#include "importfixture.h"

namespace damagedimportstest {

using namespace imextest;
using qrvimp::CsvImportChoice;

namespace {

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

// The fields the CSV export writes, its header line skipped.
CsvImportChoice exportLayout()
{
    CsvImportChoice choice;
    choice.mapping = qrvimp::CsvImportEngine::defaultMapping();
    choice.firstLine = 1;
    return choice;
}

std::vector<wxString> idsOf(const ActivityManager& schedule)
{
    std::vector<const Activity*> all;
    schedule.listActivities(all, true);
    std::vector<wxString> ids;
    for (const Activity* a : all)
        ids.push_back(a->getId());
    return ids;
}

using Link = std::tuple<wxString, wxString>;

std::set<Link> links(const ActivityManager& schedule)
{
    std::vector<Relationship> all;
    schedule.listRelationships(all);
    std::set<Link> out;
    for (const Relationship& r : all)
        out.emplace(r.getPredecessor()->getId(), r.getSuccessor()->getId());
    return out;
}

// The text up to and including the first `what` after `from`.
std::string cutAfter(const std::string& text, const std::string& from, const std::string& what)
{
    const std::size_t start = text.find(from);
    const std::size_t at = text.find(what, start);
    EXPECT_NE(at, std::string::npos) << what;
    return text.substr(0, at + what.size());
}

}  // namespace

TEST(DamagedCsv, AQuoteThatNeverClosesLeavesTheGoodLinesToImport)
{
    // Read as lines, the first line's quote is part of its description.
    ImportFixture f;
    const CsvImportChoice choice =
        columns({qrvimp::CsvActivityId, qrvimp::CsvDescription, qrvimp::CsvOriginalDuration});
    ASSERT_TRUE(f.importCsv("10,\"Pump,5d\n"
                            "20,Valve,2d\n"
                            "30,Pipe,3d\n"
                            "40,Test,1d\n",
                            choice)
                    .success);
    EXPECT_TRUE(f.notifier.messages().empty());
    EXPECT_EQ(idsOf(f.schedule()), (std::vector<wxString>{"10", "20", "30", "40"}));
    EXPECT_EQ(f.activity("10").getDescription(), "\"Pump");
    EXPECT_EQ(f.activity("10").duration().count, 5);
    EXPECT_EQ(f.activity("20").getDescription(), "Valve");
    EXPECT_EQ(f.activity("40").duration().count, 1);

    // A quoted field that does close over two lines is still one record.
    ImportFixture g;
    ASSERT_TRUE(g.importCsv("10,\"Pump,\nnorth\",5d\n"
                            "20,Valve,2d\n",
                            choice)
                    .success);
    EXPECT_EQ(g.activity("10").getDescription(), "Pump,\nnorth");
    EXPECT_EQ(idsOf(g.schedule()), (std::vector<wxString>{"10", "20"}));
}

TEST(DamagedCsv, ARecordThatGrowsPastASaneLengthIsReadLineByLine)
{
    // The quote of the first line closes only after more than a megabyte
    // of lines; each of those lines is an activity of its own.
    std::string text = "10,\"Pump,5d\n";
    const std::string filler(1000, 'x');
    const int lines = 1100;
    for (int i = 1; i <= lines; ++i)
        text += std::to_string(1000 + i) + "," + filler + ",1d\n";
    text += "9000,Close\",2d\n";
    ImportFixture f;
    ASSERT_TRUE(f.importCsv(text, columns({qrvimp::CsvActivityId, qrvimp::CsvDescription,
                                           qrvimp::CsvOriginalDuration}))
                    .success);
    EXPECT_TRUE(f.notifier.messages().empty());
    EXPECT_EQ(f.schedule().activityCount(), std::size_t(lines) + 2);
    EXPECT_EQ(f.activity("10").getDescription(), "\"Pump");
    EXPECT_EQ(f.activity("1001").getDescription(), wxString(filler));
    EXPECT_EQ(f.activity("9000").getDescription(), "Close\"");
    EXPECT_EQ(f.activity("9000").duration().count, 2);
}

TEST(DamagedCsv, AFileCutInTheMiddleOfARecordIsReported)
{
    const std::string whole = goldenFile("pumpstation.csv");
    const std::set<Link> before = {{"A9", "A100"}, {"A100", "A110"}, {"A110", "A120"}};
    struct Case {
        const char* name;
        std::string text;
        const char* note;
    };
    const Case cases[] = {
        {"cut after the description", cutAfter(whole, "A130", "Backfill"),
         "Line 6 ends the file in the middle of its record (it holds only 2 of the 16 fields of "
         "the line before it), as a file cut short does; its activity holds only what the line "
         "holds"},
        {"cut inside the quoted relationship list", cutAfter(whole, "A130", "A120FS-1d"),
         "Line 6 ends the file in the middle of its record (a quoted field of it is not "
         "closed), as a file cut short does; its activity holds only what the line holds, "
         "without the relationships of its cut list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        ASSERT_TRUE(f.importCsv(c.text, exportLayout()).success);
        // What came before the cut is whole.
        EXPECT_EQ(idsOf(f.schedule()),
                  (std::vector<wxString>{"A9", "A100", "A110", "A120", "A130"}));
        EXPECT_EQ(f.activity("A120").getDescription(), "Pour \"base\" slab");
        EXPECT_EQ(f.activity("A120").duration().count, 3);
        EXPECT_EQ(f.activity("A130").getDescription(), "Backfill");
        EXPECT_EQ(links(f.schedule()), before);
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_EQ(f.notifier.messages()[0].caption, "CSV Import");
        EXPECT_NE(f.notifier.messages()[0].message.Find(c.note), wxNOT_FOUND)
            << f.notifier.messages()[0].message;
    }

    // Only the last line end missing: a whole file, nothing to tell but
    // the data date its progress implies, which a CSV file never states.
    ImportFixture whole6;
    ASSERT_TRUE(whole6.importCsv(whole.substr(0, whole.size() - 2), exportLayout()).success);
    ASSERT_EQ(whole6.notifier.messages().size(), 1u);
    EXPECT_TRUE(whole6.notifier.messages()[0].message.StartsWith("The file states no data date."))
        << whole6.notifier.messages()[0].message;
    EXPECT_EQ(whole6.schedule().activityCount(), 6u);
}

TEST(DamagedCsv, ACutLastLineThatIsNotImportedIsNotSaidToBeKept)
{
    const std::string whole = goldenFile("pumpstation.csv");
    struct Case {
        const char* name;
        std::string text;
        // The user's answer to the line's error, when it has one.
        std::vector<int> answers;
        const char* note;
    };
    const Case cases[] = {
        // Cut inside its dates: the empty Start Date does not convert, and
        // the user drops the line.
        {"dropped at its error",
         cutAfter(whole, "A130", "Early,"),
         {wxYES},
         "Line 6 ends the file in the middle of its record (it holds only 7 of the 16 fields of "
         "the line before it), as a file cut short does; the line was not imported"},
        {"its identifier taken",
         whole + "A100,Again",
         {},
         "Line 8 ends the file in the middle of its record (it holds only 2 of the 16 fields of "
         "the line before it), as a file cut short does; the line was not imported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        f.notifier.scriptAnswers(c.answers);
        ASSERT_TRUE(f.importCsv(c.text, exportLayout()).success);
        EXPECT_EQ(f.activity("A100").getDescription(), "Mobilise site");
        EXPECT_FALSE(f.schedule().hasActivity("A130") && c.answers.size() == 1);
        ASSERT_FALSE(f.notifier.messages().empty());
        const wxString summary = f.notifier.messages().back().message;
        EXPECT_EQ(f.notifier.messages().back().caption, "CSV Import");
        EXPECT_NE(summary.Find(c.note), wxNOT_FOUND) << summary;
        EXPECT_EQ(summary.Find("its activity holds"), wxNOT_FOUND) << summary;
    }
}

// An empty file, or a file of another format, makes no project: each
// format's error box says what is wrong with it.
TEST(DamagedFiles, AFileEmptyOrOfAnotherFormatIsRefusedWithAWord)
{
    struct Case {
        const char* name;
        unsigned format;
        const char* file;
        std::string bytes;
        const char* caption;
        const char* message;
    };
    const char* const mpxEmpty = "The file is empty, so there is nothing to import.";
    const char* const notXml =
        "The file is not an XML document: an MS Project XML file begins with \"<\". It may be a "
        "file of another format; nothing was imported.";
    const std::string mpx = "MPX,Microsoft Project for Windows,4.0,ANSI\r\n";
    const std::string xer = XerText().table("TASK", {"task_id"}).row({"1"}).text();
    const std::string xml = "<?xml version=\"1.0\"?>\r\n<Project></Project>\r\n";
    // Its lines would become activities named by the other format's markup
    // and records (an MS Project XML file with the Activity ID mapped to its
    // one field made one activity "<Project xmlns=...").
    const auto notAList = [](const char* kind) {
        return std::string("Import failure: The file is not a list of activities but ") + kind +
               ": its lines would make activities of its markup and records. Import it with its "
               "own command of the Import menu; nothing was imported.";
    };
    const std::string xmlNotList = notAList("an XML document, such as an MS Project XML file");
    const std::string xerNotList = notAList("an XER file");
    const std::string mpxNotList = notAList("an MPX file");
    const Case cases[] = {
        {"CSV, empty", qrvimp::ImportCsv, "plan.csv", "", "Import Error",
         "Import failure: The specified file holds no lines"},
        {"CSV, an MS Project XML file in one line", qrvimp::ImportCsv, "plan.csv",
         "<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks/></Project>",
         "Import Error", xmlNotList.c_str()},
        {"CSV, an XML file", qrvimp::ImportCsv, "plan.csv", "\xEF\xBB\xBF" + xml, "Import Error",
         xmlNotList.c_str()},
        {"CSV, an XER file", qrvimp::ImportCsv, "plan.csv", xer, "Import Error",
         xerNotList.c_str()},
        {"CSV, an MPX file", qrvimp::ImportCsv, "plan.csv", mpx, "Import Error",
         mpxNotList.c_str()},
        {"MPX, empty", qrvimp::ImportMpx, "plan.mpx", "", "MPX Import Error", mpxEmpty},
        {"MPX, blank lines", qrvimp::ImportMpx, "plan.mpx", " \r\n\r\n", "MPX Import Error",
         mpxEmpty},
        {"MPX, an XML file", qrvimp::ImportMpx, "plan.mpx", xml, "MPX Import Error",
         "The file is not an MPX file but an XML document, such as an MS Project XML file: an "
         "MPX file begins with \"MPX\". Nothing was imported."},
        {"MPX, an XER file", qrvimp::ImportMpx, "plan.mpx", xer, "MPX Import Error",
         "The file is not an MPX file but an XER file: an MPX file begins with \"MPX\". Nothing "
         "was imported."},
        {"MPX, a CSV file", qrvimp::ImportMpx, "plan.mpx", "ID,Name\r\n10,Dig\r\n",
         "MPX Import Error",
         "The file is not an MPX file: an MPX file begins with \"MPX\". It may be a file of "
         "another format; nothing was imported."},
        {"MS Project XML, empty", qrvimp::ImportMsXml, "plan.xml", "", "Microsoft XML Import Error",
         mpxEmpty},
        {"MS Project XML, blank lines", qrvimp::ImportMsXml, "plan.xml", "\n\t\n",
         "Microsoft XML Import Error", mpxEmpty},
        {"MS Project XML, an MPX file", qrvimp::ImportMsXml, "plan.xml", mpx,
         "Microsoft XML Import Error",
         "The file is not an XML document but an MPX file: an MS Project XML file begins with "
         "\"<\". Nothing was imported."},
        {"MS Project XML, an XER file", qrvimp::ImportMsXml, "plan.xml", xer,
         "Microsoft XML Import Error",
         "The file is not an XML document but an XER file: an MS Project XML file begins with "
         "\"<\". Nothing was imported."},
        {"MS Project XML, another XML document", qrvimp::ImportMsXml, "plan.xml",
         "<?xml version=\"1.0\"?>\r\n<svg><Tasks/></svg>\r\n", "Microsoft XML Import Error",
         "The file is an XML document but no MS Project XML file: its root element is <svg>, "
         "where an MS Project XML file has <Project>."},
        {"MS Project XML, a CSV file", qrvimp::ImportMsXml, "plan.xml", "ID,Name\r\n10,Dig\r\n",
         "Microsoft XML Import Error", notXml},
        {"XER, empty", qrvimp::ImportXer, "plan.xer", "", "Import Error",
         "Import failure: The file is empty, so there is nothing to import."},
        {"XER, blank lines", qrvimp::ImportXer, "plan.xer", "\r\n \r\n", "Import Error",
         "Import failure: The file is empty, so there is nothing to import."},
        // After the question of the missing header, answered Yes.
        {"XER, an MPX file", qrvimp::ImportXer, "plan.xer", mpx, "Import Error",
         "Import failure: The file holds no XER table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        f.notifier.scriptAnswers({wxYES});
        f.ui.path = f.writeFile(c.file, c.bytes);
        EXPECT_FALSE(qrvimp::importNewProject(f.project, c.format, f.ui).success);
        EXPECT_EQ(f.schedule().activityCount(), 0u);
        ASSERT_FALSE(f.notifier.messages().empty());
        EXPECT_EQ(f.notifier.messages().back().caption, c.caption);
        EXPECT_EQ(f.notifier.messages().back().message, c.message);
        // No dialog of the format asked about the file.
        EXPECT_TRUE(f.ui.confirmed.empty());
        EXPECT_FALSE(f.ui.dialogShown);
        EXPECT_TRUE(f.ui.csvDialogPaths.empty());
    }
    // The CSV mapping dialog is not shown for a file with nothing to map.
    ImportFixture f;
    f.ui.path = f.writeFile("blank.csv", "\r\n\r\n");
    EXPECT_FALSE(qrvimp::importNewProject(f.project, qrvimp::ImportCsv, f.ui).success);
    EXPECT_TRUE(f.ui.csvDialogPaths.empty());
}

TEST(DamagedCsv, ABadRelationshipNamesItsLineAndField)
{
    struct Case {
        qrvimp::csv_column list;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {qrvimp::CsvPredecessors, "10,Pump,1d,\n20,Valve,2d,XYZ\n30,Pipe,1d,20\n",
         "Invalid relationship: \"XYZ\" in the Predecessors field (field 4) on line 2"},
        {qrvimp::CsvSuccessors, "10,Pump,1d,20FS+2x\n20,Valve,2d,\n",
         "Invalid duration unit in the Successors field (field 4) on line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ImportFixture f;
        EXPECT_FALSE(f.importCsv(c.text, columns({qrvimp::CsvActivityId, qrvimp::CsvDescription,
                                                  qrvimp::CsvOriginalDuration, c.list}))
                         .success);
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_EQ(f.notifier.messages()[0].caption, "Import Error");
        EXPECT_EQ(f.notifier.messages()[0].message, c.message);
    }
}

TEST(DamagedMpx, AFileCutInsideATaskRecordKeepsTheTasksBeforeAndSaysSo)
{
    ExportFixture exported;
    auto* options = new qrvexp::MpxExportOptions;
    options->switches = qrvexp::allSwitches(true);
    options->calendarNames.insert("5 Day");
    options->baseCalendar = "5 Day";
    ASSERT_TRUE(exported.exportTo(options, "plan.mpx"));
    const std::string whole = exported.read("plan.mpx");
    // Cut just after the name of the task "Pour "base" slab", its first
    // field.
    const std::string name = "\"Pour \"\"base\"\" slab\"";
    const std::size_t at = whole.find("\n70," + name);
    ASSERT_NE(at, std::string::npos) << whole;
    const std::string cut = whole.substr(0, at + 4 + name.size());
    const int line = int(std::count(cut.begin(), cut.end(), '\n')) + 1;
    // The fields the task table declares: its numbers after "61".
    const std::size_t table = whole.find("\n61,");
    ASSERT_NE(table, std::string::npos);
    const std::string numbers = whole.substr(table + 1, whole.find('\n', table + 1) - table - 1);
    const long declared = std::count(numbers.begin(), numbers.end(), ',');
    // The tasks whose records come before, by the identifiers their notes
    // carry.
    std::vector<wxString> whole_before;
    for (std::size_t p = cut.find("Quorvia ID: "); p != std::string::npos;
         p = cut.find("Quorvia ID: ", p + 1)) {
        const std::size_t end = cut.find_first_of("\"\x7F\r\n", p);
        whole_before.push_back(wxString(cut.substr(p + 12, end - p - 12)));
    }
    ASSERT_FALSE(whole_before.empty());

    ImportFixture f;
    ASSERT_TRUE(f.importFile(f.writeFile("plan.mpx", cut), qrvimp::ImportMpx).success);
    // The tasks before the cut, whole; the cut one, whose ID was not read,
    // takes the first task's unique ID and is left out.
    for (const wxString& id : whole_before)
        EXPECT_TRUE(f.schedule().hasActivity(id)) << id;
    EXPECT_EQ(f.schedule().activityCount(), whole_before.size());
    EXPECT_EQ(f.activity("A110").duration().count, 10);
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "MPX Import");
    const wxString expected = wxString::Format(
        "Line %d: The file ends inside the record of task \"Pour \"base\" slab\": it holds "
        "only 1 of the %ld fields its table declares, as a file cut short does; it was left "
        "out, its unique ID being taken by an earlier record",
        line, declared);
    EXPECT_NE(f.notifier.messages()[0].message.Find(expected), wxNOT_FOUND)
        << f.notifier.messages()[0].message << "\n"
        << expected;
}

// A file cut short says so, wherever the cut falls; other broken XML says
// what the parser found wrong. Both name the line where the parser
// stopped.
TEST(DamagedMsXml, BrokenXmlSaysWhatTheParserFound)
{
    struct Case {
        const char* name;
        std::string text;
        const char* begins;
        const char* ends;
    };
    const std::string head = "<?xml version=\"1.0\"?>\n<Project>\n<Tasks>\n";
    const char* const cut = "The file ends inside its XML document (at line ";
    const char* const cutEnd = "), as a file cut short does.";
    // An empty or binary file is told before the parser sees it
    // (AFileEmptyOrOfAnotherFormatIsRefusedWithAWord).
    const Case cases[] = {
        {"cut inside a tag", head + "<Task><UID>1</UID><Name>Pump</Na", cut, cutEnd},
        {"cut between elements", head + "<Task><UID>1</UID></Task>\n", cut, cutEnd},
        {"cut inside a text", head + "<Task><UID>1</UID><Name>Pu", cut, cutEnd},
        {"mistyped end tag", "<Project>\n<Name>Plan</Nmae>\n</Project>\n",
         "The file's XML is not well formed: mismatched tag (line 2, column ", ")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        EXPECT_FALSE(f.importFile(f.writeFile("plan.xml", c.text), qrvimp::ImportMsXml).success);
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_EQ(f.notifier.messages()[0].caption, "Microsoft XML Import Error");
        const wxString message = f.notifier.messages()[0].message;
        EXPECT_TRUE(message.StartsWith(c.begins)) << message;
        EXPECT_TRUE(message.EndsWith(c.ends)) << message;
        EXPECT_EQ(f.schedule().activityCount(), 0u);
    }
}

// An MPX file cut inside a value of a task record says it ends there, as
// a file cut short does, not only what the value was to be: "Tue 07/0" is
// no date because the rest of it is missing. (A value that still reads,
// "1/" for a date, is taken as written and said so; a record that ends
// before its last field says it holds only some of its fields.)
TEST(DamagedMpx, AFileCutInsideAValueSaysItEndsThere)
{
    const std::string head =
        "MPX,Microsoft Project for Windows,4.0,ANSI\n"
        "20,Standard,0,1,1,1,1,1,0\n"
        "30,Plant,,,Standard,1/2/12\n"
        "60,ID,Unique ID,Name,Duration,Constraint Type,Start,Finish\n"
        "70,1,1,Pour,5d,As Soon As Possible,Mon 01/09/12,Fri 01/13/12\n";
    const struct {
        const char* name;
        std::string cut;
        const char* value;
        const char* expected;
    } cases[] = {
        {"in a date", "70,2,2,Cure,3d,As Soon As Possible,Tue 07/0", "Tue 07/0", "<date>"},
        {"in a constraint", "70,2,2,Cure,3d,As Soon", "As Soon", "<constraint>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        EXPECT_FALSE(
            f.importFile(f.writeFile("plan.mpx", head + c.cut), qrvimp::ImportMpx).success);
        ASSERT_EQ(f.notifier.messages().size(), 1u);
        EXPECT_EQ(f.notifier.messages()[0].caption, "MPX Import Error");
        EXPECT_EQ(f.notifier.messages()[0].message.ToStdString(),
                  "Format error in line 6, column " + std::to_string(c.cut.size()) +
                      ": the file ends inside a record, in the value '" + c.value + "' (where '" +
                      c.expected +
                      "' was expected), without the line end every record has: it may be cut "
                      "short there.");
    }
    // The same value where the line goes on is written wrong, not cut.
    ImportFixture f;
    EXPECT_FALSE(
        f.importFile(f.writeFile("plan.mpx", head + "70,2,2,Cure,3d,As Soon As Possible,Tue 07/0,"
                                                    "Fri 01/20/12\n"),
                     qrvimp::ImportMpx)
            .success);
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].message.ToStdString(),
              "Format error in line 6, column 44. Expected '<date>', found 'Tue 07/0'");
}

// A list whose first identifier merely begins as a file of another format
// does (AFileEmptyOrOfAnotherFormatIsRefusedWithAWord) is a list.
TEST(DamagedCsv, AListBeginningAsAnotherFormatDoesIsStillAList)
{
    const struct {
        const char* name;
        std::string text;
        const char* id;
    } lists[] = {
        {"an identifier beginning with MPX", "MPX12,Pump\r\n", "MPX12"},
        {"a less-than sign before a digit", "<5,Pump\r\n", "<5"},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        qrvimp::CsvImportChoice choice;
        choice.mapping = {{qrvimp::CsvActivityId, 1}, {qrvimp::CsvDescription, 2}};
        choice.firstLine = 0;
        EXPECT_TRUE(f.importCsv(c.text, choice).success);
        EXPECT_TRUE(f.schedule().hasActivity(c.id));
    }
}

}  // namespace damagedimportstest
