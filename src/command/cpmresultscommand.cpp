/*
 * Replaces the project's check results with those of a new run, and puts the former state back.
 * The first Do captures that state in before_, and Undo refuses until this has happened. Both mark
 * the document modified but send its views no update.
 */
#include "command/cpmresultscommand.h"

#include <wx/docview.h>

#include "command/commandview.h"
#include "project/projectdata.h"

bool operator==(const CPMResults& a, const CPMResults& b)
{
    return a.dateran == b.dateran && a.checkerPassed == b.checkerPassed &&
           a.parameters == b.parameters && a.openstart == b.openstart &&
           a.openfinish == b.openfinish && a.duration == b.duration && a.lag == b.lag &&
           a.totalfloat == b.totalfloat && a.freefloat == b.freefloat &&
           a.constraints == b.constraints && a.percentcritical == b.percentcritical;
}

CpmResultsCommand::CpmResultsCommand(CommandView* view, const CPMResults& results)
    : wxCommand(true, "Run ZAV Ivizozi"), view_(view), after_(results)
{
}

bool CpmResultsCommand::Do()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project)
        return false;
    // The outer optional says whether the capture was made, the inner one whether a record
    // existed. A redo skips this block, so the captured state stays that of before the first Do.
    if (!before_) {
        before_.emplace();
        if (project->hasCpmResults()) {
            if (project->cpmResults() == after_)
                return false;
            before_->emplace(project->cpmResults());
        }
    }
    project->setCpmResults(after_);
    if (wxDocument* document = view_->commandDocument())
        document->Modify(true);
    return true;
}

bool CpmResultsCommand::Undo()
{
    ProjectData* project = view_ ? view_->commandProject() : nullptr;
    if (!project || !before_)
        return false;
    if (*before_)
        project->setCpmResults(**before_);
    else
        project->clearCpmResults();
    if (wxDocument* document = view_->commandDocument())
        document->Modify(true);
    return true;
}
