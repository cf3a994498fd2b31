// The arithmetic of the resource graph's two value scales: where the plot
// lies in its rectangle, how many intervals the scales have, the step and
// top of each, and the label format. Pure functions, so they are tested
// without a window.
#pragma once

#include <string>

// A round step near x: 1, 2 or 5 times a power of ten (or the digit itself
// times the power when it rounds to 1). 0 for x <= 0 or a non-finite x.
double niceStep(double x);

struct GraphScale {
    double top = 0.0;
    double step = 0.0;
    double pixelsPerUnit = 0.0;
    // False when the peak (or total) is 0 or not finite: the scale has no
    // levels, and nothing of it is drawn.
    bool usable() const { return step > 0.0 && top > 0.0 && pixelsPerUnit > 0.0; }
};

struct GraphLayout {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    GraphScale allocation;
    GraphScale accumulation;
};

// The number of scale intervals for a plot `height` units tall whose label
// text is `textHeight` units tall: at most 5 so that labels do not overlap,
// and one per 50 units on tall plots.
int intervalCount(int height, int textHeight);

// The scale from 0 to at least `peak` in `intervals` steps.
GraphScale scaleFor(double peak, int intervals, int height);

// The plot area inside the rectangle (15 units above, 10 below) with both
// scales.
GraphLayout computeGraphLayout(int x, int y, int width, int height, double peakAllocation,
                               double totalAllocation, int textHeight);

// The printf format of a scale's labels: decimals down to the step's first
// significant digit, none for steps of 1 and more. Precision and width are
// held to sane bounds for any step.
std::string labelFormat(double step);
// The label of `value` in that format.
std::string formatLabel(double step, double value);
