// One frame of the network diagram: a 10,000-activity schedule in chains of
// twenty tasks, each chain on a network line of its own (500 lines), every
// task after the one before it. Scrolled to the middle lines at zoom 1.0 and
// painted into a window-sized image through the item pass (which visits all
// 10,000 nodes and culls them), the headings, loose texts and images and
// the flush, as the chart canvas's paint does; then the line-number column
// beside it. Target: well under 16 ms.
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
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "render/surface.h"

namespace {

// Paints parts of a network diagram from one project that is built once and shared. BigNetwork
// fills and links the schedule, runs the scheduling, connects the view and organizes the network,
// in that order. BenchView answers the visualizer with fixed values and hands it the project's
// network organization. Both benchmarks fetch the shared object before their loop, shift a cairo
// context to the middle of the extent, call the render passes and end each iteration with the
// flush.
constexpr int kActivities = 10000;
constexpr int kChain = 20;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

class BenchView : public VisualizerView {
public:
    ProjectData* visualizedProject() const override { return project; }
    int viewType() const override { return Network; }
    double zoom(int) const override { return 1.0; }
    Organization* organization() const override { return &project->networkOrganization(); }
    const BalloonResources& balloonResources() const override { return resources.balloon; }
    MouseFeedback mouseFeedback() const override { return {}; }
    bool isSelected(const Activity*) const override { return false; }
    const PenDescription& relationshipPen() const override { return resources.barRelationshipPen; }
    wxColour highlightColour() const override { return wxColour(51, 136, 170); }

    // Not owned, and null until BigNetwork sets it. organization() dereferences it, so it must be
    // set before the visualizer draws.
    ProjectData* project = nullptr;
    DrawingResources resources;
};

struct BigNetwork {
    BigNetwork()
    {
        const auto start = boost::posix_time::ptime(boost::gregorian::date(2024, 1, 1));
        storepoint = project.createStorepoint("Current", true);
        ActivityManager& schedule = *storepoint->activityManager();
        schedule.setStoredProjectStart(start);
        schedule.setDefaultCalendar(schedule.findCalendar("5 Day"));
        LayoutData& layout = *project.activeLayout();
        for (int i = 0; i < kActivities; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "A%05d", i);
            Activity a(id, schedule::Day);
            a.setDescription(wxString("Task ") + id);
            const int days = 1 + i % 5;
            a.setDuration({days, schedule::Day});
            a.setAtCompletionDuration({days, schedule::Day});
            a.setRemainingDuration({days, schedule::Day});
            // The relationship needs the manager's own activity rather than the local one, so it
            // is looked up after the add; a refused add gives null and skips the link.
            Activity* added = schedule.addActivity(a) ? schedule.findActivity(id) : nullptr;
            layout.setNetworkLine(id, 1 + i / kChain);
            if (added && i % kChain != 0) {
                // The buffer now takes the predecessor's identifier, so this must come after the
                // last use of the activity's own.
                std::snprintf(id, sizeof id, "A%05d", i - 1);
                Relationship r(schedule.findActivity(id), added);
                r.setType(Relationship::FinishToStart);
                schedule.relate(r, false);
            }
        }
        schedule.schedule(start);
        view.project = &project;
        // The visualizer gets the address of a sibling member, so a BigNetwork has to stay where
        // it was built.
        visualizer.setView(&view);
        project.networkOrganization().organize();
    }

    ProjectData project;
    StorepointPtr storepoint;
    BenchView view;
    ScheduleVisualizer visualizer;
};

BigNetwork& bigNetwork()
{
    // Made on the first call, ahead of that caller's timed loop, and never deleted, so nothing is
    // torn down at exit.
    static BigNetwork* made = new BigNetwork();
    return *made;
}

void BM_NetworkFrame(benchmark::State& state)
{
    BigNetwork& n = bigNetwork();
    quelb::image::Surface surface(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = surface.context();
    const wxPoint topLeft(0, static_cast<int>(n.project.networkOrganization().extent() / 2));
    const wxSize size(kWidth, kHeight);
    MouseRegionList regions;
    int drawn = 0;
    for (auto _ : state) {
        // Regions start over with each frame, so the count reported below is that of the last
        // frame.
        regions.reset();
        cairo_save(cr);
        // Brings the middle of the diagram to the top edge of the image. The save and restore
        // around the frame stop these shifts from adding up over the iterations.
        cairo_translate(cr, -topLeft.x, -topLeft.y);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        n.visualizer.renderItems(cr, regions, VisualizerView::Network, topLeft, size, true);
        n.visualizer.renderNetworkCodeHeadings(cr, regions);
        n.visualizer.renderNetworkLooseTexts(cr, regions);
        n.visualizer.renderNetworkLooseImages(cr, regions);
        drawn = n.visualizer.flushRenderQueue(cr);
        cairo_restore(cr);
        cairo_surface_flush(surface.surface());
    }
    state.counters["operations"] = drawn;
    state.counters["regions"] = static_cast<double>(regions.size());
}
BENCHMARK(BM_NetworkFrame)->Unit(benchmark::kMillisecond);

void BM_NetworkLineNumbers(benchmark::State& state)
{
    BigNetwork& n = bigNetwork();
    quelb::image::Surface surface(CAIRO_FORMAT_RGB24, 40, kHeight);
    cairo_t* cr = surface.context();
    // Same height as in the frame benchmark, so the column covers the lines painted there.
    const int y = static_cast<int>(n.project.networkOrganization().extent() / 2);
    MouseRegionList regions;
    for (auto _ : state) {
        cairo_save(cr);
        cairo_translate(cr, 0, -y);
        n.visualizer.renderNetworkLineNumbers(cr, {0, y}, {40, kHeight}, regions, 30, false, true);
        n.visualizer.flushRenderQueue(cr);
        cairo_restore(cr);
    }
}
BENCHMARK(BM_NetworkLineNumbers)->Unit(benchmark::kMillisecond);

}  // namespace
