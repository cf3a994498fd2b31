// How the storepoint and layout windows change the project: each action is
// one step of the project's history (ProjectShapeCommand), made after the
// history has applied what the panes hold typed, and redrawn as the views
// need after a storepoint or a layout is switched.
#pragma once

#include <wx/string.h>

#include "command/projectshapecommand.h"

class ProjectView;

// What the views redo after the step (and its undo and redo).
enum class ShapeRefresh {
    // The storepoint shown may have changed: the chart's time origin is
    // taken again from it, and the rows are made again.
    Storepoints,
    // The active layout may have changed: the view takes over its settings
    // (view type, resource graph, codes) and both organizations are made
    // again.
    Layouts,
};

// Submits `change` as one step named `name`. True when it was done; false
// when the history's gate held it back (the user told why) or it changed
// nothing.
bool submitShapeChange(ProjectView& view, const wxString& name, ProjectShapeCommand::Change change,
                       ShapeRefresh refresh);
