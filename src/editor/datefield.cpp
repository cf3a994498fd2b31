#include "editor/datefield.h"

#include <map>
#include <memory>

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "base/notifier.h"
#include "calendar/scheduleyears.h"
#include "editor/editactivity.h"
#include "view/viewkeyboard.h"
#include "widgets/focusreturn.h"
#include "widgets/leavingfields.h"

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

// The format the toolkit's picker writes and reads its dates in: the
// locale's short date, with four-digit years where the picker shows the
// century.
wxString pickerFormatOf(const wxDatePickerCtrl& picker)
{
    wxString format = wxLocale::GetInfo(wxLOCALE_SHORT_DATE_FMT);
    if (picker.HasFlag(wxDP_SHOWCENTURY))
        format.Replace("%y", "%Y");
    return format;
}

// `text` read whole as a date of `format`.
std::optional<wxDateTime> readWholeDate(const wxString& text, const wxString& format)
{
    wxDateTime t;
    wxString::const_iterator end;
    if (text.empty() || !t.ParseFormat(text, format, &end) || end != text.end() || !t.IsValid())
        return std::nullopt;
    return t;
}

// What a picker's text is watched for.
struct TypedTextWatch {
    // Outside a dialog: a refusal queued when the focus left text that is
    // no date, dropped when Enter or a button refuses it first, so that the
    // user is told once.
    bool leaving = false;
    // Counts the times the picker's typing was dropped (dropTypingOf): a
    // reading queued before is of a text no longer there.
    unsigned dropped = 0;
    // What the picker's window says of text that is no date, where it names
    // the field (the activity editor); the plain message otherwise.
    std::function<wxString()> reason;
};

std::map<const wxDatePickerCtrl*, TypedTextWatch>& typedTextWatches()
{
    static std::map<const wxDatePickerCtrl*, TypedTextWatch> watches;
    return watches;
}

// The caption of the picker's refusals: its dialog's, or the editor's.
wxString refusalCaptionOf(const wxDatePickerCtrl& picker)
{
    for (const wxWindow* w = picker.GetParent(); w; w = w->GetParent()) {
        if (dynamic_cast<const EditActivity*>(w))
            return _("Activity Editor");
        if (const auto* top = dynamic_cast<const wxTopLevelWindow*>(w))
            return top->GetTitle();
    }
    return wxString();
}

void tellNoDate(wxDatePickerCtrl& picker)
{
    const TypedTextWatch& watch = typedTextWatches()[&picker];
    const wxString message = watch.reason ? watch.reason() : noDateMessage();
    qrv::showMessage(message, refusalCaptionOf(picker), wxOK | wxICON_ERROR | wxCENTRE);
    if (wxTextCtrl* text = textFieldOf(picker))
        text->SetFocus();
}

// The picker takes `t` as a date the user chose, unless it holds that day.
void holdTypedDate(wxDatePickerCtrl& picker, const wxDateTime& t)
{
    const wxDateTime held = picker.GetValue();
    if (held.IsValid() && held.IsSameDate(t))
        return;
    picker.SetValue(t);
    wxDateEvent changed(&picker, t, wxEVT_DATE_CHANGED);
    picker.GetEventHandler()->ProcessEvent(changed);
}

// The control of `root`'s tree that is the toolkit's `widget`.
const wxWindow* windowOfWidget(const wxWindow& root, const void* widget)
{
    for (const wxWindow* child : root.GetChildren()) {
        if (child->m_widget == widget || child->m_wxwindow == widget)
            return child;
        if (const wxWindow* found = windowOfWidget(*child, widget))
            return found;
    }
    return nullptr;
}

// Outside a dialog (the activity editor, docked in the project window),
// whether the user is told of text that is no date as the keys leave it:
// when the toolkit has put them on another control of the window (a field,
// its Actual box, a button). Leaving for another window (a message, a
// menu, another program) tells nothing.
// A control that goes on over such text (Cancel) is left to do so, and
// keys that left with the editor itself (another project's tab chosen, the
// editor's page hidden) are not called back to it.
bool tellAsKeysLeft(const wxDatePickerCtrl& picker)
{
    auto* top =
        dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxDatePickerCtrl*>(&picker)));
    if (!top || !top->IsActive() || !picker.IsShownOnScreen() ||
        holdsFocus(const_cast<wxDatePickerCtrl*>(&picker)))
        return false;
    bool known = false;
    void* widget = focusdetail::toolkitFocusOf(*top, known);
    if (!known)
        return true;
    if (!widget)
        return false;
    const wxWindow* host = picker.GetParent();
    for (const wxWindow* w = host; w && !w->IsTopLevel(); w = w->GetParent())
        if (dynamic_cast<const EditActivity*>(w))
            host = w;
    if (const wxWindow* to = windowOfWidget(*host, widget); to && leavesFieldsAlone(*to))
        return false;
    return true;
}

// The focus leaves the picker's text: text that is no date stays as typed
// (the picker's own reading would put its last date back). In a dialog it
// is refused by the window's buttons and every control that acts, and
// moving the keys tells nothing (widgets/leavingfields.h). Outside one, in
// the activity editor, nothing else would tell it before the next activity
// is chosen: the user is told once the keys are on another field, and they
// go back to the text.
void onTypedTextLeft(wxDatePickerCtrl& picker, wxFocusEvent& event)
{
    const std::optional<wxDateTime> typed = typedDateOf(picker);
    // The reading belongs to the text typed: once the typing is dropped (the
    // picker set anew for another activity), it is of nothing shown.
    const unsigned dropped = typedTextWatches()[&picker].dropped;
    // The editor's page hidden with the keys in it (another project's tab
    // chosen): the text waits there for the user's return, untold.
    if (!typed && !dynamic_cast<wxDialog*>(wxGetTopLevelParent(&picker)) &&
        !picker.IsBeingDeleted() && picker.IsEnabled() && !picker.IsShownOnScreen())
        return;
    if (typed || !focusdetail::live(&picker)) {
        // A four-digit year typed where the picker writes two is read here,
        // after the picker's own reading of it.
        if (typed)
            picker.CallAfter([&picker, t = *typed, dropped] {
                if (typedTextWatches()[&picker].dropped == dropped)
                    holdTypedDate(picker, t);
            });
        event.Skip();
        return;
    }
    if (dynamic_cast<wxDialog*>(wxGetTopLevelParent(&picker)))
        return;
    typedTextWatches()[&picker].leaving = true;
    picker.CallAfter([&picker, dropped] {
        TypedTextWatch& watch = typedTextWatches()[&picker];
        if (!watch.leaving || watch.dropped != dropped)
            return;
        watch.leaving = false;
        if (!focusdetail::live(&picker) || typedDateOf(picker) || !tellAsKeysLeft(picker))
            return;
        tellNoDate(picker);
    });
}

// The buttons of the picker's dialog (or of the panel it lies on) are
// refused while its text is no date, all but those that leave the dates
// alone.
void refuseButtonsOverNoDate(wxDatePickerCtrl& picker)
{
    wxWindow* host = wxGetTopLevelParent(&picker);
    if (!dynamic_cast<wxDialog*>(host))
        host = picker.GetParent();
    if (!host)
        return;
    wxWeakRef<wxDatePickerCtrl> watched(&picker);
    host->Bind(wxEVT_BUTTON, [watched](wxCommandEvent& event) {
        event.Skip();
        wxDatePickerCtrl* picker = watched.get();
        const auto* pressed = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (!picker || (pressed && leavesFieldsAlone(*pressed)))
            return;
        if (!acceptTypedDate(*picker))
            event.Skip(false);
    });
}

void watchTypedText(wxDatePickerCtrl& picker)
{
    wxTextCtrl* text = textFieldOf(picker);
    if (!text)
        return;
    text->Bind(wxEVT_KILL_FOCUS,
               [&picker](wxFocusEvent& event) { onTypedTextLeft(picker, event); });
    picker.Bind(wxEVT_DESTROY, [&picker](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == &picker)
            typedTextWatches().erase(&picker);
    });
    refuseButtonsOverNoDate(picker);
    wxWeakRef<wxDatePickerCtrl> ref(&picker);
    watchRefusedText(picker, *text, NoDateRefusal,
                     {[ref] { return ref && !typedDateOf(*ref); },
                      [ref] {
                          if (ref)
                              acceptTypedDate(*ref);
                      }});
}

// The keys reach the picker's text field while the calendar is up: the
// calendar of this toolkit is a window of its own that never takes the
// keyboard. A key handled here goes no further, so neither the text field
// nor the dialog's Escape and default button see it.
void onPopupKey(wxDatePickerCtrl& picker, wxKeyEvent& event)
{
    wxComboCtrl* combo = comboOf(picker);
    // F4 is the window's own key where its menus give it a command (the
    // project window's Activity Editor): it does that there, as everywhere
    // else in the window, instead of opening the calendar.
    if (event.GetKeyCode() == WXK_F4 && !event.HasAnyModifiers() &&
        !(combo && combo->IsPopupShown()) && runMenuKey(picker, event))
        return;
    if (!combo || !combo->IsPopupShown() || event.HasAnyModifiers()) {
        // Enter acts on the window's date: not on text that is no date.
        const int key = event.GetKeyCode();
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
            !acceptTypedDate(picker))
            return;
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE: {
            // The calendar closes over the text as it stands: closing it
            // must not write the picker's last date over text that is no
            // date.
            wxTextCtrl* text = textFieldOf(picker);
            const wxString typed = text ? text->GetValue() : wxString();
            combo->Dismiss();
            if (text && text->GetValue() != typed)
                text->ChangeValue(typed);
            return;
        }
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
    watchTypedText(picker);
}

std::optional<wxDateTime> typedDateOf(const wxDatePickerCtrl& picker)
{
    wxTextCtrl* text = textFieldOf(const_cast<wxDatePickerCtrl&>(picker));
    if (!text)
        return std::nullopt;
    const wxString typed = text->GetValue();
    const wxString format = pickerFormatOf(picker);
    if (auto t = readWholeDate(typed, format))
        return t;
    // A picker that writes two-digit years still keeps a year typed whole.
    wxString withCentury = format;
    if (withCentury.Replace("%y", "%Y") > 0)
        return readWholeDate(typed, withCentury);
    return std::nullopt;
}

wxString noDateMessage()
{
    return _("Invalid format for the specified date");
}

bool acceptTypedDate(wxDatePickerCtrl& picker)
{
    if (!focusdetail::live(&picker))
        return true;
    if (const auto t = typedDateOf(picker)) {
        holdTypedDate(picker, *t);
        return true;
    }
    // Told here, and not again as the focus leaves for the message.
    typedTextWatches()[&picker].leaving = false;
    tellNoDate(picker);
    return false;
}

void whenTypingEnds(wxDatePickerCtrl& picker, std::function<void()> done)
{
    wxTextCtrl* text = textFieldOf(picker);
    if (!text)
        return;
    text->Bind(wxEVT_KILL_FOCUS, [&picker, done](wxFocusEvent& event) {
        event.Skip();
        // After the picker's own reading of the text; a call still pending
        // when the picker goes is dropped with it, and so is one whose
        // typing was dropped meanwhile.
        const unsigned dropped = typedTextWatches()[&picker].dropped;
        picker.CallAfter([&picker, done, dropped] {
            if (typedTextWatches()[&picker].dropped == dropped)
                done();
        });
    });
}

void tellNoDateAs(wxDatePickerCtrl& picker, std::function<wxString()> reason)
{
    typedTextWatches()[&picker].reason = std::move(reason);
}

void noDateTold(wxDatePickerCtrl& picker)
{
    typedTextWatches()[&picker].leaving = false;
}

void dropTypingOf(wxDatePickerCtrl& picker)
{
    TypedTextWatch& watch = typedTextWatches()[&picker];
    ++watch.dropped;
    watch.leaving = false;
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

void refuseDatesOutsideYears(wxDatePickerCtrl& picker, const wxString& caption)
{
    wxTextCtrl* text = textFieldOf(picker);
    if (!text)
        return;
    wxWeakRef<wxDatePickerCtrl> ref(&picker);
    const auto typedOutside = [ref]() -> std::optional<wxDateTime> {
        const auto t = ref ? typedDateOf(*ref) : std::nullopt;
        if (t && !scheduleDayOf(*t))
            return t;
        return std::nullopt;
    };
    watchRefusedText(picker, *text, OutsideYearsRefusal,
                     {[typedOutside] { return typedOutside().has_value(); },
                      [ref, typedOutside, caption] {
                          if (const auto t = typedOutside())
                              refuseDateOutsideYears(*t, caption);
                          if (wxTextCtrl* text = ref ? textFieldOf(*ref) : nullptr)
                              text->SetFocus();
                      }});
}

ScheduleDateGuard::ScheduleDateGuard(wxDatePickerCtrl& picker, const wxString& caption)
    : picker_(&picker), caption_(caption), lastHeld_(picker.GetValue())
{
    // A date left outside the years once the typing is over stays as typed,
    // for the window's controls that act to refuse.
    refuseDatesOutsideYears(picker, caption);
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
    if (!acceptTypedDate(*picker_))
        return false;
    const wxDateTime t = picker_->GetValue();
    if (!t.IsValid() || scheduleDayOf(t))
        return true;
    refuseDateOutsideYears(t, caption_);
    picker_->SetFocus();
    return false;
}

std::optional<boost::gregorian::date> ScheduleDateGuard::day() const
{
    return scheduleDayOf(picker_->GetValue());
}
