// Where the bar renderer, the relationship lines and the rolled-up summary
// put their shapes, worked by hand: 1 Jan 2024 (a Monday) is at x 42 and
// each day is 6 units wide.
#include <vector>

#include <gtest/gtest.h>

#include "layout/fontdescription.h"
#include "logcapture.h"
#include "render/textmeasure.h"
#include "scheduledfixture.h"

namespace barchartgeometrytest {

using charttest::day;

namespace {

class BarGeometry : public charttest::ScheduledFixture {};

TEST_F(BarGeometry, BandsFollowTheComparisonListOrder)
{
    task("A", 3);
    task("B", 2);
    link("A", "B");
    ASSERT_TRUE(schedule().schedule(day(2024, 1, 1)));
    layout().setTrackNewest(false);
    const StorepointPtr before = project.createChildOfShown("Before");
    const StorepointPtr after = project.createChildOfShown("After");
    const StorepointPtr own = layout().getStorepoint();
    layout().setComparisons({Comparison(before, wxColour(200, 0, 0), "Before"),
                             Comparison(own, wxColour(0, 0, 0), "Own"),
                             Comparison(after, wxColour(0, 0, 200), "After")},
                            own);
    layout().syncComparisonBars();
    ASSERT_EQ(layout().keyComparisonIndex(), 2u);
    scheduleAndOrganize();
    const OrganizedBarActivity* a = rowOf("A");
    ASSERT_EQ(a->height, 54.0);

    paint(nullptr, {0, 0}, {600, 400});
    // 10-high bars centred in bands of 18: the own one in the middle band.
    std::vector<int> tops;
    for (const RO_ActivityBar* bar : queued<RO_ActivityBar>())
        if (bar->x() <= 42 && bar->x() >= 41)
            tops.push_back(bar->y() - static_cast<int>(a->top));
    EXPECT_EQ(tops, (std::vector<int>{4, 22, 40}));
    // The hit region and the line to B sit on the own band's centre line.
    const auto bars = registered<MR_BarchartActivity>();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(static_cast<const MR_Rectangle&>(bars[0]->bar()).y(), a->top + 22);
    EXPECT_EQ(static_cast<const MR_Rectangle&>(bars[0]->startHandle()).y(), a->top + 27 - 4);
    const auto lines = registered<MR_Relationship>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->lines().front().from().y, a->top + 27);
    EXPECT_EQ(lines[0]->lines().back().to().y, rowOf("B")->top + 27);
}

class RelationshipLines : public charttest::ScheduledFixture {
protected:
    RelationshipLines()
    {
        p = addActivity("P", day(2024, 1, 1), day(2024, 1, 4));       // x 42 .. 60
        later = addActivity("L", day(2024, 1, 4), day(2024, 1, 6));   // x 60 .. 72
        inside = addActivity("I", day(2024, 1, 2), day(2024, 1, 3));  // x 48 .. 54
        style = std::make_shared<BarDrawingInfo>(*layout().bar("Bar Activity"));
        BarEndpointInfo end(BarFillKind::Vector);
        end.setSize({12, 12});
        style->setLeftEndpoint(end);
        layout().setCriticalRelationships(false);
    }

    OrganizedBarRelationship line(Activity* s, Relationship::Type type, double y1, double y2)
    {
        Relationship r(p, s);
        r.setType(type);
        OrganizedBarRelationship item;
        item.setRelationship(r);
        item.predecessorTop = y1;
        item.successorTop = y2;
        item.predecessorHeight = 18;
        item.successorHeight = 18;
        item.barStyle = style;
        return item;
    }

    Activity *p, *later, *inside;
    std::shared_ptr<BarDrawingInfo> style;
};

TEST_F(RelationshipLines, RoutesAndArrowheads)
{
    using Segment = std::vector<double>;  // x1, y1, x2, y2
    struct Case {
        const char* what;
        Activity* successor;
        Relationship::Type type;
        double y1, y2;
        std::vector<Segment> legs;
        double tipY, baseY;
        double tipX;
    };
    // clang-format off
    const Case cases[] = {
        // Finish to start, the successor later and below: along the
        // predecessor's centre line, then down onto the successor's symbol.
        {"FS below", later, Relationship::FinishToStart, 0, 36,
         {{60, 9, 60, 9}, {60, 9, 60, 45}}, 36 + 9 - 6, 36 - 5 + 9 - 6, 60},
        // Start to start, later and below: round the predecessor's row by
        // its bottom edge, never across its bar.
        {"SS below", later, Relationship::StartToStart, 0, 36,
         {{42, 9, 42, 18}, {42, 18, 60, 18}, {60, 18, 60, 45}}, 39, 34, 60},
        // Finish to start into an overlapping successor: the same way round.
        {"FS overlap", inside, Relationship::FinishToStart, 0, 36,
         {{60, 9, 60, 18}, {60, 18, 48, 18}, {48, 18, 48, 45}}, 39, 34, 48},
        // A successor above: the arrowhead points up at its symbol's bottom.
        {"FS above", later, Relationship::FinishToStart, 36, 0,
         {{60, 45, 60, 45}, {60, 45, 60, 9}}, 0 - 1 + 9 + 6, 0 + 4 + 9 + 6, 60},
        {"SS above", later, Relationship::StartToStart, 36, 0,
         {{42, 45, 42, 36}, {42, 36, 60, 36}, {60, 36, 60, 9}}, 14, 19, 60},
    };
    // clang-format on
    const Comparison& key = layout().keyComparison();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        visualizer.renderQueue().clear();
        regions.reset();
        const OrganizedBarRelationship item = line(c.successor, c.type, c.y1, c.y2);
        ASSERT_TRUE(visualizer.renderBarchartRelationship(nullptr, item, true, key, 1, 1, &regions,
                                                          {0, 0}, {600, 400}));
        std::vector<Segment> legs;
        for (const RO_Line* l : queued<RO_Line>()) {
            legs.push_back({l->x1(), l->y1(), l->x2(), l->y2()});
            EXPECT_EQ(l->layer(), 341);
        }
        EXPECT_EQ(legs, c.legs);
        const auto triangles = queued<RO_Triangle>();
        ASSERT_EQ(triangles.size(), 1u);
        EXPECT_EQ(triangles[0]->point(0), wxRealPoint(c.tipX, c.tipY));
        EXPECT_EQ(triangles[0]->point(1), wxRealPoint(c.tipX - 3, c.baseY));
        EXPECT_EQ(triangles[0]->point(2), wxRealPoint(c.tipX + 3, c.baseY));
        const auto lines = registered<MR_Relationship>();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->lines().size(), c.legs.size());
        EXPECT_TRUE(lines[0]->contains(c.legs.back()[0] + 1.5, c.legs.back()[3]));
    }
}

TEST_F(RelationshipLines, ArrowheadOutlineAndSymbolFallback)
{
    // The default relationship pen is black: an outline darker still stays
    // at 0. A brighter pen loses 80 per channel.
    view.resources.barRelationshipPen.colour = wxColour(50, 120, 200);
    style->setLeftEndpoint(BarEndpointInfo(BarFillKind::None));
    OrganizedBarRelationship item = line(later, Relationship::FinishToStart, 0, 36);
    ASSERT_TRUE(visualizer.renderBarchartRelationship(
        nullptr, item, false, layout().keyComparison(), 1, 1, &regions, {0, 0}, {600, 400}));
    const auto triangles = queued<RO_Triangle>();
    ASSERT_EQ(triangles.size(), 1u);
    // No symbol: the arrowhead touches the 10-high centre bar.
    EXPECT_EQ(triangles[0]->point(0), wxRealPoint(60, 36 + 9 - 5));
    EXPECT_EQ(triangles[0]->layer(), 342);
    const auto lines = queued<RO_Line>();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]->pen().colour.blue, 200);

    // Wholly left of the visible area: nothing at all.
    visualizer.renderQueue().clear();
    regions.reset();
    EXPECT_FALSE(visualizer.renderBarchartRelationship(
        nullptr, item, false, layout().keyComparison(), 1, 1, &regions, {100, 0}, {600, 400}));
    EXPECT_TRUE(visualizer.renderQueue().empty());
    EXPECT_TRUE(regions.empty());
}

class RolledUpSummary : public charttest::ScheduledFixture {
protected:
    void SetUp() override
    {
        ActivityCode phase("Phase");
        phase.setValues({"X", "Y"});
        schedule().addActivityCode(phase);
        layout().syncCodeOptions();
        // X: K1 on Monday, K2 on Thursday (two days' lag): two runs.
        task("K1", 1);
        task("K2", 1);
        link("K1", "K2", Relationship::FinishToStart, 2);
        // Y: W works Friday, Monday and Tuesday after R: one run over the
        // weekend, and critical, as it ends the project.
        task("R", 4);
        task("W", 3);
        link("R", "W");
        for (const char* id : {"K1", "K2"})
            schedule().setCodeValue(id, "Phase", "X");
        schedule().setCodeValue("W", "Phase", "Y");
        schedule().setCodeValue("R", "Phase", noneCodeValue);
        layout().collapseGroup({{"Phase", "X"}});
        layout().collapseGroup({{"Phase", "Y"}});
        scheduleAndOrganize();
    }

    const OrganizedActivityCodeValue& group(const char* value)
    {
        const auto& root =
            static_cast<const OrganizedActivityCodeValue&>(*project.barOrganization().items()[0]);
        for (const auto& child : root.children())
            if (child->getValueName() == value)
                return *child;
        throw std::runtime_error("no group");
    }

    // (x, width, height) of the summary bars.
    std::vector<std::vector<int>> summaryBars()
    {
        std::vector<std::vector<int>> out;
        for (const RO_ActivityBar* bar : queued<RO_ActivityBar>())
            if (bar->layer() == 150)
                out.push_back({bar->x(), bar->width(), bar->height()});
        return out;
    }
};

TEST_F(RolledUpSummary, RunsOfWorkBecomeBars)
{
    const OrganizedActivityCodeValue& x = group("X");
    ASSERT_TRUE(x.rolledUp);
    ASSERT_TRUE(visualizer.renderRolledUpGroup(nullptr, x, 0, 600));
    EXPECT_EQ(summaryBars(), (std::vector<std::vector<int>>{{42, 7, 10}, {60, 7, 10}}));
    const int yTop = static_cast<int>(x.top + x.headingHeight) + 9 - 5;
    EXPECT_EQ(queued<RO_ActivityBar>()[0]->y(), yTop);

    // Friday to Tuesday in one bar; critical work again 4 high above it,
    // in the critical colour, and in the plain colour without it.
    for (bool colours : {true, false}) {
        SCOPED_TRACE(colours);
        layout().setCriticalTasks(colours);
        visualizer.renderQueue().clear();
        ASSERT_TRUE(visualizer.renderRolledUpGroup(nullptr, group("Y"), 0, 600));
        EXPECT_EQ(summaryBars(), (std::vector<std::vector<int>>{{66, 31, 10}, {66, 31, 4}}));
        const RenderColour body = *queued<RO_ActivityBar>()[1]->bodyColour();
        EXPECT_EQ(body.red, colours ? 213 : 174);
    }

    // Scrolled far right of the group's dates: nothing, yet success.
    visualizer.renderQueue().clear();
    EXPECT_TRUE(visualizer.renderRolledUpGroup(nullptr, x, 3000, 600));
    EXPECT_TRUE(visualizer.renderQueue().empty());
    // An expanded group draws no summary.
    layout().expandGroup({{"Phase", "X"}});
    ASSERT_TRUE(project.barOrganization().organize());
    EXPECT_FALSE(visualizer.renderRolledUpGroup(nullptr, group("X"), 0, 600));
}

TEST_F(RolledUpSummary, AMemberInAnotherUnitJoinsTheSummary)
{
    // Z1 counts in hours: all of Tuesday 2 Jan. Laid out in the days of
    // the group's first member, it fills the day between K1 and the lag.
    Activity hours("Z1", schedule::Hour);
    hours.setDuration({24, schedule::Hour});
    hours.setAtCompletionDuration({24, schedule::Hour});
    ASSERT_TRUE(hours.setRemainingDuration({24, schedule::Hour}));
    hours.setCurrentStart(day(2024, 1, 2));
    hours.setCurrentFinish(day(2024, 1, 3));
    ASSERT_TRUE(schedule().addActivity(hours));
    schedule().setCodeValue("Z1", "Phase", "X");
    ASSERT_TRUE(project.barOrganization().organize());
    qvtest::LogCapture log;
    ASSERT_TRUE(visualizer.renderRolledUpGroup(nullptr, group("X"), 0, 600));
    EXPECT_EQ(summaryBars(), (std::vector<std::vector<int>>{{42, 13, 10}, {60, 7, 10}}));
    EXPECT_EQ(log.count(google::GLOG_ERROR), 0u);
}

// The completed part of the summary counts its work days on the member's
// calendar, over the weekend: W works Friday 5, Monday 8 and Tuesday 9
// January (Friday to Tuesday is 31 wide). Under way with a day left,
// Friday and Monday are completed (25 wide); finished, all of it is.
// Counted as calendar days, three days from Friday ended on the Sunday
// and two on the Saturday, Friday alone (7 wide): a bar that showed less
// done than its activity.
TEST_F(RolledUpSummary, TheCompletedPartCountsWorkDaysOnTheCalendar)
{
    const struct {
        const char* what;
        bool finished;
        int completedWidth;
    } cases[] = {{"a day left", false, 25}, {"finished", true, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scheduleAndOrganize();
        Activity w = *schedule().findActivity("W");
        ASSERT_EQ(w.currentStart(), day(2024, 1, 5));
        ASSERT_EQ(w.currentFinish(), day(2024, 1, 10));
        w.setActualStart(day(2024, 1, 5));
        if (c.finished)
            w.setActualFinishAndStart(day(2024, 1, 10));
        else
            ASSERT_TRUE(w.setRemainingDuration({1, schedule::Day}));
        w.setAtCompletionDuration({3, schedule::Day});
        ASSERT_TRUE(schedule().updateActivity(w));
        ASSERT_TRUE(project.barOrganization().organize());
        layout().setCriticalTasks(false);
        visualizer.renderQueue().clear();
        ASSERT_TRUE(visualizer.renderRolledUpGroup(nullptr, group("Y"), 0, 600));
        // The work, the critical work, the completed part.
        const auto bars = summaryBars();
        ASSERT_EQ(bars.size(), 3u);
        EXPECT_EQ(bars[0], (std::vector<int>{66, 31, 10}));
        EXPECT_EQ(bars[2], (std::vector<int>{66, c.completedWidth, 4}));
    }
}

TEST_F(RolledUpSummary, WithoutACalendarWorkRunsThroughTheWeekend)
{
    // Scheduled in continuous time, W works Friday to Sunday.
    schedule().setDefaultCalendar(nullptr);
    scheduleAndOrganize();
    ASSERT_EQ(schedule().findActivity("W")->currentFinish(), day(2024, 1, 8));
    ASSERT_TRUE(visualizer.renderRolledUpGroup(nullptr, group("Y"), 0, 600));
    EXPECT_EQ(summaryBars(), (std::vector<std::vector<int>>{{66, 19, 10}, {66, 19, 4}}));
}

TEST_F(BarGeometry, AStartedBarWithoutACalendarSplitsInContinuousTime)
{
    // P follows Q after two days' lag: Thursday 4 to Monday 8 without a
    // calendar, over the weekend. Three of its four days are worked.
    schedule().setDefaultCalendar(nullptr);
    task("Q", 1);
    task("P", 4);
    link("Q", "P", Relationship::FinishToStart, 2);
    scheduleAndOrganize();
    Activity started = *schedule().findActivity("P");
    ASSERT_EQ(started.currentStart(), day(2024, 1, 4));
    ASSERT_EQ(started.currentFinish(), day(2024, 1, 8));
    started.setActualStart(day(2024, 1, 4));
    ASSERT_TRUE(started.setRemainingDuration({1, schedule::Day}));
    ASSERT_TRUE(schedule().updateActivity(started));
    ASSERT_TRUE(project.barOrganization().organize());

    paint(nullptr, {0, 0}, {600, 400});
    const double top = rowOf("P")->top;
    std::vector<std::vector<int>> bars;
    for (const RO_ActivityBar* bar : queued<RO_ActivityBar>())
        if (bar->layer() == 151 && bar->y() == static_cast<int>(top) + 9 - 5)
            bars.push_back({bar->x(), bar->width()});
    // Completed: Thursday to Sunday 7; remaining: Sunday, a unit early.
    EXPECT_EQ(bars, (std::vector<std::vector<int>>{{60, 19}, {77, 8}}));
}

}  // namespace

namespace {

TEST_F(BarGeometry, SelectedRowsAreLightenedOnScreenOnly)
{
    task("A", 3);
    layout().setCriticalTasks(false);
    scheduleAndOrganize();
    view.selected.insert(schedule().findActivity("A"));
    auto bodyOf = [&](bool highlight) {
        visualizer.renderQueue().clear();
        visualizer.renderItems(nullptr, regions, VisualizerView::BarChart, {0, 0}, {600, 400},
                               highlight);
        const auto bars = queued<RO_ActivityBar>();
        EXPECT_EQ(bars.size(), 1u);
        return bars.empty() ? RenderColour() : *bars[0]->bodyColour();
    };
    // (174, 250, 0) is hue 0.217, saturation 1, lightness 0.490; lightness
    // 0.490 + 0.15 x (1 - 0.490^3) = 0.623 gives about (196, 255, 62).
    const RenderColour selected = bodyOf(true);
    EXPECT_NEAR(selected.red, 196, 1);
    EXPECT_EQ(selected.green, 255);
    EXPECT_NEAR(selected.blue, 62, 1);
    // Printing draws the selected row as it is.
    const RenderColour printed = bodyOf(false);
    EXPECT_EQ(printed.red, 174);
    EXPECT_EQ(printed.blue, 0);
}

TEST_F(BarGeometry, LabelsOfAFinishMilestone)
{
    task("A", 3);
    task("M", 0, Activity::FinishMilestone)->setDescription(wxString());
    link("A", "M", Relationship::FinishToFinish);
    // The layout's own style: an identifier top left, the (empty)
    // description bottom right, nothing middle right.
    const auto style = layout().bar("Finish Milestone");
    style->setTopLeftText(BarTextInfo(BarLabelField::Id));
    style->setBottomRightText(BarTextInfo(BarLabelField::Description));
    style->setMiddleRightText(BarTextInfo(BarLabelField::None));
    scheduleAndOrganize();
    const Activity* m = schedule().findActivity("M");
    ASSERT_EQ(m->currentFinish(), day(2024, 1, 4));
    paint(nullptr, {0, 0}, {600, 400});

    std::vector<const RO_Text*> texts;
    for (const RO_Text* t : queued<RO_Text>())
        if (t->text() == "M")
            texts.push_back(t);
    ASSERT_EQ(texts.size(), 1u);  // and nothing for the empty description
    const wxSize extent = quelb::measureText("M", makeWxFont(BarTextInfo().font));
    // The right edge lies the 13-wide symbol and the gap left of the finish
    // (x 60), the row's top is the text's top.
    EXPECT_EQ(texts[0]->x() + extent.x, 60 - 13 - 5);
    EXPECT_EQ(texts[0]->y(), rowOf("M")->top);
    // Its backing, one unit larger all round, lies behind it.
    int backings = 0;
    for (const RO_Rectangle* r : queued<RO_Rectangle>())
        backings += r->layer() == 155;
    EXPECT_EQ(backings, 2);  // A's description and M's identifier
}

}  // namespace

}  // namespace barchartgeometrytest
