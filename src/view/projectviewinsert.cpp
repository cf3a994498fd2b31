// The view's new-activity command: one activity after the focused one, or
// after the last row, with default values; Insert (78), Down on the last
// row and a click below the table's rows reach it. Also the activity a
// request describes (the network diagram's drawing tool).
#include <wx/cmdproc.h>
#include <wx/docview.h>

#include "command/activitycreatecommands.h"
#include "command/activityselection.h"
#include "command/relationshipcommands.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activityid.h"
#include "model/activitymanager.h"
#include "model/activitytimeeditor.h"
#include "model/storepoint.h"
#include "organize/organization.h"
#include "project/projectdata.h"
#include "view/projectview.h"

namespace {

// The identifier itself when it is free, else the first free one after it
// in steps of the storepoint's increment.
wxString freeIdentifier(const Storepoint& storepoint, const ActivityManager& schedule,
                        const wxString& formed)
{
    if (!schedule.hasActivity(formed))
        return formed;
    wxString prefix;
    uint32_t number = 0;
    if (!splitActivityId(formed, prefix, number))
        prefix = formed;
    return storepoint.uniqueActivityId(prefix, number, 0, 0);
}

}  // namespace

void ProjectView::newActivity()
{
    LayoutData* layout = activeLayout();
    Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    wxDocument* document = GetDocument();
    wxCommandProcessor* commands = document ? document->GetCommandProcessor() : nullptr;
    if (!schedule || !commands || !selection_)
        return;
    // The new activity is formed from the focused one (its identifier, its
    // start, its codes) as the panes' typing leaves it: that typing is
    // stored first, or the insert waits with the reason.
    if (!keepPaneTyping())
        return;

    beginBatchUpdate();
    const Activity* focus = selection_->focusedActivity();
    wxString id;
    boost::posix_time::ptime start;
    if (focus) {
        id = storepoint->nextActivityId(focus->getId());
        start = focus->currentStart();
    } else {
        const Organization* organization = getOrganization();
        const std::vector<const Activity*> rows =
            organization ? organization->getActivities() : std::vector<const Activity*>();
        if (!rows.empty()) {
            const Activity* last = rows.back();
            id = wxString::Format(
                "%s%lu", last->getIdPrefix(),
                static_cast<unsigned long>(last->getIdNumber()) + storepoint->idIncrement());
        } else {
            id = storepoint->nextActivityId(wxString());
        }
        // Without an activity to follow, the new one starts where the
        // schedule does (a schedule without a start: at its data date).
        start = schedule->storedProjectStart();
        if (start.is_special())
            start = storepoint->dataDate;
    }
    // The formed identifier may be taken (rows shown in another order than
    // their identifiers): the next free one is used instead.
    id = freeIdentifier(*storepoint, *schedule, id);

    const schedule::BaseUnit unit = project() ? project()->baseUnit() : schedule->baseUnit();
    Activity values(id, unit);
    values.setDuration({1, unit});
    values.setRemainingDuration({1, unit});
    {
        ActivityTimeEditor editor(&values, schedule->getDefaultCalendar());
        editor.setCurrentStart(start, ActivityTimeEditor::KeepDuration);
    }

    auto* create = new ActivityCreateCommand(values, document, this);
    const bool network = getViewType() == 1;
    if (focus)
        create->setCodeValues(schedule->codeValuesOf(focus));
    if (network) {
        const auto& lines = networkLines();
        const auto line = focus ? lines.find(focus->getId()) : lines.end();
        create->setNetworkLine(line != lines.end() ? line->second : maxNetworkLine() + 1);
    }
    if (!commands->Submit(create, true) || !schedule->hasActivity(id)) {
        endBatchUpdate();
        return;
    }
    const Activity* stored = schedule->findActivity(id);

    if (network && focus && schedule->findActivityIterator(focus) != schedule->activitiesEnd()) {
        Relationship link(const_cast<Activity*>(focus), const_cast<Activity*>(stored));
        link.setType(Relationship::FinishToStart);
        link.setLag({0, schedule::Day});
        commands->Submit(new RelationshipCreateCommand({link}, this, true), true);
    }

    selection_->clear();
    selection_->select(stored);
    document->Modify(true);
    endBatchUpdate();
}

bool ProjectView::insertActivity(const ActivityInsertRequest& request)
{
    LayoutData* layout = activeLayout();
    Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    wxDocument* document = GetDocument();
    wxCommandProcessor* commands = document ? document->GetCommandProcessor() : nullptr;
    if (!schedule || !commands || !selection_)
        return false;
    // As above: the related activity as the panes' typing leaves it.
    if (!keepPaneTyping())
        return false;
    const Activity* related = request.related;
    if (related && schedule->findActivityIterator(related) == schedule->activitiesEnd())
        related = nullptr;

    beginBatchUpdate();
    wxString id;
    if (related) {
        id = storepoint->nextActivityId(related->getId());
    } else {
        const Organization* organization = getOrganization();
        const std::vector<const Activity*> rows =
            organization ? organization->getActivities() : std::vector<const Activity*>();
        if (!rows.empty()) {
            const Activity* last = rows.back();
            id = wxString::Format(
                "%s%lu", last->getIdPrefix(),
                static_cast<unsigned long>(last->getIdNumber()) + storepoint->idIncrement());
        } else {
            id = storepoint->nextActivityId(wxString());
        }
    }
    id = freeIdentifier(*storepoint, *schedule, id);

    boost::posix_time::ptime start = request.start;
    if (start.is_special() && related)
        start = request.fromRelatedFinish ? related->currentFinish() : related->currentStart();
    if (start.is_special())
        start = storepoint->dataDate.is_special() ? schedule->storedProjectStart()
                                                  : storepoint->dataDate;

    const schedule::BaseUnit unit = project() ? project()->baseUnit() : schedule->baseUnit();
    Activity values(id, unit);
    schedule::BaseSpan duration = request.duration;
    if (duration.unit == schedule::Day && duration.count == 1)
        duration = {1, unit};
    if (duration.count == 0)
        values.setType(Activity::StartMilestone);
    {
        ActivityTimeEditor editor(&values, schedule->getDefaultCalendar());
        if (!start.is_special() && values.isNotStarted())
            editor.setCurrentStart(start, ActivityTimeEditor::KeepDuration);
        editor.setDuration(duration, ActivityTimeEditor::KeepStart);
        editor.setRemainingDuration(duration);
    }

    std::vector<IndirectRelationship> links;
    const schedule::BaseSpan noLag{0, schedule::Day};
    if (related)
        links.push_back(
            request.follows
                ? IndirectRelationship(Relationship::FinishToStart, related->getId(), id, noLag)
                : IndirectRelationship(Relationship::FinishToStart, id, related->getId(), noLag));
    if (request.second && request.second != related)
        links.push_back(request.secondAfter
                            ? IndirectRelationship(Relationship::FinishToStart, id,
                                                   request.second->getId(), noLag)
                            : IndirectRelationship(Relationship::FinishToStart,
                                                   request.second->getId(), id, noLag));

    auto* create = new CreateRelatedActivityCommand(values, links, this);
    if (related)
        create->setCodeValues(schedule->codeValuesOf(related));
    int32_t line = request.line;
    if (line < 0) {
        const auto& lines = networkLines();
        const auto found = related ? lines.find(related->getId()) : lines.end();
        if (found != lines.end())
            line = found->second;
        // The request says whether an unrelated activity wants a line of
        // its own: only the network view has lines to open, and one added
        // in the bar chart would otherwise leave an empty line behind.
        else if (related || request.newLine)
            line = maxNetworkLine() + 1;
    }
    create->setNetworkLine(line);
    if (!commands->Submit(create, true) || !schedule->hasActivity(id)) {
        endBatchUpdate();
        return false;
    }
    selection_->clear();
    selection_->select(schedule->findActivity(id));
    document->Modify(true);
    endBatchUpdate();
    return true;
}
