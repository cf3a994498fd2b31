// What one CPM run keeps while it runs; private to the run's sources.
#pragma once

#include <vector>

#include "model/activitymanager.h"
#include "model/cpmnetwork.h"

namespace schedule {
class Calendar;
}

struct ActivityManager::CpmRun {
    explicit CpmRun(std::vector<Activity*> activities) : network(std::move(activities)) {}

    CpmNetwork network;
    // The calendar of each activity, by its place in the network.
    std::vector<const schedule::Calendar*> calendars;
    // Per activity, whether the current pass passed it on to its
    // neighbours at least once.
    std::vector<char> passedOn;
    int pushes = 0;
};
