// Which rows and relationship lines a paint visits: rows 18 high from y 0,
// one per one-day task, scrolled to the middle of the chart.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "organize/networkorganization.h"
#include "scheduledfixture.h"

namespace rowpasstest {

using charttest::day;

namespace {

class RowPass : public charttest::ScheduledFixture {
protected:
    // T00 .. T39, one day each, unrelated unless a test links them.
    void addTasks(int count = 40)
    {
        for (int i = 0; i < count; ++i)
            task(id(i).c_str(), 1);
    }
    static std::string id(int i)
    {
        char text[8];
        std::snprintf(text, sizeof text, "T%02d", i);
        return text;
    }
    std::vector<wxString> ids(int first, int last)
    {
        std::vector<wxString> out;
        for (int i = first; i <= last; ++i)
            out.push_back(id(i));
        return out;
    }
};

TEST_F(RowPass, DrawsTheRowsThatMeetTheWindowOrTheBox)
{
    addTasks();
    scheduleAndOrganize();

    struct Case {
        const char* what;
        int top, height;               // the visible rows
        std::optional<double> boxTop;  // a box selection from there
        double boxHeight;
        int first, last;  // rows drawn
    };
    const Case cases[] = {
        // Row 9 ends at 180, the window's top: drawn. Row 15 starts at the
        // window's bottom edge (270): drawn; row 16 below it stops the pass.
        {"scrolled", 180, 90, std::nullopt, 0, 9, 15},
        {"top", 0, 40, std::nullopt, 0, 0, 2},
        // A box reaching below the window takes the pass down to its bottom.
        {"box below", 180, 90, 200.0, 200.0, 9, 22},
        // A box above the window draws the rows it covers too.
        {"box above", 180, 90, 20.0, 40.0, 1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.feedback = {};
        if (c.boxTop) {
            BoxSelectionFeedback box;
            box.view = &view;
            box.x = 0;
            box.y = *c.boxTop;
            box.width = 100;
            box.height = c.boxHeight;
            view.feedback.boxSelection = box;
        }
        regions.reset();
        visualizer.renderItems(nullptr, regions, VisualizerView::BarChart, {0, c.top},
                               {600, c.height}, true);
        EXPECT_EQ(drawnRows(), ids(c.first, c.last));
        visualizer.renderQueue().clear();
    }
}

TEST_F(RowPass, RelationshipsMeetTheWindowOrAreLeftOut)
{
    addTasks();
    link("T02", "T30");                                // spans the window
    link("T20", "T25");                                // wholly below it
    link("T05", "T11", Relationship::StartToStart);    // ends inside it
    link("T11", "T12", Relationship::FinishToFinish);  // inside it
    scheduleAndOrganize();

    regions.reset();
    visualizer.renderBarchartRelationships(nullptr, regions, VisualizerView::BarChart, {0, 180},
                                           {600, 90});
    std::vector<std::pair<wxString, wxString>> drawn;
    for (const MR_Relationship* r : registered<MR_Relationship>())
        drawn.emplace_back(r->predecessor()->getId(), r->successor()->getId());
    const std::vector<std::pair<wxString, wxString>> expected{
        {"T02", "T30"}, {"T05", "T11"}, {"T11", "T12"}};
    EXPECT_EQ(drawn, expected);

    // The network view and a layout without relationship lines draw none.
    visualizer.renderQueue().clear();
    regions.reset();
    visualizer.renderBarchartRelationships(nullptr, regions, VisualizerView::Network, {0, 180},
                                           {600, 90});
    layout().setShowRelationships(false);
    visualizer.renderBarchartRelationships(nullptr, regions, VisualizerView::BarChart, {0, 180},
                                           {600, 90});
    EXPECT_TRUE(regions.empty());
    EXPECT_TRUE(visualizer.renderQueue().empty());
}

TEST_F(RowPass, NonDrivingLinesOnlyWhenSwitchedOn)
{
    // B waits for the three-day A2; the line from the one-day A1 does not
    // drive it.
    task("A1", 1);
    task("A2", 3);
    task("B", 1);
    link("A1", "B");
    link("A2", "B");
    scheduleAndOrganize();

    auto lines = [&] {
        regions.reset();
        visualizer.renderQueue().clear();
        visualizer.renderBarchartRelationships(nullptr, regions, VisualizerView::BarChart, {0, 0},
                                               {600, 400});
        std::vector<std::pair<wxString, double>> out;
        for (const MR_Relationship* r : registered<MR_Relationship>())
            out.emplace_back(r->predecessor()->getId(), r->getZ());
        std::sort(out.begin(), out.end());
        return out;
    };
    layout().setShowNonDrivingRelationships(true);
    // The driving line is critical (340), the other one in the plain
    // relationship pen's layer.
    EXPECT_EQ(lines(), (std::vector<std::pair<wxString, double>>{{"A1", 342}, {"A2", 340}}));
    layout().setShowNonDrivingRelationships(false);
    EXPECT_EQ(lines(), (std::vector<std::pair<wxString, double>>{{"A2", 340}}));
    // Not critical any more: the driving layer.
    layout().setCriticalRelationships(false);
    EXPECT_EQ(lines(), (std::vector<std::pair<wxString, double>>{{"A2", 341}}));
}

TEST_F(RowPass, OtherViewTypesAndItemKindsDrawNothing)
{
    addTasks(3);
    scheduleAndOrganize();
    visualizer.renderItems(nullptr, regions, 7, {0, 0}, {600, 400}, true);
    EXPECT_TRUE(visualizer.renderQueue().empty());
    // A bar row handed over with the network organization has no renderer.
    EXPECT_EQ(visualizer.renderItem(nullptr, &regions, *rowOf("T00"), project.networkOrganization(),
                                    true, {0, 0}, {600, 400}, {}),
              0);
    EXPECT_EQ(visualizer.renderItem(nullptr, &regions, *rowOf("T00"), project.barOrganization(),
                                    true, {0, 0}, {600, 400}, {}),
              1);
    EXPECT_EQ(registered<MR_BarchartActivity>().size(), 1u);
}

}  // namespace

namespace {

TEST_F(RowPass, BandOfActivitiesWithoutANetworkLine)
{
    addTasks(3);
    view.type = VisualizerView::Network;
    view.zooms[VisualizerView::Network] = 0.5;
    auto bands = [&] {
        visualizer.renderQueue().clear();
        EXPECT_TRUE(project.networkOrganization().organize());
        visualizer.renderItems(nullptr, regions, VisualizerView::Network, {10, 0}, {400, 300},
                               true);
        std::vector<const RO_Rectangle*> out;
        for (const RO_Rectangle* r : queued<RO_Rectangle>())
            if (r->layer() == 652)
                out.push_back(r);
        return out;
    };
    // Every activity is given a line: no band.
    EXPECT_TRUE(bands().empty());

    // T01 has none (a stored 0): the band starts below the highest line
    // plus one, 40 x 0.5 each, and 5 lower; it runs to the window's bottom.
    layout().setNetworkLine("T01", 0);
    const auto band = bands();
    ASSERT_EQ(band.size(), 1u);
    const double line = project.networkOrganization().lineCount();
    const double y = (line + 1) * 20 + 5;
    EXPECT_EQ(band[0]->x(), 10);
    EXPECT_EQ(band[0]->y(), y);
    EXPECT_EQ(band[0]->width(), 400);
    EXPECT_EQ(band[0]->height(), 300 - y);
    // The caption and the separator lie in the band's own layer; the nodes
    // and their lines queue beside them.
    std::vector<const RO_Text*> texts;
    for (const RO_Text* t : queued<RO_Text>())
        if (t->layer() == 509)
            texts.push_back(t);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text(), "Line numbers unassigned");
    EXPECT_EQ(texts[0]->y(), y);
    std::size_t separators = 0;
    for (const RO_Line* l : queued<RO_Line>())
        separators += l->layer() == 509 ? 1 : 0;
    EXPECT_EQ(separators, 1u);
}

}  // namespace

}  // namespace rowpasstest
