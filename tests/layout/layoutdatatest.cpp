/*
 * Checks LayoutData, mostly how its shown storepoint, its list of comparisons and its tracking of
 * the newest storepoint stay consistent while a FakeProject adds and removes storepoints. The
 * project's notices run synchronously, so the layout has already reacted when add() or remove()
 * returns. Where a project is used it is declared before the layout and so outlives it; tests of
 * plain settings pass a null project. A new layout starts out modified, so tests clear that mark
 * before checking what sets it.
 */
#include "layout/layoutdata.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "fakeproject.h"
#include "model/activity.h"

namespace layoutdatatest {

using layouttest::FakeProject;
using StorepointPtr = std::shared_ptr<Storepoint>;

namespace {

// Keeps the list order, so one comparison of the result checks the members, their number and their
// order.
std::vector<wxString> names(const LayoutData& layout)
{
    std::vector<wxString> out;
    for (const Comparison& c : layout.comparisons())
        out.push_back(c.name());
    return out;
}

}  // namespace

TEST(LayoutRecord, NewLayoutShowsNewestWhenActivatedWithOneComparison)
{
    FakeProject project;
    project.add("Baseline");
    const StorepointPtr current = project.add("Current");
    LayoutData layout("Default Layout", &project);
    EXPECT_TRUE(layout.trackNewest());
    // Tracking alone shows nothing yet: the project already has storepoints, but the layout takes
    // the newest only on a later call.
    EXPECT_EQ(layout.storepoint(), nullptr);
    EXPECT_TRUE(layout.isModified());
    // Index 0 means that there is no key comparison, and real positions count from 1. Asking for
    // the comparison itself in this state throws.
    EXPECT_EQ(layout.keyComparisonIndex(), 0u);
    EXPECT_THROW(layout.keyComparison(), std::runtime_error);

    // With no storepoint shown, clearing the comparisons makes the layout pick the newest one and
    // gives it the single comparison that becomes the key.
    layout.clearComparisons();
    EXPECT_EQ(layout.getStorepoint(), current);
    ASSERT_EQ(layout.comparisonCount(), 1u);
    EXPECT_EQ(layout.keyComparison().name(), "Current");
    EXPECT_EQ(layout.keyComparison().colour(), wxColour(174, 250, 0));
    EXPECT_EQ(layout.keyComparisonIndex(), 1u);
}

TEST(LayoutRecord, SetStorepointWhileTrackingRefusesOlderOnes)
{
    FakeProject project;
    const StorepointPtr old = project.add("Old");
    project.add("New");
    LayoutData layout("L", &project);
    layout.showNewestStorepoint();
    // Saved so that the refusal can be shown to leave the comparisons alone as well as the shown
    // storepoint.
    const auto before = names(layout);
    EXPECT_FALSE(layout.setStorepoint(old, true));
    EXPECT_EQ(layout.storepoint()->getName(), "New");
    EXPECT_EQ(names(layout), before);
}

TEST(LayoutRecord, ReshowingTheShownStorepointSignalsNothing)
{
    FakeProject project;
    const StorepointPtr s = project.add("S");
    LayoutData layout("L", &project);
    int signalled = 0;
    layout.connectStorepointChanged([&](const StorepointPtr&) { ++signalled; });
    ASSERT_TRUE(layout.setStorepoint(s, false));
    EXPECT_EQ(signalled, 1);
    // Cleared to separate two effects: showing the same storepoint again sends no signal, yet
    // still marks the layout as modified.
    layout.setModified(false);
    ASSERT_TRUE(layout.setStorepoint(s, false));
    EXPECT_EQ(signalled, 1);
    EXPECT_TRUE(layout.isModified());
}

TEST(LayoutRecord, ReplaceStorepointMovesTheComparisonAndDropsTheNewOnesOld)
{
    FakeProject project;
    const StorepointPtr o = project.add("O");
    const StorepointPtr x = project.add("X");
    const StorepointPtr n = project.add("N");
    LayoutData layout("L", &project);
    // Tracking is switched off so that the newest storepoint, N, isn't forced on the layout while
    // the test arranges its own list.
    layout.setTrackNewest(false);

    LayoutData::Comparisons list{Comparison(o, *wxRED, "O"), Comparison(x, *wxGREEN, "X"),
                                 Comparison(n, *wxBLUE, "N")};
    layout.setComparisons(list, nullptr);
    // N takes O's place and O's red, and its own blue entry is dropped, since a storepoint may not
    // be compared twice. The three entries O, X, N become N, X.
    EXPECT_TRUE(layout.replaceStorepoint(o, n));
    ASSERT_EQ(layout.comparisonCount(), 2u);
    EXPECT_EQ(layout.comparisons()[0].storepoint, n);
    EXPECT_EQ(layout.comparisons()[0].name(), "N");
    EXPECT_EQ(layout.comparisons()[0].colour(), *wxRED);
    EXPECT_EQ(layout.comparisons()[1].storepoint, x);

    layout.setComparisons({Comparison(x, *wxGREEN, "X"), Comparison(n, *wxBLUE, "N")}, nullptr);
    // O isn't in the list, so nothing is replaced and the result is false. N's entry is removed
    // all the same, so a false result doesn't mean an unchanged list.
    EXPECT_FALSE(layout.replaceStorepoint(o, n));
    EXPECT_EQ(names(layout), std::vector<wxString>{"X"});
}

TEST(LayoutRecord, TrackingLayoutFollowsAnAddedStorepointInPlace)
{
    FakeProject project;
    const StorepointPtr base = project.add("Base");
    const StorepointPtr o = project.add("O");
    LayoutData layout("L", &project);
    layout.setTrackNewest(false);
    layout.setComparisons({Comparison(base, *wxRED, "Base"), Comparison(o, *wxBLUE, "O")}, o);
    // Switched on only after the list is set. O is the newest at this point, so tracking has
    // nothing to move and the next step starts from O.
    layout.setTrackNewest(true);
    ASSERT_EQ(layout.getStorepoint(), o);

    // The new storepoint takes over O's slot and its blue, while Base stays first; the list
    // doesn't grow.
    const StorepointPtr n = project.add("N");
    EXPECT_EQ(layout.getStorepoint(), n);
    EXPECT_EQ(names(layout), (std::vector<wxString>{"Base", "N"}));
    EXPECT_EQ(layout.comparisons()[1].colour(), *wxBLUE);
}

TEST(LayoutRecord, RemovedStorepointsMoveTheLayoutOn)
{
    FakeProject project;
    const StorepointPtr a = project.add("A");
    const StorepointPtr b = project.add("B");
    const StorepointPtr c = project.add("C");
    LayoutData layout("L", &project);
    layout.setTrackNewest(false);
    // C is newest but not compared, which tells the two fallbacks apart: removing B must lead to
    // A, the remaining comparison, and C may come up only once the list is empty.
    layout.setComparisons({Comparison(a, *wxRED, "A"), Comparison(b, *wxBLUE, "B")}, b);

    project.remove(b);  // the shown one: the first remaining comparison
    EXPECT_EQ(layout.getStorepoint(), a);
    EXPECT_EQ(names(layout), std::vector<wxString>{"A"});

    project.remove(a);  // the last compared one: the newest
    EXPECT_EQ(layout.getStorepoint(), c);
    EXPECT_EQ(names(layout), std::vector<wxString>{"C"});
}

TEST(LayoutRecord, RemovingTheShownStorepointOfATrackingLayoutNeverKeepsIt)
{
    // Tracking refuses the older first comparison; the layout must still
    // leave the storepoint the project no longer has.
    FakeProject project;
    const StorepointPtr a = project.add("A");
    const StorepointPtr b = project.add("B");
    LayoutData layout("L", &project);
    layout.setTrackNewest(false);
    const StorepointPtr c = project.add("C");
    // B is left out of the list on purpose. Once C is gone, B is the newest, while the only
    // remaining comparison is the older A.
    layout.setComparisons({Comparison(a, *wxRED, "A"), Comparison(c, *wxBLUE, "C")}, c);
    layout.setTrackNewest(true);
    ASSERT_EQ(layout.getStorepoint(), c);
    project.remove(c);
    EXPECT_EQ(layout.getStorepoint(), b);
    // B was not compared before, so the move must also have added its comparison; the shown
    // storepoint has to be among the compared ones.
    EXPECT_TRUE(layout.hasComparison(b));
}

TEST(LayoutRecord, SetTrackNewestMarksAChangeAndNeverClearsAnEarlierOne)
{
    FakeProject project;
    project.add("S");
    LayoutData layout("L", &project);
    // An unsaved change from before stays marked when the value stays.
    layout.setModified(true);
    // Tracking is on from the start, so this sets the value it already has. Such a call must leave
    // the mark as it was, whether set, as here, or clear, as in the next step.
    layout.setTrackNewest(true);
    EXPECT_TRUE(layout.isModified());
    layout.setModified(false);
    layout.setTrackNewest(true);
    EXPECT_FALSE(layout.isModified());
    layout.setTrackNewest(false);
    EXPECT_TRUE(layout.isModified());
}

TEST(LayoutRecord, SchedulingFlagsAreExclusivePairs)
{
    LayoutData layout("L", nullptr);
    layout.setModified(false);
    // Setting one flag of a pair clears its partner. The second pair is tried in both directions,
    // so neither flag simply wins.
    layout.setStatusOnCurrent(true);
    EXPECT_FALSE(layout.statusOnMaster());
    layout.setProgressOverride(true);
    EXPECT_FALSE(layout.retainedLogic());
    layout.setRetainedLogic(true);
    EXPECT_FALSE(layout.progressOverride());
    EXPECT_TRUE(layout.isModified());
}

TEST(LayoutRecord, Criticality)
{
    struct Case {
        int32_t method;
        int32_t threshold;
        int32_t totalFloat;
        bool longestPath;
        bool critical;
    };
    // Method 0 calls an activity critical when its total float is at most the threshold: -3
    // against 5 is critical, 0 against -1 is not. Method 1 looks only at the longest path, so a
    // float of 9 on it is critical and a float of 0 off it is not. With method 2, the activity
    // isn't critical although both other rules would make it so.
    const Case cases[] = {
        {0, 0, 0, false, true},  {0, 0, 1, false, false}, {0, -1, 0, false, false},
        {0, 5, -3, false, true}, {1, 0, 9, true, true},   {1, 0, 0, false, false},
        {2, 99, 0, true, false},
    };
    LayoutData layout("L", nullptr);
    for (const Case& c : cases) {
        layout.setCriticalityMethod(c.method);
        layout.setCriticalThreshold(c.threshold);
        Activity a("A10", schedule::Day);
        a.setTotalFloat({c.totalFloat, schedule::Day});
        a.setOnLongestPath(c.longestPath);
        EXPECT_EQ(layout.isCritical(a), c.critical)
            << c.method << " " << c.threshold << " " << c.totalFloat;
    }
}

TEST(LayoutRecord, SortComparator)
{
    LayoutData layout("L", nullptr);
    Activity a("A10", schedule::Day);
    Activity b("A20", schedule::Day);
    // The descriptions run against the identifiers, so an ascending sort by description can't be
    // mistaken for one by identifier.
    a.setDescription("zeta");
    b.setDescription("alpha");

    layout.setSort(LayoutData::SortByDescription, true);
    EXPECT_TRUE(layout.sortComparator()(&b, &a));
    layout.setSort(LayoutData::SortByDescription, false);
    EXPECT_TRUE(layout.sortComparator()(&a, &b));
    // Unknown keys sort by identifier ascending whatever the direction.
    for (int32_t key : {17, -1}) {
        layout.setSort(key, false);
        EXPECT_TRUE(layout.sortComparator()(&a, &b)) << key;
        EXPECT_FALSE(layout.sortComparator()(&b, &a)) << key;
    }
}

TEST(LayoutRecord, CopyKeepsSettingsAndTheStorepoint)
{
    FakeProject project;
    const StorepointPtr s = project.add("S");
    LayoutData layout("Source", &project);
    layout.showNewestStorepoint();
    CurrencyOptions currency;
    currency.symbol = "EUR";
    layout.setCurrencyOptions(currency);
    Timescale timescale(schedule::Hour);
    layout.setTimescale(timescale);

    const LayoutData copy(layout);
    EXPECT_EQ(copy.getName(), "Source");
    // The storepoint goes with its comparisons: the key one is there.
    EXPECT_EQ(copy.getStorepoint(), s);
    EXPECT_EQ(copy.keyComparisonIndex(), 1u);
    EXPECT_EQ(copy.currencyOptions().symbol, "EUR");
    EXPECT_EQ(names(copy), std::vector<wxString>{"S"});
    EXPECT_TRUE(copy.isModified());
    // The copy has a timescale object of its own with equal contents. With a shared one, changing
    // the scale in one layout would change it in the other.
    EXPECT_NE(copy.timescale(), layout.timescale());
    EXPECT_EQ(*copy.timescale(), *layout.timescale());
    EXPECT_EQ(copy.bar("Bar Activity"), layout.bar("Bar Activity"));

    const auto renamed = layout.duplicate("Other");
    EXPECT_EQ(renamed->getName(), "Other");

    // A copy follows the project's notices for itself.
    LayoutData tracking(copy);
    tracking.showNewestStorepoint();
    // Nothing but the layout's own connection to the project can move it to N; a copy that lacked
    // one would stay on S.
    const StorepointPtr n = project.add("N");
    EXPECT_EQ(tracking.getStorepoint(), n);
}

TEST(LayoutRecord, LayoutNamesSortByteWise)
{
    std::vector<LayoutDataPtr> layouts;
    for (const char* n : {"b", "ab", "B", "a"})
        layouts.push_back(std::make_shared<LayoutData>(n, nullptr));
    std::sort(layouts.begin(), layouts.end(), layoutNameLess);
    std::vector<wxString> sorted;
    for (const auto& l : layouts)
        sorted.push_back(l->getName());
    // Upper-case letters have smaller codes than lower-case ones, so "B" comes before "a", and a
    // prefix such as "a" comes before "ab".
    EXPECT_EQ(sorted, (std::vector<wxString>{"B", "a", "ab", "b"}));
}

TEST(LayoutRecord, NetworkLinesAndLooseTextsMarkTheLayout)
{
    LayoutData layout("L", nullptr);
    layout.setModified(false);
    // Asking for an activity without a line gives it the next free one, counted from 1. That
    // assignment doesn't count as a change by the user, so the layout stays unmarked.
    EXPECT_EQ(layout.networkLine("A10"), 1);
    EXPECT_EQ(layout.networkLine("A20"), 2);
    EXPECT_FALSE(layout.isModified());
    // A negative line is refused with false and leaves no mark, so callers need not check the
    // number first.
    EXPECT_FALSE(layout.setNetworkLine("A10", -4));
    EXPECT_FALSE(layout.isModified());
    EXPECT_TRUE(layout.setNetworkLine("A10", 7));
    EXPECT_TRUE(layout.isModified());
    // The highest line follows the move of A10 from 1 to 7; A20 is still on 2.
    EXPECT_EQ(layout.maxNetworkLine(), 7);
}

TEST(LayoutRecord, RefusedLooseItemsGetNoIdAndLeaveTheLayoutUnmarked)
{
    LayoutData layout("L", nullptr);
    layout.setModified(false);
    const boost::posix_time::ptime when(boost::gregorian::date(2024, 3, 4));
    // 0 is the first valid id: a refusal must be told apart from it.
    EXPECT_EQ(layout.addLooseImage(LooseImage("", wxImage(), when, 1, 0)), -1);
    // A default-constructed ptime is not a date, so the text has no place on the time axis and is
    // refused.
    EXPECT_EQ(layout.addLooseText(LooseText("x", boost::posix_time::ptime(), 1, {})), -1);
    EXPECT_FALSE(layout.isModified());
    EXPECT_TRUE(layout.looseImages().empty());
    EXPECT_TRUE(layout.looseTexts().empty());

    EXPECT_EQ(layout.addLooseImage(LooseImage("p.png", wxImage(2, 2), when, 1, 0)), 0);
    EXPECT_TRUE(layout.isModified());
    layout.setModified(false);
    // Texts and images are numbered separately: the first text gets 0 although an image already
    // has that id. An id is therefore unique only within its kind.
    EXPECT_EQ(layout.addLooseText(LooseText("x", when, 1, {})), 0);
    EXPECT_TRUE(layout.isModified());
}

TEST(LayoutRecord, RolledUpGroupsMarkTheLayoutAndClearAtOnce)
{
    LayoutData layout("L", nullptr);
    const CodePath design{{"Phase", "Design"}};
    // The path to North runs through Design, so the two groups are parent and child in the tree,
    // and clearing has to reach both levels.
    const CodePath north{{"Phase", "Design"}, {"Area", "North"}};
    layout.setModified(false);
    layout.collapseGroup(design);
    layout.collapseGroup(north);
    EXPECT_TRUE(layout.isModified());
    ASSERT_TRUE(layout.isRolledUp(north));

    // Collapsing has already marked the layout, so the mark is cleared here to show that clearing
    // the states sets it too.
    layout.setModified(false);
    layout.clearRolledUpStates();
    EXPECT_TRUE(layout.isModified());
    EXPECT_FALSE(layout.isRolledUp(design));
    EXPECT_FALSE(layout.isRolledUp(north));
    // The nodes themselves are gone, not just their flags, so the tree is as empty as in a new
    // layout.
    EXPECT_TRUE(layout.rolledUpStates().root().children.empty());
    EXPECT_FALSE(layout.rolledUpStates().root().rolledUp);
}

}  // namespace layoutdatatest
