// How a layout's network diagram draws its nodes: two fonts, two duration
// colours and the height of one network line. Kept as attributes of the
// layout element itself.
#pragma once

#include <cstdint>

#include <wx/colour.h>

#include "layout/fontdescription.h"

class TiXmlElement;

struct NetworkStyle {
    // Arial 7 point; the description font in the default family, the node
    // font in the modern one.
    FontDescription descriptionFont = defaultFont(FontFamily::Default);
    FontDescription nodeFont = defaultFont(FontFamily::Modern);
    wxColour completedDurationColour{0, 174, 250};
    wxColour noncriticalDurationColour{174, 250, 0};
    // Unzoomed drawing units.
    int32_t lineHeight = 40;

    static FontDescription defaultFont(FontFamily family);

    // Sets "network_description_font", "network_node_font" (one-text font
    // form), "network_completed_duration_color",
    // "network_noncritical_duration_color" and "network_line_height". True.
    bool save(TiXmlElement& layout) const;
    // Reads each of the five attributes that is present, in that order. A
    // font text that cannot be read, or a line height that is not wholly an
    // unsigned decimal number that fits, throws ValueConversionError; the
    // settings read before it stay read. True otherwise.
    bool load(const TiXmlElement& layout);

    bool operator==(const NetworkStyle& other) const
    {
        return descriptionFont == other.descriptionFont && nodeFont == other.nodeFont &&
               completedDurationColour == other.completedDurationColour &&
               noncriticalDurationColour == other.noncriticalDurationColour &&
               lineHeight == other.lineHeight;
    }
    bool operator!=(const NetworkStyle& other) const { return !(*this == other); }
};
