// Where the keyboard really is, and where it goes when the editor or the
// code selector is done with it.
//
// wxWindow::FindFocus() answers what the toolkit last told wx, and that can
// be stale: while a dialog runs from inside a pop-up menu it still names
// the window the menu was opened on, and a combo box whose list was chosen
// from with the mouse holds the focus on its arrow button, which wx knows
// nothing of. The toolkit's own focus widget is where the next key goes.
#pragma once

class ProjectView;
class wxWindow;

// Whether the toolkit's keyboard focus within `window`'s top-level window
// lies in `window` or in one of the widgets it is made of.
bool holdsKeyboard(const wxWindow& window);

// The window of the view that shows its activities and takes the keyboard
// back from the editor and the code selector: the activity table, or the
// chart where the table is not shown (the network view). Null when the
// view has neither.
wxWindow* activitiesWindow(ProjectView& view);

// Gives activitiesWindow the keyboard.
void focusActivities(ProjectView& view);
