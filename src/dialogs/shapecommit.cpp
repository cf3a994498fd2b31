/*
 * Wraps a project change in a ProjectShapeCommand, together with a closure that redraws the view,
 * and submits it to the document's command processor. The closure is built for one of two kinds of
 * refresh and handed to the command, so it must not rely on anything local to submitShapeChange.
 */
#include "dialogs/shapecommit.h"

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/weakref.h>

#include "chart/schedulevisualizer.h"
#include "command/projectviewupdatehints.h"
#include "view/projectview.h"

namespace {

// Re-organise both organizations, refresh the table, panels and chart.
constexpr int kLayoutChanged = UpdateMask::RowsUnchanged | UpdateMask::ReorganizeBoth;

std::function<void()> refresherOf(ProjectView& view, ShapeRefresh refresh)
{
    // A weak reference turns null when the view is destroyed, so a late call returns at once
    // instead of using a dangling pointer.
    wxWeakRef<ProjectView> weak(&view);
    return [weak, refresh]() {
        if (!weak)
            return;
        ProjectView& v = *weak;
        if (refresh == ShapeRefresh::Storepoints) {
            if (ScheduleVisualizer* visualizer = v.getVisualizer()) {
                visualizer->resetOrigin();
                visualizer->clearCaches();
            }
            v.updateViews(UpdateMask::RowsChanged);
            return;
        }
        // Begin and end must stay paired; an early return added between them would leave the batch
        // open.
        v.beginBatchUpdate();
        if (ScheduleVisualizer* visualizer = v.getVisualizer()) {
            visualizer->resetOrigin();
            visualizer->clearCaches();
        }
        v.applyLayoutView();
        v.refreshActivityCodes(true);
        v.updateViews(kLayoutChanged);
        v.endBatchUpdate();
    };
}

}  // namespace

bool submitShapeChange(ProjectView& view, const wxString& name, ProjectShapeCommand::Change change,
                       ShapeRefresh refresh)
{
    wxDocument* document = view.GetDocument();
    wxCommandProcessor* history = document ? document->GetCommandProcessor() : nullptr;
    if (!history)
        return false;
    return history->Submit(
        new ProjectShapeCommand(&view, name, std::move(change), refresherOf(view, refresh)));
}
