// Whether an activity belongs to the update period of a storepoint. The
// table tints the rows that do, and in update mode the table's arrows and
// jumps pass over the rows that do not: both ask this one rule, so that
// the keys land on the rows the user sees marked and on no other.
#pragma once

#include "model/activity.h"
#include "model/storepoint.h"

// The activity's current dates touch the update period: its work from its
// current start to its last moment meets the span from the data date to
// the proposed data date. One that finishes the moment the period begins
// has done all its work before it.
inline bool touchesUpdatePeriod(const Storepoint& storepoint, const Activity& activity)
{
    return storepoint.overlapsUpdatePeriod(activity.currentStart(), activity.currentLast());
}
