/*
 * Turns the platform roots into the folders the program works with, and creates those that are
 * missing. The small helpers only compose path names; settlePaths calls them in order, reads the
 * configured installation path from the ApplicationKey and does the first-run work. The
 * installation path has to be known before that work, since the samples link points into it.
 * Problems with folders or the link end up in the log, and the paths are returned regardless.
 */
#include "platform/paths.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include <glog/logging.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "base/text.h"
#include "platform/installation.h"
#include "platform/names.h"
#include "platform/registrykey.h"
#include "platform/roots.h"

namespace qrv {

namespace {

void logUsing(const wxString& path, const char* what)
{
    LOG(INFO) << "Using '" << toUtf8(path) << "' as " << what;
}

wxString joined(const wxString& dir, const wxString& name)
{
    return dir + wxFILE_SEP_PATH + name;
}

}  // namespace

wxString schedulesPathIn(const wxString& documentsDir)
{
    if (documentsDir.empty())
        return wxString();
    // Passing the folder through wxFileName drops a trailing separator, so "/d/" and "/d" both
    // give "/d/My Schedules".
    return joined(wxFileName(documentsDir, wxEmptyString).GetPath(wxPATH_GET_VOLUME),
                  "My Schedules");
}

wxString userDataDirIn(const wxString& dataHome)
{
    return joined(wxFileName(dataHome, wxEmptyString).GetPath(wxPATH_GET_VOLUME),
                  wxString::FromUTF8(kApplicationName));
}

wxString userLogDirOf(const wxString& userDataDir)
{
    return joined(userDataDir, "logs");
}

bool makePrivateDir(const wxString& dir)
{
    // Silences the framework's own messages until the function returns; the warning below takes
    // their place.
    wxLogNull quiet;
    if (!wxDirExists(dir) && !wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL)) {
        LOG(WARNING) << "Cannot create '" << toUtf8(dir) << "'";
        return false;
    }
    return true;
}

bool createSamplesLink(const wxString& linkPath, const wxString& target)
{
    // symlink does not look at the target, so the link is made even when the samples folder does
    // not exist. An existing entry at linkPath is not replaced: the call fails instead.
    if (::symlink(target.fn_str(), linkPath.fn_str()) == 0)
        return true;
    LOG(WARNING) << "Cannot create the link '" << toUtf8(linkPath) << "' to '" << toUtf8(target)
                 << "': " << std::strerror(errno);
    return false;
}

SettledPaths settlePaths(const PlatformRoots& roots)
{
    // Failures are logged here; the framework's own error boxes would only
    // interrupt a start-up that goes on regardless.
    wxLogNull quiet;
    SettledPaths paths;

    paths.executablePath = roots.executablePath;
    paths.applicationPath = wxFileName(roots.executablePath).GetPath(wxPATH_GET_VOLUME);
    logUsing(paths.applicationPath, "application path");
    logUsing(paths.executablePath, "application pathname");

    paths.schedulesPath = schedulesPathIn(roots.documentsDir);
    logUsing(paths.schedulesPath, "user default schedules path");

    ApplicationKey key(roots.configHome);
    // A configured path wins and is taken as it stands, without a check that the folder exists.
    paths.installationPath = key.installationPath().value_or(defaultInstallationPath(roots));

    if (key.isFirstExecution()) {
        LOG(INFO) << "First execution of Quorvia detected. Performing one-time initializations.";
        if (!paths.schedulesPath.empty() && !wxDirExists(paths.schedulesPath)) {
            LOG(INFO) << "  User default schedules path does not exist. Creating.";
            // Without wxPATH_MKDIR_FULL no parents are made, so this fails when the documents
            // folder itself is missing.
            if (wxFileName::Mkdir(paths.schedulesPath, wxS_DIR_DEFAULT)) {
                LOG(INFO) << "  Creating shortcut in user default schedules path to Samples folder";
                createSamplesLink(joined(paths.schedulesPath, "Samples"),
                                  samplesFolderOf(paths.installationPath));
            } else {
                LOG(WARNING) << "Cannot create '" << toUtf8(paths.schedulesPath) << "'";
            }
        }
        // Set even when the folder or link failed, so a later start does not bring back a folder
        // the user has removed.
        key.setNotFirstExecution();
        // Flushed at once so that a write failure can be logged here; start-up goes on either way.
        if (!key.flush())
            LOG(WARNING) << "Cannot record the first execution in '"
                         << toUtf8(registryKeyFile(roots.configHome,
                                                   wxString::FromUTF8(kApplicationName)))
                         << "'";
    }

    logUsing(paths.installationPath, "application installation path");

    paths.userDataDir = userDataDirIn(roots.dataHome);
    if (!wxDirExists(paths.userDataDir)) {
        LOG(INFO) << "User data directory ('" << toUtf8(paths.userDataDir)
                  << "') does not exist. Creating.";
        // The data home may not exist yet for a new user, hence the parents are created too.
        if (!wxFileName::Mkdir(paths.userDataDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
            LOG(WARNING) << "Cannot create '" << toUtf8(paths.userDataDir) << "'";
    }
    return paths;
}

}  // namespace qrv
