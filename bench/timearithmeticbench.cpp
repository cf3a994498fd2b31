// Plain time arithmetic: adding spans of each unit, counting units between
// two times. The floor is a bare microsecond addition in the same run.
#include <benchmark/benchmark.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/baseunit.h"
#include "calendar/timerange.h"

namespace {

// Times repeated additions to a running time and the counting of units over a fixed interval. Both
// adding loops go back to kStart once the year passes 9000, which keeps the time within the years
// Boost's dates cover and puts the same check into the floor as into the spans.
const boost::posix_time::ptime kStart(boost::gregorian::date(2012, 1, 31));

void BM_Floor_AddMicroseconds(benchmark::State& state)
{
    boost::posix_time::ptime t = kStart;
    for (auto _ : state) {
        // 86,400,000,000 microseconds are one day.
        t += boost::posix_time::microseconds(86400000000LL);
        benchmark::DoNotOptimize(t);
        if (t.date().year() > 9000)
            t = kStart;
    }
}
BENCHMARK(BM_Floor_AddMicroseconds);

void BM_AddSpan(benchmark::State& state)
{
    const schedule::BaseSpan step{1, schedule::BaseUnit(state.range(0))};
    boost::posix_time::ptime t = kStart;
    for (auto _ : state) {
        t += step;
        benchmark::DoNotOptimize(t);
        if (t.date().year() > 9000)
            t = kStart;
    }
}
BENCHMARK(BM_AddSpan)->DenseRange(schedule::Second, schedule::Year);

void BM_UnitsBetween(benchmark::State& state)
{
    const auto unit = schedule::BaseUnit(state.range(0));
    // Ten years exactly, to 2022-01-31: 3650 days and the leap days of 2012, 2016 and 2020.
    const boost::posix_time::ptime end = kStart + boost::gregorian::days(3653);
    for (auto _ : state)
        benchmark::DoNotOptimize(schedule::unitsBetween(kStart, end, unit));
}
BENCHMARK(BM_UnitsBetween)->DenseRange(schedule::Second, schedule::Year);

}  // namespace
