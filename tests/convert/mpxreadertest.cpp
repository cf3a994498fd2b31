/*
 * Feeds short MPX texts to read_mpx and compares the resulting project, its warnings or the thrown
 * format error with what the records say. Most tests add records to a common header line and pass
 * the text through read, or through error_of when it must be refused, then look tasks up by unique
 * ID with task_of. The order of lines in each text matters: a table record declares the columns of
 * the task or resource records after it, settings apply to later values, and notes, hours and
 * assignments attach to what was read before them.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "convert/mpxreader.h"
#include "convertfixtures.h"
#include "testenv.h"

namespace mpxreadertest {

using namespace mpp;
using converttest::format_error_of;
using converttest::utc;

namespace {

const std::string header = "MPX,Microsoft Project for Windows,4.0,ANSI\n";

project read(const std::string& text)
{
    project p;
    std::istringstream in(text);
    read_mpx(in, p);
    return p;
}

// Empty, with a failure recorded, when the text reads without an error. Tests that use -> on the
// result at once depend on the text being refused.
std::optional<format_error> error_of(const std::string& text)
{
    return format_error_of([&] { read(text); });
}

// Throws for an unknown unique ID, which ends the test with that number. The reference lives as
// long as p: in task_of(read(text), 1).name the temporary project lasts until the comparison is
// done.
const task& task_of(const project& p, int uid)
{
    auto it = p.tasks.find(uid);
    if (it == p.tasks.end()) {
        throw std::runtime_error("no task " + std::to_string(uid));
    }
    return *it->second;
}

}  // namespace

TEST(MpxReader, HeaderOnlyGivesEmptyProjectWithDefaults)
{
    const project p = read(header);
    EXPECT_EQ(p.application, "Microsoft Project for Windows");
    EXPECT_EQ(p.code_page, "1252");
    EXPECT_EQ(p.version_major, 4);
    EXPECT_EQ(p.version_minor, 0);
    EXPECT_TRUE(p.tasks.empty());
    EXPECT_TRUE(p.resources.empty());
    EXPECT_TRUE(p.calendars.empty());
    EXPECT_EQ(p.duration_format, 2);
    // Seconds despite the name: 8 hours are 28800, and a week of 40 hours is 144000. The start
    // time counts from midnight, so 28800 is 8:00.
    EXPECT_EQ(p.minutes_per_day.seconds, 28800);
    EXPECT_EQ(p.minutes_per_week.seconds, 144000);
    EXPECT_EQ(p.default_start_time.seconds, 28800);
    EXPECT_EQ(p.currency.symbol, "$");
    EXPECT_EQ(p.info.calendar_name, "Standard");
}

TEST(MpxReader, FormatErrorsNameLineColumnAndTexts)
{
    struct Case {
        std::string text;
        int line;
        int column;
        const char* expected;
        const char* found;
    };
    const Case cases[] = {
        {"", 1, 0, "MPX", ""},
        {"MPY,Microsoft Project,4.0,ANSI\n", 1, 3, "MPX", "MPY"},
        {"MPX", 1, 3, ",", "<end of file>"},
        {"MPX,P,4.0,KLINGON\n", 1, 18, "<code page>", "KLINGON"},
        {header + "99,x\n", 2, 3, "<record type>", "99"},
        {header + "abc\n", 2, 4, "<integer>", "abc"},
        {header + "60,ID,Duration\n70,1,2x\n", 3, 8, "<duration>", "2x"},
        {header + "60,ID,Name\n70,1,\"open\n", 4, 0, "\"", "<end of file>"},
        {header + "71,Notes first\n", 2, 3, "", ""},
        {header + "72\n", 2, 3, "", ""},
        {header + "51,x\n", 2, 3, "", ""},
        {header + "75,1\n", 2, 3, "", ""},
        {header + "60,ID,,Name\n", 2, 7, "<field>", ""},
        {header + "61,90,x\n", 2, 8, "<integer>", "x"},
        {header + "20,Standard\n25,0,8:00\n", 3, 5, "<integer>", ","},
        {header + "20,Standard\n25\n", 3, 3, "<integer>", "<end of line>"},
        {header + "20,Standard\n25,8\n", 3, 5, "", ""},
        {header + "25,2\n", 2, 3, "", ""},
    };
    for (const auto& c : cases) {
        const auto e = error_of(c.text);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->line, c.line) << c.text;
        EXPECT_EQ(e->column, c.column) << c.text;
        EXPECT_EQ(e->expected, c.expected) << c.text;
        EXPECT_EQ(e->found, c.found) << c.text;
    }
    EXPECT_STREQ(error_of(header + "60,ID,Duration\n70,1,2x\n")->what(),
                 "Format error in line 3, column 8. Expected '<duration>', found '2x'");
    // A record out of place, or a number that names nothing, says so in
    // words: expected and found texts would be empty.
    const struct {
        std::string text;
        const char* message;
    } told[] = {
        {header + "71,Notes first\n",
         "Format error in line 2, column 3: task notes (record 71) stand before any task."},
        {header + "20,Standard\n25,8\n",
         "Format error in line 3, column 5: the calendar day 8 is no day of the week (1 Sunday "
         "to 7 Saturday)."},
        {header + "60,ID,Predecessors\n70,1,5\n",
         "Task 1 names task 5 (by ID) as its predecessor, and the file holds no task of that "
         "ID: it may be cut short before it."},
    };
    for (const auto& c : told)
        EXPECT_STREQ(error_of(c.text)->what(), c.message) << c.text;
}

TEST(MpxReader, SeparatorAndQuotedFields)
{
    // The header's semicolon sets the separator for the whole file. A doubled quote inside quotes
    // stands for one. In the last record the blanks outside the quotes are trimmed, and the two
    // fields beyond the table's three columns are passed over.
    const project p = read(
        "MPX;Microsoft Project for Windows;4.0;ANSI\n"
        "60;ID;Name;Notes\n"
        "70;5;\"a;b\";\"say \"\"hi\"\"\"\n"
        "70;6;  padded\t ;\"two\r\nlines\"  ;surplus;fields\n");
    EXPECT_EQ(task_of(p, 5).name, "a;b");
    EXPECT_EQ(task_of(p, 5).notes, "say \"hi\"");
    EXPECT_EQ(task_of(p, 6).name, "padded");
    // A CR LF inside a quoted field is a line feed, as on the system that wrote it.
    EXPECT_EQ(task_of(p, 6).notes, "two\nlines");
}

TEST(MpxReader, LineEndsAndEndOfInput)
{
    // CR LF lines, a Ctrl-Z after the last line and a 0 byte both end the input.
    const std::string crlf = "MPX,P,4.0,ANSI\r\n60,ID,Name\r\n70,1,First\r\n70,2,Second\r\n";
    EXPECT_EQ(task_of(read(crlf + "\x1A"), 2).name, "Second");
    // The 0 byte is built with std::string(1, '\0') because a literal would be cut at it on
    // conversion. Were reading to go on, "garbage" would be refused as no record number.
    EXPECT_EQ(read(crlf + std::string(1, '\0') + "garbage").tasks.size(), 2u);
    // The last line needs no line end.
    EXPECT_EQ(task_of(read(header + "60,ID,Name\n70,1,Last"), 1).name, "Last");
}

TEST(MpxReader, AFileEndingInsideARecordSaysSo)
{
    const std::string tasks = header + "60,ID,Name,Duration,Start\n70,1,Dig,2d,1/5/12\n";
    const std::string resources = header + "40,ID,Name,Unique ID\n50,1,Crane,1\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> warnings;  // "line: text"
    };
    const Case cases[] = {
        {"task cut after its name",
         tasks + "70,2,Fi",
         {"4: The file ends inside the record of task \"Fi\": it holds only 2 of the 4 fields "
          "its table declares, as a file cut short does; the others keep their defaults"}},
        {"task cut before its name",
         tasks + "70,2",
         {"4: The file ends inside the record of a task: it holds only 1 of the 4 fields its "
          "table declares, as a file cut short does; the others keep their defaults"}},
        {"task cut after an identifier already taken",
         tasks + "70,1",
         {"4: The file ends inside the record of a task: it holds only 1 of the 4 fields its "
          "table declares, as a file cut short does; it was left out, its unique ID being taken "
          "by an earlier record"}},
        {"resource cut",
         resources + "50,2,Cra",
         {"4: The file ends inside the record of resource \"Cra\": it holds only 2 of the 3 "
          "fields its table declares, as a file cut short does; the others keep their "
          "defaults"}},
        // Of any other record the file cannot tell what is missing: a
        // line end that every record has is.
        {"calendar hours cut",
         header + "20,Standard\n25,2,8:00,12:0",
         {"3: The file ends inside record 25, without the line end every record has: it may be "
          "cut short there, and the record incomplete"}},
        // A whole last record, or a short one ended by its line end, is no
        // cut, nor are blanks after the last line end.
        {"whole without a line end", tasks + "70,2,Fill,3d,1/9/12", {}},
        {"blanks after the last line end", tasks + "  ", {}},
        {"short with its line end", tasks + "70,2,Fi\n", {}},
        {"cut after a line end", tasks, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const project p = read(c.text);
        std::vector<std::string> warnings;
        for (const read_warning& w : p.warnings)
            warnings.push_back(std::to_string(w.line) + ": " + w.text);
        EXPECT_EQ(warnings, c.warnings);
    }
    // What was read before the cut is whole, the cut task holds what it has.
    const project p = read(tasks + "70,2,Fi");
    ASSERT_EQ(p.tasks.size(), 2u);
    EXPECT_EQ(task_of(p, 1).duration.seconds, 2 * 28800);
    EXPECT_EQ(task_of(p, 2).name, "Fi");
    EXPECT_EQ(task_of(p, 2).duration.seconds, 0);
}

TEST(MpxReader, TaskColumnsByNameAndNumber)
{
    // 999 is no field we know: its values stay in a column of their own, so
    // that Name and the columns after it keep their values. 25 is the
    // format's other number of "% Work Complete".
    const project p = read(header +
                           "61,90,999,1,4,25,98\n"
                           "70,1,mystery,Name one,Text one,50%,11\n"
                           "41,40,777,1\n"
                           "50,1,odd,Crane\n"
                           "60,ID,Name,Custom,Text1\n"
                           "70,2,Two,custom value\n");
    const task& first = task_of(p, 11);
    EXPECT_EQ(first.name, "Name one");
    EXPECT_EQ(first.percent_work_complete, 0.5);
    EXPECT_EQ(first.extra_text[0], "mystery");
    // Number 4 is a text column and shares extra_text with the unknown 999, in the order of the
    // table.
    EXPECT_EQ(first.extra_text[1], "Text one");
    EXPECT_EQ(p.resources.at(1)->name, "Crane");
    EXPECT_EQ(p.resource_field_names, (std::vector<std::string>{"777"}));
    EXPECT_EQ(p.resources.at(1)->extra_text, (std::vector<std::string>{"odd"}));
    // The second table replaced the first: its names are the extra texts now.
    ASSERT_EQ(p.task_field_names, (std::vector<std::string>{"Custom", "Text1"}));
    EXPECT_EQ(task_of(p, 2).extra_text, (std::vector<std::string>{"custom value", ""}));
    // Every task keeps one text per name, also one read under the first table.
    EXPECT_EQ(first.extra_text.size(), 2u);
    // The set gathers over both tables: 98 stands only in the first one. A column kept as extra
    // text, such as 4, is not in it.
    EXPECT_TRUE(p.task_fields.test(1));
    EXPECT_TRUE(p.task_fields.test(90));
    EXPECT_TRUE(p.task_fields.test(98));
    EXPECT_FALSE(p.task_fields.test(4));
}

TEST(MpxReader, IdentifiersAndDuplicates)
{
    const project p = read(header +
                           "60,Name,ID,Unique ID\n"
                           "70,No ids\n"          // ID 1 from the counter, UID = ID
                           "70,Given,7\n"         // UID 7
                           "70,Third,,30\n"       // next counter ID 2, UID 30
                           "70,Duplicate,8,30\n"  // UID 30 again: dropped
                           "71,notes of the dropped task\n");
    ASSERT_EQ(p.tasks.size(), 3u);
    EXPECT_EQ(task_of(p, 1).name, "No ids");
    EXPECT_EQ(task_of(p, 7).id, 7);
    // The counter takes no notice of the 7 given before, so the third record gets 2.
    EXPECT_EQ(task_of(p, 30).id, 2);
    EXPECT_EQ(task_of(p, 30).name, "Third");
    // Notes belong to the record just read. As that one was dropped, they must not land on the
    // earlier task that holds unique ID 30.
    EXPECT_EQ(task_of(p, 30).notes, "");
}

TEST(MpxReader, LinksByIdBecomeUniqueIdsWithSuccessors)
{
    // ID and unique ID differ here, so a link left with an ID would show: predecessors 1 and 2
    // must come out as 10 and 20. C's list is quoted because it contains the field separator.
    const project p = read(header +
                           "60,ID,Unique ID,Name,Predecessors\n"
                           "70,1,10,A\n"
                           "70,2,20,B,1\n"
                           "70,3,30,C,\"1FF,2SS+1d\"\n");
    EXPECT_TRUE(task_of(p, 10).predecessors.empty());
    ASSERT_EQ(task_of(p, 30).predecessors.size(), 2u);
    EXPECT_EQ(task_of(p, 30).predecessors[0].task_uid, 10);
    EXPECT_EQ(task_of(p, 30).predecessors[1].task_uid, 20);
    EXPECT_EQ(task_of(p, 30).predecessors[1].lag.seconds, 28800);

    // Built from the other tasks' predecessors, in the order of their records: B's bare 1 is
    // finish-to-start, type 1, and C's 1FF is type 0.
    const auto& succ = task_of(p, 10).successors;
    ASSERT_EQ(succ.size(), 2u);
    EXPECT_EQ(succ[0].task_uid, 20);
    EXPECT_EQ(succ[0].type, 1);
    EXPECT_EQ(succ[1].task_uid, 30);
    EXPECT_EQ(succ[1].type, 0);
    ASSERT_EQ(task_of(p, 20).successors.size(), 1u);
    // The mirrored link takes along the lag and its unit: 1d is 28800 seconds, in format 2 for
    // days.
    EXPECT_EQ(task_of(p, 20).successors[0].lag.seconds, 28800);
    EXPECT_EQ(task_of(p, 20).successors[0].lag_format, 2);

    const auto e = error_of(header + "60,ID,Predecessors\n70,1,5\n");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->expected, "");
}

TEST(MpxReader, SuccessorColumnCarriesTheLinks)
{
    // Task 1 names task 2 before that record has been read, so a link can be resolved only once
    // the tasks after it are known. The record of task 2 may end before its Successors field.
    const project p = read(header +
                           "60,ID,Successors\n"
                           "70,1,2FS+2d\n"
                           "70,2\n");
    EXPECT_TRUE(task_of(p, 1).predecessors.empty());
    ASSERT_EQ(task_of(p, 1).successors.size(), 1u);
    EXPECT_EQ(task_of(p, 1).successors[0].task_uid, 2);
    ASSERT_EQ(task_of(p, 2).predecessors.size(), 1u);
    EXPECT_EQ(task_of(p, 2).predecessors[0].task_uid, 1);
    EXPECT_EQ(task_of(p, 2).predecessors[0].lag.seconds, 57600);
    // With both columns the predecessors win; the other column is still checked.
    const project both = read(header + "60,ID,Predecessors,Successors\n70,1,,2\n70,2\n");
    // The Predecessors column counts even when it is empty, so the 2 under Successors makes no
    // link.
    EXPECT_TRUE(task_of(both, 1).successors.empty());
    // Task 1 has a well-formed predecessor list, and still the malformed 2X beside it is refused.
    EXPECT_EQ(error_of(header + "60,ID,Predecessors,Successors\n70,1,2,2X\n70,2\n")->expected,
              "<dependency list>");
}

TEST(MpxReader, ResourcesCalendarsAndAssignments)
{
    // Many records belong to the one before them: 25 and 26 fill the calendar opened by 20 and,
    // after 55, Alice's own; 75 assigns a resource to the last task, and 76 adds to the last
    // assignment. Moving a line changes what it applies to.
    const project p = read(header +
                           "20,Standard,0,1,1,1,1,1,0\n"
                           "25,2,7:00 AM,11:00 AM,12:00 PM,4:00 PM\n"
                           "26,12/25/12,,0\n"
                           "26,12/31/12,1/1/13,1,9:00 AM,1:00 PM\n"
                           "40,ID,Name,Unique ID,Base Calendar,Standard Rate,Max Units\n"
                           "50,1,Alice,100,Standard,$50/h,50%\n"
                           "55,Alice\n"
                           "25,7,8:00 AM,12:00 PM\n"
                           "50,2,Bob,100\n"  // UID 100 again: dropped
                           "50,3,Carol,300\n"
                           "60,ID,Name\n"
                           "70,1,Task\n"
                           "75,1,100%,8h\n"
                           "76,42,Yes,No\n"
                           "75,3,50%\n"
                           "75,1,25%\n");  // Alice again: the first stays
    ASSERT_EQ(p.calendars.size(), 1u);
    const calendar& std_cal = *p.calendars.at("Standard");
    EXPECT_TRUE(std_cal.is_base_calendar);
    // The seven flags of record 20 run from Sunday to Saturday, so index 0 is Sunday. Record 25
    // counts days from 1, so its day 2 is index 1.
    EXPECT_EQ(std_cal.week[0].working, 0);
    EXPECT_EQ(std_cal.week[1].count, 2);
    EXPECT_EQ(std_cal.week[1].times[0].first.seconds, 7 * 3600);
    EXPECT_EQ(std_cal.week[1].times[1].second.seconds, 16 * 3600);
    EXPECT_EQ(std_cal.week[2].times[0].first.seconds, 8 * 3600);  // the default hours stay
    ASSERT_EQ(std_cal.exceptions.size(), 2u);
    EXPECT_EQ(std_cal.exceptions[0]->to_date, std_cal.exceptions[0]->from_date);
    EXPECT_EQ(std_cal.exceptions[0]->count, 0);
    EXPECT_EQ(std_cal.exceptions[1]->working, 1);
    EXPECT_EQ(std_cal.exceptions[1]->count, 1);

    ASSERT_EQ(p.resources.size(), 2u);
    const resource& alice = *p.resources.at(100);
    EXPECT_EQ(alice.name, "Alice");
    EXPECT_EQ(alice.standard_rate, 500000);
    EXPECT_EQ(alice.standard_rate_format, 2);
    EXPECT_EQ(alice.max_units, 0.5);
    // The hours for day 7 follow record 55, so they go into a calendar of Alice's own, which
    // refers to Standard by its uid. The check must stop the test, as the next lines follow the
    // pointer.
    ASSERT_TRUE(alice.calendar);
    EXPECT_FALSE(alice.calendar->is_base_calendar);
    EXPECT_EQ(alice.calendar->base_calendar_uid, std_cal.uid);
    EXPECT_EQ(alice.calendar->week[6].count, 1);
    EXPECT_EQ(p.calendars.size(), 1u);  // a resource calendar is the resource's own
    EXPECT_FALSE(p.resources.at(300)->calendar);
    EXPECT_EQ(p.resources.at(300)->base_calendar_name, "");

    const task& t = task_of(p, 1);
    // Records 75 name resources by ID, 1 and 3, but the map is keyed by unique ID, 100 and 300.
    // Alice's second record adds nothing, so her units stay 1.0 and do not become 0.25.
    ASSERT_EQ(t.assignments.size(), 2u);
    const assignment& a = *t.assignments.at(100);
    EXPECT_EQ(a.units, 1.0);
    EXPECT_EQ(a.work.seconds, 28800);
    EXPECT_EQ(a.task_uid, 1);
    EXPECT_EQ(a.message_uid, 42);
    EXPECT_TRUE(a.confirmed);
    EXPECT_EQ(t.assignments.at(300)->units, 0.5);

    // No resource has ID 9; the error has no expected text, as with the other records that refer
    // to nothing.
    EXPECT_EQ(error_of(header + "60,ID\n70,1\n75,9\n")->expected, "");
}

TEST(MpxReader, SettingsRecordsGovernLaterValues)
{
    // Record 10 gives the decimal comma, quoted because it is also the field separator. Record 11
    // makes hours the default unit of durations and sets a day of 7.5 hours. Record 12 puts the
    // day before the month, with dots between.
    const project p = read(header +
                           "10,EUR,3,2,.,\",\"\n"
                           "11,1,0,1,\"7,5\",37.5,EUR 10/d\n"
                           "12,1,1,540,.,:,am,pm\n"
                           "30,Plan,Acme,Ann,Standard,5.1.2012\n"
                           "60,ID,Duration,Cost,Start\n"
                           "70,1,1d,\"EUR 1.234,5\",31.12.2012\n"
                           "70,2,3\n");
    EXPECT_EQ(p.currency.symbol, "EUR");
    EXPECT_EQ(p.currency.symbol_position, 3);
    // 7,5 hours are 27000 seconds. 37.5 is read as a decimal too, though the dot is the thousands
    // separator here: 37.5 * 3600 = 135000.
    EXPECT_EQ(p.minutes_per_day.seconds, 27000);
    EXPECT_EQ(p.minutes_per_week.seconds, 135000);
    EXPECT_EQ(p.default_standard_rate, 100000);
    EXPECT_EQ(p.default_standard_rate_format, 3);
    EXPECT_EQ(p.time_format, 1);
    EXPECT_EQ(p.default_start_time.seconds, 9 * 3600);
    EXPECT_EQ(p.info.title, "Plan");
    // 1d follows record 11: 7.5 hours, not the default eight.
    EXPECT_EQ(task_of(p, 1).duration.seconds, 27000);
    // 1.234,5 is 1234.5, held in ten-thousandths.
    EXPECT_EQ(task_of(p, 1).cost, 12345000);
    EXPECT_EQ(task_of(p, 2).duration.seconds, 3 * 3600);  // hours by default now
}

class MpxReaderDates : public converttest::UtcTest {};

TEST_F(MpxReaderDates, HandWrittenFileReadsWhole)
{
    std::ifstream in(qvtest::dataDir() + "/convert/office-move.mpx", std::ios::binary);
    ASSERT_TRUE(in) << "fixture missing";
    project p;
    read_mpx(in, p);

    EXPECT_EQ(p.info.title, "Office Move");
    EXPECT_EQ(p.info.start_date, utc(2012, 3, 5));
    EXPECT_EQ(p.project_names.size(), 1u);
    EXPECT_EQ(p.project_names.front()->second, "office-move.mpp");
    EXPECT_EQ(p.project_names.front()->first, "Office Move");
    ASSERT_EQ(p.tasks.size(), 5u);
    const task& pack = task_of(p, 2);
    EXPECT_EQ(pack.name, "Pack crates");
    EXPECT_EQ(pack.start, utc(2012, 3, 5));
    EXPECT_EQ(pack.finish, utc(2012, 3, 7));
    EXPECT_EQ(pack.duration.seconds, 3 * 28800);
    EXPECT_EQ(pack.percent_complete, 0.5);
    EXPECT_EQ(pack.constraint_type, 6);
    EXPECT_EQ(pack.constraint_date, utc(2012, 3, 5));
    EXPECT_EQ(pack.priority, 750);
    EXPECT_EQ(pack.notes, "Label every crate.\nKeep the keys apart.");
    EXPECT_EQ(pack.cost, 125000);
    const task& move = task_of(p, 3);
    EXPECT_EQ(move.name, "Déménagement");  // CP1252 in the file
    ASSERT_EQ(move.predecessors.size(), 1u);
    EXPECT_EQ(move.predecessors[0].task_uid, 2);
    EXPECT_TRUE(task_of(p, 5).milestone);
    EXPECT_EQ(p.resources.at(1)->name, "Movers Ltd");
    EXPECT_EQ(task_of(p, 3).assignments.at(1)->units, 1.0);
}

TEST(MpxReader, CodePageChoosesTextEncoding)
{
    const std::string body = "60,ID,Name\n70,1,caf\xE9\n71,x\x7Fy\n";
    EXPECT_EQ(task_of(read(header + body), 1).name, "caf\xC3\xA9");
    // The byte 7F stands for a line break inside notes.
    EXPECT_EQ(task_of(read(header + body), 1).notes, "x\ny");
    // Code page 850 has the e acute at 0x82.
    EXPECT_EQ(task_of(read("MPX,P,4.0,850\n60,ID,Name\n70,1,caf\x82\n"), 1).name, "caf\xC3\xA9");
    // A byte that 1252 does not define is marked, not lost silently.
    EXPECT_EQ(task_of(read(header + "60,ID,Name\n70,1,a\x81z\n"), 1).name, "a\xEF\xBF\xBDz");
}

TEST(MpxReader, BoundsOnWhatAFileMayAskFor)
{
    std::string many_columns = header + "60";
    // Runs to 1000 inclusive, so the table has 1001 custom columns, one over the limit.
    for (int i = 0; i <= 1000; ++i) {
        many_columns += ",Custom" + std::to_string(i);
    }
    // 4u << 20 is 4194304, and the y makes the field one character too long.
    const std::string long_field =
        header + "60,ID,Name\n70,1," + std::string(4u << 20, 'x') + "y\n";
    EXPECT_EQ(error_of(many_columns + "\n")->expected, "<at most 1000 columns>");
    EXPECT_EQ(error_of(long_field)->expected, "<at most 4194304 characters in a field>");
}

}  // namespace mpxreadertest
