// The network diagram's vertical scale and its fonts at a zoom, shared by
// its renderers and the mouse actions that map pointer positions to lines.
//
// A line is the layout's network line height times the zoom, truncated, and
// never less than one device unit: a small line height at the smallest
// zoom would truncate to nothing, and every line lookup divides by it.
#pragma once

#include <cstdint>

#include <wx/font.h>

#include "layout/fontdescription.h"

// The height of one network line in device units; at least 1.
int networkLineHeightAt(uint32_t lineHeight, double zoom);

// The line under a chart y: (H / 2 + y) / H in whole numbers, for a y of 0
// or more; 0 for a y above the chart. With `atLeastOne` line 0 becomes 1.
int networkLineUnder(double y, int lineHeight, bool atLeastOne);

// The font of the description at the zoom: its points times the zoom plus
// one half, truncated (at least 1), optionally in another weight or style.
// Fonts are made once per size and kept for the run, as the toolkit's
// shared font list keeps them.
const wxFont& networkFont(const FontDescription& font, double zoom);
const wxFont& networkFontAtPoints(FontDescription font, int points);
