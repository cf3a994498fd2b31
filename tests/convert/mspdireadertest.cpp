/*
 * Hands MS Project XML to read_mspdi, mostly as short texts built in the test, and checks the
 * project it fills or the format_error it throws. document puts the declaration and the root
 * element round a body, read parses a text into a new project, and error_of runs read for the
 * error alone. The expected values carry the rules of the conversion: money in ten-thousandths,
 * times in seconds, percentages as fractions, and unit codes other than those of the file. Further
 * tests cover links between the records, repeated keys, broken documents and one fixture file read
 * from the test data.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "convert/mspdireader.h"
#include "convertfixtures.h"
#include "testenv.h"

namespace mspdireadertest {

using namespace mpp;
using converttest::format_error_of;
using converttest::utc;

namespace {

// The project is new at each call, so a value the text does not give is the default. A
// format_error passes through to the caller, and the half-filled project goes with it.
project read(const std::string& text)
{
    project p;
    std::istringstream in(text);
    read_mspdi(in, p);
    return p;
}

// The project that read returns is dropped. The tests assert the optional first, since looking
// into an empty one is undefined.
std::optional<format_error> error_of(const std::string& text)
{
    return format_error_of([&] { read(text); });
}

std::string document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Project xmlns=\"http://schemas.microsoft.com/project\">" +
           body + "</Project>\n";
}

}  // namespace

TEST(MspdiReader, OneTaskWithDefaults)
{
    const project p = read(document("<Tasks><Task><UID>7</UID><Name>A</Name></Task></Tasks>"));
    ASSERT_EQ(p.tasks.size(), 1u);
    const task& t = *p.tasks.at(7);
    EXPECT_EQ(t.uid, 7);
    // The task gives no ID, and gets 1 as the first in the file, whatever its unique ID.
    EXPECT_EQ(t.id, 1);
    EXPECT_EQ(t.name, "A");
    EXPECT_EQ(t.priority, 500);
    // The texts of a task and the field names run in step: name 3 is CalendarUID, so extra_text[3]
    // holds the text of that element.
    EXPECT_EQ(t.extra_text.size(), 17u);
    EXPECT_EQ(p.task_field_names.size(), 17u);
    EXPECT_EQ(p.task_field_names[3], "CalendarUID");
    EXPECT_EQ(p.resource_field_names.size(), 10u);
    EXPECT_EQ(p.application, "Microsoft Project");
    EXPECT_EQ(p.code_page, "1252");
    EXPECT_EQ(p.minutes_per_day.seconds, 28800);
    EXPECT_EQ(p.time_format, 1);
    EXPECT_TRUE(p.task_fields.test(74));
    EXPECT_FALSE(p.task_fields.test(70));
}

// A document of another root is no project of nothing: the reader says
// what it is.
TEST(MspdiReader, ElementNamesIgnoreCaseAndOtherRootsAreTold)
{
    // Besides the capitals, this root has neither a declaration nor a namespace, and is taken all
    // the same.
    EXPECT_EQ(read("<PROJECT><TITLE>Plan</TITLE></PROJECT>").info.title, "Plan");
    const auto e = error_of(
        "<?xml version=\"1.0\"?>\n<Schedule><Title>Plan</Title><Tasks><Task/>"
        "</Tasks></Schedule>");
    ASSERT_TRUE(e);
    EXPECT_EQ(std::string(e->what()),
              "The file is an XML document but no MS Project XML file: its root element is "
              "<Schedule>, where an MS Project XML file has <Project>.");
    // The root stands after the line feed that ends the declaration.
    EXPECT_EQ(e->line, 2);
}

TEST(MspdiReader, ProjectProperties)
{
    const project p = read(document(
        "<Name>plan.xml</Name><Title>Plan</Title><ScheduleFromStart>0</ScheduleFromStart>"
        "<CurrencySymbol>EUR</CurrencySymbol><CurrencySymbolPosition>2</CurrencySymbolPosition>"
        "<DurationFormat>5</DurationFormat><WorkFormat>3</WorkFormat>"
        "<MinutesPerDay>450</MinutesPerDay><DefaultStartTime>09:00:00</DefaultStartTime>"
        "<DefaultStandardRate>12.5</DefaultStandardRate><FYStartDate>4</FYStartDate>"
        "<MicrosoftProjectServerURL>1</MicrosoftProjectServerURL>"));
    EXPECT_EQ(p.name, "plan.xml");
    // The file says whether the plan runs from its start, the model whether it runs from its
    // finish, so the 0 turns into true.
    EXPECT_TRUE(p.info.schedule_from_finish);
    EXPECT_EQ(p.currency.symbol, "EUR");
    // The file and the model number the positions differently: 2 in the file becomes 3, the symbol
    // in front with a space.
    EXPECT_EQ(p.currency.symbol_position, 3);
    // Unit codes change on the way in: 5 for durations becomes 1, hours, and 3 for work becomes 2,
    // days.
    EXPECT_EQ(p.duration_format, 1);
    EXPECT_EQ(p.work_format, 2);
    // 450 minutes are 27000 seconds, and 9 o'clock is 32400 seconds after midnight. The rate of
    // 12.5 becomes 125000 ten-thousandths.
    EXPECT_EQ(p.minutes_per_day.seconds, 27000);
    EXPECT_EQ(p.default_start_time.seconds, 32400);
    EXPECT_EQ(p.default_standard_rate, 125000);
    EXPECT_EQ(p.default_standard_rate_format, 2);
    EXPECT_EQ(p.fiscal_year_start_month, 4);
    // Turned round like the schedule flag: 1 in the file means that the plan is published.
    EXPECT_FALSE(p.info.not_published);
}

TEST(MspdiReader, ValueErrorsNameTheExpectedKind)
{
    struct Case {
        const char* element;
        const char* expected;
    };
    // A value must be right to its last character: 1.2x is refused although it starts as a number.
    // Durations come in hours, minutes and seconds, so one with a day part fails too.
    const Case cases[] = {
        {"<Cost>1-2</Cost>", "<currency>"},
        {"<Cost>1.2x</Cost>", "<currency>"},
        {"<Duration>P1DT0H0M0S</Duration>", "<duration>"},
        {"<Milestone>y</Milestone>", "<boolean>"},
        {"<Priority>abc</Priority>", "<integer>"},
        {"<Start>soon</Start>", "<time>"},
        {"<PercentComplete>x</PercentComplete>", "<number>"},
    };
    for (const auto& c : cases) {
        const auto e =
            error_of(document("\n<Tasks><Task>" + std::string(c.element) + "</Task></Tasks>"));
        ASSERT_TRUE(e) << c.element;
        EXPECT_EQ(e->expected, c.expected) << c.element;
        EXPECT_EQ(e->found, "") << c.element;
        EXPECT_EQ(e->line, 3) << c.element;
    }
    // An empty priority is 0.
    EXPECT_EQ(
        read(document("<Tasks><Task><Priority></Priority></Task></Tasks>")).tasks.at(1)->priority,
        0);
}

TEST(MspdiReader, MalformedDocumentsFail)
{
    // A document that stops before it is complete is a file cut short; any
    // other says what the XML parser found wrong, and where.
    struct Case {
        std::string text;
        int line;
        std::string reason;
        // Chooses which of the two messages is due. The reason is filled in either way, though the
        // message of a file cut short leaves it out.
        bool cut;
    };
    // The same reason serves an empty text and one that stops inside an element: both count as cut
    // short. The reasons are the XML parser's own words, so another parser, or other wording in
    // this one, would change this table.
    const Case cases[] = {
        {"", 1, "no element found", true},
        {"<Project><Tasks></Project>", 1, "mismatched tag", false},
        {"<Project>\n<Title>a &bogus; b</Title></Project>", 2, "undefined entity", false},
        {"<Project>\n<Title>cut off", 2, "no element found", true},
        {"<Project><Tasks><Task><Na", 1, "unclosed token", true},
        {"<Project>\n<Title>Plan</Titel>\n</Project>", 2, "mismatched tag", false},
        {"\x89PNG\r\n\x1a\n", 1, "not well-formed (invalid token)", false},
    };
    for (const auto& c : cases) {
        const auto e = error_of(c.text);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->line, c.line) << c.text;
        EXPECT_EQ(e->reason, c.reason) << c.text;
        // The column is taken from the error itself: the test shows that the message repeats it,
        // not that its value is right.
        const std::string at =
            "line " + std::to_string(c.line) + ", column " + std::to_string(e->column);
        EXPECT_EQ(std::string(e->what()),
                  c.cut ? "The file ends inside its XML document (at " + at +
                              "), as a file cut short does."
                        : "The file's XML is not well formed: " + c.reason + " (" + at + ").")
            << c.text;
    }
    // A stream that could not be opened ends the read instead of looping.
    std::ifstream missing("/nonexistent/plan.xml");
    project p;
    // A failed open sets the fail bit but not the end-of-file bit, so a loop that waited for eof()
    // alone would never end.
    EXPECT_THROW(read_mspdi(missing, p), format_error);
}

TEST(MspdiReader, CalendarsWeekDaysAndExceptions)
{
    std::string six;
    // Six periods, 01:00 to 01:30 up to 06:00 to 06:30, are one more than a day of the model
    // holds.
    for (int h = 1; h <= 6; ++h) {
        six += "<WorkingTime><FromTime>0" + std::to_string(h) + ":00:00</FromTime><ToTime>0" +
               std::to_string(h) + ":30:00</ToTime></WorkingTime>";
    }
    const project p = read(document(
        "<Calendars>"
        "<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
        "<WeekDays>"
        "<WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes>" +
        six +
        "</WorkingTimes></WeekDay>"
        "<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking><TimePeriod>"
        "<FromDate>2012-12-24T00:00:00</FromDate><ToDate>2012-12-26T23:59:00</ToDate>"
        "</TimePeriod></WeekDay>"
        "<WeekDay><DayType>9</DayType><DayWorking>1</DayWorking></WeekDay>"
        "</WeekDays></Calendar>"
        "<Calendar><UID>2</UID><Name>Night</Name><IsBaseCalendar>0</IsBaseCalendar>"
        "<BaseCalendarUID>1</BaseCalendarUID></Calendar>"
        "<Calendar><UID>3</UID><Name>Standard</Name></Calendar>"
        "</Calendars>"
        "<Resources>"
        "<Resource><UID>1</UID><Name>Night shift</Name><CalendarUID>2</CalendarUID></Resource>"
        "<Resource><UID>2</UID><Name>Nobody</Name></Resource>"
        "</Resources>"));
    // Three calendars are given, but two share a name, and the name is the key.
    ASSERT_EQ(p.calendars.size(), 2u);
    const calendar& standard = *p.calendars.at("Standard");
    EXPECT_EQ(standard.uid, 1);  // the first of a name stays
    // Day types count from 1 for Sunday, so type 2 is week[1].
    const week_day& monday = standard.week[1];
    EXPECT_EQ(monday.working, 1);
    // The sixth period is dropped without an error. The last one kept, times[4], is 05:00 to 05:30
    // and ends at 19800 seconds.
    EXPECT_EQ(monday.count, 5);
    EXPECT_EQ(monday.times[0].first.seconds, 3600);
    EXPECT_EQ(monday.times[4].second.seconds, 5 * 3600 + 1800);
    EXPECT_EQ(standard.week[0].working, 2);  // days not given follow the base calendar
    // Only the day of type 0 with its period becomes an exception; type 9 is no day of the week
    // and adds none.
    ASSERT_EQ(standard.exceptions.size(), 1u);
    EXPECT_EQ(standard.exceptions[0]->working, 0);
    EXPECT_NE(standard.exceptions[0]->from_date, 0);

    const resource& night = *p.resources.at(1);
    ASSERT_TRUE(night.calendar);
    EXPECT_EQ(night.calendar->name, "Night");
    // This is the base of the resource's own calendar and not that calendar: the resource points
    // to calendar 2, Night, which points to calendar 1, Standard.
    EXPECT_EQ(night.base_calendar_name, "Standard");
    // Without a CalendarUID the resource gets no calendar, and no base name is made up for it.
    EXPECT_FALSE(p.resources.at(2)->calendar);
    EXPECT_EQ(p.resources.at(2)->base_calendar_name, "");
}

// Newer files list the exceptions apart from the week days. Single days
// and runs of days are read like week days of type 0; an exception that
// recurs is reported and left out rather than read as its whole period.
TEST(MspdiReader, CalendarExceptionsOfNewerFiles)
{
    const project p = read(
        document("<Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
                 "<IsBaseCalendar>1</IsBaseCalendar><WeekDays>"
                 "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
                 "</WeekDays><Exceptions>"
                 "<Exception><EnteredByOccurrences>0</EnteredByOccurrences><TimePeriod>"
                 "<FromDate>2012-12-24T00:00:00</FromDate><ToDate>2012-12-26T23:59:00</ToDate>"
                 "</TimePeriod><Occurrences>1</Occurrences><Name>Christmas</Name><Type>1</Type>"
                 "<DayWorking>0</DayWorking></Exception>"
                 "<Exception><TimePeriod><FromDate>2012-12-29T00:00:00</FromDate>"
                 "<ToDate>2012-12-29T23:59:00</ToDate></TimePeriod><Name>Stocktake</Name>"
                 "<Type>1</Type><DayWorking>1</DayWorking><WorkingTimes><WorkingTime>"
                 "<FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime>"
                 "</WorkingTimes></Exception>"
                 "<Exception><TimePeriod><FromDate>2012-01-01T00:00:00</FromDate>"
                 "<ToDate>2020-01-01T23:59:00</ToDate></TimePeriod><Occurrences>9</Occurrences>"
                 "<Name>New Year</Name><Type>5</Type><Month>0</Month><MonthDay>1</MonthDay>"
                 "<DayWorking>0</DayWorking></Exception>"
                 "</Exceptions></Calendar></Calendars>"));
    const calendar& standard = *p.calendars.at("Standard");
    EXPECT_EQ(standard.week[0].working, 0);
    // Two of the three are kept. New Year, of type 5, falls on one day a year; read as one period
    // it would take all the days from 2012 to 2020 as time off.
    ASSERT_EQ(standard.exceptions.size(), 2u);
    const calendar_exception& christmas = *standard.exceptions[0];
    EXPECT_EQ(christmas.working, 0);
    EXPECT_EQ(christmas.from_date, utc(2012, 12, 24));
    // The end keeps its time of 23:59 and is not cut down to the date.
    EXPECT_EQ(christmas.to_date, utc(2012, 12, 26, 23, 59));
    const calendar_exception& stocktake = *standard.exceptions[1];
    EXPECT_EQ(stocktake.working, 1);
    EXPECT_EQ(stocktake.count, 1);
    EXPECT_EQ(stocktake.times[0].second.seconds, 12 * 3600);
    // Exactly one: the two exceptions that are read give no warning.
    ASSERT_EQ(p.warnings.size(), 1u);
    EXPECT_EQ(p.warnings[0].text, "A recurring exception of the calendar \"Standard\" is not read");
}

// The file gives rates by the hour whatever unit it names, and the model wants the amount for that
// unit, so the reader multiplies: 10 an hour, by the day, is 10 x 8 x 10000 = 800000. The refused
// case multiplies 900000000000 by 10000 and by the hours of 52 weeks of 2000000000 minutes, some
// 1.7 billion, which is far beyond 64 bits.
TEST(MspdiReader, RatesBecomePerUnitOfTheirFormat)
{
    const project p =
        read(document("<Resources><Resource><UID>1</UID>"
                      "<StandardRate>10</StandardRate><StandardRateFormat>3</StandardRateFormat>"
                      "<OvertimeRate>15</OvertimeRate><OvertimeRateFormat>2</OvertimeRateFormat>"
                      "<Rates><Rate><RateTable>0</RateTable><StandardRate>10</StandardRate>"
                      "<StandardRateFormat>4</StandardRateFormat><OvertimeRate>1</OvertimeRate>"
                      "<OvertimeRateFormat>8</OvertimeRateFormat></Rate></Rates>"
                      "</Resource></Resources>"));
    const resource& r = *p.resources.at(1);
    EXPECT_EQ(r.standard_rate, 800000);  // 80 a day of 8 hours
    EXPECT_EQ(r.standard_rate_format, 3);
    // Already by the hour, so only the scale changes: 15 becomes 150000.
    EXPECT_EQ(r.overtime_rate, 150000);
    ASSERT_EQ(r.rates.size(), 1u);
    EXPECT_EQ(r.rates[0].standard_rate, 4000000);           // 400 a week of 40 hours
    EXPECT_EQ(r.rates[0].overtime_rate, 1 * 2080 * 10000);  // a year of 52 weeks
    // The unit codes differ as well: 8 in the file, the year, is 6 in the model.
    EXPECT_EQ(r.rates[0].overtime_rate_format, 6);

    // A rate too large for the model is refused, not wrapped.
    EXPECT_TRUE(
        error_of(document("<MinutesPerWeek>2000000000</MinutesPerWeek><Resources><Resource>"
                          "<StandardRate>900000000000</StandardRate>"
                          "<StandardRateFormat>8</StandardRateFormat>"
                          "</Resource></Resources>")));
}

TEST(MspdiReader, LinksAndSuccessors)
{
    const project p = read(document(
        "<Tasks>"
        "<Task><UID>1</UID></Task>"
        "<Task><UID>2</UID><PredecessorLink><PredecessorUID>1</PredecessorUID>"
        "<LinkLag>4800</LinkLag><LagFormat>7</LagFormat></PredecessorLink>"
        "<PredecessorLink><PredecessorUID>99</PredecessorUID><CrossProject>1</CrossProject>"
        "<CrossProjectName>other.mpp</CrossProjectName></PredecessorLink>"
        "<LevelingDelay>4800</LevelingDelay></Task>"
        "</Tasks>"));
    const task& second = *p.tasks.at(2);
    ASSERT_EQ(second.predecessors.size(), 2u);
    EXPECT_EQ(second.predecessors[0].type, 2);  // no Type element
    // Lags and delays come in tenths of minutes: 4800 is 8 hours.
    EXPECT_EQ(second.predecessors[0].lag.seconds, 28800);
    EXPECT_FALSE(second.predecessors[0].lag.elapsed);
    EXPECT_EQ(second.leveling_delay.seconds, 28800);
    // Task 99 is not in this file, and that is no error here because the link is marked as leading
    // to another project. The link to task 5 further down has no such mark and fails.
    EXPECT_TRUE(second.predecessors[1].cross_project);
    // The file lists predecessors only; the reader builds the successors from them and copies the
    // lag and its unit. The link to the other project has no task here to be entered at.
    const auto& succ = p.tasks.at(1)->successors;
    ASSERT_EQ(succ.size(), 1u);
    EXPECT_EQ(succ[0].task_uid, 2);
    EXPECT_EQ(succ[0].lag.seconds, 28800);
    // Format 7 of the file is days, 2 in the model.
    EXPECT_EQ(succ[0].lag_format, 2);

    const auto e = error_of(
        document("<Tasks><Task><UID>1</UID><PredecessorLink><PredecessorUID>5</PredecessorUID>"
                 "</PredecessorLink></Task></Tasks>"));
    ASSERT_TRUE(e);
    // The place of the link is gone once the document is read: the message
    // names the task instead.
    EXPECT_EQ(std::string(e->what()),
              "Task 1 names task 5 (by unique ID) as its predecessor, and the file holds no "
              "task of that unique ID.");
}

TEST(MspdiReader, UnitsAreTheModelsOnceRead)
{
    // The elements count in different units: a total slack of -2400 tenths of a minute is -240
    // minutes, or -4 hours, while a start variance of 480000 thousandths is 480 minutes, or 8
    // hours. A variance may come with a decimal point, as 30000.0 does for 30 minutes.
    const project p = read(document(
        "<Tasks>"
        "<Task><UID>1</UID><PercentComplete>50</PercentComplete>"
        "<PercentWorkComplete>25</PercentWorkComplete>"
        "<PhysicalPercentComplete>100</PhysicalPercentComplete>"
        "<TotalSlack>-2400</TotalSlack><FreeSlack>600</FreeSlack>"
        "<StartVariance>480000</StartVariance><FinishVariance>-60000</FinishVariance>"
        "<WorkVariance>30000.0</WorkVariance></Task>"
        "<Task><UID>2</UID><PredecessorLink><PredecessorUID>1</PredecessorUID>"
        "<Type>1</Type><LinkLag>-14400</LinkLag><LagFormat>8</LagFormat></PredecessorLink>"
        "</Task></Tasks>"
        "<Resources><Resource><UID>1</UID><PercentWorkComplete>10</PercentWorkComplete>"
        "<WorkVariance>60000</WorkVariance></Resource></Resources>"
        "<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID>"
        "<Delay>600</Delay><StartVariance>120000</StartVariance>"
        "<PercentWorkComplete>75</PercentWorkComplete></Assignment></Assignments>"));
    const task& t = *p.tasks.at(1);
    // Percentages are fractions.
    EXPECT_EQ(t.percent_complete, 0.5);
    EXPECT_EQ(t.percent_work_complete, 0.25);
    EXPECT_EQ(t.physical_percent_complete, 1.0);
    // Slack in tenths of minutes, variances in thousandths of minutes: seconds.
    EXPECT_EQ(t.total_slack.seconds, -4 * 3600);
    EXPECT_EQ(t.free_slack.seconds, 3600);
    // The flags record that the elements were there. Without them a task that gives no slack would
    // look like one with a slack of 0.
    EXPECT_TRUE(t.total_slack_stated);
    EXPECT_TRUE(t.free_slack_stated);
    // A task without the elements states no slack.
    EXPECT_FALSE(p.tasks.at(2)->total_slack_stated);
    EXPECT_FALSE(p.tasks.at(2)->free_slack_stated);
    EXPECT_EQ(t.start_variance.seconds, 8 * 3600);
    EXPECT_EQ(t.finish_variance.seconds, -3600);
    EXPECT_EQ(t.work_variance.seconds, 1800);
    // A lag of minus 24 hours in elapsed days is clock time.
    const task_link& lag = p.tasks.at(2)->predecessors.at(0);
    // -14400 tenths of a minute are -1440 minutes, or -86400 seconds. The length alone does not
    // tell clock time from working time, so the elapsed flag must come with it.
    EXPECT_EQ(lag.lag.seconds, -86400);
    EXPECT_TRUE(lag.lag.elapsed);
    EXPECT_EQ(lag.lag_format, 34);
    // The successor entry takes over the flag as well, or the two ends of the link would disagree
    // about its lag.
    EXPECT_TRUE(t.successors.at(0).lag.elapsed);
    const resource& r = *p.resources.at(1);
    // 0.1 has no exact binary form, but 10 divided by 100 rounds to the same double as the
    // literal. Another way of scaling could miss this exact comparison by one bit.
    EXPECT_EQ(r.percent_work_complete, 0.1);
    EXPECT_EQ(r.work_variance.seconds, 3600);
    const assignment& a = *t.assignments.at(1);
    // The delay of an assignment is in tenths of minutes, its variance in thousandths, as for
    // tasks: 600 is one hour and 120000 is two.
    EXPECT_EQ(a.delay.seconds, 3600);
    EXPECT_EQ(a.start_variance.seconds, 2 * 3600);
    EXPECT_EQ(a.percent_work_complete, 0.75);
}

TEST(MspdiReader, NullRowsRecurringTasksAndTaskCalendars)
{
    const project p = read(document(
        "<Calendars>"
        "<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar>"
        "<Calendar><UID>4</UID><Name>Night</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar>"
        "</Calendars>"
        "<Tasks>"
        "<Task><UID>1</UID><ID>1</ID><Name>Pour</Name><CalendarUID>4</CalendarUID></Task>"
        "<Task><UID>2</UID><ID>2</ID><IsNull>1</IsNull></Task>"
        "<Task><UID>3</UID><ID>3</ID><Name>Weekly meeting</Name><Recurring>1</Recurring>"
        "<CalendarUID>-1</CalendarUID></Task>"
        "<Task><UID>4</UID><ID>4</ID><Name>Orphan</Name><CalendarUID>9</CalendarUID>"
        "<IsNull>0</IsNull><Recurring>0</Recurring></Task>"
        "</Tasks>"
        "<Resources><Resource><UID>1</UID><IsNull>1</IsNull></Resource>"
        "<Resource><UID>2</UID><Name>Crew</Name></Resource></Resources>"));
    // The blank row counts: it is kept as a task with its flag set and not skipped.
    ASSERT_EQ(p.tasks.size(), 4u);
    const task& pour = *p.tasks.at(1);
    EXPECT_FALSE(pour.is_null);
    EXPECT_EQ(pour.calendar_uid, 4);
    ASSERT_TRUE(pour.calendar);
    // Compares the pointers: the task shares the calendar of the project and holds no copy, so a
    // change to one shows in the other.
    EXPECT_EQ(pour.calendar, p.calendars.at("Night"));
    EXPECT_EQ(pour.extra_text[3], "4");  // the raw text stays where it was
    const task& blank = *p.tasks.at(2);
    EXPECT_TRUE(blank.is_null);
    // IsNull is read into the flag and also kept as text, like CalendarUID above.
    EXPECT_EQ(blank.extra_text[12], "1");
    EXPECT_TRUE(p.tasks.at(3)->recurring);
    EXPECT_FALSE(p.tasks.at(3)->calendar);  // -1: the project's calendar
    EXPECT_FALSE(p.tasks.at(4)->is_null);
    EXPECT_FALSE(p.tasks.at(4)->recurring);
    EXPECT_FALSE(p.tasks.at(4)->calendar);  // no calendar of that unique ID
    // The number stays although it leads nowhere. Unlike a missing predecessor, a missing calendar
    // does not end the read.
    EXPECT_EQ(p.tasks.at(4)->calendar_uid, 9);
    EXPECT_TRUE(p.resources.at(1)->is_null);
    EXPECT_FALSE(p.resources.at(2)->is_null);
}

TEST(MspdiReader, DuplicateKeysKeepTheFirst)
{
    const project p = read(document(
        "<Tasks>"
        "<Task><UID>3</UID><Name>first</Name>"
        "<Baseline><Number>1</Number><Start>2012-01-02T08:00:00</Start></Baseline>"
        "<Baseline><Number>1</Number><Start>2013-01-02T08:00:00</Start></Baseline></Task>"
        "<Task><UID>3</UID><Name>second</Name></Task>"
        "</Tasks>"
        "<Resources><Resource><UID>1</UID><Name>R</Name></Resource>"
        "<Resource><UID>1</UID><Name>S</Name></Resource></Resources>"
        "<Assignments>"
        "<Assignment><UID>1</UID><TaskUID>3</TaskUID><ResourceUID>1</ResourceUID>"
        "<Units>0.5</Units></Assignment>"
        "<Assignment><UID>2</UID><TaskUID>3</TaskUID><ResourceUID>1</ResourceUID>"
        "<Units>1</Units></Assignment>"
        "<Assignment><UID>3</UID><TaskUID>42</TaskUID><ResourceUID>1</ResourceUID></Assignment>"
        "</Assignments>"));
    // The second task with unique ID 3 is dropped whole and adds nothing to the first.
    ASSERT_EQ(p.tasks.size(), 1u);
    const task& t = *p.tasks.at(3);
    EXPECT_EQ(t.name, "first");
    // Baselines are told apart by their Number, and both of these say 1.
    EXPECT_EQ(t.baselines.size(), 1u);
    EXPECT_EQ(p.resources.at(1)->name, "R");
    // Assignments are kept by resource, so the second one of resource 1 is dropped although its
    // own unique ID is new. The third names task 42, which is not in the file, and is passed over
    // without an error.
    ASSERT_EQ(t.assignments.size(), 1u);
    EXPECT_EQ(t.assignments.at(1)->units, 0.5);
    EXPECT_EQ(t.assignments.at(1)->uid, 1);
}

TEST(MspdiReader, CustomFieldsOutlineCodesAndEarnedValueBaseline)
{
    const project p = read(document(
        "<BaselineForEarnedValue>1</BaselineForEarnedValue>"
        "<OutlineCodes><OutlineCode><FieldID>188744096</FieldID><Alias>Phase</Alias>"
        "<Values><Value><ValueID>1</ValueID><Value>Design</Value></Value></Values>"
        "<Masks><Mask><Level>1</Level><Length>0</Length><Separator>.</Separator></Mask></Masks>"
        "</OutlineCode></OutlineCodes>"
        "<ExtendedAttributes><ExtendedAttribute><FieldID>188743731</FieldID>"
        "<FieldName>Text1</FieldName><Alias>Room</Alias><CalculationType>2</CalculationType>"
        "<ValueList><Value><ID>4</ID><Value>A1</Value></Value></ValueList>"
        "</ExtendedAttribute></ExtendedAttributes>"
        "<Tasks><Task><UID>1</UID><Hyperlink>http://x</Hyperlink>"
        "<Baseline><Number>0</Number><Cost>1</Cost></Baseline>"
        "<Baseline><Number>1</Number><Cost>2</Cost><Duration>PT16H0M0S</Duration></Baseline>"
        "<ExtendedAttribute><FieldID>188743731</FieldID><Value>A1</Value></ExtendedAttribute>"
        "<OutlineCode><FieldID>188744096</FieldID><ValueID>1</ValueID></OutlineCode>"
        "</Task></Tasks>"));
    // The definitions are found by the field ID as text, while the values on a task carry it as a
    // number.
    const auto& code = *p.info.outline_codes.at("188744096");
    EXPECT_EQ(code.alias, "Phase");
    ASSERT_EQ(code.values.size(), 1u);
    EXPECT_EQ(code.values[0].value, "Design");
    ASSERT_EQ(code.masks.size(), 1u);
    EXPECT_EQ(code.masks[0].separator, ".");
    const auto& attr = *p.info.extended_attributes.at("188743731");
    // One element of the file sets both flags: calculation type 2 is a formula and not a rollup.
    EXPECT_TRUE(attr.uses_formula);
    EXPECT_FALSE(attr.uses_rollup);
    ASSERT_EQ(attr.value_list.size(), 1u);
    EXPECT_EQ(attr.value_list[0].id, 4);

    const task& t = *p.tasks.at(1);
    EXPECT_EQ(t.extra_text[8], "http://x");
    // The project names baseline 1 for the earned value, so its cost of 2, or 20000, is taken and
    // not the 10000 of baseline 0. Its duration of 16 hours is 57600 seconds.
    EXPECT_EQ(t.baseline_cost, 20000);
    EXPECT_EQ(t.baseline_duration.seconds, 57600);
    ASSERT_EQ(t.extended_attributes.size(), 1u);
    EXPECT_EQ(t.extended_attributes[0].field_id, 188743731);
    EXPECT_EQ(t.extended_attributes[0].value, "A1");
    // The element gives no duration format, and the model then says 2, days. In the same way the
    // outline code without a unique ID gets -1.
    EXPECT_EQ(t.extended_attributes[0].duration_format, 2);
    ASSERT_EQ(t.outline_codes.size(), 1u);
    EXPECT_EQ(t.outline_codes[0].value_id, 1);
    EXPECT_EQ(t.outline_codes[0].uid, -1);
}

TEST(MspdiReader, TextsSpanningBlocksArriveWhole)
{
    // Far more than one 4096-byte block, with notes cut across block ends.
    std::string notes;
    // Each task carries at least 10000 bytes of notes, so 200 of them make some 2 MB, or more than
    // 480 blocks. The block ends fall at ever different places, also inside an entity or between
    // the two bytes of the é.
    for (int i = 0; notes.size() < 10000; ++i) {
        notes += "line " + std::to_string(i) + " &amp; \xC3\xA9\n";
    }
    std::string expected_notes;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Builds the text as the parser should deliver it. The entity has five characters: four
        // are skipped here and the fifth by the loop.
        if (notes.compare(i, 5, "&amp;") == 0) {
            expected_notes += '&';
            i += 4;
        } else {
            expected_notes += notes[i];
        }
    }
    std::string tasks;
    for (int uid = 1; uid <= 200; ++uid) {
        tasks += "<Task><UID>" + std::to_string(uid) + "</UID><Notes>" + notes + "</Notes></Task>";
    }
    const project p = read(document("<Tasks>" + tasks + "</Tasks>"));
    ASSERT_EQ(p.tasks.size(), 200u);
    for (const auto& entry : p.tasks) {
        // A parser may hand over one text in several pieces, so the reader has to append them; a
        // piece that replaced the one before would leave only the tail. The assertion stops at the
        // first bad task and so prints one long text, not 200.
        ASSERT_EQ(entry.second->notes, expected_notes) << entry.first;
    }
}

// A suite of its own, because googletest does not let TEST and TEST_F share a suite name.
class MspdiReaderFile : public converttest::UtcTest {};

TEST_F(MspdiReaderFile, HandWrittenFileReadsWhole)
{
    // Opened as binary so that the reader gets the bytes unchanged, line ends included, on every
    // platform.
    std::ifstream in(qvtest::dataDir() + "/convert/office-move.xml", std::ios::binary);
    ASSERT_TRUE(in) << "fixture missing";
    project p;
    read_mspdi(in, p);

    EXPECT_EQ(p.info.title, "Office Move");
    EXPECT_EQ(p.info.start_date, utc(2012, 3, 5, 8));
    EXPECT_EQ(p.calendars.size(), 1u);
    ASSERT_EQ(p.tasks.size(), 4u);
    const task& pack = *p.tasks.at(2);
    EXPECT_EQ(pack.name, "Pack crates");
    EXPECT_EQ(pack.start, utc(2012, 3, 5, 8));
    EXPECT_EQ(pack.finish, utc(2012, 3, 7, 17));
    // Three working days of 8 hours, 5 to 7 March, and not the time between start and finish.
    EXPECT_EQ(pack.duration.seconds, 24 * 3600);
    EXPECT_EQ(pack.constraint_type, 6);  // start no earlier than
    EXPECT_EQ(pack.fixed_cost_accrual, 1);
    // 12.50 in ten-thousandths; by the same scale the rate of the movers below is 80.00.
    EXPECT_EQ(pack.cost, 125000);
    const task& move = *p.tasks.at(3);
    // The model holds UTF-8, so each é is two bytes.
    EXPECT_EQ(move.name, "D\xC3\xA9m\xC3\xA9nagement");
    ASSERT_EQ(move.predecessors.size(), 1u);
    EXPECT_EQ(move.predecessors[0].type, 1);
    // Built by the reader from the predecessor link of task 3.
    ASSERT_EQ(pack.successors.size(), 1u);
    EXPECT_EQ(pack.successors[0].task_uid, 3);
    EXPECT_TRUE(p.tasks.at(4)->milestone);
    const resource& movers = *p.resources.at(1);
    EXPECT_EQ(movers.name, "Movers Ltd");
    EXPECT_EQ(movers.standard_rate, 800000);
    EXPECT_EQ(movers.accrue_at, 0);
    ASSERT_EQ(move.assignments.size(), 1u);
    EXPECT_EQ(move.assignments.at(1)->work.seconds, 16 * 3600);
}

TEST(MspdiReader, BoundsOnElementText)
{
    // 4u << 20 is 4194304, so this is the shortest text over the limit.
    const auto e = error_of(document("<Title>" + std::string((4u << 20) + 1, 'x') + "</Title>"));
    ASSERT_TRUE(e);
    // The field that names the expected kind of value elsewhere states the limit here.
    EXPECT_EQ(e->expected, "<at most 4194304 characters in an element>");
}

}  // namespace mspdireadertest
