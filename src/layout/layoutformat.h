// Every formatting choice the Format window and the Sort dialog edit, as
// one value: taken from a layout, changed by the pages, compared, and put
// back in one step, so that an OK is one change that can be undone.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "layout/barstyle.h"
#include "layout/codeoption.h"
#include "layout/dateformat.h"
#include "layout/networkstyle.h"
#include "layout/sightlines.h"
#include "layout/tablemanager.h"
#include "layout/timescale.h"

class ActivityManager;
class LayoutData;

struct CriticalityFormat {
    int32_t method = 0;
    int32_t threshold = 0;
    wxColour colour;
    bool tasks = true;
    bool endpoints = true;
    bool milestones = true;
    bool relationships = true;

    bool operator==(const CriticalityFormat& o) const
    {
        return method == o.method && threshold == o.threshold && colour == o.colour &&
               tasks == o.tasks && endpoints == o.endpoints && milestones == o.milestones &&
               relationships == o.relationships;
    }
    bool operator!=(const CriticalityFormat& o) const { return !(*this == o); }
};

struct LayoutFormat {
    TableManager table;
    Timescale timescale;
    // Every style of the layout, the comparison styles included, in order.
    std::vector<BarDrawingInfo> bars;
    NetworkStyle network;
    bool autoRowSizing = false;
    int32_t customRowSize = 18;
    DateFormat dateFormat;
    std::vector<CodeOption> codeOptions;
    bool networkLabelsVisible = true;
    bool networkOutlinesVisible = false;
    bool networkBackgroundsVisible = false;
    SightLines sightLines;
    CriticalityFormat criticality;
    int32_t sortKey = 0;
    bool sortAscending = true;
    // The names of the activity codes of the schedule the layout shows, in
    // the schedule's order: the Organization page orders the codes
    // themselves.
    std::vector<wxString> codeOrder;

    // What `layout` holds now (its code options bound to the schedule it
    // shows).
    static LayoutFormat of(LayoutData& layout);

    // Puts every value into `layout` and marks it modified. The codes of
    // the schedule it shows are put in `codeOrder` when they are the same
    // codes (by name) in another order; otherwise their order stays.
    // Answers whether the codes were reordered.
    bool applyTo(LayoutData& layout) const;

    bool operator==(const LayoutFormat& o) const;
    bool operator!=(const LayoutFormat& o) const { return !(*this == o); }
};

// Puts the schedule's codes in the order of `names` when they are the same
// codes by name; false (nothing changed) when they are not, or the order is
// already that one.
bool reorderActivityCodes(ActivityManager& manager, const std::vector<wxString>& names);
