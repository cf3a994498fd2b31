/*
 * Checks how activities are laid out on the numbered lines of a network diagram. Each test stores
 * lines in the layout, calls organize(), and reads the resulting nodes, links and geometry.
 * Positive lines place a node in the diagram, an activity without a line is given one, and
 * negative lines leave it unplaced below. Later tests loosen nodes into separate copies, tighten
 * them again, and check the line numbers handed to notes. Line height and time positions come
 * through the view, whose zoom counts as 1 when none is set.
 */
#include <vector>

#include <gtest/gtest.h>

#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "organize/networkitems.h"
#include "organize/networkorganization.h"
#include "organizefixture.h"

namespace networkorganizationtest {

namespace {

using boost::posix_time::time_from_string;
using organizetest::FakeNote;
using organizetest::ProjectFixture;

// The base fixture is built before org and destroyed after it, so the project and view that org
// points to outlive it.
class NetworkOrganizationTest : public ProjectFixture {
protected:
    NetworkOrganizationTest() { org.setView(&view); }

    // Activities with stored lines (none for 0), replacing whatever lines
    // the layout gave them as they were added.
    void addWithLines(const std::vector<std::pair<const char*, int32_t>>& lines)
    {
        NetworkLineMap map;
        for (const auto& [id, line] : lines) {
            add(id);
            if (line != 0)
                map[id] = line;
        }
        layout->replaceNetworkLines(map);
    }

    const OrganizedNetworkActivity* node(const char* id) const
    {
        // The cast relies on itemOf returning network nodes. It yields a null pointer for an
        // activity that is not shown, so callers name only visible ones.
        return static_cast<const OrganizedNetworkActivity*>(
            org.itemOf(sp->activityManager()->findActivity(id)));
    }

    void relate(const char* p, const char* s, Relationship::Type type = Relationship::FinishToStart)
    {
        Relationship r(find(p), find(s));
        r.setType(type);
        ASSERT_EQ(schedule().relate(r, true), ActivityManager::RelateAdded);
    }

    void hide(const char* id)
    {
        ActivityFilter filter("hidden", true);
        filter.addCriteria(StringCriteria("ID", "Is Equal To", id, ""));
        // In Hide mode the matching activities are the ones left out, so a filter on one ID
        // removes just that node.
        layout->appliedFilters().addFilter(AppliedFilter(filter, true, AppliedFilter::Include));
        layout->appliedFilters().setDisplayMode(AppliedFilters::Hide);
    }

    NetworkOrganization org{&project};
};

TEST_F(NetworkOrganizationTest, EmptyBeforeAndAfterOrganizingNothing)
{
    EXPECT_EQ(org.rowCount(), 0);
    EXPECT_EQ(org.extent(), 0.0);
    ASSERT_TRUE(org.organize());
    EXPECT_TRUE(org.items().empty());
    // Even an empty diagram has one line once organized: 1 row of height 40 gives the extent of
    // 40. Before organize() both values are 0.
    EXPECT_EQ(org.lineCount(), 1.0);
    EXPECT_EQ(org.extraLines(), 0.0);
    EXPECT_EQ(org.rowCount(), 1);
    EXPECT_EQ(org.extent(), 40.0);
    EXPECT_EQ(org.visibleActivityCount(), 0);
}

TEST_F(NetworkOrganizationTest, NodesKeepTheirStoredLines)
{
    addWithLines({{"A", 2}, {"B", 7}, {"C", 7}});
    ASSERT_TRUE(org.organize());
    EXPECT_EQ(org.lineCount(), 7.0);
    EXPECT_EQ(org.rowCount(), 7);
    EXPECT_EQ(org.rowOf(find("A")), 2);
    EXPECT_EQ(node("B")->line, 7);
    EXPECT_EQ(node("C")->line, 7);
    EXPECT_TRUE(node("C")->visible);
    EXPECT_EQ(org.visibleActivityCount(), 3);
}

TEST_F(NetworkOrganizationTest, NewActivitiesGetTheNextLinesInSortOrder)
{
    addWithLines({{"A10", 4}, {"C30", 0}, {"B20", 0}});
    ASSERT_TRUE(org.organize());
    // Numbering goes on after the highest stored line, 4. B20 sorts before C30, so it takes 5
    // although it was added later.
    EXPECT_EQ(node("B20")->line, 5);
    EXPECT_EQ(node("C30")->line, 6);
    // The new numbers are also written back to the layout, not just set on the nodes.
    EXPECT_EQ(layout->networkLines().at("B20"), 5);
    EXPECT_EQ(layout->networkLines().at("C30"), 6);
    EXPECT_EQ(org.lineCount(), 6.0);
}

TEST_F(NetworkOrganizationTest, UnplacedNodesGoBelowTheDiagram)
{
    addWithLines({{"A", 3}, {"U1", -1}, {"U2", -5}});
    relate("A", "U1");
    relate("A", "U2");
    ASSERT_TRUE(org.organize());
    // The size of the negative number does not matter: -1 and -5 become the consecutive indexes 0
    // and 1.
    EXPECT_EQ(node("U1")->unplacedIndex, 0);
    EXPECT_EQ(node("U2")->unplacedIndex, 1);
    // Two unplaced nodes take one line each plus one more, so 3 lines are added to the 3 of the
    // diagram. That makes 6 rows and 6 * 40 = 240.
    EXPECT_EQ(org.extraLines(), 3.0);
    EXPECT_EQ(org.rowCount(), 6);
    EXPECT_EQ(org.extent(), 240.0);
    // Rows of unplaced nodes continue after the last line: 3 + index + 1 gives 4 for U1 and 5 for
    // U2.
    EXPECT_EQ(org.rowOf(find("U1")), 4);
    EXPECT_EQ(org.rowOf(find("U2")), 5);
    const auto& links = node("A")->successors;
    ASSERT_EQ(links.size(), 2u);
    // A link to an unplaced node carries its negated index, so 0 and below means unplaced and 1
    // and above is a real line.
    EXPECT_EQ(links[0].line, 0);
    EXPECT_EQ(links[1].line, -1);

    // Appends without emptying first.
    std::vector<OrganizedNetworkActivity*> unplaced;
    EXPECT_TRUE(org.getUnplacedItems(unplaced));
    EXPECT_TRUE(org.getUnplacedItems(unplaced));
    ASSERT_EQ(unplaced.size(), 4u);
    EXPECT_EQ(unplaced[2]->activity(), find("U1"));
}

TEST_F(NetworkOrganizationTest, LinksOnlyToVisibleNodesInSuccessorOrder)
{
    addWithLines({{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}});
    // C is related before B, so the links must come out as C, B. Sorting by ID or line would swap
    // them.
    relate("A", "C", Relationship::StartToStart);
    relate("A", "B");
    relate("A", "D");
    hide("D");
    ASSERT_TRUE(org.organize());
    EXPECT_EQ(org.itemOf(find("D")), nullptr);
    const auto& links = node("A")->successors;
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].successor, find("C"));
    EXPECT_EQ(links[0].type, Relationship::StartToStart);
    EXPECT_EQ(links[0].line, 3);
    EXPECT_EQ(links[1].successor, find("B"));

    // Removing drops the links of that successor and type; adding puts one
    // back.
    Relationship toB(find("A"), find("B"));
    toB.setType(Relationship::FinishToStart);
    org.removeRelationships({&toB});
    ASSERT_EQ(node("A")->successors.size(), 1u);
    org.addRelationships({toB});
    ASSERT_EQ(node("A")->successors.size(), 2u);
    EXPECT_EQ(node("A")->successors[1].line, 2);
}

TEST_F(NetworkOrganizationTest, GeometryFollowsTheZoom)
{
    addWithLines({{"A", 2}});
    view.zoomFactor = 0.5;
    ASSERT_TRUE(org.organize());
    // 40 * 0.5 = 20 per line, and two lines give an extent of 40. Every row has the same height,
    // so even row numbers outside the diagram get an answer.
    EXPECT_EQ(org.lineHeight(), 20u);
    EXPECT_EQ(org.rowHeight(-3), 20.0);
    EXPECT_EQ(org.rowHeight(99), 20.0);
    EXPECT_EQ(org.extent(), 40.0);
    for (double zoom : {1.0, 0.15, 0.33}) {
        view.zoomFactor = zoom;
        // The result is just 100 + 250 at each zoom; nothing is rounded to a line.
        EXPECT_EQ(org.snap(100, 250), 350.0) << zoom;
    }
    // A line height of 6 at the smallest zoom keeps one unit per line.
    project.activeLayout()->setNetworkLineHeight(6);
    view.zoomFactor = 0.15;
    // 6 * 0.15 = 0.9 would leave no whole unit, so the height is held at 1 and two lines give an
    // extent of 2.
    EXPECT_EQ(org.lineHeight(), 1u);
    EXPECT_EQ(org.extent(), 2.0);
}

TEST_F(NetworkOrganizationTest, LoosenAndTighten)
{
    addWithLines({{"A", 3}, {"U0", -1}, {"U1", -1}});
    const auto start = time_from_string("2024-03-04 08:00:00");
    Activity a = *find("A");
    a.setCurrentStart(start);
    ASSERT_TRUE(schedule().updateActivity(a));
    // The fraction checks that the loose copy gets a whole position, 80.
    view.positions[start] = 80.6;
    ASSERT_TRUE(org.organize());
    ASSERT_EQ(org.lineCount(), 3.0);

    org.loosenActivities({find("A"), find("U1")}, 120, 95);
    auto loose = org.getLooseItems({find("A"), find("U1")});
    ASSERT_EQ(loose.size(), 2u);
    EXPECT_EQ(loose[0]->kind(), OrganizedItemKind::LooseNetworkActivity);
    EXPECT_EQ(loose[0]->activity(), find("A"));
    EXPECT_EQ(loose[0]->x, 80.0);
    EXPECT_EQ(loose[0]->y, 100.0);
    // Offsets are the item's position minus the grab point: 80 - 120 = -40 across and 100 - 95 = 5
    // down.
    EXPECT_EQ(loose[0]->offsetX, -40.0);
    EXPECT_EQ(loose[0]->offsetY, 5.0);
    EXPECT_EQ(loose[1]->y, 240.0);
    EXPECT_TRUE(node("A")->loosened);
    EXPECT_EQ(org.findLooseItem("U1"), loose[1]);
    // Loose copies are no nodes.
    EXPECT_EQ(org.getActivities().size(), 3u);

    // Loosening again replaces the copy; the single form refuses a second.
    org.loosenActivities({find("A")}, 0, 0);
    // Fetched anew because the copy of A was replaced, so the earlier pointer to it must not be
    // used.
    loose = org.getLooseItems({find("A")});
    ASSERT_EQ(loose.size(), 1u);
    EXPECT_EQ(loose[0]->offsetX, 80.0);
    EXPECT_FALSE(org.loosenActivity(find("A"), 1, 2, 0, 0));
    EXPECT_TRUE(org.loosenActivity(find("U0"), 1, 2, 0, 0));
    EXPECT_FALSE(org.loosenActivity(nullptr, 1, 2, 0, 0));

    org.tightenActivities({});
    // An empty list tightens nothing: three nodes plus the loose copies of A, U1 and U0 make 6.
    EXPECT_EQ(org.items().size(), 6u);
    org.tightenActivities({find("A"), find("U1")});
    EXPECT_FALSE(node("A")->loosened);
    EXPECT_TRUE(org.getLooseItems({find("A"), find("U1")}).empty());
    EXPECT_EQ(org.findLooseItem("U0")->x, 1.0);
    org.tightenActivity(find("U0"));
    EXPECT_EQ(org.items().size(), 3u);
    EXPECT_EQ(org.findLooseItem("U0"), nullptr);
}

TEST_F(NetworkOrganizationTest, AnchorsNotesOnSignedLines)
{
    // U0 takes index 0, which pushes U1 to index 1. Its anchor is then -1 and differs from the 0
    // that reading an unset anchor would give.
    addWithLines({{"A", 2}, {"U0", -1}, {"U1", -1}});
    relate("U1", "A");
    Relationship r(find("U1"), find("A"));
    r.setType(Relationship::FinishToStart);
    FakeNote loop(r);
    FakeNote checker(find("A"));
    // The notes must be known to the view before organize(), which is the step that sets their
    // anchors.
    view.notes = {&loop, &checker};
    ASSERT_TRUE(org.organize());
    EXPECT_EQ(loop.anchors[AnchoredNote::NetworkLine], -1);
    EXPECT_EQ(checker.anchors[AnchoredNote::NetworkLine], 2);
}

TEST_F(NetworkOrganizationTest, WithoutViewZoomIsOne)
{
    addWithLines({{"A", 1}});
    org.setView(nullptr);
    ASSERT_TRUE(org.organize());
    EXPECT_EQ(org.lineHeight(), 40u);
    org.loosenActivities({find("A")}, 0, 0);
    // Without a view there is no time scale to ask, so the position across is 0.
    EXPECT_EQ(org.getLooseItems({find("A")})[0]->x, 0.0);
}

}  // namespace

}  // namespace networkorganizationtest
