// The seventeen keys a layout sorts its activities by: the label the Sort
// dialog shows for each, the text the project file stores, and the order
// each stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <wx/string.h>

#include "model/activityorder.h"

class Activity;

using ActivityLess = bool (*)(const Activity*, const Activity*);

constexpr int32_t kSortKeyCount = 17;

// "Activity Id", "Description", ..., "Percent Complete" for keys 0 to 16;
// the empty text for any other key.
wxString sortKeyLabel(int32_t key);

// "id", "description", ..., "percent_complete"; key 5 is
// "duration_at_completion". Any other key is written as "id".
const char* sortKeyFileText(int32_t key);
// The key of a file text (exact case); nothing for an unknown text.
std::optional<int32_t> sortKeyFromFileText(std::string_view text);

// The ascending order of a key: its field, then the identifier on a tie.
// Keys outside 0 to 16 order by identifier.
ActivityLess ascendingOrderOfKey(int32_t key);
bool isKnownSortKey(int32_t key);

// Actual duration: the count of the worked duration (at completion less
// remaining), identifiers on a tie.
bool lessByWorkedDuration(const Activity* a, const Activity* b);
