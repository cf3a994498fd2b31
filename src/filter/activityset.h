// The sets of activities that filters take and fill. Their order is the
// order of pointers in a hash table: nothing may depend on it.
#pragma once

#include <unordered_set>

class Activity;

using ActivitySet = std::unordered_set<const Activity*>;
