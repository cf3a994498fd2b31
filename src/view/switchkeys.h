// Where the keys are when a project window switches what it shows (the
// view type, a drawing tool of the toolbar). The switch clears the
// selection, and so empties the activity's panes and the Text Editor: keys
// left in one of them would do nothing there. And the toolkit brings a
// floating pane forward as it moves the keys within it, over the window the
// user works in.
#pragma once

class ProjectView;

// Whether the user works in `view`'s project window: it, or one of its
// panes floating as a window of its own, is the active window.
bool userWorksIn(ProjectView& view);

// Whether a pane of `view` holds keys of no use there: on no control, on
// one hidden or disabled, or in the Text Editor with no text to edit.
bool keysLeftOfNoUse(ProjectView& view);

// Puts the project window in front of the floating panes of `view`, as the
// active window.
void bringProjectWindowForward(ProjectView& view);
