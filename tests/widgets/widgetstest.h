// What the widget tests share: pumping events, synthetic mouse and key
// events delivered as the toolkit delivers them, a recorder of the tree's
// events, and a tree-list in a frame.
#pragma once

#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/listbase.h>
#include <wx/treebase.h>

#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace wtest {

// Delivers pending and idle events (layout, pending deletions, CallAfter).
void pump();

// Modifier keys of a synthetic event.
enum Mods { None = 0, Shift = 1, Control = 2 };

// A mouse event of `type` at `pos` (client coordinates of `window`), with the
// button state the type implies, processed by the window's handlers.
bool mouse(wxWindow* window, wxEventType type, const wxPoint& pos, int mods = None,
           bool leftIsDown = false);
// A left press and release at `pos`.
void click(wxWindow* window, const wxPoint& pos, int mods = None);

// A character event as the window receives it after the key went through.
bool charKey(wxWindow* window, int keyCode, int mods = None);
// A key typed into the focused `window` the way the toolkit dispatches it:
// first a char hook, which travels up to the dialog, then key down and char
// unless a handler took it. True when some handler took it.
bool typeKey(wxWindow* window, int keyCode);

// Saves what the screen shows of `window` under build/test-artifacts and
// returns the number of colours in it (up to 64).
std::size_t screenshot(wxWindow* window, const std::string& name);
// The same for a tree-list, drawn by its own painting code into a picture,
// so that no other window on the shared display can get in the way.
std::size_t screenshot(TreeListCtrl* tree, const std::string& name);

struct Recorded {
    wxEventType type;
    wxTreeItemId item;
    wxTreeItemId oldItem;
    int number;
    wxString label;
    bool cancelled;
};

// Records every tree and header event the control sends; the label of a
// delete event is the deleted row's text.
class TreeRecorder {
public:
    // Made after the tree and gone before it.
    explicit TreeRecorder(TreeListCtrl* tree);
    ~TreeRecorder();
    TreeRecorder(const TreeRecorder&) = delete;
    TreeRecorder& operator=(const TreeRecorder&) = delete;
    std::vector<Recorded> events;
    std::vector<wxEventType> types() const;
    size_t count(wxEventType type) const;
    void clear() { events.clear(); }

private:
    void onTree(wxTreeEvent& event);
    void onList(wxListEvent& event);
    TreeListCtrl* tree_;
};

// A shown frame holding one tree-list with three columns ("Code" editable,
// "Name", "Size" right-aligned).
struct TreeFrame {
    explicit TreeFrame(long style = wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT, bool columns = true);
    ~TreeFrame();
    TreeFrame(const TreeFrame&) = delete;
    TreeFrame& operator=(const TreeFrame&) = delete;

    TreeListMainWindow* rows() const { return tree->GetMainWindow(); }
    // Adds rows: a text for each column, in the given parent.
    wxTreeItemId add(const wxTreeItemId& parent, const wxString& code,
                     const wxString& name = wxString(), const wxString& size = wxString());
    // Lays the rows out now, as the next idle time would.
    void layout();
    // A point on the row's main-column label, and the middle of its cell in
    // another column, in the rows' window's client coordinates.
    wxPoint labelPoint(const wxTreeItemId& item);
    wxPoint cellPoint(const wxTreeItemId& item, int column);

    wxFrame* frame;
    TreeListCtrl* tree;
    wxTreeItemId root;
};

}  // namespace wtest
