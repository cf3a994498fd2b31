// The date heaps against a plain scan of the entries they should hold.
#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "model/activity.h"
#include "model/activitytimeheap.h"
#include "model/timeorder.h"

namespace activitytimeheaptest {

// Both heaps receive the same edits as a plain map, and after each step their tops are compared
// with a linear search of that map.
TEST(ActivityTimeHeap, TopIsTheEarliestOrLatestKeyThroughAnySequenceOfEdits)
{
    using boost::posix_time::ptime;
    // The heaps and the map hold pointers into this vector, so it is filled completely first;
    // growing it later would move the activities.
    std::vector<Activity> activities;
    for (int i = 0; i < 40; ++i)
        activities.emplace_back(wxString::Format("A%d", i), schedule::Day);
    EarliestFirstHeap earliest;
    LatestFirstHeap latest;
    std::map<const Activity*, ptime> held;
    // The fixed seed replays the same edits on each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(7);
    const ptime base(boost::gregorian::date(2012, 5, 14));
    for (int step = 0; step < 4000; ++step) {
        const Activity* a = &activities[random() % activities.size()];
        if (random() % 16 == 0) {
            // Many keys at once, some of activities without an entry yet;
            // or a new set of entries replacing all of them.
            const bool replace = random() % 2 == 0;
            // Position k in both vectors belongs together, and an activity appears at most once.
            std::vector<const Activity*> some;
            std::vector<ptime> keys;
            for (const Activity& b : activities)
                if (random() % 2 == 0) {
                    some.push_back(&b);
                    keys.push_back(base + boost::gregorian::days(random() % 30));
                }
            const auto at = [&](std::size_t k) { return some[k]; };
            const auto keyAt = [&](std::size_t k) { return keys[k]; };
            if (replace) {
                // Replacing drops entries that are not in the new set, so the map is emptied
                // before the new keys go in; setAll below leaves the others alone.
                replaceDateIndexes(earliest, latest, some.size(), at, keyAt, keyAt);
                held.clear();
            } else {
                earliest.setAll(some.size(), at, keyAt);
                latest.setAll(some.size(), at, keyAt);
            }
            for (std::size_t k = 0; k < some.size(); ++k)
                held[some[k]] = keys[k];
        } else if (random() % 4 == 0) {
            // erase reports whether there was an entry, so the map is asked before it loses its
            // own.
            EXPECT_EQ(earliest.erase(a), held.count(a) == 1);
            EXPECT_EQ(latest.erase(a), held.count(a) == 1);
            held.erase(a);
        } else {
            // Now and then an unset key, which counts as the latest.
            const ptime key = random() % 10 == 0 ? ptime()
                                                 : base + boost::gregorian::days(random() % 30);
            earliest.set(a, key);
            latest.set(a, key);
            held[a] = key;
        }
        ASSERT_EQ(earliest.size(), held.size());
        ASSERT_EQ(latest.size(), held.size());
        // An empty heap has no top to compare.
        if (held.empty())
            continue;
        ptime low = held.begin()->second, high = low;
        for (const auto& [activity, key] : held) {
            if (rawTimeLess(key, low))
                low = key;
            if (rawTimeLess(high, key))
                high = key;
        }
        // Raw ticks let an unset key be compared like a date.
        ASSERT_EQ(rawTimeTicks(earliest.topKey()), rawTimeTicks(low)) << step;
        ASSERT_EQ(rawTimeTicks(latest.topKey()), rawTimeTicks(high)) << step;
        // Forty activities share thirty possible days, so ties are common and either activity may
        // be on top. Its key is checked, not its identity.
        ASSERT_EQ(rawTimeTicks(held[earliest.topActivity()]), rawTimeTicks(low));
    }
}

}  // namespace activitytimeheaptest
