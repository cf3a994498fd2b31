// The project's start or finish as a plain scan of the activities' current
// dates finds it, in the raw time order: what the manager's date indexes
// must agree with.
#pragma once

#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "model/activitymanager.h"
#include "model/timeorder.h"

namespace qvtest {

// The manager must hold at least one activity.
inline boost::posix_time::ptime scanProjectDate(const ActivityManager& m, bool start)
{
    std::vector<const Activity*> all;
    m.listActivities(all);
    boost::posix_time::ptime best = start ? all[0]->currentStart() : all[0]->currentFinish();
    for (const Activity* a : all) {
        const boost::posix_time::ptime t = start ? a->currentStart() : a->currentFinish();
        if (start ? rawTimeLess(t, best) : rawTimeLess(best, t))
            best = t;
    }
    return best;
}

}  // namespace qvtest
