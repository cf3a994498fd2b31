// Where the keyboard goes when the editor or the code selector is done
// with it.
#pragma once

class ProjectView;
class wxWindow;

// The window of the view that shows its activities and takes the keyboard
// back from the editor and the code selector: the activity table, or the
// chart where the table is not shown (the network view). Null when the
// view has neither.
wxWindow* activitiesWindow(ProjectView& view);

// Gives activitiesWindow the keyboard.
void focusActivities(ProjectView& view);
