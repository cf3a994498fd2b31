// The toolkit's spin fields under typing. Text typed into one stands as
// typed until the toolkit reads it: as the keyboard focus leaves the field,
// on its own Enter and on its arrows. It then puts a number of the field's
// range in place of whatever it read, text that is out of the range or no
// number at all included, and reports a change of the number. These let a
// window read the text first and decide when it is taken.
#pragma once

#include <functional>

class wxWindow;

// Whether `window` is one of the toolkit's spin fields (wxSpinCtrl,
// wxSpinCtrlDouble).
bool isSpinField(const wxWindow& window);

// Has `leaving` called each time the keyboard focus leaves the field, as
// it leaves, before the toolkit reads the text (wx tells of the focus
// going only afterwards). Once for each field: later calls change nothing.
void whenSpinFocusLeaves(wxWindow& spin, std::function<void()> leaving);

// Keeps the field's text as typed while the focus now leaves it: called
// from `leaving` above.
void keepSpinTextAsFocusLeaves(wxWindow& spin);

// Has `goesOn` asked before the field's arrows, its Up, Down and page
// keys or the mouse wheel over it act (the toolkit reads the text first,
// then steps the number): when it answers false they do nothing, text and
// number left as they are. Once for each field: later calls change nothing.
void whenSpinSteps(wxWindow& spin, std::function<bool()> goesOn);

// Has the toolkit read the field's text now, as it does when the focus
// leaves it; a change of its number is reported as the arrows report one.
void takeSpinText(wxWindow& spin);

// From now on the field tells whether the change of its number it reports
// comes from text typed into it, the toolkit reading the text (as the keys
// leave, on Enter, or before its arrows act on it), or from its arrows
// alone: changeIsTyped answers while the change is reported. For fields
// that read their text as the toolkit does by default (decimal numbers).
void watchTypedChanges(wxWindow& spin);
bool changeIsTyped(const wxWindow& spin);
