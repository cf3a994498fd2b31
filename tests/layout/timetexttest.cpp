/*
 * Checks the conversion of times to and from compact ISO text, and the date text made for the
 * toolkit. Well-formed times must survive both directions to the microsecond. Reading separates
 * two failures: text of the wrong shape gives ValueConversionError, and digits that form no
 * supported date give DateRangeError.
 */
#include <random>

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "layout/timetext.h"
#include "layout/valueerror.h"

namespace timetexttest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::microseconds;
using boost::posix_time::minutes;
using boost::posix_time::ptime;
using boost::posix_time::seconds;

namespace {

// Adds the time of day as a duration, so omitted fields mean midnight.
ptime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, long us = 0)
{
    return ptime(date(y, mo, d), hours(h) + minutes(mi) + seconds(s) + microseconds(us));
}

}  // namespace

TEST(TimeText, IsoTexts)
{
    // The fraction appears only when it is not zero, and then with six digits. The years 1400 and
    // 9999 are the ends of Boost's date range.
    const struct {
        ptime time;
        const char* text;
    } kCases[] = {
        {at(2012, 8, 29, 8), "20120829T080000"},
        {at(2012, 8, 29, 17, 59, 59, 999999), "20120829T175959.999999"},
        {at(2000, 2, 29, 0, 0, 0, 500000), "20000229T000000.500000"},
        {at(1400, 1, 1), "14000101T000000"},
        {at(9999, 12, 31, 23, 59, 59, 1), "99991231T235959.000001"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isoTimeText(c.time), c.text);
        EXPECT_EQ(parseIsoTime(c.text), c.time);
    }
    // Special values can be written as words, but the reader refuses these same words below.
    EXPECT_EQ(isoTimeText(ptime(boost::posix_time::not_a_date_time)), "not-a-date-time");
    EXPECT_EQ(isoTimeText(ptime(boost::posix_time::pos_infin)), "+infinity");
    EXPECT_EQ(isoTimeText(ptime(boost::posix_time::neg_infin)), "-infinity");
}

TEST(TimeText, IsoReadingAcceptsShortFractionsAnySeparatorAndCarries)
{
    // Fraction digits count from the decimal point, so ".5" is 500000 microseconds and not 5.
    EXPECT_EQ(parseIsoTime("20120829T080000.5"), at(2012, 8, 29, 8, 0, 0, 500000));
    EXPECT_EQ(parseIsoTime("20120829T080000,25"), at(2012, 8, 29, 8, 0, 0, 250000));
    EXPECT_EQ(parseIsoTime("20120829T080000.000000"), at(2012, 8, 29, 8));
    // Time fields past their units carry, as a duration would.
    EXPECT_EQ(parseIsoTime("20120829T240000"), at(2012, 8, 30));
    // 23 hours and 60 minutes make midnight, and 60 seconds more give 00:01:00 on the next day,
    // here in the next year.
    EXPECT_EQ(parseIsoTime("20121231T236060"), at(2013, 1, 1, 0, 1, 0));
}

TEST(TimeText, IsoReadingRejectsOtherTexts)
{
    // Several entries have the right length but hold a sign where a digit belongs, such as
    // "20120829T-80000". A number parser that accepts signs would let them through, so each
    // position has to be checked for a digit.
    const char* const kBad[] = {
        "not-a-date-time",
        "+infinity",
        "-infinity",
        "",
        "20120829",
        "20120829T",
        "2012-08-29T08:00:00",
        "20120829T0800",
        "20120829T080000.",
        "20120829T0800001",
        "20120829T080000.1234567",
        "20120829 T080000",
        "20120829T080000Z",
        "20120829t080000",
        "T080000",
        "2012829T080000",
        "+2012082T080000",
        "20120829T08000a",
        "20120829T080000.+12345",
        "20120829T-80000",
    };
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseIsoTime(text), ValueConversionError);
    }
}

TEST(TimeText, IsoDatesOutsideTheCalendarAreRangeErrors)
{
    // The shape is right in each of these, but no valid date results. 1900 was not a leap year,
    // while 2000 was. The last entry names a valid day, but its 24 hours carry past the end of the
    // range.
    const char* const kBad[] = {"20121329T080000", "20120230T080000", "20120000T080000",
                                "20120800T080000", "19000229T000000", "13991231T000000",
                                "00000101T000000", "99991231T240000"};
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseIsoTime(text), DateRangeError);
    }
    EXPECT_EQ(parseIsoTime("20000229T000000"), at(2000, 2, 29));
}

TEST(TimeText, IsoRoundTripsToTheMicrosecond)
{
    // The fixed seed gives the same engine sequence in each run, so a failure can be repeated.
    std::mt19937 random(53);
    std::uniform_int_distribution<int> days(0, (date(9999, 12, 31) - date(1400, 1, 1)).days());
    // The upper bound is one microsecond short of a full day, so even the last date stays within
    // range. The LL suffix is needed because the product, 86,400,000,000, does not fit in 32 bits.
    std::uniform_int_distribution<long long> micros(0, 86400LL * 1000000 - 1);
    for (int i = 0; i < 2000; ++i) {
        // The Boost type is written with its full name because the local distribution is also
        // called days.
        const ptime t(date(1400, 1, 1) + boost::gregorian::days(days(random)),
                      microseconds(micros(random)));
        SCOPED_TRACE(boost::posix_time::to_simple_string(t));
        EXPECT_EQ(parseIsoTime(isoTimeText(t)), t);
    }
}

TEST(TimeText, ToolkitDateTextsHaveNoSpecialValues)
{
    EXPECT_EQ(toolkitDateText(at(2012, 8, 29, 8)), "Wed, 29 Aug 2012 08:00:00");
    // Unlike isoTimeText, this conversion has no words for special values and throws.
    EXPECT_THROW(toolkitDateText(ptime(boost::posix_time::not_a_date_time)), ValueConversionError);
    EXPECT_THROW(toolkitDateText(ptime(boost::posix_time::pos_infin)), ValueConversionError);
}

}  // namespace timetexttest
