/*
 * Runs a change on a project once and from then on moves the project between two stored shapes.
 * The first Do takes a shape, runs the change and takes a second shape; a later Do restores the
 * second, and Undo restores the first. Each success ends in refresh, which brings the views up to
 * date.
 */
#include "command/projectshapecommand.h"

#include <wx/docview.h>

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "project/projectdata.h"

ProjectShapeCommand::ProjectShapeCommand(CommandView* view, const wxString& name, Change change,
                                         std::function<void()> refreshView)
    : wxCommand(true, name), view_(view), change_(std::move(change)),
      refreshView_(std::move(refreshView))
{
}

bool ProjectShapeCommand::Do()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project)
        return false;
    if (after_) {
        after_->restore(*project);
    } else {
        before_ = ProjectShape::of(*project);
        if (change_)
            change_(*project);
        // The change never runs twice: Redo works from after_, and dropping the function releases
        // whatever it captured.
        change_ = nullptr;
        ProjectShape after = ProjectShape::of(*project);
        if (after == *before_)
            return false;
        after_ = std::move(after);
    }
    refresh();
    return true;
}

bool ProjectShapeCommand::Undo()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project || !before_)
        return false;
    before_->restore(*project);
    refresh();
    return true;
}

void ProjectShapeCommand::refresh() const
{
    if (refreshView_) {
        if (wxDocument* document = view_ ? view_->commandDocument() : nullptr)
            document->Modify(true);
        refreshView_();
    } else {
        announceChange(view_, UpdateMask::RowsChanged);
    }
}
