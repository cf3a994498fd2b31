/*
 * Sorts the key presses that reach a rows window: an Up or Down that would start from a row not
 * yet chosen chooses that row, and the rest go on to the toolkit.
 */
#include "widgets/rowpanel.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "widgets/spinfields.h"

bool takesArrowKeys(const wxWindow& control)
{
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(&control))
        return text->IsMultiLine();
    return dynamic_cast<const wxChoice*>(&control) || dynamic_cast<const wxComboBox*>(&control) ||
           dynamic_cast<const wxRadioButton*>(&control) ||
           dynamic_cast<const wxSlider*>(&control) || dynamic_cast<const wxListBox*>(&control) ||
           isSpinField(control);
}

void chooseRingedRowFirst(RowPanel& rows)
{
    // The handler outlives this call and holds a bare pointer, so the panel must live as long as
    // its rows window can get keys.
    RowPanel* panel = &rows;
    // On its way up from the control holding the keys, before the toolkit
    // moves them to the row below.
    rows.rowsWindow().Bind(wxEVT_CHAR_HOOK, [panel](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool upOrDown =
            key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN;
        const auto* keys = dynamic_cast<const wxWindow*>(event.GetEventObject());
        // With nothing chosen, Down in row 2 gives 2; once chosenRow() answers 2, the next Down
        // gives -1 and moves on as usual.
        const int row = keys && upOrDown && !event.HasAnyModifiers() && panel->chosenRow() < 0
                            ? panel->rowHolding(keys)
                            : -1;
        // A null `keys` has already made `row` -1, so the test order guards the dereference.
        if (row < 0 || takesArrowKeys(*keys)) {
            event.Skip();
            return;
        }
        // Without Skip the key ends here, so the focus stays put.
        panel->chooseRowFromKeys(row);
    });
}
