// A layout with every part away from its defaults, for the whole-project
// round trip: what a reader drops or a writer leaves out shows as a
// difference between the project and the one read back.
#pragma once

#include <vector>

#include <wx/string.h>

class LayoutData;

namespace pftest {

// Fills every part of the layout that the file holds: bar styles (a
// custom one with a centre bar, end symbols and eight labels), code options
// and nested rolled-up groups, moved and resized columns, a date format with
// separators holding "%", timescale tiers, sight lines of each line type,
// network style, lines, shifts and node dates, loose texts and images, and
// the page layout. The layout must show a schedule holding `ids` and the
// codes "Phase" (values "Design", "Build") and "Zone" (value "North").
void useEveryLayoutField(LayoutData& layout, const std::vector<wxString>& ids);

}  // namespace pftest
