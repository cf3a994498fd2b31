/*
 * Collects the base folders from the environment, wxStandardPaths and build-time definitions.
 */
#include "platform/roots.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace qrv {

wxString xdgBaseDir(const char* variable, const wxString& fallback)
{
    wxString value;
    // An unset, empty or relative value falls through to the home directory, so the result does
    // not depend on the current folder.
    if (wxGetEnv(variable, &value) && wxFileName(value).IsAbsolute())
        return value;
    return wxFileName(wxGetHomeDir(), wxEmptyString).GetPath() + wxFILE_SEP_PATH + fallback;
}

PlatformRoots systemRoots()
{
    const wxStandardPaths& standard = wxStandardPaths::Get();
    PlatformRoots roots;
    roots.executablePath = standard.GetExecutablePath();
    roots.documentsDir = standard.GetDocumentsDir();
    roots.configHome = xdgBaseDir("XDG_CONFIG_HOME", ".config");
    roots.dataHome = xdgBaseDir("XDG_DATA_HOME", ".local/share");
    // These three come from macros that the build must define as strings; their folders are not
    // checked here.
    roots.buildDir = wxString::FromUTF8(QV_BUILD_DIR);
    roots.sourceInstallDir = wxString::FromUTF8(QV_SOURCE_INSTALL_DIR);
    roots.installDataDir = wxString::FromUTF8(QV_INSTALL_DATA_DIR);
    return roots;
}

}  // namespace qrv
