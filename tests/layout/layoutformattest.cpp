// The formatting choices of a layout as one value (what the Format window
// and the Sort dialog change in one step), and the sort keys.
#include "layout/layoutformat.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakeproject.h"
#include "layout/layoutdata.h"
#include "layout/listchange.h"
#include "layout/sortkeys.h"
#include "model/activity.h"
#include "model/activitymanager.h"

namespace layoutformattest {

using layouttest::FakeProject;

namespace {

// Original, at-completion and worked (at completion less remaining, which
// is the original duration before the activity starts) durations chosen so
// that each orders the two activities its own way.
struct Pair {
    Activity a{"A10", schedule::Day};
    Activity b{"A20", schedule::Day};
    Pair()
    {
        // Remaining is still the original duration here, so a has worked 8 - 1 = 7 days and b 9 -
        // 5 = 4. Only this worked figure puts b first; the other two durations both put a first.
        a.setDuration({1, schedule::Day});
        a.setAtCompletionDuration({8, schedule::Day});  // worked 7
        b.setDuration({5, schedule::Day});
        b.setAtCompletionDuration({9, schedule::Day});  // worked 4
    }
};

}  // namespace

TEST(SortKeys, DurationKeysOrderByTheirOwnField)
{
    const Pair p;
    LayoutData layout("L", nullptr);
    const struct {
        int32_t key;
        bool ascending;
        bool aFirst;
    } cases[] = {
        {LayoutData::SortByOriginalDuration, true, true},      // 1 < 5
        {LayoutData::SortByAtCompletionDuration, true, true},  // 8 < 9
        {LayoutData::SortByAtCompletionDuration, false, false},
        {LayoutData::SortByActualDuration, true, false},  // 7 > 4
        {LayoutData::SortByActualDuration, false, true},
    };
    for (const auto& c : cases) {
        layout.setSort(c.key, c.ascending);
        EXPECT_EQ(layout.sortComparator()(&p.a, &p.b), c.aFirst) << c.key << " " << c.ascending;
        // Swapping the arguments must turn the answer round. That holds because no case compares
        // equal durations: for a tie a strict ordering answers false both ways.
        EXPECT_EQ(layout.sortComparator()(&p.b, &p.a), !c.aFirst) << c.key << " " << c.ascending;
    }
}

TEST(SortKeys, EveryKeyHasALabelAndAFileTextThatReadsBack)
{
    for (int32_t key = 0; key < kSortKeyCount; ++key) {
        EXPECT_FALSE(sortKeyLabel(key).empty()) << key;
        // Reading each text back to its own key also proves that no two keys share a file text,
        // since a shared text could lead back to only one of them.
        EXPECT_EQ(sortKeyFromFileText(sortKeyFileText(key)), key) << key;
    }
    EXPECT_EQ(sortKeyLabel(5), "Duration At Completion");
    EXPECT_STREQ(sortKeyFileText(5), "duration_at_completion");
    EXPECT_STREQ(sortKeyFileText(11), "cost_to_date");
    EXPECT_STREQ(sortKeyFileText(17), "id");
    EXPECT_STREQ(sortKeyFileText(-3), "id");
    // Unknown text gives no key instead of falling back to a default, and the match is case
    // sensitive: "id" is a file text, "ID" is not.
    EXPECT_FALSE(sortKeyFromFileText("calendar"));
    EXPECT_FALSE(sortKeyFromFileText("ID"));
}

TEST(LayoutFormat, TakenAndPutBackWhole)
{
    FakeProject project;
    project.add("S");
    LayoutData source("Source", &project);
    source.showNewestStorepoint();

    LayoutFormat f = LayoutFormat::of(source);
    f.table.setNestPadding(9);
    f.timescale.tier(1).shown = false;
    f.bars.front().bar.setHeight(3);
    f.network.lineHeight = 77;
    f.autoRowSizing = true;
    f.customRowSize = 31;
    f.dateFormat.setOrder(DateFormat::YMD);
    f.networkOutlinesVisible = true;
    f.sightLines.minorUnit = schedule::Hour;
    f.criticality.method = LongestPathCriticality;
    f.criticality.threshold = -2;
    f.criticality.colour = wxColour(1, 2, 3);
    f.criticality.milestones = false;
    f.sortKey = LayoutData::SortByAtCompletionDuration;
    f.sortAscending = false;
    f.resourceGraph.accumulationCurve.shown = false;
    f.resourceGraph.allocationBars.colour = wxColour(4, 5, 6);
    // Guards the test: if source had followed the edits made to f, or the comparison missed them
    // all, the equality checked below would prove nothing.
    ASSERT_NE(f, LayoutFormat::of(source));

    LayoutData target("Target", &project);
    target.showNewestStorepoint();
    // Clears whatever the set-up left in the flag, so the check after applyTo shows that applyTo
    // itself marks the layout as modified.
    target.setModified(false);
    // The result tells whether activity codes were reordered, not whether anything was applied: it
    // is false here although the layout changes. CodesAreReorderedOnlyWhenTheyAreTheSame has the
    // case that returns true.
    EXPECT_FALSE(f.applyTo(target));
    EXPECT_TRUE(target.isModified());
    EXPECT_EQ(LayoutFormat::of(target), f);
    EXPECT_EQ(target.customRowSize(), 31);
    EXPECT_TRUE(target.autoRowSizing());
    EXPECT_EQ(target.getSightlines().minorUnit, schedule::Hour);
    EXPECT_EQ(target.criticalThreshold(), -2);
    EXPECT_EQ(target.resourceGraphSettings(), f.resourceGraph);
}

TEST(LayoutFormat, BarStylesTakeTheValuesInTheirOwnObjects)
{
    LayoutData layout("L", nullptr);
    // A copy of a layout shares its styles: both see a change.
    const LayoutData copy(layout);
    const auto style = layout.bar("Bar Activity");
    LayoutFormat f = LayoutFormat::of(layout);
    for (BarDrawingInfo& s : f.bars)
        if (s.name == "Bar Activity")
            s.bar.setHeight(21);
    f.applyTo(layout);
    // Being the same object, not just an equal one, is what matters: applyTo writes the values
    // into the existing styles, so copy, which shares them, sees height 21 as well. New objects
    // here would leave copy with the old height.
    EXPECT_EQ(layout.bar("Bar Activity"), style);
    EXPECT_EQ(style->bar.height, 21);
    EXPECT_EQ(copy.bar("Bar Activity")->bar.height, 21);

    // Fewer styles drop the last ones; more add new objects.
    f.bars.pop_back();
    f.applyTo(layout);
    EXPECT_EQ(layout.bars().size(), f.bars.size());
    f.bars.push_back(BarDrawingInfo("Extra", "added"));
    f.applyTo(layout);
    EXPECT_EQ(layout.bar("Extra")->description, "added");
}

TEST(LayoutFormat, StylesFromBeforeAComparisonKeepItDrawable)
{
    FakeProject project;
    project.add("Baseline");
    project.add("Current");
    LayoutData layout("L", &project);
    layout.showNewestStorepoint();
    const LayoutFormat before = LayoutFormat::of(layout);

    ASSERT_TRUE(layout.addComparison(project.storepoints().front()));
    layout.syncComparisonBars();
    const Comparison baseline = layout.comparisons().back();
    ASSERT_NO_THROW(layout.comparisonBar(baseline, "Hammock"));
    // An undo puts back the styles of before the comparison.
    before.applyTo(layout);
    EXPECT_NO_THROW(layout.comparisonBar(baseline, "Hammock"));
    // The format taken earlier holds no styles for the added comparison, so putting it back as it
    // stands would leave before.bars.size() styles. applyTo adds the six the comparison needs,
    // which keeps comparisonBar working.
    EXPECT_EQ(layout.bars().size(), before.bars.size() + 6);
    // Styles that have them stay as they are.
    LayoutFormat edited = LayoutFormat::of(layout);
    edited.bars.back().description = "kept";
    edited.applyTo(layout);
    EXPECT_EQ(layout.bars().styles().back()->description, "kept");
}

TEST(LayoutFormat, ResetBarValuesLeavesTheLayoutAlone)
{
    LayoutData layout("L", nullptr);
    layout.bar("Bar Activity")->bar.setHeight(2);
    // The height was changed through the style object above, so the flag is cleared here to leave
    // resetBarValues as the only call that could set it.
    layout.setModified(false);
    const std::vector<BarDrawingInfo> reset = layout.resetBarValues();
    EXPECT_EQ(layout.bar("Bar Activity")->bar.height, 2);
    EXPECT_FALSE(layout.isModified());
    ASSERT_FALSE(reset.empty());
    EXPECT_EQ(reset.front(), *defaultBarStyles().front());
}

TEST(LayoutFormat, CodesAreReorderedOnlyWhenTheyAreTheSame)
{
    FakeProject project;
    const auto storepoint = project.add("S");
    ActivityManager& schedule = *storepoint->activityManager();
    for (const char* name : {"Phase", "Area", "Trade"})
        schedule.addActivityCode(name);
    schedule.addActivityCodeValue("Area", "North");
    LayoutData layout("L", &project);
    layout.showNewestStorepoint();
    layout.syncCodeOptions();

    LayoutFormat f = LayoutFormat::of(layout);
    EXPECT_EQ(f.codeOrder, (std::vector<wxString>{"Phase", "Area", "Trade"}));
    f.codeOrder = {"Trade", "Phase", "Area"};
    EXPECT_TRUE(f.applyTo(layout));
    std::vector<wxString> names;
    schedule.listActivityCodeNames(names);
    EXPECT_EQ(names, f.codeOrder);
    // The codes keep their values; the options find their codes again.
    EXPECT_EQ(schedule.codeValues("Area"), CodeValueList{"North"});
    for (const CodeOption& option : layout.codeOptions())
        EXPECT_TRUE(option.isValid()) << option.codeName();

    // Three ways to get false: a name is missing, a name is unknown although the count fits, and
    // the order is the one already in place. False therefore means that nothing was reordered, not
    // that the request was invalid.
    EXPECT_FALSE(reorderActivityCodes(schedule, {"Trade", "Phase"}));
    EXPECT_FALSE(reorderActivityCodes(schedule, {"Trade", "Phase", "Other"}));
    EXPECT_FALSE(reorderActivityCodes(schedule, {"Trade", "Phase", "Area"}));
    names.clear();
    schedule.listActivityCodeNames(names);
    EXPECT_EQ(names, (std::vector<wxString>{"Trade", "Phase", "Area"}));
}

namespace {

// A keyed item: a name and a value.
struct Item {
    char key;
    int value;
    bool operator==(const Item& o) const { return key == o.key && value == o.value; }
};

// Turns each character into an item with the same value, so "BAC" gives B, A and C in that order
// and the cases below differ in order and membership alone.
std::vector<Item> items(const char* keys, int value = 0)
{
    std::vector<Item> out;
    for (const char* k = keys; *k; ++k)
        out.push_back({*k, value});
    return out;
}

std::string keysOf(const std::vector<Item>& list)
{
    std::string out;
    for (const Item& i : list)
        out += i.key;
    return out;
}

// Runs carryListChange with the character as an item's identity. The merge function sees the item
// as it is now, before the change and after it, and overwrites now only when the change altered
// the value; otherwise a later edit stays.
std::vector<Item> carried(const std::vector<Item>& current, const std::vector<Item>& from,
                          const std::vector<Item>& to)
{
    return carryListChange(
        current, from, to, [](const Item& i) { return i.key; },
        [](Item& now, const Item& was, const Item& is) {
            if (was.value != is.value)
                now.value = is.value;
        });
}

}  // namespace

TEST(ListChange, OnlyWhatTheChangeMadeIsCarriedOver)
{
    // current is the list now, from and to are the list before and after the change. For the
    // reorder of AB to BA over AXB, A and B hold places 1 and 3, so B goes to 1, A to 3 and X
    // stays: BXA. In ABXC the new X follows B, so BAC becomes BXAC.
    const struct {
        const char* what;
        const char* current;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"no change keeps a later order", "BAC", "ABC", "ABC", "BAC"},
        {"a removal", "BAC", "ABC", "AC", "AC"},
        {"an addition after its neighbour in the new list", "BAC", "ABC", "ABXC", "BXAC"},
        {"an addition at the front", "BAC", "ABC", "XABC", "XBAC"},
        {"a reorder the change made", "ABCD", "ABCD", "CBAD", "CBAD"},
        {"a reorder within the places the items hold now", "AXB", "AB", "BA", "BXA"},
        {"an item already there is not added twice", "ABX", "AB", "ABX", "ABX"},
        {"an item gone since is not brought back by a merge", "AC", "ABC", "ABC", "AC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysOf(carried(items(c.current), items(c.from), items(c.to))), c.expected);
    }

    // Values change where the change changed them; a later value of another
    // item stays.
    std::vector<Item> current = {{'A', 5}, {'B', 9}}, from = {{'A', 0}, {'B', 0}},
                      to = {{'A', 0}, {'B', 3}};
    // A went from 0 to 0 in the change, so its 5 stays; B went from 0 to 3, so 3 replaces its 9.
    EXPECT_EQ(carried(current, from, to), (std::vector<Item>{{'A', 5}, {'B', 3}}));
}

TEST(LayoutFormat, AChangeCarriedBackLeavesLaterEditsOfOtherPartsAlone)
{
    LayoutData layout("L", nullptr);
    const LayoutFormat before = LayoutFormat::of(layout);
    // The change: the Description column renamed, a Total Float column
    // added, the row size, the sort and the resource graph's curve
    // changed.
    LayoutFormat after = before;
    std::vector<ViewableColumn> columns = after.table.columns();
    ASSERT_GE(columns.size(), 3u);
    columns[1].name = "What";
    columns.emplace_back(Column(ColumnKind::TotalFloat), "Float", 40.0);
    after.table.setColumns(columns);
    after.customRowSize = 30;
    after.sortKey = LayoutData::SortByTotalFloat;
    after.resourceGraph.accumulationCurve.shown = false;
    // The layout still equals before, so carrying the change over gives exactly after. Later edits
    // in between would make the result a mix.
    FormatChangeEffects effects = applyFormatChange(layout, before, after);
    EXPECT_TRUE(effects.changed);
    EXPECT_FALSE(effects.codesChanged);
    EXPECT_EQ(LayoutFormat::of(layout), after);

    // Later edits: the ID column widened, Start moved to the front, the
    // sort's direction turned.
    TableManager& table = layout.tableManager();
    ASSERT_TRUE(table.setColumnWidth(Column(ColumnKind::Id), 90));
    const ViewableColumn start = table.columns()[3];
    ASSERT_TRUE(table.moveColumn(start, table.columns()[0].column));
    // Turns only the direction and keeps the key, so the undo has to treat the two as separate
    // settings.
    layout.setSort(layout.sortKey(), false);

    // Undone: the name, the added column, the row size, the sort key and
    // the graph go back; the width, the order and the direction stay.
    effects = applyFormatChange(layout, after, before);
    EXPECT_TRUE(effects.changed);
    std::vector<ViewableColumn> expected = before.table.columns();
    // The width goes in while ID is still at index 0. The rotation then moves index 3 to the
    // front, turning 0, 1, 2, 3 into 3, 0, 1, 2, which is what moveColumn did to the layout.
    expected[0].width = 90;
    std::rotate(expected.begin(), expected.begin() + 3, expected.begin() + 4);
    EXPECT_EQ(layout.tableManager().columns(), expected);
    EXPECT_EQ(layout.customRowSize(), before.customRowSize);
    EXPECT_EQ(layout.sortKey(), before.sortKey);
    EXPECT_EQ(layout.resourceGraphSettings(), before.resourceGraph);
    EXPECT_FALSE(layout.sortAscending());

    // Nothing to carry changes nothing.
    layout.setModified(false);
    EXPECT_FALSE(applyFormatChange(layout, before, before).changed);
    EXPECT_FALSE(layout.isModified());
}

}  // namespace layoutformattest
