// The XER import: stages the file in an in-memory database, asks how to
// organise the activities (by WBS or by activity codes), then builds the
// project step by step: project header, WBS, calendars, activities,
// activity codes, relationships.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "imex/importedschedule.h"
#include "imex/importengine.h"
#include "imex/importproblems.h"
#include "imex/importui.h"
#include "imex/xerformat.h"

class ActivityManager;
class LayoutData;
class Storepoint;

namespace schedule {
class Calendar;
}

namespace qrvimp {

class XerDatabase;

class XerImportEngine : public ImportEngine {
public:
    using CalendarPtr = std::shared_ptr<schedule::Calendar>;

    // Throws std::runtime_error "Import failure: Could not get the import
    // options" unless the options are XER options.
    XerImportEngine(ProjectData* project, ImportOptions* options);
    ~XerImportEngine() override;

    // Asks for the file to read.
    bool chooseFile() override;
    // The whole import; true only when every step read its tables to the
    // end. Throws std::runtime_error when the file cannot be read.
    bool run() override;

    const wxString& filePath() const { return filePath_; }
    void setFilePath(const wxString& path) { filePath_ = path; }
    const ImportProblems& problems() const { return problems_; }

private:
    // Stages the file; false when the user declined a file without header.
    // Throws std::runtime_error for a file that is no text or holds no
    // table.
    bool stageFile();
    // Throws std::runtime_error when the staged file holds nothing the
    // import brings in: no activity, calendar, activity code or WBS node.
    // A file of some of those but no activity is imported, and the user
    // told so (the problems' notice).
    void requireSomethingToImport();
    // The rows of a staged table; nothing when the file has no such table.
    std::optional<long long> rowsOf(const char* table) const;
    bool readCodeTypes(std::vector<wxString>& codeTypes);
    void reportProblems();

    // The reader steps, in the order the run calls them.
    bool importProject();
    bool importWbs();
    bool importCalendars();
    bool importActivities();
    bool importActivityCodes();
    bool importRelationships();

    // Steps of the calendar step.
    bool readCalendarRows(bool projectCalendars);
    bool chooseDefaultCalendar();

    // Where the steps build: the active layout, its storepoint and schedule.
    LayoutData& layout() const;
    Storepoint& storepoint() const;
    ActivityManager& schedule() const;
    // The identifier for a task whose code is missing or taken.
    wxString fallbackActivityId();
    // Hours per unit of the calendar (the file's figures, else 8 a day).
    XerHours hoursOf(const schedule::Calendar* calendar) const;
    void updateProgress(int value, const wxString& message);

    wxString filePath_;
    std::unique_ptr<XerDatabase> database_;
    XerOrganization organization_ = XerOrganization::ByWbs;
    std::vector<wxString> activityCodeTypes_;
    // XER task_id text to the identifier of the activity made from it.
    std::unordered_map<std::string, wxString> taskIds_;
    // XER clndr_id to the calendar made from it.
    std::unordered_map<uint32_t, CalendarPtr> calendars_;
    // XER wbs_id to (code name, value name) of that WBS node, and to the
    // wbs_ids of all its ancestors.
    std::unordered_map<uint32_t, std::pair<wxString, wxString>> wbsCodes_;
    std::unordered_map<uint32_t, std::unordered_set<uint32_t>> wbsParents_;
    // Hours per unit of the calendars whose row says them.
    std::unordered_map<const schedule::Calendar*, XerHours> calendarHours_;
    std::unique_ptr<ImportProgress> progress_;
    ImportProblems problems_;
    // The activities whose rows state no total or no free float.
    std::vector<UnstatedFloats> unstatedFloats_;
    // The next identifier for a task without a code, and the number of
    // activities the schedule holds once the last one given is added: the
    // proposal it would make again while nothing else was added.
    wxString fallbackPrefix_;
    uint32_t fallbackNumber_ = 0;
    std::size_t fallbackCount_ = 0;
    bool fallbackKnown_ = false;
};

}  // namespace qrvimp
