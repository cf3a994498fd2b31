// The copy of a project file kept while it is being overwritten.
#pragma once

#include <wx/string.h>
#include <boost/filesystem/path.hpp>

// The backup name beside `file` from its stem and extension: number 0 gives
// "%s.backup%s" (plan.backup.qvx for plan.qvx), number n > 0 gives
// "%s.backup%d%s" (plan.backup1.qvx).
boost::filesystem::path backupPath(const boost::filesystem::path& file, int number);

// Copies `file` to the first of its backup names not taken, never
// overwriting a file. Returns false, with a sentence in `error`, when no
// copy could be made.
bool makeBackupCopy(const boost::filesystem::path& file, boost::filesystem::path& backup,
                    wxString& error);
