#include "render/colour.h"

#include <stdexcept>

#include <cairo.h>

#include "render/surface.h"

namespace quelb {

void Colour::setSource(SurfaceBase& surface) const
{
    cairo_set_source_rgba(surface.context(), r, g, b, a);
}

Colour Colour::lighten(double amount) const
{
    auto up = [amount](double v) { return v + amount >= 1.0 ? 1.0 : v + amount; };
    return Colour(up(r), up(g), up(b), a);
}

Colour Colour::darken(double amount) const
{
    auto down = [amount](double v) { return v - amount <= 0.0 ? 0.0 : v - amount; };
    return Colour(down(r), down(g), down(b), a);
}

namespace {

double hslChannel(double p, double q, double t)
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
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

Colour Colour::fromHsl(double h, double s, double l, double alpha)
{
    if (s == 0.0)
        return Colour(l, l, l, alpha);
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    return Colour(hslChannel(p, q, h + 1.0 / 3.0), hslChannel(p, q, h),
                  hslChannel(p, q, h - 1.0 / 3.0), alpha);
}

Colour Colour::fromHex(const std::string& text)
{
    // The whole text must be a hash sign and exactly six hexadecimal digits.
    bool valid = text.size() == 7 && text[0] == '#';
    for (size_t i = 1; valid && i < text.size(); ++i)
        valid = hexDigit(text[i]) >= 0;
    if (!valid)
        throw std::runtime_error("invalid color hex string: must be in the form of #ffffff");

    auto channel = [&text](size_t at) {
        const int v = hexDigit(text[at]) * 16 + hexDigit(text[at + 1]);
        return (v + 1) / 256.0;
    };
    return Colour(channel(1), channel(3), channel(5), 1.0);
}

}  // namespace quelb
