#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <wx/font.h>

#include "canvas.h"
#include "chart/balloonnoteoperation.h"
#include "chart/balloonregions.h"
#include "logcapture.h"
#include "render/fontface.h"
#include "render/textmeasure.h"
#include "visualizerfixture.h"

namespace balloonnotetest {

using charttest::Canvas;
using charttest::TestNote;

namespace {

wxFont font(int points, bool bold = false)
{
    return wxFont(wxFontInfo(points).FaceName("Liberation Sans").Bold(bold));
}

const wxFont kBody = font(9);
const wxFont kTitle = font(9, true);

cairo_font_face_t* bodyFace()
{
    return quelb::fontFaceForWxFont(kBody);
}
double bodySize()
{
    return quelb::fontDrawSize(kBody);
}

cairo_text_extents_t extentsOf(const std::string& text)
{
    Canvas c(1, 1);
    cairo_set_font_face(c.context(), bodyFace());
    cairo_set_font_size(c.context(), bodySize());
    cairo_text_extents_t e;
    cairo_text_extents(c.context(), text.c_str(), &e);
    return e;
}

// The body font's line step: Liberation Sans has an ascent of 1854, a
// descent of 434 and a line gap of 67 units of 2048 to the em, 1.15 em in
// all; the body is 12 pixels high (9 points), so lines step by 13.8 pixels.
constexpr double kBodyLineStep = 2355.0 / 2048.0 * 12.0;

RenderPen outlinePen()
{
    RenderPen p;
    p.colour = {0, 0, 0, 255};
    p.width = 1;
    p.strokes = true;
    return p;
}

RenderBrush yellow()
{
    RenderBrush b;
    b.colour = {255, 255, 160, 255};
    b.fills = true;
    return b;
}

struct Balloon {
    Balloon(int32_t mask, double tx, double ty, const wxString& text = "Hi")
        : note(mask, "Loop Detected", text),
          op(nullptr, &note, tx, ty, 5, 25, 100, kBody, kTitle, &regions, outlinePen(), yellow())
    {
    }

    TestNote note;
    MouseRegionList regions;
    RO_BalloonNote op;
};

TEST(WrapText, BreaksGreedilyAtTheMaximumWidth)
{
    const std::string longWord(60, 'W');
    ASSERT_GT(extentsOf(" " + longWord).width, 350);
    // Lines keep the space after each word; the width tried for a word is
    // the line so far, a space and the word.
    const double twoWords = extentsOf("one  two").width + 0.5;

    struct Case {
        const char* name;
        std::string text;
        double maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one short word", "Hi", 350, {"Hi"}},
        {"empty", " \t\n", 350, {}},
        {"last word alone", "one two\tthree", twoWords, {"one two ", "three "}},
        {"word wider than the line", longWord, 350, {"", longWord + " "}},
    };
    for (const Case& c : cases) {
        const WrappedText wrapped =
            wrapText(wxString::FromUTF8(c.text), c.maxWidth, nullptr, bodyFace(), bodySize());
        EXPECT_EQ(wrapped.lines, c.lines) << c.name;
        EXPECT_EQ(wrapped.width, c.maxWidth) << c.name;
        // Every line, even an empty one, takes one line step of the font.
        EXPECT_NEAR(wrapped.height, double(c.lines.size()) * kBodyLineStep,
                    0.5 * double(c.lines.size()))
            << c.name;
    }
}

TEST(WrapText, LinesStepByTheFontsLineHeightNotByTheirInk)
{
    // Two lines of capitals only: stepped by their ink they would touch.
    Canvas canvas(120, 60);
    cairo_set_source_rgb(canvas.context(), 0, 0, 0);
    drawWrappedText({"ZAV", "ZAV"}, 4, 4, canvas.context(), bodyFace(), bodySize());
    std::vector<int> inkRows;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if (canvas.painted(x, y)) {
                inkRows.push_back(y);
                break;
            }
    ASSERT_FALSE(inkRows.empty());
    // The capitals are 0.73 em (about 9 pixels) high: each line is a run
    // of rows, the runs a line step apart.
    std::vector<std::pair<int, int>> runs;
    for (int y : inkRows)
        if (runs.empty() || y > runs.back().second + 1)
            runs.emplace_back(y, y);
        else
            runs.back().second = y;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[1].first - runs[0].first, kBodyLineStep, 1.0);
    EXPECT_GE(runs[1].first - runs[0].second - 1, 3);
}

TEST(BalloonNote, IsAtLeastTheTextWidthWideAndPrefersAboveByDefault)
{
    Balloon b(0, 400, 300);
    EXPECT_EQ(b.note.styleMask(), ChartBalloonNote::PreferAbove);
    EXPECT_EQ(b.op.width(), 350 + 3 * 5);
    const int titleHeight = static_cast<int>(
        quelb::cachedTextExtents(std::string("Loop Detected"), quelb::fontFaceForWxFont(kTitle),
                                 quelb::fontDrawSize(kTitle), quelb::measuringContext())
            .height);
    EXPECT_EQ(b.op.titleHeight(), titleHeight);
    EXPECT_NEAR(b.op.height(), titleHeight + kBodyLineStep + 2 * 5, 1.0);
    // Above, centred: the pointer leaves the middle of the bottom edge.
    EXPECT_EQ(b.op.x(), 400 - 365 / 2);
    EXPECT_EQ(b.op.y(), 300 - 25 - b.op.height());
    EXPECT_EQ(b.op.tail(), BalloonTail::BottomCentre);
    EXPECT_TRUE(b.op.buttons().empty());
}

TEST(BalloonNote, PreferredPlacementFollowsTheMask)
{
    using N = ChartBalloonNote;
    struct Case {
        int32_t mask;
        int32_t placement;
    };
    for (const Case& c :
         {Case{N::PreferAbove | N::PreferRight, 2}, Case{N::PreferBelow | N::PreferRight, 6},
          Case{N::PreferBelow | N::PreferLeft, 7}, Case{N::PreferAbove | N::PreferLeft, 3},
          Case{N::PreferAbove, 1}, Case{N::PreferRight, 4}, Case{N::PreferBelow, 5},
          Case{N::PreferLeft, 8}})
        EXPECT_EQ(RO_BalloonNote::preferredPlacement(c.mask), c.placement) << c.mask;
}

TEST(BalloonNote, TriesTheNextPlacementsWhenThePreferredOneLeavesTheChart)
{
    // Near the top edge nothing fits above nor beside, so it goes below.
    Balloon top(0x300 | ChartBalloonNote::PreferAbove, 400, 10);
    EXPECT_EQ(top.op.x(), 400 - 365 / 2);
    EXPECT_EQ(top.op.y(), 10 + 25);
    EXPECT_EQ(top.op.tail(), BalloonTail::TopCentre);

    // Near the left edge, preferring below and left: neither of the left
    // placements fits, nor above and centred after wrapping round, but above
    // and extending right does.
    Balloon left(ChartBalloonNote::PreferBelow | ChartBalloonNote::PreferLeft, 10, 300);
    EXPECT_EQ(left.op.x(), 10 - 5);
    EXPECT_EQ(left.op.tail(), BalloonTail::BottomLeft);

    Balloon right(ChartBalloonNote::PreferRight, 10, 300);
    EXPECT_EQ(right.op.x(), 10 + 25);
    EXPECT_EQ(right.op.y(), 300 - right.op.height() / 2);
    EXPECT_EQ(right.op.tail(), BalloonTail::Left);

    qvtest::LogCapture log;
    Balloon nowhere(ChartBalloonNote::PreferAbove, 0, 0);
    EXPECT_EQ(nowhere.op.x(), 0);
    EXPECT_EQ(nowhere.op.y(), 0);
    EXPECT_EQ(nowhere.op.tail(), BalloonTail::None);
    EXPECT_TRUE(log.contains("Couldn't position balloon note.", google::GLOG_ERROR));
}

TEST(BalloonNote, ButtonsSitUnderTheTextAndWinTheHitTest)
{
    const int32_t yesNo = ChartBalloonNote::YesButton | ChartBalloonNote::NoButton;
    Balloon centred(yesNo | ChartBalloonNote::ButtonsCentred, 400, 300);
    const RO_BalloonNote& op = centred.op;
    ASSERT_EQ(op.buttons().size(), 2u);
    EXPECT_EQ(op.buttons()[0].label, "Yes");
    EXPECT_EQ(op.buttons()[1].label, "No");
    EXPECT_GT(op.buttonsHeight(), 0);
    EXPECT_EQ(op.buttons()[0].x, static_cast<int>(op.x() + (op.width() - op.buttonsWidth()) * 0.5));
    EXPECT_EQ(op.buttons()[1].x,
              static_cast<int>(op.buttons()[0].x + op.buttons()[0].labelWidth + 15));
    // The buttons add their height and 12 to the bubble.
    Balloon plain(0, 400, 300);
    EXPECT_NEAR(op.height(), plain.op.height() + op.buttonsHeight() + 12, 1.0);

    Balloon right(yesNo, 400, 300);
    EXPECT_EQ(right.op.buttons()[0].x,
              static_cast<int>(right.op.x() + right.op.width() - right.op.buttonsWidth() - 5));

    // Drawn at button y; hit from 2 units lower down.
    const RO_BalloonNote::Button& yes = op.buttons()[0];
    const double inside = yes.x + yes.labelWidth / 2;
    centred.regions.sort();
    const MouseRegion* hit = centred.regions.find(inside, yes.y + 3);
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->kind(), MouseRegion::BalloonNoteButton);
    EXPECT_EQ(static_cast<const MR_BalloonNoteButton*>(hit)->button(), ChartBalloonNote::YesButton);
    EXPECT_EQ(static_cast<const MR_BalloonNoteButton*>(hit)->note(), &centred.note);
    EXPECT_EQ(centred.regions.find(inside, yes.y + 1)->kind(), MouseRegion::BalloonNote);
    // Outside the bubble's rounded corner nothing is hit.
    EXPECT_EQ(centred.regions.find(op.x() + 0.5, op.y() + 0.5), nullptr);
}

TEST(BalloonNote, ButtonHitAreasLieOnTheDrawnButtons)
{
    const int32_t yesNo = ChartBalloonNote::YesButton | ChartBalloonNote::NoButton;
    Balloon b(yesNo | ChartBalloonNote::ButtonsCentred, 300, 300);
    Canvas canvas(600, 400);
    canvas.draw(b.op);
    // A button is filled 30 lighter than the yellow bubble.
    const std::uint32_t buttonFill = 0xFFFFFFBEu;
    for (const RO_BalloonNote::Button& button : b.op.buttons()) {
        SCOPED_TRACE(button.label.ToStdString());
        // The drawn button: the box of its fill pixels.
        int x0 = 600, y0 = 400, x1 = -1, y1 = -1;
        for (int y = 0; y < 400; ++y)
            for (int x = button.x - 3; x < button.x + button.labelWidth + 14; ++x)
                if (canvas.pixel(x, y) == buttonFill) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, x0);
        ASSERT_GE(y1 - y0, 8);
        const auto hits = [&](double x, double y) {
            const MouseRegion* hit = b.regions.find(x + 0.5, y + 0.5);
            return hit && hit->kind() == MouseRegion::BalloonNoteButton &&
                   static_cast<const MR_BalloonNoteButton*>(hit)->button() == button.bit;
        };
        // Every filled pixel away from the rounded corners of the hit area,
        // below the two rows it starts under the drawing, presses it.
        for (int y = y0 + 2; y <= y1; ++y)
            for (int x = x0 + 5; x <= x1 - 5; ++x)
                if (canvas.pixel(x, y) == buttonFill)
                    EXPECT_TRUE(hits(x, y)) << x << "," << y;
        // Beside the drawn button, the bubble answers.
        const int middle = (y0 + y1) / 2;
        EXPECT_FALSE(hits(x0 - 3, middle));
        EXPECT_FALSE(hits(x1 + 3, middle));
        EXPECT_FALSE(hits((x0 + x1) / 2, y0 - 3));
    }
}

TEST(BalloonNote, DrawsTheBubbleWithItsPointerAtTheTarget)
{
    Balloon b(ChartBalloonNote::PreferAbove | 0x300, 250, 200, "Activity A10 is part of a loop.");
    Canvas canvas(500, 260);
    canvas.draw(b.op);
    // The pointer reaches the target; the fill covers the inside; the area
    // beside the pointer stays clear.
    EXPECT_TRUE(canvas.painted(250, 199));
    EXPECT_EQ(canvas.pixel(b.op.x() + b.op.width() - 40, b.op.y() + 3), 0xFFFFFFA0u);
    EXPECT_FALSE(canvas.painted(230, 199));
    // The sharp tip's mitre may reach a little past the target.
    EXPECT_FALSE(
        canvas.paintedOutside(b.op.x() - 1, b.op.y() - 1, b.op.x() + b.op.width() + 2, 203));
}

TEST(MouseRegions, LowestZWinsAndEqualZKeepsTheOrderAdded)
{
    MouseRegionList list;
    list.add(std::make_unique<MR_Rectangle>(0, 0, 10, 10, 150));
    list.add(std::make_unique<MR_Rectangle>(0, 0, 10, 10, 120));
    list.add(std::make_unique<MR_RoundedRectangle>(0, 0, 10, 10, 4, 120));
    list.add(nullptr);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_FALSE(list.isSorted());
    list.sort();
    EXPECT_TRUE(list.isSorted());
    const MouseRegion* hit = list.find(5, 5);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->getZ(), 120);
    EXPECT_EQ(hit->kind(), MouseRegion::Rectangle);
    EXPECT_EQ(list.find(10.5, 5), nullptr);

    MR_RoundedRectangle round(0, 0, 10, 10, 4, 0);
    EXPECT_FALSE(round.contains(0.5, 0.5));
    EXPECT_TRUE(round.contains(4, 0.5));
    EXPECT_TRUE(round.contains(1.5, 1.5));
}

}  // namespace

}  // namespace balloonnotetest
