// What a user answers the import and export dialogs when taking what they
// offer: each dialog as it opens, with only the fields typed in that it
// refuses to leave empty.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "imex/exportui.h"
#include "imex/importui.h"

class ProjectData;

namespace kept {

// The texts typed where an export dialog leaves a required field empty.
extern const char* const kTypedProjectName;  // for a project without a title
extern const char* const kTypedWbsShortName;
extern const char* const kTypedSdefIdentifier;
extern const char* const kTypedSdefContractNumber;
extern const char* const kTypedContractorName;

class DefaultImportUi : public qrvimp::ImportUi {
public:
    // The file the file dialog answers with.
    std::optional<wxString> path;
    // The P3 or SureTrak project the chooser answers with.
    std::string p3Name;
    std::string p3Directory;

    std::optional<wxString> chooseOpenFile(const wxString& message,
                                           const wxString& wildcard) override;
    // Organized by WBS, the first four code types ticked.
    std::optional<qrvimp::XerChoice> chooseXerOrganization(
        const std::vector<wxString>& codeTypes) override;
    // Activity codes, descriptions, scheduled when imported.
    std::optional<qrvimp::P3Choice> chooseP3Project(bool suretrak) override;
    // Every switch on, every calendar of the file, scheduled after importing.
    std::optional<qrvimp::PrjconvImportChoice> confirmPrjconvImport(
        const wxString& path, const mpp::project& model) override;
    // Each property the dialog offers set to the field of the same heading
    // (the headings compared without case); the rest as the dialog opens.
    // A file none of whose headings names a property cannot pass the
    // dialog: nothing (Cancel).
    std::optional<qrvimp::CsvImportChoice> chooseCsvMapping(const wxString& path) override;
};

class DefaultExportUi : public qrvexp::ExportUi {
public:
    // `scheduleFirst`: what "Schedule before exporting", ticked as the
    // dialog opens, runs before an export that has the dialog.
    explicit DefaultExportUi(std::function<void()> scheduleFirst)
        : scheduleFirst_(std::move(scheduleFirst))
    {
    }

    // The file the save dialog answers with.
    std::optional<wxString> path;

    std::optional<wxString> chooseSaveFile(const wxString& message,
                                           const wxString& wildcard) override;
    std::unique_ptr<qrvexp::ExportOptions> askExportOptions(ProjectData& project,
                                                            unsigned format) override;

private:
    std::function<void()> scheduleFirst_;
};

// The options the Export Options dialog builds with OK as it opens for
// `format` over `project`, with the required texts it leaves empty typed.
std::unique_ptr<qrvexp::ExportOptions> defaultExportOptions(const ProjectData& project,
                                                            unsigned format);

}  // namespace kept
