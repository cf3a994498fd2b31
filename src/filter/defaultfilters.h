// The filters a new project's library starts with.
#pragma once

#include <vector>

#include "filter/activityfilter.h"

// "Critical", "Near Critical", "Remaining Work", "Work In-Progress" and
// "Unstarted Work", in this order: each one number criterion, matches-all.
std::vector<ActivityFilter> createDefaultFilters();
