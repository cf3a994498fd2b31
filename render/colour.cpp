/*
 * Hands colours to cairo, shifts their channels by a fixed amount, and builds them from HSL values
 * or hexadecimal text.
 */
#include "render/colour.h"

#include <stdexcept>

#include <cairo.h>

#include "base/asciitext.h"
#include "base/colourspace.h"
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

Colour Colour::fromHsl(double h, double s, double l, double alpha)
{
    const qrv::ColourTriple rgb = qrv::hslToRgb(h, s, l);
    // The triple's a, b and c carry red, green and blue; its a is not the alpha.
    return Colour(rgb.a, rgb.b, rgb.c, alpha);
}

Colour Colour::fromHex(const std::string& text)
{
    // The whole text must be a hash sign and exactly six hexadecimal digits.
    bool valid = text.size() == 7 && text[0] == '#';
    // Stops at the first bad digit, so the channel conversion below can read its digit pairs
    // unchecked.
    for (size_t i = 1; valid && i < text.size(); ++i)
        valid = qrv::hexDigitValue(text[i]) >= 0;
    if (!valid)
        throw std::runtime_error("invalid color hex string: must be in the form of #ffffff");

    auto channel = [&text](size_t at) {
        const int v = qrv::hexDigitValue(text[at]) * 16 + qrv::hexDigitValue(text[at + 1]);
        // For example, 80 is 128 and becomes 129 / 256, about 0.504, while 00 becomes 1 / 256 and
        // not 0.
        return (v + 1) / 256.0;
    };
    return Colour(channel(1), channel(3), channel(5), 1.0);
}

}  // namespace quelb
