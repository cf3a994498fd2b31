// The height of a bar-chart row's band (one band per compared storepoint):
// the layout's custom row size, or, with automatic row sizing, the height
// its bar styles need to show every bar, end symbol and label without
// overlap.
#pragma once

#include <cstdint>

class LayoutData;

// The bounds of a row size the user can choose.
constexpr int32_t kMinRowSize = 10;
constexpr int32_t kMaxRowSize = 100;

// The height the tallest style of the layout needs, within the bounds: the
// tallest of the centre bar, the end symbols and the middle labels, with
// room above and below for the taller of the top and bottom labels (the
// chart puts the bar in the middle of the band, top labels at its top and
// bottom labels just above its foot).
int32_t automaticRowSize(const LayoutData& layout);

// The band height the chart and the organization lay rows out with.
double laneHeightOf(const LayoutData& layout);
