// The MS Project XML writer: the document's shape, its value elements, the
// order of the tasks (also over loops and long chains), and documents that
// read back into the same model.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/codes.h"
#include "convert/exportdefaults.h"
#include "convert/mspdireader.h"
#include "convert/mspdiwriter.h"
#include "convertfixtures.h"

namespace mspdiwritertest {

using namespace mpp;
using converttest::utc;

namespace {

// Holds one model that a test fills and then looks at as text, as a second model read back from
// that text, or as the bare task order. Nothing is cached: each look works on the model as it
// stands, so a change between two checks shows in the second one.
class MspdiWriter : public converttest::UtcTest {
protected:
    // The model is declared last but is already constructed when this body runs. The defaults go
    // in first, so that whatever a test sets afterwards wins.
    MspdiWriter() { set_export_defaults(model); }

    // Adds a calendar with an eight-hour day on week[1] to week[5]; index 0 is Sunday, and days 0
    // and 6 keep their initial state. The model shares the returned object, so a test can still
    // change single days. Names must differ: emplace keeps the first entry, and a second calendar
    // of that name would not reach the model.
    std::shared_ptr<calendar> addCalendar(int uid, const std::string& name)
    {
        auto cal = std::make_shared<calendar>();
        cal->uid = uid;
        cal->name = name;
        cal->is_base_calendar = true;
        for (int d = 1; d < 6; ++d) {
            week_day& day = cal->week[static_cast<std::size_t>(d)];
            day.working = 1;
            // Only the first count entries of times are in use, so count has to follow when ranges
            // are added or dropped.
            day.count = 2;
            day.times[0] = {duration(8, 0, 0), duration(12, 0, 0)};
            day.times[1] = {duration(13, 0, 0), duration(17, 0, 0)};
        }
        model.calendars.emplace(name, cal);
        return cal;
    }

    // The returned task is shared with the model, so fields set later are written too. The uid is
    // also the map key; with a uid used twice the new task would be returned but left out of the
    // model.
    std::shared_ptr<task> addTask(int uid, const std::string& name = "T")
    {
        auto t = std::make_shared<task>();
        t->id = t->uid = uid;
        t->name = name;
        model.tasks.emplace(uid, t);
        return t;
    }

    // The lag goes into the seconds field as given. For a link whose lag_format is percent, that
    // same field holds the percentage instead.
    static task_link linkTo(int uid, int type = 1, std::int64_t lagSeconds = 0)
    {
        task_link link;
        link.task_uid = uid;
        link.type = type;
        link.lag.seconds = lagSeconds;
        return link;
    }

    std::string text() const
    {
        std::ostringstream out;
        write_mspdi(out, model);
        return out.str();
    }

    // Splits at the line ends but keeps the indentation, so the position in a line still tells how
    // deep an element lies.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::istringstream in(text());
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }

    // Compares whole lines, leading blanks included: an element at the wrong depth counts as
    // missing. Every call writes the document again.
    bool hasLine(const std::string& wanted) const
    {
        for (const std::string& l : lines()) {
            if (l == wanted) {
                return true;
            }
        }
        return false;
    }

    // Reads into a fresh project without the export defaults, so a value found there cannot be
    // left over from the model that was written.
    project readBack() const
    {
        std::istringstream in(text());
        project p;
        read_mspdi(in, p);
        return p;
    }

    // Asks for the order directly, without writing a document, and reduces it to uids for short
    // comparisons.
    std::vector<int> order() const
    {
        std::vector<int> uids;
        for (const auto& t : mspdi_task_order(model)) {
            uids.push_back(t->uid);
        }
        return uids;
    }

    project model;
};

TEST_F(MspdiWriter, OneCalendarAndNoTasks)
{
    addCalendar(1, "5 Day");
    model.info.calendar_name = "5 Day";
    const std::vector<std::string> all = lines();
    // Stops the test here if the document is too short, since the next checks index into the
    // lines.
    ASSERT_GT(all.size(), 10u);
    EXPECT_EQ(all[0], "<?xml version=\"1.0\"?>");
    EXPECT_EQ(all[1], "<Project xmlns=\"http://schemas.microsoft.com/project\">");
    EXPECT_EQ(all.back(), "</Project>");
    // Texts that are empty are left out; numbers, flags and money never.
    EXPECT_FALSE(hasLine("  <Name></Name>"));
    EXPECT_TRUE(hasLine("  <Revision>0</Revision>"));
    EXPECT_TRUE(hasLine("  <ScheduleFromStart>1</ScheduleFromStart>"));
    EXPECT_TRUE(hasLine("  <CalendarUID>1</CalendarUID>"));
    EXPECT_TRUE(hasLine("  <DefaultStartTime>08:00:00</DefaultStartTime>"));
    EXPECT_TRUE(hasLine("  <MinutesPerDay>480</MinutesPerDay>"));
    // Money is written with four decimals, as fine as the model's unit of a ten-thousandth.
    EXPECT_TRUE(hasLine("  <DefaultStandardRate>0.0000</DefaultStandardRate>"));
    EXPECT_TRUE(hasLine("  <DurationFormat>7</DurationFormat>"));
    EXPECT_TRUE(hasLine("  <WorkFormat>3</WorkFormat>"));
    EXPECT_TRUE(hasLine("  <ProjectExternallyEdited>1</ProjectExternallyEdited>"));
    // The flag as it is kept, not its reading's negation.
    EXPECT_TRUE(hasLine("  <MicrosoftProjectServerURL>0</MicrosoftProjectServerURL>"));
    model.info.not_published = true;
    EXPECT_TRUE(hasLine("  <MicrosoftProjectServerURL>1</MicrosoftProjectServerURL>"));
    // The containers, empty ones as an opening and a closing line.
    const std::string s = text();
    for (const char* empty :
         {"OutlineCodes", "ExtendedAttributes", "Tasks", "Resources", "Assignments"}) {
        const std::string pair = std::string("  <") + empty + ">\n  </" + empty + ">\n";
        EXPECT_NE(s.find(pair), std::string::npos) << empty;
    }
    // Sunday and Saturday are no working days (day type 0 in the model); a
    // working range from midnight has no FromTime.
    EXPECT_NE(s.find("        <WeekDay>\n          <DayType>1</DayType>\n"
                     "          <DayWorking>0</DayWorking>\n          <WorkingTimes>\n"
                     "          </WorkingTimes>\n        </WeekDay>\n"),
              std::string::npos)
        << s;
    // DayType is the index in week plus one, so this is week[1], Monday.
    EXPECT_NE(s.find("<DayType>2</DayType>\n          <DayWorking>1</DayWorking>\n"
                     "          <WorkingTimes>\n            <WorkingTime>\n"
                     "              <FromTime>08:00:00</FromTime>\n"
                     "              <ToTime>12:00:00</ToTime>\n"),
              std::string::npos);
}

TEST_F(MspdiWriter, DaysAsTheBaseAndRangesFromMidnight)
{
    auto cal = addCalendar(1, "Night");
    // A day with working 2 is left out altogether, which is why DayType 4 (index 3) must not
    // appear. Day 4 is cut to one range; its afternoon range still stands in times[1], but beyond
    // count.
    cal->week[3].working = 2;
    cal->week[4].count = 1;
    cal->week[4].times[0] = {duration(0, 0, 0), duration(8, 0, 0)};
    const std::string s = text();
    EXPECT_EQ(s.find("<DayType>4</DayType>"), std::string::npos);
    EXPECT_NE(s.find("<DayType>5</DayType>\n          <DayWorking>1</DayWorking>\n"
                     "          <WorkingTimes>\n            <WorkingTime>\n"
                     "              <ToTime>08:00:00</ToTime>\n"),
              std::string::npos)
        << s;
}

TEST_F(MspdiWriter, TasksFollowTheirPredecessors)
{
    addTask(1)->predecessors = {linkTo(3)};
    addTask(2);
    addTask(3);
    // The tasks are taken by uid, each after its predecessors: task 1 pulls task 3 forward, and
    // task 2 follows in its turn.
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));

    // A link to a task that is not there changes nothing.
    model.tasks.at(2)->predecessors = {linkTo(99)};
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
}

TEST_F(MspdiWriter, LinksThatFormALoopWriteEveryTaskOnce)
{
    addTask(1)->predecessors = {linkTo(2)};
    addTask(2)->predecessors = {linkTo(3)};
    addTask(3)->predecessors = {linkTo(1)};
    addTask(4)->predecessors = {linkTo(4), linkTo(2)};
    // The walk goes from 1 to 2 to 3, whose link back to 1 is passed over because 1 is already
    // under way. So 3 comes out first, then 2 and 1. Task 4 ignores its link to itself and finds 2
    // already placed.
    EXPECT_EQ(order(), (std::vector<int>{3, 2, 1, 4}));
    const project back = readBack();
    EXPECT_EQ(back.tasks.size(), 4u);
}

TEST_F(MspdiWriter, ALongChainIsWalkedWithoutRecursion)
{
    // Each task waits for the next one: a recursive walk would go as deep
    // as the chain is long.
    const int n = 300000;
    for (int uid = 1; uid <= n; ++uid) {
        auto t = std::make_shared<task>();
        t->uid = t->id = uid;
        if (uid < n) {
            t->predecessors = {linkTo(uid + 1)};
        }
        // The uids rise, so the end is the right hint for each insertion and filling the map stays
        // linear.
        model.tasks.emplace_hint(model.tasks.end(), uid, t);
    }
    const std::vector<std::shared_ptr<task>> ordered = mspdi_task_order(model);
    ASSERT_EQ(ordered.size(), std::size_t(n));
    // Task 1 is visited first but waits for the whole chain, so the order is exactly reversed.
    EXPECT_EQ(ordered.front()->uid, n);
    EXPECT_EQ(ordered.back()->uid, 1);
}

TEST_F(MspdiWriter, TextsAreEscapedAndStayUtf8)
{
    addTask(1, "R&D <phase> \"one\" it's é");
    // The apostrophe stays as it is, and the accented letter is expected as its two UTF-8 bytes,
    // not as a character reference.
    EXPECT_TRUE(hasLine("      <Name>R&amp;D &lt;phase&gt; &quot;one&quot; it's \xC3\xA9</Name>"));
    EXPECT_EQ(readBack().tasks.at(1)->name, "R&D <phase> \"one\" it's é");
}

TEST_F(MspdiWriter, RatesAreWrittenPerHour)
{
    auto r = std::make_shared<resource>();
    r->uid = r->id = 1;
    r->name = "Crew";
    r->standard_rate = 800000;  // 80 a day
    r->standard_rate_format = 3;
    r->overtime_rate = -125000;
    r->overtime_rate_format = 2;
    model.resources.emplace(1, r);
    // 800000 is 80.0000 a day; over eight hours that makes 10.0000 an hour. The format is still
    // written as 3, so a reader has to convert back. The overtime rate below is hourly already and
    // keeps its amount, sign included.
    EXPECT_TRUE(hasLine("      <StandardRate>10.0000</StandardRate>"));
    EXPECT_TRUE(hasLine("      <StandardRateFormat>3</StandardRateFormat>"));
    EXPECT_TRUE(hasLine("      <OvertimeRate>-12.5000</OvertimeRate>"));
    EXPECT_TRUE(hasLine("      <AvailabilityPeriods>"));
    EXPECT_TRUE(hasLine("      <Rates>"));
}

TEST_F(MspdiWriter, ValuesReadBackInTheModelsUnits)
{
    addCalendar(1, "Standard");
    model.info.calendar_name = "Standard";
    model.info.title = "Plan";
    model.info.company = "Acme";
    model.info.status_date = utc(2041, 6, 3, 17);
    auto one = addTask(1, "One");
    one->start = utc(2041, 6, 3, 8);
    one->finish = utc(2041, 6, 7, 17);
    // A working day is 28800 seconds, and 3 to 7 June 2041 are Monday to Friday, hence five of
    // them.
    one->duration.seconds = 5 * 28800;
    one->percent_complete = 0.4;
    one->total_slack.seconds = 2 * 28800;
    one->free_slack.seconds = 28800;
    // The flags tell a stated slack from an absent one. Task two leaves them unset, and its slack
    // elements must then be missing rather than 0.
    one->total_slack_stated = true;
    one->free_slack_stated = true;
    one->start_variance.seconds = 28800;
    one->constraint_type = 6;
    one->constraint_date = utc(2041, 6, 3, 8);
    one->notes = "Line one\nLine two";
    auto two = addTask(2, "Two");
    two->milestone = true;
    // Three links to the same task, differing in type and lag: one day of overlap, two days of
    // delay, and 50 percent. They must come back as three links in this order, not merged by uid.
    two->predecessors = {linkTo(1, 3, -28800), linkTo(1, 0, 2 * 28800), linkTo(1, 1, 50)};
    two->predecessors[2].lag_format = duration_format::percent;  // half of One

    const project back = readBack();
    EXPECT_EQ(back.info.title, "Plan");
    EXPECT_EQ(back.info.company, "Acme");
    EXPECT_EQ(back.info.calendar_name, "Standard");
    // Dates after 2037 keep their year.
    EXPECT_EQ(back.info.status_date, utc(2041, 6, 3, 17));
    const task& b1 = *back.tasks.at(1);
    EXPECT_EQ(b1.start, utc(2041, 6, 3, 8));
    EXPECT_EQ(b1.finish, utc(2041, 6, 7, 17));
    EXPECT_EQ(b1.duration.seconds, 5 * 28800);
    EXPECT_DOUBLE_EQ(b1.percent_complete, 0.4);
    EXPECT_EQ(b1.total_slack.seconds, 2 * 28800);
    EXPECT_EQ(b1.free_slack.seconds, 28800);
    EXPECT_TRUE(b1.total_slack_stated);
    EXPECT_TRUE(b1.free_slack_stated);
    // A task that states no slack is written without: no slack of 0.
    const task& b2 = *back.tasks.at(2);
    EXPECT_FALSE(b2.total_slack_stated);
    EXPECT_FALSE(b2.free_slack_stated);
    EXPECT_EQ(b1.start_variance.seconds, 28800);
    EXPECT_EQ(b1.constraint_type, 6);
    EXPECT_EQ(b1.constraint_date, utc(2041, 6, 3, 8));
    EXPECT_EQ(b1.notes, "Line one\nLine two");
    EXPECT_TRUE(b2.milestone);
    ASSERT_EQ(b2.predecessors.size(), 3u);
    EXPECT_EQ(b2.predecessors[0].type, 3);
    EXPECT_EQ(b2.predecessors[0].lag.seconds, -28800);
    EXPECT_EQ(b2.predecessors[1].type, 0);
    EXPECT_EQ(b2.predecessors[1].lag.seconds, 2 * 28800);
    // LinkLag counts tenths of a minute: -28800 seconds are -480 minutes, so -4800.
    EXPECT_TRUE(hasLine("        <LinkLag>-4800</LinkLag>"));
    // A lag in percent: tenths of a percent in the file, the percent here.
    EXPECT_EQ(b2.predecessors[2].lag.seconds, 50);
    EXPECT_EQ(b2.predecessors[2].lag_format, duration_format::percent);
    EXPECT_TRUE(hasLine("        <LinkLag>500</LinkLag>"));
    EXPECT_TRUE(hasLine("        <LagFormat>19</LagFormat>"));
}

}  // namespace

}  // namespace mspdiwritertest
