// Reading and replacing small files safely: reads are bounded, and a file is
// replaced only by a complete, verified copy, so a failure leaves the old file
// as it was.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

namespace qrv {

// Writes `bytes` to a temporary file beside `path`, checks every write, the
// sync and the close, reads it back, then renames it over `path`. On failure
// the temporary file is removed, `path` is untouched and `error` (when
// given) says why.
bool writeFileReplacing(const wxString& path, const std::string& bytes,
                        std::string* error = nullptr);

enum class ReadStatus { Ok, NotFound, TooLarge, Failed };

// Reads the whole regular file `path` into `out` when it holds at most
// `maxBytes` bytes. `error` (when given) says why it failed.
ReadStatus readFileLimited(const wxString& path, std::size_t maxBytes, std::string& out,
                           std::string* error = nullptr);

}  // namespace qrv
