// Free names for new storepoints.
#pragma once

#include <functional>

#include <wx/string.h>

// "<base> <n>" for the first n from the start number on that `taken` does
// not report. A wanted text ending in ASCII digits gives the text before
// them as base and their value plus 1 as start; any other text (and one
// whose number is too large for an int plus 1) is the base itself, with
// start 1. The base is trimmed of white space at both ends, so "12" gives
// " 13". Never `wanted` itself.
wxString uniqueStorepointName(const wxString& wanted,
                              const std::function<bool(const wxString&)>& taken);
