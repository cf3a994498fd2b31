// The time at which a constraint is written to another program's file.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "model/constraint.h"

namespace qrvexp {

// True for the constraints that hold an activity's finish.
inline bool holdsFinish(Constraint::Type type)
{
    return type == Constraint::FinishNoEarlier || type == Constraint::FinishNoLater ||
           type == Constraint::MustFinishOn;
}

// A constraint date is a day. A finish held by it may use the whole of that
// day, so the file gets the end of the day's work, 17:00, where every
// exported finish stands; written at 00:00 it would ask the other program
// to finish a day early. A start constraint keeps its date as it is.
inline boost::posix_time::ptime exportedConstraintTime(const Constraint& constraint)
{
    if (constraint.datetime.is_special() || !holdsFinish(constraint.type))
        return constraint.datetime;
    return boost::posix_time::ptime(constraint.datetime.date(), boost::posix_time::hours(17));
}

}  // namespace qrvexp
