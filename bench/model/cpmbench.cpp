// The full CPM run over layered networks against a floor measured in the
// same binary: a bare integer kernel over the same network (adjacency
// arrays built beforehand, Kahn's order, a forward and a backward pass in
// work-day numbers, no calendar, constraints, progress or dates). Each
// benchmark prints its ratios as counters:
//   run_per_floor       the run's best time over the kernel's best time;
//   first_run_per_floor the same for the first run of a network just
//                       built (its layout for the passes and the calendars'
//                       tables of work weeks worked out in the run);
//   peak_per_floor      the heap the schedule and its run hold at the most,
//                       over the kernel's;
//   bytes_per_activity  that peak per activity, and
//   peak_per_allowance  that peak over 500 bytes per activity plus 100 per
//                       relationship;
//   relate_per_read     relating while reading over reading alone.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include <climits>

#include <malloc.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include "../support/layerednetwork.h"
#include "calendar/calendar.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"

// Every allocation of the binary is counted, so that the benchmarks can
// report the most heap a piece of work held at once. The benchmarks
// allocate from one thread, so the counts are kept with plain loads and
// stores: a locked update would make each allocation wait for every store
// before it, and time work that allocates as slower than it is.
namespace {
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* counted(std::size_t n, std::size_t alignment = 0)
{
    void* p = alignment ? std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment)
                        : std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t live = liveBytes.load(std::memory_order_relaxed) + malloc_usable_size(p);
    liveBytes.store(live, std::memory_order_relaxed);
    if (live > peakBytes.load(std::memory_order_relaxed))
        peakBytes.store(live, std::memory_order_relaxed);
    return p;
}

void uncounted(void* p) noexcept
{
    if (!p)
        return;
    liveBytes.store(liveBytes.load(std::memory_order_relaxed) - malloc_usable_size(p),
                    std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return counted(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) { return counted(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return counted(n, std::size_t(a)); }
void operator delete(void* p, std::align_val_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { uncounted(p); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

namespace {

using boost::posix_time::ptime;
using Order = ActivityManager::RelaxationOrder;

const ptime kStart(boost::gregorian::date(2012, 5, 14));
constexpr int kLayers = 200;

struct Network {
    std::unique_ptr<ActivityManager> manager;
    std::size_t relationships = 0;
};

// n tasks of 1 to 10 days in kLayers layers; every task after the first
// layer has 1 to 4 predecessors (2.5 on average) in the three layers before
// it: 70% finish-to-start, 15% start-to-start, 10% finish-to-finish, 5%
// start-to-finish, one in five with a lag of -2 to 5 days. "5 Day" calendar
// as the default; with `mixed`, a third of the tasks each on "6 Day" and
// "7 Day".
Network makeNetwork(int n, bool mixed = false)
{
    Network net;
    net.manager = std::make_unique<ActivityManager>(schedule::Day);
    ActivityManager& m = *net.manager;
    const auto calendars = createDefaultCalendars();
    for (const auto& c : calendars)
        m.addCalendar(c);
    m.setDefaultCalendar(calendars[0]);
    m.setStoredProjectStart(kStart);

    std::mt19937 random{uint32_t(n)};
    bench::fillLayeredNetwork(m, n, kLayers, random, [&](Relationship& r, std::mt19937& random) {
        const int t = int(random() % 20);
        r.setType(t < 14   ? Relationship::FinishToStart
                  : t < 17 ? Relationship::StartToStart
                  : t < 19 ? Relationship::FinishToFinish
                           : Relationship::StartToFinish);
        if (random() % 5 == 0)
            r.setLag({int(random() % 8) - 2, schedule::Day});
        if (m.relate(r, false) == ActivityManager::RelateAdded)
            ++net.relationships;
    });
    if (mixed) {
        std::vector<const Activity*> all;
        m.listActivities(all);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (i % 3 != 0)
                m.setActivityCalendar(all[i], calendars[i % 3]);
    }
    return net;
}

Network& networkOf(int n, bool mixed = false)
{
    // The run logs its complexity each time.
    FLAGS_minloglevel = google::GLOG_ERROR;
    static std::map<std::pair<int, bool>, Network> cache;
    auto found = cache.find({n, mixed});
    if (found == cache.end())
        found = cache.emplace(std::make_pair(n, mixed), makeNetwork(n, mixed)).first;
    return found->second;
}

// The floor: the same network as arrays of work-day numbers.
class IntegerKernel {
public:
    explicit IntegerKernel(const ActivityManager& m)
    {
        std::vector<const Activity*> all;
        m.listActivities(all);
        boost::unordered_flat_map<const Activity*, uint32_t> index;
        index.reserve(all.size());
        for (uint32_t i = 0; i < all.size(); ++i)
            index.emplace(all[i], i);
        duration_.resize(all.size());
        first_.reserve(all.size() + 1);
        first_.push_back(0);
        for (uint32_t i = 0; i < all.size(); ++i) {
            duration_[i] = all[i]->duration().count;
            for (const Relationship& r : all[i]->successors()) {
                const int type = r.getType();
                edges_.push_back({index.at(r.getSuccessor()), r.getLag().count,
                                  uint8_t(type == Relationship::StartToStart ||
                                          type == Relationship::StartToFinish),
                                  uint8_t(type == Relationship::StartToFinish ||
                                          type == Relationship::FinishToFinish)});
            }
            first_.push_back(uint32_t(edges_.size()));
        }
    }

    // Early and late dates and total floats; answers the project finish.
    int32_t run()
    {
        const uint32_t n = uint32_t(duration_.size());
        waiting_.assign(n, 0);
        for (const Edge& e : edges_)
            ++waiting_[e.to];
        order_.clear();
        order_.reserve(n);
        for (uint32_t i = 0; i < n; ++i)
            if (waiting_[i] == 0)
                order_.push_back(i);
        earlyStart_.assign(n, 0);
        earlyFinish_.resize(n);
        for (std::size_t k = 0; k < order_.size(); ++k) {
            const uint32_t v = order_[k];
            earlyFinish_[v] = earlyStart_[v] + duration_[v];
            for (uint32_t e = first_[v]; e < first_[v + 1]; ++e) {
                const Edge& edge = edges_[e];
                const int32_t candidate = (edge.fromStart ? earlyStart_[v] : earlyFinish_[v]) +
                                          edge.lag - (edge.toFinish ? duration_[edge.to] : 0);
                earlyStart_[edge.to] = std::max(earlyStart_[edge.to], candidate);
                if (--waiting_[edge.to] == 0)
                    order_.push_back(edge.to);
            }
        }
        const int32_t finish = *std::max_element(earlyFinish_.begin(), earlyFinish_.end());
        lateFinish_.resize(n);
        totalFloat_.resize(n);
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            const uint32_t v = *it;
            int32_t lateFinish = finish;
            for (uint32_t e = first_[v]; e < first_[v + 1]; ++e) {
                const Edge& edge = edges_[e];
                const int32_t end =
                    (edge.toFinish ? lateFinish_[edge.to]
                                   : lateFinish_[edge.to] - duration_[edge.to]) -
                    edge.lag;
                lateFinish = std::min(lateFinish, edge.fromStart ? end + duration_[v] : end);
            }
            lateFinish_[v] = lateFinish;
            totalFloat_[v] = lateFinish - earlyFinish_[v];
        }
        return finish;
    }

private:
    struct Edge {
        uint32_t to;
        int32_t lag;
        uint8_t fromStart, toFinish;
    };

    std::vector<int32_t> duration_;
    std::vector<uint32_t> first_;
    std::vector<Edge> edges_;
    std::vector<uint32_t> waiting_, order_;
    std::vector<int32_t> earlyStart_, earlyFinish_, lateFinish_, totalFloat_;
};

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double secondsOf(const std::function<void()>& f)
{
    const auto begin = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Each iteration times the floor and the run one after the other, so both
// meet the same load; the counters compare the best of each.
void runSchedule(benchmark::State& state, Order order, bool statusOnMaster = true,
                 bool mixed = false)
{
    Network& net = networkOf(int(state.range(0)), mixed);
    ActivityManager& m = *net.manager;
    m.setRelaxationOrder(order);
    m.setStatusOnMaster(statusOnMaster);
    m.setRetainedLogic(true);
    // Fill the calendars' caches and the run's storage.
    m.schedule(kStart);
    IntegerKernel floor(m);
    floor.run();

    double floorSeconds = 1e300, runSeconds = 1e300;
    for (auto _ : state) {
        floorSeconds = std::min(floorSeconds, secondsOf([&] { floor.run(); }));
        const double s = secondsOf([&] { benchmark::DoNotOptimize(m.schedule(kStart)); });
        runSeconds = std::min(runSeconds, s);
        state.SetIterationTime(s);
    }
    state.counters["relationships"] = double(net.relationships);
    state.counters["pushes_per_relationship"] =
        double(m.scheduleComplexity()) / double(net.relationships);
    state.counters["best_run_ms"] = runSeconds * 1e3;
    state.counters["floor_ms"] = floorSeconds * 1e3;
    state.counters["run_per_floor"] = runSeconds / floorSeconds;
}

// The first run of each of a series of networks generated alike: nothing
// is kept from an earlier run, and the calendars have answered nothing yet.
// The floor is measured on each network beside its run.
void BM_FirstSchedule(benchmark::State& state)
{
    const int n = int(state.range(0));
    FLAGS_minloglevel = google::GLOG_ERROR;
    double floorSeconds = 1e300, runSeconds = 1e300;
    std::size_t relationships = 0;
    long faults = 0;
    for (auto _ : state) {
        Network net = makeNetwork(n);
        relationships = net.relationships;
        IntegerKernel floor(*net.manager);
        floor.run();
        floorSeconds = std::min(floorSeconds, secondsOf([&] { floor.run(); }));
        const long faultsBefore = minorFaults();
        const double s =
            secondsOf([&] { benchmark::DoNotOptimize(net.manager->schedule(kStart)); });
        if (s < runSeconds)
            faults = minorFaults() - faultsBefore;
        runSeconds = std::min(runSeconds, s);
        state.SetIterationTime(s);
    }
    state.counters["relationships"] = double(relationships);
    // Pages the best run touched for the first time: each costs a trip into
    // the kernel, which on a virtual machine can outweigh the run's own
    // work.
    state.counters["page_faults"] = double(faults);
    state.counters["best_run_ms"] = runSeconds * 1e3;
    state.counters["floor_ms"] = floorSeconds * 1e3;
    state.counters["first_run_per_floor"] = runSeconds / floorSeconds;
}

void BM_Floor_IntegerKernel(benchmark::State& state)
{
    Network& net = networkOf(int(state.range(0)));
    IntegerKernel floor(*net.manager);
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.run());
    state.counters["relationships"] = double(net.relationships);
}

void BM_Schedule(benchmark::State& state)
{
    runSchedule(state, Order::Automatic);
}
// A third of the activities on each of "5 Day", "6 Day" and "7 Day".
void BM_ScheduleThreeCalendars(benchmark::State& state)
{
    runSchedule(state, Order::Automatic, true, true);
}
// Status on current with retained logic, the data date at the project start.
void BM_ScheduleStatusOnCurrent(benchmark::State& state)
{
    runSchedule(state, Order::Automatic, false);
}
void BM_ScheduleDepthFirst(benchmark::State& state)
{
    runSchedule(state, Order::DepthFirst);
}

// The heap held at the most while a schedule is built and run once,
// against the kernel's while its arrays are built and run.
void BM_PeakMemory(benchmark::State& state)
{
    const int n = int(state.range(0));
    FLAGS_minloglevel = google::GLOG_ERROR;
    std::size_t schedulePeak = 0, floorPeak = 0, relationships = 0;
    std::size_t buildPeak = 0, heldAfterBuild = 0, runExtra = 0;
    for (auto _ : state) {
        const std::size_t before = liveBytes;
        peakBytes = before;
        Network net = makeNetwork(n);
        buildPeak = peakBytes - before;
        heldAfterBuild = liveBytes - before;
        peakBytes = std::size_t(liveBytes);
        net.manager->schedule(kStart);
        schedulePeak = std::max(buildPeak, peakBytes - before);
        runExtra = peakBytes - before - heldAfterBuild;
        relationships = net.relationships;

        const std::size_t floorBefore = liveBytes;
        peakBytes = floorBefore;
        {
            IntegerKernel floor(*net.manager);
            benchmark::DoNotOptimize(floor.run());
        }
        floorPeak = peakBytes - floorBefore;
    }
    state.counters["relationships"] = double(relationships);
    state.counters["peak_mb"] = double(schedulePeak) / 1e6;
    // What the schedule holds once built, and what a run adds to it.
    state.counters["schedule_bytes_per_activity"] = double(heldAfterBuild) / n;
    state.counters["run_bytes_per_activity"] = double(runExtra) / n;
    state.counters["floor_peak_mb"] = double(floorPeak) / 1e6;
    state.counters["peak_per_floor"] = double(schedulePeak) / double(floorPeak);
    state.counters["bytes_per_activity"] = double(schedulePeak) / n;
    state.counters["peak_per_allowance"] =
        double(schedulePeak) / (500.0 * n + 100.0 * double(relationships));
}

// Relating while reading: what a reader does for each relationship it
// reads (find both ends by identifier, make the relationship), alone and
// followed by relating it, on a schedule whose activities are in place.
void BM_RelateWhileReading(benchmark::State& state)
{
    const int n = int(state.range(0));
    FLAGS_minloglevel = google::GLOG_ERROR;
    Network& source = networkOf(n);
    struct Record {
        wxString predecessor, successor;
        Relationship::Type type;
        schedule::BaseSpan lag;
    };
    std::vector<Record> records;
    std::vector<Relationship> all;
    source.manager->listRelationships(all);
    for (const Relationship& r : all)
        records.push_back({r.getPredecessor()->getId(), r.getSuccessor()->getId(), r.getType(),
                           r.getLag()});
    std::vector<Activity*> clones;
    source.manager->cloneActivities(clones);

    double readSeconds = 1e300, relateSeconds = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        ActivityManager m(schedule::Day);
        for (const Activity* a : clones)
            m.addActivity(*a);
        state.ResumeTiming();
        std::vector<Relationship> read;
        read.reserve(records.size());
        readSeconds = std::min(readSeconds, secondsOf([&] {
                                   for (const Record& rec : records) {
                                       Relationship r(m.findActivity(rec.predecessor),
                                                      m.findActivity(rec.successor));
                                       r.setType(rec.type);
                                       r.setLag(rec.lag);
                                       read.push_back(r);
                                   }
                               }));
        relateSeconds = std::min(relateSeconds, secondsOf([&] {
                                     for (const Relationship& r : read)
                                         m.relate(r, false);
                                 }));
    }
    for (Activity* a : clones)
        delete a;
    state.counters["read_ms"] = readSeconds * 1e3;
    state.counters["relate_ms"] = relateSeconds * 1e3;
    state.counters["relate_per_read"] = (readSeconds + relateSeconds) / readSeconds;
}

}  // namespace

BENCHMARK(BM_Floor_IntegerKernel)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schedule)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->MinTime(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSchedule)
    ->Arg(100000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleThreeCalendars)
    ->Arg(100000)
    ->Arg(1000000)
    ->MinTime(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleStatusOnCurrent)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The relaxation revisiting an activity whenever a predecessor moves, for
// comparison.
BENCHMARK(BM_ScheduleDepthFirst)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelateWhileReading)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);
