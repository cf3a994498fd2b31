/*
 * Moves two things together between a before and an after state: the project's filter library and
 * one layout's applied filters. The first Do captures the before state and remembers the layout;
 * after that Do and Undo both go through apply, which differs only in the values it is handed.
 */
#include "command/filterscommand.h"

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "project/projectdata.h"

FiltersCommand::FiltersCommand(CommandView* view, const std::vector<ActivityFilter>& filters,
                               const AppliedFilters& applied)
    : wxCommand(true, "Filters"), view_(view), filtersAfter_(filters), appliedAfter_(applied)
{
}

bool FiltersCommand::Do()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project)
        return false;
    // An empty appliedBefore_ marks the first Do, so a redo skips the capture and keeps the
    // original values for Undo.
    if (!appliedBefore_) {
        // What stands before is read as the step is first done, after the
        // history has applied the panes' typing.
        const std::shared_ptr<LayoutData> layout = project->getActiveLayout();
        if (!layout)
            return false;
        layout_ = layout;
        filtersBefore_ = project->filters();
        appliedBefore_ = layout->appliedFilters();
    }
    return apply(filtersAfter_, appliedAfter_);
}

bool FiltersCommand::Undo()
{
    return appliedBefore_ && apply(filtersBefore_, *appliedBefore_);
}

bool FiltersCommand::apply(const std::vector<ActivityFilter>& filters,
                           const AppliedFilters& applied)
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    const std::shared_ptr<LayoutData> layout = layout_.lock();
    // Both targets are checked before either is written, so a failure leaves neither half changed.
    if (!project || !layout)
        return false;
    layout->setAppliedFilters(applied);
    project->setFilters(filters);
    announceChange(view_, UpdateMask::RowsChanged);
    return true;
}
