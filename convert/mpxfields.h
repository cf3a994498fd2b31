// The MPX column names the reader knows, for the resource and task table
// records.
#pragma once

#include <cstdint>
#include <string>

namespace mpp {

struct mpx_field_def {
    const char* name;
    std::int16_t number;
    bool supported;  // read into a field of its own; else kept as extra text
};

// One declared column of a table record.
struct mpx_field {
    std::string name;         // as written in the file
    std::int16_t number = 0;  // 0 for a column kept as extra text
    int extra_index = -1;     // its extra text slot; -1 for a known column
};

// Exact, case-sensitive name lookup; null when unknown.
const mpx_field_def* find_mpx_resource_field(const std::string& name);
const mpx_field_def* find_mpx_task_field(const std::string& name);
// The first row carrying the number, or the row of a field the format also
// knows by that number; null when none does.
const mpx_field_def* find_mpx_resource_field(int number);
const mpx_field_def* find_mpx_task_field(int number);

}  // namespace mpp
