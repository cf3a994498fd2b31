/*
 * Fills the fixed drawing descriptions in one constructor: the stand-alone members in the
 * initialiser list, then the table and balloon groups in the body. The helpers return each pen,
 * brush and font by value, so members with equal values still share no state.
 */
#include "layout/drawingresources.h"

namespace {

wxColour black()
{
    return wxColour(0, 0, 0);
}
wxColour white()
{
    return wxColour(255, 255, 255);
}

PenDescription pen(const wxColour& colour, int width = 1, DrawStyle style = DrawStyle::Solid)
{
    // The values go by position, so their order has to fit that of PenDescription.
    return PenDescription{colour, width, style};
}

BrushDescription brush(const wxColour& colour)
{
    return BrushDescription{colour, DrawStyle::Solid};
}

FontDescription arial(int points, FontWeight weight)
{
    FontDescription font;
    font.face = "Arial";
    font.points = points;
    font.weight = weight;
    return font;
}

// The dotted relationship lines of the bar chart and the network diagram.
PenDescription relationshipPen()
{
    // Serves both barRelationshipPen and table.networkRelationshipPen, so a change here alters the
    // lines of both drawings.
    return pen(wxColour(180, 180, 180), 2, DrawStyle::Dot);
}

}  // namespace

DrawingResources::DrawingResources()
    : linePen(pen(black())),
      markerBrush(brush(wxColour(174, 250, 0))),
      framePen(pen(black())),
      panelBrush(brush(wxColour(216, 239, 255))),
      barRelationshipPen(relationshipPen())
{
    table.headerLinePen = pen(wxColour(127, 127, 127));
    table.headerBrush = brush(wxColour(140, 160, 200));
    table.headerTextColour = black();
    table.headerBackColour = wxNullColour;
    table.cellGridPen = pen(wxColour(192, 192, 192));
    table.cellBrush = brush(white());
    table.cellTextColour = black();
    table.groupRowColour = wxNullColour;
    table.cellFont = arial(8, FontWeight::Normal);
    table.boldCellFont = arial(8, FontWeight::Bold);
    table.smallFont = arial(7, FontWeight::Normal);
    table.nodeBoxPen = pen(black());
    table.nodeBoxBrush = brush(white());
    table.nodeFieldPen = pen(black());
    table.nodeFieldBrush = brush(white());
    table.networkRelationshipPen = relationshipPen();

    // Taken by reference, so the styles in the array itself are filled; with a copy they would
    // keep their default values.
    for (NoteStyle& style : balloon.styles) {
        style.outlinePen = pen(black());
        style.fillBrush = brush(wxColour(236, 236, 236));
        style.textPen = pen(black());
        style.textColour = black();
        style.backColour = wxNullColour;
    }
    balloon.noteFont = arial(8, FontWeight::Normal);
    balloon.boldNoteFont = arial(8, FontWeight::Bold);
    balloon.noteOutlinePen = pen(black());
    balloon.noteFillBrush = brush(wxColour(255, 255, 225));
}

const DrawingResources& DrawingResources::builtIn()
{
    // Made on the first call; later calls return the same object.
    static const DrawingResources resources;
    return resources;
}
