/*
 * Pins down how XER text becomes values and back, working through tables of inputs with the
 * results expected of them. Lines are cut into fields first, and a field's text is then read as a
 * date, an hour count or an id; quoting and date writing are checked by reading their output back.
 * Unusable input shows up in three ways that callers must tell apart: an unset ptime, a thrown
 * runtime_error, or a result that tests false. The tests share no state, and each loop names its
 * current case in a trace so that a failure can be placed.
 */
#include <gtest/gtest.h>

#include "imex/xerformat.h"

namespace xerformattest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::minutes;
using boost::posix_time::ptime;
using namespace qrvimp;

namespace {

using Fields = std::vector<std::string>;

TEST(XerFields, SplitLikeTheWriterQuotes)
{
    // One leading tab is dropped and later ones separate fields, so "\tA\tB" gives two fields but
    // "\t\tA" gives an empty one before A. A trailing tab adds an empty last field, while an empty
    // line has no fields at all.
    const struct {
        std::string line;
        Fields fields;
    } cases[] = {
        {"", {}},
        {"A\tB", {"A", "B"}},
        {"A\t\tB", {"A", "", "B"}},
        {"A\t", {"A", ""}},
        {"\tA\tB", {"A", "B"}},
        {"\t\tA", {"", "A"}},
        {"\t", {""}},
        // A quoted field holds tabs; doubled quotes stand for one.
        {"%R\t\"a\tb\"\tc", {"%R", "a\tb", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"ab\"\"\"", {"ab\""}},
        // Unquoted fields keep single quotes and undouble pairs.
        {"5\"\tx\"\"y", {"5\"", "x\"y"}},
        // An opening quote without a closing one is an ordinary character.
        {"\"open\tB", {"\"open", "B"}},
        // Text after a closing quote is a further field.
        {"\"ab\"cd\tE", {"ab", "cd", "E"}},
        {"\"\"\tB", {"", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(splitXerFields(c.line), c.fields);
    }
}

TEST(XerFields, QuotedValuesSplitBackToThemselves)
{
    // (A value that starts with a quote but holds no tab is written
    // unenclosed, and reads back as a quoted field: the format's own limit.)
    const std::string values[] = {"plain",     "tab\there", "quote \"x\"", "\"\tboth\"",
                                  "ends \"\"", "Gebäude",   "x\"\"\"y"};
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        // The value stands between two known fields, so a tab that escaped the quoting would shift
        // "next" and fail the comparison.
        const std::string line = "%R\t" + quoteXerValue(v) + "\tnext";
        EXPECT_EQ(splitXerFields(line), (Fields{"%R", v, "next"}));
    }
    // Quotes are doubled in either case, but a tab is what makes the writer enclose the value.
    EXPECT_EQ(quoteXerValue("a\"b"), "a\"\"b");
    EXPECT_EQ(quoteXerValue("a\tb\"c"), "\"a\tb\"\"c\"");
}

TEST(XerDates, ReadDatesWithAndWithoutTime)
{
    // A time without its colon ("0800") is ignored and leaves midnight, whereas a well-formed time
    // out of range, such as 24:00, unsets the whole value, date included. Year 0999 lies before
    // 1400, the first year a Boost date can hold.
    const struct {
        const char* text;
        ptime expected;
    } cases[] = {
        {"2012-12-25 08:00", ptime(date(2012, 12, 25), hours(8))},
        {"2012-12-2508:00", ptime(date(2012, 12, 25), hours(8))},
        {"2012-12-25", ptime(date(2012, 12, 25))},
        {"2012-12-25 0800", ptime(date(2012, 12, 25))},
        {"2012-12-25 8:5", ptime(date(2012, 12, 25), hours(8) + minutes(5))},
        {"2012-12-25 23:59", ptime(date(2012, 12, 25), hours(23) + minutes(59))},
        {"2024-02-29 10:00", ptime(date(2024, 2, 29), hours(10))},
        // Numbers that make no date or time of day read as unset.
        {"2012-02-30 10:00", ptime()},
        {"2023-02-29", ptime()},
        {"2012-13-01", ptime()},
        {"2012-00-10", ptime()},
        {"2012-12-25 24:00", ptime()},
        {"2012-12-25 10:60", ptime()},
        {"0999-01-01", ptime()},
        {"2012-12-25 99999999999999999999:00", ptime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Two unset ptimes compare equal, so the unset cases need no check of their own.
        EXPECT_EQ(parseXerDateTime(c.text), c.expected);
    }
}

TEST(XerDates, TextsOfAnotherShapeAreRefused)
{
    for (const char* text :
         {"2012-1-5", "", "25.12.2012", "2012-12-25 08:00:00", "2012-12-25T08:00", " 2012-12-25",
          "2012-12-25 08:00 ", "2012/12/25"}) {
        SCOPED_TRACE(text);
        try {
            parseXerDateTime(text);
            // Records the failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "invalid date time string");
        }
    }
}

TEST(XerDates, WrittenDatesReadBack)
{
    // 14:07 is neither 08:00 nor 17:00, which shows that the start and finish forms replace the
    // time of day instead of keeping it.
    const ptime t(date(2012, 3, 5), hours(14) + minutes(7));
    EXPECT_EQ(formatXerDate(t, true), "2012-03-05 14:07");
    EXPECT_EQ(formatXerDate(t, false), "2012-03-05");
    EXPECT_EQ(formatXerStart(t), "2012-03-05 08:00");
    EXPECT_EQ(formatXerFinish(t), "2012-03-05 17:00");
    // An unset time is written as the empty text, which parseXerDateTime refuses; a reader has to
    // handle an empty field before parsing it.
    EXPECT_EQ(formatXerDate(ptime(), true), "");
    EXPECT_EQ(parseXerDateTime(formatXerDate(t, true)), t);
}

TEST(XerDates, DayNumbersCountFromTheEndOf1899)
{
    EXPECT_EQ(xerDayNumber(date(1899, 12, 31)), 1);
    EXPECT_EQ(xerDayNumber(date(1900, 1, 1)), 2);
    EXPECT_EQ(xerDayNumber(date(2012, 12, 25)), 41268);
    EXPECT_EQ(xerDayNumber(date(2024, 1, 1)), 45292);
    EXPECT_EQ(dateOfXerDayNumber(39814), date(2009, 1, 1));
    // Day 0 is 30 December 1899. Numbers whose date falls outside Boost's range, such as -200000
    // (around the year 1352), give an empty result.
    EXPECT_EQ(dateOfXerDayNumber(0), date(1899, 12, 30));
    EXPECT_FALSE(dateOfXerDayNumber(999999999));
    EXPECT_FALSE(dateOfXerDayNumber(-200000));
}

TEST(XerHourCounts, ConvertByTheUnitTheyAreIn)
{
    // The defaults are a day of 8 hours and a week of 40. Fractions are cut towards zero: 12 hours
    // are 1.5 days and count as 1, -12 count as -1, and 39 hours make no week.
    const XerHours standard;
    XerHours roundTheClock;
    roundTheClock.day = 24;
    roundTheClock.week = 168;
    const struct {
        double hours;
        schedule::BaseUnit unit;
        // A reference, so the XerHours objects have to be declared before the table and outlive
        // it.
        const XerHours& perUnit;
        int32_t count;
    } cases[] = {
        {16, schedule::Day, standard, 2},        {12, schedule::Day, standard, 1},
        {7, schedule::Day, standard, 0},         {-12, schedule::Day, standard, -1},
        {-16, schedule::Day, standard, -2},      {8.5, schedule::Day, standard, 1},
        {16, schedule::Hour, standard, 16},      {-3, schedule::Hour, standard, -3},
        {80, schedule::Week, standard, 2},       {39, schedule::Week, standard, 0},
        {2, schedule::Minute, standard, 120},    {48, schedule::Day, roundTheClock, 2},
        {336, schedule::Week, roundTheClock, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << " h in unit " << int(c.unit));
        const auto span = spanFromXerHours(c.hours, c.unit, c.perUnit);
        // Must come before the dereference below; a failure here ends the whole test, not just
        // this case.
        ASSERT_TRUE(span);
        EXPECT_EQ(*span, schedule::BaseSpan(c.count, c.unit));
    }
    // A count that does not fit a span.
    EXPECT_FALSE(spanFromXerHours(2e9, schedule::Second, standard));
}

TEST(XerHourCounts, WorkLeftNeedsEveryDayItTouches)
{
    // Remaining work: 4 hours still take a day of 8, so that work left is
    // never read as none.
    const XerHours standard;
    XerHours sevenAndAHalf;
    sevenAndAHalf.day = 7.5;
    // Here fractions round away from zero, unlike in spanFromXerHours: 12 hours are 1.5 days and
    // count as 2, 41 hours take a second week, and -4 hours become -1 day. Exact multiples gain
    // nothing, as 15 / 7.5 stays 2.
    const struct {
        double hours;
        schedule::BaseUnit unit;
        const XerHours& perUnit;
        int32_t count;
    } cases[] = {
        {600, schedule::Day, standard, 75}, {4, schedule::Day, standard, 1},
        {12, schedule::Day, standard, 2},   {16, schedule::Day, standard, 2},
        {0, schedule::Day, standard, 0},    {15, schedule::Day, sevenAndAHalf, 2},
        {41, schedule::Week, standard, 2},  {-4, schedule::Day, standard, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << " h in unit " << int(c.unit));
        const auto span = workSpanFromXerHours(c.hours, c.unit, c.perUnit);
        ASSERT_TRUE(span);
        EXPECT_EQ(*span, schedule::BaseSpan(c.count, c.unit));
    }
    EXPECT_FALSE(workSpanFromXerHours(2e9, schedule::Second, standard));
}

TEST(XerHourCounts, OnlyPlainNumbersAreHours)
{
    EXPECT_EQ(parseXerHours("16"), 16.0);
    EXPECT_EQ(parseXerHours("-16"), -16.0);
    EXPECT_EQ(parseXerHours("+4"), 4.0);
    EXPECT_EQ(parseXerHours("8.5"), 8.5);
    EXPECT_EQ(parseXerHours(".5"), 0.5);
    // The whole text must be a plain decimal number. Forms that strtod would take, such as "1e3",
    // "nan", "0x10" or a leading space, are refused, and so is a number that is too large.
    for (const char* bad :
         {"", " 16", "16 ", "1e3", "abc", "-", ".", "8,5", "nan", "inf", "99999999999", "0x10"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseXerHours(bad));
    }
    EXPECT_EQ(parseXerId("007"), 7u);
    // The largest unsigned 32-bit value still reads; one more is refused below instead of wrapping
    // round to 0.
    EXPECT_EQ(parseXerId("4294967295"), 4294967295u);
    for (const char* bad : {"", "-1", "4294967296", "12a", " 1", "1.0"})
        EXPECT_FALSE(parseXerId(bad)) << bad;
}

}  // namespace

}  // namespace xerformattest
