// The application's catalogue of built-in bar styles. Built once, never
// changed; layouts copy from it and never share its objects.
#pragma once

#include <memory>
#include <vector>

#include <wx/colour.h>

#include "layout/barstyle.h"
#include "layout/pendescription.h"

using BarStyleCatalogue = std::vector<std::shared_ptr<const BarDrawingInfo>>;

// The default bar body colour, RGB 174,250,0.
wxColour defaultBarColour();
// The default bar outline: black, width 1, solid.
PenDescription defaultBarPen();

// The seven built-in styles in catalogue order: "Bar Activity", "Start
// Milestone", "Finish Milestone", "Completed Activity", "Start Flag",
// "Finish Flag", "Hammock". None is temporary.
const BarStyleCatalogue& defaultBarStyles();
