/*
 * Translates pen and brush styles between a DrawStyle value, its text in files and the toolkit's
 * own constants. One constant table holds the pairings, and the functions search it by value, by
 * text or by toolkit constant, so a new style needs one new row here. A search that finds no row
 * falls back to solid, or to the empty text when a text is wanted. No state is kept between calls.
 */
#include "layout/pendescription.h"

namespace {

// One style in all its forms. Several rows share the toolkit's solid constants, so a search by pen
// or brushStyle alone can match more than one row.
struct DrawStyleEntry {
    DrawStyle value;
    const char* text;
    bool brush;  // also in the brush table
    wxPenStyle pen;
    wxBrushStyle brushStyle;
};

// Pens draw UserDash and Stipple solid: the descriptions hold no dashes and
// no bitmap. Brushes of a pen-only style draw solid.
const DrawStyleEntry kDrawStyles[] = {
    {DrawStyle::Solid, "solid", true, wxPENSTYLE_SOLID, wxBRUSHSTYLE_SOLID},
    {DrawStyle::Dot, "dot", false, wxPENSTYLE_DOT, wxBRUSHSTYLE_SOLID},
    {DrawStyle::LongDash, "longdash", false, wxPENSTYLE_LONG_DASH, wxBRUSHSTYLE_SOLID},
    {DrawStyle::ShortDash, "shortdash", false, wxPENSTYLE_SHORT_DASH, wxBRUSHSTYLE_SOLID},
    {DrawStyle::DotDash, "dotdash", false, wxPENSTYLE_DOT_DASH, wxBRUSHSTYLE_SOLID},
    {DrawStyle::UserDash, "userdash", false, wxPENSTYLE_SOLID, wxBRUSHSTYLE_SOLID},
    {DrawStyle::Transparent, "transparent", true, wxPENSTYLE_TRANSPARENT, wxBRUSHSTYLE_TRANSPARENT},
    {DrawStyle::Stipple, "stipple", false, wxPENSTYLE_SOLID, wxBRUSHSTYLE_SOLID},
    {DrawStyle::BDiagonalHatch, "bdiagonalhatch", true, wxPENSTYLE_BDIAGONAL_HATCH,
     wxBRUSHSTYLE_BDIAGONAL_HATCH},
    {DrawStyle::CrossDiagHatch, "crossdiaghatch", true, wxPENSTYLE_CROSSDIAG_HATCH,
     wxBRUSHSTYLE_CROSSDIAG_HATCH},
    {DrawStyle::FDiagonalHatch, "fdiagonalhatch", true, wxPENSTYLE_FDIAGONAL_HATCH,
     wxBRUSHSTYLE_FDIAGONAL_HATCH},
    {DrawStyle::CrossHatch, "crosshatch", true, wxPENSTYLE_CROSS_HATCH, wxBRUSHSTYLE_CROSS_HATCH},
    {DrawStyle::HorizontalHatch, "horizontalhatch", true, wxPENSTYLE_HORIZONTAL_HATCH,
     wxBRUSHSTYLE_HORIZONTAL_HATCH},
    {DrawStyle::VerticalHatch, "verticalhatch", true, wxPENSTYLE_VERTICAL_HATCH,
     wxBRUSHSTYLE_VERTICAL_HATCH},
};

// Null for a value that has no row, such as a number cast to DrawStyle that is no enumerator;
// callers test the result before using it.
const DrawStyleEntry* entryOf(DrawStyle style)
{
    for (const DrawStyleEntry& e : kDrawStyles)
        if (e.value == style)
            return &e;
    return nullptr;
}

}  // namespace

const char* penStyleText(DrawStyle style)
{
    const DrawStyleEntry* e = entryOf(style);
    return e ? e->text : "";
}

// A row is not enough here: LongDash has one, but its brush flag is false, so it gives the empty
// text where a pen gives "longdash".
const char* brushStyleText(DrawStyle style)
{
    const DrawStyleEntry* e = entryOf(style);
    return e && e->brush ? e->text : "";
}

DrawStyle penStyleFromText(std::string_view text)
{
    for (const DrawStyleEntry& e : kDrawStyles)
        if (text == e.text)
            return e.value;
    return DrawStyle::Solid;
}

// The brush flag is tested along with the text, so "dot" is Dot for a pen but Solid here.
DrawStyle brushStyleFromText(std::string_view text)
{
    for (const DrawStyleEntry& e : kDrawStyles)
        if (e.brush && text == e.text)
            return e.value;
    return DrawStyle::Solid;
}

wxPen makeWxPen(const PenDescription& pen)
{
    const DrawStyleEntry* e = entryOf(pen.style);
    return wxPen(pen.colour, pen.width >= 0 ? pen.width : 0, e ? e->pen : wxPENSTYLE_SOLID);
}

wxBrush makeWxBrush(const BrushDescription& brush)
{
    const DrawStyleEntry* e = entryOf(brush.style);
    return wxBrush(brush.colour, e ? e->brushStyle : wxBRUSHSTYLE_SOLID);
}

std::optional<PenDescription> describePen(const wxPen& pen)
{
    if (!pen.IsOk())
        return std::nullopt;
    PenDescription d;
    d.colour = pen.GetColour();
    d.width = pen.GetWidth();
    d.style = DrawStyle::Solid;
    const wxPenStyle style = pen.GetStyle();
    // These two are settled first and left out of the search below. Their rows carry
    // wxPENSTYLE_SOLID and the last match wins, so a solid pen would otherwise come out as
    // Stipple.
    if (style == wxPENSTYLE_USER_DASH)
        d.style = DrawStyle::UserDash;
    else if (style == wxPENSTYLE_STIPPLE)
        d.style = DrawStyle::Stipple;
    else
        for (const DrawStyleEntry& e : kDrawStyles)
            if (e.pen == style && e.value != DrawStyle::UserDash && e.value != DrawStyle::Stipple)
                d.style = e.value;
    return d;
}

std::optional<BrushDescription> describeBrush(const wxBrush& brush)
{
    if (!brush.IsOk())
        return std::nullopt;
    BrushDescription d;
    d.colour = brush.GetColour();
    d.style = DrawStyle::Solid;
    const wxBrushStyle style = brush.GetStyle();
    // The search takes only rows marked for brushes: pen-only rows carry wxBRUSHSTYLE_SOLID too,
    // and the last of them would turn a solid brush into Stipple.
    if (style == wxBRUSHSTYLE_STIPPLE)
        d.style = DrawStyle::Stipple;
    else
        for (const DrawStyleEntry& e : kDrawStyles)
            if (e.brush && e.brushStyle == style)
                d.style = e.value;
    return d;
}
