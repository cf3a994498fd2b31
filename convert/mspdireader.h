// The MS Project XML reader.
#pragma once

#include <istream>

#include "convert/formaterror.h"
#include "convert/project.h"

namespace mpp {

// Reads a whole MS Project XML document into `target`, a freshly
// constructed project, feeding the parser block by block. Texts stay in
// UTF-8 as the parser delivers them.
//
// Throws format_error for a document that is not well-formed, a value that
// breaks its rule, a predecessor that names no task, or a document that
// asks for more than the reader holds; std::bad_alloc when no parser can be
// made; and lets the stream's failure pass when the stream goes bad. After a
// throw the project holds what was read so far and is to be discarded.
void read_mspdi(std::istream& input, project& target);

}  // namespace mpp
