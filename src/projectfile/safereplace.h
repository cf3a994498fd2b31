// Replacing a file so that a failure never costs the file that was there.
#pragma once

#include <functional>
#include <string>

#include <wx/string.h>
#include <boost/filesystem/path.hpp>

// Checks the bytes read back from the new file; false (with a sentence in
// the error) keeps the old file.
using ReadBackCheck = std::function<bool(const std::string& readBack, wxString& error)>;

// Writes `bytes` to a new file in the folder of `target`, checking every
// write, the flush to disk and the close; reads it back and requires the
// same bytes and `check` to pass; then renames it over `target`. Until that
// rename `target` is not touched, and on any failure the new file is
// removed. A symbolic link at `target` is followed, so the file it leads to
// is replaced and the link stays. A replaced file keeps its permissions. An
// existing file this process may not write, or one without any write
// permission bit, is refused before anything is written.
bool replaceFileSafely(const boost::filesystem::path& target, const std::string& bytes,
                       const ReadBackCheck& check, wxString& error);

// Where a save to `path` writes: `path` itself, or the file a chain of
// symbolic links there leads to.
bool resolveSaveTarget(const boost::filesystem::path& path, boost::filesystem::path& target,
                       wxString& error);
