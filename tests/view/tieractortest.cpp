// The tiers of the timescale: their labels, boundaries and colours, worked
// out by hand on the days of early 2024, and a whole timescale rendered on
// an off-screen stage into an image left in the artifact folder.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "render/box.h"
#include "render/decorator.h"
#include "render/fontface.h"
#include "render/stage.h"
#include "render/surface.h"
#include "render/textmeasure.h"
#include "testenv.h"
#include "timescalefixture.h"
#include "view/tieractor.h"

namespace tieractortest {

using boost::posix_time::ptime;
using schedule::BaseUnit;

namespace {

ptime timeOf(int year, int month, int day, int h, int m, int s)
{
    return ptime(boost::gregorian::date(year, month, day),
                 boost::posix_time::time_duration(h, m, s));
}

Timescale::Tier tierOf(BaseUnit unit)
{
    FontDescription font;
    font.face = "Arial";
    font.points = 8;
    return Timescale::Tier(unit, wxColour(236, 236, 236), font, wxColour(115, 115, 115), true);
}

std::vector<std::string> texts(const TierPlan& plan)
{
    std::vector<std::string> out;
    for (const TierLabel& label : plan.labels)
        out.push_back(label.text);
    return out;
}

TEST(TierRules, LabelsOfEachUnit)
{
    // Monday 4 March 2024, 13:45:07.
    const ptime t = timeOf(2024, 3, 4, 13, 45, 7);
    const struct {
        BaseUnit unit;
        const char* label;
    } cases[] = {
        {schedule::Second, "7"},  {schedule::Minute, "45"}, {schedule::Hour, "13"},
        {schedule::Day, "4"},     {schedule::Week, "10"},   {schedule::Month, "Mar"},
        {schedule::Year, "2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TierActor::tierLabel(c.unit, t), c.label) << c.unit;
    EXPECT_EQ(TierActor::tierLabel(schedule::Day, ptime()), "");
}

TEST(TierRules, WeeksAreNumberedByIso8601)
{
    const struct {
        int y, m, d;
        const char* week;
    } cases[] = {
        {2024, 12, 30, "1"},  // a Monday in the week holding 2 January 2025
        {2025, 12, 31, "1"}, {2021, 1, 1, "53"},   {2021, 1, 3, "53"},   {2022, 1, 2, "52"},
        {2022, 1, 3, "1"},   {2020, 12, 31, "53"}, {2023, 12, 31, "52"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TierActor::tierLabel(schedule::Week, timeOf(c.y, c.m, c.d, 12, 0, 0)), c.week)
            << c.y << "-" << c.m << "-" << c.d;
}

TEST(TierRules, FirstBoundaryRoundsDownToTheUnit)
{
    // Sunday 10 March 2024, 15:30:20 and a half.
    const ptime t = timeOf(2024, 3, 10, 15, 30, 20) + boost::posix_time::milliseconds(500);
    const struct {
        BaseUnit unit;
        ptime first;
    } cases[] = {
        {schedule::Second, timeOf(2024, 3, 10, 15, 30, 20)},
        {schedule::Minute, timeOf(2024, 3, 10, 15, 30, 0)},
        {schedule::Hour, timeOf(2024, 3, 10, 15, 0, 0)},
        {schedule::Day, timeOf(2024, 3, 10, 0, 0, 0)},
        {schedule::Week, timeOf(2024, 3, 4, 0, 0, 0)},  // the Monday before
        {schedule::Month, timeOf(2024, 3, 1, 0, 0, 0)},
        {schedule::Year, timeOf(2024, 1, 1, 0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TierActor::firstBoundary(t, c.unit), c.first) << c.unit;
    // A Monday is its own week's start.
    EXPECT_EQ(TierActor::firstBoundary(timeOf(2024, 3, 4, 9, 0, 0), schedule::Week),
              timeOf(2024, 3, 4, 0, 0, 0));
}

TEST(TierRules, BorderAndLineLightnessFollowTheBackground)
{
    const struct {
        double L, border, faint, wide, narrow;
    } cases[] = {
        {0.99, 0.79, 0.89, 0.96, 0.79},       // very light
        {0.972, 0.772, 0.922, 0.942, 0.772},  // light, not beyond the faint limit
        {0.97, 0.87, 0.92, 1.0, 0.87},        // at the light limit: the middle rules
        {0.5, 0.4, 0.45, 0.53, 0.4},
        {0.2, 0.1, 0.15, 0.23, 0.1},  // at the dark limit: the middle rules
        {0.1, 0.3, 0.2, 0.13, 0.3},   // dark
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(TierActor::borderLightness(c.L), c.border, 1e-12) << c.L;
        EXPECT_NEAR(TierActor::faintLineLightness(c.L), c.faint, 1e-12) << c.L;
        const auto [wide, narrow] = TierActor::engravedLineLightness(c.L);
        EXPECT_NEAR(wide, c.wide, 1e-12) << c.L;
        EXPECT_NEAR(narrow, c.narrow, 1e-12) << c.L;
    }
    // The default grey 236 (L = 236/255) gets a border 0.1 darker, still
    // grey.
    const quelb::Colour border =
        TierActor::withLightness(wxColour(236, 236, 236), 236 / 255.0 - 0.1);
    EXPECT_NEAR(border.r, 236 / 255.0 - 0.1, 1e-9);
    EXPECT_NEAR(border.g, border.r, 1e-9);
    // Hue and saturation are kept: a pure red stays red at any lightness.
    const quelb::Colour red = TierActor::withLightness(wxColour(255, 0, 0), 0.25);
    EXPECT_NEAR(red.r, 0.5, 1e-9);
    EXPECT_NEAR(red.g, 0.0, 1e-9);
    EXPECT_NEAR(red.b, 0.0, 1e-9);
}

// One tier on an off-screen stage, placed by hand at the visible part
// [x, x + width] of the chart.
class TierPlanTest : public TimescaleFixture {
protected:
    TierPlan planOf(BaseUnit unit, double x, double width, double height = 17)
    {
        tier = tierOf(unit);
        actor = boost::make_shared<TierActor>(stage, &visualizer, &tier);
        actor->setX(x);
        actor->setY(0);
        actor->setWidth(width);
        actor->setHeight(height);
        return actor->plan(surface);
    }

    // Where a label's ink is centred.
    double inkCentre(const TierLabel& label, double size)
    {
        const cairo_text_extents_t& e = quelb::cachedTextExtents(
            label.text, quelb::fontFaceForWxFont(makeWxFont(tier.font)), size, surface.context());
        return label.x + e.x_bearing + e.width / 2;
    }
    double inkLeft(const TierLabel& label, double size)
    {
        const cairo_text_extents_t& e = quelb::cachedTextExtents(
            label.text, quelb::fontFaceForWxFont(makeWxFont(tier.font)), size, surface.context());
        return label.x + e.x_bearing;
    }

    boost::shared_ptr<quelb::MemoryStage> stage =
        boost::make_shared<quelb::MemoryStage>(quelb::Colour(1, 1, 1));
    quelb::image::Surface surface{CAIRO_FORMAT_RGB24, 8, 8, 96.0};
    Timescale::Tier tier;
    boost::shared_ptr<TierActor> actor;
};

TEST_F(TierPlanTest, WideDaysAreLabelledInTheMiddleOfTheirCells)
{
    setScale(30);
    // 1 to 10 January, exactly.
    const TierPlan plan = planOf(schedule::Day, dayX(30, at(2024, 1, 1)), 300);
    ASSERT_FALSE(plan.tooWide);
    EXPECT_EQ(texts(plan),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    ASSERT_EQ(plan.lines.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const double left = 210 + 30 * k;
        EXPECT_EQ(plan.lines[k].x, left - 0.5) << k;
        EXPECT_TRUE(plan.lines[k].engraved) << k;
        EXPECT_NEAR(inkCentre(plan.labels[k], plan.fontSize), left + 15 - 1.5, 1e-9) << k;
    }
}

TEST_F(TierPlanTest, NarrowDaysShowMondayTicksWithLeftAlignedLabels)
{
    setScale(6);
    // From Monday 1 January for 70 days: ten Mondays, the last on 4 March.
    const TierPlan plan = planOf(schedule::Day, dayX(6, at(2024, 1, 1)), 420);
    ASSERT_TRUE(plan.tooWide);
    EXPECT_EQ(texts(plan),
              (std::vector<std::string>{"1", "8", "15", "22", "29", "5", "12", "19", "26", "4"}));
    for (std::size_t k = 0; k < plan.labels.size(); ++k) {
        const double monday = 42 + 42 * k;
        // Two units into the week, moved onto the pixel grid.
        EXPECT_GT(inkLeft(plan.labels[k], plan.fontSize), monday + 1) << k;
        EXPECT_LE(inkLeft(plan.labels[k], plan.fontSize), monday + 2) << k;
    }
    // An engraved line at every Monday, a faint one at every other day.
    ASSERT_EQ(plan.lines.size(), 70u);
    for (std::size_t k = 0; k < plan.lines.size(); ++k) {
        EXPECT_EQ(plan.lines[k].x, 42 + 6 * k - 0.5) << k;
        EXPECT_EQ(plan.lines[k].engraved, k % 7 == 0) << k;
    }
}

TEST_F(TierPlanTest, DaysTooDenseFallBackToWeeksThenToNothing)
{
    // 3 units a day is at most a fifth of 17, a week is not: only the
    // Mondays show, each with its line and its day.
    setScale(3);
    TierPlan plan = planOf(schedule::Day, dayX(3, at(2024, 1, 1)), 210);
    EXPECT_EQ(texts(plan),
              (std::vector<std::string>{"1", "8", "15", "22", "29", "5", "12", "19", "26", "4"}));
    ASSERT_EQ(plan.lines.size(), 10u);
    for (std::size_t k = 0; k < plan.lines.size(); ++k) {
        EXPECT_EQ(plan.lines[k].x, 21 + 21 * k - 0.5) << k;
        EXPECT_TRUE(plan.lines[k].engraved) << k;
    }

    // A week of 0.4 x 7 units is too dense as well.
    setScale(0.4);
    plan = planOf(schedule::Day, 0, 400);
    EXPECT_TRUE(plan.lines.empty());
    EXPECT_TRUE(plan.labels.empty());

    // Other units get no fall-back, and units finer than the project's
    // base unit never show.
    setScale(6);
    EXPECT_TRUE(planOf(schedule::Hour, 0, 400).lines.empty());
    EXPECT_TRUE(planOf(schedule::Week, 0, 400, 300).lines.empty());
}

TEST_F(TierPlanTest, APartlyVisibleMonthKeepsItsLabelCentredInItsVisiblePart)
{
    setScale(6);
    // Scrolled to 16 January: January shows from 132 to 228, February to
    // 402 (1 March), March up to the right edge at 532.
    TierPlan plan = planOf(schedule::Month, dayX(6, at(2024, 1, 16)), 400);
    EXPECT_EQ(texts(plan), (std::vector<std::string>{"Jan", "Feb", "Mar"}));
    ASSERT_EQ(plan.lines.size(), 3u);
    EXPECT_EQ(plan.lines[0].x, 131.5);
    EXPECT_EQ(plan.lines[1].x, 227.5);
    EXPECT_EQ(plan.lines[2].x, 401.5);
    EXPECT_NEAR(inkCentre(plan.labels[0], plan.fontSize), 132 + 48 - 1.5, 1e-9);
    EXPECT_NEAR(inkCentre(plan.labels[1], plan.fontSize), 228 + 87 - 1.5, 1e-9);
    EXPECT_NEAR(inkCentre(plan.labels[2], plan.fontSize), 402 + 65 - 1.5, 1e-9);

    // Scrolled to 31 January only 6 units of January show: its line stays,
    // its label goes, as it would for any text narrower than "Dec". April
    // now shows 34 units, room enough for its label.
    plan = planOf(schedule::Month, dayX(6, at(2024, 1, 31)), 400);
    EXPECT_EQ(texts(plan), (std::vector<std::string>{"Feb", "Mar", "Apr"}));
    ASSERT_FALSE(plan.lines.empty());
    EXPECT_EQ(plan.lines[0].x, dayX(6, at(2024, 1, 31)) - 0.5);
}

TEST_F(TierPlanTest, WeeksAndYearsFollowTheZoom)
{
    setScale(6);
    // The chart starts on Monday 25 December 2023, in ISO week 52.
    TierPlan plan = planOf(schedule::Week, 0, 200);
    EXPECT_EQ(texts(plan), (std::vector<std::string>{"52", "1", "2", "3", "4"}));

    plan = planOf(schedule::Year, 0, 2000);
    EXPECT_EQ(texts(plan), (std::vector<std::string>{"2023", "2024"}));
    ASSERT_EQ(plan.lines.size(), 2u);
    EXPECT_EQ(plan.lines[1].x, 41.5);

    // At half the scale the new year moves to half the distance.
    setScale(3);
    plan = planOf(schedule::Year, 0, 1000);
    ASSERT_EQ(plan.lines.size(), 2u);
    EXPECT_EQ(plan.lines[1].x, 20.5);
}

TEST_F(TierPlanTest, FontSizeIsTruncatedForDrawingButNotForHeight)
{
    setScale(6);
    const TierPlan plan = planOf(schedule::Month, 0, 400);
    // 8 points at 96 dots per inch are 10.67 pixels.
    EXPECT_EQ(plan.fontSize, 10.0);
    actor->measure(surface);
    const cairo_text_extents_t& mg =
        quelb::cachedTextExtents(std::string("Mg"), quelb::fontFaceForWxFont(makeWxFont(tier.font)),
                                 8 * 96 / 72.0, surface.context());
    EXPECT_DOUBLE_EQ(actor->getMinHeight(), mg.height + 3);

    // The printout's text scale divides the size.
    actor->setTextScale(2);
    EXPECT_EQ(actor->plan(surface).fontSize, 5.0);
}

TEST_F(TierPlanTest, NothingIsDrawnWithoutAChartStart)
{
    storepoint->activityManager()->setStoredProjectStart(ptime());
    visualizer.resetOrigin();
    EXPECT_TRUE(planOf(schedule::Month, 0, 400).lines.empty());
}

TEST_F(TierPlanTest, FarDatesGiveAnEmptyTier)
{
    setScale(6);
    // Scrolled some 8000 years right or 700 years left of 2024, past the
    // years the calendar can count: only the background, and no throw.
    const double year = 6 * 365.25;
    for (const BaseUnit unit : {schedule::Year, schedule::Month, schedule::Day})
        for (const double x : {8000 * year, -700 * year}) {
            SCOPED_TRACE(x);
            const TierPlan plan = planOf(unit, x, 400);
            EXPECT_TRUE(plan.lines.empty()) << unit;
            EXPECT_TRUE(plan.labels.empty()) << unit;
            actor->drawTier(surface);
        }
    // Within the calendar's years the tier still shows.
    EXPECT_EQ(texts(planOf(schedule::Year, dayX(6, at(9990, 1, 1)), 400)),
              std::vector<std::string>{"9990"});
}

// The three default tiers of a day project (years, months, days) stacked in
// a box as the window stacks them, rendered off screen.
TEST_F(TierPlanTest, AWholeTimescaleRendersOffScreen)
{
    setScale(6);
    Timescale timescale(schedule::Day);
    auto box = boost::make_shared<quelb::VBox>(boost::weak_ptr<quelb::Stage>(stage));
    box->addDecorator(quelb::StaticPositioned(stage, box.get()));
    quelb::Placement whole;
    whole.horizontal = 3;
    whole.vertical = 3;
    stage->add(box, whole);
    quelb::Placement row;
    row.proportion = 1;
    row.horizontal = 3;
    row.vertical = 4;
    row.flags = 4;
    std::vector<boost::shared_ptr<TierActor>> tiers;
    double total = 0;
    for (int i = 0; i < 3; ++i) {
        tiers.push_back(boost::make_shared<TierActor>(stage, &visualizer, &timescale.tier(i)));
        box->add(tiers.back(), row);
        tiers.back()->measure(surface);
        total += tiers.back()->getMinHeight();
    }
    const int width = 640;
    const int height = static_cast<int>(total);
    stage->setSize(width, height);
    stage->relayout();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tiers[i]->getWidth(), width) << i;
        EXPECT_GE(tiers[i]->getHeight(), tiers[i]->getMinHeight()) << i;
    }
    EXPECT_LT(tiers[0]->getY(), tiers[1]->getY());
    EXPECT_LT(tiers[1]->getY(), tiers[2]->getY());

    quelb::image::Surface image(CAIRO_FORMAT_RGB24, width, height, 96.0);
    stage->renderAll(image);
    const std::string path = qvtest::artifactDir() + "/timescale.png";
    ASSERT_EQ(cairo_surface_write_to_png(image.surface(), path.c_str()), CAIRO_STATUS_SUCCESS);

    cairo_surface_flush(image.surface());
    auto grey = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(image.surface());
        const int stride = cairo_image_surface_get_stride(image.surface());
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
        return static_cast<int>((pixel >> 8) & 0xff);
    };
    // The new year (x 42) is an engraved line in the top tier: its dark
    // middle column is darker than the tier a few pixels away (in the flat
    // upper half of the glass).
    const int yearRow = static_cast<int>(tiers[0]->getY()) + 3;
    EXPECT_LT(grey(41, yearRow), grey(46, yearRow) - 10);
    // The day tier carries the day of every Monday in ink: some pixel of
    // the first week's cell, right of the line, is far darker than the tier.
    const int dayTop = static_cast<int>(tiers[2]->getY()) + 2;
    const int dayBottom = static_cast<int>(tiers[2]->getY() + tiers[2]->getHeight()) - 2;
    int darkest = 255;
    for (int y = dayTop; y < dayBottom; ++y)
        for (int x = 44; x < 60; ++x)
            darkest = std::min(darkest, grey(x, y));
    EXPECT_LT(darkest, 180);
}

}  // namespace

}  // namespace tieractortest
