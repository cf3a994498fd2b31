// Text a field of a dialog refuses (a number field that holds no number of
// its range, a date field that holds no date) under one rule for every
// dialog:
// - Moving the keys refuses nothing. Tab, Shift+Tab or a click take the
//   keys wherever they go, and the field keeps its text as typed, marked
//   as refused (its text red) once the keys have left it. The mark goes
//   once the text typed into it stands. While the keys are away, nothing
//   the window does puts other text in its place (a page reloaded by a
//   change of another field).
// - A control of the dialog that acts (a button, a check box, a radio
//   button, a choice, a list or a grid and their column titles, a month
//   view, a spin field's arrows; a window that answers the mouse itself
//   asks fieldsLetGo as it is pressed, or has its presses held by the rule
//   (holdPressesOn)) first refuses the text: the user is
//   told why, the control's change is put back and it does nothing else,
//   the keys back in the field.
// - Cancel, Help and Close go on whatever the fields hold.
// - What the user puts into a field without typing (an item of its context
//   menu: Paste, Delete, Insert Emoji; the middle button; a drop) is the
//   user's as typing is: it stands, shown refused at once when it is
//   refused. A change the program makes (a page reloaded, a list filled
//   anew, a row chosen by the window) is never taken for the user's.
// So a keyboard user reaches Cancel by Tab as by the mouse, and no typed
// text is ever replaced without a word. A field's own change as the keys
// leave it, or a day chosen on a date field's calendar, is the keys moving
// and goes on.
// Each kind of field watches its own fields (dialogs/numberfields.h,
// editor/datefield.h); the rule is kept here, for all of them. A window
// that is no dialog keeps to it once it asks to (keepFieldRuleIn).
#pragma once

#include <functional>

class wxTopLevelWindow;
class wxWindow;

// Whether `button` goes on whatever the fields of its window hold: Cancel,
// Help and Close (a print preview's Close among them).
bool leavesFieldsAlone(const wxWindow& button);

// The ways a field refuses its text, in the order they are asked.
enum RefusalKind : int { NumberRefusal, NoDateRefusal, OutsideYearsRefusal };

// One way a field refuses its text.
struct FieldRefusal {
    // Whether the field's text is refused now.
    std::function<bool()> refuses;
    // Tells the user why, the field's page brought forward and the keys in
    // the field.
    std::function<void()> tell;
};

// From now on the fields of `window`, a top-level window that is no dialog
// (a print preview), keep to the rule as a dialog's do; for as long as the
// window lives.
void keepFieldRuleIn(wxTopLevelWindow& window);

// From now on a press of the left button on `area`, a window of a dialog that
// answers the mouse itself (a list of rows chosen by a click on a row's
// band), or on a window within it, is a control that acts: while a field
// of the dialog refuses its text, the press goes no further, the field is
// told and takes the keys back. A press on a field within the area that
// takes typing is the keys moving, and goes on. For as long as the area
// lives.
void holdPressesOn(wxWindow& area);

// From now on `field`, a field of a dialog, keeps to the rule: `entry` is
// the toolkit entry its text is typed into (the field itself, or a date
// field's text). A field may refuse its text in more than one way: each
// `kind` is watched once, a later call for it replacing the earlier. The
// watch ends as the field goes; fields of other windows are left alone.
void watchRefusedText(wxWindow& field, wxWindow& entry, int kind, FieldRefusal refusal);

// Before `control` acts: true when no field of its dialog refuses its
// text (or it is no control of a dialog); otherwise the first field that
// does, in the order of the window, is told, and false.
bool fieldsLetGo(wxWindow& control);

// Whether `field` could be typed into once the pages of the book controls
// round it were brought forward: it is enabled, and whatever hides it is
// a page that is not the one shown.
bool onAPage(const wxWindow& field);

// Brings forward the pages of the book controls round `field` that hold it.
void bringPagesForward(wxWindow& field);
