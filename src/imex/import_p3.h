// The P3 and SureTrak import: lets the user choose a project of a P3 or
// SureTrak project directory, then reads its files through the record
// manager in six steps into the current schedule: project information,
// calendars, activity codes, WBS, activities, relationships.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"
#include "imex/importengine.h"
#include "imex/importui.h"

class ActivityManager;
class LayoutData;
class Storepoint;

namespace mpp {
class P3ProjectReader;
struct DateParts;
struct PackedDate;
struct P3WbsLevel;
}  // namespace mpp

namespace schedule {
class Calendar;
}

namespace qrvimp {

// Midnight of a date of a P3 file; not-a-date-time for no date (a year of
// 0 or below) and for a day, month or year no calendar has.
boost::posix_time::ptime p3Date(const mpp::DateParts& date);
boost::posix_time::ptime p3Date(const mpp::PackedDate& date);
// A date number (YYYYMMDD) of a P3 file.
boost::posix_time::ptime p3DateNumber(long value);

// The level parts of a WBS code: for each level in turn the next `width`
// characters (the last part may be shorter), until the widths cover the
// code or the 20 levels are used. Separators are not part of stored codes.
std::vector<std::string> splitWbsCode(const std::string& code,
                                      const std::array<mpp::P3WbsLevel, 20>& levels);

class P3ImportEngine : public ImportEngine {
public:
    using CalendarPtr = std::shared_ptr<schedule::Calendar>;

    // One P3 code field: the code's name in the schedule and the names of
    // its values by their text in the file.
    struct CodeEntry {
        wxString name;
        std::map<wxString, wxString> values;
    };
    // The code and value that stand for one WBS element.
    struct WbsEntry {
        wxString codeName;
        wxString valueName;
    };

    // With P3 options of its own.
    explicit P3ImportEngine(ProjectData* project);
    // Throws std::runtime_error "Import failure: Could not get the import
    // options" unless the options are P3 options.
    P3ImportEngine(ProjectData* project, ImportOptions* options);
    ~P3ImportEngine() override;

    // Loads the record manager and lets the user choose the project. Tells
    // the user when no record manager can be loaded.
    bool chooseFile() override;
    // The six steps; true when all succeeded. A record manager error is
    // shown as "Error While Importing" and ends the import; so is a project
    // that holds nothing to import (its directory file or calendars
    // missing or unreadable, no activity).
    bool run() override;

    // What the chooser answered (set by chooseFile).
    const std::string& projectName() const { return projectName_; }
    const std::string& projectDirectory() const { return projectDirectory_; }

    const std::map<int, CodeEntry>& codeMap() const { return codeMap_; }
    const std::map<std::string, WbsEntry>& wbsMap() const { return wbsMap_; }
    const std::map<int16_t, CalendarPtr>& calendarMap() const { return calendarMap_; }
    unsigned deepestWbsLevel() const { return deepestWbsLevel_; }

private:
    bool runSteps();
    bool importProjectInfo();
    bool importCalendars();
    bool importActivityCodes();
    bool importWbs();
    bool importActivities();
    bool importRelationships();

    // Parts of the calendar step.
    void addHolidays();
    boost::posix_time::ptime scanActivities(int16_t& mostUsed);
    void addShiftedHolidays(const boost::posix_time::ptime& rangeEnd);

    void updateProgress(const wxString& message);

    LayoutData& layout() const;
    Storepoint& storepoint() const;
    ActivityManager& schedule() const;
    schedule::BaseUnit baseUnit() const;

    // Why a step failed without a word of its own; empty when none did.
    wxString refusal_;
    // What the user is told of an import that succeeded: a project of no
    // activities. Empty otherwise.
    wxString notice_;
    P3ImportOptions* p3Options_ = nullptr;
    std::string projectName_;
    std::string projectDirectory_;
    bool organizeByCodes_ = true;
    bool shortNamesOnly_ = false;
    std::unique_ptr<ImportProgress> progress_;
    int progressCounter_ = 0;
    int progressTotal_ = 0;
    int codeFieldCount_ = 0;
    std::array<int, 20> codeFieldWidths_{};
    std::map<int, CodeEntry> codeMap_;
    std::map<std::string, WbsEntry> wbsMap_;
    std::map<int16_t, CalendarPtr> calendarMap_;
    unsigned deepestWbsLevel_ = 0;
    // The reader of this import's files, made by run.
    std::unique_ptr<mpp::P3ProjectReader> reader_;
};

}  // namespace qrvimp
