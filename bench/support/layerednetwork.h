// The generated networks the benchmarks schedule and draw: n tasks of 1 to
// 10 days in `layers` layers; every task after the first layer has 1 to 4
// predecessors (2.5 on average) in the three layers before it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <wx/string.h>

#include "calendar/baseunit.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationship.h"

namespace bench {

// Adds the tasks "A0" .. to `m`. For each chosen predecessor `relate` gets
// the relationship (finish-to-start, no lag) and the generator, may change
// its type and lag, and relates it.
template <class Relate>
void fillLayeredNetwork(ActivityManager& m, int n, int layers, std::mt19937& random,
                        Relate&& relate)
{
    const int width = std::max(1, n / layers);
    std::vector<Activity*> all;
    all.reserve(n);
    for (int i = 0; i < n; ++i) {
        Activity a(wxString::Format("A%d", i), schedule::Day);
        const int days = 1 + int(random() % 10);
        a.setDuration({days, schedule::Day});
        a.setAtCompletionDuration({days, schedule::Day});
        m.addActivity(a);
        all.push_back(m.findActivity(a.getId()));

        const int layer = i / width;
        if (layer == 0)
            continue;
        const int firstCandidate = std::max(0, (layer - 3) * width);
        const int candidates = layer * width - firstCandidate;
        const int links = 1 + int(random() % 4);
        std::vector<Activity*> chosen;
        for (int k = 0; k < links; ++k) {
            Activity* p = all[firstCandidate + int(random() % candidates)];
            if (std::find(chosen.begin(), chosen.end(), p) != chosen.end())
                continue;
            chosen.push_back(p);
            Relationship r(p, all[i]);
            r.setType(Relationship::FinishToStart);
            relate(r, random);
        }
    }
}

}  // namespace bench
