/*
 * Shows or hides the dates at one end of a set of network nodes by writing per-activity options
 * into the bound layout, where an empty option means removal. Do and Undo both go through apply()
 * and differ only in the list they pass: the wanted options, or those the first Do recorded.
 */
#include "command/nodedatescommand.h"

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"

NodeDatesCommand::NodeDatesCommand(CommandView* view, bool start,
                                   const std::vector<wxString>& ids, const Options& after)
    : wxCommand(true, after ? "Show Node Date" : "Hide Node Date"), view_(view), layout_(view),
      storepoint_(view), start_(start), ids_(ids), after_(ids.size(), after)
{
}

bool NodeDatesCommand::Do()
{
    // Recorded on the first Do alone, so that a redo keeps the state Undo has to return to.
    if (before_.empty()) {
        LayoutData* layout = layout_.layout();
        if (!layout)
            return false;
        const NodeDates& dates = start_ ? layout->startNodeDates() : layout->finishNodeDates();
        for (const wxString& id : ids_)
            before_.push_back(dates.has(id) ? Options(dates.options(id)) : std::nullopt);
    }
    return apply(after_);
}

bool NodeDatesCommand::Undo()
{
    return !before_.empty() && apply(before_);
}

bool NodeDatesCommand::apply(const std::vector<Options>& options)
{
    LayoutData* layout = layout_.layout();
    ActivityManager* schedule = layout ? storepoint_.schedule(view_) : nullptr;
    if (!schedule)
        return false;
    // The index pairs each identifier with its option, so an activity the schedule no longer holds
    // is skipped without shifting the others.
    for (std::size_t i = 0; i < ids_.size() && i < options.size(); ++i) {
        const Activity* activity = schedule->findActivity(ids_[i]);
        if (!activity)
            continue;
        if (options[i] && start_)
            layout->setStartNodeDateOptions(activity, *options[i]);
        else if (options[i])
            layout->setFinishNodeDateOptions(activity, *options[i]);
        else if (start_)
            layout->removeStartNodeDate(activity);
        else
            layout->removeFinishNodeDate(activity);
    }
    layout->setModified(true);
    announceChange(view_, UpdateMask::ChartCanvas);
    return true;
}
