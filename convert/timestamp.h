// Time stamps of the conversion model: seconds since 1970-01-01 00:00 UTC of
// a wall-clock time in the local time zone. Whoever turns them into dates and
// times again must use local_fields_of, the inverse of make_local_timestamp.
#pragma once

#include <optional>

#include "convert/values.h"

namespace mpp {

struct local_fields {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The time stamp of a local wall-clock time. Fields out of their range
// carry over as the C library's mktime does (month 13 is January of the
// next year). The local time zone decides whether daylight saving is in
// effect at that moment, so a wall-clock time comes back unchanged from
// local_fields_of (except one that a daylight-saving change skips). Empty
// when the time cannot be represented.
std::optional<datetime> make_local_timestamp(const local_fields& fields);

// The local wall-clock time of a time stamp; empty when it has none.
std::optional<local_fields> local_fields_of(datetime stamp);

}  // namespace mpp
