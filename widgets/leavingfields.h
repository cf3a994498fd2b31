// When text a field of a window refuses (a number field that holds no
// number, a date field that holds no date) is told about as the keys leave
// the field. One rule for every such field: the user is told once the keys
// have arrived in another field of the window that takes typing (a text,
// number or date field), where the next typing would go, and the keys then
// go back to the field. Leaving for a control that takes no typing (a
// button, a choice, a radio button, a list) tells nothing: the text stays
// as typed, and the window's buttons refuse it as they are pressed, all
// but those that leave the fields alone (Cancel, Help, Close), which go
// on. So a keyboard user reaches Cancel by Tab as by the mouse.
#pragma once

class wxWindow;

// Whether `button` goes on whatever the fields of its window hold.
bool leavesFieldsAlone(const wxWindow& button);

// Asked once the keys have left `field` and the toolkit has put them
// elsewhere: whether the field's refusal is to be told now. False when the
// keys are back in the field, went to another window or to nothing, or
// are on a control of the field's window that takes no typing.
bool refuseAsKeysLeft(const wxWindow& field);
