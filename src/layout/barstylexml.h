// The "bars" element of a layout: its bar styles, in list order, temporary
// ones included.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <tinyxml.h>
#include <wx/string.h>

#include "layout/barstylelist.h"
#include "model/quorviaversion.h"

// Files before 0.52 named comparison styles "Comparison <version>.<revision>
// <style>", after the storepoint's legacy version and revision. Renaming
// them needs these facts of the project.
struct LegacyBarStorepoint {
    wxString name;
    // The storepoint's "legacy-version" and "legacy-revision", when it has
    // them as whole numbers.
    std::optional<int32_t> version;
    std::optional<int32_t> revision;
};

struct LegacyBarContext {
    // The project's storepoints, in the project's order.
    std::vector<LegacyBarStorepoint> storepoints;
    // The "legacy-revision" of the storepoint of each comparison of the
    // layout, in comparison order; nothing where there is none.
    std::vector<std::optional<int32_t>> comparedRevisions;
};

// Appends "bars", with one "bar" per style, as the last child of the
// layout's element; an empty list writes an empty "bars". Returns true.
bool saveBars(TiXmlElement& layoutElement, const BarStyleList& bars);

// Replaces the list by the styles of the first "bars" child of the layout's
// element; with no "bars" the list is left as it was. Returns true.
//
// Missing attributes read as empty texts, 0 and false; unknown label and
// endpoint positions are skipped. Label fonts are read from files of 0.29
// on; older ones keep the default font. In files before 0.52 a temporary
// style is renamed to the current comparison-style name of the storepoint
// its old name points at, or dropped when it points at none, when its name
// does not have the old form, or when the layout compares a storepoint of
// legacy revision 10 or more.
//
// Throws ValueConversionError for a pen width that is no number and for an
// old comparison-style name whose version or revision does not fit 32 bits;
// the styles read before stay in the list.
bool loadBars(const TiXmlElement& layoutElement, const QuorviaVersion& version, BarStyleList& bars,
              const LegacyBarContext& legacy = {});
