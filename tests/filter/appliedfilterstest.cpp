/*
 * Runs chains of filters over six activities and checks which of them come out, for the display
 * modes as well as the combine modes. The fixture builds the activities and three filters with
 * known answers; a test wraps these filters in AppliedFilter entries, hands them to an
 * AppliedFilters bound to the fake project and compares the result. Besides the set arithmetic of
 * a chain, the tests cover output order and the editing and copying of entries.
 */
#include <gtest/gtest.h>

#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "filterfixture.h"

namespace appliedfilterstest {

using filtertest::FakeProject;
using filtertest::IdSet;
using filtertest::idsOf;

namespace {

// Activities A1 .. A6 and filters over their identifiers, whose answers
// are plain to see.
class AppliedFiltersTest : public ::testing::Test {
protected:
    AppliedFiltersTest()
    {
        for (const char* id : {"A1", "A2", "A3", "A4", "A5", "A6"})
            activities.push_back(manager.addActivity(Activity(id, schedule::Day)));
        // One criterion in all-mode: A1, A2 and A3 sort before A4, while A4 itself is not less
        // than A4.
        low.addCriteria(StringCriteria("ID", "Less Than", "A4", ""));
        // These need any-mode, since no identifier can equal A1, A3 and A5 at once.
        for (const char* id : {"A1", "A3", "A5"})
            odd.addCriteria(StringCriteria("ID", "Is Equal To", id, ""));
    }

    // Runs the chain over the six activities and reduces the result to a set of identifiers. Order
    // and repeats are lost on the way, so the test of the output order compares the vector itself.
    IdSet applied(const AppliedFilters& filters)
    {
        std::vector<const Activity*> out;
        EXPECT_TRUE(filters.apply(activities, out));
        return idsOf(out);
    }

    ActivityManager manager{schedule::Day};
    FakeProject project{&manager};
    std::vector<const Activity*> activities;
    ActivityFilter low{"Low", true};   // A1 A2 A3
    ActivityFilter odd{"Odd", false};  // A1 A3 A5
    // Any-mode with no criteria matches no activity, as there is no criterion to be met.
    const ActivityFilter nothing{"Nothing", false};
};

const IdSet kAll{"A1", "A2", "A3", "A4", "A5", "A6"};

}  // namespace

TEST_F(AppliedFiltersTest, ChainsOfSteps)
{
    using F = AppliedFilter;
    // The first entry starts from the whole input whatever its flags say. Later entries test
    // either the whole input (true) or the working set (false), then add, remove or toggle their
    // matches. With low giving A1 A2 A3 and odd giving A1 A3 A5, Invert from all drops the shared
    // A1 and A3 and adds A5, leaving A2 A5. Include from the working set keeps just the matches,
    // hence the intersection.
    const struct {
        const char* name;
        std::vector<AppliedFilter> entries;
        IdSet expected;
    } cases[] = {
        {"no entries", {}, kAll},
        {"nothing matches", {F(nothing, true, F::Include)}, {}},
        {"first mode ignored", {F(low, false, F::Exclude)}, {"A1", "A2", "A3"}},
        {"exclude itself", {F(low, true, F::Include), F(low, true, F::Exclude)}, {}},
        {"invert itself in the working set",
         {F(low, true, F::Include), F(low, false, F::Invert)},
         {}},
        {"include nothing from the working set",
         {F(low, true, F::Include), F(nothing, false, F::Include)},
         {}},
        {"include nothing from all",
         {F(low, true, F::Include), F(nothing, true, F::Include)},
         {"A1", "A2", "A3"}},
        {"include all: union",
         {F(low, true, F::Include), F(odd, true, F::Include)},
         {"A1", "A2", "A3", "A5"}},
        {"include working: intersection",
         {F(low, true, F::Include), F(odd, false, F::Include)},
         {"A1", "A3"}},
        {"exclude all", {F(low, true, F::Include), F(odd, true, F::Exclude)}, {"A2"}},
        {"exclude working", {F(low, true, F::Include), F(odd, false, F::Exclude)}, {"A2"}},
        {"invert all: symmetric difference",
         {F(low, true, F::Include), F(odd, true, F::Invert)},
         {"A2", "A5"}},
        {"invert working", {F(low, true, F::Include), F(odd, false, F::Invert)}, {"A2"}},
        {"no mode bit changes nothing",
         {F(low, true, F::Include), F(odd, true, 0)},
         {"A1", "A2", "A3"}},
        {"include wins over exclude",
         {F(low, true, F::Include), F(odd, true, F::Include | F::Exclude)},
         {"A1", "A2", "A3", "A5"}},
        {"exclude wins over invert",
         {F(low, true, F::Include), F(odd, true, F::Exclude | F::Invert)},
         {"A2"}},
        {"three steps",
         {F(odd, true, F::Include), F(low, true, F::Invert), F(nothing, false, F::Include)},
         {}},
        {"three steps, last from all",
         {F(odd, true, F::Include), F(low, true, F::Invert), F(odd, true, F::Exclude)},
         {"A2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppliedFilters filters(&project);
        filters.setFilters(c.entries);
        EXPECT_EQ(applied(filters), c.expected);

        IdSet hidden;
        for (const std::string& id : kAll)
            if (!c.expected.count(id))
                hidden.insert(id);
        // Hide must return the complement: for an expected A2 A5 that is A1 A3 A4 A6.
        filters.setDisplayMode(AppliedFilters::Hide);
        EXPECT_EQ(applied(filters), hidden);
        // Highlight and Select choose the same activities as Show, also right after Hide on the
        // same object.
        for (const int32_t mode : {AppliedFilters::Highlight, AppliedFilters::Select}) {
            filters.setDisplayMode(mode);
            EXPECT_EQ(applied(filters), c.expected);
        }
    }
}

TEST_F(AppliedFiltersTest, OutputHoldsEachActivityOnceInInputOrder)
{
    AppliedFilters filters(&project);
    filters.addFilter(AppliedFilter(odd, true, AppliedFilter::Include));
    // Odd matches A5 and A1. A5 comes first in the input, so it comes first in the output, and the
    // repeats of both are dropped.
    const std::vector<const Activity*> in{activities[4], activities[0], activities[4],
                                          activities[1], activities[0]};
    // Starts with A6, which is not in the input, to show that apply replaces earlier contents
    // instead of appending.
    std::vector<const Activity*> out{activities[5]};
    filters.apply(in, out);
    EXPECT_EQ(out, (std::vector<const Activity*>{activities[4], activities[0]}));

    filters.setDisplayMode(AppliedFilters::Hide);
    filters.apply(in, out);
    EXPECT_EQ(out, (std::vector<const Activity*>{activities[1]}));

    // The check of a single activity follows the display mode too: A1 matches odd, so Hide turns
    // it away and Show lets it through.
    EXPECT_FALSE(filters.passes(activities[0]));  // hidden
    EXPECT_TRUE(filters.passes(activities[1]));
    filters.setDisplayMode(AppliedFilters::Show);
    EXPECT_TRUE(filters.passes(activities[0]));
    EXPECT_FALSE(filters.passes(activities[1]));
}

TEST_F(AppliedFiltersTest, EvaluationLeavesTheEntriesAsTheyWere)
{
    // ActivityCodeCriteria does not support Contains, so its first test makes it invalid and the
    // filter drops it. An all-mode filter left with no criteria matches everything, which is why
    // all six come out.
    ActivityFilter withInvalid("Invalid", true);
    withInvalid.addCriteria(ActivityCodeCriteria("Phase", "Contains", "x"));
    AppliedFilters filters(&project);
    filters.addFilter(AppliedFilter(withInvalid, true, AppliedFilter::Include));
    filters.addFilter(AppliedFilter(withInvalid, false, AppliedFilter::Include));
    EXPECT_EQ(applied(filters), kAll);

    std::vector<AppliedFilter> entries;
    filters.getFilters(entries);
    ASSERT_EQ(entries.size(), 2u);
    // The drop must not reach the stored entries: both still hold their one criterion.
    for (const AppliedFilter& e : entries)
        EXPECT_EQ(e.filter.criteriaCount(), 1u);
}

TEST_F(AppliedFiltersTest, EditingTheEntries)
{
    AppliedFilters filters(&project);
    EXPECT_EQ(filters.getDisplayMode(), AppliedFilters::Show);
    const AppliedFilter entry;
    EXPECT_TRUE(entry.sampleAll);
    EXPECT_EQ(entry.combineMode, AppliedFilter::Include);
    EXPECT_TRUE(entry.filter.matchesAll());

    // The list type is spelled out because &low and &nothing differ in constness, and a bare
    // braced list could not deduce one type.
    for (const ActivityFilter* f :
         std::initializer_list<const ActivityFilter*>{&low, &odd, &nothing})
        filters.addFilter(AppliedFilter(*f, true, AppliedFilter::Include));
    const auto names = [&filters] {
        std::vector<AppliedFilter> entries;
        filters.getFilters(entries);
        std::vector<wxString> out;
        for (const AppliedFilter& e : entries)
            out.push_back(e.filter.getName());
        return out;
    };

    EXPECT_FALSE(filters.removeFilter(wxString("low")));
    EXPECT_FALSE(filters.removeFilter(wxString("Lo")));
    EXPECT_FALSE(filters.moveUp(0));
    EXPECT_FALSE(filters.moveDown(2));
    EXPECT_FALSE(filters.moveUp(3));
    // The largest index: adding 1 to it wraps to 0, so a range check written as index + 1 < count
    // would let it through.
    EXPECT_FALSE(filters.moveDown(static_cast<std::size_t>(-1)));
    EXPECT_FALSE(filters.removeFilter(std::size_t(3)));
    EXPECT_EQ(names(), (std::vector<wxString>{"Low", "Odd", "Nothing"}));

    EXPECT_TRUE(filters.moveDown(0));
    EXPECT_EQ(names(), (std::vector<wxString>{"Odd", "Low", "Nothing"}));
    EXPECT_TRUE(filters.moveUp(2));
    EXPECT_EQ(names(), (std::vector<wxString>{"Odd", "Nothing", "Low"}));
    EXPECT_TRUE(filters.removeFilter(wxString("Nothing")));
    EXPECT_EQ(names(), (std::vector<wxString>{"Odd", "Low"}));
    EXPECT_TRUE(filters.removeFilter(std::size_t(0)));
    EXPECT_EQ(names(), (std::vector<wxString>{"Low"}));

    // Copies are independent of the filters they were made from.
    low.setCriteria({});
    // low now has no criteria and would match all six; the stored entry still has its criterion.
    EXPECT_EQ(applied(filters), (IdSet{"A1", "A2", "A3"}));

    const AppliedFilters copy(filters);
    EXPECT_EQ(copy, filters);
    EXPECT_EQ(copy.getProject(), &project);
    EXPECT_TRUE(filters.clear());
    EXPECT_EQ(filters.count(), 0u);
    EXPECT_NE(copy, filters);
}

}  // namespace appliedfilterstest
