#include "imex/importedschedule.h"

#include <exception>

#include <glog/logging.h>

#include "base/notifier.h"
#include "imex/importproblems.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace qrvimp {

void settleImportedSchedule(ProjectData& project, const std::vector<UnstatedFloats>& unstated,
                            ImportProblems& problems)
{
    LayoutData* layout = project.activeLayout();
    Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    if (!schedule)
        return;
    if (storepoint->dataDate.is_special()) {
        storepoint->dataDate = storepoint->projectStart();
        storepoint->proposedDataDate = storepoint->dataDate;
    }
    if (unstated.empty())
        return;

    // A copy is run, so that the dates the file gives stay until the user
    // schedules; the layout's progress rule, as a run of the view takes it.
    ActivityManager run(*schedule);
    run.setStatusOnMaster(layout->statusOnMaster());
    run.setRetainedLogic(layout->retainedLogic());
    bool ran = false;
    {
        // A loop is the user's to hear of when the project is scheduled,
        // not in the middle of the import.
        qrv::RecordingNotifier quiet;
        const qrv::ScopedNotifier hush(quiet);
        try {
            ran = run.schedule(storepoint->dataDate);
        } catch (const std::exception& e) {
            LOG(WARNING) << "The imported schedule could not be run for its floats: " << e.what();
        }
    }
    if (!ran) {
        problems.add(wxString::Format(
            "The file does not state the floats of %zu activities, and the schedule cannot give "
            "them (its logic holds a loop, or a calendar cannot count its dates): they show a "
            "day each until the project is scheduled",
            unstated.size()));
        return;
    }
    for (const UnstatedFloats& floats : unstated) {
        Activity* activity = schedule->findActivity(floats.id);
        const Activity* computed = run.findActivity(floats.id);
        if (!activity || !computed)
            continue;
        if (floats.total)
            activity->setTotalFloat(computed->totalFloat());
        if (floats.free)
            activity->setFreeFloat(computed->freeFloat());
    }
}

}  // namespace qrvimp
