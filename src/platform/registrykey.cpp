/*
 * Maps registry-style keys to configuration files and reads and writes the application's entries
 * in them. registryKeyFile computes the file name, openRegistryKey creates its folder and opens
 * it, and ApplicationKey owns the opened configuration for its lifetime. Setters change the
 * configuration in memory until it is flushed.
 */
#include "platform/registrykey.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include "platform/names.h"

namespace qrv {

namespace {

const char kDefaultValue[] = "@";
const char kNotFirstExecution[] = "NotFirstExecution";

}  // namespace

wxString registryKeyFile(const wxString& configHome, const wxString& keyPath)
{
    wxFileName file(configHome, wxEmptyString);
    // wxTOKEN_STRTOK skips empty parts, so doubled or leading backslashes add no folder.
    const wxArrayString parts = wxStringTokenize(keyPath, "\\", wxTOKEN_STRTOK);
    // The last part names the file and the others become folders: "A\B" appends A and leaves B.
    // Writing i + 1 keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        file.AppendDir(parts[i]);
    // The full name is set in one piece, so a dot inside the last part stays in the name.
    file.SetFullName((parts.empty() ? wxString() : parts.back()) + ".conf");
    return file.GetFullPath();
}

std::unique_ptr<wxFileConfig> openRegistryKey(const wxString& configHome, const wxString& keyPath)
{
    const wxString path = registryKeyFile(configHome, keyPath);
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, path, wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
}

std::unique_ptr<wxFileConfig> openRecentFilesConfig(const wxString& configHome)
{
    return openRegistryKey(
        configHome, wxString::FromUTF8(kVendorName) + "\\" + wxString::FromUTF8(kApplicationName));
}

ApplicationKey::ApplicationKey(const wxString& configHome)
    : config_(openRegistryKey(configHome, wxString::FromUTF8(kApplicationName)))
{
}

std::optional<wxString> ApplicationKey::installationPath() const
{
    wxString value;
    if (config_->Read(kDefaultValue, &value) && !value.empty())
        return value;
    return std::nullopt;
}

void ApplicationKey::setInstallationPath(const wxString& path)
{
    config_->Write(kDefaultValue, path);
}

bool ApplicationKey::isFirstExecution() const
{
    // Only the presence of the entry counts, not its value.
    return !config_->HasEntry(kNotFirstExecution);
}

void ApplicationKey::setNotFirstExecution()
{
    config_->Write(kNotFirstExecution, 1L);
}

bool ApplicationKey::flush()
{
    return config_->Flush();
}

}  // namespace qrv
