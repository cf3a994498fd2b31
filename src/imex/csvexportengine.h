// The activity CSV export: one line per activity of the shown schedule,
// with its identifier, description, durations, progress, current dates,
// constraint, milestone kind, cost account, costs and, when asked for, its
// predecessors.
#pragma once

#include <string>

#include "imex/exportengine.h"

namespace qrvexp {

class CsvExportEngine : public ExportEngine {
public:
    // Throws std::runtime_error "Export failure: Could not get the export
    // options" unless the options are CSV options.
    CsvExportEngine(ProjectData* project, ExportOptions* options);
    // Default options: no predecessor column.
    explicit CsvExportEngine(ProjectData* project);

    bool chooseFile() override;
    // False when no file was chosen or the file could not be written.
    bool run() override;

    // The whole file, lines ending in CR LF.
    std::string fileText() const;

private:
    const CsvExportOptions& csvOptions() const;
};

// "MM/DD/YY" of the time point's date (empty when unset): the short date
// of the C locale, whatever locale the user runs.
std::string csvShortDate(const boost::posix_time::ptime& t);

}  // namespace qrvexp
