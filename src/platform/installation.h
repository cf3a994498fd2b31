// Where the program's installation (samples, manual, dictionaries, report
// templates) is found.
#pragma once

#include <wx/string.h>

namespace qrv {

struct PlatformRoots;

// The installation folder when none is configured: the source tree's
// resources when the program runs from its build tree, else the install
// prefix's data folder when it exists, else the executable's folder.
wxString defaultInstallationPath(const PlatformRoots& roots);

// True when `path` is `dir` or lies below it (both made absolute first).
bool isInsideDir(const wxString& path, const wxString& dir);

}  // namespace qrv
