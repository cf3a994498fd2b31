// The dates of the shown schedule that layout parts place things by. The
// layout takes them from its storepoint: the storepoint's start, its
// schedule's project finish and its data date.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

struct ScheduleDates {
    boost::posix_time::ptime projectStart;
    boost::posix_time::ptime projectFinish;
    boost::posix_time::ptime dataDate;
    // The last moment of work as the table names the project's finish (a
    // milestone's on its own day); unset, the moment before the finish.
    boost::posix_time::ptime projectLast;
};
