// The MPX writer.
#pragma once

#include <ostream>

#include "convert/project.h"

namespace mpp {

// Writes the whole model as an MPX file: the header, the settings records,
// the calendars, the project header, the resource and task tables with
// their records, and the project names and links. Texts go into the code
// page the model names. Line ends are "\n"; a stream in text mode turns
// them into the platform's.
//
// Throws std::runtime_error, before anything is written, when the code
// page is not one the platform can write. Stream failures are the caller's
// to check.
void write_mpx(std::ostream& output, const project& model);

}  // namespace mpp
