// The resource graph's scales: the round step, the number of intervals,
// the top of each scale, the label format, and plots without any value.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "resource/graphscale.h"

namespace graphscaletest {

namespace {

TEST(GraphScale, NiceStep)
{
    const std::pair<double, double> cases[] = {
        {0.37, 0.5}, {3.2, 5}, {1.4, 1}, {1.6, 2}, {7, 10}, {230, 200},
        {1.5, 2},    {0.09, 0.1}, {1, 1}, {45, 50}, {0, 0}, {-3, 0},
    };
    for (const auto& [x, step] : cases)
        EXPECT_NEAR(niceStep(x), step, 1e-12) << x;
    EXPECT_EQ(niceStep(std::nan("")), 0.0);
    EXPECT_EQ(niceStep(INFINITY), 0.0);
}

TEST(GraphScale, IntervalsFollowTheHeightAndTheLabels)
{
    EXPECT_EQ(intervalCount(250, 15), 5);
    EXPECT_EQ(intervalCount(500, 15), 10);  // one per 50 units on tall plots
    EXPECT_EQ(intervalCount(40, 15), 2);    // labels 15 high need 20 a step
    EXPECT_EQ(intervalCount(10, 15), 1);
}

TEST(GraphScale, PeakRoundedUpToAStep)
{
    // A plot 250 high inside a rectangle of 275, labels 15 high.
    const GraphLayout layout = computeGraphLayout(0, 0, 600, 275, 7.5, 30, 15);
    EXPECT_EQ(layout.y, 15);
    EXPECT_EQ(layout.height, 250);
    EXPECT_DOUBLE_EQ(layout.allocation.step, 2);
    EXPECT_DOUBLE_EQ(layout.allocation.top, 8);
    EXPECT_DOUBLE_EQ(layout.allocation.pixelsPerUnit, 250 / 8.0);
    EXPECT_DOUBLE_EQ(layout.accumulation.step, 10);
    EXPECT_DOUBLE_EQ(layout.accumulation.top, 30);
    EXPECT_EQ(formatLabel(layout.allocation.step, 8), "8");
}

TEST(GraphScale, SmallRemainderKeepsThePeakAsTop)
{
    const GraphScale scale = scaleFor(0.45, 5, 250);
    EXPECT_NEAR(scale.step, 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(scale.top, 0.45);
    EXPECT_EQ(labelFormat(scale.step), "%.1f");
    EXPECT_EQ(formatLabel(scale.step, 0.5), "0.5");
}

TEST(GraphScale, LabelFormats)
{
    EXPECT_EQ(labelFormat(0.05), "%.2f");
    EXPECT_EQ(labelFormat(2), "%1.0f");
    EXPECT_EQ(labelFormat(200), "%3.0f");
    // Extreme steps keep precision and width within bounds.
    EXPECT_EQ(labelFormat(1e-300), "%.12f");
    EXPECT_EQ(labelFormat(1e300), "%24.0f");
    EXPECT_EQ(labelFormat(0), "%.0f");
    EXPECT_EQ(formatLabel(1e300, 1e300).size(), 301u);
}

TEST(GraphScale, NoValuesGiveNoUsableScale)
{
    // Nothing to divide by: no step, no levels, nothing drawn.
    const GraphLayout layout = computeGraphLayout(0, 0, 600, 275, 0, 0, 15);
    EXPECT_FALSE(layout.allocation.usable());
    EXPECT_FALSE(layout.accumulation.usable());
    EXPECT_TRUE(std::isfinite(layout.allocation.pixelsPerUnit));
    // A plot with no height has no scale either.
    EXPECT_FALSE(computeGraphLayout(0, 0, 600, 20, 5, 5, 15).allocation.usable());
}

}  // namespace

}  // namespace graphscaletest
