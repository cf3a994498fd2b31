/*
 * Moves calendars and their non-work rules between schedule::Calendar objects and the XML under a
 * storepoint element, and checks both directions across file versions. The reading tests wrap a
 * fragment in a storepoint, parse it, pass the root to readCalendarElements with a version, and
 * compare the result with rules built in code through equals. Versions 0.53 and 0.54 take their
 * rules from non_work elements, 0.25 and 0.52 from the older nonwork elements, and 0.24 reads
 * nothing. The last test goes through ActivityManager instead, where the default calendar is
 * handled differently from the element-level functions.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "calendar/nonwork.h"
#include "layout/valueerror.h"
#include "model/activitymanager.h"
#include "projectfile/calendarsection.h"
#include "sectiontestsupport.h"

namespace calendarsectiontest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using sectiontest::printed;
using sectiontest::Xml;

namespace {

// An open end is positive infinity, which appears in the file as "+infinity". An older repeatday
// rule whose end date can't be read gets the same value.
const date kOpen(boost::gregorian::pos_infin);

// The read is checked with EXPECT_TRUE because gtest's ASSERT macros return without a value and so
// can't be used in a function that returns one. After a failed read the caller still gets whatever
// was collected, so callers check the size before they index.
std::vector<CalendarHandle> readAll(const std::string& inner, const char* version,
                                    CalendarHandle* defaultCalendar = nullptr)
{
    const Xml xml("<storepoint>" + inner + "</storepoint>");
    std::vector<CalendarHandle> calendars;
    CalendarHandle chosen;
    EXPECT_TRUE(readCalendarElements(xml.root(), QuorviaVersion(version), calendars, chosen));
    if (defaultCalendar)
        *defaultCalendar = chosen;
    return calendars;
}

// The one rule of the one calendar read.
std::shared_ptr<schedule::NonWork> onlyRule(const std::string& inner, const char* version)
{
    const auto calendars = readAll(inner, version);
    // Null stands for any other number of calendars or rules. Callers must ASSERT on the result
    // before they use it.
    if (calendars.size() != 1 || calendars[0]->rules().size() != 1)
        return nullptr;
    return calendars[0]->rules()[0];
}

// Rules are compared pair by pair, so the same rules in another order count as different. Names
// are left out and have to be checked separately.
bool sameRules(const schedule::Calendar& a, const schedule::Calendar& b)
{
    // The sizes must match before the loop, since the index runs over a's rules and is also used
    // on b's.
    if (a.rules().size() != b.rules().size())
        return false;
    for (std::size_t i = 0; i < a.rules().size(); ++i)
        if (!a.rules()[i]->equals(*b.rules()[i]))
            return false;
    return true;
}

}  // namespace

// Writes one calendar holding all the rule kinds and one holding none, checks pieces of the text,
// then reads that same text back. The written rules are the reference for the read ones, so a
// value lost on either side shows up in sameRules.
TEST(CalendarSection, EveryRuleKindRoundTrips)
{
    using namespace schedule;
    auto work = std::make_shared<Calendar>("5 Day");
    // Weekdays are numbered from Sunday as 0, so 6 and 0 appear in the file as "Sat" and "Sun".
    work->addNonWork(std::make_shared<InternalWeekly>(6));
    work->addNonWork(std::make_shared<InternalWeekly>(0));
    // Interval 1 and count 1 with an open end is the form of a one-off holiday. The older "single"
    // rules are read into the same form.
    work->addNonWork(std::make_shared<Daily>(date(2024, 12, 25), kOpen, 1, 1));
    work->addNonWork(std::make_shared<Weekly>(date(2024, 1, 5), date(2024, 6, 28), 2, 0));
    // The last two arguments are written as snaps_to_eom and nth_dow. This rule sets the first and
    // the next one sets the second, so each attribute is exercised with a value other than zero.
    work->addNonWork(std::make_shared<Monthly>(date(2024, 1, 31), kOpen, 1, 12, true, 0));
    work->addNonWork(std::make_shared<Monthly>(date(2024, 2, 14), kOpen, 1, 0, false, 3));
    work->addNonWork(std::make_shared<Yearly>(date(2024, 5, 27), date(2030, 1, 1), 1, 0, false, 5));
    // A name outside ASCII must come back with the same bytes, and a calendar without rules must
    // still be written and read.
    auto plain = std::make_shared<Calendar>("Zeitplan für Köln");
    const std::vector<CalendarHandle> written = {work, plain};

    TiXmlElement storepoint("storepoint");
    // The default calendar is given by name. The calendar with that name gets default="true", and
    // the other one carries no default attribute at all.
    EXPECT_TRUE(writeCalendarElements(storepoint, written, "5 Day"));
    const std::string xml = printed(storepoint);
    // The work week carries nothing but its weekday; open ends are written
    // as such.
    EXPECT_NE(xml.find("<calendar name=\"5 Day\" default=\"true\">"
                       "<non_work type=\"internal_weekly\" weekday=\"Sat\" />"
                       "<non_work type=\"internal_weekly\" weekday=\"Sun\" />"
                       "<non_work type=\"daily\" start=\"20241225T000000\" until=\"+infinity\" "
                       "interval=\"1\" count=\"1\" />"),
              std::string::npos)
        << xml;
    // Zeros are written out: count and snaps_to_eom appear as "0" and are not left off.
    EXPECT_NE(xml.find("<non_work type=\"monthly\" start=\"20240214T000000\" until=\"+infinity\" "
                       "interval=\"1\" count=\"0\" snaps_to_eom=\"0\" nth_dow=\"3\" />"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<calendar name=\"Zeitplan für Köln\" />"), std::string::npos) << xml;

    const Xml parsed(xml);
    // One text serves both versions because they share the non_work form. The handle and the
    // vector are new on each pass, so the second version can't pass on the results of the first.
    for (const char* version : {"0.53", "0.54"}) {
        SCOPED_TRACE(version);
        CalendarHandle chosen;
        std::vector<CalendarHandle> read;
        EXPECT_TRUE(readCalendarElements(parsed.root(), QuorviaVersion(version), read, chosen));
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0]->getName(), "5 Day");
        EXPECT_EQ(read[1]->getName(), "Zeitplan für Köln");
        EXPECT_TRUE(sameRules(*work, *read[0]));
        EXPECT_TRUE(read[1]->rules().empty());
        EXPECT_EQ(chosen, read[0]);
        // The rules behave as they did: Saturdays and Christmas are off.
        EXPECT_TRUE(read[0]->isNonWork(daySpan(date(2024, 3, 2)), Day));
        // 25 December 2024 is a Wednesday, so the Saturday and Sunday rules can't account for this
        // day off.
        EXPECT_TRUE(read[0]->isNonWork(daySpan(date(2024, 12, 25)), Day));
        // 24 December 2024 is a Tuesday, one day before the holiday rule starts, so it has to stay
        // a working day.
        EXPECT_FALSE(read[0]->isNonWork(daySpan(date(2024, 12, 24)), Day));
    }
}

TEST(CalendarSection, ReadingTheCurrentForm)
{
    using namespace schedule;
    // A time of day is dropped: rules count whole days.
    auto rule = onlyRule(
        "<allcalendars><calendar name=\"c\"><non_work type=\"daily\" start=\"20240102T083000\" "
        "until=\"20240110T170000\" interval=\"2\" count=\"3\"/></calendar></allcalendars>",
        "0.54");
    ASSERT_TRUE(rule);
    // The start at 08:30 on 2 January and the end at 17:00 on 10 January must equal plain dates,
    // with interval 2 and count 3 unchanged.
    EXPECT_TRUE(rule->equals(Daily(date(2024, 1, 2), date(2024, 1, 10), 2, 3)));

    // Two equal rules give one.
    const auto twice = readAll(
        "<allcalendars><calendar name=\"c\">"
        "<non_work type=\"internal_weekly\" weekday=\"Fri\"/>"
        "<non_work type=\"internal_weekly\" weekday=\"Fri\"/></calendar></allcalendars>",
        "0.54");
    ASSERT_EQ(twice.size(), 1u);
    ASSERT_EQ(twice[0]->rules().size(), 1u);
    EXPECT_TRUE(twice[0]->rules()[0]->equals(InternalWeekly(5)));

    // A weekday name in another case, or none, is Sunday; snapping and the
    // n-th weekday survive.
    rule = onlyRule(
        "<allcalendars><calendar name=\"c\"><non_work type=\"internal_weekly\" weekday=\"fri\"/>"
        "</calendar></allcalendars>",
        "0.54");
    ASSERT_TRUE(rule);
    EXPECT_TRUE(rule->equals(InternalWeekly(0)));
    rule = onlyRule(
        "<allcalendars><calendar name=\"c\"><non_work type=\"yearly\" start=\"20240101T000000\" "
        "until=\"+infinity\" interval=\"1\" count=\"0\" snaps_to_eom=\"1\" nth_dow=\"3\"/>"
        "</calendar></allcalendars>",
        "0.54");
    // The cast gives access to the snapping and n-th weekday values, and yields null if the reader
    // built a rule of another kind.
    const auto* yearly = dynamic_cast<const Yearly*>(rule.get());
    ASSERT_TRUE(yearly);
    EXPECT_TRUE(yearly->snapsToEom());
    EXPECT_EQ(yearly->nthDow(), 3);
    EXPECT_TRUE(yearly->until().is_pos_infinity());

    // Unknown kinds add nothing; the last calendar marked default wins.
    CalendarHandle chosen;
    // The presence of the default attribute is what marks a calendar, not its value: both "" and
    // "no" count. Calendar a is chosen first and b then replaces it. The unknown rule kind doesn't
    // make the read fail, as readAll expects true.
    const auto two = readAll(
        "<allcalendars><calendar name=\"a\" default=\"\"><non_work type=\"fortnightly\"/>"
        "</calendar><calendar name=\"b\" default=\"no\"/></allcalendars>",
        "0.54", &chosen);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_TRUE(two[0]->rules().empty());
    EXPECT_EQ(chosen, two[1]);
}

TEST(CalendarSection, BadInputIsRefusedClearly)
{
    // Each entry breaks one thing: no allcalendars element, a calendar without a name, a rule
    // without a type, a date with dashes, month 13, a word where snaps_to_eom needs a number, a
    // word as interval, and a count too large for 32 bits. The current form is strict here, while
    // the older form accepts a nameless calendar and dates with dashes.
    const char* bad[] = {
        "<calendars/>",
        "<allcalendars><calendar/></allcalendars>",
        "<allcalendars><calendar name=\"c\"><non_work start=\"20240101T000000\"/></calendar>"
        "</allcalendars>",
        "<allcalendars><calendar name=\"c\"><non_work type=\"daily\" start=\"2024-01-01\"/>"
        "</calendar></allcalendars>",
        "<allcalendars><calendar name=\"c\"><non_work type=\"daily\" until=\"20241301T000000\"/>"
        "</calendar></allcalendars>",
        "<allcalendars><calendar name=\"c\"><non_work type=\"monthly\" snaps_to_eom=\"true\"/>"
        "</calendar></allcalendars>",
        "<allcalendars><calendar name=\"c\"><non_work type=\"daily\" interval=\"two\"/>"
        "</calendar></allcalendars>",
        "<allcalendars><calendar name=\"c\"><non_work type=\"daily\" count=\"99999999999\"/>"
        "</calendar></allcalendars>",
    };
    for (const char* inner : bad) {
        const Xml xml(std::string("<storepoint>") + inner + "</storepoint>");
        std::vector<CalendarHandle> calendars;
        CalendarHandle chosen;
        // The fragment is added to the failure message, since the loop would otherwise not tell
        // which entry was accepted.
        EXPECT_THROW(readCalendarElements(xml.root(), QuorviaVersion("0.54"), calendars, chosen),
                     ValueConversionError)
            << inner;
    }

    // Too old: nothing is read.
    const Xml xml("<storepoint><allcalendars><calendar name=\"c\"/></allcalendars></storepoint>");
    std::vector<CalendarHandle> calendars;
    CalendarHandle chosen;
    // A version that is too old is reported by returning false, not by throwing as malformed
    // content does. The next version tested, 0.25, is read.
    EXPECT_FALSE(readCalendarElements(xml.root(), QuorviaVersion("0.24"), calendars, chosen));
    EXPECT_TRUE(calendars.empty());
}

TEST(CalendarSection, OlderRuleForms)
{
    using namespace schedule;
    // A single date that can't be read doesn't throw in the older form. It gives a rule whose
    // start is not_a_date_time.
    const date unset(boost::gregorian::not_a_date_time);
    // 1 January 1582 was a Friday; its week (Monday first) holds Saturday
    // 2 January 1582.
    struct Case {
        // Holds only the attributes of one nonwork element; the loop below adds the element and
        // the calendar around them.
        const char* nonwork;
        std::shared_ptr<NonWork> expected;
    };
    // A single date becomes a Daily rule with count 1, and "12/25/12" is taken as month, day and
    // two-digit year. A repeatday becomes a Monthly rule with snapping on and monthmod as its
    // interval: "3 months" gives 3 and a missing monthmod gives 0. A repeatdayofweek in year 1
    // with weekmod 1 and no end becomes InternalWeekly; with another weekmod or a real date it
    // becomes Weekly.
    const Case cases[] = {
        {"type=\"single\" date=\"2012-12-25\"",
         std::make_shared<Daily>(date(2012, 12, 25), kOpen, 1, 1)},
        {"type=\"single\" date=\"12/25/12\"",
         std::make_shared<Daily>(date(2012, 12, 25), kOpen, 1, 1)},
        {"type=\"single\" date=\"25 December 2012\"",
         std::make_shared<Daily>(date(2012, 12, 25), kOpen, 1, 1)},
        {"type=\"single\" date=\"no day at all\"", std::make_shared<Daily>(unset, kOpen, 1, 1)},
        {"type=\"repeatday\" date=\"Tue, 01 Jan 2013\" monthmod=\"1\" until=\"No expiration\"",
         std::make_shared<Monthly>(date(2013, 1, 1), kOpen, 1, 0, true, 0)},
        {"type=\"repeatday\" date=\"tue, 01 jan 2013\" monthmod=\"3 months\" "
         "until=\"Thu, 31 Dec 2015\"",
         std::make_shared<Monthly>(date(2013, 1, 1), date(2015, 12, 31), 3, 0, true, 0)},
        {"type=\"repeatday\" date=\"Tue, 01 Jan 2013\" until=\"someday\"",
         std::make_shared<Monthly>(date(2013, 1, 1), kOpen, 0, 0, true, 0)},
        {"type=\"repeatdayofweek\" date=\"Mon, 01 Jan 0001\" weekmod=\"1\" "
         "until=\"No expiration\"",
         std::make_shared<InternalWeekly>(1)},
        {"type=\"repeatdayofweek\" date=\"Sat, 06 Jan 0001\" weekmod=\"1\"",
         std::make_shared<InternalWeekly>(6)},
        {"type=\"repeatdayofweek\" date=\"Sat, 06 Jan 0001\" weekmod=\"2\" "
         "until=\"No expiration\"",
         std::make_shared<Weekly>(date(1582, 1, 2), kOpen, 2, 0)},
        {"type=\"repeatdayofweek\" date=\"Sat, 07 Jan 2012\" weekmod=\"1\" "
         "until=\"No expiration\"",
         std::make_shared<Weekly>(date(2012, 1, 7), kOpen, 1, 0)},
        {"type=\"repeatdayofweek\" date=\"Sat, 07 Jan 2012\" weekmod=\"1\" "
         "until=\"Sat, 30 Jun 2012\"",
         std::make_shared<Weekly>(date(2012, 1, 7), date(2012, 6, 30), 1, 0)},
    };
    // Boost's gregorian dates begin in the year 1400, so a Weekly rule can't start in year 1.
    // "Sat, 06 Jan 0001" with weekmod 2 therefore starts on Saturday 2 January 1582, which keeps
    // the weekday.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nonwork);
        for (const char* version : {"0.25", "0.52"}) {
            const auto rule = onlyRule(std::string("<allcalendars><calendar name=\"c\"><nonwork ") +
                                           c.nonwork + "/></calendar></allcalendars>",
                                       version);
            // A missing rule ends the whole test here, so the cases after it are not run.
            ASSERT_TRUE(rule);
            EXPECT_TRUE(rule->equals(*c.expected))
                << rule->start() << " " << rule->until() << " " << rule->interval();
        }
    }

    // Unknown kinds and the current element name add nothing; a calendar
    // without a name is allowed.
    const auto calendars = readAll(
        "<allcalendars><calendar default=\"true\"><nonwork type=\"holiday\" date=\"2012-12-25\"/>"
        "<non_work type=\"daily\" start=\"20121225T000000\"/></calendar></allcalendars>",
        "0.52");
    ASSERT_EQ(calendars.size(), 1u);
    // The same missing name makes version 0.54 throw.
    EXPECT_EQ(calendars[0]->getName(), "");
    EXPECT_TRUE(calendars[0]->rules().empty());
}

TEST(CalendarSection, StorepointCalendarsGoToTheManager)
{
    ActivityManager written(schedule::Day);
    auto unnamed = std::make_shared<schedule::Calendar>("");
    auto named = std::make_shared<schedule::Calendar>("Night shift");
    named->addNonWork(std::make_shared<schedule::InternalWeekly>(3));
    written.addCalendar(unnamed);
    written.addCalendar(named);
    // The default is the named calendar on purpose: the mark in the file must nevertheless end up
    // on the unnamed one.
    written.setDefaultCalendar(named);

    TiXmlElement storepoint("storepoint");
    EXPECT_TRUE(writeCalendars(storepoint, written));
    // Only a calendar without a name is marked: the storepoint names its
    // default calendar itself.
    const std::string xml = printed(storepoint);
    EXPECT_NE(xml.find("<calendar name=\"\" default=\"true\" />"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<calendar name=\"Night shift\">"), std::string::npos) << xml;

    ActivityManager read(schedule::Day);
    // Reads straight from the element that was just written, without going through text.
    EXPECT_TRUE(readCalendars(storepoint, QuorviaVersion("0.54"), read));
    ASSERT_EQ(read.calendars().size(), 2u);
    EXPECT_EQ(read.calendars()[1]->getName(), "Night shift");
    EXPECT_TRUE(sameRules(*named, *read.calendars()[1]));
    // The first calendar carries default="true" in the file, yet readCalendars leaves the manager
    // without a default.
    EXPECT_FALSE(read.getDefaultCalendar());
}

}  // namespace calendarsectiontest
