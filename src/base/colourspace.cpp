#include "base/colourspace.h"

#include <algorithm>
#include <cmath>

namespace qrv {

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kOneThird = 1.0 / 3.0;
constexpr double kTwoThirds = 2.0 / 3.0;

// The hue shared by the HSL and HSV forms; `max` and `delta` come from the
// caller, which has already ruled out a grey.
double hueOf(double r, double g, double b, double max, double delta)
{
    const double dr = ((max - r) / 6.0 + delta / 2.0) / delta;
    const double dg = ((max - g) / 6.0 + delta / 2.0) / delta;
    const double db = ((max - b) / 6.0 + delta / 2.0) / delta;

    // Red wins ties, then green: magenta (1, 0, 1) takes the red branch.
    double h = 0.0;
    if (r == max)
        h = db - dg;
    else if (g == max)
        h = kOneThird + dr - db;
    else if (b == max)
        h = kTwoThirds + dg - dr;

    if (h < 0.0)
        h += 1.0;
    if (h > 1.0)
        h -= 1.0;
    return h;
}

}  // namespace

double hueToChannel(double p, double q, double t)
{
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (6.0 * t < 1.0)
        return p + (q - p) * 6.0 * t;
    if (2.0 * t < 1.0)
        return q;
    if (3.0 * t < 2.0)
        return p + (q - p) * (kTwoThirds - t) * 6.0;
    return p;
}

ColourTriple hslToRgb(double h, double s, double l)
{
    if (std::fabs(s) < kTolerance)
        return {l, l, l};
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    return {hueToChannel(p, q, h + kOneThird), hueToChannel(p, q, h),
            hueToChannel(p, q, h - kOneThird)};
}

ColourTriple hslToRgb(const ColourTriple& hsl)
{
    return hslToRgb(hsl.a, hsl.b, hsl.c);
}

ColourTriple rgbToHsl(double r, double g, double b)
{
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) * 0.5;
    if (std::fabs(max - min) < kTolerance)
        return {0.0, 0.0, l};

    const double delta = max - min;
    const double s = l < 0.5 ? delta / (max + min) : delta / (2.0 - max - min);
    return {hueOf(r, g, b, max, delta), s, l};
}

ColourTriple rgbToHsl(const ColourTriple& rgb)
{
    return rgbToHsl(rgb.a, rgb.b, rgb.c);
}

ColourTriple hsvToRgb(double h, double s, double v)
{
    if (std::fabs(s) < kTolerance)
        return {v, v, v};

    // A hue of 1 is red again, not the start of a seventh sector.
    double x = 6.0 * h;
    if (std::fabs(x - 6.0) < kTolerance)
        x = 0.0;
    const double i = std::floor(x);
    const double f = x - i;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));

    // A hue outside 0..1 (or NaN) falls to the last sector rather than
    // through an out-of-range conversion.
    const int sector = i >= 0.0 && i < 6.0 ? static_cast<int>(i) : 5;
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

ColourTriple hsvToRgb(const ColourTriple& hsv)
{
    return hsvToRgb(hsv.a, hsv.b, hsv.c);
}

ColourTriple rgbToHsv(double r, double g, double b)
{
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    if (std::fabs(max - min) < kTolerance)
        return {0.0, 0.0, max};
    const double delta = max - min;
    return {hueOf(r, g, b, max, delta), delta / max, max};
}

ColourTriple rgbToHsv(const ColourTriple& rgb)
{
    return rgbToHsv(rgb.a, rgb.b, rgb.c);
}

uint8_t lightenChannel(uint8_t channel, double amount)
{
    const double value = std::floor(channel + amount * 255.0 + 0.5);
    // NaN fails both comparisons and would make the cast undefined.
    if (!(value > 0.0))
        return 0;
    if (value > 255.0)
        return 255;
    return static_cast<uint8_t>(value);
}

}  // namespace qrv
