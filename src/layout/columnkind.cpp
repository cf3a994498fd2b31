#include "layout/columnkind.h"

#include <iterator>

namespace {

struct KindRow {
    ColumnKind kind;
    const char* name;
    const char* key;
};

// Small and fixed: a walk finds a row as fast as a map would.
constexpr KindRow kKinds[] = {
    {ColumnKind::Id, "ID", "id"},
    {ColumnKind::Constraint, "Constraint", "contraint"},
    {ColumnKind::Storepoint, "Storepoint", "storepoint"},
    {ColumnKind::Description, "Description", "description"},
    {ColumnKind::OriginalDuration, "Original Duration", "duration"},
    {ColumnKind::DurationAtCompletion, "Duration At Completion", "duration-at-completion"},
    {ColumnKind::ActualDuration, "Actual Duration", "actual-duration"},
    {ColumnKind::CurrentStart, "Current Start", "current-start"},
    {ColumnKind::CurrentFinish, "Current Finish", "current-finish"},
    {ColumnKind::ActualStart, "Actual Start", "actual-start"},
    {ColumnKind::ActualFinish, "Actual Finish", "actual-finish"},
    {ColumnKind::EarlyStart, "Early Start", "early-start"},
    {ColumnKind::EarlyFinish, "Early Finish", "early-finish"},
    {ColumnKind::LateStart, "Late Start", "late-start"},
    {ColumnKind::LateFinish, "Late Finish", "late-finish"},
    {ColumnKind::ActivityType, "Activity Type", "type"},
    {ColumnKind::BudgetedCost, "Budgeted Cost", "budgeted-cost"},
    {ColumnKind::CostToDate, "Cost To Date", "cost-to-date"},
    {ColumnKind::Calendar, "Calendar", "calendar"},
    {ColumnKind::CostAccount, "Cost Account", "cost-account"},
    {ColumnKind::CostToComplete, "Cost To Complete", "cost-to-complete"},
    {ColumnKind::FreeFloat, "Free Float", "free-float"},
    {ColumnKind::TotalFloat, "Total Float", "total-float"},
    {ColumnKind::RemainingDuration, "Remaining Duration", "remaining-duration"},
    {ColumnKind::PercentComplete, "Percent Complete", "percent-complete"},
    {ColumnKind::OriginalPercentComplete, "Original Percent Complete", "original-percent-complete"},
    {ColumnKind::Predecessors, "Predecessors", "predecessors"},
    {ColumnKind::Successors, "Successors", "successors"},
    {ColumnKind::ActivityCode, "Activity Code", "activity-code"},
    {ColumnKind::Blank, "Blank", "blank"},
    {ColumnKind::Unassigned, "Unassigned Type", "unassigned"},
};

const KindRow* rowOf(ColumnKind kind)
{
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

}  // namespace

wxString columnKindName(ColumnKind kind)
{
    const KindRow* row = rowOf(kind);
    return row ? row->name : "Error";
}

wxString columnKindKey(ColumnKind kind)
{
    const KindRow* row = rowOf(kind);
    return row ? row->key : "";
}

ColumnKind columnKindFromName(const wxString& name)
{
    wxString wanted = name;
    if (wanted == "Duration")
        wanted = "Original Duration";
    else if (wanted == "Calendar ID")
        wanted = "Calendar";
    for (const KindRow& row : kKinds)
        if (wanted == row.name)
            return row.kind;
    return ColumnKind::Unassigned;
}

ColumnKind columnKindFromKey(const wxString& key)
{
    for (const KindRow& row : kKinds)
        if (key == row.key)
            return row.kind;
    return ColumnKind::Unassigned;
}
