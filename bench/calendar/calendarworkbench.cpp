// Work arithmetic over ten-year ranges on a five-day calendar with yearly
// holidays, in days and in hours, with cold caches (a fresh calendar per
// iteration) and warm ones. The floor is a bare microsecond addition in the
// same run.
#include <memory>
#include <random>

#include <benchmark/benchmark.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/calendar.h"
#include "calendar/monthly.h"

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Calendar;
using schedule::TimeRange;

// Times work arithmetic on one kind of calendar, which workCalendar builds anew for each use.
// tenYearsOfWork first turns the range from kStart to kEnd into a count of work units, and the
// ten-year addWork benchmarks add that count back at kStart. Cold benchmarks build a calendar in
// every iteration with the clock stopped. Warm ones make untimed calls before the loop, so that
// the loop meets a calendar that has already worked over the range.
const ptime kStart(date(2012, 1, 2));
// 3654 days after kStart, counting the leap days of 2012, 2016 and 2020; both ends are Mondays.
const ptime kEnd(date(2022, 1, 3));

std::unique_ptr<Calendar> workCalendar()
{
    auto c = std::make_unique<Calendar>("5 Day with holidays");
    c->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
    c->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
    const date until(2040, 1, 1);
    for (const date& d : {date(2012, 1, 1), date(2012, 7, 4), date(2012, 12, 25)})
        c->addNonWork(std::make_shared<schedule::Yearly>(d, until, 1, 0, false, 0));
    // Last Monday of May, first Monday of September, fourth Thursday of November.
    c->addNonWork(std::make_shared<schedule::Yearly>(date(2012, 5, 28), until, 1, 0, false, 5));
    c->addNonWork(std::make_shared<schedule::Yearly>(date(2012, 9, 3), until, 1, 0, false, 1));
    c->addNonWork(std::make_shared<schedule::Yearly>(date(2012, 11, 22), until, 1, 0, false, 4));
    return c;
}

// Work units in the ten years, so that addWork spans the whole range.
int32_t tenYearsOfWork(BaseUnit unit)
{
    // The calendar here is a temporary of its own, so the caller's calendar stays cold until the
    // caller uses it.
    return workCalendar()->workDuration(TimeRange(kStart, kEnd, unit)).count;
}

void BM_Floor_AddMicroseconds(benchmark::State& state)
{
    ptime t = kStart;
    for (auto _ : state) {
        // One hour a step: 3654 * 24 = 87696 steps land on kEnd, and the next one passes it and
        // sends t back to kStart, which keeps t bounded however many iterations run.
        t += boost::posix_time::microseconds(3600000000LL);
        benchmark::DoNotOptimize(t);
        if (t > kEnd)
            t = kStart;
    }
}
BENCHMARK(BM_Floor_AddMicroseconds);

void BM_AddWork_TenYears_Cold(benchmark::State& state)
{
    const auto unit = BaseUnit(state.range(0));
    const BaseSpan span(tenYearsOfWork(unit), unit);
    for (auto _ : state) {
        state.PauseTiming();
        auto c = workCalendar();
        state.ResumeTiming();
        benchmark::DoNotOptimize(c->addWork(kStart, span));
    }
}
BENCHMARK(BM_AddWork_TenYears_Cold)
    ->Arg(schedule::Day)
    ->Arg(schedule::Hour)
    ->Unit(benchmark::kMillisecond);

void BM_AddWork_TenYears_Warm(benchmark::State& state)
{
    const auto unit = BaseUnit(state.range(0));
    const BaseSpan span(tenYearsOfWork(unit), unit);
    const auto c = workCalendar();
    // This call does the warming, with the same arguments as the loop; tenYearsOfWork used a
    // different calendar.
    c->addWork(kStart, span);
    for (auto _ : state)
        benchmark::DoNotOptimize(c->addWork(kStart, span));
}
BENCHMARK(BM_AddWork_TenYears_Warm)->Arg(schedule::Day)->Arg(schedule::Hour);

// What the scheduler does: many short spans at times spread over the range.
void BM_AddWork_ScatteredShortSpans_Warm(benchmark::State& state)
{
    const auto unit = BaseUnit(state.range(0));
    const auto c = workCalendar();
    c->workDuration(TimeRange(kStart, kEnd, unit));
    c->addWork(kStart, BaseSpan(tenYearsOfWork(unit), unit));
    // The fixed seed replays the same sequence each time the library calls this function.
    std::mt19937 rng(7);
    // The upper bound is 5256000 - 43200 = 5212800 minutes, or 3620 days, so the latest start lies
    // 34 days before kEnd. That leaves room for 20 work days, which take four calendar weeks plus
    // holidays.
    std::uniform_int_distribution<int> minutes(0, 10 * 365 * 24 * 60 - 30 * 24 * 60);
    std::uniform_int_distribution<int> count(-20, 20);
    for (auto _ : state) {
        const ptime t = kStart + boost::posix_time::minutes(minutes(rng));
        benchmark::DoNotOptimize(c->addWork(t, BaseSpan(count(rng), unit)));
    }
}
BENCHMARK(BM_AddWork_ScatteredShortSpans_Warm)->Arg(schedule::Day)->Arg(schedule::Hour);

void BM_WorkDuration_TenYears_Cold(benchmark::State& state)
{
    const auto unit = BaseUnit(state.range(0));
    const TimeRange range(kStart, kEnd, unit);
    for (auto _ : state) {
        state.PauseTiming();
        auto c = workCalendar();
        state.ResumeTiming();
        benchmark::DoNotOptimize(c->workDuration(range));
    }
}
BENCHMARK(BM_WorkDuration_TenYears_Cold)
    ->Arg(schedule::Day)
    ->Arg(schedule::Hour)
    ->Unit(benchmark::kMillisecond);

void BM_WorkDuration_TenYears_Warm(benchmark::State& state)
{
    const auto unit = BaseUnit(state.range(0));
    const TimeRange range(kStart, kEnd, unit);
    const auto c = workCalendar();
    // Same range as in the loop, so the first timed call already finds the caches warm.
    c->workDuration(range);
    for (auto _ : state)
        benchmark::DoNotOptimize(c->workDuration(range));
}
BENCHMARK(BM_WorkDuration_TenYears_Warm)->Arg(schedule::Day)->Arg(schedule::Hour);

}  // namespace
