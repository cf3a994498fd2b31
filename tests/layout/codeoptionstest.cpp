/*
 * Tests the per-code display options of a layout and the tree that remembers which groups are
 * rolled up. Options are matched to a schedule's activity codes: sync follows the manager's codes
 * and adds options for new ones, rebind and bound look the codes up by name, and options without a
 * code are set aside for a later return. The rolled-up tree is addressed by paths of code and
 * value pairs and is pruned as groups are unrolled. Both are written to XML and read back, where
 * expected text fixes the format and hand-written text covers the reader's special cases.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "base/text.h"
#include "layout/codeoptions.h"
#include "layout/rolledupstate.h"
#include "model/activitymanager.h"
#include "xmlfixture.h"

namespace codeoptionstest {

using qvtest::parsed;
using qvtest::printed;
using qvtest::reparsed;

static void PrintTo(const wxString& s, std::ostream* out)
{
    *out << '"' << qrv::toUtf8(s) << '"';
}

namespace {

// The colours new options are expected to get, by position in the manager's code order; after the
// fifth they start again.
const wxColour kPalette[] = {wxColour(180, 231, 24), wxColour(142, 183, 242),
                             wxColour(245, 117, 98), wxColour(64, 255, 163),
                             wxColour(255, 192, 64)};

std::vector<wxString> namesOf(const CodeOptions::List& options)
{
    std::vector<wxString> names;
    for (const CodeOption& o : options)
        names.push_back(o.codeName());
    return names;
}

// Fills a manager with codes in the order given, which the tests rely on for list order and
// colours. Options refer to code objects of this manager, so two instances with equal names still
// hold different codes.
struct Codes {
    explicit Codes(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m.addActivityCode(name);
    }
    ActivityManager m{schedule::Day};
};

}  // namespace

TEST(CodeOption, DefaultsAndDerivedFonts)
{
    const CodeOption o;
    EXPECT_FALSE(o.isValid());
    EXPECT_TRUE(o.codeName().empty());
    EXPECT_TRUE(o.isShown());
    EXPECT_EQ(o.colour(), wxColour(255, 255, 255));
    EXPECT_EQ(o.fontColour(), wxColour(0, 0, 0));
    EXPECT_EQ(o.font(), (FontDescription{"Arial", 8}));

    // The small font is 0.7 of the size rounded half up, never under 8.
    const struct {
        // Worked out: 10 gives 7 and 12 gives 8.4, both ending at 8; 14 gives 9.8, so 10; 15 gives
        // 10.5, which goes up to 11; 6 gives 4.2 and is raised to 8, so a small font can be larger
        // than its base.
        int points, small;
    } kCases[] = {{10, 8}, {12, 8}, {14, 10}, {20, 14}, {6, 8}, {15, 11}};
    for (const auto& c : kCases) {
        CodeOption option;
        FontDescription font{"Georgia",         c.points,         FontFamily::Roman,
                             FontStyle::Normal, FontWeight::Bold, true};
        option.setFont(font);
        EXPECT_EQ(option.font(), font);
        FontDescription italic = font;
        italic.style = FontStyle::Italic;
        EXPECT_EQ(option.italicFont(), italic) << c.points;
        FontDescription small = font;
        small.points = c.small;
        EXPECT_EQ(option.smallFont(), small) << c.points;
    }
}

TEST(CodeOption, CachedNameFollowsTheCodeUntilItIsGone)
{
    auto code = std::make_shared<ActivityCode>("Phase");
    CodeOption o;
    o.setCode(ActivityCodeRef(code));
    EXPECT_TRUE(o.isValid());
    code->setName("Stage");
    EXPECT_EQ(o.codeName(), "Stage");
    const CodeOption copy = o;
    // This was the only owner: the option's reference does not keep the code alive, so it turns
    // invalid and both options fall back on the name they kept.
    code.reset();
    EXPECT_FALSE(o.isValid());
    EXPECT_EQ(o.codeName(), "Stage");
    EXPECT_EQ(copy.codeName(), "Stage");
}

TEST(CodeOptions, NewOptionsTakeThePaletteByPosition)
{
    Codes codes{"C0", "C1", "C2", "C3", "C4", "C5", "C6"};
    CodeOptions options;
    options.sync(codes.m);
    ASSERT_EQ(options.list().size(), 7u);
    // Seven codes over five colours: positions 5 and 6 take colours 0 and 1 again.
    const int expected[] = {0, 1, 2, 3, 4, 0, 1};
    for (int i = 0; i < 7; ++i) {
        const CodeOption& o = options.list()[i];
        EXPECT_EQ(o.code().code(), codes.m.activityCodes()[i]);
        EXPECT_EQ(o.colour(), kPalette[expected[i]]) << i;
        EXPECT_TRUE(o.isShown());
        EXPECT_EQ(o.font(), CodeOption::defaultFont());
    }
}

TEST(CodeOptions, SyncKeepsSettingsFollowsOrderAndShowsOnlyNamedNewCodes)
{
    Codes codes{"Area"};
    CodeOptions options;
    options.sync(codes.m);
    CodeOption area = options.list()[0];
    area.hide();
    area.setColour(wxColour(1, 2, 3));
    options.set({area});

    codes.m.addActivityCode("Phase");
    codes.m.addActivityCode("Crew");
    // The name list decides only about codes that have no option yet: Crew is named and shown,
    // Phase is not and starts hidden. List order comes from the manager, not from the names.
    options.sync(codes.m, std::vector<wxString>{"Crew", "Area"});
    ASSERT_EQ(namesOf(options.list()), (std::vector<wxString>{"Area", "Phase", "Crew"}));
    // The existing option keeps its flag whatever the list says.
    EXPECT_FALSE(options.list()[0].isShown());
    EXPECT_EQ(options.list()[0].colour(), wxColour(1, 2, 3));
    EXPECT_FALSE(options.list()[1].isShown());
    EXPECT_TRUE(options.list()[2].isShown());
    EXPECT_EQ(options.list()[2].colour(), kPalette[2]);

    // A removed code loses its option; the others keep theirs, in the
    // manager's order.
    codes.m.removeActivityCode("Phase");
    options.sync(codes.m);
    ASSERT_EQ(namesOf(options.list()), (std::vector<wxString>{"Area", "Crew"}));
    EXPECT_EQ(options.list()[0].colour(), wxColour(1, 2, 3));
    // Crew now stands second but keeps the third colour: position counts only when an option is
    // created.
    EXPECT_EQ(options.list()[1].colour(), kPalette[2]);
}

TEST(CodeOptions, StaleOptionsAreBoundAgainByNameOrDropped)
{
    Codes codes{"Area", "Phase"};
    CodeOptions options;
    options.sync(codes.m);
    CodeOptions::List list = options.list();
    list[0].setColour(wxColour(9, 9, 9));
    list[1].setColour(wxColour(7, 7, 7));
    options.set(list);

    // Both codes replaced by new objects of the same names in another
    // order, and one of them gone.
    codes.m.clearActivityCodes();
    // These are new objects, so the options made above refer to codes the manager no longer holds,
    // though Phase matches by name.
    codes.m.addActivityCode("Phase");
    codes.m.addActivityCode("Crew");

    // bound is tried on a copy so that the options themselves reach the sync below still stale. It
    // only matches what is there: Area has no code any more and drops out, and Crew gets no
    // option.
    CodeOptions bound = options;
    const CodeOptions::List kept = bound.bound(codes.m);
    ASSERT_EQ(namesOf(kept), (std::vector<wxString>{"Phase"}));
    EXPECT_EQ(kept[0].code().code(), codes.m.getActivityCode("Phase"));

    // Syncing keeps Phase's settings instead of giving its place to a
    // stale option.
    options.sync(codes.m);
    ASSERT_EQ(namesOf(options.list()), (std::vector<wxString>{"Phase", "Crew"}));
    EXPECT_EQ(options.list()[0].colour(), wxColour(7, 7, 7));
    EXPECT_EQ(options.list()[0].code().code(), codes.m.getActivityCode("Phase"));
    EXPECT_EQ(options.list()[1].colour(), kPalette[1]);
}

TEST(CodeOptions, RebindMovesOptionsToAnotherSchedulesCodes)
{
    Codes first{"Area", "Phase", "Crew"};
    CodeOptions options;
    options.sync(first.m);
    CodeOptions::List list = options.list();
    list[1].setColour(wxColour(5, 5, 5));
    options.set(list);

    Codes second{"Phase", "Area", "Zone"};
    options.rebind(second.m);
    // rebind alone keeps the options' own order and adds none: Crew finds no match and leaves the
    // list, Zone waits for the sync, which also puts Phase first.
    ASSERT_EQ(namesOf(options.list()), (std::vector<wxString>{"Area", "Phase"}));
    EXPECT_EQ(options.list()[1].code().code(), second.m.getActivityCode("Phase"));
    options.sync(second.m);
    ASSERT_EQ(namesOf(options.list()), (std::vector<wxString>{"Phase", "Area", "Zone"}));
    EXPECT_EQ(options.list()[0].colour(), wxColour(5, 5, 5));
}

// Showing a schedule without some codes for a while (a blank storepoint
// has none until it is filled) and then one with them again gives those
// codes the settings they had, wherever the codes turn up in between.
TEST(CodeOptions, OptionsOfCodesAScheduleLacksAreSetAsideAndComeBackByName)
{
    Codes first{"Phase", "Area", "Crew"};
    CodeOptions options;
    options.sync(first.m);
    CodeOptions::List list = options.list();
    list[1].hide();  // Area
    list[2].hide();  // Crew
    list[2].setColour(wxColour(3, 3, 3));
    options.set(list);

    Codes blank{};
    // Without codes, no option finds a match; all three leave the list but keep their settings and
    // order among the set-aside ones.
    options.rebind(blank.m);
    options.sync(blank.m);
    EXPECT_TRUE(options.list().empty());
    EXPECT_EQ(namesOf(options.setAside()), (std::vector<wxString>{"Phase", "Area", "Crew"}));

    // The blank schedule gets codes of its own, two of them by known names.
    blank.m.addActivityCode("Crew");
    blank.m.addActivityCode("Zone");
    blank.m.addActivityCode("Phase");
    // Crew and Phase return from the set-aside options with their old flags and colours, bound to
    // the blank schedule's own code objects; Zone has no past and is created.
    options.sync(blank.m);
    ASSERT_EQ(namesOf(options.list()), (std::vector<wxString>{"Crew", "Zone", "Phase"}));
    EXPECT_FALSE(options.list()[0].isShown());
    EXPECT_EQ(options.list()[0].colour(), wxColour(3, 3, 3));
    EXPECT_TRUE(options.list()[1].isShown());  // new: every code shown
    EXPECT_TRUE(options.list()[2].isShown());
    EXPECT_EQ(options.list()[0].code().code(), blank.m.getActivityCode("Crew"));

    // Back on the first schedule: grouped by Phase alone, as before.
    options.rebind(first.m);
    // Crew and Phase move over from the current list while Area, missing from the blank schedule,
    // comes from the set-aside ones. Its hidden flag has to survive the detour, or the grouping
    // would gain a level.
    options.sync(first.m);
    ASSERT_EQ(namesOf(options.list()), (std::vector<wxString>{"Phase", "Area", "Crew"}));
    EXPECT_EQ(namesOf(options.shown()), (std::vector<wxString>{"Phase"}));
    EXPECT_EQ(options.list()[2].colour(), wxColour(3, 3, 3));
    for (const CodeOption& o : options.list())
        EXPECT_EQ(o.code().code(), first.m.getActivityCode(o.codeName())) << o.codeName();
    EXPECT_EQ(namesOf(options.setAside()), (std::vector<wxString>{"Zone"}));
}

TEST(CodeOptions, XmlRoundTripAndReaderCases)
{
    Codes codes{"Area", "Phase"};
    CodeOptions written;
    // Labels and backgrounds are set and outlines left alone, so the outlines value of false in
    // the expected text is the default.
    written.networkLabelsVisible = false;
    written.networkBackgroundsVisible = true;
    written.sync(codes.m);
    CodeOptions::List list = written.list();
    list[0].hide();
    list[0].setFont(FontDescription{"Tahoma", 12, FontFamily::Swiss, FontStyle::Italic,
                                    FontWeight::Bold, true});
    list[1].setFontColour(wxColour(10, 20, 30));
    written.set(list);

    TiXmlElement layout("layout");
    EXPECT_TRUE(written.save(layout, codes.m));
    // The exact text fixes the format, including the mixed case: the option flag is TRUE or FALSE,
    // the switches and underline are true or false in lower case.
    EXPECT_EQ(printed(*layout.FirstChildElement("codeoptions")),
              "<codeoptions net_labels_visible=\"false\" net_outlines_visible=\"false\" "
              "net_backgrounds_visible=\"true\">"
              "<option shown=\"FALSE\" color=\"rgb(180, 231, 24)\" code=\"Area\" "
              "fontcolor=\"rgb(0, 0, 0)\" fontface=\"Tahoma\" fontpoint=\"12\" "
              "fontfamily=\"swiss\" fontstyle=\"italic\" fontweight=\"bold\" "
              "fontunderline=\"true\" />"
              "<option shown=\"TRUE\" color=\"rgb(142, 183, 242)\" code=\"Phase\" "
              "fontcolor=\"rgb(10, 20, 30)\" fontface=\"Arial\" fontpoint=\"8\" "
              "fontfamily=\"default\" fontstyle=\"normal\" fontweight=\"normal\" "
              "fontunderline=\"false\" /></codeoptions>");

    CodeOptions read;
    EXPECT_TRUE(read.load(reparsed(layout), codes.m));
    EXPECT_FALSE(read.networkLabelsVisible);
    EXPECT_FALSE(read.networkOutlinesVisible);
    EXPECT_TRUE(read.networkBackgroundsVisible);
    ASSERT_EQ(namesOf(read.list()), (std::vector<wxString>{"Area", "Phase"}));
    for (std::size_t i = 0; i < 2; ++i) {
        const CodeOption& r = read.list()[i];
        const CodeOption& w = written.list()[i];
        EXPECT_EQ(r.code().code(), codes.m.activityCodes()[i]);
        EXPECT_EQ(r.isShown(), w.isShown());
        EXPECT_EQ(r.colour(), w.colour());
        EXPECT_EQ(r.fontColour(), w.fontColour());
        EXPECT_EQ(r.font(), w.font());
        EXPECT_EQ(r.smallFont(), w.smallFont());
    }

    // "shown" counts only in upper case, the switches in any case; missing
    // switches are on; a code the schedule lacks is dropped, and a code the
    // file lacks gets a new option.
    CodeOptions mixed;
    // Phase comes first in the file but second in the result, as the manager's order rules. Its
    // lower-case flag hides it, and the font colour it lacks falls back to black. Area gets a new
    // option that is shown in the first palette colour.
    mixed.load(parsed("<layout><codeoptions net_outlines_visible='TRUE'>"
                      "<option shown='true' code='Phase' color='rgb(1, 1, 1)'/>"
                      "<option shown='TRUE' code='Gone'/></codeoptions></layout>"),
               codes.m);
    EXPECT_TRUE(mixed.networkLabelsVisible);
    EXPECT_TRUE(mixed.networkOutlinesVisible);
    EXPECT_TRUE(mixed.networkBackgroundsVisible);
    ASSERT_EQ(namesOf(mixed.list()), (std::vector<wxString>{"Area", "Phase"}));
    EXPECT_TRUE(mixed.list()[0].isShown());
    EXPECT_EQ(mixed.list()[0].colour(), kPalette[0]);
    EXPECT_FALSE(mixed.list()[1].isShown());
    EXPECT_EQ(mixed.list()[1].colour(), wxColour(1, 1, 1));
    EXPECT_EQ(mixed.list()[1].fontColour(), wxColour(0, 0, 0));
}

TEST(CodeOptions, LayoutWithoutElementKeepsSwitchesAndStillSyncs)
{
    Codes codes{"Area", "Phase"};
    CodeOptions options;
    options.networkLabelsVisible = false;
    // Without the element the switch keeps its false, whereas an element that lacks the attribute
    // turns it on.
    options.load(parsed("<layout/>"), codes.m);
    EXPECT_FALSE(options.networkLabelsVisible);
    ASSERT_EQ(options.list().size(), 2u);
    EXPECT_TRUE(options.list()[0].isShown() && options.list()[1].isShown());
    EXPECT_EQ(options.shown().size(), 2u);
}

namespace {

// Pairs run from the outermost group inwards; each is a code name and one of its values.
CodePath path(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    CodePath p;
    for (const auto& [code, value] : pairs)
        p.emplace_back(wxString::FromUTF8(code), wxString::FromUTF8(value));
    return p;
}

}  // namespace

TEST(RolledUpStates, RollUpAndUnrollPruneTheTree)
{
    RolledUpStates states;
    const CodePath ab = path({{"A", "a"}, {"B", "b"}});
    const CodePath ac = path({{"A", "a"}, {"C", "c"}});
    const CodePath a = path({{"A", "a"}});
    EXPECT_TRUE(states.rollUp(ab));
    EXPECT_TRUE(states.rollUp(ac));
    ASSERT_EQ(states.root().children.size(), 1u);
    const RolledUpState& top = states.root().children[0];
    // A was created just to hold B and C, so it is not rolled up itself.
    EXPECT_FALSE(top.rolledUp);
    ASSERT_EQ(top.children.size(), 2u);
    EXPECT_TRUE(states.isRolledUp(ab));
    EXPECT_TRUE(states.isRolledUp(ac));
    EXPECT_FALSE(states.isRolledUp(a));
    EXPECT_FALSE(states.isRolledUp(path({{"A", "a"}, {"B", "B"}})));

    // False does not mean that nothing happened: ab is gone from the tree, but C still hangs below
    // A. The two calls further down that return true leave the tree empty.
    EXPECT_FALSE(states.unroll(ab));
    EXPECT_FALSE(states.isRolledUp(ab));
    ASSERT_EQ(states.root().children.size(), 1u);
    ASSERT_EQ(states.root().children[0].children.size(), 1u);
    EXPECT_EQ(states.root().children[0].children[0].codeName, "C");

    EXPECT_TRUE(states.unroll(ac));
    EXPECT_TRUE(states.root().children.empty());

    // A rolled-up group whose only child is unrolled goes with it.
    states.rollUp(a);
    states.rollUp(ab);
    EXPECT_TRUE(states.unroll(ab));
    EXPECT_FALSE(states.isRolledUp(a));
    EXPECT_TRUE(states.root().children.empty());

    // Nothing rolled up: nothing changes.
    states.rollUp(ab);
    // Partial matches count as misses: A is there but has no child C, and X does not exist at the
    // top. None of the failed calls disturbs ab.
    EXPECT_FALSE(states.unroll(ac));
    EXPECT_FALSE(states.unroll(path({{"X", "x"}})));
    EXPECT_FALSE(states.unroll(a));  // A itself was never rolled up
    EXPECT_TRUE(states.isRolledUp(ab));

    // An empty path names no group.
    EXPECT_FALSE(states.rollUp({}));
    EXPECT_FALSE(states.isRolledUp({}));
    EXPECT_FALSE(states.unroll({}));

    states.clear();
    EXPECT_TRUE(states.root().children.empty());
    EXPECT_FALSE(states.isRolledUp(ab));
}

TEST(RolledUpStates, XmlRoundTrip)
{
    TiXmlElement fresh("layout");
    // Even an empty tree writes its root, with empty names and the flag off.
    RolledUpStates().save(fresh);
    EXPECT_EQ(printed(*fresh.FirstChildElement()),
              "<rolledup_states><rolledup code=\"\" value=\"\" rolledup=\"false\" />"
              "</rolledup_states>");

    RolledUpStates written;
    written.rollUp(path({{"Phase", "Build"}, {"Area", "Nörth"}}));
    // Build already exists as the parent of Area; rolling it up sets its flag in place and adds no
    // second element.
    written.rollUp(path({{"Phase", "Build"}}));
    written.rollUp(path({{"Phase", "Test"}}));
    TiXmlElement layout("layout");
    written.save(layout);
    EXPECT_EQ(printed(*layout.FirstChildElement()),
              "<rolledup_states><rolledup code=\"\" value=\"\" rolledup=\"false\">"
              "<rolledup code=\"Phase\" value=\"Build\" rolledup=\"true\">"
              "<rolledup code=\"Area\" value=\"N\xC3\xB6rth\" rolledup=\"true\" /></rolledup>"
              "<rolledup code=\"Phase\" value=\"Test\" rolledup=\"true\" /></rolledup>"
              "</rolledup_states>");

    // Read after what the tree holds; the flag is read in any case.
    RolledUpStates read;
    // load adds to the tree instead of replacing it: one group from before plus two from the file
    // make three.
    read.rollUp(path({{"Crew", "Day"}}));
    read.load(reparsed(layout));
    EXPECT_TRUE(read.isRolledUp(path({{"Crew", "Day"}})));
    EXPECT_TRUE(read.isRolledUp(path({{"Phase", "Build"}, {"Area", "Nörth"}})));
    EXPECT_TRUE(read.isRolledUp(path({{"Phase", "Test"}})));
    ASSERT_EQ(read.root().children.size(), 3u);
    EXPECT_EQ(read.root().children[0].codeName, "Crew");

    RolledUpStates cased;
    cased.load(
        parsed("<layout><rolledup_states><rolledup rolledup='true'>"
               "<rolledup code='A' value='a' rolledup='TRUE'/>"
               "<rolledup code='B' value='b' rolledup='yes'/>"
               "</rolledup></rolledup_states></layout>"));
    // The outer element stands for the root, whose flag is not taken from the file. For the
    // groups, TRUE counts as set and yes does not.
    EXPECT_FALSE(cased.root().rolledUp);
    EXPECT_TRUE(cased.isRolledUp(path({{"A", "a"}})));
    EXPECT_FALSE(cased.isRolledUp(path({{"B", "b"}})));

    RolledUpStates none;
    EXPECT_TRUE(none.load(parsed("<layout><rolledup_states/></layout>")));
    EXPECT_TRUE(none.root().children.empty());
}

TEST(RolledUpStates, ReaderStopsAtItsDepthLimit)
{
    // Far deeper than any grouping; built without recursion so that the
    // test itself does not depend on the stack.
    const std::size_t levels = 1000;
    // The first rolledup element is the root, so the loop's elements are levels 1 to 1000 below
    // it.
    std::string xml = "<layout><rolledup_states><rolledup>";
    for (std::size_t i = 0; i < levels; ++i)
        xml += "<rolledup code='C' value='v' rolledup='true'>";
    for (std::size_t i = 0; i < levels; ++i)
        xml += "</rolledup>";
    xml += "</rolledup></rolledup_states></layout>";
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    ASSERT_FALSE(doc.Error());

    RolledUpStates states;
    states.load(*doc.RootElement());
    std::size_t depth = 0;
    for (const RolledUpState* node = &states.root(); !node->children.empty();
         node = &node->children[0])
        ++depth;
    EXPECT_EQ(depth, RolledUpState::kMaxDepth);
    // The last node kept must still carry its flag; what lies deeper is cut off without spoiling
    // the levels above.
    CodePath deepest(RolledUpState::kMaxDepth, {"C", "v"});
    EXPECT_TRUE(states.isRolledUp(deepest));
}

}  // namespace codeoptionstest
