// Configuration files in place of the registry keys of the current user.
// A key "Software\A\B" is the file "<configHome>/A/B.conf"; its values keep
// their names. A key's unnamed default value is the entry "@".
#pragma once

#include <memory>
#include <optional>

#include <wx/fileconf.h>
#include <wx/string.h>

namespace qrv {

// The file standing in for the key whose path below "Software" is
// `keyPath`, with its parts separated by backslashes.
wxString registryKeyFile(const wxString& configHome, const wxString& keyPath);

// Opens the file of a key; its folder is created so the file can be written
// when the configuration is flushed or deleted.
std::unique_ptr<wxFileConfig> openRegistryKey(const wxString& configHome, const wxString& keyPath);

// The key under the vendor and application names that holds the recent-files
// list (the document manager loads and saves it there).
std::unique_ptr<wxFileConfig> openRecentFilesConfig(const wxString& configHome);

// The application's own key: the installation path as its default value and
// the first-run flag "NotFirstExecution".
class ApplicationKey {
public:
    explicit ApplicationKey(const wxString& configHome);

    // The default value when it is set and not empty.
    std::optional<wxString> installationPath() const;
    void setInstallationPath(const wxString& path);

    // True until "NotFirstExecution" has been written.
    bool isFirstExecution() const;
    void setNotFirstExecution();

    // Writes the changes; false when the file cannot be written.
    bool flush();

private:
    std::unique_ptr<wxFileConfig> config_;
};

}  // namespace qrv
