// The folders every platform path is derived from. The running program takes
// them from the system; tests point them at a temporary folder so nothing is
// ever written into the real home directory.
#pragma once

#include <wx/string.h>

namespace qrv {

struct PlatformRoots {
    wxString executablePath;  // full path name of the running program
    wxString documentsDir;    // the user's documents folder; empty when unknown
    wxString configHome;      // root of the configuration files (the registry's stand-in)
    wxString dataHome;        // root of per-user application data

    // Candidates for the installation folder when none is configured.
    wxString buildDir;          // the build tree the program was built in
    wxString sourceInstallDir;  // the source tree's resources, an installation for the build tree
    wxString installDataDir;    // the install prefix's data folder
};

// The roots of this user and this build: the executable and documents folder
// from wxStandardPaths, the XDG configuration and data homes, and the
// folders the build compiled in.
PlatformRoots systemRoots();

// An XDG base directory: the variable's value when it is an absolute path,
// else `fallback` under the home directory.
wxString xdgBaseDir(const char* variable, const wxString& fallback);

}  // namespace qrv
