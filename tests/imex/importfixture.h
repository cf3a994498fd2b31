// A project of a new document ready for an import, with scripted dialogs,
// a recording notifier and a fixed "today" (2024-05-10).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/notifier.h"
#include "imex/importengine.h"
#include "imex/importui.h"
#include "layout/column.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "tempdir.h"

namespace imextest {

class ScriptedImportUi : public qrvimp::ImportUi {
public:
    std::optional<wxString> chooseOpenFile(const wxString& message,
                                           const wxString& wildcard) override;
    std::unique_ptr<qrvimp::ImportProgress> startProgress(const wxString& title,
                                                          const wxString& message,
                                                          int maximum) override;
    std::optional<qrvimp::XerChoice> chooseXerOrganization(
        const std::vector<wxString>& codeTypes) override;
    std::optional<qrvimp::PrjconvImportChoice> confirmPrjconvImport(
        const wxString& path, const mpp::project& model) override;
    std::optional<qrvimp::CsvImportChoice> chooseCsvMapping(const wxString& path) override;

    // Answers: the file (nothing is Cancel) and the dialogs' choices. The
    // MPX and MS Project XML dialog answers with every switch on and the
    // file's calendars (when `prjconvCalendars` is not set).
    std::optional<wxString> path;
    std::optional<qrvimp::XerChoice> choice = qrvimp::XerChoice{};
    std::optional<qrvimp::PrjconvImportChoice> prjconvChoice =
        qrvimp::PrjconvImportChoice{qrvimp::allSwitches(true), {}, std::nullopt, true};
    std::optional<std::vector<wxString>> prjconvCalendars;
    // The paths the MPX and MS Project XML dialog was shown for.
    std::vector<wxString> confirmed;
    std::optional<qrvimp::CsvImportChoice> csvChoice = qrvimp::CsvImportChoice{};
    std::vector<wxString> csvDialogPaths;

    // What was asked and shown.
    std::vector<std::pair<wxString, wxString>> fileQuestions;
    std::vector<wxString> offeredCodeTypes;
    bool dialogShown = false;
    std::vector<std::pair<int, wxString>> progress;
    int progressMaximum = 0;
    int progressShown = 0;
    bool progressOpen = false;
};

// Builds the text of an XER file: tables of fields and rows.
class XerText {
public:
    XerText& table(const std::string& name, const std::vector<std::string>& fields);
    XerText& row(const std::vector<std::string>& values);
    // With the header line unless told otherwise, lines ending in CR LF.
    std::string text(bool header = true) const;

private:
    std::vector<std::string> lines_;
};

class ImportFixture {
public:
    ImportFixture();

    // Writes `text` to a file and imports it as the document would.
    qrvimp::ImportResult importText(const std::string& text);
    qrvimp::ImportResult importFile(const wxString& path);
    // An MPX or MS Project XML file by format bit.
    qrvimp::ImportResult importFile(const wxString& path, unsigned format);
    // The same, choosing the organisation in the dialog.
    qrvimp::ImportResult importText(const std::string& text, qrvimp::XerOrganization organization,
                                    const std::vector<wxString>& ticked = {});

    wxString writeFile(const std::string& name, const std::string& bytes) const;

    // Writes `text` to a CSV file and imports it with the dialog's `choice`.
    qrvimp::ImportResult importCsv(const std::string& text, const qrvimp::CsvImportChoice& choice);

    ActivityManager& schedule() const;
    // The messages shown but the notice of the data date taken for a file
    // that states none (with nothing else in it).
    std::vector<wxString> messagesButTheDataDate() const;
    // The activity; fails the test when there is none.
    const Activity& activity(const wxString& id) const;
    wxString calendarName(const wxString& id) const;
    // The activity table's text of the activity's cell in that column.
    wxString cell(const wxString& id, ColumnKind kind) const;
    bool hasOwnCalendar(const wxString& id) const;

    qrv::RecordingNotifier notifier;
    qrv::FixedClock clock;
    ProjectData project;
    ScriptedImportUi ui;
    qvtest::TempDir dir;

private:
    qrv::ScopedNotifier scopedNotifier_;
    qrv::ScopedClock scopedClock_;
};

// The riverside sample in tests/data/imex.
std::string riversidePath();

}  // namespace imextest
