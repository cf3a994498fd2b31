// The MS Project XML reader.
#pragma once

#include <istream>

#include "convert/formaterror.h"
#include "convert/project.h"

namespace mpp {

// Reads a whole MS Project XML document into `target`, a freshly
// constructed project, feeding the parser block by block. Texts stay in
// UTF-8 as the parser delivers them. Lags, slack and delays (tenths of
// minutes; a lag in percent, tenths of a percent), variances (thousandths
// of minutes) and percentages (0 to 100) become the model's units
// (convert/values.h); blank rows ("IsNull") and recurring tasks are marked,
// and a task's "CalendarUID" is resolved to the calendar of the project's
// `calendars` that carries it, and so is the project's "CalendarUID" to the
// name of its base calendar.
//
// Throws format_error for a document that is not well-formed, a value that
// breaks its rule, a predecessor that names no task, or a document that
// asks for more than the reader holds; std::bad_alloc when no parser can be
// made; and lets the stream's failure pass when the stream goes bad. After a
// throw the project holds what was read so far and is to be discarded.
void read_mspdi(std::istream& input, project& target);

}  // namespace mpp
