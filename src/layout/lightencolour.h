// Shades of colours for drawing.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

// Each of red, green and blue moved by amount x 255 and rounded, kept
// within 0..255 (a negative amount darkens); the result is opaque. The null
// colour stays null.
wxColour lightenColour(const wxColour& colour, double amount);
