/*
 * Checks how activities of a network diagram get their lines, how dates at the nodes and the
 * network style are stored, and how all of these go to and from XML. The NetworkLines tests cover
 * a map from activity id to line that hands out new lines on demand and can be shifted. The
 * assignment tests build a small schedule, pass its activities with a start line and an order to
 * assignNetworkLines, and compare the result with lines worked out by hand. The last test compares
 * the packing with a slower, plain version on random schedules.
 */
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "base/text.h"
#include "layout/networklineassignment.h"
#include "layout/networklines.h"
#include "layout/networkstyle.h"
#include "layout/nodedateoptions.h"
#include "layout/valueerror.h"
#include "logcapture.h"
#include "model/activitymanager.h"
#include "model/activityorder.h"
#include "model/relationshipqueries.h"
#include "xmlfixture.h"

namespace networktest {

using boost::posix_time::ptime;
using qvtest::parsed;
using qvtest::printed;
using qvtest::reparsed;

namespace {

// Sorted, for comparisons that do not depend on hash order.
std::map<std::string, int32_t> sortedLines(const NetworkLineMap& lines)
{
    std::map<std::string, int32_t> out;
    for (const auto& [id, line] : lines)
        out[qrv::toUtf8(id)] = line;
    return out;
}

// The entries go in through replace, as one whole map, so a test can set up its starting lines in
// one step.
NetworkLines linesOf(std::initializer_list<std::pair<const char*, int32_t>> entries)
{
    NetworkLines lines;
    NetworkLineMap map;
    for (const auto& [id, line] : entries)
        map[id] = line;
    lines.replace(map);
    return lines;
}

// Days count from 1, so day(1) is 1 January 2024. Date arithmetic carries on past the month:
// day(32) is 1 February.
ptime day(int d)
{
    return ptime(boost::gregorian::date(2024, 1, 1)) + boost::gregorian::days(d - 1);
}

}  // namespace

TEST(NetworkLines, LinesGivenToNewActivitiesAndSetting)
{
    NetworkLines lines = linesOf({{"A", 0}, {"B", -3}});
    EXPECT_EQ(lines.maxLine(), 0);
    // Asking for an unknown activity gives it the line after the highest, here 0 + 1, and stores
    // it. That is why the second call gives 1 again and D gets 2.
    EXPECT_EQ(lines.line("C"), 1);
    EXPECT_EQ(lines.line("C"), 1);
    EXPECT_EQ(lines.line("D"), 2);
    EXPECT_EQ(lines.maxLine(), 2);

    // A negative line is refused and the old one stays. 0 is the lowest line that set accepts.
    EXPECT_FALSE(lines.set("C", -1));
    EXPECT_EQ(lines.line("C"), 1);
    EXPECT_TRUE(lines.set("C", 0));
    EXPECT_EQ(lines.line("C"), 0);

    // merge skips the negative entry and takes the rest, so one bad line does not hold up the
    // others.
    EXPECT_TRUE(lines.merge({{"E", 7}, {"F", -2}}));
    EXPECT_EQ(lines.line("E"), 7);
    EXPECT_FALSE(lines.has("F"));

    EXPECT_TRUE(lines.remove(wxString("E")));
    EXPECT_FALSE(lines.remove(wxString("E")));
    // linesOf also gives lines to unknown activities. With E gone the highest line is D's 2, so G
    // gets 3.
    EXPECT_EQ(sortedLines(lines.linesOf({"A", "G"})),
              (std::map<std::string, int32_t>{{"A", 0}, {"G", 3}}));
    // The list counts as removed although one of its ids is unknown, unlike the single removal
    // above, which is false when there is nothing to remove.
    EXPECT_TRUE(lines.remove(std::vector<wxString>{"A", "G", "nothing"}));
    EXPECT_FALSE(lines.has("A") || lines.has("G"));

    // The highest line follows every change.
    NetworkLines top = linesOf({{"A", 5}, {"B", 3}});
    EXPECT_EQ(top.maxLine(), 5);
    // A goes from 5 to 1, so B's 3 is now the highest and N1 gets 4. A highest line that was
    // merely raised and never lowered would still give 6 here.
    top.set("A", 1);
    EXPECT_EQ(top.line("N1"), 4);
    top.remove(wxString("N1"));
    EXPECT_EQ(top.maxLine(), 3);
    top.remove(std::vector<wxString>{"B"});
    EXPECT_EQ(top.maxLine(), 1);
    top.shift(0, 10, true);
    EXPECT_EQ(top.line("N2"), 12);
    top.replace({{"Z", 2}});
    EXPECT_EQ(top.line("N3"), 3);
}

TEST(NetworkLines, Shifts)
{
    const auto oneTo = [](int n) {
        NetworkLines lines;
        for (int i = 1; i <= n; ++i)
            lines.set(wxString::Format("L%d", i), i);
        return lines;
    };
    // line() can give out a new line and so change its object. It is asked of a copy, which leaves
    // the shifted lines as they were.
    const auto linesAfter = [](const NetworkLines& lines, int n) {
        std::vector<int32_t> out;
        NetworkLines copy = lines;
        for (int i = 1; i <= n; ++i)
            out.push_back(copy.line(wxString::Format("L%d", i)));
        return out;
    };

    NetworkLines below = oneTo(5);
    // With true, lines greater than 3 move up in number by 2: 4 becomes 6 and 5 becomes 7, while 3
    // itself stays.
    below.shift(3, 2, true);
    EXPECT_EQ(linesAfter(below, 5), (std::vector<int32_t>{1, 2, 3, 6, 7}));

    NetworkLines above = oneTo(10);
    above.shift(5, 1, false);
    EXPECT_EQ(linesAfter(above, 10), (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10}));

    NetworkLines renumbered = oneTo(10);
    renumbered.shift(5, 2, false);
    EXPECT_EQ(linesAfter(renumbered, 10), (std::vector<int32_t>{1, 2, 3, 4, 7, 8, 9, 10, 11, 12}));

    // Lines stay within range rather than wrapping round.
    NetworkLines high = linesOf({{"H", 2'000'000'000}});
    // The sum of 4,000,000,000 is beyond a 32-bit signed integer, so the line stops at
    // 2,147,483,647.
    high.shift(0, 2'000'000'000, true);
    EXPECT_EQ(high.line("H"), std::numeric_limits<int32_t>::max());
}

TEST(NetworkLines, XmlWriteAndRead)
{
    TiXmlElement onlyZero("parent");
    // Lines of 0 or less are not written, yet the container element is, even when it ends up
    // empty.
    writeNetworkLines(onlyZero, {{"A", 0}, {"B", -4}});
    EXPECT_EQ(printed(onlyZero), "<parent><network_lines /></parent>");

    TiXmlElement parent("parent");
    // B2 is given first but A1 is written first: the entries are sorted by id, so the output does
    // not depend on the hash order of the map.
    writeNetworkLines(parent, {{"B2", 3}, {"A1", 1}, {"Z", 0}});
    EXPECT_EQ(printed(parent),
              "<parent><network_lines><network_activity id=\"A1\" line=\"1\" />"
              "<network_activity id=\"B2\" line=\"3\" /></network_lines></parent>");
    // The stale entry must be gone afterwards, since reading replaces what the map held and does
    // not add to it.
    NetworkLineMap read{{"stale", 9}};
    EXPECT_TRUE(readNetworkLines(reparsed(parent), read));
    EXPECT_EQ(sortedLines(read), (std::map<std::string, int32_t>{{"A1", 1}, {"B2", 3}}));

    // The later entry of an identifier wins; a line that is no number is 0.
    readNetworkLines(parsed("<p><network_lines><network_activity id='A' line='4'/>"
                            "<network_activity id='A' line=' 6x'/>"
                            "<network_activity id='B'/></network_lines></p>"),
                     read);
    // For " 6x" the blank is skipped and reading stops at the x, giving 6. B has no line attribute
    // and is kept with 0, although a line of 0 would not be written.
    EXPECT_EQ(sortedLines(read), (std::map<std::string, int32_t>{{"A", 6}, {"B", 0}}));

    // Without the container element the map is emptied as well, so lines from an earlier read
    // cannot linger.
    readNetworkLines(parsed("<p/>"), read);
    EXPECT_TRUE(read.empty());
}

TEST(NetworkLines, LoadDropsActivitiesTheScheduleLacks)
{
    ActivityManager m(schedule::Day);
    m.addActivity(Activity("A1", schedule::Day));
    qvtest::LogCapture log;
    NetworkLines lines;
    lines.load(parsed("<layout><network_lines><network_activity id='A1' line='2'/>"
                      "<network_activity id='X9' line='3'/></network_lines></layout>"),
               m);
    // X9 is not in the schedule, so its line is dropped and an error that names it is logged. The
    // rest of the layout is still read.
    EXPECT_EQ(sortedLines(lines.map()), (std::map<std::string, int32_t>{{"A1", 2}}));
    EXPECT_TRUE(log.contains("X9", google::GLOG_ERROR));
}

TEST(NodeDates, OptionsAndXml)
{
    NodeDates dates(NodeDates::kStartElement);
    // An activity without an entry gets the defaults, which are not shown, so callers need not ask
    // first whether there is an entry.
    EXPECT_EQ(dates.options("A"), NodeDateOptions::defaults());
    EXPECT_FALSE(NodeDateOptions::defaults().shown);

    NodeDateOptions shown;
    shown.shown = true;
    shown.alignment = NodeDateOptions::Left;
    shown.font = FontDescription{"Verdana",        9,    FontFamily::Swiss, FontStyle::Normal,
                                 FontWeight::Bold, false};
    shown.foreground = wxColour(200, 10, 20);
    // Same settings, but not shown. In memory the entry is kept as it is, so showing the date
    // again can bring back its font, colour and alignment.
    NodeDateOptions hidden = shown;
    hidden.shown = false;
    dates.set("B", shown);
    dates.set("A", hidden);
    EXPECT_EQ(dates.options("A"), hidden);
    EXPECT_NE(dates.options("A"), NodeDateOptions::defaults());

    // B alone is written. The hidden entry for A is left out, so its settings last no longer than
    // the object.
    TiXmlElement layout("layout");
    dates.save(layout);
    EXPECT_EQ(printed(*layout.FirstChildElement()),
              "<network_start_node_dates><node_date id=\"B\" alignment=\"Left\" "
              "fontface=\"Verdana\" fontpoint=\"9\" fontfamily=\"swiss\" fontstyle=\"normal\" "
              "fontweight=\"bold\" fontunderline=\"false\" foreground_color=\"rgb(200, 10, 20)\" />"
              "</network_start_node_dates>");

    NodeDates finish(NodeDates::kFinishElement);
    // The element name given to the constructor decides what is read. The document holds start
    // dates only, so the finish dates find nothing, and load returns the number of entries read.
    EXPECT_EQ(finish.load(reparsed(layout)), 0u);
    NodeDates read(NodeDates::kStartElement);
    EXPECT_EQ(read.load(reparsed(layout)), 1u);
    EXPECT_EQ(read.options("B"), shown);
    EXPECT_FALSE(read.has("A"));

    // Alignment names are exact; everything read is shown.
    read.load(
        parsed("<layout><network_start_node_dates>"
               "<node_date id='C' alignment='right'/><node_date id='D' alignment='Bottom'/>"
               "</network_start_node_dates></layout>"));
    // "right" does not match the exact name "Right" and falls back to Top. The missing colour is
    // read as black.
    EXPECT_EQ(read.options("C").alignment, NodeDateOptions::Top);
    EXPECT_TRUE(read.options("C").shown);
    EXPECT_EQ(read.options("C").foreground, wxColour(0, 0, 0));
    EXPECT_EQ(read.options("D").alignment, NodeDateOptions::Bottom);

    // Codes outside 0 to 3, on either side, are named "Top", so a bad code still gives a name that
    // can be read back.
    const struct {
        int32_t code;
        const char* name;
    } kNames[] = {{0, "Top"}, {1, "Right"}, {2, "Bottom"}, {3, "Left"}, {4, "Top"}, {-1, "Top"}};
    for (const auto& c : kNames)
        EXPECT_STREQ(NodeDateOptions::alignmentName(c.code), c.name);

    EXPECT_TRUE(read.remove("C"));
    EXPECT_FALSE(read.remove("C"));
}

TEST(NetworkStyle, DefaultsRoundTripAndBadLineHeight)
{
    const NetworkStyle defaults;
    EXPECT_EQ(defaults.descriptionFont, (FontDescription{"Arial", 7, FontFamily::Default}));
    EXPECT_EQ(defaults.nodeFont, (FontDescription{"Arial", 7, FontFamily::Modern}));
    EXPECT_EQ(defaults.lineHeight, 40);

    NetworkStyle written;
    written.descriptionFont = FontDescription{
        "Georgia", 11, FontFamily::Roman, FontStyle::Italic, FontWeight::Light, true};
    written.completedDurationColour = wxColour(1, 2, 3);
    written.noncriticalDurationColour = wxColour(4, 5, 6);
    written.lineHeight = 55;
    TiXmlElement layout("layout");
    written.save(layout);
    EXPECT_STREQ(layout.Attribute("network_completed_duration_color"), "rgb(1, 2, 3)");
    EXPECT_STREQ(layout.Attribute("network_line_height"), "55");
    NetworkStyle read;
    read.load(reparsed(layout));
    EXPECT_EQ(read, written);

    // Attributes that are missing keep their defaults: after this load nothing but the line height
    // differs from a new style.
    NetworkStyle partial;
    partial.load(parsed("<layout network_line_height='60'/>"));
    NetworkStyle expected;
    expected.lineHeight = 60;
    EXPECT_EQ(partial, expected);

    // A line height must be a whole, non-negative number in range, with nothing after it.
    // 3000000000 would fit an unsigned 32-bit number and is refused all the same. The style is
    // made anew for each text, so a 40 afterwards means that the failed load changed nothing.
    for (const char* bad : {"-5", "4x", "", "99999999999", "3000000000"}) {
        NetworkStyle style;
        EXPECT_THROW(style.load(parsed(std::string("<layout network_line_height='") + bad + "'/>")),
                     ValueConversionError)
            << bad;
        EXPECT_EQ(style.lineHeight, 40);
    }
}

// A layout whose network font names a face of blanks: read, it is the
// empty face, and the layout saves the same text every time. Read as the
// blank before its semicolon, the face was saved as "face:  ;", which read
// back as a face holding the size field that followed.
TEST(NetworkStyle, AFaceOfBlanksSavesTheSameEveryTime)
{
    NetworkStyle style;
    style.load(parsed("<layout network_description_font='face: ;' "
                      "network_node_font='points: 9; face:  ;'/>"));
    // A face of blanks reads as no face at all, so this font equals a default one. The node font
    // keeps its size of 9, which stands before the face in the text.
    EXPECT_EQ(style.descriptionFont, FontDescription());
    EXPECT_EQ(style.nodeFont, (FontDescription{"", 9}));
    TiXmlElement first("layout");
    style.save(first);
    // The empty face is left out of the text entirely. The size of 8 is that of a default
    // FontDescription, not the 7 that a new NetworkStyle starts with.
    EXPECT_STREQ(first.Attribute("network_description_font"),
                 "points: 8; family: default; style: normal; weight: normal; underline: false;");
    NetworkStyle again;
    again.load(reparsed(first));
    EXPECT_EQ(again, style);
    TiXmlElement second("layout");
    again.save(second);
    EXPECT_EQ(printed(second), printed(first));
}

namespace {

// Activities of one schedule with dates by day number, for the line
// assignment.
struct Schedule {
    // Activities are found by pointer in this manager, so the pointers from add and all are good
    // only while the Schedule exists.
    ActivityManager m{schedule::Day};

    const Activity* add(const char* id, int start, int finish)
    {
        Activity a(id, schedule::Day);
        a.setCurrentStart(day(start));
        a.setCurrentFinish(day(finish));
        return m.addActivity(a);
    }
    // Both activities must have been added before. ASSERT needs a void function and, when it
    // fails, leaves this helper but not the test that called it.
    void relate(const char* from, const char* to)
    {
        Relationship r(m.findActivity(from), m.findActivity(to));
        r.setType(Relationship::FinishToStart);
        ASSERT_EQ(m.relate(r, true), ActivityManager::RelateAdded);
    }
    std::vector<const Activity*> all() const
    {
        std::vector<const Activity*> out;
        m.listActivities(out);
        return out;
    }
    // The codes have to exist in the manager already. Their order is the nesting of the groups:
    // the first code is the outer level.
    std::vector<CodeOption> options(std::initializer_list<const char*> codes) const
    {
        std::vector<CodeOption> out;
        for (const char* code : codes) {
            CodeOption o;
            o.setCode(ActivityCodeRef(m.getActivityCode(code)));
            out.push_back(o);
        }
        return out;
    }
};

}  // namespace

TEST(NetworkLineAssignment, PacksAGroupByTimeAndRelationships)
{
    Schedule s;
    s.add("A", 1, 5);
    s.add("B", 3, 6);
    s.add("C", 5, 8);
    EXPECT_EQ(sortedLines(assignNetworkLines(s.all(), 1, {}, s.m, lessById)),
              (std::map<std::string, int32_t>{{"A", 1}, {"B", 2}, {"C", 3}}));

    s.relate("A", "C");
    EXPECT_EQ(sortedLines(assignNetworkLines(s.all(), 1, {}, s.m, lessById)),
              (std::map<std::string, int32_t>{{"A", 1}, {"B", 2}, {"C", 1}}));

    // Without code options every activity is in the root group, from line 2.
    EXPECT_EQ(sortedLines(defaultNetworkLines({}, s.m, lessById)),
              (std::map<std::string, int32_t>{{"A", 2}, {"B", 3}, {"C", 2}}));
}

TEST(NetworkLineAssignment, FirstFittingLineOnly)
{
    Schedule s;
    // P and Q take lines 1 and 2; R fits both and goes on line 1 only, so
    // S (overlapping R, not Q) still gets line 2. The order is by start.
    s.add("P", 1, 3);
    s.add("Q", 2, 4);
    s.add("R", 5, 7);
    s.add("S", 6, 8);
    // Milestones at one instant touch: related they share a line.
    s.add("M1", 10, 10);
    s.add("M2", 10, 10);
    s.add("M3", 10, 10);
    s.relate("M1", "M2");
    EXPECT_EQ(sortedLines(assignNetworkLines(s.all(), 1, {}, s.m, lessByCurrentStart)),
              (std::map<std::string, int32_t>{
                  {"P", 1}, {"Q", 2}, {"R", 1}, {"S", 2}, {"M1", 1}, {"M2", 1}, {"M3", 2}}));
}

TEST(NetworkLineAssignment, CodeGroupsBreadthFirstInValueOrder)
{
    Schedule s;
    s.m.addActivityCode("Phase");
    s.m.addActivityCode("Area");
    // Design is added before Build, against the alphabet, so the expected lines show that groups
    // follow the order of the value list.
    for (const char* v : {"Design", "Build"})
        s.m.addActivityCodeValue("Phase", v);
    for (const char* v : {"North", "South"})
        s.m.addActivityCodeValue("Area", v);
    // Build/North: B1, B2 overlapping; Build/South: B3; Design (no area
    // level: "<none>" ends its path): D1; no phase: U1; Design/South: D2.
    s.add("B1", 1, 4);
    s.add("B2", 2, 5);
    s.add("B3", 1, 4);
    s.add("D1", 1, 4);
    s.add("D2", 1, 4);
    s.add("U1", 1, 4);
    s.m.setCodeValues("B1", {{"Phase", "Build"}, {"Area", "North"}});
    s.m.setCodeValues("B2", {{"Phase", "Build"}, {"Area", "North"}});
    s.m.setCodeValues("B3", {{"Phase", "Build"}, {"Area", "South"}});
    // The none value closes the path at this level, so D1 belongs to the Design group itself. U1,
    // with no values at all, goes under the unassigned groups instead.
    s.m.setCodeValues("D1", {{"Phase", "Design"}, {"Area", noneCodeValue}});
    s.m.setCodeValues("D2", {{"Phase", "Design"}, {"Area", "South"}});

    // Level 1 in list order: Design (D1 on 1; gap 2), Build (no activities
    // of its own: no line), <unassigned> (its U1 sits under <unassigned>
    // Area: no line). Level 2: Design/South (D2 on 3; gap 4), Build/North
    // (B1 5, B2 6; gap 7), Build/South (B3 8; gap 9), <unassigned>/
    // <unassigned> (U1 10).
    const auto lines = assignNetworkLines(s.all(), 1, s.options({"Phase", "Area"}), s.m, lessById);
    EXPECT_EQ(sortedLines(lines),
              (std::map<std::string, int32_t>{
                  {"D1", 1}, {"D2", 3}, {"B1", 5}, {"B2", 6}, {"B3", 8}, {"U1", 10}}));

    // One level only: Design (D1, D2 overlap: 1, 2), Build (B1..B3: 4..6),
    // <unassigned> (U1: 8).
    EXPECT_EQ(sortedLines(assignNetworkLines(s.all(), 1, s.options({"Phase"}), s.m, lessById)),
              (std::map<std::string, int32_t>{
                  {"D1", 1}, {"D2", 2}, {"B1", 4}, {"B2", 5}, {"B3", 6}, {"U1", 8}}));
}

TEST(NetworkLineAssignment, UnsetDatesDoNotBreakThePacking)
{
    Schedule s;
    s.add("A", 1, 5);
    s.m.addActivity(Activity("N1", schedule::Day));
    s.m.addActivity(Activity("N2", schedule::Day));
    s.add("B", 5, 9);
    // Unset dates never overlap anything, but two unset ends are equal, so
    // two such activities touch: unrelated, they do not share a line.
    EXPECT_EQ(sortedLines(assignNetworkLines(s.all(), 1, {}, s.m, lessById)),
              (std::map<std::string, int32_t>{{"A", 1}, {"B", 2}, {"N1", 1}, {"N2", 2}}));
}

TEST(NetworkLineAssignment, AgreesWithAPlainReadingOfThePacking)
{
    // The packing checks only an activity's neighbours on each line; a
    // plain check of every activity on the line must agree.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Schedule s;
        // Sixty activities of 0 to 4 days within 30 starting days are dense enough to give many
        // overlaps and touching ends. A length of 0 makes a milestone.
        std::uniform_int_distribution<int> startDay(1, 30), length(0, 4), pick(0, 59);
        for (int i = 0; i < 60; ++i) {
            // The start is drawn in a statement of its own because it is used twice, and because
            // the order in which function arguments are evaluated is not fixed.
            const int start = startDay(random);
            s.add(wxString::Format("A%02d", i).utf8_str(), start, start + length(random));
        }
        for (int i = 0; i < 40; ++i) {
            const int a = pick(random), b = pick(random);
            if (a == b)
                continue;
            Relationship r(s.m.findActivity(wxString::Format("A%02d", a)),
                           s.m.findActivity(wxString::Format("A%02d", b)));
            r.setType(Relationship::FinishToStart);
            s.m.relate(r, true);  // refusals (loops, repeats) are fine
        }

        std::vector<const Activity*> sorted = s.all();
        // This must be the order that is passed to assignNetworkLines below. First fit depends on
        // the order, so another one would give other lines.
        std::sort(sorted.begin(), sorted.end(), lessById);
        std::vector<std::vector<const Activity*>> lines(1);
        std::map<std::string, int32_t> expected;
        for (const Activity* x : sorted) {
            std::size_t i = 0;
            for (; i < lines.size(); ++i) {
                bool fits = true;
                for (const Activity* p : lines[i]) {
                    // Strict comparisons, so sharing a single instant is no overlap. That case is
                    // the touch below, which a relationship can excuse.
                    const bool overlap = x->currentStart() < p->currentFinish() &&
                                         p->currentStart() < x->currentFinish();
                    const bool touch = x->currentStart() == p->currentFinish() ||
                                       x->currentFinish() == p->currentStart();
                    std::vector<Relationship> links;
                    relationshipsWithin({x, p}, links);
                    fits = fits && !overlap && (!touch || !links.empty());
                }
                // The search stops at the first line that fits. If none does, i equals the number
                // of lines and a new one is opened.
                if (fits)
                    break;
            }
            if (i == lines.size())
                lines.emplace_back();
            lines[i].push_back(x);
            expected[qrv::toUtf8(x->getId())] = static_cast<int32_t>(5 + i);
        }
        EXPECT_EQ(sortedLines(assignNetworkLines(sorted, 5, {}, s.m, lessById)), expected);
    }
}

}  // namespace networktest
