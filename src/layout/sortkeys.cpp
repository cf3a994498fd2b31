/*
 * Keeps one table whose row number is the sort key, and answers each lookup of label, file text
 * and order from it. The lookups by key check the range first, so an unknown key gets a fallback
 * instead of an index outside the table. The worked-duration order is defined here too.
 */
#include "layout/sortkeys.h"

#include <array>

#include "model/activity.h"

namespace {

struct SortKeyEntry {
    const char* label;
    const char* fileText;
    ActivityLess less;
};

// Key 5 was long written as "id", so files of before read it back as the
// identifier order; it has a text of its own now.
const std::array<SortKeyEntry, kSortKeyCount>& entries()
{
    // Position is the key: "Late Start" is row 7. Inserting or moving a row renumbers the keys
    // after it, and kSortKeyCount must match the number of rows.
    static const std::array<SortKeyEntry, kSortKeyCount> table = {{
        {"Activity Id", "id", lessById},
        {"Description", "description", lessByDescription},
        {"Original Duration", "original_duration", lessByDuration},
        {"Start Date", "start", lessByCurrentStart},
        {"Finish Date", "finish", lessByCurrentFinish},
        {"Duration At Completion", "duration_at_completion", lessByAtCompletionDuration},
        {"Actual Duration", "actual_duration", lessByWorkedDuration},
        {"Late Start", "late_start", lessByLateStart},
        {"Late Finish", "late_finish", lessByLateFinish},
        {"Activity Type", "activity_type", lessByType},
        {"Budgeted Cost", "budgeted_cost", lessByTotalCost},
        {"Cost to Date", "cost_to_date", lessByBilled},
        {"Cost Account", "cost_account", lessByCostAccount},
        {"Free Float", "free_float", lessByFreeFloat},
        {"Total Float", "total_float", lessByTotalFloat},
        {"Remaining Duration", "remaining_duration", lessByRemainingDuration},
        {"Percent Complete", "percent_complete", lessByPercentComplete},
    }};
    return table;
}

}  // namespace

bool isKnownSortKey(int32_t key)
{
    return key >= 0 && key < kSortKeyCount;
}

wxString sortKeyLabel(int32_t key)
{
    return isKnownSortKey(key) ? wxString(entries()[key].label) : wxString();
}

const char* sortKeyFileText(int32_t key)
{
    // An unknown key such as 17 or -1 takes row 0, so it reads back as key 0.
    return entries()[isKnownSortKey(key) ? key : 0].fileText;
}

std::optional<int32_t> sortKeyFromFileText(std::string_view text)
{
    for (int32_t key = 0; key < kSortKeyCount; ++key)
        if (text == entries()[key].fileText)
            return key;
    return std::nullopt;
}

ActivityLess ascendingOrderOfKey(int32_t key)
{
    return isKnownSortKey(key) ? entries()[key].less : lessById;
}

// Equal durations fall through to the identifiers, so two activities of 5 are ordered by id
// instead of being left in arbitrary order.
bool lessByWorkedDuration(const Activity* a, const Activity* b)
{
    const int64_t x = a->workedDuration().count;
    const int64_t y = b->workedDuration().count;
    return x == y ? lessById(a, b) : x < y;
}
