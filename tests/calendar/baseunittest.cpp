/*
 * Checks spans made of a count and a unit: adding them to times, writing them as text and reading
 * them back. Units up to the week have a fixed length, while months and years follow the calendar
 * and need their own rules for month ends and special times. Several loops run from Second to Year
 * and so rely on the units being consecutive values.
 */
#include <sstream>
#include <stdexcept>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "calendar/baseunit.h"

namespace baseunittest {

using namespace schedule;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {

ptime at(const char* text) { return time_from_string(text); }

// Goes through the stream operator, so the text checks below test that operator itself.
std::string text(const BaseSpan& s)
{
    std::ostringstream os;
    os << s;
    return os.str();
}

}  // namespace

TEST(BaseSpanArithmetic, CalendarMonthsKeepMonthEnds)
{
    struct Case {
        const char* from;
        BaseSpan span;
        const char* expected;
    };
    // A last day of a month stays a last day: 28 February 2011 plus one month is 31 March. Other
    // days are only cut to the length of the target month. January 30 plus two months is March 30,
    // so the months are added in one step; going by way of February 29 would end on March 31.
    const Case cases[] = {
        {"2012-01-31 08:00:00", {1, Month}, "2012-02-29 08:00:00"},
        {"2012-01-31 08:00:00", {2, Month}, "2012-03-31 08:00:00"},
        {"2012-01-30 00:00:00", {1, Month}, "2012-02-29 00:00:00"},
        {"2012-01-30 00:00:00", {2, Month}, "2012-03-30 00:00:00"},
        {"2011-02-28 00:00:00", {1, Month}, "2011-03-31 00:00:00"},
        {"2011-02-28 00:00:00", {1, Year}, "2012-02-29 00:00:00"},
        {"2012-02-29 00:00:00", {1, Year}, "2013-02-28 00:00:00"},
        {"2012-03-31 00:00:00", {-1, Month}, "2012-02-29 00:00:00"},
        {"2012-11-15 10:30:00", {3, Month}, "2013-02-15 10:30:00"},
        {"2012-01-15 00:00:00", {-13, Month}, "2010-12-15 00:00:00"},
        {"2012-03-10 00:00:00", {2, Week}, "2012-03-24 00:00:00"},
        {"2012-03-10 00:00:00", {-36, Hour}, "2012-03-08 12:00:00"},
        {"2012-03-10 00:00:00", {90, Minute}, "2012-03-10 01:30:00"},
        {"2012-03-10 00:00:00", {-1, Second}, "2012-03-09 23:59:59"},
        {"2012-03-10 00:00:00", {0, Day}, "2012-03-10 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " + " + text(c.span));
        EXPECT_EQ(at(c.from) + c.span, at(c.expected));
        ptime t = at(c.from);
        t += c.span;
        EXPECT_EQ(t, at(c.expected));
    }
}

TEST(BaseSpanArithmetic, MinusIsPlusOfNegatedCount)
{
    // A month end at noon, so the loop also takes calendar steps back through the month-end rule:
    // three months earlier is 29 February at noon.
    const ptime t = at("2012-05-31 12:00:00");
    for (int u = Second; u <= Year; ++u) {
        const BaseSpan s{3, BaseUnit(u)};
        EXPECT_EQ(t - s, t + BaseSpan(-3, BaseUnit(u))) << u;
        ptime v = t;
        v -= s;
        EXPECT_EQ(v, t - s);
    }
}

TEST(BaseSpanArithmetic, InvalidUnitIsRefusedAndLeavesTimeAlone)
{
    ptime t = at("2012-03-10 00:00:00");
    // The seven units end before 7, so this value is the first one past them.
    const BaseSpan bad{1, BaseUnit(7)};
    // Caught by hand because the message is checked as well as the type.
    try {
        t += bad;
        FAIL() << "expected range_error";
    } catch (const std::range_error& e) {
        EXPECT_STREQ(e.what(), "invalid base unit type");
    }
    // The unit is checked before the time is touched, so a caller who catches the error still has
    // the old time.
    EXPECT_EQ(t, at("2012-03-10 00:00:00"));
    EXPECT_THROW(t - bad, std::range_error);
}

TEST(BaseSpanArithmetic, SpecialTimes)
{
    using namespace boost::posix_time;
    // Fixed-length steps keep special values special.
    EXPECT_TRUE((ptime(not_a_date_time) + BaseSpan{3, Day}).is_not_a_date_time());
    // Infinite times absorb a step of fixed length, whichever way it goes.
    EXPECT_TRUE((ptime(pos_infin) + BaseSpan{3, Hour}).is_pos_infinity());
    EXPECT_TRUE((ptime(neg_infin) - BaseSpan{3, Week}).is_neg_infinity());
    // Calendar steps on a special time, or beyond the date range, fail.
    EXPECT_THROW(ptime(not_a_date_time) + BaseSpan(1, Month), std::out_of_range);
    EXPECT_THROW(ptime(pos_infin) + BaseSpan(1, Year), std::out_of_range);
    EXPECT_THROW(at("9999-06-01 00:00:00") + BaseSpan(1, Year), std::out_of_range);
    // A count (from a damaged file) whose length overflows any clock fails
    // the same way instead of wrapping round to some date.
    EXPECT_THROW(at("2012-03-10 00:00:00") + BaseSpan(220261216, Week), std::out_of_range);
    // Both lengths pass 64 bits when counted in microseconds: 220261216 weeks are about 1.3e20 and
    // 2147483647 days about 1.9e20, against a limit near 9.2e18.
    EXPECT_THROW(at("2012-03-10 00:00:00") - BaseSpan(2147483647, Day), std::out_of_range);
}

TEST(BaseSpanText, Labels)
{
    // The flag asks for lower case. A count of 1 or -1 takes the singular, and 0 takes the plural.
    EXPECT_EQ(baseUnitLabel(Day, true, 1), "day");
    EXPECT_EQ(baseUnitLabel(Day, true, -1), "day");
    EXPECT_EQ(baseUnitLabel(Day, true, 0), "days");
    EXPECT_EQ(baseUnitLabel(Hour, false, 2), "Hours");
    EXPECT_EQ(baseUnitLabel(BaseUnit(9), true, 1), "[invalid type]");

    EXPECT_EQ(text({3, Day}), "3 days");
    EXPECT_EQ(text({1, Day}), "1 day");
    EXPECT_EQ(text({-1, Day}), "-1 day");
    EXPECT_EQ(text({0, Day}), "0 days");
    EXPECT_EQ(text({1, Month}), "1 month");
    EXPECT_EQ(text({0, Year}), "0 years");

    std::ostringstream titles;
    for (int u = Second; u <= Year; ++u)
        titles << BaseUnit(u) << ',';
    // An invalid unit writes nothing to a stream, unlike its label above, so the expected text
    // ends with the comma.
    titles << BaseUnit(7);
    EXPECT_EQ(titles.str(), "Seconds,Minutes,Hours,Days,Weeks,Months,Years,");
}

TEST(BaseSpanText, Parsing)
{
    struct Case {
        const char* input;
        bool ok;
        BaseSpan expected;
    };
    // Unit words are read in either number and in any case, but abbreviations are refused, as are
    // longer words that merely contain a unit.
    const Case cases[] = {
        {"2 Weeks", true, {2, Week}},
        {"3 days", true, {3, Day}},
        {"1 DAY", true, {1, Day}},
        {"-4 hour", true, {-4, Hour}},
        {"0 years", true, {0, Year}},
        {"7 minutes", true, {7, Minute}},
        {"5hours", false, {}},  // 'h' is taken as the separator
        {"5 hrs", false, {}},
        {"5 weekdays", false, {}},
        {"5 d", false, {}},
        {"days", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        std::istringstream is(c.input);
        // Starts from a value that no case expects, so a read that succeeds without storing
        // anything is noticed.
        BaseSpan span{99, Second};
        is >> span;
        EXPECT_EQ(!is.fail(), c.ok);
        if (c.ok)
            EXPECT_EQ(span, c.expected);
    }
}

TEST(BaseSpanText, WrittenSpansReadBack)
{
    for (int u = Second; u <= Year; ++u) {
        // These counts cover both singular forms, zero and negative numbers, so every label the
        // writer chooses must be known to the reader.
        for (int count : {-12, -1, 0, 1, 2, 365}) {
            const BaseSpan original{count, BaseUnit(u)};
            std::istringstream is(text(original));
            BaseSpan back;
            ASSERT_TRUE(is >> back) << text(original);
            EXPECT_EQ(back, original);
        }
    }
}

TEST(BaseSpanText, FailedUnitWordLeavesUnitAlone)
{
    std::istringstream is("fortnight");
    BaseUnit unit = Hour;
    is >> unit;
    EXPECT_TRUE(is.fail());
    EXPECT_EQ(unit, Hour);
}

}  // namespace baseunittest
