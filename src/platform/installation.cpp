/*
 * Derives the installation folder from the given roots by testing candidates in order, with path
 * comparison done on normalized text.
 */
#include "platform/installation.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include "platform/roots.h"

namespace qrv {

const char kSamplesFolder[] = "samples";

namespace {

// Treats the path as a folder and ends it with a separator, so that prefixes match whole names:
// "/a/bc/" does not start with "/a/b/", while "/a/b/" starts with itself.
wxString normalized(const wxString& path)
{
    wxFileName name(path, wxEmptyString);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

}  // namespace

wxString samplesFolderOf(const wxString& installationPath)
{
    return installationPath + wxFILE_SEP_PATH + kSamplesFolder;
}

bool isInsideDir(const wxString& path, const wxString& dir)
{
    if (path.empty() || dir.empty())
        return false;
    return normalized(path).StartsWith(normalized(dir));
}

wxString defaultInstallationPath(const PlatformRoots& roots)
{
    if (isInsideDir(roots.executablePath, roots.buildDir) && wxDirExists(roots.sourceInstallDir))
        return roots.sourceInstallDir;
    // An empty root means no such candidate; the executable's folder is the last resort and is not
    // checked for existence.
    if (!roots.installDataDir.empty() && wxDirExists(roots.installDataDir))
        return roots.installDataDir;
    return wxFileName(roots.executablePath).GetPath(wxPATH_GET_VOLUME);
}

}  // namespace qrv
