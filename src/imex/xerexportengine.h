// The XER export: the shown schedule as an XER file of the tables
// CALENDAR, PROJECT, PROJWBS, TASK, TASKPRED and OBS, with a work
// breakdown structure built from the layout's shown activity codes (or a
// single node holding every activity).
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "imex/exportengine.h"
#include "imex/xerexporttable.h"

namespace qrvexp {

class XerExportEngine : public ExportEngine {
public:
    // Throws std::runtime_error "Export failure: Could not get the export
    // options" unless the options are XER options. Builds the WBS at once.
    XerExportEngine(ProjectData* project, ExportOptions* options);
    ~XerExportEngine() override;

    bool chooseFile() override;
    // False when no file was chosen or the file could not be written.
    bool run() override;

    // The whole file, ending in "%E" without a line end.
    std::string fileText();
    const XerWbsNode& wbsRoot() const { return *wbsRoot_; }

    // The WBS root named by the options, with a level per grouping code
    // when `codesAsWbs`; nodes of one parent ordered by value text.
    static std::unique_ptr<XerWbsNode> buildWbs(ProjectData* project, const wxString& projectName,
                                                const wxString& wbsShortName, bool codesAsWbs);

private:
    bool writeHeader(std::ostream& out);
    bool writeCalendars(std::ostream& out);
    bool writeProject(std::ostream& out);
    bool writeWbs(std::ostream& out);
    bool writeTasks(std::ostream& out);
    bool writeRelationships(std::ostream& out);
    bool writeObs(std::ostream& out);
    XerRowContext row(uint32_t items) const;

    XerIdAllocator ids_;
    // Only its address counts: the key of the one OBS row.
    std::unique_ptr<char> obs_;
    std::unique_ptr<XerWbsNode> wbsRoot_;
    XerExportOptions* xerOptions_;
};

}  // namespace qrvexp
