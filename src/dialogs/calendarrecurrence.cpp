/*
 * Edits one recurring non-work rule in a modal dialog: how often it repeats, on which day of the
 * month, and when it ends. Create takes a clone of the given rule, builds the controls and has
 * loadRule fill them from the clone. While the dialog is open, the handlers only relabel, show,
 * hide or enable controls; the choices stay in the controls. OK reads them back, refuses
 * combinations that cannot work, and then replaces rule_ with a newly built object of the chosen
 * kind. The frequency list's position ties it together: it indexes the titles and units below and
 * picks the class to build.
 */
#include "dialogs/calendarrecurrence.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "base/notifier.h"
#include "calendar/baseunit.h"
#include "calendar/monthly.h"
#include "editor/datefield.h"
#include "model/timeconvert.h"
#include "widgets/focusreturn.h"

wxIMPLEMENT_DYNAMIC_CLASS(CalendarRecurrence, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CalendarRecurrence, wxDialog)
    EVT_CHOICE(CalendarRecurrence::ID_FREQUENCY, CalendarRecurrence::onFrequency)
    EVT_SPINCTRL(CalendarRecurrence::ID_INTERVAL, CalendarRecurrence::onInterval)
    EVT_RADIOBUTTON(CalendarRecurrence::ID_DAY_OF_MONTH, CalendarRecurrence::onRadio)
    EVT_RADIOBUTTON(CalendarRecurrence::ID_DAY_OF_WEEK, CalendarRecurrence::onRadio)
    EVT_RADIOBUTTON(CalendarRecurrence::ID_NEVER, CalendarRecurrence::onRadio)
    EVT_RADIOBUTTON(CalendarRecurrence::ID_AFTER, CalendarRecurrence::onRadio)
    EVT_RADIOBUTTON(CalendarRecurrence::ID_BY_DATE, CalendarRecurrence::onRadio)
    EVT_BUTTON(wxID_OK, CalendarRecurrence::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    using boost::gregorian::date;
using boost::posix_time::ptime;

namespace {

// Upper bound of both spin controls, the interval and the number of occurrences; both start at 1,
// so neither can yield 0.
constexpr int kMaxRepeat = 9999;

// Indexed by the selection of the frequency list, so the order must stay that of the list's
// entries and of the Daily to Yearly values.
const char* const kOptionTitles[] = {"Daily Options", "Weekly Options", "Monthly Options",
                                     "Yearly Options"};
// Indexed like kOptionTitles; a kind of frequency added to one needs its entry in the other at the
// same position.
const schedule::BaseUnit kUnits[] = {schedule::Day, schedule::Week, schedule::Month,
                                     schedule::Year};

// Finds the kind by trying a cast to each class, as the rule is only known by its base. Gives the
// matching position in the frequency list, or -1 for a rule of another kind, which Create records
// as unsupported.
int frequencyOf(const schedule::NonWork& rule)
{
    if (dynamic_cast<const schedule::Daily*>(&rule))
        return CalendarRecurrence::Daily;
    if (dynamic_cast<const schedule::Weekly*>(&rule))
        return CalendarRecurrence::Weekly;
    if (dynamic_cast<const schedule::Monthly*>(&rule))
        return CalendarRecurrence::Monthly;
    if (dynamic_cast<const schedule::Yearly*>(&rule))
        return CalendarRecurrence::Yearly;
    return -1;
}

}  // namespace

// For two-step creation, as the dynamic class macro above needs; there are no controls and no rule
// until Create has run.
CalendarRecurrence::CalendarRecurrence() = default;

CalendarRecurrence::~CalendarRecurrence() = default;

CalendarRecurrence::CalendarRecurrence(const std::shared_ptr<schedule::NonWork>& rule,
                                       wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    Create(rule, parent, id, caption, pos, size, style);
}

// The order matters: the rule is settled first, the controls are built next, and loadRule then
// needs both. The guard on the end date comes last, since it takes the picker that createControls
// made.
bool CalendarRecurrence::Create(const std::shared_ptr<schedule::NonWork>& rule, wxWindow* parent,
                                wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
{
    if (rule) {
        // A clone, so that nothing done here reaches the caller's rule.
        rule_ = rule->clone();
    } else {
        // With no rule given, starts from one that repeats monthly from today: interval 1, no
        // count, no end, snapping to the end of the month, and nth 0, which means by day of the
        // month.
        rule_ = std::make_shared<schedule::Monthly>(qrv::today(), date(boost::date_time::pos_infin),
                                                    1, 0, true, 0);
    }
    supported_ = frequencyOf(*rule_) >= 0;
    // Stops command events of the controls from travelling up to the parent window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    loadRule();
    // The end date may be one no schedule holds (the picker's calendar goes
    // back and on by whole years); the guard refuses it once the typing is
    // over, and OK refuses it while it stands.
    untilGuard_ = std::make_unique<ScheduleDateGuard>(*until_, GetTitle());
    installPopupKeys(*until_);
    until_->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) {
        untilGuard_->accept(event.GetDate());
        // Lets other handlers of the date change run as well.
        event.Skip();
    });
    return true;
}

// For a rule of a kind the controls cannot express, answers Cancel at once without showing
// anything, so the caller sees the same outcome as when the user backs out.
int CalendarRecurrence::ShowModal()
{
    if (!supported_) {
        SetReturnCode(wxID_CANCEL);
        return wxID_CANCEL;
    }
    return wxDialog::ShowModal();
}

void CalendarRecurrence::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* frequencyRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(frequencyRow, 0, wxALL, 5);
    frequencyRow->Add(new wxStaticText(this, wxID_STATIC, _("Frequency:")), 0,
                      wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString frequencies;
    // The order must match the Daily to Yearly values, because the selection is compared with them
    // and used as an array index.
    for (const char* f : {"Daily", "Weekly", "Monthly", "Yearly"})
        frequencies.Add(wxGetTranslation(f));
    frequency_ = new wxChoice(this, ID_FREQUENCY, wxDefaultPosition, wxDefaultSize, frequencies);
    frequency_->SetSelection(Monthly);
    frequencyRow->Add(frequency_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    optionsBox_ = new wxStaticBox(this, wxID_ANY, _("Monthly Options"));
    auto* options = new wxStaticBoxSizer(optionsBox_, wxVERTICAL);
    sizer->Add(options, 0, wxEXPAND | wxALL, 5);
    auto* repeatRow = new wxBoxSizer(wxHORIZONTAL);
    options->Add(repeatRow, 0, wxALL, 0);
    repeatRow->Add(new wxStaticText(this, wxID_STATIC, _("Repeat Every:")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    interval_ = new wxSpinCtrl(this, ID_INTERVAL, "1", wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, 1, kMaxRepeat, 1);
    repeatRow->Add(interval_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    unit_ = new wxStaticText(this, wxID_STATIC, _("Month"));
    repeatRow->Add(unit_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The day-of-month and day-of-week options sit on a panel of their own so that updateFrequency
    // can show or hide them in one call.
    monthlyPanel_ = new wxPanel(this, ID_OPTIONS, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    options->Add(monthlyPanel_, 0, wxEXPAND, 0);
    auto* panelSizer = new wxFlexGridSizer(2, 0, 0);
    monthlyPanel_->SetSizer(panelSizer);
    // wxRB_GROUP starts a new radio group; dayOfWeek_, made without it on the same panel, joins,
    // so choosing one clears the other.
    dayOfMonth_ = new wxRadioButton(monthlyPanel_, ID_DAY_OF_MONTH, _("Day of the Month"),
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    panelSizer->Add(dayOfMonth_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    snap_ = new wxCheckBox(monthlyPanel_, ID_SNAP, _("Snap to the end of the month."));
    panelSizer->Add(snap_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    dayOfWeek_ = new wxRadioButton(monthlyPanel_, ID_DAY_OF_WEEK, _("Day of the Week"));
    dayOfWeek_->SetValue(true);
    panelSizer->Add(dayOfWeek_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* weekRow = new wxBoxSizer(wxHORIZONTAL);
    panelSizer->Add(weekRow, 0, wxALL, 0);
    wxArrayString nths;
    // OK passes the position plus one to the rule: First is 1, Last is 5.
    for (const char* n : {"First", "Second", "Third", "Fourth", "Last"})
        nths.Add(wxGetTranslation(n));
    nth_ = new wxChoice(monthlyPanel_, ID_NTH, wxDefaultPosition, wxDefaultSize, nths);
    nth_->SetSelection(0);
    weekRow->Add(nth_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString weekdays;
    // Sunday comes first, so the position equals the weekday number that loadRule takes from the
    // start date, 0 to 6.
    for (const char* d :
         {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
        weekdays.Add(wxGetTranslation(d));
    weekday_ = new wxChoice(monthlyPanel_, ID_WEEKDAY, wxDefaultPosition, wxDefaultSize, weekdays);
    weekday_->SetSelection(1);
    weekRow->Add(weekday_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* expiration =
        new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Expiration")), wxVERTICAL);
    sizer->Add(expiration, 0, wxEXPAND | wxALL, 5);
    auto* ends = new wxFlexGridSizer(2, 0, 0);
    expiration->Add(ends, 0, wxALL, 0);
    ends->Add(new wxStaticText(this, wxID_STATIC, _("Ends:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              5);
    // Starts the second radio group, which after_ and byDate_ join: a rule has exactly one kind of
    // ending here.
    never_ =
        new wxRadioButton(this, ID_NEVER, _("Never"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    never_->SetValue(true);
    ends->Add(never_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Fills the first column of the two-column grid, so that the row lines up under Never and not
    // under the Ends label.
    ends->AddSpacer(0);
    auto* afterRow = new wxBoxSizer(wxHORIZONTAL);
    ends->Add(afterRow, 0, wxALL, 0);
    after_ = new wxRadioButton(this, ID_AFTER, _("After"));
    afterRow->Add(after_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    count_ = new wxSpinCtrl(this, ID_COUNT, "10", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                            1, kMaxRepeat, 10);
    afterRow->Add(count_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    afterRow->Add(new wxStaticText(this, wxID_STATIC, _("Occurences")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    ends->AddSpacer(0);
    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    ends->Add(dateRow, 0, wxALL, 0);
    byDate_ = new wxRadioButton(this, ID_BY_DATE, _("By Date:"));
    dateRow->Add(byDate_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    until_ =
        new wxDatePickerCtrl(this, ID_UNTIL, toWxDateTime(ptime(qrv::today())), wxDefaultPosition,
                             wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    dateRow->Add(until_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

// Copies rule_ into the controls. Setting values from code sends no command events, so the labels
// and the enabling are refreshed by hand at the end.
void CalendarRecurrence::loadRule()
{
    const int frequency = frequencyOf(*rule_);
    if (frequency >= 0)
        frequency_->SetSelection(frequency);
    interval_->SetValue(rule_->interval());
    // Defaults for rules without monthly options, in case the user switches to Monthly or Yearly;
    // a rule that has them overrides both below.
    dayOfMonth_->SetValue(true);
    snap_->SetValue(true);
    if (!rule_->start().is_special()) {
        const date start = rule_->start().date();
        // Suggests the weekday position of the start date: days 1 to 7 give 0 (First), the 15th
        // gives 14 / 7 = 2 (Third), and the 29th to 31st give 4 (Last).
        nth_->SetSelection(std::min((start.day() - 1) / 7, 4));
        weekday_->SetSelection(start.day_of_week().as_number());
    }
    if (const auto* monthly = dynamic_cast<const schedule::MonthlyOptions*>(rule_.get())) {
        snap_->SetValue(monthly->snapsToEom());
        // An nth from 1 to 5 means the rule goes by weekday; any other value, such as 0, means it
        // goes by day of the month.
        if (monthly->nthDow() >= 1 && monthly->nthDow() <= 5) {
            dayOfWeek_->SetValue(true);
            nth_->SetSelection(monthly->nthDow() - 1);
        } else {
            dayOfMonth_->SetValue(true);
        }
    }
    // A count other than 0 decides the ending before the end date is looked at; 0 means the rule
    // has no count.
    if (rule_->count() != 0) {
        after_->SetValue(true);
        count_->SetValue(rule_->count());
    } else if (rule_->until().is_pos_infinity()) {
        never_->SetValue(true);
    } else {
        byDate_->SetValue(true);
        until_->SetValue(toWxDateTime(ptime(rule_->until().date())));
    }
    updateFrequency();
    updateEnabling();
}

void CalendarRecurrence::updateFrequency()
{
    // The selection is -1 when nothing is chosen, which would index before the arrays; that case
    // is treated as Daily.
    const int frequency = std::max(frequency_->GetSelection(), 0);
    optionsBox_->SetLabel(wxGetTranslation(kOptionTitles[frequency]));
    monthlyPanel_->Show(frequency == Monthly || frequency == Yearly);
    updateUnitLabel();
    // Fitted to what is shown now, smaller too: the size it had with the
    // day-of-week options is no minimum once they are hidden.
    Layout();
    GetSizer()->SetSizeHints(this);
}

// Called for a change of the interval too, because the label is made from the number as well as
// the unit.
void CalendarRecurrence::updateUnitLabel()
{
    const int frequency = std::max(frequency_->GetSelection(), 0);
    unit_->SetLabel(wxString::FromUTF8(
        schedule::baseUnitLabel(kUnits[frequency], false, interval_->GetValue())));
}

void CalendarRecurrence::updateEnabling()
{
    // The keys of a control that goes grey go to the option chosen instead;
    // a control enabled again (the end date's picker, grey when the dialog
    // was made) is a stop of Tab again.
    wxRadioButton* byMonth = dayOfMonth_->GetValue() ? dayOfMonth_ : dayOfWeek_;
    // The last case needs no test: when neither Never nor After is chosen, the group leaves only
    // By Date.
    wxRadioButton* ending = never_->GetValue() ? never_ : after_->GetValue() ? after_ : byDate_;
    enableKeepingFocus(snap_, dayOfMonth_->GetValue(), byMonth);
    enableKeepingFocus(nth_, dayOfWeek_->GetValue(), byMonth);
    enableKeepingFocus(weekday_, dayOfWeek_->GetValue(), byMonth);
    enableKeepingFocus(count_, after_->GetValue(), ending);
    enableKeepingFocus(until_, byDate_->GetValue(), ending);
}

void CalendarRecurrence::onFrequency(wxCommandEvent& event)
{
    updateFrequency();
    event.Skip();
}

void CalendarRecurrence::onInterval(wxSpinEvent& event)
{
    updateUnitLabel();
    event.Skip();
}

// Serves the radio buttons of both groups, as updateEnabling reads the state of each afresh.
void CalendarRecurrence::onRadio(wxCommandEvent& event)
{
    updateEnabling();
    event.Skip();
}

// Checks everything before touching rule_. Each refusal returns without Skip, so the dialog's own
// OK handling does not run and the dialog stays open with the entries as they were.
void CalendarRecurrence::onOk(wxCommandEvent& event)
{
    const int frequency = frequency_->GetSelection();
    const int interval = interval_->GetValue();
    // Every day would be non-work for ever. An interval of 2 leaves every other day free, and an
    // ending leaves the days after it, so those pass.
    if (frequency == Daily && interval == 1 && never_->GetValue()) {
        // The keys to the ending's choices, where an arrow picks another.
        never_->SetFocus();
        qrv::showMessage(_("Daily non-work types with an interval of 1 are required to have an "
                           "expiration.\nWithout an expiration, it is impossible for any "
                           "activities with this calendar assigned to them to finish."),
                         _("Invalid Non-Work"), wxOK | wxICON_ERROR);
        return;
    }
    // Infinity stands for no end date, and it remains so for Never and for After, where the count
    // limits the rule.
    date until(boost::date_time::pos_infin);
    if (byDate_->GetValue()) {
        if (untilGuard_ && !untilGuard_->check())
            return;
        if (const auto day = scheduleDayOf(until_->GetValue()))
            until = *day;
    }
    const int count = after_->GetValue() ? count_->GetValue() : 0;
    const bool snap = snap_->GetValue();
    const bool byWeekday = dayOfWeek_->GetValue();
    // 0 tells the rule to go by day of the month, the reverse of what loadRule reads.
    const int nth = byWeekday ? nth_->GetSelection() + 1 : 0;

    date start = rule_->start().is_special() ? qrv::today() : rule_->start().date();
    // A rule by weekday takes its weekday from the start date, so the start moves to the chosen
    // one within its own month. With a start of 15 May 2024 and Second Tuesday, it becomes 14 May,
    // which may be earlier than before.
    const bool movesStart = byWeekday && (frequency == Monthly || frequency == Yearly);
    if (movesStart)
        start =
            schedule::nthWeekdayOfMonth(start.year(), start.month(), weekday_->GetSelection(), nth);
    // An end before the start would be moved past it by the rule without a
    // word: the user chooses again instead.
    if (!until.is_special() && until < start) {
        qrv::showMessage(
            wxString::Format(_("The non-work cannot end on %s, before it starts on %s."),
                             wxString(boost::gregorian::to_iso_extended_string(until)),
                             wxString(boost::gregorian::to_iso_extended_string(start))),
            _("Invalid Non-Work"), wxOK | wxICON_ERROR);
        if (wxTextCtrl* text = textFieldOf(*until_))
            text->SetFocus();
        return;
    }
    if (movesStart)
        rule_->setStart(ptime(start));
    // Builds a new object because the kind may have changed. Daily and Weekly take neither snap
    // nor nth, so the settings of the hidden panel have no effect on them.
    switch (frequency) {
        case Daily:
            rule_ = std::make_shared<schedule::Daily>(start, until, interval, count);
            break;
        case Weekly:
            rule_ = std::make_shared<schedule::Weekly>(start, until, interval, count);
            break;
        case Yearly:
            rule_ = std::make_shared<schedule::Yearly>(start, until, interval, count, snap, nth);
            break;
        default:
            rule_ = std::make_shared<schedule::Monthly>(start, until, interval, count, snap, nth);
            break;
    }
    // Lets the dialog's default handling of OK go on and close it.
    event.Skip();
}
