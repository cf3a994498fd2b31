#include "model/timeconvert.h"

#include <cstdint>
#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

// A time point is a wall-clock time, and the date-time must show the same
// fields in the local zone. The toolkit's own field constructor goes through
// mktime for some years and a fixed offset taken today for others, so a date
// after 2037 or before 1970 could come back an hour off, depending on the
// season the program runs in. Instead the instant is solved for here, with
// the toolkit's own reading of local fields as the function to invert, so
// that both directions always agree.

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a proleptic Gregorian date, for any year.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

// The local fields the toolkit shows for an instant, counted as if they were
// UTC seconds since 1970.
int64_t localWallSeconds(int64_t instant)
{
    const wxDateTime dt(wxLongLong(instant * 1000));
    const wxDateTime::Tm tm = dt.GetTm(wxDateTime::Local);
    return daysFromCivil(tm.year, unsigned(tm.mon - wxDateTime::Jan + 1), tm.mday) *
               kSecondsPerDay +
           tm.hour * 3600 + tm.min * 60 + tm.sec;
}

int64_t localOffsetAt(int64_t instant)
{
    return localWallSeconds(instant) - instant;
}

}  // namespace

boost::posix_time::ptime toPtime(const wxDateTime& dt)
{
    using namespace boost::posix_time;
    if (!dt.IsValid())
        return ptime(not_a_date_time);

    const wxDateTime::Tm tm = dt.GetTm(wxDateTime::Local);
    const boost::gregorian::date day(tm.year, tm.mon - wxDateTime::Jan + 1, tm.mday);
    return ptime(day, hours(tm.hour) + minutes(tm.min) + seconds(tm.sec));
}

wxDateTime toWxDateTime(const boost::posix_time::ptime& t)
{
    if (t.is_not_a_date_time())
        return wxDateTime();
    if (t.is_special())
        throw std::out_of_range("cannot convert an infinite time to a date-time");

    const boost::gregorian::date day = t.date();
    const int64_t wall = daysFromCivil(day.year(), day.month(), day.day()) * kSecondsPerDay +
                         t.time_of_day().total_seconds();

    // The offset at the wall time read as UTC is at most one change away
    // from the right one; a second step settles it. A wall time that does
    // not exist (skipped by a daylight-saving change) ends after the gap,
    // and one that occurs twice takes one of its instants.
    int64_t instant = wall - localOffsetAt(wall);
    instant = wall - localOffsetAt(instant);
    return wxDateTime(wxLongLong(instant * 1000));
}
