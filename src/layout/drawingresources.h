// The application's fixed pens, brushes, colours and fonts for what no
// layout setting styles: the activity table's grid, background, text and
// fonts, its header line, the dotted relationship lines, the network node
// boxes and the balloon notes. Made once at start-up and only read after;
// plain descriptions, so building it needs no display.
//
// Colours are wxColour; wxNullColour (invalid) is the null colour, which
// the drawing code treats as "not set".
#pragma once

#include <array>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "layout/fontdescription.h"
#include "layout/pendescription.h"

// The activity table and the network diagram.
struct TableResources {
    PenDescription headerLinePen;  // activity table header lines
    BrushDescription headerBrush;
    wxColour headerTextColour;
    wxColour headerBackColour;  // null
    PenDescription cellGridPen;
    BrushDescription cellBrush;  // cell and group row background
    wxColour cellTextColour;
    wxColour groupRowColour;  // null
    FontDescription cellFont;
    FontDescription boldCellFont;  // cells with the bold flag
    FontDescription smallFont;
    PenDescription nodeBoxPen;
    BrushDescription nodeBoxBrush;
    PenDescription nodeFieldPen;
    BrushDescription nodeFieldBrush;
    PenDescription networkRelationshipPen;
};

// One of the six note styles.
struct NoteStyle {
    PenDescription outlinePen;
    BrushDescription fillBrush;
    PenDescription textPen;
    wxColour textColour;
    wxColour backColour;  // null
};

struct BalloonResources {
    std::array<NoteStyle, 6> styles;
    FontDescription noteFont;  // balloon note text
    FontDescription boldNoteFont;
    PenDescription noteOutlinePen;
    BrushDescription noteFillBrush;
};

struct DrawingResources {
    // Every member at its value; see drawingresources.cpp.
    DrawingResources();

    PenDescription linePen;
    BrushDescription markerBrush;
    PenDescription framePen;
    BrushDescription panelBrush;
    PenDescription barRelationshipPen;  // bar chart relationship lines
    TableResources table;
    BalloonResources balloon;

    // One set at the built-in values, alive for the run: what is drawn with
    // when no application supplies its own.
    static const DrawingResources& builtIn();
};
