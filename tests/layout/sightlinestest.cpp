/*
 * Tests how sight line settings are written as attributes of a sightlines element and read back
 * for a given file version. Settings are compared as whole objects, which covers the fields that a
 * test does not name. The version passed to load decides how much of the element is used, and
 * missing attributes are treated differently from group to group. The last test covers the lighter
 * data date colour and the mapping from line type names to drawing styles.
 */
#include <gtest/gtest.h>

#include "layout/sightlines.h"
#include "layout/valueerror.h"
#include "model/quorviaversion.h"
#include "xmlfixture.h"

namespace sightlinestest {

using qvtest::parsed;
using qvtest::printed;
using qvtest::reparsed;

namespace {

// Later than 0.20, the version from which load reads the complete set of attributes.
const QuorviaVersion kCurrent("0.54");

// Every setting away from its default.
SightLines changedLines()
{
    // The colour channels count up from 1 to 24 without repeating, so two attributes that were
    // swapped on saving or loading would show in the comparison.
    SightLines s;
    s.setNonWorkBackgroundColour(wxColour(1, 2, 3));
    s.setNonWorkBorderColour(wxColour(4, 5, 6));
    s.projectStartShown = false;
    s.setProjectStartLineColour(wxColour(7, 8, 9));
    s.setProjectStartLineType("Solid");
    s.projectFinishShown = false;
    s.setProjectFinishLineColour(wxColour(10, 11, 12));
    s.setProjectFinishLineType("Long Dash");
    s.dataDateShown = false;
    s.setDataDateLineColour(wxColour(13, 14, 15));
    s.setDataDateLineType("Dot Dash");
    s.todayShown = true;
    s.setTodayLineColour(wxColour(16, 17, 18));
    // Not one of the names tested with sightLineStyle below. Line types are kept as plain text, so
    // even such a name has to survive saving and loading.
    s.setTodayLineType("Wavy");
    s.majorShown = false;
    s.minorShown = false;
    s.setMajorLineType("Solid");
    s.setMinorLineType("Short Dash");
    s.majorSpread = 3;
    s.minorSpread = 2;
    s.majorUnit = schedule::Month;
    s.minorUnit = schedule::Week;
    s.setMajorColour(wxColour(19, 20, 21));
    s.setMinorColour(wxColour(22, 23, 24));
    return s;
}

}  // namespace

TEST(SightLines, DefaultsAsWritten)
{
    TiXmlElement layout("layout");
    EXPECT_TRUE(SightLines::forNewLayout().save(layout));
    // The whole text is compared, so this also fixes the order of the attributes.
    EXPECT_EQ(printed(layout),
              "<layout><sightlines projectstart=\"on\" projectstartcolor=\"rgb(0, 174, 250)\" "
              "projectstartlinetype=\"Dotted\" projectfinish=\"on\" "
              "projectfinishcolor=\"rgb(213, 95, 74)\" projectfinishlinetype=\"Dotted\" "
              "datadate=\"on\" datadatecolor=\"rgb(110, 170, 110)\" datadatelinetype=\"Dotted\" "
              "today=\"off\" todaycolor=\"rgb(164, 173, 147)\" todaylinetype=\"Dotted\" "
              "major=\"on\" majorspread=\"1\" majorlinetype=\"Short Dash\" majorunit=\"Years\" "
              "majorcolor=\"rgb(255, 128, 0)\" minor=\"on\" minorspread=\"1\" "
              "minorlinetype=\"Dotted\" minorunit=\"Months\" minorcolor=\"rgb(255, 166, 77)\" "
              "nonworkbackground=\"rgb(250, 250, 250)\" nonworkborder=\"rgb(242, 242, 242)\" "
              "/></layout>");
    // A plainly constructed object has black here, unlike the light grey of forNewLayout, so the
    // two are not interchangeable.
    EXPECT_EQ(SightLines().nonWorkBackgroundColour(), wxColour(0, 0, 0));
}

TEST(SightLines, EverySettingReadsBackUnchanged)
{
    const SightLines written = changedLines();
    TiXmlElement layout("layout");
    written.save(layout);
    SightLines read;
    // load takes the sightlines element itself, not the layout around it.
    EXPECT_TRUE(read.load(*reparsed(layout).FirstChildElement("sightlines"), kCurrent));
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.todayLineType(), "Wavy");
}

TEST(SightLines, OlderFilesCarryOnlyTheNonWorkColours)
{
    TiXmlElement layout("layout");
    changedLines().save(layout);
    // Copied because it is loaded twice, so it does not depend on how long the result of reparsed
    // lives.
    const TiXmlElement element = *reparsed(layout).FirstChildElement("sightlines");

    // Starts from the new layout values while the element carries changed ones throughout.
    // Whatever version 0.19 ignores therefore keeps its default, and only the two non-work colours
    // move.
    SightLines read = SightLines::forNewLayout();
    EXPECT_TRUE(read.load(element, QuorviaVersion("0.19")));
    SightLines expected = SightLines::forNewLayout();
    expected.setNonWorkBackgroundColour(wxColour(1, 2, 3));
    expected.setNonWorkBorderColour(wxColour(4, 5, 6));
    EXPECT_EQ(read, expected);

    SightLines gated;
    // The first version on the other side of the limit: the same element is now read in full.
    gated.load(element, QuorviaVersion("0.20"));
    EXPECT_EQ(gated, changedLines());
}

TEST(SightLines, MissingAttributesFromVersion020On)
{
    // "today" on but no colour: the whole group falls back; the finish group
    // likewise without its type. The data date type defaults to "Solid",
    // flags are on only for exactly "on".
    SightLines s = changedLines();
    s.load(parsed("<sightlines projectstart='ON' today='on' todaylinetype='Solid' "
                  "projectfinish='on' projectfinishcolor='rgb(1, 1, 1)' datadate='on' "
                  "majorspread='4x' majorunit='day' minorunit='HOURS'/>"),
           kCurrent);
    EXPECT_FALSE(s.projectStartShown);
    // The missing project start colour turns black, not the blue of a new layout, while its type
    // becomes Dotted. This group has no fallback as a whole, unlike the today and finish groups.
    EXPECT_EQ(s.projectStartLineColour(), wxColour(0, 0, 0));
    EXPECT_EQ(s.projectStartLineType(), "Dotted");
    EXPECT_FALSE(s.todayShown);
    EXPECT_EQ(s.todayLineColour(), wxColour(164, 173, 147));
    EXPECT_EQ(s.todayLineType(), "Dotted");
    EXPECT_FALSE(s.projectFinishShown);
    EXPECT_EQ(s.projectFinishLineColour(), wxColour(213, 95, 74));
    EXPECT_EQ(s.projectFinishLineType(), "Dotted");
    EXPECT_TRUE(s.dataDateShown);
    EXPECT_EQ(s.dataDateLineType(), "Solid");
    // The number is read up to the first character that does not belong to it, so '4x' gives 4.
    EXPECT_EQ(s.majorSpread, 4);
    // Unit names are accepted in singular or plural and in any case, although saving writes forms
    // such as Years.
    EXPECT_EQ(s.majorUnit, schedule::Day);
    EXPECT_EQ(s.minorUnit, schedule::Hour);
    EXPECT_EQ(s.minorSpread, 2);  // absent: kept
    // A missing line type becomes empty and a missing colour black, whereas the missing spread
    // above kept its old value.
    EXPECT_EQ(s.majorLineType(), "");
    EXPECT_EQ(s.nonWorkBorderColour(), wxColour(0, 0, 0));

    SightLines bad = changedLines();
    EXPECT_THROW(bad.load(parsed("<sightlines datadate='on' majorunit='decades'/>"), kCurrent),
                 ValueConversionError);
    // An unknown unit throws, and the object must be as it was before the call, although datadate
    // came with it in the same element.
    EXPECT_EQ(bad, changedLines());
}

TEST(SightLines, LightDataDateColourAndLineStyles)
{
    SightLines s;
    // Each channel is raised by 100 and stops at 255: (110, 170, 110) gives (210, 255, 210), since
    // 170 + 100 is over the limit. Likewise 200, 100, 0 gives 255, 200, 100.
    EXPECT_EQ(s.lightDataDateColour(), wxColour(210, 255, 210));
    s.setDataDateLineColour(wxColour(200, 100, 0));
    EXPECT_EQ(s.lightDataDateColour(), wxColour(255, 200, 100));

    EXPECT_EQ(sightLineStyle("Solid"), DrawStyle::Solid);
    EXPECT_EQ(sightLineStyle("Dotted"), DrawStyle::Dot);
    EXPECT_EQ(sightLineStyle("Short Dash"), DrawStyle::ShortDash);
    EXPECT_EQ(sightLineStyle("Long Dash"), DrawStyle::LongDash);
    EXPECT_EQ(sightLineStyle("Dot Dash"), DrawStyle::DotDash);
    // Names must match in case; any other text tested here gives no style instead of a default
    // one.
    EXPECT_EQ(sightLineStyle("dotted"), std::nullopt);
}

}  // namespace sightlinestest
