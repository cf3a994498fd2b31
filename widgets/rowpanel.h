// Panels of rows: lists whose rows are made of controls (buttons, check
// boxes, fields), one row chosen at a time. The keys stand on one row's
// control; that row is the ringed one, the row the keys go on from. A window
// that gives a row's control the keys as it opens chooses no row for the
// user, and the first Up or Down then chooses the ringed row rather than the
// row the toolkit would move the keys to.
//
// A window that is such a panel derives from RowPanel, so that whoever walks
// a window's controls (the program's own gates, its tests) finds its rows.
#pragma once

class wxWindow;

class RowPanel {
public:
    virtual ~RowPanel() = default;

    // The window holding the rows' controls.
    virtual wxWindow& rowsWindow() = 0;
    virtual int countRows() const = 0;
    // The chosen row; -1 when none is.
    virtual int chosenRow() const = 0;
    // The row whose control `window` is, or lies in; -1 for none.
    virtual int rowHolding(const wxWindow* window) const = 0;
    // Chooses `row` as the user's key on it does.
    virtual void chooseRowFromKeys(int row) = 0;

protected:
    RowPanel() = default;
    RowPanel(const RowPanel&) = default;
    RowPanel& operator=(const RowPanel&) = default;
};

// Whether the control uses Up and Down itself (a choice, a spin field, a
// text of several lines, a radio button, a slider, a list): there the
// arrows are the control's, not a move between rows.
bool takesArrowKeys(const wxWindow& control);

// From now on, with no row of `rows` chosen, the first Up or Down on a row's
// control that leaves the arrows to its window chooses that row and keeps
// the keys where they are. Called once the rows window exists.
void chooseRingedRowFirst(RowPanel& rows);
