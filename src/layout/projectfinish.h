// The project's finish as the user reads it, wherever it is shown.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "layout/scheduledates.h"

// The last moment of work, a microsecond before the schedule's finish,
// which is the moment after it: the table names each activity's finish so.
// A schedule without activities finishes where it starts, after no work,
// and so names its start. A special time stays what it is.
inline boost::posix_time::ptime projectLastMoment(const boost::posix_time::ptime& finish,
                                                  const boost::posix_time::ptime& start)
{
    if (finish.is_special() || finish == start)
        return finish;
    return finish - boost::posix_time::microseconds(1);
}

// The last moment the table names, where the dates carry it: a schedule
// ending with a finish milestone where Monday's work starts finishes on
// that Monday, not the Sunday before.
inline boost::posix_time::ptime projectLastMoment(const ScheduleDates& dates)
{
    if (!dates.projectLast.is_not_a_date_time())
        return dates.projectLast;
    return projectLastMoment(dates.projectFinish, dates.projectStart);
}
