// Pens and brushes as layouts and the project file keep them: descriptions
// of our own, turned into toolkit pens and brushes only to draw.
//
// Colours are wxColour by value throughout the layouts. An invalid colour
// (wxNullColour) is the "null colour": unset, drawn as nothing or left to
// the drawing code's default. Its channels are never read: the encodings
// write it as black.
#pragma once

#include <optional>
#include <string_view>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

// One set of styles for pens and brushes. Brushes use only Solid,
// Transparent and the hatches; a brush of another style is written with the
// empty style text and reads back Solid.
enum class DrawStyle {
    Solid,
    Dot,
    LongDash,
    ShortDash,
    DotDash,
    UserDash,
    Transparent,
    Stipple,
    BDiagonalHatch,
    CrossDiagHatch,
    FDiagonalHatch,
    CrossHatch,
    HorizontalHatch,
    VerticalHatch,
};

struct PenDescription {
    wxColour colour{0, 0, 0};
    int width = 1;
    DrawStyle style = DrawStyle::Solid;

    bool operator==(const PenDescription& other) const
    {
        return colour == other.colour && width == other.width && style == other.style;
    }
    bool operator!=(const PenDescription& other) const { return !(*this == other); }
};

struct BrushDescription {
    wxColour colour{0, 0, 0};
    DrawStyle style = DrawStyle::Solid;

    bool operator==(const BrushDescription& other) const
    {
        return colour == other.colour && style == other.style;
    }
    bool operator!=(const BrushDescription& other) const { return !(*this == other); }
};

// File texts of the styles: "solid", "transparent", "bdiagonalhatch",
// "crossdiaghatch", "fdiagonalhatch", "crosshatch", "horizontalhatch",
// "verticalhatch" for both; pens also "dot", "longdash", "shortdash",
// "dotdash", "userdash", "stipple". A style outside its table gives the
// empty text.
const char* penStyleText(DrawStyle style);
const char* brushStyleText(DrawStyle style);

// Exact, case-sensitive look-ups in the tables above; any other text, the
// empty one included, is Solid.
DrawStyle penStyleFromText(std::string_view text);
DrawStyle brushStyleFromText(std::string_view text);

// The toolkit pen and brush to draw with. The descriptions hold no dash
// list and no stipple bitmap, so UserDash and Stipple draw solid; a width
// below 0 draws as 0 (the thinnest line).
wxPen makeWxPen(const PenDescription& pen);
wxBrush makeWxBrush(const BrushDescription& brush);

// Descriptions of toolkit pens and brushes; a style without a description
// (the stipple masks) is Solid, and an
// invalid pen or brush gives nothing.
std::optional<PenDescription> describePen(const wxPen& pen);
std::optional<BrushDescription> describeBrush(const wxBrush& brush);
