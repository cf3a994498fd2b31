// A dozen scheduled activities (every relationship type, milestones, a
// hammock, a finished and a started task, a baseline to compare with and a
// rolled-up code group) painted through the row and relationship passes:
// the queued operations land where the day arithmetic puts them, the
// regions answer hit tests, and the picture is left in the artifact folder.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "canvas.h"
#include "scheduledfixture.h"
#include "testenv.h"

namespace barchartpainttest {

using charttest::day;

namespace {

const RenderColour kCritical{213, 95, 74, 255};
const RenderColour kBarGreen{174, 250, 0, 255};
const RenderColour kCompletedBlue{0, 174, 250, 255};
const RenderColour kHammockOrange{255, 174, 0, 255};

bool operator==(const RenderColour& a, const RenderColour& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

class BarChartPaint : public charttest::ScheduledFixture {
protected:
    void SetUp() override
    {
        ActivityCode phase("Phase");
        phase.setValues({"X"});
        schedule().addActivityCode(phase);
        layout().syncCodeOptions();

        task("S0", 0, Activity::StartMilestone);
        task("A", 3);
        task("B", 2);
        task("C", 2);
        task("D", 1);
        task("E", 2);
        task("M", 0, Activity::FinishMilestone);
        task("H", 0, Activity::Hammock);
        task("F", 3);
        task("G", 2);
        task("X1", 1);
        task("X2", 2);
        link("S0", "A", Relationship::StartToStart);
        link("A", "B");
        link("A", "C", Relationship::StartToStart, 1);
        link("B", "D", Relationship::FinishToFinish);
        link("C", "E", Relationship::StartToFinish);
        link("D", "M", Relationship::FinishToFinish);
        link("A", "H", Relationship::StartToStart);
        link("D", "H", Relationship::FinishToFinish);
        link("X1", "X2");

        Activity started = *schedule().findActivity("F");
        started.setActualStart(day(2024, 1, 1));
        ASSERT_TRUE(started.setRemainingDuration({2, schedule::Day}));
        ASSERT_TRUE(schedule().updateActivity(started));
        Activity finished = *schedule().findActivity("G");
        finished.setActualStart(day(2024, 1, 1));
        finished.setActualFinish(day(2024, 1, 3));
        ASSERT_TRUE(schedule().updateActivity(finished));

        for (const char* id : {"S0", "A", "B", "C", "D", "E", "M", "H", "F", "G"})
            schedule().setCodeValue(id, "Phase", noneCodeValue);
        schedule().setCodeValue("X1", "Phase", "X");
        schedule().setCodeValue("X2", "Phase", "X");
        layout().collapseGroup({{"Phase", "X"}});

        ASSERT_TRUE(schedule().schedule(day(2024, 1, 1)));
        // The baseline is the schedule as it stands; then A grows a day.
        layout().setTrackNewest(false);
        baseline = project.createChildOfShown("Baseline");
        ASSERT_TRUE(baseline);
        ASSERT_TRUE(layout().addComparison(baseline));
        layout().syncComparisonBars();
        Activity longer = *schedule().findActivity("A");
        longer.setDuration({4, schedule::Day});
        longer.setAtCompletionDuration({4, schedule::Day});
        ASSERT_TRUE(longer.setRemainingDuration({4, schedule::Day}));
        ASSERT_TRUE(schedule().updateActivity(longer));
        scheduleAndOrganize();
    }

    // The centre bars queued at the row's key band (own storepoint first,
    // so band 1), or at its comparison band.
    std::vector<const RO_ActivityBar*> barsOf(const char* id, int band = 1)
    {
        const OrganizedBarActivity* row = rowOf(id);
        std::vector<const RO_ActivityBar*> out;
        for (const RO_ActivityBar* bar : queued<RO_ActivityBar>()) {
            const int top = static_cast<int>(row->top) + band * 18 - bar->height() / 2 - 9;
            if (bar->layer() == 151 && bar->y() == top && bar->height() == 10)
                out.push_back(bar);
        }
        return out;
    }

    StorepointPtr baseline;
};

TEST_F(BarChartPaint, RowsRelationshipsAndRegions)
{
    Activity* a = schedule().findActivity("A");
    ASSERT_EQ(a->currentStart(), day(2024, 1, 1));
    ASSERT_EQ(a->currentFinish(), day(2024, 1, 5));
    ASSERT_EQ(rowOf("A")->height, 36.0);  // two storepoints, 18 each

    charttest::Canvas canvas(420, 480);
    cairo_t* cr = canvas.context();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    paint(cr, {0, 0}, {420, 480});

    // A: four days from x 42 in the own band, critical; three days in the
    // baseline band in the baseline's comparison colours.
    auto ownA = barsOf("A");
    ASSERT_EQ(ownA.size(), 1u);
    EXPECT_EQ(ownA[0]->x(), 41);  // the remaining part starts a unit early
    EXPECT_EQ(ownA[0]->width(), 6 * 4 + 2);
    ASSERT_TRUE(ownA[0]->bodyColour());
    EXPECT_TRUE(*ownA[0]->bodyColour() == kCritical);
    auto baseA = barsOf("A", 2);
    ASSERT_EQ(baseA.size(), 1u);
    EXPECT_EQ(baseA[0]->x(), 42);
    EXPECT_EQ(baseA[0]->width(), 6 * 3 + 1);

    // C runs with float: the plain bar colour.
    auto ownC = barsOf("C");
    ASSERT_EQ(ownC.size(), 1u);
    EXPECT_TRUE(*ownC[0]->bodyColour() == kBarGreen);
    EXPECT_TRUE(*barsOf("H")[0]->bodyColour() == kHammockOrange);

    // G is finished: only the completed part, 1 to 3 Jan, in the completed
    // style (4 high is not the case here: the style's own height, 10).
    auto ownG = barsOf("G");
    ASSERT_EQ(ownG.size(), 1u);
    EXPECT_TRUE(*ownG[0]->bodyColour() == kCompletedBlue);
    EXPECT_EQ(ownG[0]->x(), 42);
    EXPECT_EQ(ownG[0]->width(), 6 * 2 + 1);
    // F is started: the completed part, then the remaining part over it.
    auto ownF = barsOf("F");
    ASSERT_EQ(ownF.size(), 2u);
    EXPECT_TRUE(*ownF[0]->bodyColour() == kCompletedBlue);
    EXPECT_FALSE(*ownF[1]->bodyColour() == kCompletedBlue);

    // The start milestone's triangle is centred on its date; its empty right
    // symbol is lowered above it.
    const int s0Top = static_cast<int>(rowOf("S0")->top);
    int leftSymbols = 0, lowered = 0;
    for (const RO_ActivityEndpoint* e : queued<RO_ActivityEndpoint>()) {
        if (e->y() + e->height() / 2 != s0Top + 9)
            continue;
        if (e->layer() == 120 && e->width() == 13) {
            EXPECT_EQ(e->x(), 42 - 6);
            ++leftSymbols;
        }
        if (e->layer() == 118)
            ++lowered;
    }
    EXPECT_EQ(leftSymbols, 1);
    EXPECT_EQ(lowered, 1);

    // Labels: A's description right of its finish, in the key band; none
    // for the rows rolled up into the group.
    bool labelA = false;
    for (const RO_Text* t : queued<RO_Text>()) {
        EXPECT_NE(t->text().rfind("Work X", 0), 0u) << t->text();
        if (t->text() == "Work A") {
            labelA = true;
            EXPECT_EQ(t->x(), charttest::ScheduledFixture::dev(a->currentFinish()) + 5);
            EXPECT_EQ(t->layer(), 130);
        }
    }
    EXPECT_TRUE(labelA);

    // The rolled-up group: X1 (1 Jan) and X2 (2 to 3 Jan) make one summary
    // bar, 10 high, in each band, over the members' own bars.
    const Organization& org = project.barOrganization();
    const auto& root = static_cast<const OrganizedActivityCodeValue&>(*org.items().front());
    const OrganizedActivityCodeValue* group = nullptr;
    for (const auto& child : root.children())
        if (child->getValueName() == "X")
            group = child.get();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->rolledUp);
    const int summaryTop = static_cast<int>(group->top + group->headingHeight);
    std::vector<const RO_ActivityBar*> summary;
    for (const RO_ActivityBar* bar : queued<RO_ActivityBar>())
        if (bar->layer() == 150 && bar->height() == 10)
            summary.push_back(bar);
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0]->y(), summaryTop + 9 - 5);
    EXPECT_EQ(summary[1]->y(), summaryTop + 18 + 9 - 5);
    EXPECT_EQ(summary[0]->x(), 42);
    EXPECT_EQ(summary[0]->width(), 6 * 3 + 1);
    // The members' own bars, without labels, lie in the summary row.
    EXPECT_EQ(rowOf("X2")->top, summaryTop);
    EXPECT_EQ(barsOf("X2").size(), 2u);

    // Every relationship between rows of their own has a line, an
    // arrowhead and a region; X1 -> X2 is inside the group.
    const auto lines = registered<MR_Relationship>();
    EXPECT_EQ(lines.size(), 8u);
    EXPECT_EQ(queued<RO_Triangle>().size(), 8u);
    for (const RO_Line* line : queued<RO_Line>())
        EXPECT_TRUE(line->layer() >= 340 && line->layer() <= 342) << line->layer();
    // A -> B is finish to start and driving between critical activities:
    // the critical layer, down A's finish into B's row.
    const MR_Relationship* ab = nullptr;
    for (const MR_Relationship* r : lines)
        if (r->predecessor() == a && r->successor()->getId() == "B")
            ab = r;
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->getZ(), 340);
    const double yA = rowOf("A")->top + 9;
    const double yB = rowOf("B")->top + 9;
    ASSERT_EQ(ab->lines().size(), 2u);
    EXPECT_EQ(ab->lines()[1].from().x, 66);
    EXPECT_EQ(ab->lines()[1].from().y, yA);
    EXPECT_EQ(ab->lines()[1].to().x, 66);
    EXPECT_EQ(ab->lines()[1].to().y, yB);

    // One bar region per row of the own storepoint, the rolled-up rows too;
    // the bar wins over the lines that end on it, the handles over the bar.
    EXPECT_EQ(registered<MR_BarchartActivity>().size(), 12u);
    regions.sort();
    const MouseRegion* hit = regions.find(50, rowOf("A")->top + 9);
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->kind(), MouseRegion::BarchartActivity);
    EXPECT_EQ(static_cast<const MR_BarchartActivity*>(hit)->activity(), a);
    EXPECT_EQ(hit->hitPart(), MR_BarchartActivity::Bar);
    EXPECT_EQ(regions.find(66, rowOf("A")->top + 9)->hitPart(), MR_BarchartActivity::FinishHandle);

    const int drawn = visualizer.flushRenderQueue(cr);
    EXPECT_GT(drawn, 60);
    const std::string path = qvtest::artifactDir() + "/chart_barchart_rows.png";
    ASSERT_EQ(cairo_surface_write_to_png(canvas.surface(), path.c_str()), CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(path));

    // Pixels: inside A's own bar the critical body; right of it (past its
    // label) nothing.
    const int barY = static_cast<int>(rowOf("A")->top) + 9;
    EXPECT_EQ(canvas.pixel(50, barY), 0xFFD55F4Au);
    EXPECT_EQ(canvas.pixel(400, barY), 0xFFFFFFFFu);
}

}  // namespace

}  // namespace barchartpainttest
