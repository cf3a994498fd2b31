// The calendar editor's settings panel: the month view shading the
// non-work days of the selected calendar, the day button, Repeat... and the
// work week's check boxes. Every change goes at once into the selected
// entry's working calendar.
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/generic/calctrlg.h>
#include <wx/spinctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/notifier.h"
#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "calendar/scheduleyears.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/calendarrecurrence.h"
#include "dialogs/numberfields.h"
#include "model/timeconvert.h"

using boost::gregorian::date;
using boost::posix_time::ptime;

namespace {

// The day of the month view's date; none outside the years a schedule
// holds, which the date library may not even represent.
date dateOf(const wxDateTime& value)
{
    return value.IsValid() && schedule::isScheduleYear(value.GetYear()) ? toPtime(value).date()
                                                                        : date();
}

wxDateTime dayOf(const date& day)
{
    return toWxDateTime(ptime(day));
}

}  // namespace

void CalendarCreator::watchYearField(wxSpinCtrl& year)
{
    // The month view would take every step of the typing as a year ("2",
    // "20", "202" on the way to "2025") and show and shade it. It takes the
    // year once the typing is over instead: the field reports the number it
    // reads when the keys leave it, on Enter and on its arrows, and a year
    // outside those a schedule holds is refused then (numberfields.h).
    year.SetRange(schedule::kFirstScheduleYear, schedule::kLastScheduleYear);
    year.Bind(wxEVT_TEXT, [](wxCommandEvent&) {});
    // Enter takes the year and leaves the window open.
    year.SetWindowStyleFlag(year.GetWindowStyleFlag() | wxTE_PROCESS_ENTER);
    year.Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
    describeNumberRefusal(year, [](const wxString& typed) {
        long number = 0;
        if (wxString(typed).Trim(true).Trim(false).ToLong(&number, 10))
            return wxString::Format(
                _("The year %ld lies outside the years %d to %d, which a schedule can hold."),
                number, schedule::kFirstScheduleYear, schedule::kLastScheduleYear);
        return wxString::Format(_("\"%s\" is not a year from %d to %d."), typed,
                                schedule::kFirstScheduleYear, schedule::kLastScheduleYear);
    });
}

date CalendarCreator::selectedDay() const
{
    return dateOf(month_->GetDate());
}

void CalendarCreator::chooseDay(const date& day)
{
    const date before = selectedDay();
    month_->SetDate(dayOf(day));
    if (before.is_special() || before.year() != day.year() || before.month() != day.month())
        shadeMonth();
    relabelDayButton();
}

bool CalendarCreator::isShaded(const date& day) const
{
    const date shown = selectedDay();
    if (shown.is_special() || day.year() != shown.year() || day.month() != shown.month())
        return false;
    const wxCalendarDateAttr* attr = month_->GetAttr(day.day());
    return attr && attr->HasBackgroundColour();
}

bool CalendarCreator::selectedDayIsNonWork(const schedule::Calendar& calendar) const
{
    const date day = selectedDay();
    return !day.is_special() && calendar.isNonWork(schedule::daySpan(day), schedule::Day);
}

void CalendarCreator::setWeekdayBoxes(const schedule::Calendar* calendar)
{
    for (wxCheckBox* box : weekdays_)
        box->SetValue(calendar != nullptr);
    if (!calendar)
        return;
    for (const auto& rule : calendar->rules())
        if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get()))
            if (weekly->weekday() < 7)
                weekdays_[weekly->weekday()]->SetValue(false);
}

wxWindow* CalendarCreator::workDaysControl() const
{
    for (wxCheckBox* box : weekdays_)
        if (!box->GetValue())
            return box;
    // Non-work of recurrences and single days: the user picks a day of it
    // there and sets it as a workday.
    return month_;
}

void CalendarCreator::relabelDayButton()
{
    const Entry* entry = selectedEntry();
    if (!entry)
        return;
    dayButton_->SetLabel(selectedDayIsNonWork(*entry->working) ? _("Set as Workday")
                                                               : _("Set as Non-Work"));
    dayButton_->GetParent()->Layout();
}

void CalendarCreator::shadeMonth()
{
    const date shown = selectedDay();
    if (shown.is_special())
        return;
    const date first(shown.year(), shown.month(), 1);
    const date next = first + boost::gregorian::months(1);
    const int days = (next - first).days();
    const Entry* entry = selectedEntry();
    const schedule::WorkMask mask = entry ? entry->working->workMask(schedule::TimeRange(
                                                ptime(first), ptime(next), schedule::Day))
                                          : schedule::WorkMask(ptime(first), schedule::Day);
    for (int day = 1; day <= days; ++day) {
        const bool nonWork = entry && std::size_t(day - 1) < mask.size() && mask.at(day - 1) == 0;
        if (nonWork)
            month_->SetAttr(day, new wxCalendarDateAttr(*wxBLACK, *wxLIGHT_GREY));
        else
            month_->ResetAttr(day);
    }
    month_->Refresh();
}

void CalendarCreator::onWeekday(wxCommandEvent& event)
{
    const int weekday = event.GetId() - ID_SUNDAY;
    if (weekday < 0 || weekday > 6) {
        event.Skip();
        return;
    }
    wxCheckBox* box = weekdays_[weekday];
    Entry* entry = selectedEntry();
    if (!entry) {
        box->SetValue(!box->GetValue());
        return;
    }
    schedule::Calendar& calendar = *entry->working;
    if (!box->GetValue()) {
        int cleared = 0;
        for (const wxCheckBox* b : weekdays_)
            cleared += b->GetValue() ? 0 : 1;
        if (cleared == 7) {
            qrv::showMessage(_("Calendars can't have more than 6 of the 7 weekdays set as "
                               "non-work.\nDoing so would make it impossible for any activities "
                               "with this calendar assigned to them to finish."),
                             _("Error Changing Workday"), wxOK | wxICON_ERROR);
            box->SetValue(true);
            return;
        }
        calendar.addNonWork(std::make_shared<schedule::InternalWeekly>(uint16_t(weekday)));
    } else {
        for (const auto& rule : calendar.rules()) {
            const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get());
            if (weekly && weekly->weekday() == weekday) {
                // A copy of the handle: the list shrinks under it.
                const std::shared_ptr<schedule::NonWork> found = rule;
                calendar.removeNonWork(found);
                break;
            }
        }
    }
    shadeMonth();
    relabelDayButton();
}

void CalendarCreator::onDayButton(wxCommandEvent&)
{
    Entry* entry = selectedEntry();
    const date day = selectedDay();
    if (!entry || day.is_special())
        return;
    schedule::Calendar& calendar = *entry->working;
    if (selectedDayIsNonWork(calendar))
        calendar.removeNonWorkIn(schedule::daySpan(day));
    else
        calendar.addNonWork(
            std::make_shared<schedule::Daily>(day, date(boost::date_time::pos_infin), 1, 1));
    shadeMonth();
    refreshSelection();
    setWeekdayBoxes(entry->working.get());
}

void CalendarCreator::onRepeat(wxCommandEvent&)
{
    Entry* entry = selectedEntry();
    const date day = selectedDay();
    if (!entry || day.is_special())
        return;
    schedule::Calendar& calendar = *entry->working;
    std::shared_ptr<schedule::NonWork> found;
    for (const auto& rule : calendar.rules()) {
        if (dynamic_cast<const schedule::InternalWeekly*>(rule.get()))
            continue;
        if (rule->covers(schedule::daySpan(day))) {
            found = rule;
            break;
        }
    }
    const std::shared_ptr<schedule::NonWork> handed =
        found ? found
              : std::make_shared<schedule::Monthly>(day, date(boost::date_time::pos_infin), 1, 0,
                                                    true, 0);
    CalendarRecurrence dialog(handed, this, 10000, _("Non-Work Recurrence"), wxDefaultPosition,
                              wxSize(400, 300),
                              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() == wxID_OK) {
        if (found)
            calendar.removeNonWork(found);
        calendar.addNonWork(dialog.getNonWork());
    }
    shadeMonth();
}

void CalendarCreator::onMonthSelection(wxCalendarEvent& event)
{
    relabelDayButton();
    event.Skip();
}

void CalendarCreator::onMonthPage(wxCalendarEvent& event)
{
    shadeMonth();
    event.Skip();
}

void CalendarCreator::onMonthIgnored(wxCalendarEvent& event)
{
    event.Skip();
}
