// The program's folders, settled once at start-up: where it runs from, the
// user's default folder for schedules, the installation and the user data
// folder. The first execution also creates the schedules folder with a link
// to the installation's samples.
#pragma once

#include <wx/string.h>

namespace qrv {

struct PlatformRoots;

struct SettledPaths {
    wxString applicationPath;   // the executable's folder, no trailing separator
    wxString executablePath;    // full path name of the executable
    wxString schedulesPath;     // "My Schedules" in the documents folder; empty when unknown
    wxString installationPath;  // configured, else defaultInstallationPath
    wxString userDataDir;       // per-user data folder named after the application
};

// "My Schedules" in `documentsDir`, or empty when that is unknown.
wxString schedulesPathIn(const wxString& documentsDir);

// The per-user application data folder named after the application.
wxString userDataDirIn(const wxString& dataHome);

// The folder of this user's log files, below the user data folder. Only
// the program's own logs are kept there, so a crash report can send them
// without sending anybody else's.
wxString userLogDirOf(const wxString& userDataDir);

// Creates `dir` with its parents, readable by this user only. False (and a
// warning logged) when it cannot be made.
bool makePrivateDir(const wxString& dir);

// Makes `linkPath` a symbolic link to `target`. False (and a warning
// logged) when the link cannot be made, for instance because something of
// that name exists.
bool createSamplesLink(const wxString& linkPath, const wxString& target);

// Settles every path and logs each ("Using '...' as ..."). On the first
// execution the schedules folder is created when it does not exist, with a
// link "Samples" to the installation's samples folder, and the first run is
// recorded either way, so the work is never retried. The user data folder is
// created with its parents when missing. Failures to create folders or the
// link are logged and otherwise ignored: nothing here stops start-up.
SettledPaths settlePaths(const PlatformRoots& roots);

}  // namespace qrv
