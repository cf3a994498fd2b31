// The relationship export: every relationship of the shown schedule as one
// line of predecessor, successor, lag and type, without a header.
#pragma once

#include <string>

#include "imex/exportengine.h"

namespace qrvexp {

class RelExportEngine : public ExportEngine {
public:
    // The options carry nothing but their format and are not checked.
    RelExportEngine(ProjectData* project, ExportOptions* options);

    bool chooseFile() override;
    // Confirms a written file with "Relationships exported successfully";
    // false when no file was chosen or it could not be written.
    bool run() override;

    // The whole file, lines ending in CR LF.
    std::string fileText() const;
};

}  // namespace qrvexp
