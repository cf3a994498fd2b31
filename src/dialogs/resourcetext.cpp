/*
 * Turns a resource's type and numbers into the icon index and texts shown in lists, with no state
 * of its own.
 */
#include "dialogs/resourcetext.h"

#include <clocale>
#include <cstdio>
#include <string>


int resourceImageIndex(Resource::Type type)
{
    switch (type) {
        case Resource::NonLabor:
            return 1;
        case Resource::Material:
            return 2;
        default:
            return 0;
    }
}

wxString resourceTypeText(Resource::Type type)
{
    switch (type) {
        case Resource::Labor:
            return "Labor";
        case Resource::NonLabor:
            return "Non-Labor";
        case Resource::Material:
            return "Material";
    }
    return {};
}

// Seventeen significant digits are enough for the text to be read back as the same double. %g
// drops trailing zeros, so 2.5 stays "2.5", and its longest result fits the buffer easily.
wxString seventeenDigits(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    // snprintf follows the C locale's decimal point; files and these texts
    // always use a point.
    std::string s(text);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.')
        for (char& c : s)
            if (c == point)
                c = '.';
    return wxString::FromUTF8(s);
}

wxString maximumText(const Resource& resource)
{
    return seventeenDigits(resource.maximum) + " " + resource.getUnitsLabel();
}
