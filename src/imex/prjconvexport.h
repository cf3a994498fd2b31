// The conversion of the program's project into the conversion model of
// MPX and MS Project XML files: defaults, currency, project properties,
// calendars (their work weeks) and tasks with their notes and predecessor
// links. Both formats share it; the few MS Project XML extras follow the
// options' format bit.
#pragma once

#include <map>

#include "imex/exportoptions.h"

class Activity;
class ActivityManager;
class LayoutData;
class ProjectData;

namespace mpp {
struct project;
struct task;
}  // namespace mpp

namespace qrvexp {

class PrjconvExportHelper {
public:
    // Numbers the activities of the current schedule 1, 2, 3, ... in
    // identifier order; every task's ID and unique ID is its activity's
    // number.
    PrjconvExportHelper(ProjectData& project, const PrjconvExportOptions& options);

    // Runs every step into `model`, whose export defaults are set; true
    // when all succeeded (at least one calendar must be exported).
    bool convert(mpp::project& model) const;

    // The number of the activity; 0 for one this helper did not number.
    int taskNumber(const Activity* activity) const;

private:
    bool isXml() const { return options_.format() == ExportMsXml; }
    bool switchOn(ImExOption option) const;
    LayoutData& layout() const;
    ActivityManager& schedule() const;

    bool convertDefaults(mpp::project& model) const;
    bool convertCurrency(mpp::project& model) const;
    bool convertProperties(mpp::project& model) const;
    bool convertCalendars(mpp::project& model) const;
    bool convertTasks(mpp::project& model) const;
    void convertTask(const Activity& activity, mpp::task& task) const;

    ProjectData& project_;
    const PrjconvExportOptions& options_;
    std::map<const Activity*, int> taskIds_;
    std::map<const Activity*, int> taskUniqueIds_;
};

}  // namespace qrvexp
