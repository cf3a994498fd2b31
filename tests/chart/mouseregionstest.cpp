// Mouse regions: the shapes' hit, overlap and inside tests on hand-worked
// points, the parts and tooltips of the compound regions, clones, and the
// list's searches in z order.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "chart/activityregions.h"
#include "chart/balloonregions.h"
#include "chart/datadateregion.h"
#include "chart/networkregions.h"
#include "chart/tableregions.h"
#include "model/activity.h"
#include "model/relationship.h"

namespace mouseregionstest {

namespace {

TEST(MouseRegionShapes, HitTestsOnHandWorkedPoints)
{
    const MR_Rectangle rect(10, 10, 20, 10, 0);
    // The top-left arc has its centre at (5, 5) and radius 5: (0.5, 0.5) is 6.36 away and misses,
    // (2, 2) is 4.24 away and hits.
    const MR_RoundedRectangle round(0, 0, 20, 20, 5, 0);
    // The rim counts as a hit. The point (57.1, 57.1) is 10.04 from the centre, just past the
    // radius of 10.
    const MR_Circle circle(50, 50, 10, 0);
    // Unlike the rectangle, a triangle does not own its edges or corners; only points strictly
    // inside hit.
    const MR_Triangle triangle({0, 0}, {10, 0}, {0, 10}, 0);
    // All three corners lie on y = x, so the triangle has no area and even its own corner (5, 5)
    // misses.
    const MR_Triangle flat({0, 0}, {5, 5}, {10, 10}, 0);
    // A line is hit from a small distance to its side, 2 units but not 3, yet that tolerance does
    // not extend it past its ends: (101, 0) misses.
    const MR_Line line({0, 0}, {100, 0}, 0);
    // The line is 50 long (30, 40, 50), so a sideways step of 2 from (15, 20) is 2 * 40 / 50 = 1.6
    // off the line, and a step of 4 is 3.2 off.
    const MR_Line slanted({0, 0}, {30, 40}, 0);
    const MR_Line dot({5, 5}, {5, 5}, 0);
    // The rows hold references to the shapes above, which therefore have to be declared first and
    // outlive the table.
    const struct {
        const char* what;
        const MouseRegion& region;
        double x, y;
        bool hit;
    } cases[] = {
        {"rect corner", rect, 10, 10, true},
        {"rect far corner", rect, 30, 20, true},  // every edge belongs to it
        {"rect right of it", rect, 30.01, 15, false},
        {"rect above", rect, 15, 9.99, false},
        {"round middle band", round, 10, 0, true},
        {"round corner square, outside the arc", round, 0.5, 0.5, false},
        {"round corner square, inside the arc", round, 2, 2, true},
        {"round outside", round, 21, 10, false},
        {"circle rim", circle, 60, 50, true},
        {"circle beyond", circle, 57.1, 57.1, false},
        {"triangle inside", triangle, 2, 2, true},
        {"triangle on an edge", triangle, 5, 0, false},
        {"triangle on the hypotenuse", triangle, 5, 5, false},
        {"triangle corner", triangle, 0, 0, false},
        {"degenerate triangle", flat, 5, 5, false},
        {"line within 2", line, 50, 2, true},
        {"line 3 away", line, 50, 3, false},
        {"line beyond its end", line, 101, 0, false},
        {"line at its end", line, 100, 1, true},
        {"slanted line on it", slanted, 15, 20, true},
        {"slanted line 1.6 off", slanted, 17, 20, true},
        {"slanted line 3.2 off", slanted, 19, 20, false},
        {"zero-length line", dot, 5, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.region.contains(c.x, c.y), c.hit) << c.what;
}

TEST(MouseRegionShapes, OverlapAndInsideTests)
{
    const MR_Rectangle rect(10, 10, 20, 10, 0);
    // The box {0, 0, 1, 1} comes no nearer to the arc's centre (5, 5) than its corner (1, 1), 5.66
    // away, so it misses the radius of 5 although it lies in the bounding square.
    const MR_RoundedRectangle round(0, 0, 20, 20, 5, 0);
    // A box is judged by its nearest point to the centre: (58, 58) is 11.31 away and misses, (56,
    // 56) is 8.49 away and overlaps.
    const MR_Circle circle(50, 50, 10, 0);
    // The box {2, 2, 10, 10} holds no corner of the triangle, but its own corner (2, 2) lies
    // within it, so the two overlap.
    const MR_Triangle triangle({0, 0}, {10, 0}, {0, 10}, 0);
    // For a line, intersects means crossing an edge of the box. A line wholly within gives false
    // there and true for isInside, so a caller who wants both cases has to ask both.
    const MR_Line line({0, 0}, {100, 0}, 0);
    const struct {
        const char* what;
        const MouseRegion& region;
        // The query box is x, y, width, height; "inside" asks whether the region lies within the
        // box, not the reverse.
        RegionRect q;
        bool intersects, inside;
    } cases[] = {
        {"rect touching", rect, {30, 20, 5, 5}, true, false},
        {"rect apart", rect, {31, 10, 5, 5}, false, false},
        {"rect covered exactly", rect, {10, 10, 20, 10}, true, true},
        {"round: box in the cut corner", round, {0, 0, 1, 1}, false, false},
        {"round: box over the band", round, {8, -3, 4, 4}, true, false},
        {"round covered", round, {-1, -1, 22, 22}, true, true},
        {"circle: box left of the centre", circle, {35, 45, 6, 10}, true, false},
        {"circle: box at the corner diagonal", circle, {58, 58, 5, 5}, false, false},
        {"circle: box near the corner diagonal", circle, {56, 56, 5, 5}, true, false},
        {"circle covered", circle, {40, 40, 20, 20}, true, true},
        {"triangle: box over a corner", triangle, {-2, -2, 3, 3}, true, false},
        {"triangle: box holding a rectangle corner", triangle, {2, 2, 10, 10}, true, false},
        {"triangle covered", triangle, {0, 0, 10, 10}, true, true},
        {"line crossing a box", line, {40, -5, 10, 10}, true, false},
        {"line inside a box crosses no edge", line, {-5, -5, 110, 10}, false, true},
        {"line ending on an edge counts", line, {0, 0, 50, 10}, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.region.intersects(c.q), c.intersects) << c.what;
        EXPECT_EQ(c.region.isInside(c.q), c.inside) << c.what;
    }
    EXPECT_TRUE(segmentsCross({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_TRUE(segmentsCross({0, 0}, {10, 0}, {10, -5}, {10, 5}));  // an end on the line
    EXPECT_FALSE(segmentsCross({0, 0}, {10, 0}, {11, -5}, {11, 5}));
    // These two share x 5 to 10, but overlap along one line is not counted as a crossing.
    EXPECT_FALSE(segmentsCross({0, 0}, {10, 0}, {5, 0}, {15, 0}));  // collinear
}

// A1000 has a description and dates for the tooltips; B20 has neither, which exercises the form
// with the id alone.
struct Activities {
    Activity a{"A1000", schedule::Day};
    Activity b{"B20", schedule::Day};
    Activities()
    {
        a.setDescription("Foundations");
        a.setCurrentStart(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 4)));
        a.setCurrentFinish(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 9)));
    }
};

// The bar covers x 100 to 120 and y 24 to 36. The start handle (x 96 to 104) and finish handle (x
// 116 to 124) each overlap one end of it by 4 units and have the smaller z.
MR_BarchartActivity barOf(const Activity& activity)
{
    return MR_BarchartActivity(nullptr, &activity, 100, 30, MR_Rectangle(96, 26, 8, 8, 120),
                               MR_Rectangle(116, 26, 8, 8, 120), MR_Rectangle(100, 24, 20, 12, 150),
                               150);
}

// contains, isInside and intersects record the part they found, even on a const region, and
// hitPart and getTooltip answer from that record. Each group below therefore depends on the query
// just before it.
TEST(MouseRegionCompounds, BarPartsTooltipsAndClones)
{
    Activities m;
    const MR_BarchartActivity bar = barOf(m.a);
    // x 118 lies in both the bar and the finish handle; the handle wins.
    EXPECT_TRUE(bar.contains(118, 30));
    EXPECT_EQ(bar.hitPart(), MR_BarchartActivity::FinishHandle);
    EXPECT_TRUE(bar.getTooltip().StartsWith("A1000 Finish: "));
    EXPECT_TRUE(bar.contains(98, 30));
    EXPECT_EQ(bar.hitPart(), MR_BarchartActivity::StartHandle);
    EXPECT_TRUE(bar.getTooltip().StartsWith("A1000 Start: "));
    EXPECT_TRUE(bar.contains(110, 25));
    EXPECT_EQ(bar.hitPart(), MR_BarchartActivity::Bar);
    EXPECT_EQ(bar.getTooltip(), "A1000 - Foundations");
    // A miss clears the record, so the part from the previous hit does not linger.
    EXPECT_FALSE(bar.contains(110, 40));
    EXPECT_EQ(bar.hitPart(), 0);
    EXPECT_EQ(barOf(m.b).getTooltip(), "B20");

    // A clone keeps the part hit and owns copies of the handles.
    EXPECT_TRUE(bar.contains(118, 30));
    std::unique_ptr<MouseRegion> copy = bar.clone();
    EXPECT_EQ(copy->hitPart(), MR_BarchartActivity::FinishHandle);
    // The cast holds because the clone has the bar's own type.
    EXPECT_NE(&static_cast<MR_BarchartActivity&>(*copy).finishHandle(), &bar.finishHandle());

    // The box reaches from (90, 20) to (130, 40) and so encloses both handles and the bar, which
    // is reported as Whole rather than as one part.
    EXPECT_TRUE(bar.isInside({90, 20, 40, 20}));
    EXPECT_EQ(bar.hitPart(), MR_BarchartActivity::Whole);
    EXPECT_TRUE(bar.intersects({115, 30, 2, 2}));
    EXPECT_EQ(bar.hitPart(), MR_BarchartActivity::FinishHandle);

    // A start milestone's finish handle lies on its start: never hit.
    m.b.setType(Activity::StartMilestone);
    // The same point that hit the finish handle of A1000 falls through to the bar here.
    const MR_BarchartActivity milestone = barOf(m.b);
    EXPECT_TRUE(milestone.contains(118, 30));
    EXPECT_EQ(milestone.hitPart(), MR_BarchartActivity::Bar);
}

TEST(MouseRegionCompounds, NodesRelationshipsAndTableRegions)
{
    Activities m;
    // Parts are keyed 1 for the body, 2 for the start handle and 3 for the finish handle. The
    // constructor takes them out of the map and leaves it empty, so each node needs a freshly
    // filled one.
    auto nodeOf = [](const Activity& activity) {
        MR_NetworkActivity::Parts parts;
        parts[1] = std::make_unique<MR_Rectangle>(0, 0, 100, 40, 0);
        parts[2] = std::make_unique<MR_Rectangle>(-5, 15, 10, 10, 0);
        parts[3] = std::make_unique<MR_Rectangle>(95, 15, 10, 10, 0);
        auto node = std::make_unique<MR_NetworkActivity>(nullptr, &activity, 0, 20, parts, 150);
        EXPECT_TRUE(parts.empty());
        return node;
    };
    auto node = nodeOf(m.a);
    EXPECT_TRUE(node->contains(2, 20));  // equal depths: the body comes before the handle
    EXPECT_EQ(node->hitPart(), MR_NetworkActivity::Body);
    EXPECT_EQ(node->getTooltip(), "Activity A1000 - Foundations");
    EXPECT_TRUE(node->contains(-3, 20));
    EXPECT_EQ(node->hitPart(), MR_NetworkActivity::StartHandle);
    EXPECT_EQ(nodeOf(m.b)->getTooltip(), "Activity B20");
    m.b.setType(Activity::FinishMilestone);
    auto milestone = nodeOf(m.b);
    // x -3 lies in the start handle alone, which a finish milestone does not offer, so nothing is
    // hit.
    EXPECT_FALSE(milestone->contains(-3, 20));
    EXPECT_TRUE(milestone->isInside({-1, -1, 200, 200}));  // the start handle does not count
    EXPECT_EQ(milestone->hitPart(), MR_NetworkActivity::Whole);

    // Where parts overlap, the one drawn on top is hit: the end boxes lie
    // over the ends of the bar (z 122 and 124 before the bar's 155), unless
    // the node is so short that its bar is raised over them (z 117). The
    // bar runs from x 0 to 100 at y 17 to 23; the boxes are 10 wide about
    // its ends, from y 10 to 30.
    const struct {
        double barZ;
        double x, y;
        int part;
    } overlaps[] = {
        {155, 2, 20, MR_NetworkActivity::StartHandle},  // on the bar's start
        {155, 98, 20, MR_NetworkActivity::FinishHandle},
        {155, 50, 20, MR_NetworkActivity::Body},
        {155, -3, 20, MR_NetworkActivity::StartHandle},  // the box alone
        {117, 2, 20, MR_NetworkActivity::Body},
        {117, 98, 20, MR_NetworkActivity::Body},
        {117, 103, 20, MR_NetworkActivity::FinishHandle},
        {155, 50, 26, 0},  // below the bar, clear of the boxes
    };
    // A box of no size at the same point must agree with contains. The part is checked after each
    // call because each call records it anew; 0 stands for a miss.
    for (const auto& c : overlaps) {
        MR_NetworkActivity::Parts parts;
        parts[1] = std::make_unique<MR_Rectangle>(0, 17, 100, 6, c.barZ);
        parts[2] = std::make_unique<MR_Rectangle>(-5, 10, 10, 20, 122);
        parts[3] = std::make_unique<MR_Rectangle>(95, 10, 10, 20, 124);
        const MR_NetworkActivity placed(nullptr, &m.a, 0, 20, parts, 150);
        EXPECT_EQ(placed.contains(c.x, c.y), c.part != 0) << c.barZ << " " << c.x;
        EXPECT_EQ(placed.hitPart(), c.part) << c.barZ << " " << c.x;
        EXPECT_EQ(placed.intersects({c.x, c.y, 0, 0}), c.part != 0) << c.barZ << " " << c.x;
        EXPECT_EQ(placed.hitPart(), c.part) << c.barZ << " " << c.x;
    }

    // Without any points there is nothing to hit, and nothing that could lie outside a box either,
    // so isInside is true even for one far away.
    const MR_Relationship none(&m.a, &m.b, Relationship::FinishToStart, {}, 180);
    EXPECT_FALSE(none.contains(0, 0));
    EXPECT_TRUE(none.isInside({1000, 1000, 1, 1}));
    EXPECT_EQ(none.getTooltip(), "A1000 to B20 (Finish to Start)");

    // The grip reaches from x 48 to 52 over the header's right edge. At x 49 both match, and the
    // grip with z 5 comes before the header with z 10.
    MR_CLCHeader header(Column(ColumnKind::Id), MR_Rectangle(0, 0, 50, 20, 10),
                        MR_Rectangle(48, 0, 4, 20, 5), 5);
    EXPECT_TRUE(header.contains(49, 5));
    EXPECT_EQ(header.hitPart(), MR_CLCHeader::Grip);
    EXPECT_EQ(header.clone()->hitPart(), 0);  // table copies start unhit
    MR_CLCCell cell(&m.a, Column(ColumnKind::Id), MR_Rectangle(0, 0, 50, 20, 10), 10);
    cell.setTooltip("The whole text");
    EXPECT_TRUE(cell.contains(50, 20));
    EXPECT_EQ(cell.hitPart(), 1);
    // The copy drops the hit but keeps the tooltip that was set.
    EXPECT_EQ(cell.clone()->hitPart(), 0);
    EXPECT_EQ(cell.clone()->getTooltip(), "The whole text");

    // The path pairs each code with its value, outermost first: the tooltip joins the values,
    // while getCodeValues looks them up by code.
    const MR_NetworkCodeHeading heading(0, 0, 10, 10, 530, {{"Area", "North"}, {"Phase", "Make"}});
    EXPECT_EQ(heading.getTooltip(), "North > Make");
    EXPECT_EQ(heading.getCodeValues().at("Phase"), "Make");
    EXPECT_EQ(MR_DataDate(0, 0, 3, 10, 410).getTooltip(), "Proposed Data Date");
    EXPECT_EQ(MR_NetworkLooseImage(0, 0, 5, 5, 400, 7, true).getTooltip(), "");
    EXPECT_EQ(MR_BalloonNoteButton::labelOf(0x4000), "Skip");
    EXPECT_EQ(MR_BalloonNoteButton::labelOf(0x10000), "Stop");
    // A value with no label gives an empty string.
    EXPECT_EQ(MR_BalloonNoteButton::labelOf(0x8000), "");
}

TEST(MouseRegionList, SearchesInListOrder)
{
    // An empty list answers with null or an empty result, and adding null is refused with false.
    MouseRegionList list;
    EXPECT_EQ(list.find(0, 0), nullptr);
    EXPECT_TRUE(list.findAll(0, 0).empty());
    EXPECT_TRUE(list.findAllInside({0, 0, 1, 1}).empty());
    EXPECT_TRUE(list.findAllIntersecting({0, 0, 1, 1}).empty());
    EXPECT_FALSE(list.add(nullptr));

    // Added out of z order: a cell (z 10) above a bar-like rectangle
    // (150), and two rectangles of equal z.
    Activities m;
    list.add(std::make_unique<MR_Rectangle>(0, 0, 100, 100, 150));
    list.add(std::make_unique<MR_CLCCell>(&m.a, Column(ColumnKind::Id),
                                          MR_Rectangle(0, 0, 50, 50, 10), 10));
    auto first = std::make_unique<MR_Rectangle>(0, 0, 30, 30, 120);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. The list then
    // owns the region, so the pointer is good only until the reset below.
    const MouseRegion* firstOfEqual = first.get();
    list.add(std::move(first));
    list.add(std::make_unique<MR_Rectangle>(0, 0, 30, 30, 120));
    EXPECT_FALSE(list.isSorted());
    // The searches go by list order, so the list has to be sorted after adding: 150, 10, 120, 120
    // becomes 10, 120, 120, 150.
    list.sort();
    EXPECT_TRUE(list.isSorted());

    EXPECT_EQ(list.find(10, 10)->kind(), MouseRegion::TableCell);
    // The kind filter passes over the cell in front. Of the two rectangles at z 120 the one added
    // first is found, so sorting must keep equal z in order of adding.
    EXPECT_EQ(list.find(10, 10, MouseRegion::Rectangle), firstOfEqual);
    EXPECT_EQ(list.findAll(10, 10).size(), 4u);
    EXPECT_EQ(list.findAll(60, 60).size(), 1u);
    // Only the two 30-unit rectangles fit in 40 by 40; the cell needs 50.
    EXPECT_EQ(list.findAllInside({0, 0, 40, 40}).size(), 2u);
    // Three regions fit in this box, and the filter leaves the cell.
    EXPECT_EQ(list.findAllInside({0, 0, 60, 60}, MouseRegion::TableCell).size(), 1u);
    EXPECT_EQ(list.findAllIntersecting({90, 90, 50, 50}).size(), 1u);
    list.reset();
    EXPECT_TRUE(list.empty());
    // Reset also drops the sorted state, so a refilled list has to be sorted again.
    EXPECT_FALSE(list.isSorted());
}

}  // namespace

}  // namespace mouseregionstest
