/*
 * Checks the list of bar styles and the built-in catalogue that completes it: look-up by name,
 * sharing between copied lists, removal of temporary styles, and the comparison styles derived
 * from standard ones. The catalogue is compared with a table written out in expectedCatalogue(),
 * so a changed built-in style fails here instead of being compared with itself. The list tests
 * fill a BarStyleList by hand or through catalogueList(), run an operation on it and then compare
 * names in order or whole styles with ==. Failures are readable through the PrintTo overloads in
 * barstyleprinting.h, so that include is needed although nothing here calls them by name.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "barstyleprinting.h"
#include "layout/barstylelist.h"
#include "layout/defaultbarstyles.h"
#include "logcapture.h"

namespace barstylelisttest {

namespace {

const wxColour kBarGreen(174, 250, 0);
const wxColour kBlack(0, 0, 0);

// Keeps list order and duplicates, so a single vector comparison checks content, count and order
// together.
std::vector<wxString> names(const BarStyleList& list)
{
    std::vector<wxString> result;
    for (const auto& style : list)
        result.push_back(style->name);
    return result;
}

// Differs from a permanent style in the flag alone, which is what removeTemporaryBars() and
// syncComparisonBars() go by when they drop styles.
BarDrawingInfo temporary(const wxString& name)
{
    BarDrawingInfo style(name, "");
    style.temporary = true;
    return style;
}

PenDescription pen(const wxColour& colour, int width, DrawStyle style = DrawStyle::Solid)
{
    PenDescription p;
    p.colour = colour;
    p.width = width;
    p.style = style;
    return p;
}

// Leaves the brush's style at its default. Comparison styles are expected to hold exactly such a
// brush, so their fill style is checked along with their colour.
BrushDescription brush(const wxColour& colour)
{
    BrushDescription b;
    b.colour = colour;
    return b;
}

// An empty list lacks all built-in styles, so completing it yields the seven in catalogue order.
// They are copies, and a test may change them without touching the shared catalogue.
BarStyleList catalogueList()
{
    BarStyleList list;
    list.addMissingDefaultBars();
    return list;
}

// The catalogue's styles as written out by hand.
struct Expected {
    const char* name;
    const char* description;
    // A default-constructed end stands for "no symbol". It still has a size of 12 by 12, which
    // takes part in the comparison.
    BarEndpointInfo left;
    BarInfo centre;
    BarEndpointInfo right;
    // The one label that varies between the built-in styles; the other seven stay at their
    // defaults.
    BarLabelField middleRight;
};

// Sets width and height directly, so the expected value does not depend on setSize() being right.
// A size of 13 gives a box of 13 by 13.
BarEndpointInfo symbol(EndpointShape shape, int size)
{
    BarEndpointInfo end(BarFillKind::Vector);
    end.shape = shape;
    end.width = end.height = size;
    end.outline = pen(kBlack, 1);
    end.body = brush(kBarGreen);
    return end;
}

// The height is 10 even where the shape is None: a milestone draws no centre bar, yet its outline,
// body and height are stored and must match.
BarInfo centre(BarShape shape, const PenDescription& outline, const wxColour& body)
{
    BarInfo bar(shape);
    bar.outline = outline;
    bar.body = brush(body);
    bar.height = 10;
    return bar;
}

// The order is part of the expectation: entry i is compared with catalogue entry i, and a later
// test relies on entry 0 being "Bar Activity".
std::vector<Expected> expectedCatalogue()
{
    const BarEndpointInfo none;
    return {
        {"Bar Activity", "Regular, non-critical activity", none,
         centre(BarShape::Rectangle, pen(kBlack, 1), kBarGreen), none, BarLabelField::Description},
        {"Start Milestone", "A start milestone", symbol(EndpointShape::Triangle, 13),
         centre(BarShape::None, pen(kBlack, 3), kBarGreen), none, BarLabelField::Description},
        {"Finish Milestone", "A finish milestone", none,
         centre(BarShape::None, pen(kBlack, 3), wxColour(255, 0, 0)),
         symbol(EndpointShape::InvertedTriangle, 13), BarLabelField::Description},
        {"Completed Activity", "The completed portion of an activity.", none,
         centre(BarShape::Rectangle, pen(kBlack, 1, DrawStyle::Transparent), wxColour(0, 174, 250)),
         none, BarLabelField::None},
        {"Start Flag", "Signifies the start of a group of activities.",
         symbol(EndpointShape::Circle, 12), centre(BarShape::None, pen(kBlack, 1), kBarGreen), none,
         BarLabelField::Description},
        {"Finish Flag", "Signifies the end of a group of activities.", none,
         centre(BarShape::None, pen(kBlack, 1), kBarGreen), symbol(EndpointShape::Circle, 12),
         BarLabelField::Description},
        {"Hammock", "The total span of a group of activities.", none,
         centre(BarShape::Rectangle, pen(kBlack, 1), wxColour(255, 174, 0)), none,
         BarLabelField::Description},
    };
}

}  // namespace

TEST(BarStyleCatalogue, SevenBuiltInStylesInOrder)
{
    const std::vector<Expected> expected = expectedCatalogue();
    const BarStyleCatalogue& catalogue = defaultBarStyles();
    // Has to stop the test on a mismatch, because the loop indexes the catalogue by the size of
    // the expected table.
    ASSERT_EQ(catalogue.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        // Starts from a default style and overrides just what the table gives, so a built-in style
        // that sets anything further fails the comparison as well.
        BarDrawingInfo want(e.name, e.description);
        want.leftEndpoint = e.left;
        want.bar = e.centre;
        want.rightEndpoint = e.right;
        want.middleRightText.field = e.middleRight;
        // Every other label: field None, black, 8-point Arial.
        EXPECT_EQ(*catalogue[i], want);
    }
    // The same address on a second call: there is one shared catalogue, so references to it stay
    // comparable.
    EXPECT_EQ(&defaultBarStyles(), &catalogue);
}

TEST(BarStyleList, LookUpTakesTheFirstExactNameOrThrows)
{
    BarStyleList list;
    BarDrawingInfo first("Hammock", "first");
    BarDrawingInfo second("Hammock", "second");
    // Two entries share the name "Hammock" and the earlier must win. The lower-case one between
    // them shows that case counts.
    list.addBar(first);
    list.addBar(BarDrawingInfo("hammock", "lower"));
    list.addBar(second);
    // Neither of these is flagged temporary, yet comparisonBar() must find both: the composed name
    // is enough.
    list.addBar(BarDrawingInfo("Baseline (comparison) Hammock", "baseline"));
    list.addBar(BarDrawingInfo("Other (comparison) Hammock", "other"));

    EXPECT_EQ(list.bar("Hammock")->description, "first");
    EXPECT_EQ(list.bar("hammock")->description, "lower");
    EXPECT_EQ(list.comparisonBar("Baseline", "Hammock")->description, "baseline");
    EXPECT_EQ(list.comparisonBar("Other", "Hammock")->description, "other");

    // A trailing space, a missing last letter and an empty name: look-up may neither trim nor
    // accept a prefix.
    for (const wxString& missing : {wxString("Hammock "), wxString("Hammoc"), wxString()}) {
        try {
            list.bar(missing);
            // Reached when bar() returns normally. Without it, a look-up that fails to throw would
            // pass unnoticed.
            ADD_FAILURE() << "found " << missing;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "could not find specified bar");
        }
    }
    // Both halves of the name have to match: "Baseline" exists but not for "Bar Activity", and
    // "Hammock" exists but not for "Missing".
    EXPECT_THROW(list.comparisonBar("Baseline", "Bar Activity"), std::runtime_error);
    EXPECT_THROW(list.comparisonBar("Missing", "Hammock"), std::runtime_error);
    // A "%" in a name is text, not a format.
    EXPECT_EQ(BarStyleList::comparisonBarName("100%s", "Bar"), "100%s (comparison) Bar");
}

TEST(BarStyleList, AddedStylesAreNewObjectsAndCopiedListsShareThem)
{
    BarDrawingInfo source("A", "");
    BarStyleList list;
    list.addBar(source);
    // Altering the source after the call shows that addBar() took a copy; with a shared object the
    // description would no longer be empty.
    source.description = "changed later";
    EXPECT_TRUE(list.bar("A")->description.empty());

    // Copying a list copies its pointers, not the styles. A change made through either list shows
    // in both, so an independent list has to be filled with addBar().
    const BarStyleList copy = list;
    list.bar("A")->description = "through the first";
    EXPECT_EQ(copy.bar("A")->description, "through the first");

    // Compares addresses across all pairs. If a list held a catalogue object itself, editing the
    // list would change the built-in styles for everyone.
    for (const auto& style : catalogueList())
        for (const auto& builtIn : defaultBarStyles())
            EXPECT_NE(style.get(), builtIn.get());
}

TEST(BarStyleList, RemovingTemporaryStylesKeepsTheOthersInOrder)
{
    BarStyleList list;
    list.addBar(BarDrawingInfo("A", ""));
    // One temporary style sits between permanent ones and one at the very end, so removal is tried
    // at both positions.
    list.addBar(temporary("T1"));
    list.addBar(BarDrawingInfo("B", ""));
    list.addBar(temporary("T2"));
    list.removeTemporaryBars();
    EXPECT_EQ(names(list), (std::vector<wxString>{"A", "B"}));
}

TEST(BarStyleList, CompletionKeepsChangedStylesAndAddsOnlyMissingOnes)
{
    BarStyleList list;
    BarDrawingInfo changed = *defaultBarStyles()[0];
    // Same name, different description: completion goes by name, so this style counts as present
    // and is not replaced.
    changed.description = "mine";
    list.addBar(BarDrawingInfo("Custom", ""));
    list.addBar(changed);

    EXPECT_TRUE(list.addMissingDefaultBars());
    // Missing styles go to the end in catalogue order, and "Bar Activity" is not moved to its
    // catalogue place before "Custom".
    EXPECT_EQ(names(list), (std::vector<wxString>{"Custom", "Bar Activity", "Start Milestone",
                                                  "Finish Milestone", "Completed Activity",
                                                  "Start Flag", "Finish Flag", "Hammock"}));
    EXPECT_EQ(list.bar("Bar Activity")->description, "mine");
    // The result tells whether anything was added, so a second completion reports false and leaves
    // "Custom" plus the seven standard names.
    EXPECT_FALSE(list.addMissingDefaultBars());
    EXPECT_EQ(list.size(), 8u);
}

TEST(BarStyleList, ComparisonStylesPerComparisonWithTheirColours)
{
    BarStyleList list = catalogueList();
    list.addBar(BarDrawingInfo("Custom", ""));
    // Stands for a leftover of an earlier synchronisation. It is temporary, so it must disappear
    // before new styles are built.
    list.addBar(temporary("Stale (comparison) Bar Activity"));
    const std::vector<wxString> permanent = names(list);

    const wxColour red(200, 10, 10);
    const wxColour blue(10, 10, 200);
    const std::vector<BarComparison> comparisons = {{"A", red}, {"B", blue}};
    // Two comparisons times six source styles make 12. "Completed Activity" is the built-in style
    // that gets no comparison style.
    EXPECT_EQ(list.syncComparisonBars(comparisons), 12u);

    const char* sources[] = {"Bar Activity", "Start Milestone", "Finish Milestone",
                             "Start Flag",   "Finish Flag",     "Hammock"};
    // Leaves out the last name, the stale style. The eight permanent names come first, then six
    // for "A" and six for "B", which makes 20.
    std::vector<wxString> expectedNames(permanent.begin(), permanent.end() - 1);
    for (const BarComparison& c : comparisons)
        for (const char* source : sources)
            expectedNames.push_back(c.name + " (comparison) " + source);
    ASSERT_EQ(names(list), expectedNames);

    // Each is its source with one brush in the comparison's colour.
    for (const BarComparison& c : comparisons) {
        SCOPED_TRACE(c.name.utf8_string());
        // The two member pointers select the brush that may differ: the first picks the centre bar
        // or an end, the second its body. The expected style starts as a copy of the source, so
        // any further change made while deriving it fails.
        auto expect = [&](const char* source, auto member, auto member2) {
            BarDrawingInfo want = *list.bar(source);
            want.name = c.name + " (comparison) " + source;
            want.temporary = true;
            (want.*member).*member2 = brush(c.colour);
            EXPECT_EQ(*list.comparisonBar(c.name, source), want) << source;
        };
        expect("Bar Activity", &BarDrawingInfo::bar, &BarInfo::body);
        expect("Hammock", &BarDrawingInfo::bar, &BarInfo::body);
        expect("Start Milestone", &BarDrawingInfo::leftEndpoint, &BarEndpointInfo::body);
        expect("Start Flag", &BarDrawingInfo::leftEndpoint, &BarEndpointInfo::body);
        expect("Finish Milestone", &BarDrawingInfo::rightEndpoint, &BarEndpointInfo::body);
        expect("Finish Flag", &BarDrawingInfo::rightEndpoint, &BarEndpointInfo::body);
    }
    // The outline is optional, so this also fails if it is absent. The comparison colour goes into
    // the body and the black outline stays.
    EXPECT_EQ(list.comparisonBar("A", "Bar Activity")->bar.outline, pen(kBlack, 1));
    EXPECT_THROW(list.comparisonBar("A", "Completed Activity"), std::runtime_error);

    // Synchronising again rebuilds the same list.
    std::vector<BarDrawingInfo> before;
    // Copies the styles themselves. Kept pointers could refer to objects that the second run
    // changes, and the comparison would then prove nothing.
    for (const auto& style : list)
        before.push_back(*style);
    EXPECT_EQ(list.syncComparisonBars(comparisons), 12u);
    ASSERT_EQ(list.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(*list.styles()[i], before[i]);
}

TEST(BarStyleList, SynchronisingWithoutAStandardStyleBuildsNone)
{
    BarStyleList list;
    // Leaves out just one source style, which is enough to stop all comparison styles from being
    // built, not only the one for "Hammock".
    for (const auto& style : defaultBarStyles())
        if (style->name != "Hammock")
            list.addBar(*style);
    list.addBar(temporary("Old (comparison) Bar Activity"));

    // Has to exist before the call, so that the error is logged while the capture is active.
    qvtest::LogCapture log;
    EXPECT_EQ(list.syncComparisonBars({{"A", wxColour(1, 2, 3)}}), 0u);
    // The six standard styles remain. The old temporary one is gone although nothing replaced it,
    // so an aborted run still cleans up.
    EXPECT_EQ(list.size(), 6u);
    for (const auto& style : list)
        EXPECT_FALSE(style->temporary);
    ASSERT_EQ(log.count(google::GLOG_ERROR), 1u);
    EXPECT_TRUE(log.contains("Couldn't retrieve original bars. syncComparisonBars() aborted.",
                             google::GLOG_ERROR));
}

TEST(BarStyleList, ResetGivesTheBuiltInStylesAndTheirComparisons)
{
    BarStyleList list = catalogueList();
    // Neither this changed height nor the added style may survive the reset, which discards the
    // whole list rather than completing it.
    list.bar("Bar Activity")->bar.height = 30;
    list.addBar(BarDrawingInfo("Custom", ""));

    list.resetBars({{"Baseline", wxColour(9, 9, 9)}});
    // Seven built-in styles plus six for the one comparison. "Hammock" is the last source, which
    // puts its comparison style at index 12.
    ASSERT_EQ(list.size(), 13u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(*list.styles()[i], *defaultBarStyles()[i]);
    EXPECT_EQ(list.styles()[12]->name, "Baseline (comparison) Hammock");
}

}  // namespace barstylelisttest
