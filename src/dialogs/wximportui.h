// The import's dialogs on screen: the file dialog, the progress dialog and
// the format's own option dialogs, parented to the main frame.
#pragma once

#include <wx/window.h>

#include "imex/importengine.h"
#include "imex/importui.h"

class SettingsStore;

class WxImportUi : public qrvimp::ImportUi {
public:
    explicit WxImportUi(wxWindow* parent) : parent_(parent) {}

    std::optional<wxString> chooseOpenFile(const wxString& message,
                                           const wxString& wildcard) override;
    std::unique_ptr<qrvimp::ImportProgress> startProgress(const wxString& title,
                                                          const wxString& message,
                                                          int maximum) override;
    std::optional<qrvimp::XerChoice> chooseXerOrganization(
        const std::vector<wxString>& codeTypes) override;
    // The directory is remembered in the application's settings.
    std::optional<qrvimp::P3Choice> chooseP3Project(bool suretrak) override;
    // The same with the directory remembered in `settings`.
    std::optional<qrvimp::P3Choice> chooseP3Project(bool suretrak, SettingsStore* settings);
    // The setting "importer.btrieve.client_library".
    std::string btrieveClientLibrary() override;
    std::optional<qrvimp::PrjconvImportChoice> confirmPrjconvImport(
        const wxString& path, const mpp::project& model) override;
    std::optional<qrvimp::CsvImportChoice> chooseCsvMapping(const wxString& path) override;

private:
    // The main window when there is one, else the window given.
    wxWindow* dialogParent() const;

    wxWindow* parent_;
};

// Runs an import of `format` into the project of a new document, with the
// dialogs on screen; what the document's import hook does.
qrvimp::ImportResult runImportWithDialogs(ProjectData& project, unsigned format, wxWindow* parent);
