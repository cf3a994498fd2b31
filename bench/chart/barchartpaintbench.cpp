// One frame of the bar chart: a 10,000-activity schedule organized by the
// bar organization, scrolled to its middle at zoom 1.0, painted into a
// window-sized image through the row pass, the relationship pass and the
// flush, as the chart window's paint does. Target: well under 16 ms.
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "chart/mouseregions.h"
#include "chart/schedulevisualizer.h"
#include "chart/visualizerview.h"
#include "layout/drawingresources.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "organize/barorganization.h"
#include "project/projectdata.h"
#include "render/surface.h"

namespace {

constexpr int kActivities = 10000;
constexpr int kChain = 20;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

class BenchView : public VisualizerView {
public:
    ProjectData* visualizedProject() const override { return project; }
    int viewType() const override { return BarChart; }
    double zoom(int) const override { return 1.0; }
    Organization* organization() const override { return &project->barOrganization(); }
    const BalloonResources& balloonResources() const override { return resources.balloon; }
    MouseFeedback mouseFeedback() const override { return {}; }
    bool isSelected(const Activity*) const override { return false; }
    const PenDescription& relationshipPen() const override { return resources.barRelationshipPen; }

    ProjectData* project = nullptr;
    DrawingResources resources;
};

// Chains of twenty tasks of one to five days, each finish to start after
// the one before, so the rows step down and right and every row below the
// first of its chain has a line.
struct BigProject {
    BigProject()
    {
        const auto start = boost::posix_time::ptime(boost::gregorian::date(2024, 1, 1));
        storepoint = project.createStorepoint("Current", true);
        ActivityManager& schedule = *storepoint->activityManager();
        schedule.setStoredProjectStart(start);
        schedule.setDefaultCalendar(schedule.findCalendar("5 Day"));
        for (int i = 0; i < kActivities; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "A%05d", i);
            Activity a(id, schedule::Day);
            a.setDescription(id);
            const int days = 1 + i % 5;
            a.setDuration({days, schedule::Day});
            a.setAtCompletionDuration({days, schedule::Day});
            a.setRemainingDuration({days, schedule::Day});
            Activity* added = schedule.addActivity(a) ? schedule.findActivity(id) : nullptr;
            if (added && i % kChain != 0) {
                std::snprintf(id, sizeof id, "A%05d", i - 1);
                Relationship r(schedule.findActivity(id), added);
                r.setType(Relationship::FinishToStart);
                schedule.relate(r, false);
            }
        }
        schedule.schedule(start);
        view.project = &project;
        visualizer.setView(&view);
        project.barOrganization().organize();
    }

    ProjectData project;
    StorepointPtr storepoint;
    BenchView view;
    ScheduleVisualizer visualizer;
};

BigProject& bigProject()
{
    static BigProject* made = new BigProject();
    return *made;
}

void BM_BarChartFrame(benchmark::State& state)
{
    BigProject& p = bigProject();
    quelb::image::Surface surface(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = surface.context();
    // The middle of the rows; the chains' dates fit in the window's width.
    const wxPoint topLeft(0, static_cast<int>(p.project.barOrganization().extent() / 2));
    const wxSize size(kWidth, kHeight);
    MouseRegionList regions;
    int drawn = 0;
    for (auto _ : state) {
        regions.reset();
        cairo_save(cr);
        cairo_translate(cr, -topLeft.x, -topLeft.y);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        p.visualizer.renderItems(cr, regions, VisualizerView::BarChart, topLeft, size, true);
        p.visualizer.renderBarchartRelationships(cr, regions, VisualizerView::BarChart, topLeft,
                                                 size);
        drawn = p.visualizer.flushRenderQueue(cr);
        cairo_restore(cr);
        cairo_surface_flush(surface.surface());
    }
    state.counters["operations"] = drawn;
    state.counters["regions"] = static_cast<double>(regions.size());
}
BENCHMARK(BM_BarChartFrame)->Unit(benchmark::kMillisecond);

void BM_OrganizeBars(benchmark::State& state)
{
    BigProject& p = bigProject();
    ActivityCodeBarOrganization& organization = p.project.barOrganization();
    for (auto _ : state)
        organization.organize();
    state.counters["rows"] = organization.rowCount();
}
BENCHMARK(BM_OrganizeBars)->Unit(benchmark::kMillisecond);

}  // namespace
