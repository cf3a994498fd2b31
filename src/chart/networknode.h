// One node of the network diagram as it is drawn: the box at the activity's
// start, the duration bar along its line with the completed part over it,
// and the box at its finish, with the tools they are drawn with. Filled for
// every node by the visualizer's item pass (and for the outline of an
// activity being drawn), then queued; nothing of it outlives the call.
//
// Lengths are device units of the chart; y grows downwards. Layers follow
// the render queue: greater layers are drawn first, so lower ones lie on
// top.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "calendar/baseunit.h"
#include "chart/renderoperation.h"

class Activity;

// The eight drawing tools of a node.
struct NetworkNodeTools {
    RenderPen startPen;
    RenderBrush startBrush;
    RenderPen durationPen;
    RenderBrush durationBrush;
    RenderPen finishPen;
    RenderBrush finishBrush;
    RenderPen progressPen;
    RenderBrush progressBrush;
};

struct NetworkNodeInfo {
    NetworkNodeTools tools;

    // The start box: top-left corner, size, corner radius, layer.
    int startX = 0, startY = 0, startWidth = 0, startHeight = 0, startRadius = 0, startLayer = 0;
    // The duration bar.
    int barX = 0, barY = 0, barWidth = 0, barHeight = 0, barLayer = 0;
    // The finish box.
    int finishX = 0, finishY = 0, finishWidth = 0, finishHeight = 0, finishRadius = 0,
        finishLayer = 0;
    // The width of the completed part of the bar.
    int progressWidth = 0;
    // The centre line of the node's row.
    int rowY = 0;

    // Null for the outline of an activity being drawn.
    const Activity* activity = nullptr;
    wxString description;
    schedule::BaseSpan duration{0, schedule::Day};
    bool milestone = false;
    bool hammock = false;
    // A start milestone or a start flag.
    bool startType = false;
    // The activity is in the view's selection and the paint is on screen.
    bool selected = false;
    // The view's in-place text field covers the description (the duration);
    // that text is left out on screen.
    bool descriptionEdited = false;
    bool durationEdited = false;
};

// Layers of the node's parts. The progress bar lies one above its bar, a
// milestone's triangle one below its box, a node date one above its box;
// the description and the duration text in kNetworkTextLayer.
namespace NetworkLayer {
enum : int32_t {
    PlacedStartBox = 122,
    UnplacedStartBox = 123,
    LooseStartBox = 120,
    FinishBox = 124,
    LooseFinishBox = 122,
    Bar = 155,
    LooseBar = 152,
    Text = 130,
};
}
