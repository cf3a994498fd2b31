// The shipped sample project drawn as a network diagram into an image (kept
// in the artifact folder): every node on its line at its dates, every
// relationship routed from its predecessor's end to its successor's, and a
// heading over each phase.
#include <cmath>
#include <map>
#include <set>

#include <cairo.h>
#include <gtest/gtest.h>

#include "canvas.h"
#include "chart/activityregions.h"
#include "chart/networkregions.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "testenv.h"
#include "visualizerfixture.h"

namespace networksampletest {

namespace {

const char* const kSample = QV_SAMPLES_DIR "/riverside-clinic.qvx";

// Loads the sample, points the view at the network organization and organizes it; a test must
// check loaded before using anything else. The visualizer keeps a pointer to the view and the view
// one to the project. The members are declared in that order because destruction runs backwards,
// so each pointer's target outlives its user.
struct Sample {
    Sample()
    {
        ProjectSerializer serializer(project);
        loaded = serializer.load(kSample);
        view.project = &project;
        view.type = VisualizerView::Network;
        view.rowsOf = &project.networkOrganization();
        visualizer.setView(&view);
        // The short circuit leaves a project that failed to load unorganized.
        loaded = loaded && project.networkOrganization().organize();
    }

    LayoutData& layout() { return *project.activeLayout(); }
    ActivityManager& schedule() { return *layout().storepoint()->activityManager(); }
    int lineOf(const Activity* a) { return layout().networkLines().at(a->getId()); }
    // Six units a day, seven days before the project start.
    double dev(const boost::posix_time::ptime& t)
    {
        // Only dates are subtracted, so the time of day is lost: an activity that starts and
        // finishes on one day has both ends at the same x.
        const auto origin = schedule().storedProjectStart().date();
        const auto days = (t.date() - origin).days();
        // The project start itself lies at 6 x 7 = 42, a date three days later at 6 x 10 = 60.
        return 6.0 * (7 + days);
    }

    // Picks the waiting operations of one class and layer, in queue order. The pointers are
    // borrowed from the queue and dangle once it is flushed, so these lookups must come before
    // flushRenderQueue.
    template <class Operation>
    std::vector<const Operation*> queued(int32_t layer)
    {
        std::vector<const Operation*> out;
        for (const auto& op : visualizer.renderQueue().operations())
            if (const auto* o = dynamic_cast<const Operation*>(op.get()); o && o->layer() == layer)
                out.push_back(o);
        return out;
    }

    ProjectData project;
    charttest::FakeView view;
    ScheduleVisualizer visualizer;
    MouseRegionList regions;
    bool loaded = false;
};

// Compares exactly, without a tolerance, so route corners must land on exact coordinates. A piece
// of no length passes too.
bool straightOrDiagonal(const MR_Line& piece)
{
    const double dx = std::fabs(piece.to().x - piece.from().x);
    const double dy = std::fabs(piece.to().y - piece.from().y);
    return dx == 0 || dy == 0 || dx == dy;
}

TEST(NetworkSample, PaintedWithNodesRoutesAndHeadings)
{
    Sample s;
    ASSERT_TRUE(s.loaded);
    const NetworkOrganization& organization = s.project.networkOrganization();
    const std::vector<const Activity*> nodes = organization.getActivities();
    ASSERT_EQ(nodes.size(), 45u);
    const auto finish = s.schedule().projectFinish();
    // The extra 200 leaves room to the right of the last finish for whatever reaches past it.
    const int width = static_cast<int>(s.dev(finish)) + 200;
    const int height = static_cast<int>(organization.extent()) + 60;
    charttest::Canvas canvas(width, height);
    cairo_t* cr = canvas.context();
    // The white ground is what the pixel count at the end measures against.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // These four calls fill the regions and the render queue that the checks below read. The
    // queued operations reach the canvas only with the flush near the end.
    s.visualizer.renderItems(cr, s.regions, VisualizerView::Network, {0, 0}, {width, height}, true);
    s.visualizer.renderNetworkCodeHeadings(cr, s.regions);
    s.visualizer.renderNetworkLooseTexts(cr, s.regions);
    s.visualizer.renderNetworkLooseImages(cr, s.regions);

    // Nodes: each activity's region anchored at its start on its line, its
    // start box (finish box for a finish milestone) centred there.
    std::map<const Activity*, const MR_NetworkActivity*> drawn;
    for (const auto& region : s.regions.regions())
        if (region->kind() == MouseRegion::NetworkActivity) {
            const auto* node = static_cast<const MR_NetworkActivity*>(region.get());
            // Keyed by activity, so the size compared below is the number of different activities
            // drawn.
            drawn[node->activity()] = node;
        }
    ASSERT_EQ(drawn.size(), 45u);
    std::multiset<std::pair<double, double>> startBoxes;
    // Boxes are compared by their centres, which keeps the check independent of their size.
    for (const RO_RoundedRectangle* box : s.queued<RO_RoundedRectangle>(122))
        startBoxes.emplace(box->x() + box->width() / 2, box->y() + box->height() / 2);
    for (const Activity* a : nodes) {
        SCOPED_TRACE(a->getId().utf8_str());
        const MR_NetworkActivity* node = drawn.at(a);
        const int line = s.lineOf(a);
        ASSERT_GE(line, 1);
        EXPECT_EQ(node->anchorY(), 40.0 * line);
        EXPECT_EQ(node->anchorX(), s.dev(a->currentStart()));
        if (a->getType() == Activity::FinishMilestone)
            continue;
        bool boxed = false;
        // The centre may be off by one pixel across but must sit exactly on the line.
        for (const auto& [cx, cy] : startBoxes)
            boxed = boxed || (std::fabs(cx - s.dev(a->currentStart())) <= 1 && cy == 40.0 * line);
        EXPECT_TRUE(boxed);
    }

    // Relationships: every link between two nodes, except those joining
    // two ends at one point of one line, from the predecessor's end to the
    // successor's, in straight and 45-degree pieces.
    std::map<std::pair<const Activity*, const Activity*>, const MR_Relationship*> routes;
    for (const auto& region : s.regions.regions())
        if (region->kind() == MouseRegion::Relationship) {
            const auto* r = static_cast<const MR_Relationship*>(region.get());
            // Keyed by the pair of ends, so two links between the same two activities would share
            // one entry. The comparison with expected relies on a pair having one link at most.
            routes[{r->predecessor(), r->successor()}] = r;
        }
    std::size_t expected = 0;
    int checkedLongDrops = 0;
    std::size_t pieces = 0;
    for (const Activity* a : nodes)
        for (const Relationship& r : a->successors()) {
            const Activity* b = r.getSuccessor();
            if (!drawn.count(b))
                continue;
            // The type picks the date at each end: finish to start runs from a's finish to b's
            // start, and finish to finish leaves both flags false.
            const bool fromStart = r.getType() == Relationship::StartToStart ||
                                   r.getType() == Relationship::StartToFinish;
            const bool toStart = r.getType() == Relationship::StartToStart ||
                                 r.getType() == Relationship::FinishToStart;
            const double x1 = s.dev(fromStart ? a->currentStart() : a->currentFinish());
            const double x2 = s.dev(toStart ? b->currentStart() : b->currentFinish());
            const double y1 = 40.0 * s.lineOf(a);
            const double y2 = 40.0 * s.lineOf(b);
            // Happens when, say, a finishes on the day b starts and both are on one line. Such a
            // link is skipped before it is counted, so a route drawn for it would upset the totals
            // below.
            if (x1 == x2 && y1 == y2)
                continue;
            ++expected;
            SCOPED_TRACE(a->getId().utf8_str() + std::string(" to ") + b->getId().utf8_str());
            const auto found = routes.find({a, b});
            ASSERT_NE(found, routes.end());
            const auto& lines = found->second->lines();
            ASSERT_GE(lines.size(), 2u);
            // Summed over all routes to be matched against the line operations in the queue.
            pieces += lines.size();
            EXPECT_EQ(lines.front().from().x, x1);
            EXPECT_EQ(lines.front().from().y, y1);
            EXPECT_EQ(lines.back().to().x, x2);
            EXPECT_EQ(lines.back().to().y, y2);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_TRUE(straightOrDiagonal(lines[i])) << i;
                if (i > 0) {
                    // Each piece starts exactly where the one before it ended, so the route has no
                    // gaps.
                    EXPECT_EQ(lines[i].from().x, lines[i - 1].to().x);
                    EXPECT_EQ(lines[i].from().y, lines[i - 1].to().y);
                }
            }
            // Down and to the right without a lag, further than half a line:
            // up to the boundary above, across, down beside the successor
            // and into its box from above.
            if (y2 > y1 && x2 > x1 + 20 && r.getLag().count == 0) {
                ASSERT_EQ(lines.size(), 5u);
                EXPECT_EQ(lines[0].to().x, x1 + 20);
                EXPECT_EQ(lines[0].to().y, y1 - 20);
                EXPECT_EQ(lines[1].to().x, x2);
                EXPECT_EQ(lines[2].to().x, x2 + 20);
                EXPECT_EQ(lines[2].to().y, y1);
                EXPECT_EQ(lines[3].to().y, y2 - 20);
                ++checkedLongDrops;
            }
        }
    EXPECT_EQ(routes.size(), expected);
    // Makes sure the sample really took the five-piece branch several times; otherwise its checks
    // could pass by never running.
    EXPECT_GT(checkedLongDrops, 3);
    std::size_t queuedPieces = 0;
    // A route's layer depends on its kind, such as critical or driving, so only the sum over the
    // three layers can equal the number of pieces. Each route also queues one triangle.
    for (int layer : {340, 341, 342})
        queuedPieces += s.queued<RO_Line>(layer).size();
    EXPECT_EQ(queuedPieces, pieces);
    EXPECT_EQ(s.queued<RO_Triangle>(340).size() + s.queued<RO_Triangle>(341).size() +
                  s.queued<RO_Triangle>(342).size(),
              expected);

    // Headings: one per phase, over the phase's first line.
    std::map<wxString, int> firstLines;
    for (const Activity* a : nodes) {
        const wxString phase = s.schedule().codeValueOf(a->getId(), "Phase");
        const auto it = firstLines.find(phase);
        // Keeps the smallest line number of each phase, whatever order the activities come in.
        if (it == firstLines.end() || it->second > s.lineOf(a))
            firstLines[phase] = s.lineOf(a);
    }
    ASSERT_EQ(firstLines.size(), 8u);
    std::set<wxString> labels;
    for (const RO_Text* t : s.queued<RO_Text>(310))
        labels.insert(wxString::FromUTF8(t->text()));
    for (const auto& region : s.regions.regions()) {
        if (region->kind() != MouseRegion::NetworkCodeHeading)
            continue;
        const auto& heading = static_cast<const MR_NetworkCodeHeading&>(*region);
        // The last entry of the path is the heading's own level, and its second half the code
        // value shown.
        const wxString phase = heading.path().back().second;
        ASSERT_TRUE(firstLines.count(phase)) << phase;
        EXPECT_EQ(heading.y() + heading.height() - 1, 40 * firstLines[phase] - 20) << phase;
        EXPECT_TRUE(labels.count(phase)) << phase;
        // Removing a matched phase makes a second heading for it fail the lookup above, and
        // anything left after the loop is a phase without a heading.
        firstLines.erase(phase);
    }
    EXPECT_TRUE(firstLines.empty());

    // The picture.
    EXPECT_GT(s.visualizer.flushRenderQueue(cr), 400);
    // Cairo may hold back drawing, so the surface is flushed before its pixels are read directly.
    cairo_surface_flush(canvas.surface());
    ASSERT_EQ(cairo_surface_write_to_png(canvas.surface(),
                                         (qvtest::artifactDir() + "/network_sample.png").c_str()),
              CAIRO_STATUS_SUCCESS);
    int coloured = 0;
    // Samples every second pixel both ways, a quarter of the picture. The mask drops alpha, so
    // only the colour decides.
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
            coloured += (canvas.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
    EXPECT_GT(coloured, 1000);
}

}  // namespace

}  // namespace networksampletest
