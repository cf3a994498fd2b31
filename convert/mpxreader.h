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
void read_mpx(std::istream& input, project& target);

}  // namespace mpp
