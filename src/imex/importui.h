// What an import needs of the screen: file choice, a progress display and
// the format's own option dialogs. The engines make no window calls of
// their own; the program hands them its dialogs through this interface,
// tests a scripted one. Each default answers as a cancelled dialog would.
// Message boxes go through the notifier.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "imex/csvcolumns.h"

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

// A long import's progress, 0 to 100.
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

    // Shows progress until the returned object is destroyed. The default
    // shows nothing.
    virtual std::unique_ptr<ImportProgress> startProgress(const wxString& title,
                                                          const wxString& message);

    // The XER import dialog, offering the file's activity code types;
    // nothing for Cancel.
    virtual std::optional<XerChoice> chooseXerOrganization(const std::vector<wxString>& codeTypes);

    // The CSV import dialog over the file at `path`: which field feeds
    // which property, and how to read them; nothing for Cancel.
    virtual std::optional<CsvImportChoice> chooseCsvMapping(const wxString& path);
};

}  // namespace qrvimp
