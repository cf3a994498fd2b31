/*
 * Organizes small schedules into bar rows and checks the rows, geometry, relationship lines and
 * note anchors that come out. A test fills the schedule and sets up the layout first, then calls
 * organize(), and then reads the results, because organize() is what produces them. Rows are
 * compared as text through describe(), which puts a heading in brackets and shows an activity by
 * its id. Two tests make organize() throw and check what is left of the earlier result.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "filter/activityfilter.h"
#include "layout/fontdescription.h"
#include "logcapture.h"
#include "organize/baritems.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"
#include "organizefixture.h"
#include "render/textmeasure.h"

namespace barorganizationtest {

namespace {

using organizetest::FakeNote;
using organizetest::ProjectFixture;
using Group = OrganizedActivityCodeValue;
using boost::posix_time::time_from_string;

// Describes a row: a heading by its value, an activity row by its id.
std::vector<wxString> describe(const std::vector<OrganizedItem*>& rows)
{
    std::vector<wxString> out;
    for (const OrganizedItem* row : rows) {
        if (row->kind() == OrganizedItemKind::CodeValueGroup) {
            out.push_back("[" + static_cast<const Group*>(row)->getValueName() + "]");
        } else {
            const Activity* a = static_cast<const OrganizedActivity*>(row)->activity();
            out.push_back(a ? a->getId() : wxString("?"));
        }
    }
    return out;
}

std::vector<wxString> idsOf(const std::vector<const Activity*>& activities)
{
    std::vector<wxString> out;
    for (const Activity* a : activities)
        out.push_back(a->getId());
    return out;
}

// The organization is a member of the derived class, so it is built after the inherited project it
// points to and destroyed before it.
class BarOrganization : public ProjectFixture {
protected:
    // A code "Phase" with the values given; the layout groups by it.
    void groupBy(const char* code, const CodeValueList& values)
    {
        ActivityCode c(code);
        c.setValues(values);
        schedule().addActivityCode(c);
        // The new code becomes a grouping level only here. Calling groupBy twice nests the codes
        // in call order, as with Phase and then Area inside it.
        layout->syncCodeOptions();
    }

    // Sets every shown option's heading font to `points`.
    void setHeadingPoints(int points)
    {
        // This is a copy, so nothing changes until setCodeOptions hands it back. Options come from
        // syncCodeOptions, so groupBy has to run first.
        std::vector<CodeOption> options = layout->codeOptions();
        for (CodeOption& option : options) {
            FontDescription font = option.font();
            font.points = points;
            option.setFont(font);
        }
        layout->setCodeOptions(options);
    }

    // Also finds rows hidden in a rolled-up group, which getRows leaves out. The result is null
    // for an activity without a row, so tests dereference it only where a row must exist.
    const OrganizedBarActivity* rowOfId(const char* id) const
    {
        return static_cast<const OrganizedBarActivity*>(
            org.itemOf(sp->activityManager()->findActivity(id)));
    }

    ActivityCodeBarOrganization org{&project};
};

// A point size at which both labels measure `height` in the option's face;
// 0 when there is none.
int pointsMeasuring(const std::vector<wxString>& labels, int height)
{
    // Sizes are tried upward, so the smallest match wins, and 0 can mean failure because the
    // search starts at 4.
    for (int points = 4; points <= 60; ++points) {
        FontDescription font = CodeOption::defaultFont();
        font.points = points;
        bool all = true;
        for (const wxString& label : labels) {
            all = all && quelb::measureText(label, makeWxFont(font)).GetHeight() == height;
        }
        if (all)
            return points;
    }
    return 0;
}

// A heading is its label height plus 8, here 13 + 8 = 21, and an activity row is 18. Group A
// therefore takes 21 + 18 + 18 = 57 and B starts at 57. B is 40 high when rolled up, which gives
// the root 57 + 40 = 97, as the root adds no heading of its own.
TEST_F(BarOrganization, WorkedCaseWithRolledUpGroup)
{
    // Label heights depend on the fonts installed, and the fixed numbers below hold only for a
    // height of 13.
    const int points = pointsMeasuring({"A", "B"}, 13);
    if (points == 0)
        GTEST_SKIP() << "no font size measures 13 here";

    groupBy("Phase", {"A", "B"});
    setHeadingPoints(points);
    for (const char* id : {"a1", "a2", "b1"})
        add(id);
    schedule().setCodeValue("a1", "Phase", "A");
    schedule().setCodeValue("a2", "Phase", "A");
    schedule().setCodeValue("b1", "Phase", "B");
    layout->collapseGroup({{"Phase", "B"}});
    ASSERT_EQ(layout->customRowSize(), 18);

    qvtest::LogCapture log;
    ASSERT_TRUE(org.organize());
    EXPECT_TRUE(log.contains("Time to organize project: "));

    EXPECT_EQ(describe(org.getRows()), (std::vector<wxString>{"[A]", "a1", "a2", "[B]"}));
    const auto* root = static_cast<const Group*>(org.items().front().get());
    ASSERT_EQ(root->children().size(), 2u);
    const Group& a = *root->children()[0];
    const Group& b = *root->children()[1];
    EXPECT_EQ(a.top, 0);
    EXPECT_EQ(a.headingHeight, 21.0);
    EXPECT_EQ(a.height, 57.0);
    EXPECT_EQ(rowOfId("a1")->top, 21.0);
    EXPECT_EQ(rowOfId("a2")->top, 39.0);
    EXPECT_EQ(rowOfId("a1")->height, 18.0);
    EXPECT_EQ(b.top, 57);
    EXPECT_TRUE(b.rolledUp);
    EXPECT_EQ(b.height, 40.0);
    // b1 is placed right under B's heading, 57 + 21 = 78, but takes no height while B is rolled
    // up.
    EXPECT_EQ(rowOfId("b1")->top, 78.0);
    EXPECT_EQ(rowOfId("b1")->height, 0.0);
    EXPECT_TRUE(rowOfId("b1")->hidden);
    EXPECT_EQ(root->height, 97.0);
    EXPECT_EQ(org.extent(), 97.0);

    EXPECT_EQ(org.rowHeight(0), 21.0);
    EXPECT_EQ(org.rowHeight(1), 18.0);
    EXPECT_EQ(org.rowHeight(2), 18.0);
    EXPECT_EQ(org.rowHeight(3), 40.0);
    // Indexes outside 0 to 3 give the layout's row size, 18, instead of failing.
    EXPECT_EQ(org.rowHeight(-1), 18.0);
    EXPECT_EQ(org.rowHeight(4), 18.0);
    EXPECT_EQ(idsOf(org.getActivities()), (std::vector<wxString>{"a1", "a2"}));
    EXPECT_EQ(org.visibleActivityCount(), 2);
    EXPECT_EQ(org.snap(0, 60), 57.0);
    // Row numbers count visible rows with their headings: [A] is 0, a1 is 1, a2 is 2. b1 has an
    // item but no visible row, hence -1.
    EXPECT_EQ(org.rowOf(find("b1")), -1);
    EXPECT_EQ(org.rowOf(find("a2")), 2);
}

TEST_F(BarOrganization, EmptyBeforeTheFirstOrganize)
{
    EXPECT_EQ(org.extent(), 0.0);
    EXPECT_EQ(org.snap(0, 1000), 0.0);
    EXPECT_EQ(org.rowCount(), 0);
    EXPECT_EQ(org.rowOf(nullptr), -1);
}

// Ids are added out of order, so only sorting can explain the result. All rows sit in the root,
// which prints no heading.
TEST_F(BarOrganization, WithoutShownCodesRowsFollowTheSortOrder)
{
    for (const char* id : {"C30", "A10", "B20"})
        add(id);
    ASSERT_TRUE(org.organize());
    EXPECT_EQ(describe(org.getRows()), (std::vector<wxString>{"A10", "B20", "C30"}));
    EXPECT_EQ(org.rowCount(), 3);
    // Expanded rows stack one lane each from 0.
    EXPECT_EQ(rowOfId("B20")->top, 18.0);
    EXPECT_EQ(rowOfId("B20")->index, 1);
    EXPECT_EQ(org.extent(), 54.0);
    // Organizing again replaces everything.
    ASSERT_TRUE(org.organize());
    EXPECT_EQ(org.rowCount(), 3);
    EXPECT_EQ(org.items().size(), 1u);
}

// The none value and a missing value differ: the first keeps an activity in the group reached so
// far, the second moves it into an <unassigned> subgroup. A5 stays directly in Design, while A3
// goes to <unassigned> inside Build. A4 lacks both values and sits two levels deep, so two
// <unassigned> headings stand before it.
TEST_F(BarOrganization, GroupsByCodeValuesWithNoneAndUnassigned)
{
    groupBy("Phase", {"Build", "Design"});
    groupBy("Area", {"North"});
    for (const char* id : {"A1", "A2", "A3", "A4", "A5"})
        add(id);
    schedule().setCodeValue("A1", "Phase", "Design");
    schedule().setCodeValue("A1", "Area", "North");
    schedule().setCodeValue("A2", "Phase", noneCodeValue);  // stays in the root
    schedule().setCodeValue("A3", "Phase", "Build");        // no Area value
    // A4 has no Phase value.
    schedule().setCodeValue("A5", "Phase", "Design");
    schedule().setCodeValue("A5", "Area", noneCodeValue);  // stays in Design

    ASSERT_TRUE(org.organize());
    EXPECT_EQ(describe(org.getRows()),
              (std::vector<wxString>{"A2", "[Build]", "[<unassigned>]", "A3", "[Design]", "A5",
                                     "[North]", "A1", "[<unassigned>]", "[<unassigned>]", "A4"}));
    EXPECT_EQ(org.visibleActivityCount(), 5);
    // The root's own row comes before every heading.
    EXPECT_EQ(org.rowOf(find("A2")), 0);
    // Headings are their measured label ("No value assigned" for
    // unassigned) plus 8.
    const auto rows = org.getRows();
    const auto* unassigned = static_cast<const Group*>(rows[2]);
    const int h =
        quelb::measureText("No value assigned", makeWxFont(CodeOption::defaultFont())).GetHeight();
    EXPECT_EQ(unassigned->headingHeight, h + 8.0);
}

TEST_F(BarOrganization, RelationshipLinesOnlyBetweenVisibleRows)
{
    groupBy("Phase", {"X"});
    for (const char* id : {"A", "B", "C", "D"})
        add(id);
    for (const char* id : {"A", "B", "D"})
        schedule().setCodeValue(id, "Phase", noneCodeValue);
    schedule().setCodeValue("C", "Phase", "X");
    layout->collapseGroup({{"Phase", "X"}});
    auto relate = [&](const char* p, const char* s, Relationship::Type type) {
        Relationship r(find(p), find(s));
        r.setType(type);
        ASSERT_EQ(schedule().relate(r, true), ActivityManager::RelateAdded);
    };
    relate("A", "B", Relationship::FinishToFinish);
    relate("A", "C", Relationship::FinishToStart);  // C is rolled up
    relate("B", "D", Relationship::StartToStart);

    ASSERT_TRUE(org.organize());
    EXPECT_EQ(describe(org.getRows()), (std::vector<wxString>{"A", "B", "D", "[X]"}));
    // Lines are kept apart from items(), which still holds just the root. These pointers refer to
    // elements of org.lines(), so they are used only until the next organize().
    std::vector<const OrganizedBarRelationship*> lines;
    for (const OrganizedBarRelationship& line : org.lines())
        lines.push_back(&line);
    EXPECT_EQ(org.items().size(), 1u);
    ASSERT_EQ(lines.size(), 2u);
    // Finish to finish attaches to the end of both bars, so both start flags are false. A is at 0
    // and B one row down at 18.
    EXPECT_EQ(lines[0]->relationship.getSuccessor(), find("B"));
    EXPECT_FALSE(lines[0]->predecessorFromStart);
    EXPECT_FALSE(lines[0]->successorToStart);
    EXPECT_EQ(lines[0]->predecessorTop, 0.0);
    EXPECT_EQ(lines[0]->successorTop, 18.0);
    EXPECT_EQ(lines[0]->successorHeight, 18.0);
    EXPECT_EQ(lines[0]->barStyle, rowOfId("B")->barStyle());
    EXPECT_EQ(lines[1]->type, Relationship::StartToStart);
    EXPECT_EQ(lines[1]->successorTop, 36.0);

    // With work remaining the finished B has no row and no lines; the rows
    // after it keep their place in the count.
    Activity done = *find("B");
    done.setActualStart(time_from_string("2024-01-01 08:00:00"));
    done.setActualFinish(time_from_string("2024-01-02 08:00:00"));
    ASSERT_TRUE(schedule().updateActivity(done));
    layout->setWorkRemaining(true);
    ASSERT_TRUE(org.organize());
    EXPECT_EQ(describe(org.getRows()), (std::vector<wxString>{"A", "D", "[X]"}));
    // The index is not the position in getRows, where D now comes second. It stays 3, counting A,
    // B and C before it although B has no row and C is hidden.
    EXPECT_EQ(rowOfId("D")->index, 3);
    EXPECT_EQ(org.itemOf(find("B")), nullptr);
    EXPECT_TRUE(org.lines().empty());
}

// B to C is related first, yet its line must come out last because A is listed before B. Sorting
// by ascending duration then turns the rows around to C, B, A, with 1, 2 and 3 days, while the
// lines must stay as they were.
TEST_F(BarOrganization, LinesFollowTheListingWhateverTheRowOrder)
{
    // The longer, the earlier in the listing.
    const std::pair<const char*, int> durations[] = {{"A", 3}, {"B", 2}, {"C", 1}};
    for (const auto& [id, days] : durations) {
        Activity a(id, schedule::Day);
        a.setDuration({days, schedule::Day});
        ASSERT_TRUE(schedule().addActivity(a));
    }
    auto relate = [&](const char* p, const char* s, Relationship::Type type) {
        Relationship r(find(p), find(s));
        r.setType(type);
        ASSERT_EQ(schedule().relate(r, true), ActivityManager::RelateAdded);
    };
    relate("B", "C", Relationship::FinishToStart);
    relate("A", "C", Relationship::StartToStart);
    relate("A", "B", Relationship::FinishToStart);
    auto ends = [this] {
        std::vector<wxString> out;
        for (const OrganizedBarRelationship& line : org.lines())
            out.push_back(line.relationship.getPredecessor()->getId() + ">" +
                          line.relationship.getSuccessor()->getId());
        return out;
    };
    // By predecessor in the schedule's listing, then in the order of its
    // successor list; the row order does not change it.
    ASSERT_TRUE(org.organize());
    const std::vector<wxString> listed = ends();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed.back(), "B>C");
    layout->setSort(LayoutData::SortByOriginalDuration, true);
    ASSERT_TRUE(org.organize());
    EXPECT_EQ(describe(org.getRows()), (std::vector<wxString>{"C", "B", "A"}));
    EXPECT_EQ(ends(), listed);
}

// Each storepoint compared adds a lane to every row: the shown one and one baseline make 2 * 18 =
// 36. B gets the full height too, although the baseline lacks it and gives null for its activity
// and style.
TEST_F(BarOrganization, ComparisonsWidenRowsAndKeepMissingActivities)
{
    add("A");
    auto baseline = addStorepoint("Baseline");
    add("A", baseline->activityManager());
    add("B");  // only in the shown storepoint
    // Tracking the newest storepoint would move the layout to Baseline.
    layout->setTrackNewest(false);
    ASSERT_TRUE(layout->addComparison(baseline));
    layout->syncComparisonBars();
    ASSERT_EQ(layout->comparisonCount(), 2u);

    ASSERT_TRUE(org.organize());
    EXPECT_EQ(org.barRowHeight(), 36.0);
    EXPECT_EQ(rowOfId("B")->height, 36.0);
    EXPECT_EQ(rowOfId("B")->top, 36.0);
    EXPECT_EQ(rowOfId("B")->activityIn(baseline), nullptr);
    EXPECT_EQ(rowOfId("B")->barStyleIn(baseline), nullptr);
    const auto* a = rowOfId("A");
    EXPECT_EQ(a->activityIn(baseline), baseline->activityManager()->findActivity("A"));
    EXPECT_EQ(a->barStyle(), layout->bar("Bar Activity"));
    EXPECT_EQ(a->barStyleIn(baseline),
              layout->comparisonBar(layout->comparisons()[1], "Bar Activity"));
}

// The missing comparison is noticed before the old rows are dropped, so the earlier result
// survives the exception.
TEST_F(BarOrganization, MissingKeyComparisonChangesNothing)
{
    add("A");
    ASSERT_TRUE(org.organize());
    layout->comparisons().clear();
    EXPECT_THROW(org.organize(), std::runtime_error);
    EXPECT_EQ(org.rowCount(), 1);
}

// Unlike a missing comparison, this failure comes after the old rows are gone. What is left must
// be consistently empty, including the lookup behind itemOf.
TEST_F(BarOrganization, AMissingBarStyleEmptiesTheOrganization)
{
    for (const char* id : {"A", "B"})
        add(id);
    ASSERT_TRUE(org.organize());
    ASSERT_EQ(org.rowCount(), 2);
    // Half-built rows would point at styles that are not there.
    layout->bars().clear();
    EXPECT_THROW(org.organize(), std::runtime_error);
    EXPECT_EQ(org.rowCount(), 0);
    EXPECT_TRUE(org.items().empty());
    EXPECT_EQ(org.visibleActivityCount(), 0);
    EXPECT_EQ(org.itemOf(schedule().findActivity("A")), nullptr);
}

// A note is anchored at the middle of a row: an activity's note at its own row, a relationship's
// note at its predecessor's, here A.
TEST_F(BarOrganization, AnchorsNotesBesideTheirRows)
{
    for (const char* id : {"A", "B"})
        add(id);
    Relationship r(find("A"), find("B"));
    r.setType(Relationship::FinishToStart);
    ASSERT_EQ(schedule().relate(r, true), ActivityManager::RelateAdded);
    FakeNote loop(r);
    FakeNote checker(find("B"));
    // The cast selects the activity constructor for a null pointer; such a note must get no
    // anchor.
    FakeNote elsewhere(static_cast<const Activity*>(nullptr));
    view.notes = {&loop, &checker, &elsewhere};
    // Anchors are set during organize(), which reaches the notes through the view, so the view has
    // to be set first.
    org.setView(&view);

    ASSERT_TRUE(org.organize());
    EXPECT_EQ(loop.anchors[AnchoredNote::Vertical], 9);      // 0 + 18 / 2
    EXPECT_EQ(checker.anchors[AnchoredNote::Vertical], 27);  // 18 + 18 / 2
    EXPECT_TRUE(elsewhere.anchors.empty());
}

TEST_F(BarOrganization, StyleNamesByActivityType)
{
    EXPECT_EQ(ActivityCodeBarOrganization::styleNameOf(Activity::Hammock), "Hammock");
    EXPECT_EQ(ActivityCodeBarOrganization::styleNameOf(Activity::StartFlag), "Start Flag");
    // A number that is no known activity type, here 17, falls back to the plain bar style and logs
    // an error rather than throwing.
    qvtest::LogCapture log;
    EXPECT_EQ(ActivityCodeBarOrganization::styleNameOf(17), "Bar Activity");
    EXPECT_TRUE(log.contains("Invalid Activity Type while organizing.", google::GLOG_ERROR));
}

}  // namespace

}  // namespace barorganizationtest
