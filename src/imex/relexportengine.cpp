/*
 * Builds the relationships as CSV text and saves them under the path picked beforehand. chooseFile
 * asks for that path; run refuses an empty one, writes what fileText returns and reports success
 * only once the write has succeeded. fileText does not touch the path or the options, so the text
 * can be had without a file.
 */
#include "imex/relexportengine.h"

#include <vector>

#include "base/notifier.h"
#include "base/text.h"
#include "imex/csvquote.h"
#include "imex/exportfile.h"
#include "model/activitymanager.h"

namespace qrvexp {

RelExportEngine::RelExportEngine(ProjectData* project, ExportOptions* options)
    : ExportEngine(project, options)
{
}

bool RelExportEngine::chooseFile()
{
    return chooseExportFile("Export Relationships...", "CSV Files|*.csv", ".csv");
}

bool RelExportEngine::run()
{
    if (path_.empty())
        return false;
    if (!writeExportFile(path_, fileText()))
        return false;
    qrv::showMessage("Relationships exported successfully", "Exporter", wxOK | wxICON_INFORMATION);
    return true;
}

std::string RelExportEngine::fileText() const
{
    const ActivityManager& schedule = exportedSchedule(project_);
    std::vector<const Activity*> activities;
    schedule.listActivities(activities, true);
    std::string out;
    // Relationships are reached through their predecessor's successor list, so the listed activity
    // is the predecessor and comes first in the line.
    for (const Activity* a : activities)
        for (const Relationship& r : a->successors()) {
            out += quoteCsvField(qrv::toUtf8(a->getId()));
            out += ',';
            out += quoteCsvField(r.getSuccessor() ? qrv::toUtf8(r.getSuccessor()->getId())
                                                  : std::string());
            out += ',' + std::to_string(r.getLag().count) + ',';
            switch (r.getType()) {
                case Relationship::StartToStart:
                    out += "SS";
                    break;
                case Relationship::StartToFinish:
                    out += "SF";
                    break;
                case Relationship::FinishToStart:
                    out += "FS";
                    break;
                case Relationship::FinishToFinish:
                    out += "FF";
                    break;
                // Another type leaves the last field empty, but the line keeps its four fields.
                default:
                    break;
            }
            out += "\r\n";
        }
    return out;
}

}  // namespace qrvexp
