// What a column of the activity table shows. Each kind has a display name,
// by which the project file names it, and a key, by which report templates
// name it. The codes are fixed; there is no 28.
#pragma once

#include <cstdint>

#include <wx/string.h>

enum class ColumnKind : int32_t {
    Id = 0,
    Constraint = 1,
    Storepoint = 2,
    Description = 3,
    OriginalDuration = 4,
    DurationAtCompletion = 5,
    ActualDuration = 6,
    CurrentStart = 7,
    CurrentFinish = 8,
    ActualStart = 9,
    ActualFinish = 10,
    EarlyStart = 11,
    EarlyFinish = 12,
    LateStart = 13,
    LateFinish = 14,
    ActivityType = 15,
    BudgetedCost = 16,
    CostToDate = 17,
    Calendar = 18,
    CostAccount = 19,
    CostToComplete = 20,
    FreeFloat = 21,
    TotalFloat = 22,
    RemainingDuration = 23,
    PercentComplete = 24,
    OriginalPercentComplete = 25,
    Predecessors = 26,
    Successors = 27,
    ActivityCode = 29,
    Blank = 30,
    Unassigned = 31,
};

// "ID", "Constraint", ..., "Unassigned Type"; "Error" for a code with no
// kind.
wxString columnKindName(ColumnKind kind);
// "id", "contraint" (spelled so: templates use it), ..., "unassigned"; the
// empty text for a code with no kind.
wxString columnKindKey(ColumnKind kind);
// Exact case. "Duration" is Original Duration and "Calendar ID" Calendar,
// as older files name them; any other name outside the table is
// Unassigned.
ColumnKind columnKindFromName(const wxString& name);
// Exact case; a key outside the table is Unassigned.
ColumnKind columnKindFromKey(const wxString& key);
