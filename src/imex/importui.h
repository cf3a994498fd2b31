// What an import needs of the screen: file choice, a progress display and
// the format's own option dialogs. The engines make no window calls of
// their own; the program hands them its dialogs through this interface,
// tests a scripted one. Each default answers as a cancelled dialog would.
// Message boxes go through the notifier.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "imex/csvcolumns.h"
#include "imex/imexoption.h"

namespace mpp {
struct project;
}

namespace qrvimp {

// How the XER import groups the new project's activities.
enum class XerOrganization : uint32_t {
    ByWbs = 0,
    ByActivityCodes = 1,
};

// What the XER import dialog answers with its Import button.
struct XerChoice {
    XerOrganization organization = XerOrganization::ByWbs;
    // The ticked activity code types, in the dialog's order.
    std::vector<wxString> codeTypes;
};

// What the P3 and SureTrak chooser answers with its Import button.
struct P3Choice {
    // The project's four-character name and its directory, as file names.
    std::string projectName;
    std::string directory;
    // "Activity Codes" as the default organization; else the WBS.
    bool organizeByCodes = true;
    // "Only use short code and value names"; else descriptions are used.
    bool shortNamesOnly = false;
    bool scheduleAfterImport = true;
};

// What the MPX and MS Project XML import dialog answers with OK.
struct PrjconvImportChoice {
    // Every switch; those the dialog shows no box for stay as they came.
    ImExSwitches switches;
    // The file's calendars to import, by name.
    std::vector<wxString> calendars;
    // The calendar to use as the base calendar instead of the file's.
    std::optional<wxString> baseCalendar;
    bool scheduleAfterImport = true;
};

// What the CSV import dialog answers with its Import button.
struct CsvImportChoice {
    // Property to field number (from 1); every offered property has an
    // entry, 0 for "< Not Assigned >".
    CsvMapping mapping;
    bool hasColumnHeaders = true;
    // Zero-based index of the first line to read.
    int firstLine = 1;
    int hoursPerDay = 8;
    int daysPerWeek = 5;
    int daysPerYear = 260;
    char delimiter = ',';
    bool scheduleAfterImport = false;
};

// A long import's progress, from 0 to the maximum it was started with.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // An empty message keeps the one shown.
    virtual void update(int value, const wxString& message) = 0;
};

class ImportUi {
public:
    virtual ~ImportUi() = default;

    // The file to read; nothing when the user cancels.
    virtual std::optional<wxString> chooseOpenFile(const wxString& message,
                                                   const wxString& wildcard);

    // Shows progress from 0 to `maximum` until the returned object is
    // destroyed. The default shows nothing.
    virtual std::unique_ptr<ImportProgress> startProgress(const wxString& title,
                                                          const wxString& message,
                                                          int maximum = 100);

    // The XER import dialog, offering the file's activity code types;
    // nothing for Cancel.
    virtual std::optional<XerChoice> chooseXerOrganization(const std::vector<wxString>& codeTypes);

    // The P3 chooser (with SureTrak's captions and remembered directory
    // when asked); nothing for Cancel.
    virtual std::optional<P3Choice> chooseP3Project(bool suretrak);

    // The record manager's client library the user configured: an
    // absolute path, or empty for none. The default: none.
    virtual std::string btrieveClientLibrary();

    // The MPX and MS Project XML import dialog, showing what the file at
    // `path` holds; nothing for Cancel.
    virtual std::optional<PrjconvImportChoice> confirmPrjconvImport(const wxString& path,
                                                                    const mpp::project& model);

    // The CSV import dialog over the file at `path`: which field feeds
    // which property, and how to read them; nothing for Cancel.
    virtual std::optional<CsvImportChoice> chooseCsvMapping(const wxString& path);
};

}  // namespace qrvimp
