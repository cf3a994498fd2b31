// What the dialog walk asks of the toolkit: where GTK really holds the keys
// in a dialog (and whether the list holding them has a current row), the
// dialog's buttons, and a menu item reached with the keyboard (F10, the
// arrow keys, Return) as a user reaches it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

typedef struct _GtkWidget GtkWidget;
class RowPanel;
class wxAnyButton;
class wxBookCtrlBase;
class wxDialog;
class wxMenuBar;
class wxWindow;

namespace dialogwalk {

std::string text(const wxString& text);

// A key pressed and released as the keyboard sends it; the caller waits for
// what it does.
void send(int key, int modifiers = 0);

// Handles events until `done` answers true or `timeoutMs` has passed; false
// on the timeout. It runs the toolkit's loop itself (qvtest::waitUntil): a
// window the toolkit runs in a loop of its own (a message box, the page
// setup) shows while the framework may still be yielding further up, where
// the framework's yield would do nothing.
[[nodiscard]] bool waitFor(const std::function<bool()>& done, int timeoutMs = 15000);

// Whether the window manager has given `top` the keyboard.
bool isActive(wxWindow& top);
// Whether the toolkit window `top` is shown, active and holds the X
// server's input focus, so that the next key reaches it: the toolkit may
// call a window active a moment before the server sends it the keys.
bool isKeyboardOn(GtkWidget* top);
// Waits until isKeyboardOn(top). A window the window manager has not
// activated after a while is brought to the front with a fresh time of the
// X server (one without a time can be refused as stealing the focus), as
// the fixture raises every window it waits for.
[[nodiscard]] bool waitForKeyboard(GtkWidget* top, int timeoutMs = 10000);
// The title and kind of the active window, "none" without one.
std::string activeTitle();
// A shown toolkit window that belongs to no window of the framework (one
// the toolkit makes for itself, as the printer's dialog), the active one
// when there are several; null when there is none.
GtkWidget* foreignWindow();

// Handles events until what is pending now, and what that posts in turn,
// has run: a handler's CallAfter, a window it asks to show.
void drain();

// The shown top-level windows.
std::set<wxWindow*> shownTops();

// Empty when `dialog` is the active window and GTK's focus widget in it is
// a visible, enabled control of the dialog, with a current row when that
// control is (part of) a list with rows; otherwise what is wrong and where
// the keys are.
std::string keysProblem(wxDialog& dialog);
// The same once the keys had a moment to settle (a handler may hand them
// on after the toolkit's own moves): waits for no problem, and answers the
// one left.
[[nodiscard]] std::string waitForKeys(wxDialog& dialog);

// The lists of `window` the keys can reach: the desktop's own (a tree view
// or list box that can take the focus: the toolkit's list boxes and check
// lists), the lists the framework and the program draw themselves (a list
// control, a tree-list, a grid) and the panels of rows (RowPanel: rows made
// of controls, known by the window holding them); shown and enabled, in
// window order.
std::vector<wxWindow*> keyListsOf(wxWindow& window);

// The panel of rows whose rows `window` holds; null when it holds none.
RowPanel* rowPanelOf(wxWindow& window);

// The list (of any kind keyListsOf finds) that `keys`, a control of
// `dialog`, is or lies in; null when none.
wxWindow* listHolding(wxWindow& keys, wxDialog& dialog);

// A list's rows as its toolkit tells them: how many, the chosen one (the
// first chosen; a grid's selection) and the ringed one the keys go on from
// (a grid's cursor; the row of a panel of rows whose control holds the
// keys), -1 for none.
struct ListRows {
    int count = 0;
    int chosen = -1;
    int current = -1;
};
ListRows listRowsOf(wxWindow& keys);
// The row Down goes to from `row` (the last row stays), and the row Up goes
// to (the first row stays).
int rowBelow(wxWindow& keys, int row);
int rowAbove(wxWindow& keys, int row);
// Whether the list is a panel of rows, made of controls: reaching a row of
// it by Tab chooses that row.
bool listOfControls(wxWindow& keys);
// Whether the control holding the keys uses Up and Down itself, as GTK
// shows it (a combo box, a spin button, a text view, a radio button, a
// range, a list): there the arrows are no move between rows.
bool keysTakeArrows();
// The list's kind and name for a failure.
std::string listTitle(wxWindow& keys);

// Where the columns of `list` (a grid, a list control showing columns, a
// tree-list, a field list) do not show whole as the list shows them now:
// together they reach past the width the list shows its rows in, or a
// column is narrower than its title or than a text of its cells. Empty when
// every column shows whole, or the list has no columns.
std::string cutColumns(wxWindow& list);

// The in-place editor of a list (a field over one of its rows) when it
// holds the keys in `dialog`; null otherwise. The controls of a panel of
// rows are its rows, no editors.
wxWindow* inPlaceEditor(wxDialog& dialog);

// The dialog's buttons in the order of its windows, the order Tab takes,
// each with a key that tells it apart from the others also in the dialog
// opened anew: its class, label and tip and how many such came before.
std::vector<std::pair<wxAnyButton*, std::string>> buttonsOf(wxWindow& dialog);
// A button's name in a failure: its label, or what else tells it apart.
std::string labelOf(wxAnyButton& button);

// The pages of the dialog's notebooks: those shown (the page each shown
// notebook shows, by its title), and those not shown (with their notebook
// and index) of the notebooks on the screen.
std::vector<std::pair<wxBookCtrlBase*, std::string>> shownPages(wxWindow& dialog);
std::vector<std::pair<wxBookCtrlBase*, std::pair<std::size_t, std::string>>> unshownPages(
    wxWindow& dialog);
// Shows the notebook's page `page` as a keyboard user does: Tab to its
// tabs, then the arrow keys along them. False, with why, when it cannot.
bool turnPage(wxBookCtrlBase& book, std::size_t page, wxWindow& top, std::string& why);

// Tab until the keys are on `target` in `top` (`inside`: or on a window
// inside it, as a list's rows): false, with why, when the keys come round
// again or stay where they are without reaching it.
bool tabTo(wxWindow& target, wxWindow& top, std::string& why, bool inside = false);

// Chooses the menu bar's item `id` from the keyboard: F10 opens the bar,
// Right goes along it, Down down a menu and Right into a submenu, each
// step waiting until the toolkit has moved to the next item; then Return.
// Disabled when the open menu shows the item (or a submenu on its way)
// disabled; Failed, with why, when a step does not get there. The menus
// are closed again unless the item was chosen.
enum class Choice { Chosen, Disabled, Failed };
Choice chooseWithKeys(wxMenuBar& bar, int id, std::string& why);

// Keeps the whole screen as <artifact folder>/<name>.png: a failure with no
// window of ours to show (a window of the desktop's, or none active).
void saveScreenPicture(const std::string& name);

// `text` as a file name: lower-case letters, digits and dashes.
std::string slug(const std::string& text);

}  // namespace dialogwalk
