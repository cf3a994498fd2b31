// The MPX reader: the comma-separated text exchange format of project
// schedules, one record a line.
#pragma once

#include <istream>

#include "convert/formaterror.h"
#include "convert/project.h"

namespace mpp {

// Reads a whole MPX file into `target`, a freshly constructed project.
// Texts are turned from the code page the header names into UTF-8; a line
// feed may follow a carriage return, which is then dropped.
//
// Throws format_error for every violation of the format, with the line and
// column where it was found; lets the stream's failure pass when the stream
// goes bad. After a throw the project holds what was read so far and is to
// be discarded.
//
// Dates written without their year (or month, or day) are placed at the
// nearest date to `reference` that matches what the file writes; 0 is the
// moment of reading. Each such file, and each date whose weekday is not
// its date's, leaves a warning in the project.
void read_mpx(std::istream& input, project& target, datetime reference = 0);

}  // namespace mpp
