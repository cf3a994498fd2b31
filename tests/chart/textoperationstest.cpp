/*
 * Checks the text operations against cairo itself: expected positions and pictures are computed at
 * run time with the same font, so few glyph measures are written down as numbers. The helpers
 * measure at 13 units, the draw size of the 10-point font that nearly all the tests use. Most
 * checks call layout() and compare line texts and baselines without drawing; the others draw on a
 * Canvas and look at its pixels. The flow tests also repeat the word fitting and the ellipsis cut
 * in a slow, plain form to compare with.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/font.h>

#include "canvas.h"
#include "chart/textoperations.h"
#include "render/fontface.h"

namespace textoperationstest {

using charttest::Canvas;

namespace {

// Named both in the wxFont and in the direct cairo calls; if the two differed, the comparisons
// would measure different glyphs.
const char* const kFamily = "Liberation Sans";

wxFont font(int points)
{
    return wxFont(wxFontInfo(points).FaceName(kFamily));
}

// Measures with cairo directly, past the extents cache.
cairo_text_extents_t directExtents(const std::string& text, double size = 13)
{
    // One pixel is enough, since measuring needs a context but draws nothing.
    Canvas c(1, 1);
    cairo_select_font_face(c.context(), kFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(c.context(), size);
    cairo_text_extents_t e;
    cairo_text_extents(c.context(), text.c_str(), &e);
    return e;
}

// The width of the ink, not the advance: spaces at the end of the text do not widen it.
double widthOf(const std::string& text)
{
    return directExtents(text).width;
}

// Compares exactly, with no tolerance, so both pictures need the same font, colour and position.
// The width and height must lie within both canvases.
bool samePixels(const Canvas& a, const Canvas& b, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// Drops the positions but keeps empty lines, so an entry's index still tells which placement it
// came from.
std::vector<std::string> textsOf(const std::vector<TextPlacement>& lines)
{
    std::vector<std::string> texts;
    for (const TextPlacement& l : lines)
        texts.push_back(l.text);
    return texts;
}

}  // namespace

TEST(TextOperations, DrawSizeIsFourThirdsOfThePointSizeRounded)
{
    const RO_Text nine(nullptr, 0, 0, "x", 1, *wxBLACK, font(9));
    const RO_Text ten(nullptr, 0, 0, "x", 1, *wxBLACK, font(10));
    EXPECT_EQ(nine.fontSize(), 12.0);
    // 10 * 4 / 3 = 13.33 becomes 13, the default size of directExtents.
    EXPECT_EQ(ten.fontSize(), 13.0);
    EXPECT_EQ(ten.fontFace(), quelb::fontFaceForWxFont(font(10)));
}

TEST(TextOperations, PlainAndRotatedTextAnchors)
{
    const std::string text = "Mobilise crew";
    const wxColour colour(0, 0, 255, 128);
    // Here (x, y) is the start of the baseline. The move comes before the rotation, as cairo keeps
    // the current point in place while the axes turn; the other way round the anchor itself would
    // be rotated. The rotation stays on the context, so each canvas gets one call.
    auto reference = [&](Canvas& c, double x, double y, double degrees) {
        cairo_select_font_face(c.context(), kFamily, CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(c.context(), 13);
        cairo_set_source_rgba(c.context(), 0, 0, 1, 128 / 255.0);
        cairo_move_to(c.context(), x, y);
        cairo_rotate(c.context(), degrees * M_PI / 180);
        cairo_show_text(c.context(), text.c_str());
    };

    // The anchor is rounded to (10, 21) and is the top of the ink.
    Canvas drawn(120, 60), expected(120, 60);
    drawn.draw(RO_Text(nullptr, 10.4, 20.6, text, 1, colour, font(10)));
    // The bearing is negative for ink above the baseline, so subtracting it moves the baseline
    // down until the ink's top lies on 21.
    reference(expected, 10, 21 - directExtents(text).y_bearing, 0);
    EXPECT_TRUE(samePixels(drawn, expected, 120, 60));
    EXPECT_FALSE(drawn.paintedOutside(10, 21, 120, 60));

    // Rotated text turns about the start of its baseline.
    Canvas turned(60, 120), turnedExpected(60, 120);
    turned.draw(RO_RotatedText(nullptr, 30.5, 100.2, -90, text, 1, colour, font(10)));
    // 30.5 rounds up to 31 and 100.2 down to 100.
    reference(turnedExpected, 31, 100, -90);
    EXPECT_TRUE(samePixels(turned, turnedExpected, 60, 120));
    EXPECT_FALSE(turned.paintedOutside(0, 0, 31, 101));  // reads upward from there

    Canvas empty(10, 10);
    empty.draw(RO_Text(nullptr, 2, 2, "", 1, *wxBLACK, font(10)));
    // An empty box leaves the whole canvas outside, so this asks for no ink anywhere.
    EXPECT_FALSE(empty.paintedOutside(0, 0, 0, 0));
}

TEST(TextOperations, ClippedTextAlignsLinesInTheBox)
{
    Canvas c(200, 200);
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;

    // Empty lines vanish; each line is centred on its own width and the
    // pair on the box's middle.
    const RO_ClippedText pair(nullptr, 10, 10, 60, 80, "A\n\nWide", 1, centred, *wxBLACK, font(10));
    // The context is needed for measuring; each placement's y is a baseline, hence the bearings
    // added below.
    const std::vector<TextPlacement> lines = pair.layout(c.context());
    ASSERT_EQ(textsOf(lines), (std::vector<std::string>{"A", "Wide"}));
    const cairo_text_extents_t a = directExtents("A"), wide = directExtents("Wide");
    // The box's middle is 10 + 60 / 2 = 40 across and, further down, 10 + 80 / 2 = 50.
    EXPECT_NEAR(lines[0].x + a.width / 2, 40, 1.0);
    EXPECT_NEAR(lines[1].x + wide.width / 2, 40, 1.0);
    const double top = lines[0].y + a.y_bearing;
    const double bottom = lines[1].y + wide.y_bearing + wide.height;
    EXPECT_NEAR((top + bottom) / 2, 50, 2.5);
    const double gap = lines[1].y - lines[0].y;
    // The baselines lie further apart than the taller line, so the two cannot overlap, with at
    // most 3 units to spare.
    EXPECT_GT(gap, std::max(a.height, wide.height));
    EXPECT_LE(gap, std::max(a.height, wide.height) + 3);

    // Centring wins over right and bottom.
    const RO_ClippedText both(nullptr, 10, 10, 60, 80, "A\n\nWide", 1,
                              centred | wxALIGN_RIGHT | wxALIGN_BOTTOM, *wxBLACK, font(10));
    const std::vector<TextPlacement> same = both.layout(c.context());
    EXPECT_EQ(same[0].x, lines[0].x);
    EXPECT_EQ(same[1].y, lines[1].y);

    // Right: the line's whole width ends 2 units inside the box.
    const RO_ClippedText right(nullptr, 10, 10, 100, 20, "Pour", 1, wxALIGN_RIGHT, *wxBLACK,
                               font(10));
    const TextPlacement r = right.layout(c.context()).at(0);
    // 10 + 100 - 2 = 108. The width is cut to whole units before it is subtracted, so the test has
    // to truncate it too.
    EXPECT_EQ(r.x + std::trunc(widthOf("Pour")), 108);

    // Left and top: at the box's whole x, ink just below its top.
    const RO_ClippedText left(nullptr, 10.7, 10, 100, 40, "Pour", 1, 0, *wxBLACK, font(10));
    const TextPlacement l = left.layout(c.context()).at(0);
    // 10.7 is truncated here, whereas RO_Text rounds its anchor.
    EXPECT_EQ(l.x, 10);
    EXPECT_GE(l.y + directExtents("Pour").y_bearing, 10);
    EXPECT_LE(l.y + directExtents("Pour").y_bearing, 14);

    // Bottom: the last line's ink ends just above the box's bottom.
    const RO_ClippedText low(nullptr, 10, 10, 100, 40, "Pour\nslab", 1, wxALIGN_BOTTOM, *wxBLACK,
                             font(10));
    // The second line is the last one; the box's bottom is 10 + 40 = 50.
    const TextPlacement b = low.layout(c.context()).at(1);
    const cairo_text_extents_t slab = directExtents("slab");
    EXPECT_LE(b.y + slab.y_bearing + slab.height, 50);
    EXPECT_GE(b.y + slab.y_bearing + slab.height, 44);

    // Line breaks alone give no placement at all, not one with an empty text.
    EXPECT_TRUE(RO_ClippedText(nullptr, 0, 0, 9, 9, "\n\n", 1, 0, *wxBLACK, font(10))
                    .layout(c.context())
                    .empty());
}

TEST(TextOperations, ClippedTextIsCutAtTheBoxNeverWrapped)
{
    Canvas c(120, 40);
    c.draw(RO_ClippedText(nullptr, 5, 5, 30, 14, "Excavate foundations for the east wing", 1, 0,
                          *wxBLACK, font(10)));
    EXPECT_FALSE(c.paintedOutside(5, 5, 35, 19));
    int inked = 0;
    // Column 33 lies just inside the right edge at 35; a text stopped at the last whole word could
    // leave it blank.
    for (int y = 5; y < 19; ++y)
        inked += c.painted(33, y);
    EXPECT_GT(inked, 0);  // the text runs on to the edge
}

TEST(TextOperations, RegionsTextFlowsWordsIntoTheRegions)
{
    Canvas c(10, 10);
    auto flow = [&](const wxString& text, const std::vector<wxRect>& regions) {
        return RO_RegionsText(nullptr, text, regions, 1, *wxBLACK, font(10)).layout(c.context());
    };

    // Text that fits in the first region leaves the others unused.
    const std::vector<TextPlacement> fits =
        flow("  Pour \t\n slab  ", {{4, 20, 300, 15}, {4, 35, 300, 15}, {4, 50, 300, 15}});
    // Runs of blanks become one space, leading ones go, and every placed word is followed by a
    // space. The two unused regions get no entry.
    ASSERT_EQ(textsOf(fits), (std::vector<std::string>{"Pour slab "}));
    EXPECT_EQ(fits[0].x, 4);
    EXPECT_DOUBLE_EQ(fits[0].y, 20 - directExtents("Pour slab ").y_bearing);

    // A word too wide for a middle region moves on whole.
    const int alpha = static_cast<int>(std::ceil(widthOf(" Alpha")));
    // The region of width 5 keeps an empty entry, so the third line still matches the third
    // region.
    EXPECT_EQ(
        textsOf(flow("Alpha Excavation", {{0, 0, alpha, 15}, {0, 15, 5, 15}, {0, 30, 300, 15}})),
        (std::vector<std::string>{"Alpha ", "", "Excavation "}));

    // Words after the last region are not drawn.
    EXPECT_EQ(
        textsOf(flow("Alpha Beta Gamma Delta", {{0, 0, alpha, 15}, {0, 15, alpha, 15}})).at(0),
        "Alpha ");
}

TEST(TextOperations, RegionsTextCutsTheLastWordWithAnEllipsis)
{
    Canvas c(10, 10);
    // The longest prefix whose trial line (with the flow's leading space)
    // is strictly narrower than the region, scanning every length.
    auto expectedCut = [](const std::string& line, const wxString& word, int width) {
        // Starts one short of the full word, which is known not to fit, so the first hit is the
        // longest prefix. The word has to hold at least one character.
        for (size_t k = word.length() - 1; k >= 1; --k) {
            // Left counts characters and the conversion follows, so a letter of several bytes
            // stays whole.
            const std::string prefix = word.Left(k).utf8_string();
            // A cut exactly as wide as the region is refused, while a whole word of that width is
            // accepted below.
            if (width > widthOf(line + " " + prefix + "..."))
                return line + prefix + "...";
        }
        // Reached when no prefix fits, and at once for a single letter, where k starts at 0: "X"
        // gives an empty line.
        return line;
    };

    const wxString word = "Construction";
    // Wide enough for six letters and the ellipsis, not seven.
    const int width = static_cast<int>(std::floor(widthOf(" Constr..."))) + 1;
    // Guards the premise: if the font made seven letters fit as well, the test would stop here and
    // not report a wrong cut.
    ASSERT_LE(width, widthOf(" Constru..."));
    auto one = [&](const wxString& text, int w) {
        return RO_RegionsText(nullptr, text, {{0, 0, w, 15}}, 1, *wxBLACK, font(10))
            .layout(c.context())
            .at(0)
            .text;
    };
    EXPECT_EQ(one(word, width), "Constr...");
    EXPECT_EQ(one(word, width), expectedCut("", word, width));
    EXPECT_EQ(one("X", 1), "");

    // The widths make the cut fall after different numbers of placed words. The umlauts take two
    // bytes each in UTF-8, and the 400 letters form one long word whose cut must still agree with
    // the full scan.
    const std::vector<std::pair<wxString, int>> cases = {
        {"Site clearance and grubbing", 90},
        {"Site clearance and grubbing", 40},
        {wxString::FromUTF8("Überprüfungsarbeiten"), 70},
        {wxString(L'M', 400), 120},
    };
    for (const auto& [text, w] : cases) {
        const std::string got = one(text, w);
        // The placed words, then the cut word.
        std::string placed;
        wxString cut;
        // Repeats the flow: words are placed until the first that does not fit, and that one is
        // cut. From the second word on the trial line holds two spaces, since the placed text
        // already ends with one; expectedCut measures in the same way.
        for (const wxString& candidate : wxSplit(text, ' ')) {
            if (w >= widthOf(placed + " " + candidate.utf8_string())) {
                placed += candidate.utf8_string() + " ";
                continue;
            }
            cut = candidate;
            break;
        }
        EXPECT_EQ(got, expectedCut(placed, cut, w)) << text;
        // A cut through the bytes of one letter would leave invalid UTF-8, which does not survive
        // the round trip.
        EXPECT_EQ(wxString::FromUTF8(got).utf8_string(), got) << "cut inside a character";
    }
}

TEST(TextOperations, RegionsTextDrawsEachLineAtItsRegion)
{
    Canvas c(200, 60);
    const std::vector<wxRect> regions = {{10, 5, 60, 15}, {10, 30, 60, 15}};
    c.draw(RO_RegionsText(nullptr, "Pour concrete slab", regions, 1, *wxBLACK, font(10)));
    // Looks across the full canvas width, from row y0 up to but not including y1.
    auto inkedRows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 200; ++x)
                if (c.painted(x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkedRows(5, 20));
    EXPECT_TRUE(inkedRows(30, 45));
    EXPECT_FALSE(inkedRows(0, 5));
    // The box reaches the canvas edges on the other sides, so this tests the left edge at x = 10
    // alone.
    EXPECT_FALSE(c.paintedOutside(10, 0, 200, 60));
}

}  // namespace textoperationstest
