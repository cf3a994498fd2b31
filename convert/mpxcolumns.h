// Values of the declared columns of MPX task and resource records.
#pragma once

#include <string>

#include "convert/mpxdates.h"
#include "convert/mpxfields.h"
#include "convert/project.h"

namespace mpp::mpx {

// What reading a column needs besides its text.
struct column_context {
    const project& settings;
    // Where dates that lack their year, month or day are placed.
    datetime reference = 0;
    // The number of the task column whose links are kept (70, 71, 74 or 75;
    // 0 for none): the other link columns are parsed and dropped.
    int link_column = 0;
};

// Stores the non-empty text of one column into the task. `fixed` receives
// the "Fixed" flag; `notes` what a date column left to say. Returns the
// expected text of the rule the text breaks, or null.
const char* set_task_column(task& t, const mpx_field& column, const std::string& text,
                            const column_context& context, bool& fixed, date_notes& notes);

// The same for a resource.
const char* set_resource_column(resource& r, const mpx_field& column, const std::string& text,
                                const column_context& context);

}  // namespace mpp::mpx
