// Where the program's installation (samples, manual, dictionaries, report
// templates) is found.
#pragma once

#include <wx/string.h>

namespace qrv {

struct PlatformRoots;

// The folder of sample projects inside an installation.
extern const char kSamplesFolder[];  // "samples"

// The samples folder of the installation at `installationPath`.
wxString samplesFolderOf(const wxString& installationPath);

// The installation folder when none is configured: the source tree's
// resources when the program runs from its build tree, else the install
// prefix's data folder when it exists, else the executable's folder.
wxString defaultInstallationPath(const PlatformRoots& roots);

// True when `path` is `dir` or lies below it (both made absolute first).
bool isInsideDir(const wxString& path, const wxString& dir);

}  // namespace qrv
