// The manager's hot paths: identifier lookups, the project start after an
// edit (one heap entry moved, against a scan of every activity as the
// floor), and the loop test walking a long chain.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "model/activitymanager.h"
#include "model/timeorder.h"

namespace {

using boost::posix_time::ptime;

// Measures single operations on managers that makeSchedule fills before the timed loop, with
// starts counted in days from kBase. The earliest start is found by scanning a prepared list, and
// the project start by asking the manager after one activity has changed. The lookup benchmark
// cycles through the identifiers, and the loop test asks about tying the end of a chain to its
// beginning.
const ptime kBase(boost::gregorian::date(2012, 1, 2));

wxString idOf(int i) { return wxString::FromAscii(("A" + std::to_string(i)).c_str()); }

// n tasks with starts spread over a year, optionally chained FS.
std::unique_ptr<ActivityManager> makeSchedule(int n, bool chained)
{
    auto m = std::make_unique<ActivityManager>(schedule::Day);
    Activity* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        Activity a(idOf(i), schedule::Day);
        // Starts wrap after 365 days: activity 400 starts on day 35, together with activity 35.
        a.setCurrentStart(kBase + boost::gregorian::days(i % 365));
        a.setCurrentFinish(kBase + boost::gregorian::days(i % 365 + 5));
        m->addActivity(a);
        // Relationships must refer to the activity the manager holds, not to the local one, which
        // is gone after this pass.
        Activity* held = m->findActivity(idOf(i));
        if (chained && previous) {
            Relationship r(previous, held);
            r.setType(Relationship::FinishToStart);
            m->relate(r, false);
        }
        previous = held;
    }
    return m;
}

void BM_Floor_ScanEarliestStart(benchmark::State& state)
{
    const auto m = makeSchedule(int(state.range(0)), false);
    std::vector<const Activity*> all;
    m->listActivities(all);
    for (auto _ : state) {
        ptime earliest = all[0]->currentStart();
        for (const Activity* a : all)
            if (rawTimeLess(a->currentStart(), earliest))
                earliest = a->currentStart();
        benchmark::DoNotOptimize(earliest);
    }
}
BENCHMARK(BM_Floor_ScanEarliestStart)->Arg(10000);

void BM_UpdateThenProjectStart(benchmark::State& state)
{
    const int n = int(state.range(0));
    const auto m = makeSchedule(n, false);
    int i = 0;
    for (auto _ : state) {
        // The edit is made on a copy and handed back through updateActivity, so the copying is
        // part of the time.
        Activity values(*m->findActivity(idOf(i)));
        // Activity 100, for example, moves from day 100 to day 700 % 365 = 335.
        values.setCurrentStart(kBase + boost::gregorian::days((i * 7) % 365));
        m->updateActivity(values);
        benchmark::DoNotOptimize(m->projectStart());
        i = (i + 1) % n;
    }
}
BENCHMARK(BM_UpdateThenProjectStart)->Arg(10000);

void BM_FindActivity(benchmark::State& state)
{
    const int n = int(state.range(0));
    const auto m = makeSchedule(n, false);
    std::vector<wxString> ids;
    // The identifiers are made beforehand, so that formatting them stays out of the measured time.
    for (int i = 0; i < n; ++i)
        ids.push_back(idOf(i));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m->hasActivity(ids[i]));
        i = (i + 1) % n;
    }
}
BENCHMARK(BM_FindActivity)->Arg(10000);

void BM_WouldCreateLoop_Chain(benchmark::State& state)
{
    const int n = int(state.range(0));
    const auto m = makeSchedule(n, true);
    const Activity* first = m->findActivity(idOf(0));
    const Activity* last = m->findActivity(idOf(n - 1));
    // The last activity already follows the first through n - 1 links, so tying it back to the
    // first would close a circle.
    for (auto _ : state)
        benchmark::DoNotOptimize(m->wouldCreateLoop(last, first));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WouldCreateLoop_Chain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
