/*
 * Checks the three tiers of a timescale: the units chosen for a project unit, the XML written for
 * them, and the way tiers are read back. The tests build tiers either as objects through tier() or
 * as text through tierXml(), load them into a timescale that already holds defaults, and compare
 * the two. Starting from existing tiers matters, because a load only replaces the tiers it finds.
 * A load that throws must leave the timescale equal to the one it was copied from.
 */
#include <gtest/gtest.h>

#include "layout/timescale.h"
#include "layout/valueerror.h"
#include "xmlfixture.h"

namespace timescaletest {

using qvtest::parsed;
using qvtest::printed;
using qvtest::reparsed;
using namespace schedule;

namespace {

// Derives colours and point size from shade, so tiers with different shades differ in several
// fields at once. Shade 10 gives rgb(10, 20, 3) and 9 + 10 % 3 = 10 points. Keep shade at 127 or
// below, since its double is used as a colour value.
Timescale::Tier tier(BaseUnit unit, bool shown, int shade, const char* face)
{
    FontDescription font;
    font.face = face;
    font.points = 9 + shade % 3;
    font.weight = FontWeight::Bold;
    return Timescale::Tier(unit, wxColour(shade, 2 * shade, 3), font, wxColour(1, shade, 9), shown);
}

// Writes one tier element with fixed colours and font. A null level leaves the attribute out
// altogether.
std::string tierXml(const char* level, const char* unit, const char* show = "true")
{
    std::string xml = "<tier ";
    if (level)
        xml += std::string("level='") + level + "' ";
    return xml + "unit='" + unit + "' show='" + show +
           "' backgroundcolor='rgb(1, 2, 3)' fontface='Tahoma' fontpoint='10' "
           "fontcolor='rgb(4, 5, 6)'/>";
}

}  // namespace

TEST(Timescale, DefaultTiersByProjectUnit)
{
    // The project unit is held as an int so that 17, which is no listed unit, can be tried too. It
    // gets the same tiers as Second. At the coarse end units repeat, because nothing above Year is
    // available.
    const struct {
        int projectUnit;
        BaseUnit top, middle, bottom;
    } kCases[] = {
        {Second, Hour, Minute, Second}, {Minute, Day, Hour, Minute}, {Hour, Week, Day, Hour},
        {Day, Year, Month, Day},        {Week, Year, Month, Week},   {Month, Year, Month, Month},
        {Year, Year, Year, Year},       {17, Hour, Minute, Second},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.projectUnit);
        const Timescale t(static_cast<BaseUnit>(c.projectUnit));
        EXPECT_EQ(t.top().unit, c.top);
        EXPECT_EQ(t.middle().unit, c.middle);
        EXPECT_EQ(t.bottom().unit, c.bottom);
        for (int i = 0; i < 3; ++i) {
            const Timescale::Tier& tr = t.tier(i);
            EXPECT_TRUE(tr.shown);
            EXPECT_EQ(tr.backgroundColour, wxColour(236, 236, 236));
            EXPECT_EQ(tr.fontColour, wxColour(115, 115, 115));
            EXPECT_EQ(tr.font, (FontDescription{"Arial", 8}));
        }
    }
}

TEST(Timescale, WrittenTiersReadBackUnchanged)
{
    // Units, visibility, colours and fonts differ between the tiers, so swapped tiers would not
    // compare equal.
    const Timescale written(tier(Week, false, 10, "Georgia"), tier(Hour, true, 20, "Verdana"),
                            tier(Second, true, 30, "Arial"));
    TiXmlElement layout("layout");
    EXPECT_TRUE(written.save(layout));
    EXPECT_EQ(printed(*layout.FirstChildElement("timescale")->FirstChildElement("tier")),
              "<tier level=\"1\" unit=\"Weeks\" show=\"false\" backgroundcolor=\"rgb(10, 20, 3)\" "
              "fontface=\"Georgia\" fontpoint=\"10\" fontfamily=\"default\" fontstyle=\"normal\" "
              "fontweight=\"bold\" fontunderline=\"false\" fontcolor=\"rgb(1, 10, 9)\" />");

    // Starts as Year, Month and Day, all shown, so a match with the written tiers can only come
    // from the loaded values.
    Timescale read(Day);
    EXPECT_TRUE(read.load(reparsed(layout)));
    EXPECT_EQ(read, written);
}

TEST(Timescale, TiersTakeTheirPlacesInDocumentOrder)
{
    Timescale t(Day);
    const Timescale::Tier* const before = &t.top();
    // The level decides only whether a tier counts, not where it goes. "0", "4" and a missing
    // level are skipped; then "3", "2" and "1" fill top, middle and bottom as they come. The last
    // tier finds no place left, so its months are dropped.
    ASSERT_TRUE(t.load(
        parsed("<layout><timescale>" + tierXml("3", "hours") + tierXml("0", "years") +
               tierXml("4", "years") + tierXml(nullptr, "years") + tierXml("2", "Minute") +
               tierXml("1", "WEEKS", "TRUE") + tierXml("1", "months") + "</timescale></layout>")));
    EXPECT_EQ(t.top().unit, Hour);
    EXPECT_EQ(t.middle().unit, Minute);
    EXPECT_EQ(t.bottom().unit, Week);
    EXPECT_TRUE(t.top().shown);
    // Units are read in any case, as "WEEKS" shows, but show='TRUE' is not taken as true.
    EXPECT_FALSE(t.bottom().shown);
    EXPECT_EQ(t.middle().backgroundColour, wxColour(1, 2, 3));
    EXPECT_EQ(t.middle().fontColour, wxColour(4, 5, 6));
    EXPECT_EQ(t.middle().font.face, "Tahoma");
    // Read into the same object that other holders share.
    EXPECT_EQ(&t.top(), before);
}

TEST(Timescale, MissingOrBadTiersKeepWhatWasThere)
{
    const Timescale original(Day);

    Timescale untouched = original;
    EXPECT_TRUE(untouched.load(parsed("<layout/>")));
    EXPECT_EQ(untouched, original);

    Timescale partial = original;
    EXPECT_TRUE(partial.load(
        parsed("<layout><timescale>" + tierXml("1", "hours") + "</timescale></layout>")));
    EXPECT_EQ(partial.top().unit, Hour);
    EXPECT_EQ(partial.middle(), original.middle());
    EXPECT_EQ(partial.bottom(), original.bottom());

    // The first tier is valid and the second has an unknown unit, so the exception comes after
    // some good input has already been seen.
    Timescale bad = original;
    EXPECT_THROW(bad.load(parsed("<layout><timescale>" + tierXml("1", "hours") +
                                 tierXml("2", "fortnights") + "</timescale></layout>")),
                 ValueConversionError);
    EXPECT_EQ(bad, original);
}

}  // namespace timescaletest
