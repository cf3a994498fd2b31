// The "filters" element of a project file: the project's library of named
// activity filters. The filters write and read their own elements.
#pragma once

#include <vector>

#include <tinyxml.h>

#include "filter/activityfilter.h"
#include "model/quorviaversion.h"

// Appends "filters" with one "activityfilter" per filter, in order (an
// empty element for no filters). True.
bool writeFilters(TiXmlElement& root, const std::vector<ActivityFilter>& filters);

// When the root has "filters", replaces `filters` by its "activityfilter"
// children in order, however few; other children are skipped. Without it
// `filters` keeps what it holds (a new project's defaults). True.
bool readFilters(const TiXmlElement& root, const QuorviaVersion& version,
                 std::vector<ActivityFilter>& filters);
