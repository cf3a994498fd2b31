/*
 * Translates the column names and numbers of MPX table records into fixed rows that say which
 * field a column is and whether the model has a place for it. Two constant tables, one for
 * resources and one for tasks, are searched by the same pair of templates, and the public lookups
 * choose the table. The reader asks by name for records 40 and 60 and by number for 41 and 61. A
 * task number not in the table gets a second try through a list of aliases. The rows are static,
 * so a returned pointer stays valid for the whole run and is not the caller's to free.
 */
#include "convert/mpxfields.h"

#include <cstring>
#include <iterator>
#include <utility>

namespace mpp {

namespace {

// The numbers hold for resources alone: "Text1" is 5 here and 4 for a task, so a row cannot simply
// be copied from one table to the other. The rows stand in order of name, but no lookup relies on
// it, as each scans from the top.
const mpx_field_def mpx_resource_fields[] = {
    {"% Work Complete", 26, true},
    {"Accrue At", 45, true},
    {"Actual Cost", 32, true},
    {"Actual Work", 22, true},
    {"Base Calendar", 48, true},
    {"Baseline Cost", 31, true},
    {"Baseline Work", 21, true},
    {"Code", 4, true},
    {"Cost", 30, true},
    {"Cost Per Use", 44, true},
    {"Cost Variance", 34, true},
    {"Email Address", 11, true},
    {"Group", 3, true},
    {"ID", 40, true},
    {"Initials", 2, true},
    {"Linked Fields", 51, false},
    {"Max Units", 41, true},
    {"Name", 1, true},
    {"Notes", 10, true},
    {"Objects", 50, false},
    {"Overallocated", 46, true},
    {"Overtime Rate", 43, true},
    {"Overtime Work", 24, true},
    {"Peak", 47, true},
    {"Remaining Cost", 33, true},
    {"Remaining Work", 23, true},
    {"Standard Rate", 42, true},
    {"Text1", 5, false},
    {"Text2", 6, false},
    {"Text3", 7, false},
    {"Text4", 8, false},
    {"Text5", 9, false},
    {"Unique ID", 49, true},
    {"Work", 20, true},
    {"Work Variance", 25, true},
};

// Turning a row's last value to true makes the reader pass the column on under its number instead
// of storing its text as an extra column, so it goes together with a change in the code that sets
// task columns.
const mpx_field_def mpx_task_fields[] = {
    // Read into fields of their own.
    {"Name", 1, true},
    {"WBS", 2, true},
    {"Outline Level", 3, true},
    {"Notes", 14, true},
    {"Contact", 15, true},
    {"Work", 20, true},
    {"Baseline Work", 21, true},
    {"Actual Work", 22, true},
    {"Remaining Work", 23, true},
    {"Work Variance", 24, true},
    {"% Work Complete", 26, true},
    {"Cost", 30, true},
    {"Baseline Cost", 31, true},
    {"Actual Cost", 32, true},
    {"Remaining Cost", 33, true},
    {"Cost Variance", 34, true},
    {"Fixed Cost", 35, true},
    {"Duration", 40, true},
    {"Baseline Duration", 41, true},
    {"Actual Duration", 42, true},
    {"Remaining Duration", 43, true},
    {"% Complete", 44, true},
    {"Duration Variance", 45, true},
    {"Start", 50, true},
    {"Finish", 51, true},
    {"Early Start", 52, true},
    {"Early Finish", 53, true},
    {"Late Start", 54, true},
    {"Late Finish", 55, true},
    {"Baseline Start", 56, true},
    {"Baseline Finish", 57, true},
    {"Actual Start", 58, true},
    {"Actual Finish", 59, true},
    {"Start Variance", 66, true},
    {"Finish Variance", 67, true},
    {"Constraint Date", 68, true},
    {"Predecessors", 70, true},
    {"Successors", 71, true},
    {"Unique ID Predecessors", 74, true},
    {"Unique ID Successors", 75, true},
    {"Fixed", 80, true},
    {"Milestone", 81, true},
    {"Critical", 82, true},
    {"Marked", 83, true},
    {"Rollup", 84, true},
    {"ID", 90, true},
    {"Constraint Type", 91, true},
    {"Delay", 92, true},
    {"Free Slack", 93, true},
    {"Total Slack", 94, true},
    {"Priority", 95, true},
    {"Unique ID", 98, true},
    {"Hide Bar", 123, true},
    {"Confirmed", 135, true},
    {"Update Needed", 136, true},
    {"Stop", 150, true},
    {"Resume", 151, true},
    // Kept as extra text.
    {"BCWP", 86, false},
    {"BCWS", 85, false},
    {"Cost1", 36, false},
    {"Cost2", 37, false},
    {"Cost3", 38, false},
    {"Created", 125, false},
    {"CV", 88, false},
    {"Duration1", 46, false},
    {"Duration2", 47, false},
    {"Duration3", 48, false},
    {"Finish1", 61, false},
    {"Finish2", 63, false},
    {"Finish3", 65, false},
    {"Finish4", 127, false},
    {"Finish5", 129, false},
    {"Flag1", 110, false},
    {"Flag2", 111, false},
    {"Flag3", 112, false},
    {"Flag4", 113, false},
    {"Flag5", 114, false},
    {"Flag6", 115, false},
    {"Flag7", 116, false},
    {"Flag8", 117, false},
    {"Flag9", 118, false},
    {"Flag10", 119, false},
    {"Linked Fields", 122, false},
    {"Number1", 140, false},
    {"Number2", 141, false},
    {"Number3", 142, false},
    {"Number4", 143, false},
    {"Number5", 144, false},
    {"Objects", 121, false},
    {"Outline Number", 99, false},
    {"Project", 97, false},
    {"Resource Group", 16, false},
    {"Resource Initials", 73, false},
    {"Resource Names", 72, false},
    {"Resume No Earlier Than", 152, false},
    {"Start1", 60, false},
    {"Start2", 62, false},
    {"Start3", 64, false},
    {"Start4", 126, false},
    {"Start5", 128, false},
    {"Subproject File", 96, false},
    {"Summary", 120, false},
    {"SV", 87, false},
    {"Text1", 4, false},
    {"Text2", 5, false},
    {"Text3", 6, false},
    {"Text4", 7, false},
    {"Text5", 8, false},
    {"Text6", 9, false},
    {"Text7", 10, false},
    {"Text8", 11, false},
    {"Text9", 12, false},
    {"Text10", 13, false},
};

// The MPX format's own list numbers the task's "% Work Complete" 25 (the
// task has no overtime work before it, unlike a resource); files written
// to either numbering are read. Each pair is the other number and ours.
const std::pair<int, int> mpx_task_number_aliases[] = {
    {25, 26},
};

// The row counts are pinned so that a row lost or added by accident stops the build; a wanted
// change to a table has to change its count here too.
static_assert(std::size(mpx_resource_fields) == 35);
static_assert(std::size(mpx_task_fields) == 113);

// The table is taken by reference to an array so that N is deduced and the loop covers exactly its
// rows.
template <std::size_t N>
const mpx_field_def* by_name(const mpx_field_def (&table)[N], const std::string& name)
{
    for (const auto& row : table) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

template <std::size_t N>
const mpx_field_def* by_number(const mpx_field_def (&table)[N], int number)
{
    // The first match wins, so a number given to two rows would make the second one unreachable by
    // number.
    for (const auto& row : table) {
        if (row.number == number) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

const mpx_field_def* find_mpx_resource_field(const std::string& name)
{
    return by_name(mpx_resource_fields, name);
}

const mpx_field_def* find_mpx_task_field(const std::string& name)
{
    return by_name(mpx_task_fields, name);
}

const mpx_field_def* find_mpx_resource_field(int number)
{
    return by_number(mpx_resource_fields, number);
}

const mpx_field_def* find_mpx_task_field(int number)
{
    // The table's own numbers go first, so an alias cannot hide a real row. 25 has no task row,
    // goes on to the pair {25, 26} and comes back as "% Work Complete"; for a resource 25 is "Work
    // Variance" and is found at once.
    if (const mpx_field_def* row = by_number(mpx_task_fields, number)) {
        return row;
    }
    for (const auto& alias : mpx_task_number_aliases) {
        if (alias.first == number) {
            return by_number(mpx_task_fields, alias.second);
        }
    }
    return nullptr;
}

}  // namespace mpp
