// The scene library's colour: four doubles handed to cairo as they are.
#pragma once

#include <string>

namespace quelb {

class SurfaceBase;

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    Colour() = default;
    Colour(double red, double green, double blue) : r(red), g(green), b(blue), a(1.0) {}
    Colour(double red, double green, double blue, double alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // Sets this colour as the source of the surface's cairo context.
    void setSource(SurfaceBase& surface) const;

    // Each of r, g and b raised by `amount`, capped at 1; alpha kept.
    Colour lighten(double amount) const;
    // Each of r, g and b lowered by `amount`, floored at 0; alpha kept.
    Colour darken(double amount) const;

    // From hue, saturation and lightness, each 0 to 1.
    static Colour fromHsl(double hue, double saturation, double lightness, double alpha = 1.0);

    // From "#rrggbb" (hexadecimal digits of either case). A channel v becomes
    // (v + 1) / 256, so ff is exactly 1. Throws std::runtime_error otherwise.
    static Colour fromHex(const std::string& text);
};

}  // namespace quelb
