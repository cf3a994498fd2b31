// Grouping by codes asks every activity's values in layout order, and a
// network heading asks the activities of one code path. Floors: a plain
// hash look-up per activity, and a scan of every activity's values.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/activitymanager.h"

namespace {

// Compares the manager's code queries with simpler work on the same data. makeCoded fills a
// manager with numbered activities, sets three codes on each and passes the references to the
// codes back through its argument. One pair of benchmarks goes through the activities by
// identifier, asking whether each exists or what its values are. The other pair looks for one code
// path, by scanning the assignments or by asking the manager.
wxString idOf(int i)
{
    return wxString::FromAscii(("A" + std::to_string(i)).c_str());
}

// n activities, three codes of 4, 10 and 25 values spread over them.
std::unique_ptr<ActivityManager> makeCoded(int n, std::vector<ActivityCodeRef>& refs)
{
    auto m = std::make_unique<ActivityManager>(schedule::Day);
    const char* codes[] = {"Phase", "Area", "Crew"};
    const int sizes[] = {4, 10, 25};
    for (const char* c : codes) {
        m->addActivityCode(c);
        // Appended in the order Phase, Area, Crew, the order in which the values are later asked
        // for, so the caller passes an empty vector.
        refs.emplace_back(m->getActivityCode(c));
    }
    for (int i = 0; i < n; ++i) {
        m->addActivity(Activity(idOf(i), schedule::Day));
        // The multiplier differs by code: activity 3 gets 21 % 4, V1, for Phase, 24 % 10, V4, for
        // Area and 27 % 25, V2, for Crew.
        for (int k = 0; k < 3; ++k)
            m->setCodeValue(idOf(i), codes[k], wxString::Format("V%d", (i * (k + 7)) % sizes[k]));
    }
    return m;
}

void BM_Floor_LookUpEveryActivity(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<ActivityCodeRef> refs;
    const auto m = makeCoded(n, refs);
    for (auto _ : state)
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(m->hasActivity(idOf(i)));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Floor_LookUpEveryActivity)->Arg(10000);

void BM_ValuesInOrderOfEveryActivity(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<ActivityCodeRef> refs;
    const auto m = makeCoded(n, refs);
    // Making the identifier is timed here just as in the floor, so it weighs on both alike.
    for (auto _ : state)
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(m->codeValuesInOrder(idOf(i), refs, true));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ValuesInOrderOfEveryActivity)->Arg(10000);

const std::vector<ActivityManager::CodeValuePair> kPath{
    {"Phase", "V1"}, {"Area", "V3"}, {"Crew", "V7"}};

void BM_Floor_ScanForAHeading(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<ActivityCodeRef> refs;
    const auto m = makeCoded(n, refs);
    for (auto _ : state) {
        std::vector<const Activity*> found;
        for (const auto& [id, values] : m->codeAssignments()) {
            bool all = true;
            for (const auto& [code, value] : kPath) {
                const auto v = values.find(code);
                all = all && v != values.end() && v->second == value;
            }
            // A match pushes a null, so the scan pays for growing the vector but not for finding
            // the activity.
            if (all)
                found.push_back(nullptr);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Floor_ScanForAHeading)->Arg(10000);

void BM_ActivitiesMatchingAHeading(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<ActivityCodeRef> refs;
    const auto m = makeCoded(n, refs);
    for (auto _ : state)
        benchmark::DoNotOptimize(m->activitiesMatchingCodes(kPath));
}
BENCHMARK(BM_ActivitiesMatchingAHeading)->Arg(10000);

}  // namespace
