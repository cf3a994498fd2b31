// Rearranging a network diagram places every activity of the schedule on a
// line. Floor: what the placement cannot avoid, sorting the activities and
// asking each one's code values; the packing should add a small multiple.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "layout/networklineassignment.h"
#include "model/activitymanager.h"
#include "model/activityorder.h"

namespace {

wxString idOf(int i)
{
    return wxString::FromAscii(("A" + std::to_string(i)).c_str());
}

// n activities in chains of ten linked finish to start, the chains starting
// on spread days; two codes of 4 and 10 values.
struct Coded {
    explicit Coded(int n)
    {
        const char* codes[] = {"Phase", "Area"};
        const int sizes[] = {4, 10};
        for (int k = 0; k < 2; ++k) {
            m.addActivityCode(codes[k]);
            for (int v = 0; v < sizes[k]; ++v)
                m.addActivityCodeValue(codes[k], wxString::Format("V%d", v));
            CodeOption option;
            option.setCode(ActivityCodeRef(m.getActivityCode(codes[k])));
            options.push_back(option);
        }
        const boost::posix_time::ptime origin(boost::gregorian::date(2024, 1, 1));
        for (int i = 0; i < n; ++i) {
            Activity a(idOf(i), schedule::Day);
            const int chainStart = (i / 10 * 37) % 400;
            const int day = chainStart + (i % 10) * 3;
            a.setCurrentStart(origin + boost::gregorian::days(day));
            a.setCurrentFinish(origin + boost::gregorian::days(day + 3));
            m.addActivity(a);
            for (int k = 0; k < 2; ++k)
                m.setCodeValue(idOf(i), codes[k], wxString::Format("V%d", (i / 10) % sizes[k]));
            if (i % 10 != 0) {
                Relationship r(m.findActivity(idOf(i - 1)), m.findActivity(idOf(i)));
                r.setType(Relationship::FinishToStart);
                m.relate(r, false);
            }
        }
        m.listActivities(all);
        for (const CodeOption& o : options)
            refs.push_back(o.code());
    }

    ActivityManager m{schedule::Day};
    std::vector<CodeOption> options;
    std::vector<ActivityCodeRef> refs;
    std::vector<const Activity*> all;
};

void BM_Floor_SortAndAskCodeValues(benchmark::State& state)
{
    const Coded s(int(state.range(0)));
    for (auto _ : state) {
        std::vector<const Activity*> sorted = s.all;
        std::stable_sort(sorted.begin(), sorted.end(), lessById);
        for (const Activity* a : sorted)
            benchmark::DoNotOptimize(s.m.codeValuesInOrder(a->getId(), s.refs, true));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Floor_SortAndAskCodeValues)->Arg(10000);

void BM_AssignNetworkLines(benchmark::State& state)
{
    const Coded s(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(assignNetworkLines(s.all, 2, s.options, s.m, lessById));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AssignNetworkLines)->Arg(10000);

// Without codes every activity lands in one group of many lines.
void BM_AssignNetworkLinesOneGroup(benchmark::State& state)
{
    const Coded s(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(assignNetworkLines(s.all, 2, {}, s.m, lessById));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AssignNetworkLinesOneGroup)->Arg(10000);

}  // namespace
