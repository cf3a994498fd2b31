// A full CPM run over layered networks against a floor measured in the same
// binary: a bare topological longest path over the same network with the
// same calendar arithmetic (no constraints, progress, floats or finish),
// timed both reading the network from the manager's activities, as the run
// must, and over adjacency arrays built beforehand. Counters: pushes per
// relationship of the run's forward pass, and the run's best time as a
// multiple of each floor.
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include "../support/layerednetwork.h"
#include "calendar/calendar.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"
#include "model/timeorder.h"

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
// start-to-finish, one in five with a lag of -2 to 5 days. "5 Day" calendar.
Network makeNetwork(int n)
{
    Network net;
    net.manager = std::make_unique<ActivityManager>(schedule::Day);
    ActivityManager& m = *net.manager;
    const auto calendars = createDefaultCalendars();
    m.addCalendar(calendars[0]);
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
    return net;
}

Network& networkOf(int n)
{
    // The run logs its complexity each time.
    FLAGS_minloglevel = google::GLOG_ERROR;
    static std::map<int, Network> cache;
    auto found = cache.find(n);
    if (found == cache.end())
        found = cache.emplace(n, makeNetwork(n)).first;
    return found->second;
}

// The floor: Kahn's order over dense arrays, each relationship relaxed
// once, the later candidate kept.
class BareLongestPath {
public:
    explicit BareLongestPath(const ActivityManager& m) : manager_(m) { build(); }

    // Reads the network from the manager's activities first.
    ptime runFromManager(const ptime& projectStart)
    {
        build();
        return run(projectStart);
    }

    ptime run(const ptime& projectStart)
    {
        const std::size_t n = durations_.size();
        start_.assign(n, ptime());
        finish_.assign(n, ptime());
        waiting_.assign(n, 0);
        order_.clear();
        order_.reserve(n);
        std::vector<uint32_t>& waiting = waiting_;
        std::vector<uint32_t>& order = order_;
        for (const Edge& e : edges_)
            ++waiting[e.to];
        for (uint32_t i = 0; i < n; ++i)
            if (waiting[i] == 0) {
                order.push_back(i);
                start_[i] = calendar_->nextWorkStart(projectStart, schedule::Day);
            }
        ptime last = projectStart;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const uint32_t v = order[k];
            finish_[v] = calendar_->finishAfter(start_[v], durations_[v]);
            if (rawTimeLess(last, finish_[v]))
                last = finish_[v];
            for (uint32_t e = first_[v]; e < first_[v + 1]; ++e) {
                const Edge& edge = edges_[e];
                const bool fromStart = edge.type == Relationship::StartToStart ||
                                       edge.type == Relationship::StartToFinish;
                const ptime candidate =
                    calendar_->addWork(fromStart ? start_[v] : finish_[v], edge.lag);
                if (start_[edge.to].is_not_a_date_time() || rawTimeLess(start_[edge.to], candidate))
                    start_[edge.to] = candidate;
                if (--waiting[edge.to] == 0)
                    order.push_back(edge.to);
            }
        }
        return last;
    }

private:
    struct Edge {
        uint32_t to;
        Relationship::Type type;
        schedule::BaseSpan lag;
    };

    void build()
    {
        calendar_ = manager_.getDefaultCalendar();
        all_.clear();
        manager_.listActivities(all_);
        index_.clear();
        index_.reserve(all_.size());
        for (uint32_t i = 0; i < all_.size(); ++i)
            index_.emplace(all_[i], i);
        durations_.resize(all_.size());
        first_.clear();
        edges_.clear();
        first_.push_back(0);
        for (uint32_t i = 0; i < all_.size(); ++i) {
            durations_[i] = all_[i]->duration();
            for (const Relationship& r : all_[i]->successors())
                edges_.push_back({index_.at(r.getSuccessor()), r.getType(), r.getLag()});
            first_.push_back(uint32_t(edges_.size()));
        }
    }

    const ActivityManager& manager_;
    std::shared_ptr<schedule::Calendar> calendar_;
    std::vector<const Activity*> all_;
    boost::unordered_flat_map<const Activity*, uint32_t> index_;
    std::vector<schedule::BaseSpan> durations_;
    std::vector<uint32_t> first_;
    std::vector<Edge> edges_;
    std::vector<ptime> start_, finish_;
    std::vector<uint32_t> waiting_, order_;
};

double secondsOf(const std::function<void()>& f)
{
    const auto begin = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void BM_Floor_TopologicalLongestPath(benchmark::State& state)
{
    Network& net = networkOf(int(state.range(0)));
    BareLongestPath floor(*net.manager);
    floor.run(kStart);
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.runFromManager(kStart));
    state.counters["relationships"] = double(net.relationships);
}

// Each iteration times the floors and the run one after the other, so all
// three meet the same load; the counters compare the best of each.
void runSchedule(benchmark::State& state, Order order, bool statusOnMaster = true)
{
    Network& net = networkOf(int(state.range(0)));
    ActivityManager& m = *net.manager;
    m.setRelaxationOrder(order);
    m.setStatusOnMaster(statusOnMaster);
    m.setRetainedLogic(true);
    // Fill the calendar's caches as the floors' warm-ups do.
    m.schedule(kStart);
    BareLongestPath floor(m);
    floor.run(kStart);

    double floorSeconds = 1e300, arithmeticSeconds = 1e300, runSeconds = 1e300;
    for (auto _ : state) {
        floorSeconds = std::min(floorSeconds, secondsOf([&] { floor.runFromManager(kStart); }));
        arithmeticSeconds = std::min(arithmeticSeconds, secondsOf([&] { floor.run(kStart); }));
        const double s = secondsOf([&] { benchmark::DoNotOptimize(m.schedule(kStart)); });
        runSeconds = std::min(runSeconds, s);
        state.SetIterationTime(s);
    }
    state.counters["relationships"] = double(net.relationships);
    state.counters["pushes_per_relationship"] =
        double(m.scheduleComplexity()) / double(net.relationships);
    state.counters["best_run_ms"] = runSeconds * 1e3;
    state.counters["floor_ms"] = floorSeconds * 1e3;
    state.counters["floor_arithmetic_ms"] = arithmeticSeconds * 1e3;
    state.counters["best_run_per_floor"] = runSeconds / floorSeconds;
    state.counters["best_run_per_floor_arithmetic"] = runSeconds / arithmeticSeconds;
}

void BM_Schedule(benchmark::State& state)
{
    runSchedule(state, Order::Automatic);
}
void BM_ScheduleDepthFirst(benchmark::State& state)
{
    runSchedule(state, Order::DepthFirst);
}
// Status on current with retained logic, the data date at the project start.
void BM_ScheduleStatusOnCurrent(benchmark::State& state)
{
    runSchedule(state, Order::Automatic, false);
}

}  // namespace

BENCHMARK(BM_Floor_TopologicalLongestPath)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schedule)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleStatusOnCurrent)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The relaxation revisiting an activity whenever a predecessor moves, for
// comparison.
BENCHMARK(BM_ScheduleDepthFirst)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
