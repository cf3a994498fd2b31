// A date constraint of an activity.
#pragma once

#include <cstdint>

#include <boost/date_time/posix_time/posix_time_types.hpp>

// By default the datetime is not_a_date_time, which constrainedMoment hands back unchanged.
struct Constraint {
    // The start types are 4, 6 and 7, with a finish type between them, so test them by name, not
    // by range.
    enum Type : int32_t {
        AsSoonAsPossible = 0,
        AsLateAsPossible = 1,
        FinishNoEarlier = 2,
        FinishNoLater = 3,
        MustStartOn = 4,
        MustFinishOn = 5,
        StartNoEarlier = 6,
        StartNoLater = 7,
    };

    Type type = AsSoonAsPossible;
    boost::posix_time::ptime datetime;  // unset by default

    Constraint() = default;
    Constraint(Type type_, const boost::posix_time::ptime& datetime_)
        : type(type_), datetime(datetime_)
    {
    }
};
