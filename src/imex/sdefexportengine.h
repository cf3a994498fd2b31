// The SDEF export: the shown schedule as a file of fixed-width records,
// VOLM, PROJ, CLDR, HOLI, ACTV, PRED, UNIT, PROG and END.
#pragma once

#include <ostream>
#include <string>
#include <unordered_map>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "imex/exportengine.h"
#include "imex/sdefexportoptions.h"

class Activity;

namespace schedule {
class Calendar;
}

namespace qrvexp {

class SdefExportEngine : public ExportEngine {
public:
    // Throws std::runtime_error "Export failure: Could not get the export
    // options" unless the options are SDEF options.
    SdefExportEngine(ProjectData* project, ExportOptions* options);

    bool chooseFile() override;
    // False when no file was chosen or the file could not be written.
    bool run() override;
    ExportOptions* getOptions() override { return options_.get(); }

    // The whole file, records ending in CR LF.
    std::string fileText();

    // The calendar codes and activity identifiers every record uses.
    void prepareIdentifiers();
    const std::unordered_map<const schedule::Calendar*, std::string>& calendarCodes() const
    {
        return calendarCodes_;
    }
    const std::unordered_map<const Activity*, std::string>& activityIds() const
    {
        return activityIds_;
    }

    bool writeVolume(std::ostream& out);
    bool writeProject(std::ostream& out);
    bool writeCalendars(std::ostream& out);
    bool writeHolidays(std::ostream& out);
    bool writeActivities(std::ostream& out);
    bool writeRelationships(std::ostream& out);
    bool writeUnits(std::ostream& out);
    bool writeProgress(std::ostream& out);
    bool writeEnd(std::ostream& out);

private:
    const SdefExportOptions& sdef() const;
    const std::string& activityId(const Activity* activity) const;
    std::string calendarCode(const schedule::Calendar* calendar) const;

    std::unordered_map<const schedule::Calendar*, std::string> calendarCodes_;
    std::unordered_map<const Activity*, std::string> activityIds_;
};

// "04Jul12": day, English month abbreviation and two-digit year; empty for
// an unset time.
std::string sdefDate(const boost::posix_time::ptime& t);

// The unit of measure of a UNIT record made from the resources' labels:
// one label, or "Hrs" for none or several; cut to three characters, its
// vowels dropped first when it is longer.
std::string sdefUnitLabel(const std::vector<std::string>& labels);

}  // namespace qrvexp
