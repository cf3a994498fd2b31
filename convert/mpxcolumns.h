// Values of the declared columns of MPX task and resource records.
#pragma once

#include <string>

#include "convert/mpxfields.h"
#include "convert/project.h"

namespace mpp::mpx {

// Stores the non-empty text of one column into the task. `link_column` is
// the number of the column whose links are kept (70, 71, 74 or 75; 0 for
// none): the other link columns are parsed and dropped. `fixed` receives the
// "Fixed" flag. Returns the expected text of the rule the text breaks, or
// null.
const char* set_task_column(task& t, const mpx_field& column, const std::string& text,
                            const project& settings, int link_column, bool& fixed);

// The same for a resource.
const char* set_resource_column(resource& r, const mpx_field& column, const std::string& text,
                                const project& settings);

}  // namespace mpp::mpx
