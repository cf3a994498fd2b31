// MPX files as scheduling tools write them: one small project, written by
// hand in each shape (date formats, decimal commas, German, an unknown field
// number, code page 1252), reads to the same model.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "convert/codes.h"
#include "convert/mpxreader.h"
#include "convertfixtures.h"
#include "testenv.h"

namespace mpxfilestest {

using namespace mpp;
using converttest::format_error_of;
using converttest::utc;

namespace {

struct Shape {
    const char* file;
    bool times;  // its dates carry a time of day
    const char* night_calendar;
    const char* resource;
};

// The file names must begin with "bridge-", since the test names are cut from them. The literal
// "Schwei\xC3\x9F" stops before "er" because a hex escape takes in every hex digit that follows,
// and e is one.
const Shape shapes[] = {
    {"bridge-format2.mpx", true, "Night Shift", "Welder"},
    {"bridge-format8.mpx", true, "Night Shift", "Welder"},
    {"bridge-format9.mpx", false, "Night Shift", "Welder"},
    {"bridge-format20.mpx", false, "Night Shift", "Welder"},
    {"bridge-comma-decimal.mpx", true, "Night Shift", "Welder"},
    {"bridge-german.mpx", true, "Nachtschicht", "Schwei\xC3\x9F" "er"},
    {"bridge-unknown-field.mpx", true, "Night Shift", "Welder"},
    {"bridge-cp1252.mpx", true, "Night Shift", "Welder"},
};

project read_file(const std::string& name)
{
    // Binary mode hands the reader the file's own bytes and line ends.
    std::ifstream in(qvtest::dataDir() + "/convert/" + name, std::ios::binary);
    if (!in) {
        throw std::runtime_error("fixture missing: " + name);
    }
    project p;
    // The project runs in July 2003, so a date that lost its year on the way would be placed near
    // 2010 and fail the comparison.
    read_mpx(in, p, utc(2010, 1, 1));
    return p;
}

project read(const std::string& text, datetime reference = 0)
{
    project p;
    std::istringstream in(text);
    read_mpx(in, p, reference);
    return p;
}

// Throws for a missing task, which ends the test with the task's number instead of dereferencing
// end(). The reference points into p and lives no longer than it.
const task& task_of(const project& p, int uid)
{
    auto it = p.tasks.find(uid);
    if (it == p.tasks.end()) {
        throw std::runtime_error("no task " + std::to_string(uid));
    }
    return *it->second;
}

// Durations are in seconds and costs in ten-thousandths of the currency unit: 2 * 28800 is two
// days of eight hours, and 14560000 is 1456.00.
struct ExpectedTask {
    int uid;
    int id;
    std::int64_t duration;
    int start[3];  // day of July 2003, hour, minute
    int finish[3];
    int early_start[3];
    int early_finish[3];
    int late_start[3];
    int late_finish[3];
    int priority;
    int constraint;
    bool milestone;
    money cost;
    double percent_complete;
};

struct ExpectedLink {
    int task;
    int other;
    int type;
    std::int64_t lag;
};

class MpxFiles : public converttest::UtcTest, public ::testing::WithParamInterface<Shape> {
protected:
    // A July 2003 date of the file, at its time of day when the file gives one.
    datetime july(const int (&at)[3]) const
    {
        // For {2, 17, 0} this gives 2 July 17:00, or midnight at the start of 2 July when the file
        // writes only dates. The fixture's UTC zone makes utc() comparable with the reader's
        // stamps.
        return utc(2003, 7, at[0], GetParam().times ? at[1] : 0, GetParam().times ? at[2] : 0);
    }
};

}  // namespace

TEST_P(MpxFiles, ReadTheSameProject)
{
    const Shape& shape = GetParam();
    const project p = read_file(shape.file);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(p.warnings.empty()) << p.warnings.front().text;
    EXPECT_EQ(p.version_major, 4);
    EXPECT_EQ(p.version_minor, 0);
    EXPECT_EQ(p.info.start_date, july({1, 8, 0}));
    EXPECT_EQ(p.info.finish_date, july({10, 17, 0}));
    // The sum of the task costs below: 12000000 + 123456700 + 14560000, that is 15001.67.
    EXPECT_EQ(p.info.cost, 150016700);
    EXPECT_EQ(p.info.percent_complete, 0.25);

    // Two calendars: the standard week with Christmas off, and a night shift.
    ASSERT_EQ(p.calendars.size(), 2u);
    const calendar& standard = *p.calendars.at("Standard");
    // The week counts from Sunday at index 0, so index 1 is Monday.
    EXPECT_EQ(standard.week[0].working, 0);
    EXPECT_EQ(standard.week[1].working, 1);
    ASSERT_EQ(standard.week[1].count, 2);
    EXPECT_EQ(standard.week[1].times[0].first.seconds, 8 * 3600);
    EXPECT_EQ(standard.week[1].times[1].second.seconds, 17 * 3600);
    ASSERT_EQ(standard.exceptions.size(), 1u);
    // A single day off has the same first and last date. It is compared with utc() and not july(),
    // as it has no time of day in any shape.
    EXPECT_EQ(standard.exceptions[0]->from_date, utc(2003, 12, 25));
    EXPECT_EQ(standard.exceptions[0]->to_date, utc(2003, 12, 25));
    EXPECT_EQ(standard.exceptions[0]->working, 0);
    ASSERT_EQ(p.calendars.count(shape.night_calendar), 1u);
    const calendar& night = *p.calendars.at(shape.night_calendar);
    EXPECT_EQ(night.week[4].working, 1);
    EXPECT_EQ(night.week[5].working, 0);
    ASSERT_EQ(night.week[4].count, 1);
    EXPECT_EQ(night.week[4].times[0].first.seconds, 18 * 3600);
    EXPECT_EQ(night.week[4].times[0].second.seconds, 22 * 3600);

    // One resource at 45.50 an hour.
    ASSERT_EQ(p.resources.size(), 1u);
    const resource& welder = *p.resources.at(7);
    EXPECT_EQ(welder.id, 1);
    EXPECT_EQ(welder.name, shape.resource);
    // 45.50 in ten-thousandths; rate format 2 means per hour.
    EXPECT_EQ(welder.standard_rate, 455000);
    EXPECT_EQ(welder.standard_rate_format, 2);
    EXPECT_EQ(welder.max_units, 1.0);
    EXPECT_EQ(welder.accrue_at, 2);
    EXPECT_EQ(welder.base_calendar_name, "Standard");

    // The dates agree with the links checked further down: task 20 may start on 2 July although
    // task 10 ends only that evening, because their link has a lag of minus one day. 5 and 6 July
    // are a weekend, so task 40 begins on Monday the 7th, and its four days end on Thursday the
    // 10th.
    const ExpectedTask tasks[] = {
        {10, 1, 2 * 28800, {1, 8, 0}, {2, 17, 0}, {1, 8, 0}, {2, 17, 0}, {2, 8, 0}, {3, 17, 0},
         500, 0, false, 12000000, 1.0},
        {20, 2, 3 * 28800, {2, 8, 0}, {4, 17, 0}, {2, 8, 0}, {4, 17, 0}, {2, 8, 0}, {4, 17, 0},
         750, 0, false, 123456700, 0.5},
        {30, 3, 72000, {2, 8, 0}, {4, 12, 0}, {2, 8, 0}, {4, 12, 0}, {3, 8, 0}, {7, 12, 0},
         250, 6, false, 0, 0.0},
        {40, 4, 4 * 28800, {7, 8, 0}, {10, 17, 0}, {7, 8, 0}, {10, 17, 0}, {7, 8, 0}, {10, 17, 0},
         900, 0, false, 14560000, 0.0},
        {50, 5, 0, {10, 17, 0}, {10, 17, 0}, {10, 17, 0}, {10, 17, 0}, {10, 17, 0}, {10, 17, 0},
         1000, 0, true, 0, 0.0},
    };
    ASSERT_EQ(p.tasks.size(), std::size(tasks));
    for (const ExpectedTask& e : tasks) {
        const task& t = task_of(p, e.uid);
        SCOPED_TRACE("task " + std::to_string(e.uid));
        EXPECT_EQ(t.id, e.id);
        EXPECT_EQ(t.duration.seconds, e.duration);
        EXPECT_EQ(t.start, july(e.start));
        EXPECT_EQ(t.finish, july(e.finish));
        EXPECT_EQ(t.early_start, july(e.early_start));
        EXPECT_EQ(t.early_finish, july(e.early_finish));
        EXPECT_EQ(t.late_start, july(e.late_start));
        EXPECT_EQ(t.late_finish, july(e.late_finish));
        EXPECT_EQ(t.priority, e.priority);
        EXPECT_EQ(t.constraint_type, e.constraint);
        EXPECT_EQ(t.milestone, e.milestone);
        EXPECT_EQ(t.cost, e.cost);
        EXPECT_EQ(t.percent_complete, e.percent_complete);
    }
    EXPECT_EQ(task_of(p, 10).constraint_date, 0);  // "NA", "NV"
    EXPECT_EQ(task_of(p, 30).constraint_date, july({2, 8, 0}));

    // Finish-to-start with a negative lag, start-to-start, finish-to-finish
    // with half a day, start-to-finish; by ID in the file, by unique ID here.
    const ExpectedLink predecessors[] = {
        {20, 10, link_type::finish_start, -28800}, {30, 10, link_type::start_start, 28800},
        {40, 20, link_type::finish_start, 0},      {40, 30, link_type::finish_finish, 14400},
        {50, 40, link_type::start_finish, 0},
    };
    // The same five links seen from the other end: task and other change places, type and lag
    // stay.
    const ExpectedLink successors[] = {
        {10, 20, link_type::finish_start, -28800}, {10, 30, link_type::start_start, 28800},
        {20, 40, link_type::finish_start, 0},      {30, 40, link_type::finish_finish, 14400},
        {40, 50, link_type::start_finish, 0},
    };
    // Each pair joins a member pointer, which picks one of a task's two lists, with the table for
    // that list. Both pairs must have one type, so the two tables need the same number of rows: a
    // link added to one has to be added to the other.
    for (const auto& [list, expected] :
         {std::pair{&task::predecessors, &predecessors}, std::pair{&task::successors, &successors}}) {
        std::size_t count = 0;
        for (const ExpectedLink& e : *expected) {
            const std::vector<task_link>& links = task_of(p, e.task).*list;
            const task_link* found = nullptr;
            for (const task_link& l : links) {
                // Keeps the last link that fits; a second link to the same task would go unseen
                // here but raises the total below.
                found = l.task_uid == e.other ? &l : found;
            }
            ASSERT_NE(found, nullptr) << e.task << " - " << e.other;
            EXPECT_EQ(found->type, e.type) << e.task << " - " << e.other;
            EXPECT_EQ(found->lag.seconds, e.lag) << e.task << " - " << e.other;
            ++count;
        }
        std::size_t total = 0;
        for (const auto& entry : p.tasks) {
            // The member pointer is applied to a plain pointer, hence get(). Counting over all
            // tasks also catches links on a task that the table does not name.
            total += (entry.second.get()->*list).size();
        }
        EXPECT_EQ(total, count);
    }

    // The welder on the deck for 32 hours.
    const task& deck = task_of(p, 40);
    ASSERT_EQ(deck.assignments.size(), 1u);
    const assignment& a = *deck.assignments.at(7);
    EXPECT_EQ(a.units, 1.0);
    EXPECT_EQ(a.work.seconds, 32 * 3600);
    // 32 hours at 45.50 make 1456.00, which is also the cost of the task itself.
    EXPECT_EQ(a.cost, 14560000);
    EXPECT_EQ(a.start, july({7, 8, 0}));
    EXPECT_EQ(a.finish, july({10, 17, 0}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, MpxFiles, ::testing::ValuesIn(shapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             std::string name = info.param.file;
                             // Test names may hold only letters, digits and underscores. In
                             // "bridge-comma-decimal.mpx" the dot is at index 20, which leaves 13
                             // characters, "comma-decimal", and the loop turns the hyphen into an
                             // underscore.
                             name = name.substr(7, name.find('.') - 7);  // after "bridge-"
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

class MpxFileDetails : public converttest::UtcTest {};

TEST_F(MpxFileDetails, GermanFileKeepsItsWordsAndCurrency)
{
    const project p = read_file("bridge-german.mpx");
    EXPECT_EQ(p.application, "Microsoft Project f\xC3\xBCr Windows");
    EXPECT_EQ(p.info.title, "Br\xC3\xBC" "ckenreparatur");
    EXPECT_EQ(p.currency.symbol, "\xE2\x82\xAC");
    EXPECT_EQ(p.currency.symbol_position, 2);
    EXPECT_EQ(p.currency.decimal_separator, ",");
    EXPECT_EQ(p.date_order, 1);
    EXPECT_EQ(p.time_format, 1);
    EXPECT_EQ(task_of(p, 30).name, "Ger\xC3\xBCst");
    EXPECT_EQ(task_of(p, 50).name, "\xC3\x9C" "bergabe");
}

TEST_F(MpxFileDetails, Cp1252FileWithPoundAndEuro)
{
    const project p = read_file("bridge-cp1252.mpx");
    EXPECT_EQ(p.code_page, "1252");
    EXPECT_EQ(p.currency.symbol, "\xC2\xA3");
    EXPECT_EQ(p.info.comments, "Priced in \xC2\xA3 and \xE2\x82\xAC");
    EXPECT_EQ(task_of(p, 20).name, "Order steel (\xE2\x82\xAC quote)");
    EXPECT_EQ(task_of(p, 20).notes,
              "Quoted at \xE2\x82\xAC" "14,200 \xE2\x80\x93 converted at the day's rate.");
}

TEST_F(MpxFileDetails, UnknownFieldNumbersKeepTheirColumns)
{
    const project p = read_file("bridge-unknown-field.mpx");
    EXPECT_EQ(p.task_field_names, (std::vector<std::string>{"999"}));
    EXPECT_EQ(task_of(p, 10).extra_text, (std::vector<std::string>{"north bank"}));
    // Each task holds one text per unknown column, and an empty one where its record gives none.
    EXPECT_EQ(task_of(p, 20).extra_text, (std::vector<std::string>{""}));
    // Field 25, the format's own number of "% Work Complete".
    EXPECT_EQ(task_of(p, 10).percent_work_complete, 1.0);
    // 0.4 has no exact binary form: the reader must arrive at the very double the literal gives.
    EXPECT_EQ(task_of(p, 20).percent_work_complete, 0.4);
    EXPECT_EQ(p.resource_field_names, (std::vector<std::string>{"888"}));
    EXPECT_EQ(p.resources.at(7)->extra_text, (std::vector<std::string>{"certified"}));
}

TEST_F(MpxFileDetails, WarningsForWeekdaysAndDatesWithoutYear)
{
    const std::string body =
        "MPX,Microsoft Project for Windows,4.0,ANSI\n"
        "12,0,0,480,/,:,AM,PM,15,15\n"
        "60,ID,Name,Start,Finish\n"
        "70,1,Survey,Tue Jul 1,Wed Jul 2\n"
        "70,2,Order,Wed Jul 2,Fri Jul 4\n";
    const project p = read(body, utc(2003, 6, 30));
    // The years come from the weekdays near the reference; the file is told
    // about once.
    EXPECT_EQ(task_of(p, 1).start, utc(2003, 7, 1));
    EXPECT_EQ(task_of(p, 2).finish, utc(2003, 7, 4));
    ASSERT_EQ(p.warnings.size(), 1u);
    EXPECT_EQ(p.warnings[0].line, 4);
    EXPECT_NE(p.warnings[0].text.find("'Tue Jul 1'"), std::string::npos);
    EXPECT_NE(p.warnings[0].text.find("2003-06-30"), std::string::npos);

    // 2 July 2003 was a Wednesday, so only the second task is at odds with its weekday.
    const project mismatch = read(
        "MPX,Microsoft Project for Windows,4.0,ANSI\n"
        "60,ID,Name,Start\n"
        "70,1,Survey,Tue 7/1/03\n"
        "70,2,Order,Thu 7/2/03\n");
    EXPECT_EQ(task_of(mismatch, 2).start, utc(2003, 7, 2));
    ASSERT_EQ(mismatch.warnings.size(), 1u);
    EXPECT_EQ(mismatch.warnings[0].line, 4);
    EXPECT_EQ(mismatch.warnings[0].text,
              "The weekday of 'Thu 7/2/03' is not the weekday of its date; the date was kept");
}

TEST_F(MpxFileDetails, HeaderForms)
{
    // A byte-order mark makes the file UTF-8; MAC is Macintosh Roman.
    const project utf8 = read("\xEF\xBB\xBFMPX,P,4.0,ANSI\n60,ID,Name\n70,1,caf\xC3\xA9\n");
    // The mark outweighs the ANSI in the header, which alone would give 1252.
    EXPECT_EQ(utf8.code_page, "65001");
    EXPECT_EQ(task_of(utf8, 1).name, "caf\xC3\xA9");
    const project mac = read("MPX,P,4.0,MAC\n60,ID,Name\n70,1,caf\x8E\n");
    EXPECT_EQ(mac.code_page, "10000");
    EXPECT_EQ(task_of(mac, 1).name, "caf\xC3\xA9");
    // The character after MPX is the field separator. With a semicolon there, 4,1 stays one field
    // and its comma divides major from minor version. The code page name is also accepted in lower
    // case.
    const project german = read("MPX;P;4,1;ansi\n");
    EXPECT_EQ(german.version_major, 4);
    EXPECT_EQ(german.version_minor, 1);
    EXPECT_EQ(german.code_page, "1252");
}

TEST_F(MpxFileDetails, RecurringTasksAreMarked)
{
    // Record 72 marks the task read before it, so Pour, which comes after, stays unmarked.
    const project p = read(
        "MPX,P,4.0,ANSI\n60,ID,Name\n70,1,Weekly meeting\n72,1\n70,2,Pour\n");
    EXPECT_TRUE(task_of(p, 1).recurring);
    EXPECT_FALSE(task_of(p, 2).recurring);
}

TEST_F(MpxFileDetails, WordsOfOtherLanguagesAreRefusedNamingTheValue)
{
    const auto e = format_error_of([] {
        read("MPX;P;4,0;ANSI\n10;\xE2\x82\xAC;2;2;.;,\n60;ID;Constraint Type\n"
             "70;1;D\xE8s que possible\n");
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->line, 4);
    EXPECT_EQ(e->expected, "<constraint>");
    // The byte E8 of code page 1252 comes back as C3 A8: the error shows the text converted to
    // UTF-8, not the file's bytes.
    EXPECT_EQ(e->found, "D\xC3\xA8s que possible");
    const auto date = format_error_of(
        [] { read("MPX,P,4.0,ANSI\n60,ID,Start\n70,1,lun 7/1/03\n"); });
    ASSERT_TRUE(date);
    EXPECT_EQ(date->expected, "<date>");
    // The whole field is named, not only the weekday that could not be read.
    EXPECT_EQ(date->found, "lun 7/1/03");
}

}  // namespace mpxfilestest
