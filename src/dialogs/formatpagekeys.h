// The Format window's pages keep their command events to themselves, and
// that stops the keys a dialog reacts to on their way up as well: Escape
// would never reach the window while the focus is inside a page, and Enter
// never the default button while a list that has no use for it holds the
// focus. These put the window's keys back within the user's reach.
#pragma once

class wxWindow;

// Hands the key presses that reach `page` on to its parent, as they would
// travel without the page's block: the window's Escape and Enter work from
// every control inside it. Command events stay blocked.
void passWindowKeysOn(wxWindow& page);

// Enter on `control` (a read-only list or grid, for which Enter means
// nothing) presses the default button of its top-level window instead of
// moving in the list.
void enterPressesDefault(wxWindow& control);

// Has the toolkit walk Tab through the controls under `root` anew: the
// order it keeps leaves out what was hidden when it was made, so a page
// that shows controls later calls this after showing them.
void renewTabOrder(wxWindow& root);
