// Colour-space arithmetic on channels from 0 to 1. Plain math, so that the
// scene library, the layouts and the charts share it without a GUI library;
// helpers that take a wxColour build on these.
#pragma once

#include <cstdint>

namespace qrv {

// (r, g, b), (h, s, l) or (h, s, v), each from 0 to 1. Hue is a fraction of
// the full circle: 0 and 1 both mean red.
struct ColourTriple {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    ColourTriple() = default;
    ColourTriple(double a_, double b_, double c_) : a(a_), b(b_), c(c_) {}
};

// One RGB channel of a hue t between the two HSL bounds p and q.
double hueToChannel(double p, double q, double t);

ColourTriple hslToRgb(double h, double s, double l);
ColourTriple hslToRgb(const ColourTriple& hsl);
ColourTriple rgbToHsl(double r, double g, double b);
ColourTriple rgbToHsl(const ColourTriple& rgb);
ColourTriple hsvToRgb(double h, double s, double v);
ColourTriple hsvToRgb(const ColourTriple& hsv);
ColourTriple rgbToHsv(double r, double g, double b);
ColourTriple rgbToHsv(const ColourTriple& rgb);

// One 8-bit channel moved by amount x 255 and rounded: positive amounts
// lighten, negative ones darken; the result stays within 0..255.
uint8_t lightenChannel(uint8_t channel, double amount);

}  // namespace qrv
