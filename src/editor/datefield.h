// What every drop-down date picker of the program shares: the keys of its
// pop-up calendar, and reading a typed date safely.
//
// A picker's text can be typed into, and while a date is typed it passes
// through dates of the years 2, 20 and 202 ("06/02/2", ...), each of which
// the picker reports as a change. Such a date is not one a schedule can
// hold; the date library refuses to represent most of them at all. So a date
// is read only through scheduleDayOf, which answers nothing for those, and a
// window refuses it once the user is no longer typing (typingInto).
//
// Text that is no date at all ("02/30/2025", "13/45/2025", an empty field)
// the picker would silently replace by the last date it held once the
// focus leaves it, and a window would act on that date. So every picker
// given its keys by installPopupKeys keeps such text as typed, and refuses
// Enter and the window's buttons (all but Cancel and Help; in a dialog,
// every control that acts: widgets/leavingfields.h) while it stands, the
// user told why and the keys back in the field. In a dialog moving the
// keys tells nothing; in the activity editor, which has no such controls,
// the keys leaving for another field tell it.
#pragma once

#include <functional>
#include <optional>

#include <wx/datetime.h>
#include <wx/string.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

class wxDateTime;
class wxDatePickerCtrl;
class wxTextCtrl;
class wxWindow;

// While the picker's calendar is popped up, Left and Right move the chosen
// day by one, Up and Down by a week, Escape closes the calendar alone (not
// the window around it) and Return closes it keeping the day. A moved day
// is reported as a date change, as a click on it is. It also keeps text
// that is no date from being replaced or acted on (see above).
void installPopupKeys(wxDatePickerCtrl& picker);

// The date the picker's text reads as, read whole in the picker's own
// format; where the picker writes two-digit years, a four-digit year typed
// is read too. Nothing for text that is no date, an empty one included.
std::optional<wxDateTime> typedDateOf(const wxDatePickerCtrl& picker);

// The message that refuses text that is no date.
wxString noDateMessage();

// The picker's refusals of text that is no date say `reason` instead of
// that message: a window whose other ways of refusing name the field says
// the same whichever way the keys take.
void tellNoDateAs(wxDatePickerCtrl& picker, std::function<wxString()> reason);

// Before a window acts on the picker's date: true when its text reads as a
// date (the picker then holds that date), or when the picker is hidden or
// disabled; otherwise the user is told, the keys go to the field, and
// false.
bool acceptTypedDate(wxDatePickerCtrl& picker);

// The text field a date picker (or any window) holds, or null.
wxTextCtrl* textFieldOf(wxWindow& window);

// Runs `done` once the keyboard focus has left the picker's text, after the
// picker has read what was typed there. The picker reports no change when
// the date it read is already the one it holds, so a date left outside the
// years a schedule holds is refused from here.
void whenTypingEnds(wxDatePickerCtrl& picker, std::function<void()> done);

// The picker is set anew for something else (the activity editor loads
// another activity): readings of its text still pending (whenTypingEnds,
// a typed four-digit year) are of typing that is gone, and are dropped.
void dropTypingOf(wxDatePickerCtrl& picker);

// The user was told of the picker's text that is no date another way (the
// activity editor refused what it would have done with it): the keys
// leaving the picker do not tell it again.
void noDateTold(wxDatePickerCtrl& picker);

// Whether the picker's calendar is popped up.
bool popupShown(const wxDatePickerCtrl& picker);

// The day `t` names when it lies within the years a schedule holds;
// nothing for no date or one outside them.
std::optional<boost::gregorian::date> scheduleDayOf(const wxDateTime& t);

// Whether the keyboard focus is in the picker's text, so that the date it
// reports may be a step of the typing rather than the date meant.
bool typingInto(const wxDatePickerCtrl& picker);

// The message that refuses `t`, a date outside the years a schedule holds.
wxString outsideYearsMessage(const wxDateTime& t);

// Tells the user that `t` is refused, in a message box with `caption`; the
// message ends with `consequence` when it is given.
void refuseDateOutsideYears(const wxDateTime& t, const wxString& caption,
                            const wxString& consequence = wxString());

// In a dialog, the picker's text holding a date outside the years a
// schedule holds is refused by every control of the window that acts
// (widgets/leavingfields.h), the refusal captioned `caption`.
void refuseDatesOutsideYears(wxDatePickerCtrl& picker, const wxString& caption);

// Keeps a window's date picker to the years a schedule holds. The window
// asks it in the picker's date-changed handler and before it acts on the
// picker's date.
class ScheduleDateGuard {
public:
    // The picker's present date is the one it falls back to; `caption`
    // captions the refusal.
    ScheduleDateGuard(wxDatePickerCtrl& picker, const wxString& caption);

    // For a date the picker reports: true when a schedule holds it. A date
    // outside the years answers false; once it is no longer being typed the
    // user is told and the picker gets back its last date that was held.
    bool accept(const wxDateTime& t);
    // Before the window acts on the picker's date: true when a schedule
    // holds it; otherwise the user is told and false.
    bool check();
    // The picker's day, or nothing when a schedule does not hold it.
    std::optional<boost::gregorian::date> day() const;

private:
    wxDatePickerCtrl* picker_;
    wxString caption_;
    wxDateTime lastHeld_;
};
