/*
 * Checks the kinds of criteria one at a time against activities whose answers can be worked out by
 * hand. The fixture builds a schedule with activities in different states of progress; the tests
 * then build a criterion from field, operator and values and call matches with an activity and
 * that schedule. The kinds differ in how they treat case, tolerance, missing values and unknown
 * names, and the tables pin this down. The last test needs no schedule and covers cloning and
 * equality.
 */
#include <memory>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "filter/criteria.h"
#include "filterfixture.h"
#include "model/defaultcalendars.h"

namespace criteriatest {

using namespace schedule;
using boost::posix_time::ptime;
using filtertest::at;

namespace {

// A small schedule on the "5 Day" calendar (Saturdays and Sundays off).
// 2024-06-03 is a Monday.
class CriteriaTest : public ::testing::Test {
protected:
    // Calendars come first, so that activities added afterwards fall under the default one. The
    // calendar of B7 and the code value of A100 follow once these activities are in the schedule.
    CriteriaTest()
    {
        const auto calendars = createDefaultCalendars();
        for (const auto& c : calendars)
            schedule.addCalendar(c);
        schedule.setDefaultCalendar(calendars[0]);

        // Not started: current 06-03 .. 06-17, late 06-05 .. 06-19.
        Activity a("A100", Day);
        a.setDescription("Pour Foundation");
        a.setDuration({10, Day});
        a.setAtCompletionDuration({10, Day});
        a.setTotalFloat({0, Day});
        a.setFreeFloat({3, Day});
        // Ten workdays from Monday 06-03 run to the end of Friday 06-14; the finish is given as
        // midnight of the next workday, Monday 06-17.
        a.setCurrentStart(at("2024-06-03 00:00:00"));
        a.setCurrentFinish(at("2024-06-17 00:00:00"));
        // Two days after the current dates, so a criterion that read the wrong pair would give a
        // different answer.
        a.setLateStart(at("2024-06-05 00:00:00"));
        a.setLateFinish(at("2024-06-19 00:00:00"));
        notStarted = schedule.addActivity(a);

        Activity lower("a5", Day);
        lower.setDescription("");
        lowerCaseId = schedule.addActivity(lower);

        // Started Thursday 06-06, 3 of 5 days worked.
        Activity b("B7", Day);
        b.setDuration({5, Day});
        b.setAtCompletionDuration({5, Day});
        b.setCurrentStart(at("2024-06-06 00:00:00"));
        b.setCurrentFinish(at("2024-06-13 00:00:00"));
        b.setActualStart(at("2024-06-06 00:00:00"));
        // Percent complete follows from this: (5 - 2) / 5 is 60.
        b.setRemainingDuration({2, Day});
        started = schedule.addActivity(b);

        Activity f("F1", Day);
        f.setDuration({5, Day});
        f.setAtCompletionDuration({5, Day});
        f.setCurrentStart(at("2024-05-27 00:00:00"));
        f.setCurrentFinish(at("2024-06-01 00:00:00"));
        // With both actual dates set the activity counts as 100 percent complete, although no
        // remaining duration is given.
        f.setActualStart(at("2024-05-27 00:00:00"));
        f.setActualFinish(at("2024-06-01 00:00:00"));
        finished = schedule.addActivity(f);

        Activity m("M1", Day);
        m.setDuration({5, Day});
        // A start milestone reads as Original Duration 0 even though 5 days are set.
        m.setType(Activity::StartMilestone);
        milestone = schedule.addActivity(m);

        Activity z("Z0", Day);
        // No work at all: percent complete has a zero total to divide by and must come out as 0.
        z.setAtCompletionDuration({0, Day});
        noWork = schedule.addActivity(z);

        // Moves the end of the three days worked: they are Thursday to Saturday here, but
        // Thursday, Friday and Monday on the 5-day calendar.
        schedule.setActivityCalendar(started, calendars[2]);  // "7 Day"
        schedule.addActivityCode("Phase");
        // Only A100 gets a Phase value, so the other activities show how a code without a value
        // behaves.
        schedule.setCodeValue("A100", "Phase", "Design");
    }

    // An activity with the given floats, for number cases.
    static Activity withFloat(int total)
    {
        Activity a("T", Day);
        a.setTotalFloat({total, Day});
        return a;
    }

    ActivityManager schedule{Day};
    // Set by the constructor from addActivity. The fixture is built anew for each test, so a test
    // may change the schedule, as the one on the 5-day calendar does, without affecting the
    // others.
    const Activity* notStarted = nullptr;
    const Activity* lowerCaseId = nullptr;
    const Activity* started = nullptr;
    const Activity* finished = nullptr;
    const Activity* milestone = nullptr;
    const Activity* noWork = nullptr;
};

}  // namespace

TEST_F(CriteriaTest, StringOperators)
{
    // Equality and Contains ignore case, the ordering operators do not. So a100 equals A100, while
    // a5 lies outside A to B because a lower-case a has a higher code than B. Ranges include both
    // ends, as A100 to A100 shows. Empty text is contained in every text, so Contains passes and
    // Does Not Contain fails for it.
    const struct {
        const char* field;
        const char* equality;
        const char* value1;
        const char* value2;
        const Activity* activity;
        bool expected;
    } cases[] = {
        {"ID", "Is Equal To", "a100", "", notStarted, true},
        {"ID", "Is Not Equal To", "a100", "", notStarted, false},
        {"ID", "Within Range", "A", "B", notStarted, true},
        // Lower-case letters sort after upper-case ones.
        {"ID", "Within Range", "A", "B", lowerCaseId, false},
        {"ID", "Not Within Range", "A", "B", lowerCaseId, true},
        {"ID", "Within Range", "A100", "A100", notStarted, true},
        {"ID", "Greater Than", "A100", "", lowerCaseId, true},
        {"ID", "Less Than", "A1000", "", notStarted, true},  // prefix first
        {"ID", "Less Than", "A100", "", notStarted, false},
        {"ID", "Less Than Or Equal To", "A100", "", notStarted, true},
        {"ID", "Greater Than Or Equal To", "A1000", "", notStarted, false},
        {"Description", "Contains", "FOUND", "", notStarted, true},
        {"Description", "Does Not Contain", "found", "", notStarted, false},
        {"Description", "Contains", "", "", lowerCaseId, true},
        {"Description", "Does Not Contain", "", "", notStarted, false},
        // An unknown field tests the empty text.
        {"Notes", "Is Equal To", "", "", notStarted, true},
        {"Notes", "Contains", "P", "", notStarted, false},
        // Operators compare exactly.
        {"ID", "is equal to", "A100", "", notStarted, false},
        {"ID", "Matches", "A100", "", notStarted, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.equality + " " + c.value1);
        // Not const: matches may change the criterion, as ActivityCodeCriteria does when it clears
        // its valid flag.
        StringCriteria criteria(c.field, c.equality, c.value1, c.value2);
        EXPECT_EQ(criteria.matches(c.activity, &schedule), c.expected);
    }
}

TEST_F(CriteriaTest, StringCaseFoldingIsAsciiOnly)
{
    Activity a("X1", Day);
    // The escaped bytes are a lower-case é in UTF-8. The ß stands in the literal itself, so the
    // compiler must take source and literals as UTF-8.
    a.setDescription(wxString::FromUTF8("\xc3\xa9tude Straße"));  // "étude Straße"
    EXPECT_TRUE(StringCriteria("Description", "Contains", "STRA", "").matches(&a, nullptr));
    // The bytes here are an upper-case É. Folding leaves it as it is, so it does not meet the é in
    // the description, whereas the plain letters of STRA do meet Stra.
    EXPECT_FALSE(StringCriteria("Description", "Contains", wxString::FromUTF8("\xc3\x89TUDE"), "")
                     .matches(&a, nullptr));
}

TEST_F(CriteriaTest, NumberFieldsAndTolerance)
{
    const Activity zeroFloat = withFloat(0);
    const Activity fiveFloat = withFloat(5);
    // Operators that accept equality allow a difference below 0.001: 0.0009 equals 0, 0.001 does
    // not. Within Range widens likewise at both ends, so 5 lies within 5.0005 to 10, but not
    // within 0 to 4.998, which is 0.002 away. Greater Than and Not Within Range compare exactly; a
    // float of 5 therefore passes both Within Range and Not Within Range for 5.0005 to 10.
    const struct {
        const char* field;
        const char* equality;
        double value1;
        double value2;
        const Activity* activity;
        bool expected;
    } cases[] = {
        {"Total Float", "Less Than Or Equal To", 0, 0, &zeroFloat, true},
        {"Total Float", "Less Than", 0, 0, &zeroFloat, false},
        {"Total Float", "Greater Than Or Equal To", 0.0009, 0, &zeroFloat, true},
        {"Total Float", "Is Equal To", 0.0009, 0, &zeroFloat, true},
        {"Total Float", "Is Equal To", 0.001, 0, &zeroFloat, false},
        {"Total Float", "Is Not Equal To", 0.001, 0, &zeroFloat, true},
        {"Total Float", "Greater Than", -0.0001, 0, &zeroFloat, true},
        {"Total Float", "Within Range", 5.0005, 10, &fiveFloat, true},
        {"Total Float", "Within Range", 0, 4.9995, &fiveFloat, true},
        {"Total Float", "Within Range", 0, 4.998, &fiveFloat, false},
        {"Total Float", "Not Within Range", 5, 10, &fiveFloat, false},
        // No tolerance outside the range.
        {"Total Float", "Not Within Range", 5.0005, 10, &fiveFloat, true},
        {"Free Float", "Greater Than", 2, 0, notStarted, true},
        {"Original Duration", "Is Equal To", 10, 0, notStarted, true},
        {"Original Duration", "Is Equal To", 0, 0, milestone, true},
        {"Remaining Duration", "Is Equal To", 10, 0, notStarted, true},
        {"Remaining Duration", "Is Equal To", 2, 0, started, true},
        {"Percent Complete", "Is Equal To", 60, 0, started, true},
        {"Percent Complete", "Is Equal To", 100, 0, finished, true},
        {"Percent Complete", "Is Equal To", 0, 0, noWork, true},
        {"Percent Complete", "Within Range", 0.01, 99.99, started, true},
        {"Percent Complete", "Within Range", 0.01, 99.99, notStarted, false},
        // An unknown field tests 0; an unknown operator nothing.
        {"Cost", "Is Equal To", 0, 0, notStarted, true},
        {"Total Float", "Equals", 0, 0, &zeroFloat, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.equality + " " + std::to_string(c.value1));
        NumberCriteria criteria(c.field, c.equality, c.value1, c.value2);
        EXPECT_EQ(criteria.matches(c.activity, &schedule), c.expected);
    }
}

TEST_F(CriteriaTest, DateFieldsAndOperators)
{
    // Early fields read the current dates. A field that names a pair, such as Early Dates, is
    // tested as a span: Within Range means that the two spans meet, Later Than looks at the finish
    // and Earlier Than at the start. The late span 06-05 to 06-19 is thus later than 06-18 but not
    // earlier than 06-05. An actual or estimated date that is not set fails even Is Not Equal To
    // and Not Within Range.
    const struct {
        const char* field;
        const char* equality;
        const char* value1;
        const char* value2;
        const Activity* activity;
        bool expected;
    } cases[] = {
        {"Early Start", "Is Equal To", "2024-06-03 00:00:00", "", notStarted, true},
        {"Early Finish", "Is Equal To", "2024-06-17 00:00:00", "", notStarted, true},
        {"Early Finish", "Is Not Equal To", "2024-06-16 23:59:59", "", notStarted, true},
        // Ends touching count as overlapping.
        {"Early Dates", "Within Range", "2024-06-17 00:00:00", "2024-06-20 00:00:00", notStarted,
         true},
        {"Early Dates", "Within Range", "2024-06-17 00:00:01", "2024-06-20 00:00:00", notStarted,
         false},
        {"Early Dates", "Within Range", "2024-05-01 00:00:00", "2024-06-03 00:00:00", notStarted,
         true},
        {"Early Dates", "Not Within Range", "2024-06-18 00:00:00", "2024-06-30 00:00:00",
         notStarted, true},
        {"Early Dates", "Not Within Range", "2024-06-10 00:00:00", "2024-06-30 00:00:00",
         notStarted, false},
        {"Late Dates", "Later Than", "2024-06-18 00:00:00", "", notStarted, true},
        {"Late Dates", "Earlier Than", "2024-06-05 00:00:00", "", notStarted, false},
        {"Late Start", "Earlier Than", "2024-06-06 00:00:00", "", notStarted, true},
        {"Late Finish", "Is Not Equal To", "2024-06-19 00:00:00", "", notStarted, false},
        // Unstarted activities have no actual dates, whatever the operator.
        {"Actual Start", "Is Not Equal To", "2024-01-01 00:00:00", "", notStarted, false},
        {"Actual Dates", "Later Than", "1900-01-01 00:00:00", "", notStarted, false},
        {"Actual Start", "Is Equal To", "2024-06-06 00:00:00", "", started, true},
        {"Actual Finish", "Is Not Equal To", "2024-01-01 00:00:00", "", started, false},
        {"Actual Finish", "Is Equal To", "2024-06-01 00:00:00", "", finished, true},
        {"Actual Dates", "Within Range", "2024-05-20 00:00:00", "2024-05-27 00:00:00", finished,
         true},
        // Three days worked from Thursday on the 7-day calendar end Sunday
        // at midnight; on the 5-day one they would end on Tuesday.
        {"Actual Dates", "Later Than", "2024-06-08 23:59:59", "", started, true},
        {"Actual Dates", "Later Than", "2024-06-09 00:00:00", "", started, false},
        {"Estimated Start", "Later Than", "1900-01-01 00:00:00", "", notStarted, false},
        {"Estimated Dates", "Not Within Range", "1900-01-01 00:00:00", "1900-01-02 00:00:00",
         notStarted, false},
        // An unknown field tests unset dates, which sort after real ones.
        {"Bogus", "Later Than", "2024-06-03 00:00:00", "", notStarted, true},
        {"Bogus", "Earlier Than", "9999-12-31 00:00:00", "", notStarted, false},
        {"Early Start", "Later than", "1900-01-01 00:00:00", "", notStarted, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.equality + " " + c.value1);
        // An empty second value becomes not-a-date-time, since empty text cannot be parsed as a
        // date.
        const ptime value2 = *c.value2 ? at(c.value2) : ptime();
        DateTimeCriteria criteria(c.field, c.equality, at(c.value1), value2);
        EXPECT_EQ(criteria.matches(c.activity, &schedule), c.expected);
    }
}

TEST_F(CriteriaTest, ActualDatesOfAStartedActivityFollowItsCalendar)
{
    // B7 leaves the 7-day calendar. Its three days worked are now Thursday 06-06, Friday 06-07 and
    // Monday 06-10, which end at 06-11 00:00. The two limits enclose that instant: a limit one
    // second before it passes, the instant itself does not, as Later Than is strict.
    schedule.setActivityCalendar(started, schedule.findCalendar("5 Day"));
    DateTimeCriteria endsAfterMonday("Actual Dates", "Later Than", at("2024-06-10 23:59:59"),
                                     ptime());
    DateTimeCriteria endsAfterTuesday("Actual Dates", "Later Than", at("2024-06-11 00:00:00"),
                                      ptime());
    EXPECT_TRUE(endsAfterMonday.matches(started, &schedule));
    EXPECT_FALSE(endsAfterTuesday.matches(started, &schedule));
}

TEST_F(CriteriaTest, CalendarByName)
{
    // Calendar names compare exactly, unlike the text in StringCriteria: 5 day does not equal 5
    // Day.
    EXPECT_TRUE(
        CalendarCriteria("Calendar", "Is Equal To", "5 Day").matches(notStarted, &schedule));
    EXPECT_FALSE(
        CalendarCriteria("Calendar", "Is Equal To", "5 day").matches(notStarted, &schedule));
    // The field name plays no part here; an empty one works too.
    EXPECT_TRUE(CalendarCriteria("", "Is Equal To", "7 Day").matches(started, &schedule));
    EXPECT_TRUE(
        CalendarCriteria("Calendar", "Is Not Equal To", "5 Day").matches(started, &schedule));
    EXPECT_FALSE(CalendarCriteria("Calendar", "Contains", "5").matches(notStarted, &schedule));
    // Without a schedule the activity has no calendar at all.
    EXPECT_TRUE(
        CalendarCriteria("Calendar", "Is Not Equal To", "5 Day").matches(notStarted, nullptr));
}

TEST_F(CriteriaTest, ActivityCodeValues)
{
    EXPECT_TRUE(
        ActivityCodeCriteria("Phase", "Is Equal To", "Design").matches(notStarted, &schedule));
    EXPECT_FALSE(
        ActivityCodeCriteria("Phase", "Is Equal To", "design").matches(notStarted, &schedule));
    EXPECT_FALSE(
        ActivityCodeCriteria("Phase", "Is Equal To", "Desig").matches(notStarted, &schedule));
    // No value for the code passes "Is Not Equal To".
    EXPECT_TRUE(
        ActivityCodeCriteria("Phase", "Is Not Equal To", "Design").matches(started, &schedule));
    // Code names are case-sensitive as well. A100 has no value under phase, so the inequality
    // holds although its Phase is Design.
    EXPECT_TRUE(
        ActivityCodeCriteria("phase", "Is Not Equal To", "Design").matches(notStarted, &schedule));

    // An unsupported operator is noticed by matches, not by the constructor: the criterion is
    // valid until its first test, which fails and clears the flag. ActivityFilter drops such a
    // criterion when it evaluates.
    ActivityCodeCriteria contains("Phase", "Contains", "Design");
    EXPECT_TRUE(contains.isValid());
    EXPECT_FALSE(contains.matches(notStarted, &schedule));
    EXPECT_FALSE(contains.isValid());
    EXPECT_FALSE(ActivityCodeCriteria(contains).isValid());  // the flag is copied
}

TEST(Criteria, CopiesAndComparisons)
{
    const StringCriteria s("ID", "Contains", "A", "B");
    const NumberCriteria n("Total Float", "Less Than", 6, 0);
    const DateTimeCriteria d("Early Start", "Later Than", at("2024-06-03 08:00:00"), ptime());
    const CalendarCriteria c("Calendar", "Is Equal To", "5 Day");
    const ActivityCodeCriteria a("Phase", "Is Equal To", "Design");
    // The pointers have five different types with Criteria as their common base, so the list type
    // is named; a bare braced list would deduce nothing. cloneCriteria hands over a new object,
    // which unique_ptr frees.
    for (const Criteria* original : std::initializer_list<const Criteria*>{&s, &n, &d, &c, &a}) {
        const std::unique_ptr<Criteria> copy(cloneCriteria(*original));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getType(), original->getType());
        EXPECT_TRUE(sameCriteria(*copy, *original));
    }
    // The second value counts in the comparison, even for Contains, whose cases above leave it
    // empty.
    EXPECT_FALSE(sameCriteria(s, StringCriteria("ID", "Contains", "A", "C")));
    EXPECT_FALSE(sameCriteria(n, NumberCriteria("Total Float", "Less Than", 6.001, 0)));
    EXPECT_FALSE(
        sameCriteria(d, DateTimeCriteria("Early Start", "Later Than", at("2024-06-03 08:00:00"),
                                         at("2024-06-03 08:00:00"))));
    EXPECT_FALSE(sameCriteria(c, CalendarCriteria("Calendar", "Is Not Equal To", "5 Day")));
    EXPECT_FALSE(sameCriteria(a, ActivityCodeCriteria("Phase ", "Is Equal To", "Design")));
}

}  // namespace criteriatest
