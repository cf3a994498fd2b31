// Element names of the filter XML, and the project's filter library as a
// "filters" element of "activityfilter" children in library order.
#pragma once

#include <vector>

#include "filter/activityfilter.h"

class TiXmlElement;
class TiXmlNode;

namespace FilterXml {
inline constexpr const char* LibraryElement = "filters";
inline constexpr const char* FilterElement = "activityfilter";
inline constexpr const char* AppliedFiltersElement = "appliedfilters";
inline constexpr const char* AppliedFilterElement = "appliedfilter";
}  // namespace FilterXml

// Appends a "filters" element holding every filter. True.
bool writeFilterLibrary(TiXmlNode& parent, const std::vector<ActivityFilter>& filters);

// The filters of a "filters" element, each "activityfilter" child read into
// a new default filter, in document order; other children are skipped.
// Names are not checked for repeats, and an empty element gives no filter.
std::vector<ActivityFilter> readFilterLibrary(const TiXmlElement& element);
