// The MPX writer: the records of a model from the export defaults, the
// field rules, and files that read back into the same model.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/exportdefaults.h"
#include "convert/mpxformat.h"
#include "convert/mpxreader.h"
#include "convert/mpxwriter.h"
#include "convertfixtures.h"

namespace mpxwritertest {

using namespace mpp;
using converttest::utc;

namespace {

// Each test fills the model, through addFiveDay and addTask or directly, and then looks at it in
// two ways: lines and line show the raw records, readBack shows what read_mpx makes of them. These
// helpers write the model afresh at every call, so a change made in the middle of a test shows in
// the next call.
class MpxWriter : public converttest::UtcTest {
protected:
    MpxWriter()
    {
        // The defaults go in first, so the code page set after them holds whatever they chose. The
        // header record and the bytes of the accented texts both rest on 1252.
        set_export_defaults(model);
        model.code_page = "1252";
    }

    // A calendar as the export builds it: Saturday and Sunday off, the
    // other days 08:00 to 12:00 and 13:00 to 17:00.
    void addFiveDay(const std::string& name = "5 Day")
    {
        auto cal = std::make_shared<calendar>();
        // One more than the calendars already there: the first one gets 1.
        cal->uid = static_cast<int>(model.calendars.size()) + 1;
        cal->name = name;
        cal->is_base_calendar = true;
        for (int d = 0; d < 7; ++d) {
            week_day& day = cal->week[static_cast<std::size_t>(d)];
            // Index 0 is Sunday and 6 is Saturday. The file counts the days from 1, so week[1],
            // Monday, comes out as record "25,2".
            if (d == 0 || d == 6) {
                day.working = 0;
                continue;
            }
            day.working = 1;
            day.count = 2;
            day.times[0] = {duration(8, 0, 0), duration(12, 0, 0)};
            day.times[1] = {duration(13, 0, 0), duration(17, 0, 0)};
        }
        // The name is the key, and emplace leaves an entry that is already there: a second call
        // with the same name adds nothing.
        model.calendars.emplace(name, cal);
    }

    // The model and the caller share the returned task, so fields set through it afterwards are
    // written too. With a uid already in use, emplace adds nothing and the caller holds a task
    // outside the model.
    std::shared_ptr<task> addTask(int uid, const std::string& name)
    {
        auto t = std::make_shared<task>();
        t->id = t->uid = uid;
        t->name = name;
        t->outline_level = "1";
        model.tasks.emplace(uid, t);
        return t;
    }

    std::vector<std::string> lines() const
    {
        std::ostringstream out;
        write_mpx(out, model);
        std::vector<std::string> result;
        std::istringstream in(out.str());
        // A string stream translates no line ends and getline drops only the line feed, so a
        // carriage return would stay in the line and fail the exact comparisons.
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }

    // The first line of the record, or "" when there is none.
    std::string line(const std::string& prefix) const
    {
        for (const std::string& l : lines()) {
            // rfind with position 0 can match only at the start, so this is a starts-with test.
            // The comma that callers put at the end of a prefix keeps "70,T1," from taking the
            // record of a task T10.
            if (l.rfind(prefix, 0) == 0) {
                return l;
            }
        }
        return std::string();
    }

    // The text goes into a new project that never saw the export defaults, so what a test finds
    // there comes from the records or from the reader itself.
    project readBack() const
    {
        std::ostringstream out;
        write_mpx(out, model);
        std::istringstream in(out.str());
        project p;
        read_mpx(in, p);
        return p;
    }

    project model;
};

TEST_F(MpxWriter, ExportDefaultsWithOneCalendarAndNoTasks)
{
    addFiveDay();
    // The comma as thousands separator is quoted, for bare it would end its field. Records 40 and
    // 41, and likewise 60 and 61, are pairs: the nth number belongs to the nth title, as 15 to
    // Contact in the third place, so a column added to one must be added to the other at the same
    // place. A day off is a record 25 with its number alone.
    const std::vector<std::string> expected = {
        "MPX,Quorvia Project Manager,4.0,1252",
        "10,$,1,2,\",\",.",
        "11,2,0,2,8,40,$0.00/h,$0.00/h,1,1",
        "12,0,1,480,/,:,AM,PM,0,0",
        "20,5 Day,0,1,1,1,1,1,0",
        "25,1",
        "25,2,8:00,12:00,13:00,17:00",
        "25,3,8:00,12:00,13:00,17:00",
        "25,4,8:00,12:00,13:00,17:00",
        "25,5,8:00,12:00,13:00,17:00",
        "25,6,8:00,12:00,13:00,17:00",
        "25,7",
        "30,,,,,,,0,,,$0.00,$0.00,$0.00,,,,0,,,,0,,,,,,,,,",
        "40,Name,Initials,Group,Code,Notes,Email Address,Work,Baseline Work,Actual Work,"
        "Remaining Work,Overtime Work,Work Variance,% Work Complete,Cost,Baseline Cost,Actual "
        "Cost,Remaining Cost,Cost Variance,ID,Max Units,Standard Rate,Overtime Rate,Cost Per "
        "Use,Accrue At,Overallocated,Peak,Base Calendar,Unique ID",
        "41,1,2,3,4,10,11,20,21,22,23,24,25,26,30,31,32,33,34,40,41,42,43,44,45,46,47,48,49",
        "60,Name,WBS,Contact,Cost,Baseline Cost,Actual Cost,Remaining Cost,Cost Variance,Fixed "
        "Cost,Duration,Baseline Duration,Actual Duration,Remaining Duration,% Complete,Early "
        "Start,Early Finish,Late Start,Late Finish,Baseline Start,Baseline Finish,Actual "
        "Start,Actual Finish,Constraint "
        "Date,Predecessors,Fixed,Milestone,Marked,Rollup,ID,Constraint Type,Delay,Free "
        "Slack,Total Slack,Priority,Unique ID,Confirmed,Update Needed",
        "61,1,2,15,30,31,32,33,34,35,40,41,42,43,44,52,53,54,55,56,57,58,59,68,74,80,81,83,84,90,"
        "91,"
        "92,93,94,95,98,135,136",
    };
    // The whole list is compared, so an extra, lost or moved record fails too. Both table
    // definitions are there although the model has neither resources nor tasks.
    EXPECT_EQ(lines(), expected);
}

TEST_F(MpxWriter, TaskRecordOfTheExportDefaults)
{
    addFiveDay();
    auto t = addTask(1, "Design");
    // A working day is 8 hours or 28800 seconds, so these 144000 seconds are written as 5d.
    t->duration.seconds = t->remaining_duration.seconds = 5 * 28800;
    t->early_start = utc(2012, 3, 5, 8);
    t->early_finish = utc(2012, 3, 9, 17);
    t->notes = "Quorvia ID: A1000";
    const std::vector<std::string> all = lines();
    // With fewer than two lines the unsigned all.size() - 2 would wrap round to a huge index, so
    // the test has to stop here.
    ASSERT_GE(all.size(), 2u);
    // The notes record follows its task, which puts the task last but one. The fields stand in the
    // order of record 60: the six amounts run from Cost to Fixed Cost, and the dates lose their
    // hours, 8:00 and 17:00.
    EXPECT_EQ(all[all.size() - 2],
              "70,Design,,,$0.00,$0.00,$0.00,$0.00,$0.00,$0.00,5d,,,5d,0,3/5/2012,3/9/2012,,,,,,,,,"
              "0,0,0,0,1,As soon as possible,,,,500,1,0,0");
    // Notes are quoted even when nothing in them calls for it, unlike a name.
    EXPECT_EQ(all.back(), "71,\"Quorvia ID: A1000\"");
}

// An empty slack field states no slack; a task that states a slack of 0
// (a critical one) writes 0d, which reads back as stated.
TEST_F(MpxWriter, SlackIsWrittenWhereTheTaskStatesOne)
{
    addFiveDay();
    // Cases 1 and 3 hold the same zero seconds and differ only in the flag, so the flag alone must
    // decide between 0d and an empty field. In each string the empty place after the constraint
    // type is Delay.
    const struct {
        int uid;
        bool stated;
        std::int64_t freeSeconds;
        std::int64_t totalSeconds;
        const char* fields;  // Delay, Free Slack, Total Slack, Priority
    } cases[] = {
        {1, true, 0, 0, ",As soon as possible,,0d,0d,500,"},
        {2, true, 28800, 2 * 28800, ",As soon as possible,,1d,2d,500,"},
        {3, false, 0, 0, ",As soon as possible,,,,500,"},
    };
    for (const auto& c : cases) {
        auto t = addTask(c.uid, "T" + std::to_string(c.uid));
        t->free_slack.seconds = c.freeSeconds;
        t->total_slack.seconds = c.totalSeconds;
        t->free_slack_stated = t->total_slack_stated = c.stated;
    }
    const project back = readBack();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        // The commas at both ends of the expected text pin whole fields: a slack of 10d could not
        // pass for 0d.
        EXPECT_NE(line("70,T" + std::to_string(c.uid) + ",").find(c.fields), std::string::npos)
            << line("70,T" + std::to_string(c.uid) + ",");
        const task& t = *back.tasks.at(c.uid);
        EXPECT_EQ(t.free_slack_stated, c.stated);
        EXPECT_EQ(t.total_slack_stated, c.stated);
        EXPECT_EQ(t.free_slack.seconds, c.freeSeconds);
        EXPECT_EQ(t.total_slack.seconds, c.totalSeconds);
    }
}

TEST_F(MpxWriter, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    addTask(1, "Pour, then cure");
    addTask(2, "The \"big\" lift");
    addTask(3, "Plain name");
    addTask(4, "Two\nlines");
    const project back = readBack();
    // line gives "" when no record starts with the prefix, so each of these checks says that a
    // record with exactly this form of the name exists.
    EXPECT_NE(line("70,\"Pour, then cure\","), "");
    EXPECT_NE(line("70,\"The \"\"big\"\" lift\","), "");
    EXPECT_NE(line("70,Plain name,"), "");
    // Checked before the lookups, since at() throws for a uid that did not come back.
    ASSERT_EQ(back.tasks.size(), 4u);
    EXPECT_EQ(back.tasks.at(1)->name, "Pour, then cure");
    EXPECT_EQ(back.tasks.at(2)->name, "The \"big\" lift");
    // A line feed in a name would otherwise end the record.
    EXPECT_EQ(back.tasks.at(4)->name, "Two\nlines");
}

TEST_F(MpxWriter, LinksNotesAndZeroDurations)
{
    addTask(3, "Three");
    addTask(5, "Five");
    auto t = addTask(7, "Seven");
    // Type 1 is written as FS and type 3 as SS. The lag of 28800 seconds is one working day and
    // comes out as +1, with no unit letter; a lag of zero is left out.
    task_link fs;
    fs.task_uid = 3;
    fs.type = 1;
    task_link ss;
    ss.task_uid = 5;
    ss.type = 3;
    ss.lag.seconds = 28800;
    t->predecessors = {fs, ss};
    t->notes = "First line\nSecond \"line\"";

    const std::string record = line("70,Seven,");
    // The list of links has a comma of its own and must be quoted to stay one field.
    EXPECT_NE(record.find(",\"3FS,5SS+1\","), std::string::npos) << record;
    // A zero duration is an empty field, not 0d.
    EXPECT_EQ(record.find("0d"), std::string::npos) << record;
    // The byte 7F stands in for the line feed, which would end the record, and the reader turns it
    // back. Quotes inside the text are doubled, so the last one is followed by the closing quote.
    EXPECT_EQ(line("71,"),
              "71,\"First line\x7F"
              "Second \"\"line\"\"\"");

    const project back = readBack();
    const task& seven = *back.tasks.at(7);
    ASSERT_EQ(seven.predecessors.size(), 2u);
    EXPECT_EQ(seven.predecessors[1].task_uid, 5);
    EXPECT_EQ(seven.predecessors[1].type, 3);
    EXPECT_EQ(seven.predecessors[1].lag.seconds, 28800);
    EXPECT_EQ(seven.notes, "First line\nSecond \"line\"");
}

TEST_F(MpxWriter, NegativeLagsKeepTheirSign)
{
    addTask(1, "One");
    auto t = addTask(2, "Two");
    // The type is left as it is built, and the record shows it as FS. Half a working day, 14400 of
    // 28800 seconds, is written as -0.5.
    task_link lead;
    lead.task_uid = 1;
    lead.lag.seconds = -14400;
    task_link flagged;
    flagged.task_uid = 1;
    flagged.type = 0;
    flagged.lag.seconds = 28800;
    // A lag can be negative in two ways: by its seconds, as above, or by this flag over positive
    // seconds. A writer that looked only at the seconds would turn this one into +1.
    flagged.lag.negative = true;
    t->predecessors = {lead, flagged};
    EXPECT_NE(line("70,Two,").find("\"1FS-0.5,1FF-1\""), std::string::npos);
    const project back = readBack();
    // Both links name task 1, and both must stay: a predecessor may occur more than once.
    ASSERT_EQ(back.tasks.at(2)->predecessors.size(), 2u);
    EXPECT_EQ(back.tasks.at(2)->predecessors[0].lag.seconds, -14400);
    // The flagged lag comes back with its sign in the seconds, so the two forms are the same after
    // a round trip.
    EXPECT_EQ(back.tasks.at(2)->predecessors[1].lag.seconds, -28800);
}

TEST(MpxFormat, CurrencyAndRates)
{
    struct Case {
        money amount;
        int position;
        int digits;
        std::string expected;
    };
    // Amounts are ten-thousandths, so 12345678 is 1,234.5678. Surplus digits are cut and not
    // rounded: two digits give .56, and 999, or 0.0999, gives 0.09. More than four digits add
    // nothing. Position 0 puts the symbol after the amount, 1 before it, and 2 and 3 do the same
    // with a space between. A minus stays with the number, behind a leading symbol.
    const Case cases[] = {
        {12345678, 1, 2, "$1,234.56"},
        {-5000, 1, 2, "$-0.50"},
        {-5000, 2, 2, "-0.50 $"},
        {12345678, 1, 0, "$1,234"},
        {-1234567890, 1, 2, "$-123,456.78"},
        {0, 1, 2, "$0.00"},
        {12345678, 0, 4, "1,234.5678$"},
        {12345678, 3, 6, "$ 1,234.5678"},
        {999, 1, 2, "$0.09"},
    };
    for (const Case& c : cases) {
        currency_settings currency;
        currency.symbol_position = c.position;
        currency.digits = c.digits;
        EXPECT_EQ(mpx::format_currency(c.amount, currency), c.expected) << c.amount;
    }
    const currency_settings dollars;
    // Each unit with its letter after the slash; those without a letter
    // (minutes among them) get the slash alone.
    const std::pair<int, const char*> rates[] = {
        {0, ""},        {1, "$5.00/"},  {2, "$5.00/h"}, {3, "$5.00/d"}, {4, "$5.00/w"},
        {5, "$5.00/m"}, {6, "$5.00/y"}, {7, "$5.00/"},  {99, "$5.00/"},
    };
    // The amount is 5.00 throughout. Unit 0 gives an empty text, without even the amount.
    for (const auto& [unit, expected] : rates)
        EXPECT_EQ(mpx::format_rate(50000, unit, dollars), expected) << unit;
    // Both separators come from the settings, so a point may group the thousands and a comma start
    // the decimals.
    currency_settings euro;
    euro.symbol = "€";
    euro.symbol_position = 2;
    euro.thousands_separator = ".";
    euro.decimal_separator = ",";
    EXPECT_EQ(mpx::format_currency(12345678, euro), "1.234,56 €");
}

TEST_F(MpxWriter, DatesTimesAndNumbers)
{
    // Order 0 is month first, 1 day first and 2 year first; no part is padded with zeros. The
    // changes to the model add up, so the dash set below holds for the later dates as well.
    EXPECT_EQ(mpx::format_date(utc(2012, 3, 4, 8), model), "3/4/2012");
    model.date_order = 1;
    EXPECT_EQ(mpx::format_date(utc(2012, 3, 4, 8), model), "4/3/2012");
    model.date_order = 2;
    model.date_separator = "-";
    EXPECT_EQ(mpx::format_date(utc(2012, 3, 4), model), "2012-3-4");
    // Before 1970 and after 2037 alike.
    EXPECT_EQ(mpx::format_date(utc(1969, 12, 31), model), "1969-12-31");
    EXPECT_EQ(mpx::format_date(utc(2041, 7, 1), model), "2041-7-1");
    // Zero means that no date is set and gives an empty field.
    EXPECT_EQ(mpx::format_date(0, model), "");

    EXPECT_EQ(mpx::format_time(duration(8, 0, 0), model), "8:00");
    // Format 0 is the 12-hour clock. Hour 0 becomes 12 AM, hour 12 stays 12 with PM, and from 13
    // on 12 is taken off: 17 gives 5 PM.
    model.time_format = 0;
    EXPECT_EQ(mpx::format_time(duration(8, 0, 0), model), "8:00 AM");
    EXPECT_EQ(mpx::format_time(duration(12, 30, 0), model), "12:30 PM");
    EXPECT_EQ(mpx::format_time(duration(0, 5, 0), model), "12:05 AM");
    EXPECT_EQ(mpx::format_time(duration(17, 0, 0), model), "5:00 PM");

    EXPECT_EQ(mpx::format_number(8), "8");
    EXPECT_EQ(mpx::format_number(0.5), "0.5");
    // Six decimals at most, with no zeros at the end and no exponent even for millions.
    EXPECT_EQ(mpx::format_number(1.0 / 3), "0.333333");
    EXPECT_EQ(mpx::format_number(2500000), "2500000");
    // Percentages are fractions in the model. Zero is written bare, without the sign, as in the
    // task record above.
    EXPECT_EQ(mpx::format_percentage(0.5), "50%");
    EXPECT_EQ(mpx::format_percentage(0), "0");

    duration d;
    d.seconds = 4 * 3600;
    // Unit 2 is days and 1 is hours: 14400 seconds are half of an 8-hour day, or 4 hours.
    EXPECT_EQ(mpx::format_duration(d, 2, model), "0.5d");
    EXPECT_EQ(mpx::format_duration(d, 1, model), "4h");
    d.seconds = 3 * 86400;
    // An elapsed day has 24 hours, so 259200 seconds are 3ed; counted in working days they would
    // be 9.
    d.elapsed = true;
    EXPECT_EQ(mpx::format_duration(d, 2, model), "3ed");
}

TEST_F(MpxWriter, TextsGoIntoTheCodePage)
{
    addTask(1, "Déménagement €5 ✓");
    const std::string record = line("70,");
    // é and € are bytes of code page 1252; the check mark has no form there.
    EXPECT_EQ(record.substr(0, 20),
              "70,D\xE9m\xE9nagement \x80"
              "5 ?");
    // The reader brings the bytes back to UTF-8, but the question mark stays: what the page cannot
    // hold is lost for good.
    EXPECT_EQ(readBack().tasks.at(1)->name, "Déménagement €5 ?");

    model.code_page = "no such page";
    std::ostringstream out;
    EXPECT_THROW(write_mpx(out, model), std::runtime_error);
    // The unknown page has to be noticed before the first byte goes out, so that a failed export
    // leaves no partial text in the stream.
    EXPECT_TRUE(out.str().empty());
}

TEST_F(MpxWriter, AResourceCalendarIsWrittenAsRecords55To57AndReadsBack)
{
    addFiveDay("Standard");
    auto r = std::make_shared<resource>();
    r->id = r->uid = 1;
    r->name = "Night crew";
    r->base_calendar_name = "Standard";
    // This calendar hangs on the resource alone and is not entered in model.calendars; the
    // resource names Standard as its base.
    auto own = std::make_shared<calendar>();
    own->name = "Night crew";
    own->week[0].working = 0;
    for (int d = 1; d < 7; ++d) {
        week_day& day = own->week[static_cast<std::size_t>(d)];
        day.working = d == 6 ? 0 : 1;
        if (d == 6)
            continue;
        day.count = 1;
        day.times[0] = {duration(18, 0, 0), duration(23, 30, 0)};
    }
    // Neither working nor hours are set, and the record ends in 0: an exception is time off unless
    // it says otherwise.
    auto holiday = std::make_shared<calendar_exception>();
    holiday->from_date = utc(2012, 12, 24);
    holiday->to_date = utc(2012, 12, 26);
    auto extra = std::make_shared<calendar_exception>();
    // With both dates the same, the second is left empty in record 57, and the reader fills it in
    // again from the first.
    extra->from_date = extra->to_date = utc(2012, 12, 29);
    extra->working = 1;
    extra->count = 1;
    extra->times[0] = {duration(8, 0, 0), duration(12, 0, 0)};
    own->exceptions = {holiday, extra};
    r->calendar = own;
    model.resources.emplace(1, r);

    // Worked by hand: the definition, Sunday to Saturday, the two
    // exceptions, all after the resource and before the task table.
    const std::vector<std::string> all = lines();
    const auto at = std::find(all.begin(), all.end(), "55,Night crew,0,1,1,1,1,1,0");
    ASSERT_NE(at, all.end());
    const std::vector<std::string> expected = {
        "55,Night crew,0,1,1,1,1,1,0",
        "56,1",
        "56,2,18:00,23:30",
        "56,3,18:00,23:30",
        "56,4,18:00,23:30",
        "56,5,18:00,23:30",
        "56,6,18:00,23:30",
        "56,7",
        "57,12/24/2012,12/26/2012,0",
        "57,12/29/2012,,1,8:00,12:00",
    };
    // One more than the expected lines, because the line after them is looked at too.
    ASSERT_GE(static_cast<std::size_t>(all.end() - at), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(at[static_cast<long>(expected.size())].substr(0, 3), "60,");

    // The reader takes the hours and exceptions back to the resource.
    const project back = readBack();
    const resource& crew = *back.resources.at(1);
    ASSERT_TRUE(crew.calendar);
    const calendar& cal = *crew.calendar;
    EXPECT_EQ(cal.name, "Night crew");
    EXPECT_FALSE(cal.is_base_calendar);
    // The calendar records carry no unique ID, so the reader hands out its own; hence the
    // comparison with what it gave Standard and not with a fixed number.
    EXPECT_EQ(cal.base_calendar_uid, back.calendars.at("Standard")->uid);
    for (int d = 1; d < 6; ++d) {
        SCOPED_TRACE(d);
        const week_day& day = cal.week[static_cast<std::size_t>(d)];
        EXPECT_EQ(day.working, 1);
        ASSERT_EQ(day.count, 1);
        EXPECT_EQ(day.times[0].first.seconds, 18 * 3600);
        EXPECT_EQ(day.times[0].second.seconds, 23 * 3600 + 1800);
    }
    EXPECT_EQ(cal.week[0].working, 0);
    EXPECT_EQ(cal.week[6].working, 0);
    ASSERT_EQ(cal.exceptions.size(), 2u);
    EXPECT_EQ(cal.exceptions[0]->from_date, utc(2012, 12, 24));
    EXPECT_EQ(cal.exceptions[0]->to_date, utc(2012, 12, 26));
    EXPECT_EQ(cal.exceptions[0]->working, 0);
    EXPECT_EQ(cal.exceptions[1]->from_date, utc(2012, 12, 29));
    EXPECT_EQ(cal.exceptions[1]->to_date, utc(2012, 12, 29));
    EXPECT_EQ(cal.exceptions[1]->working, 1);
    ASSERT_EQ(cal.exceptions[1]->count, 1);
    EXPECT_EQ(cal.exceptions[1]->times[0].second.seconds, 12 * 3600);
    // The base calendar stays as it was.
    EXPECT_EQ(back.calendars.size(), 1u);
    EXPECT_EQ(back.calendars.at("Standard")->week[1].times[0].first.seconds, 8 * 3600);
}

TEST_F(MpxWriter, EverySectionReadsBack)
{
    addFiveDay("Standard");
    auto holiday = std::make_shared<calendar_exception>();
    holiday->from_date = utc(2012, 12, 24);
    holiday->to_date = utc(2012, 12, 26);
    model.calendars.at("Standard")->exceptions.push_back(holiday);
    // The comma makes this a test of the quoting too: unquoted, it would move every field behind
    // it by one.
    model.info.title = "Office, Move";
    model.info.comments = "Move the office";
    model.info.subject = "Move";
    model.info.author = "Jane Doe";
    model.info.keywords = "office";
    model.info.calendar_name = "Standard";
    model.info.start_date = utc(2012, 3, 5);
    // The two fractions differ so that a swap of the fields would show.
    model.info.work_percent_complete = 0.25;
    model.info.percent_complete = 0.5;

    auto r = std::make_shared<resource>();
    r->id = r->uid = 1;
    r->name = "Movers Ltd";
    // 80.00 an hour: the amount is in ten-thousandths, and unit 2 is the hour.
    r->standard_rate = 800000;
    r->standard_rate_format = 2;
    r->max_units = 1.0;
    r->notes = "Pays by invoice";
    model.resources.emplace(1, r);

    auto t = addTask(1, "Pack crates");
    t->duration.seconds = 3 * 28800;
    t->percent_complete = 0.5;
    t->cost = -125000;
    t->constraint_type = 6;
    t->constraint_date = utc(2012, 3, 5);
    t->recurring = true;
    auto a = std::make_shared<assignment>();
    a->resource_uid = 1;
    a->units = 1.0;
    a->work.seconds = 16 * 3600;
    a->message_uid = 7;
    a->confirmed = true;
    // A task keeps its assignments by the unique ID of the resource, which is 1 here.
    t->assignments.emplace(1, a);
    auto pair = std::make_shared<text_pair>();
    pair->first = "office-move.mpp";
    pair->second = "Office Move";
    model.project_names.push_back(pair);

    const project back = readBack();
    EXPECT_EQ(back.info.title, "Office, Move");
    EXPECT_EQ(back.info.comments, "Move the office");
    // The fields after the work figures keep their places.
    EXPECT_EQ(back.info.subject, "Move");
    EXPECT_EQ(back.info.author, "Jane Doe");
    EXPECT_EQ(back.info.keywords, "office");
    EXPECT_DOUBLE_EQ(back.info.work_percent_complete, 0.25);
    EXPECT_DOUBLE_EQ(back.info.percent_complete, 0.5);
    EXPECT_EQ(back.info.start_date, utc(2012, 3, 5));

    const calendar& cal = *back.calendars.at("Standard");
    EXPECT_EQ(cal.week[1].count, 2);
    EXPECT_EQ(cal.week[1].times[1].second.seconds, 17 * 3600);
    ASSERT_EQ(cal.exceptions.size(), 1u);
    EXPECT_EQ(cal.exceptions[0]->to_date, utc(2012, 12, 26));

    const resource& res = *back.resources.at(1);
    EXPECT_EQ(res.name, "Movers Ltd");
    EXPECT_EQ(res.standard_rate, 800000);
    EXPECT_DOUBLE_EQ(res.max_units, 1.0);
    EXPECT_EQ(res.notes, "Pays by invoice");

    const task& pack = *back.tasks.at(1);
    EXPECT_EQ(pack.duration.seconds, 3 * 28800);
    EXPECT_DOUBLE_EQ(pack.percent_complete, 0.5);
    EXPECT_EQ(pack.cost, -125000);
    EXPECT_EQ(pack.constraint_type, 6);
    EXPECT_EQ(pack.constraint_date, utc(2012, 3, 5));
    EXPECT_TRUE(pack.recurring);
    ASSERT_EQ(pack.assignments.size(), 1u);
    EXPECT_EQ(pack.assignments.at(1)->work.seconds, 16 * 3600);
    EXPECT_EQ(pack.assignments.at(1)->message_uid, 7);
    EXPECT_TRUE(pack.assignments.at(1)->confirmed);
    ASSERT_EQ(back.project_names.size(), 1u);
    EXPECT_EQ(back.project_names.front()->first, "office-move.mpp");
    EXPECT_EQ(back.project_names.front()->second, "Office Move");
}

}  // namespace

}  // namespace mpxwritertest
