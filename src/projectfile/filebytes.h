// Reading a whole file into memory, bounded.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>
#include <boost/filesystem/path.hpp>

// Reads the regular file at `path` into `bytes`. Fails, with a sentence in
// `error`, when it cannot be opened or read, is no regular file (a pipe or
// device could block or never end), or is larger than `maxBytes`.
bool readFileBytes(const boost::filesystem::path& path, size_t maxBytes, std::string& bytes,
                   wxString& error);

// A path for messages.
wxString displayPath(const boost::filesystem::path& path);

// A size for messages: "1 GiB", "16 MiB", "300 bytes".
wxString sizeText(size_t bytes);
