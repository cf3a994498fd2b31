// Conversions between the model's time points and the toolkit's date-time,
// used between the model and every date control, the filter XML and the
// exporters.
#pragma once

#include <wx/datetime.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

// The local calendar fields of `dt` (year to second; milliseconds dropped).
// The invalid date-time gives not-a-date-time. A year outside 1400..9999
// throws the date library's year range error.
boost::posix_time::ptime toPtime(const wxDateTime& dt);

// The date-time whose local calendar fields are those of `t` (whole
// seconds). Not-a-date-time gives the invalid date-time; plus and minus
// infinity throw std::out_of_range.
wxDateTime toWxDateTime(const boost::posix_time::ptime& t);
