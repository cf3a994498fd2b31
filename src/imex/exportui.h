// What an export needs of the screen. The engines make no window calls of
// their own: the program hands them its dialogs through this interface,
// tests a scripted one. Each default answers as a cancelled dialog would.
#pragma once

#include <memory>
#include <optional>

#include <wx/string.h>

class ProjectData;

namespace qrvexp {

class ExportOptions;

class ExportUi {
public:
    virtual ~ExportUi() = default;

    // The file to write, asked with an overwrite prompt; nothing when the
    // user cancels.
    virtual std::optional<wxString> chooseSaveFile(const wxString& message,
                                                   const wxString& wildcard);

    // The export dialog for `format`: the options the user built, or null
    // for Cancel.
    virtual std::unique_ptr<ExportOptions> askExportOptions(ProjectData& project, unsigned format);
};

}  // namespace qrvexp
