#include "editor/datefield.h"

#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include "base/notifier.h"
#include "calendar/scheduleyears.h"
#include "widgets/focusreturn.h"

namespace {

wxComboCtrl* comboOf(const wxDatePickerCtrl& picker)
{
    for (wxWindow* child : picker.GetChildren())
        if (auto* combo = dynamic_cast<wxComboCtrl*>(child))
            return combo;
    return nullptr;
}

// The picker's date moved by `days`, within its range, reported as the
// calendar reports a day chosen on it.
void moveDay(wxDatePickerCtrl& picker, int days)
{
    const wxDateTime from = picker.GetValue();
    if (!from.IsValid())
        return;
    const wxDateTime to = from + wxDateSpan::Days(days);
    wxDateTime lowest, highest;
    picker.GetRange(&lowest, &highest);
    if ((lowest.IsValid() && to.IsEarlierThan(lowest)) ||
        (highest.IsValid() && to.IsLaterThan(highest)))
        return;
    picker.SetValue(to);
    wxDateEvent changed(&picker, to, wxEVT_DATE_CHANGED);
    picker.GetEventHandler()->ProcessEvent(changed);
}

// The keys reach the picker's text field while the calendar is up: the
// calendar of this toolkit is a window of its own that never takes the
// keyboard. A key handled here goes no further, so neither the text field
// nor the dialog's Escape and default button see it.
void onPopupKey(wxDatePickerCtrl& picker, wxKeyEvent& event)
{
    wxComboCtrl* combo = comboOf(picker);
    if (!combo || !combo->IsPopupShown() || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            combo->Dismiss();
            return;
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            moveDay(picker, -1);
            return;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            moveDay(picker, 1);
            return;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            moveDay(picker, -7);
            return;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            moveDay(picker, 7);
            return;
        default:
            event.Skip();
            return;
    }
}

}  // namespace

wxTextCtrl* textFieldOf(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            return text;
        if (wxTextCtrl* text = textFieldOf(*child))
            return text;
    }
    return nullptr;
}

void installPopupKeys(wxDatePickerCtrl& picker)
{
    // The hook runs before the key reaches the focused field or the
    // window's own Escape, on its way up from the field.
    picker.Bind(wxEVT_CHAR_HOOK, [&picker](wxKeyEvent& event) { onPopupKey(picker, event); });
}

void whenTypingEnds(wxDatePickerCtrl& picker, std::function<void()> done)
{
    wxTextCtrl* text = textFieldOf(picker);
    if (!text)
        return;
    text->Bind(wxEVT_KILL_FOCUS, [&picker, done](wxFocusEvent& event) {
        event.Skip();
        // After the picker's own reading of the text; a call still pending
        // when the picker goes is dropped with it.
        picker.CallAfter(done);
    });
}

bool popupShown(const wxDatePickerCtrl& picker)
{
    const wxComboCtrl* combo = comboOf(picker);
    return combo && combo->IsPopupShown();
}

std::optional<boost::gregorian::date> scheduleDayOf(const wxDateTime& t)
{
    if (!t.IsValid() || !schedule::isScheduleYear(t.GetYear()))
        return std::nullopt;
    return boost::gregorian::date(t.GetYear(), t.GetMonth() + 1, t.GetDay());
}

bool typingInto(const wxDatePickerCtrl& picker)
{
    // Asked of the toolkit: a dialog opened from a pop-up menu leaves wx
    // believing the focus is still on the window the menu came from, and
    // every step of the typing would be refused as a finished date.
    return holdsFocus(&picker);
}

wxString outsideYearsMessage(const wxDateTime& t)
{
    return wxString::Format(
        _("The date %s lies outside the years %d to %d, which a schedule can hold."),
        t.FormatISODate(), schedule::kFirstScheduleYear, schedule::kLastScheduleYear);
}

void refuseDateOutsideYears(const wxDateTime& t, const wxString& caption,
                            const wxString& consequence)
{
    wxString message = outsideYearsMessage(t);
    if (!consequence.empty())
        message << " " << consequence;
    qrv::showMessage(message, caption, wxOK | wxICON_ERROR | wxCENTRE);
}

ScheduleDateGuard::ScheduleDateGuard(wxDatePickerCtrl& picker, const wxString& caption)
    : picker_(&picker), caption_(caption), lastHeld_(picker.GetValue())
{
    whenTypingEnds(picker, [this] {
        // A click on OK ends the typing too: while OK's refusal is up, the
        // date is not refused a second time; the field has the focus back
        // once it is closed.
        if (refusingOk_)
            return;
        const wxDateTime t = picker_->GetValue();
        if (t.IsValid() && !scheduleDayOf(t))
            accept(t);
    });
}

bool ScheduleDateGuard::accept(const wxDateTime& t)
{
    if (scheduleDayOf(t)) {
        lastHeld_ = t;
        return true;
    }
    if (!t.IsValid() || typingInto(*picker_))
        return false;
    refuseDateOutsideYears(t, caption_, _("The field keeps its date."));
    if (scheduleDayOf(lastHeld_))
        picker_->SetValue(lastHeld_);
    return false;
}

bool ScheduleDateGuard::check()
{
    const wxDateTime t = picker_->GetValue();
    if (!t.IsValid() || scheduleDayOf(t))
        return true;
    refusingOk_ = true;
    refuseDateOutsideYears(t, caption_);
    refusingOk_ = false;
    picker_->SetFocus();
    return false;
}

std::optional<boost::gregorian::date> ScheduleDateGuard::day() const
{
    return scheduleDayOf(picker_->GetValue());
}
