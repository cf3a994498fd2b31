#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "model/timeconvert.h"

namespace timeconverttest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::millisec;
using boost::posix_time::minutes;
using boost::posix_time::ptime;
using boost::posix_time::seconds;

namespace {

struct Fields {
    int year, month, day, hour, minute, second;
};

ptime fromFields(const Fields& f)
{
    return ptime(date(f.year, f.month, f.day),
                 hours(f.hour) + minutes(f.minute) + seconds(f.second));
}

// Wall-clock times that a conversion through a UTC offset would shift: both
// daylight-saving days, before 1970, and outside the 32-bit time_t range.
const Fields kTimes[] = {
    {2024, 3, 31, 0, 0, 0},     {2024, 3, 31, 12, 0, 0},   {2024, 10, 27, 0, 0, 0},
    {2024, 10, 27, 23, 59, 59}, {2024, 7, 15, 8, 30, 0},   {1970, 1, 1, 0, 0, 0},
    {1969, 12, 31, 23, 59, 59}, {1969, 7, 20, 20, 17, 40}, {1600, 2, 29, 8, 0, 0},
    {1400, 1, 1, 0, 0, 0},      {2038, 1, 19, 3, 14, 8},   {2100, 7, 1, 10, 0, 0},
    {9999, 12, 31, 23, 59, 59},
};

}  // namespace

// ctest runs this test again in zones with daylight saving (see
// CMakeLists.txt); the zone is the process's own, as it is for the program.
TEST(TimeConvert, WallClockFieldsSurviveInTheLocalZone)
{
    const char* zone = std::getenv("TZ");
    for (const Fields& f : kTimes) {
        const ptime t = fromFields(f);
        SCOPED_TRACE(testing::Message() << (zone ? zone : "(default zone)") << ' '
                                        << boost::posix_time::to_simple_string(t));

        const wxDateTime dt = toWxDateTime(t);
        ASSERT_TRUE(dt.IsValid());
        const wxDateTime::Tm tm = dt.GetTm();
        EXPECT_EQ(tm.year, f.year);
        EXPECT_EQ(tm.mon - wxDateTime::Jan + 1, f.month);
        EXPECT_EQ(tm.mday, f.day);
        EXPECT_EQ(tm.hour, f.hour);
        EXPECT_EQ(tm.min, f.minute);
        EXPECT_EQ(tm.sec, f.second);
        EXPECT_EQ(toPtime(dt), t);

        // A date-time as a date control makes it. Outside 1970..2037 the
        // toolkit's own constructor can disagree with its local fields, so
        // it serves as the oracle only inside.
        if (f.year >= 1971 && f.year <= 2037) {
            const wxDateTime built(
                wxDateTime::wxDateTime_t(f.day), wxDateTime::Month(wxDateTime::Jan + f.month - 1),
                f.year, wxDateTime::wxDateTime_t(f.hour), wxDateTime::wxDateTime_t(f.minute),
                wxDateTime::wxDateTime_t(f.second));
            EXPECT_EQ(toPtime(built), t);
        }
    }
}

TEST(TimeConvert, UnsetMapsToInvalidAndBack)
{
    EXPECT_FALSE(toWxDateTime(ptime(boost::posix_time::not_a_date_time)).IsValid());
    EXPECT_TRUE(toPtime(wxDateTime()).is_not_a_date_time());
    EXPECT_TRUE(toPtime(wxInvalidDateTime).is_not_a_date_time());
}

TEST(TimeConvert, FractionsOfASecondAreDropped)
{
    const ptime t(date(2024, 5, 6), hours(9) + seconds(12) + millisec(700));
    const wxDateTime dt = toWxDateTime(t);
    EXPECT_EQ(dt.GetSecond(), 12);
    EXPECT_EQ(dt.GetMillisecond(), 0);

    wxDateTime withMillis(6, wxDateTime::May, 2024, 9, 0, 12, 500);
    EXPECT_EQ(toPtime(withMillis), ptime(date(2024, 5, 6), hours(9) + seconds(12)));
}

TEST(TimeConvert, ValuesWithoutAnEquivalentThrow)
{
    EXPECT_THROW(toWxDateTime(ptime(boost::posix_time::pos_infin)), std::out_of_range);
    EXPECT_THROW(toWxDateTime(ptime(boost::posix_time::neg_infin)), std::out_of_range);
    EXPECT_THROW(toPtime(wxDateTime(1, wxDateTime::Jan, 1399)), std::out_of_range);
    EXPECT_THROW(toPtime(wxDateTime(1, wxDateTime::Jan, 10001)), std::out_of_range);
}

}  // namespace timeconverttest
