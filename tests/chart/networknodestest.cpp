// The network diagram's nodes and relationship lines as the item pass
// queues them: boxes and bars on their lines at the dates the day
// arithmetic gives, the kinds of node, their layers, tools and regions,
// the lines between them and what culling leaves out.
#include <algorithm>
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "canvas.h"
#include "chart/networkscale.h"
#include "chart/nodeboxoperation.h"
#include "networkfixture.h"

namespace networknodestest {

using boost::posix_time::ptime;
using charttest::day;

namespace {

bool sameColour(const RenderColour& c, int r, int g, int b, int a = 255)
{
    return c.red == r && c.green == g && c.blue == b && c.alpha == a;
}

class NetworkNodes : public charttest::NetworkFixture {
protected:
    void SetUp() override
    {
        task("S", 0, Activity::StartMilestone);
        task("A", 4);
        task("B", 2);
        task("C", 3);
        task("M", 0, Activity::FinishMilestone);
        task("H", 0, Activity::Hammock);
        link("S", "A", Relationship::StartToStart);
        link("A", "B");
        link("A", "C", Relationship::StartToStart, 2);
        link("B", "M");
        link("C", "M", Relationship::FinishToFinish);
        link("A", "H", Relationship::StartToStart);
        link("B", "H", Relationship::FinishToFinish);
        const std::map<const char*, int> lines = {{"S", 1}, {"A", 2}, {"B", 3},
                                                  {"C", 4}, {"H", 5}, {"M", 6}};
        for (const auto& [id, line] : lines)
            layout().setNetworkLine(id, line);
        organize();
    }

    const Activity& activity(const char* id) { return *schedule().findActivity(id); }

    // The rounded boxes queued in a layer whose top is `top`.
    std::vector<const RO_RoundedRectangle*> boxes(int32_t layer, double top)
    {
        std::vector<const RO_RoundedRectangle*> out;
        for (const RO_RoundedRectangle* box : queuedIn<RO_RoundedRectangle>(layer))
            if (box->y() == top)
                out.push_back(box);
        return out;
    }
};

TEST_F(NetworkNodes, BoxesAndBarsSitOnTheirLinesAtTheirDates)
{
    const Activity& a = activity("A");
    ASSERT_EQ(a.currentStart(), day(2024, 1, 1));
    ASSERT_EQ(a.currentFinish(), day(2024, 1, 5));
    paint(nullptr, {0, 0}, {800, 600});

    // Line 2 at zoom 1: the row's centre at 80, boxes 30 high (three
    // quarters of 40) from 65, the bar 6 high from 77.
    const auto starts = boxes(122, 65);
    ASSERT_EQ(starts.size(), 1u);
    const int Q = static_cast<int>(starts[0]->width());
    EXPECT_GT(Q, 8);
    EXPECT_LT(Q, 30);
    EXPECT_EQ(starts[0]->height(), 30);
    EXPECT_EQ(starts[0]->radius(), static_cast<int>(Q / 3.0 + 0.5));
    EXPECT_EQ(starts[0]->x(), std::trunc(dev(a.currentStart()) - Q / 2.0));
    const auto finishes = boxes(124, 65);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]->x(), std::trunc(dev(a.currentFinish()) - Q / 2.0));
    const auto bars = queuedIn<RO_Rectangle>(155);
    const auto bar = std::find_if(bars.begin(), bars.end(), [](auto r) { return r->y() == 77; });
    ASSERT_NE(bar, bars.end());
    EXPECT_EQ((*bar)->x(), dev(day(2024, 1, 1)));
    EXPECT_EQ((*bar)->width(), 6 * 4 + 1);
    EXPECT_EQ((*bar)->height(), 6);
    // An unstarted task has no completed part.
    EXPECT_TRUE(queuedIn<RO_Rectangle>(154).empty());

    // The identifier upright in both boxes, the description and "(4)".
    int ids = 0;
    for (const RO_RotatedText* t : queued<RO_RotatedText>())
        if (t->text() == "A") {
            EXPECT_EQ(t->angle(), 270.0);
            ++ids;
        }
    EXPECT_EQ(ids, 2);
    bool description = false, duration = false;
    for (const RO_Text* t : queuedIn<RO_Text>(130)) {
        description = description || t->text() == "Work A";
        duration = duration || t->text() == "(4)";
    }
    EXPECT_TRUE(description);
    EXPECT_TRUE(duration);

    // Every node's region is anchored at its bar's start on its line.
    for (const char* id : {"S", "A", "B", "C", "H", "M"}) {
        const MR_NetworkActivity* node = nodeOf(id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_EQ(node->anchorY(), 40 * layout().networkLine(wxString(id))) << id;
        EXPECT_EQ(node->anchorX(), dev(activity(id).currentStart())) << id;
        EXPECT_EQ(node->getZ(), 150.0);
    }
    // Its parts: the bar band, the two boxes, the bands above and below.
    const MR_NetworkActivity& node = *nodeOf("A");
    EXPECT_EQ(partOf(node, 1).y(), 75);
    EXPECT_EQ(partOf(node, 1).height(), 10);
    EXPECT_EQ(partOf(node, 2).x(), starts[0]->x());
    EXPECT_EQ(partOf(node, 4).y(), 60);
    EXPECT_EQ(partOf(node, 4).height(), 16);
    EXPECT_EQ(partOf(node, 5).y(), 83);
    EXPECT_EQ(partOf(node, 5).height(), 17);
}

TEST_F(NetworkNodes, TheTextUnderTheInPlaceFieldIsLeftOutOnScreen)
{
    // Which of A's two texts each paint queues: on screen with the field
    // on the description, on the duration, and on paper.
    auto texts = [&](bool interactive) {
        clear();
        paint(nullptr, {0, 0}, {800, 600}, interactive);
        std::pair<bool, bool> found{false, false};
        for (const RO_Text* t : queuedIn<RO_Text>(130)) {
            found.first = found.first || t->text() == "Work A";
            found.second = found.second || t->text() == "(4)";
        }
        return found;
    };
    view.edited = &activity("A");
    view.editedDescription = true;
    EXPECT_EQ(texts(true), std::make_pair(false, true));
    view.editedDescription = false;
    EXPECT_EQ(texts(true), std::make_pair(true, false));
    EXPECT_EQ(texts(false), std::make_pair(true, true));
    // Another node's field leaves A's texts alone.
    view.edited = &activity("B");
    EXPECT_EQ(texts(true), std::make_pair(true, true));
}

TEST_F(NetworkNodes, MilestonesHammocksAndUnplacedNodes)
{
    layout().setNetworkLine("C", 0);  // no line: stacked below the diagram
    organize();
    paint(nullptr, {0, 0}, {800, 600});

    // The start milestone: its box with a triangle, no finish box, no
    // duration. Line 1 boxes start at 25.
    EXPECT_EQ(boxes(122, 25).size(), 1u);
    EXPECT_TRUE(boxes(124, 25).empty());
    EXPECT_EQ(queuedIn<RO_Triangle>(123).size(), 1u);
    // The finish milestone on line 6: only its finish box, triangle below
    // it in the queue's order.
    EXPECT_TRUE(boxes(122, 225).empty());
    EXPECT_EQ(boxes(124, 225).size(), 1u);
    EXPECT_EQ(queuedIn<RO_Triangle>(125).size(), 1u);
    for (const RO_Text* t : queuedIn<RO_Text>(130))
        EXPECT_NE(t->text(), "(0)");

    // The hammock on line 5: a frame the box's height less two radii.
    const auto hammockBox = boxes(122, 185);
    ASSERT_EQ(hammockBox.size(), 1u);
    const int r = hammockBox[0]->radius();
    int frames = 0;
    for (const RO_Rectangle* rect : queuedIn<RO_Rectangle>(155))
        if (rect->y() == 185 + r) {
            EXPECT_EQ(rect->height(), 30 - 2 * r);
            ++frames;
        }
    EXPECT_EQ(frames, 1);

    // C has no line: six lines, then a blank one, then C's row, 8 x 40,
    // its start box in layer 123.
    ASSERT_EQ(network().lineCount(), 6.0);
    const MR_NetworkActivity* c = nodeOf("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->anchorY(), 320);
    EXPECT_EQ(boxes(123, 305).size(), 1u);
}

TEST_F(NetworkNodes, SelectionLooseCopiesAndPrintedPages)
{
    const Activity* a = &activity("A");
    view.selected.insert(a);
    auto startPenWidth = [&] {
        const auto found = boxes(122, 65);
        return found.empty() ? -1 : found[0]->pen().width;
    };
    auto descriptionFace = [&]() -> cairo_font_face_t* {
        for (const RO_Text* t : queuedIn<RO_Text>(130))
            if (t->text() == "Work A")
                return t->fontFace();
        return nullptr;
    };
    auto plainFace = [&]() -> cairo_font_face_t* {
        for (const RO_Text* t : queuedIn<RO_Text>(130))
            if (t->text() == "Work B")
                return t->fontFace();
        return nullptr;
    };
    paint(nullptr, {0, 0}, {800, 600});
    EXPECT_EQ(startPenWidth(), 2);
    EXPECT_NE(descriptionFace(), plainFace());
    clear();
    // On paper the selection does not show.
    paint(nullptr, {0, 0}, {800, 600}, false);
    EXPECT_EQ(startPenWidth(), 1);
    EXPECT_EQ(descriptionFace(), plainFace());

    // A dragged node: the original fades, the copy is drawn in the loose
    // layers with emphasised outlines.
    view.selected.clear();
    clear();
    network().loosenActivities({a}, 0, 0);
    paint(nullptr, {0, 0}, {800, 600});
    // Line 2's layer 122 holds the original's start box and the copy's
    // finish box, which lies over it.
    const auto inLayer = boxes(122, 65);
    ASSERT_EQ(inLayer.size(), 2u);
    const auto faded = std::find_if(inLayer.begin(), inLayer.end(),
                                    [](auto box) { return box->pen().colour.alpha == 63; });
    ASSERT_NE(faded, inLayer.end());
    EXPECT_EQ((*faded)->brush().colour.alpha, 63);
    EXPECT_EQ((*faded)->x(), std::trunc(dev(a->currentStart()) - (*faded)->width() / 2.0));
    ASSERT_EQ(queuedIn<RO_RoundedRectangle>(120).size(), 1u);
    EXPECT_EQ(queuedIn<RO_RoundedRectangle>(120)[0]->pen().width, 2);
    EXPECT_EQ(queuedIn<RO_Rectangle>(152).size(), 1u);
    network().tightenActivities({a});
}

// A task of thirty days started four weeks before the project (its actual
// start on Monday 4 Dec 2023, before the chart's start on 25 Dec): its bar
// runs from that start to its finish, one day six units wide, and its
// completed part is its two days of work done, however far before the
// chart it lies.
TEST_F(NetworkNodes, ABarStartedBeforeTheChartIsAsWideAsItsDays)
{
    Activity* a = schedule().findActivity("A");
    a->setDuration({30, schedule::Day});
    a->setAtCompletionDuration({30, schedule::Day});
    a->setActualStart(day(2023, 12, 4));
    ASSERT_TRUE(a->setRemainingDuration({28, schedule::Day}));
    organize();
    ASSERT_EQ(a->currentStart(), day(2023, 12, 4));
    const ptime finish = a->currentFinish();
    ASSERT_GT(finish, day(2024, 1, 1));
    const int days = static_cast<int>((finish.date() - a->currentStart().date()).days());
    paint(nullptr, {0, 0}, {800, 600});

    const auto bars = queuedIn<RO_Rectangle>(155);
    const auto bar = std::find_if(bars.begin(), bars.end(), [](auto r) { return r->y() == 77; });
    ASSERT_NE(bar, bars.end());
    EXPECT_EQ((*bar)->x(), 6 * (7 - 28));
    EXPECT_EQ((*bar)->width(), 6 * days + 1);
    const auto done = queuedIn<RO_Rectangle>(154);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]->x(), 6 * (7 - 28));
    EXPECT_EQ(done[0]->width(), 6 * 2);
}

TEST_F(NetworkNodes, RelationshipPensLayersRoutesAndLabels)
{
    paint(nullptr, {0, 0}, {800, 600});
    std::map<std::pair<wxString, wxString>, const MR_Relationship*> lines;
    for (const MR_Relationship* r : registered<MR_Relationship>())
        lines[{r->predecessor()->getId(), r->successor()->getId()}] = r;
    // S to A, A to B, A to C, B to M, C to M, A to H, B to H.
    EXPECT_EQ(lines.size(), 7u);

    // A to B: A's finish over B's start, one line lower, at the same x:
    // down the right side and into the box from above.
    const MR_Relationship* ab = lines.at({"A", "B"});
    const double x = dev(day(2024, 1, 5));
    ASSERT_EQ(ab->lines().size(), 3u);
    EXPECT_EQ(ab->lines()[0].from().x, x);
    EXPECT_EQ(ab->lines()[0].from().y, 80);
    EXPECT_EQ(ab->lines()[0].to().x, x + 20);
    EXPECT_EQ(ab->lines()[0].to().y, 100);
    EXPECT_EQ(ab->lines()[2].to().y, 120);
    EXPECT_EQ(ab->getZ(), 180.0);

    // Critical and driving: solid in the critical colour over all others.
    int critical = 0;
    for (const RO_Line* l : queuedIn<RO_Line>(340)) {
        EXPECT_TRUE(sameColour(l->pen().colour, 213, 95, 74));
        EXPECT_EQ(l->pen().style, wxPENSTYLE_SOLID);
        ++critical;
    }
    EXPECT_GT(critical, 0);
    // C to M does not drive M: dotted grey.
    ASSERT_FALSE(queuedIn<RO_Line>(342).empty());
    EXPECT_TRUE(sameColour(queuedIn<RO_Line>(342)[0]->pen().colour, 180, 180, 180));
    EXPECT_EQ(queuedIn<RO_Line>(342)[0]->pen().style, wxPENSTYLE_DOT);

    // The lag of A to C shows above zoom 0.5 only, as the bare count.
    auto lagLabels = [&] {
        std::vector<const RO_Text*> out;
        for (const RO_Text* t : queued<RO_Text>())
            if (t->text().rfind("Lag (", 0) == 0)
                out.push_back(t);
        return out;
    };
    ASSERT_EQ(lagLabels().size(), 1u);
    EXPECT_EQ(lagLabels()[0]->text(), "Lag (2)");
    // Below A's row: from A's start, down beside it, up into C from below.
    const MR_Relationship* ac = lines.at({"A", "C"});
    EXPECT_EQ(ac->lines()[0].to().x, dev(day(2024, 1, 1)) - 20);
    EXPECT_EQ(ac->lines()[0].to().y, 100);
    EXPECT_EQ(lagLabels()[0]->y(), 160 + 20 + 2);
    clear();
    view.zooms[VisualizerView::Network] = 0.5;
    paint(nullptr, {0, 0}, {800, 600});
    EXPECT_TRUE(lagLabels().empty());

    // Without the critical option the driving lines are solid grey.
    view.zooms[VisualizerView::Network] = 1.0;
    layout().setCriticalRelationships(false);
    clear();
    paint(nullptr, {0, 0}, {800, 600});
    EXPECT_TRUE(queuedIn<RO_Line>(340).empty());
    ASSERT_FALSE(queuedIn<RO_Line>(341).empty());
    EXPECT_TRUE(sameColour(queuedIn<RO_Line>(341)[0]->pen().colour, 180, 180, 180));
    EXPECT_EQ(queuedIn<RO_Line>(341)[0]->pen().style, wxPENSTYLE_SOLID);

    // Non-driving lines go when the layout hides them, all when it hides
    // relationships.
    layout().setShowNonDrivingRelationships(false);
    clear();
    paint(nullptr, {0, 0}, {800, 600});
    EXPECT_TRUE(queuedIn<RO_Line>(342).empty());
    layout().setShowRelationships(false);
    clear();
    paint(nullptr, {0, 0}, {800, 600});
    EXPECT_TRUE(registered<MR_Relationship>().empty());
}

TEST_F(NetworkNodes, CullingByRowsBoxesAndEnds)
{
    // Far right of every date: no node, no line.
    paint(nullptr, {2000, 0}, {400, 600});
    EXPECT_TRUE(registered<MR_NetworkActivity>().empty());
    EXPECT_TRUE(registered<MR_Relationship>().empty());

    // Showing only lines 3 and below: B, C, H and M are drawn; the lines
    // from A and S above reach into the view and are drawn whole.
    clear();
    paint(nullptr, {0, 100}, {800, 500});
    EXPECT_EQ(nodeOf("A"), nullptr);
    EXPECT_NE(nodeOf("B"), nullptr);
    bool fromA = false;
    for (const MR_Relationship* r : registered<MR_Relationship>())
        fromA = fromA || r->predecessor()->getId() == "A";
    EXPECT_TRUE(fromA);

    // A node scrolled out of view but touched by the rubber band is drawn,
    // so that the band can select it.
    clear();
    ScheduleVisualizer::SelectionBox box;
    box.x = 0;
    box.y = 60;
    box.width = 200;
    box.height = 40;
    const auto& item = *network().itemOf(&activity("A"));
    EXPECT_EQ(
        visualizer.renderNetworkItem(nullptr, &regions, item, true, {0, 300}, {800, 300}, box), 1);
    EXPECT_NE(nodeOf("A"), nullptr);
    clear();
    EXPECT_EQ(visualizer.renderNetworkItem(nullptr, &regions, item, true, {0, 300}, {800, 300}, {}),
              0);
}

TEST_F(NetworkNodes, ShortLinesShowNoTextsAndTinyLinesStillDraw)
{
    // 40 x 0.375 = 15: boxes, identifiers and bars, no description.
    view.zooms[VisualizerView::Network] = 0.375;
    paint(nullptr, {0, 0}, {800, 600});
    EXPECT_FALSE(queuedIn<RO_RoundedRectangle>(122).empty());
    EXPECT_FALSE(queued<RO_RotatedText>().empty());
    EXPECT_TRUE(queuedIn<RO_Text>(130).empty());

    // A line height of 6 at the smallest zoom truncates to nothing: the
    // diagram keeps one unit per line instead of dividing by zero.
    layout().setNetworkLineHeight(6);
    view.zooms[VisualizerView::Network] = 0.15;
    EXPECT_EQ(networkLineHeightAt(6, 0.15), 1);
    EXPECT_EQ(networkLineUnder(19, 1, true), 19);
    clear();
    paint(nullptr, {0, 0}, {800, 600});
    const MR_NetworkActivity* b = nodeOf("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->anchorY(), 3);
    EXPECT_TRUE(
        visualizer.renderNetworkLineNumbers(nullptr, {0, 0}, {40, 300}, regions, 0, false, true));
    EXPECT_TRUE(visualizer.renderNetworkLooseTexts(nullptr, regions));
}

TEST_F(NetworkNodes, OutlineOfAnActivityBeingDrawn)
{
    // Nothing while no drawing is under way.
    EXPECT_FALSE(visualizer.renderNetworkActivityPreview(nullptr));
    // Monday 8 to Friday 12 January on line 8: two faded boxes and the
    // bar, the duration in working days, no identifier and no region.
    view.feedback.networkActivity = NetworkActivityFeedback{day(2024, 1, 8), day(2024, 1, 12), 8};
    ASSERT_TRUE(visualizer.renderNetworkActivityPreview(nullptr));
    const auto starts = boxes(122, 8 * 40 - 15);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->pen().colour.alpha, 63);
    EXPECT_EQ(starts[0]->x(), std::trunc(dev(day(2024, 1, 8)) - starts[0]->width() / 2.0));
    EXPECT_EQ(boxes(124, 8 * 40 - 15).size(), 1u);
    EXPECT_TRUE(queued<RO_RotatedText>().empty());
    bool duration = false;
    for (const RO_Text* t : queuedIn<RO_Text>(130))
        duration = duration || t->text() == "(4)";
    EXPECT_TRUE(duration);
    EXPECT_TRUE(regions.empty());
}

TEST(NetworkBoxes, CopiedBoxesLookAsDrawnOnes)
{
    // A box drawn once and copied gives the pixels of the box drawn
    // directly, at any whole position; a scaled drawing draws it directly.
    const RenderPen pen(PenDescription{wxColour(0, 0, 0), 2, DrawStyle::Solid});
    const RenderBrush brush(BrushDescription{wxColour(200, 230, 250), DrawStyle::Solid});
    for (const wxPoint& at : {wxPoint(3, 4), wxPoint(17, 9)}) {
        charttest::Canvas direct(60, 60);
        charttest::Canvas copied(60, 60);
        cairo_translate(direct.context(), 5, -2);
        cairo_translate(copied.context(), 5, -2);
        direct.draw(RO_RoundedRectangle(nullptr, at.x, at.y, 14, 30, 5, 122, pen, brush));
        copied.draw(RO_NodeBox(nullptr, at.x, at.y, 14, 30, 5, 122, pen, brush));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(copied.pixel(x, y), direct.pixel(x, y)) << x << "," << y;
    }
    EXPECT_GE(RO_NodeBox::cachedBoxes(), 1u);
    charttest::Canvas scaled(60, 60);
    cairo_scale(scaled.context(), 1.5, 1.5);
    scaled.draw(RO_NodeBox(nullptr, 2.5, 3, 14, 30, 5, 122, pen, brush));
    EXPECT_TRUE(scaled.painted(4 + 10, 4 + 20));
}

TEST(NetworkLines, LineUnderAPointer)
{
    // With lines 40 high: 19 is still line 1 (raised from 0), 20 and 59
    // line 1, 60 line 2; above the chart nothing.
    EXPECT_EQ(networkLineUnder(19, 40, true), 1);
    EXPECT_EQ(networkLineUnder(19, 40, false), 0);
    EXPECT_EQ(networkLineUnder(20, 40, false), 1);
    EXPECT_EQ(networkLineUnder(59, 40, false), 1);
    EXPECT_EQ(networkLineUnder(60, 40, false), 2);
    EXPECT_EQ(networkLineUnder(-5, 40, false), 0);
    EXPECT_EQ(networkLineHeightAt(40, 1.0), 40);
    EXPECT_EQ(networkLineHeightAt(40, 0.15), 6);
    EXPECT_EQ(networkLineHeightAt(0, 1.0), 1);
}

}  // namespace

}  // namespace networknodestest
