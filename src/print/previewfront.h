// Bringing a preview's window to the front with the keys on its page.
#pragma once

class wxTopLevelWindow;
class wxWindow;

// Raises `frame` and gives `page` the keys, whatever window was active
// before: a report's preview or a dialog that has just closed, the toolkit's
// print dialog, another project's window. The desktop may leave a window
// shown as another one goes behind the window it activates then, or with
// the keys nowhere; so the frame is raised and its page given the keys now,
// once the toolkit has finished its own moves, and again every little while
// until the frame is active with the keys on its page. After two seconds it
// is left as it is, so that a user who has gone to another window meanwhile
// stays there; a click or a key in the frame ends it at once, the keys left
// where the user put them. What keeps count goes with the frame.
void bringPreviewForward(wxTopLevelWindow& frame, wxWindow* page);
