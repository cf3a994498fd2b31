// Colours in files: "rgb(0, 128, 255)".
#pragma once

#include <string>
#include <string_view>

#include <wx/colour.h>
#include <wx/gdicmn.h>

// "rgb(%d, %d, %d)" with red, green and blue. The null colour (invalid) is
// written as black.
std::string colourToString(const wxColour& colour);

// The text split at every character of "rgb() ,", runs counting as one;
// the first three tokens are read leniently as red, green and blue, each
// keeping its low eight bits, and a missing one is 0. Always opaque, never
// fails: "255 0 0" is red, the empty text black, "rgb(300, -1, 7)" is
// (44, 255, 7).
wxColour colourFromString(std::string_view text);
