// Scheduling a project whose dates lie 7,000 years apart, as when an
// actual start of 2015 is typed or read as 9015: 1,000 tasks in a layered
// network on a five-day calendar with yearly holidays and single holidays
// over twenty years, ten of them started in 9015, the rest in 2015, status
// on current against a data date in 2015. Each iteration empties the
// calendars' caches first (what an import or an edit of the calendar
// leaves), so the run works everything out afresh.
//
// The floor is the same project with every date in 2015, measured in the
// same iteration. Counters:
//   best_run_ms   the run's best time; the target is well under a second;
//   near_ms       the floor's best time;
//   far_per_near  the one over the other: what the span of years costs.
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "../support/layerednetwork.h"
#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "model/activitymanager.h"

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

const ptime kStart(date(2015, 3, 2));
const ptime kDataDate(date(2015, 6, 10));
constexpr int kLayers = 100;

std::shared_ptr<schedule::Calendar> standardCalendar()
{
    auto c = std::make_shared<schedule::Calendar>("Standard");
    c->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
    c->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
    const date open(boost::gregorian::pos_infin);
    for (const date& d : {date(2010, 1, 1), date(2010, 7, 4), date(2010, 12, 25)})
        c->addNonWork(std::make_shared<schedule::Yearly>(d, open, 1, 0, false, 0));
    for (int year = 2010; year <= 2030; ++year)
        for (const auto& [month, day] : {std::pair{5, 1}, std::pair{11, 11}, std::pair{12, 26}})
            c->addNonWork(std::make_shared<schedule::Daily>(date(year, month, day), open, 1, 1));
    return c;
}

struct Project {
    std::unique_ptr<ActivityManager> manager;
    std::shared_ptr<schedule::Calendar> calendar;
};

// Every hundredth task started, in 2015 or (`far`) in 9015.
Project makeProject(int n, bool far)
{
    Project p;
    p.manager = std::make_unique<ActivityManager>(schedule::Day);
    ActivityManager& m = *p.manager;
    p.calendar = standardCalendar();
    m.addCalendar(p.calendar);
    m.setDefaultCalendar(p.calendar);
    m.setStoredProjectStart(kStart);
    m.setStatusOnMaster(false);
    m.setRetainedLogic(true);

    std::mt19937 random{uint32_t(n)};
    bench::fillLayeredNetwork(m, n, kLayers, random, [&](Relationship& r, std::mt19937& random) {
        if (random() % 5 == 0)
            r.setLag({int(random() % 8) - 2, schedule::Day});
        m.relate(r, false);
    });
    std::vector<const Activity*> all;
    m.listActivities(all);
    for (std::size_t i = 0; i < all.size(); i += 100) {
        Activity started = *all[i];
        const int year = far ? 9015 : 2015;
        started.setActualStart(ptime(date(year, 3, 2) + boost::gregorian::days(int(i % 5))));
        m.updateActivity(started);
    }
    return p;
}

Project& projectOf(int n, bool far)
{
    // The run logs its complexity each time.
    FLAGS_minloglevel = google::GLOG_ERROR;
    static std::map<std::pair<int, bool>, Project> cache;
    auto found = cache.find({n, far});
    if (found == cache.end())
        found = cache.emplace(std::make_pair(n, far), makeProject(n, far)).first;
    return found->second;
}

double secondsOf(const std::function<void()>& f)
{
    const auto begin = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

double coldRun(Project& p)
{
    p.calendar->invalidateCaches();
    return secondsOf([&] { benchmark::DoNotOptimize(p.manager->schedule(kDataDate)); });
}

void BM_Schedule_DatesSevenThousandYearsApart(benchmark::State& state)
{
    Project& far = projectOf(int(state.range(0)), true);
    Project& near = projectOf(int(state.range(0)), false);
    double farSeconds = 1e300, nearSeconds = 1e300;
    for (auto _ : state) {
        nearSeconds = std::min(nearSeconds, coldRun(near));
        const double s = coldRun(far);
        farSeconds = std::min(farSeconds, s);
        state.SetIterationTime(s);
    }
    state.counters["best_run_ms"] = farSeconds * 1e3;
    state.counters["near_ms"] = nearSeconds * 1e3;
    state.counters["far_per_near"] = farSeconds / nearSeconds;
}
BENCHMARK(BM_Schedule_DatesSevenThousandYearsApart)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
