/*
 * Checks the English date-time text in both directions: a table of times is written and read back,
 * then tolerated spellings and refused texts are read. Writing drops fractions of a second and
 * gives an empty text for special times; reading gives an empty optional for a text it refuses.
 */
#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/englishdate.h"

namespace englishdatetest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::microseconds;
using boost::posix_time::minutes;
using boost::posix_time::ptime;
using boost::posix_time::seconds;

namespace {

// Builds the time as a date plus a sum of durations, so the parts left out count as zero and the
// result starts at midnight.
ptime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, long us = 0)
{
    return ptime(date(y, mo, d), hours(h) + minutes(mi) + seconds(s) + microseconds(us));
}

}  // namespace

TEST(EnglishDate, DateTimeTexts)
{
    // Weekdays from the calendar, not from the code under test.
    const struct {
        ptime time;
        const char* text;
    } kCases[] = {
        {at(2012, 8, 29, 8), "Wed, 29 Aug 2012 08:00:00"},
        {at(1970, 1, 1, 0, 0, 1), "Thu, 01 Jan 1970 00:00:01"},
        {at(2000, 2, 29, 23, 59, 59), "Tue, 29 Feb 2000 23:59:59"},
        {at(9999, 12, 31, 12, 30, 0), "Fri, 31 Dec 9999 12:30:00"},
        {at(2024, 5, 5, 7, 5, 9), "Sun, 05 May 2024 07:05:09"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qrv::englishDateTimeText(c.time), c.text);
        EXPECT_EQ(qrv::parseEnglishDateTime(c.text), c.time);
    }
    // Fractions are not part of the form.
    EXPECT_EQ(qrv::englishDateTimeText(at(2012, 8, 29, 8, 0, 0, 999999)),
              "Wed, 29 Aug 2012 08:00:00");
    // Each file format says how it writes the special values.
    EXPECT_EQ(qrv::englishDateTimeText(ptime(boost::posix_time::not_a_date_time)), "");
    EXPECT_EQ(qrv::englishDateTimeText(ptime(boost::posix_time::pos_infin)), "");
}

TEST(EnglishDate, DateTimeReadingIsTolerantOfCaseAndBlanks)
{
    const ptime expected = at(2012, 8, 9, 8);
    // The last text names the wrong weekday, as 9 August 2012 was a Thursday. It is still read:
    // the weekday must be a known name but is not compared with the date.
    for (const char* text :
         {"Thu, 09 Aug 2012 08:00:00", "thu, 9 AUG 2012 08:00:00", "Thu,  09  Aug  2012  08:00:00 ",
          " Thu, 09 Aug 2012 08:00:00", "Mon, 09 Aug 2012 08:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(qrv::parseEnglishDateTime(text), expected);
    }

    // Each text breaks one rule, such as a missing comma, a full month name or text after the
    // seconds. Year 1399 lies just below 1400, the first year the date library holds.
    const char* const kBad[] = {
        "",
        "Wed, 31 Feb 2012 08:00:00",
        "Xyz, 29 Aug 2012 08:00:00",
        "Wed 29 Aug 2012 08:00:00",
        "Wed, 29 August 2012 08:00:00",
        "Wed, 29 Aug 12 08:00:00",
        "Wed, 29 Aug 2012 24:00:00",
        "Wed, 29 Aug 2012 08:60:00",
        "Wed, 29 Aug 2012 08:00",
        "Wed, 29 Aug 2012 08:00:00 GMT",
        "Wed, 29 Aug 1399 08:00:00",
        "Wed, 129 Aug 2012 08:00:00",
        "20120829T080000",
        "Mi, 29 Aug 2012 08:00:00",
    };
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(qrv::parseEnglishDateTime(text).has_value());
    }
}

}  // namespace englishdatetest
