#include "layout/colourtext.h"

#include <algorithm>
#include <cstdio>

#include "layout/numbertext.h"

std::string colourToString(const wxColour& colour)
{
    int red = 0, green = 0, blue = 0;
    if (colour.IsOk()) {
        red = colour.Red();
        green = colour.Green();
        blue = colour.Blue();
    }
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof buffer, "rgb(%d, %d, %d)", red, green, blue);
    return std::string(buffer, length);
}

wxColour colourFromString(std::string_view text)
{
    static constexpr std::string_view kSeparators = "rgb() ,";
    unsigned char channels[3] = {0, 0, 0};
    int found = 0;
    std::size_t pos = 0;
    while (found < 3) {
        const std::size_t start = text.find_first_not_of(kSeparators, pos);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(kSeparators, start), text.size());
        channels[found++] =
            static_cast<unsigned char>(parseWholeLenient(text.substr(start, end - start)) & 0xff);
        pos = end;
    }
    return wxColour(channels[0], channels[1], channels[2], wxALPHA_OPAQUE);
}
