// The relationships of an XER file, with their types and lags.
#include <glog/logging.h>

#include "imex/xerdatabase.h"
#include "imex/xerimportengine.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"

namespace qrvimp {

namespace {

// Matches the four codes exactly, case included. Any other text gives Unset, which
// importRelationships still passes to setType, so the relationship is kept.
Relationship::Type relationshipType(std::string_view text)
{
    if (text == "PR_SS")
        return Relationship::StartToStart;
    if (text == "PR_SF")
        return Relationship::StartToFinish;
    if (text == "PR_FS")
        return Relationship::FinishToStart;
    if (text == "PR_FF")
        return Relationship::FinishToFinish;
    return Relationship::Unset;
}

}  // namespace

bool XerImportEngine::importRelationships()
{
    XerStatement count(*database_, "SELECT COUNT(*) FROM TASKPRED");
    // Staging creates no TASKPRED table for a file that lacks one, and the statement then cannot
    // be prepared. That counts as a project without relationships, not as a failed import.
    if (!count.prepared())
        return true;
    // Used only to scale the progress: a count that cannot be read becomes 0, which holds the
    // progress still but loses no relationship.
    const double rows = count.step() == XerStatement::Step::Row
                            ? double(parseXerId(count.stdText(0)).value_or(0))
                            : 0.0;
    XerStatement links(*database_,
                       "SELECT task_id, pred_task_id, pred_type, lag_hr_cnt FROM TASKPRED");
    if (!links.prepared())
        return true;

    ActivityManager& activities = schedule();
    const schedule::BaseUnit unit = project_->baseUnit();
    int shown = 0;
    double done = 0;
    // The increment stands in the loop header so that rows passed over by "continue" also move the
    // progress on.
    for (XerStatement::Step step; (step = links.step()) != XerStatement::Step::Done; ++done) {
        if (step == XerStatement::Step::Error)
            return false;
        // Maps the rows onto 25 steps above 75: with 200 rows, 100 of them done give int(100 / 200
        // * 25.0) = 12, shown as 87. The last row gives 24, so this loop ends at 99.
        const int value = rows > 0 ? int(done / rows * 25.0) : 0;
        if (value != shown) {
            updateProgress(75 + value, "Creating relationships");
            shown = value;
        }

        // In TASKPRED, task_id is the successor and pred_task_id the predecessor; swapping the two
        // columns would turn each link round.
        const std::optional<std::string_view> successorText = links.text(0);
        const std::optional<std::string_view> predecessorText = links.text(1);
        if (!successorText || !predecessorText) {
            LOG(ERROR) << "Invalid predecessor or successor id";
            continue;
        }
        const auto successor = taskIds_.find(std::string(*successorText));
        const auto predecessor = taskIds_.find(std::string(*predecessorText));
        if (successor == taskIds_.end() || predecessor == taskIds_.end()) {
            LOG(ERROR) << "No corresponding quorvia activity matches this xer task id";
            problems_.add("TASKPRED: a relationship from task_id \"" + links.wxText(1) +
                          "\" to task_id \"" + links.wxText(0) +
                          "\" names a task the file "
                          "does not hold");
            continue;
        }
        Activity* from = activities.findActivity(predecessor->second);
        Activity* to = activities.findActivity(successor->second);
        if (!from || !to)
            continue;

        Relationship link(from, to);
        if (const auto type = links.text(2))
            link.setType(relationshipType(*type));
        if (const auto lagText = links.text(3)) {
            // The lag counts in the hours of the predecessor's calendar.
            const std::optional<double> hours = parseXerHours(*lagText);
            // Empty both when the text does not parse and when the span cannot be converted;
            // either way the problem is reported below and the relationship is still added,
            // without setLag being called.
            const auto lag =
                hours ? spanFromXerHours(*hours, unit, hoursOf(activities.calendarOf(from).get()))
                      : std::nullopt;
            if (lag)
                link.setLag(*lag);
            else
                problems_.add("TASKPRED: the lag \"" + links.wxText(3) +
                              "\" of the relationship "
                              "from " +
                              from->getId() + " to " + to->getId() + " is not a number of hours");
        }
        activities.relate(link, false);
    }
    return true;
}

}  // namespace qrvimp
