// A name typed in place into a row of wx's list control belongs to that row,
// whatever happens to the rows before the typing ends. The control's editor
// knows its row only by its place, which a new order or rows made anew give
// to another row; so the row is known here by its item data, taken as the
// editor opens. A name a window refuses comes back in an editor over its
// own row, as typed, for the user to mend, once the closing editor has gone
// (an end-edit handler cannot open one itself); until then the list counts
// as edited, so that a button pressed meanwhile waits for the name.
#pragma once

#include <functional>

#include <wx/defs.h>
#include <wx/string.h>

class wxListCtrl;
class wxWindow;

// Runs `then` now, unless the user has left the window `window` lies in
// for another program's window: then once the window is active again (an
// editor opened, or the keys given, in a window the user has left would
// take the desktop's focus back to it). Nothing when `window` is gone by
// then. The windows left are known from the first call of
// watchWindowsLeft (made by each list bound here and each tree-list editor
// as it opens) on.
void whenWindowActive(wxWindow& window, std::function<void()> then);
void watchWindowsLeft();

// From now on each edit of a label of `list` is bound to its row's item
// data as it opens; for as long as the list lives.
void bindLabelEditsToRows(wxListCtrl& list);

// The item data of the row whose label is being edited, or was as the last
// edit ended (read it in the end-edit handler); 0 before any.
wxUIntPtr editedRowData(const wxListCtrl& list);

// The row of `list` whose item data is `data`; -1 when none has it.
long rowOfData(const wxListCtrl& list, wxUIntPtr data);

// Opens the editor again over the row whose item data is `data`, holding
// `text`, once the editor that is closing has gone: nothing when the row
// is gone by then, or the list is no longer shown.
void reopenLabelEdit(wxListCtrl& list, wxUIntPtr data, const wxString& text);

// Whether an editor is open over a label of `list`, or is to open again.
bool labelEditOpen(const wxListCtrl& list);

// Closes the open editor as Enter does, or as Escape does when `cancelled`
// (which also drops an editor that was to open again); whether one was open
// or to open.
bool endLabelEdit(wxListCtrl& list, bool cancelled);
