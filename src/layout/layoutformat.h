// Every formatting choice the Format window, the Sort dialog, the code
// strip's ticks and the resource graph's Configure... window edit, as one
// value: taken from a layout, changed, compared, and put back in one step,
// so that each is one change that can be undone.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "layout/barstyle.h"
#include "layout/codeoption.h"
#include "layout/dateformat.h"
#include "layout/layoutsettings.h"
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
    // How the resource graph draws its series (its Configure... window).
    ResourceGraphSettings resourceGraph;
    // The names of the activity codes of the schedule the layout shows, in
    // the schedule's order: the Organization page orders the codes
    // themselves.
    std::vector<wxString> codeOrder;
    // Set when the styles were reset to the built-in ones: the layout then
    // takes new style objects for `bars` instead of writing into the ones
    // it may share with the layout it was cloned from (or its clones).
    bool freshBars = false;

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

// What applyFormatChange did beside the layout's own values.
struct FormatChangeEffects {
    // Anything was put into the layout (it is then marked modified).
    bool changed = false;
    // The code options or the order of the codes changed: the windows that
    // show them (the code strip) must be built again.
    bool codesChanged = false;
};

// Puts into `layout` only what differs between `from` and `to`, so that
// the layout's other values keep what later edits made of them (a column
// widened or moved in the header, a code shown or hidden in the code
// strip). The columns and the code options change item by item
// (carryListChange): their names, widths and looks, the items added and
// taken away, and their order only where the change reordered them. The
// styles are written into the layout's style objects, which stay shared;
// `freshBars` is the caller's to handle.
FormatChangeEffects applyFormatChange(LayoutData& layout, const LayoutFormat& from,
                                      const LayoutFormat& to);

// Puts the schedule's codes in the order of `names` when they are the same
// codes by name; false (nothing changed) when they are not, or the order is
// already that one.
bool reorderActivityCodes(ActivityManager& manager, const std::vector<wxString>& names);
