// The number fields (the toolkit's spin fields, and the text fields a
// window names as holding a number) of every window of the program take
// what is typed into them once it is whole: when the keys leave the field,
// on Enter, and when a button of its window is pressed; a field on a page
// of the window that is not shown counts as well, its page brought forward
// when it is refused.
// Until then the text is a step of the typing and no value ("2" on the way
// to "2025"). Text that is then no whole number of the field's range stays
// as typed: the keys leaving it refuse nothing, and Enter, a button or any
// other control of its dialog that acts (a spin field's arrows among them)
// refuses it with a message, the keys back in the field; Cancel and Help
// go on whatever the fields hold (widgets/leavingfields.h).
#pragma once

#include <functional>

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

// From now on every number field of the program is watched so. Idempotent;
// the program's start calls it with the dialogs' hooks.
void installNumberFieldChecks();

// Whether the text of the number field `field` reads whole as a number of
// its range.
bool typedNumberFits(const wxWindow& field);

// What refuses `typed` in `field`: by default the field's range is named.
wxString numberRefusalOf(const wxWindow& field, const wxString& typed);

// Gives `field` a refusal of its own, in place of the one naming its range.
void describeNumberRefusal(wxWindow& field, std::function<wxString(const wxString& typed)> refusal);

// Makes the text field `field` a number field: its text stands once
// `fits` reads it whole as a value; other text is refused with `refusal`.
// The field's own handlers of the focus leaving see such text kept as
// typed and should leave it so. The refusal's caption is `caption`, or the
// window's title when it is empty.
void watchNumberText(wxTextCtrl& field, std::function<bool(const wxString& text)> fits,
                     std::function<wxString(const wxString& typed)> refusal,
                     const wxString& caption = wxString());
