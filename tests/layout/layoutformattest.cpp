// The formatting choices of a layout as one value (what the Format window
// and the Sort dialog change in one step), and the sort keys.
#include "layout/layoutformat.h"

#include <gtest/gtest.h>

#include "fakeproject.h"
#include "layout/layoutdata.h"
#include "layout/sortkeys.h"
#include "model/activity.h"
#include "model/activitymanager.h"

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
        EXPECT_EQ(layout.sortComparator()(&p.b, &p.a), !c.aFirst) << c.key << " " << c.ascending;
    }
}

TEST(SortKeys, EveryKeyHasALabelAndAFileTextThatReadsBack)
{
    for (int32_t key = 0; key < kSortKeyCount; ++key) {
        EXPECT_FALSE(sortKeyLabel(key).empty()) << key;
        EXPECT_EQ(sortKeyFromFileText(sortKeyFileText(key)), key) << key;
    }
    EXPECT_EQ(sortKeyLabel(5), "Duration At Completion");
    EXPECT_STREQ(sortKeyFileText(5), "duration_at_completion");
    EXPECT_STREQ(sortKeyFileText(11), "cost_to_date");
    EXPECT_STREQ(sortKeyFileText(17), "id");
    EXPECT_STREQ(sortKeyFileText(-3), "id");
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
    ASSERT_NE(f, LayoutFormat::of(source));

    LayoutData target("Target", &project);
    target.showNewestStorepoint();
    target.setModified(false);
    EXPECT_FALSE(f.applyTo(target));
    EXPECT_TRUE(target.isModified());
    EXPECT_EQ(LayoutFormat::of(target), f);
    EXPECT_EQ(target.customRowSize(), 31);
    EXPECT_TRUE(target.autoRowSizing());
    EXPECT_EQ(target.getSightlines().minorUnit, schedule::Hour);
    EXPECT_EQ(target.criticalThreshold(), -2);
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

    EXPECT_FALSE(reorderActivityCodes(schedule, {"Trade", "Phase"}));
    EXPECT_FALSE(reorderActivityCodes(schedule, {"Trade", "Phase", "Other"}));
    EXPECT_FALSE(reorderActivityCodes(schedule, {"Trade", "Phase", "Area"}));
    names.clear();
    schedule.listActivityCodeNames(names);
    EXPECT_EQ(names, (std::vector<wxString>{"Trade", "Phase", "Area"}));
}
