/*
 * Derives the graph's geometry from plain numbers. computeGraphLayout trims the rectangle, picks
 * one interval count for both scales and has scaleFor fit each to its own peak. Unusable input
 * yields a zero scale, which callers detect through usable().
 */
#include "resource/graphscale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double niceStep(double x)
{
    if (!(x > 0.0) || !std::isfinite(x))
        return 0.0;
    // Splits x into a power of ten and a rounded leading digit: 37 gives 10 and 4, hence a step of
    // 50.
    const double p = std::pow(10.0, std::floor(std::log10(x)));
    const double d = std::trunc(x / p + 0.5);
    if (d > 5)
        return 10 * p;
    if (d > 2)
        return 5 * p;
    if (d > 1)
        return 2 * p;
    return d * p;
}

int intervalCount(int height, int textHeight)
{
    int n = 5;
    // Height 60 with text 14 gives 4 intervals, as 12 units are too few and 15 suffice.
    while (std::trunc(double(height) / n + 0.5) < textHeight && n > 1)
        --n;
    const int m = static_cast<int>(std::trunc(double(height) / 50 + 0.5));
    return std::max(m, n);
}

GraphScale scaleFor(double peak, int intervals, int height)
{
    GraphScale scale;
    if (!(peak > 0.0) || !std::isfinite(peak) || intervals < 1 || height <= 0)
        return scale;
    scale.step = niceStep(peak / intervals);
    scale.top = peak;
    if (scale.step > 0.0) {
        // Raises the top to a whole step: peak 23 with step 5 leaves 3, so the top is 25.
        const double r = std::fmod(peak, scale.step);
        if (std::fabs(r) > 0.1)
            scale.top = scale.step - r + peak;
    }
    scale.pixelsPerUnit = height / scale.top;
    return scale;
}

GraphLayout computeGraphLayout(int x, int y, int width, int height, double peakAllocation,
                               double totalAllocation, int textHeight)
{
    GraphLayout layout;
    layout.x = x;
    layout.y = y + 15;
    layout.width = width;
    layout.height = height - 25;
    const int k = intervalCount(layout.height, textHeight);
    layout.allocation = scaleFor(peakAllocation, k, layout.height);
    layout.accumulation = scaleFor(totalAllocation, k, layout.height);
    return layout;
}

std::string labelFormat(double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return "%.0f";
    const int o = static_cast<int>(std::floor(std::log10(step)));
    char format[16];
    // Step 0.25 gives one decimal; step 20 pads to two characters.
    if (o < 0)
        std::snprintf(format, sizeof format, "%%.%df", std::min(-o, 12));
    else
        std::snprintf(format, sizeof format, "%%%d.0f", std::min(o + 1, 24));
    return format;
}

std::string formatLabel(double step, double value)
{
    const std::string format = labelFormat(step);
    // The first call only measures; the second needs room for the terminator, which is then cut
    // off.
    const int size = std::snprintf(nullptr, 0, format.c_str(), value);
    if (size <= 0)
        return {};
    std::string text(std::size_t(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), value);
    text.resize(std::size_t(size));
    return text;
}
