// The calendar editor and its settings panel: the list, the work week, the
// day button, Repeat..., the checks of OK, OK as one undoable change that
// reschedules with the edited calendars, and Cancel.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/calendarrecurrence.h"
#include "dialogs/calendarworkcheck.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace calendareditortest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using Step = qvtest::ModalScript::Step;

// Runs the editor as the Library menu's item would, answered by `steps`.
std::size_t runEditor(DialogShell& shell, Opened& o, std::vector<Step> steps)
{
    // The script has to exist before the editor is opened, as its steps answer the dialogs while
    // they are up. Steps go by order of opening: the first gets the editor, and the later ones get
    // the dialogs that the first step opens from it, one each.
    qvtest::ModalScript script(std::move(steps));
    shell.app().hooks().showCalendarEditor(*o.view, o.view->getFrameWindow());
    dialogtest::pump();
    // This is an EXPECT, so a dialog that no step was meant for fails the test but still lets the
    // caller's checks on the schedule run.
    EXPECT_EQ(script.unexpected(), 0u);
    return script.shown();
}

CalendarCreator& editor(wxDialog& dialog)
{
    // The cast is to a reference, so a dialog of another type throws std::bad_cast here instead of
    // giving a null pointer to work on.
    return dynamic_cast<CalendarCreator&>(dialog);
}

std::vector<std::string> calendarNames(const ActivityManager& manager)
{
    // The names come in the manager's own order, so comparing the result with a list checks the
    // order of the calendars as well as their names.
    std::vector<std::string> names;
    for (const auto& c : manager.calendars())
        names.push_back(c->getName());
    return names;
}

bool ticked(CalendarCreator& e, int weekday)
{
    // Weekdays count from 0 for Sunday to 6 for Saturday, and a tick means a working day: "5 Day"
    // has 1 to 5 ticked and 0 and 6 clear.
    return e.weekdayBox(weekday)->GetValue();
}

}  // namespace

// The list's contents and the disabled controls are checked before anything is selected. Then a
// calendar is edited and the dialog cancelled, so the checks after runEditor show whether edits
// stay in the dialog's working copies.
TEST(CalendarEditor, OpensOnTheScheduleCalendarsWithNothingSelected)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    // This copies the list of pointers, not the calendars. Comparing it later shows that the
    // schedule still holds the same objects, but not that they are unchanged, which is why names
    // and rules are checked separately.
    const auto calendarsBefore = o.manager->calendars();
    runEditor(shell, o, {[&](wxDialog& dialog) {
                  CalendarCreator& e = editor(dialog);
                  EXPECT_EQ(e.GetTitle(), "Calendar Creator");
                  wxListCtrl* list = e.listControl();
                  // A failing ASSERT returns from this lambda, not from the test, so the rest of
                  // the step, including the closing of the dialog, is skipped.
                  ASSERT_EQ(list->GetItemCount(), 3);
                  EXPECT_EQ(list->GetItemText(0), "5 Day");
                  EXPECT_EQ(list->GetItemText(1), "6 Day");
                  EXPECT_EQ(list->GetItemText(2), "7 Day");
                  wxListItem item;
                  item.SetId(0);
                  // GetItem fills in just the fields named by the mask, so without the image bit
                  // the image index would not be read. The same item is used again for row 1 by
                  // changing its id.
                  item.SetMask(wxLIST_MASK_IMAGE);
                  list->GetItem(item);
                  EXPECT_EQ(item.GetImage(), 1);  // the default calendar
                  item.SetId(1);
                  list->GetItem(item);
                  EXPECT_EQ(item.GetImage(), 0);
                  EXPECT_EQ(e.selectedEntry(), nullptr);
                  EXPECT_FALSE(e.settingsPanel()->IsEnabled());
                  EXPECT_FALSE(e.copyButton()->IsEnabled());
                  EXPECT_FALSE(e.removeButton()->IsEnabled());

                  // Editing, then Cancel.
                  e.selectItem(1);
                  e.nameControl()->SetValue("Six Day Week");
                  // Wednesday off would be a second rule for "6 Day", beside the one it starts
                  // with. After Cancel the schedule's calendar must still have 1.
                  dialogtest::clickCheckBox(*e.weekdayBox(3), false);
                  EXPECT_GT(dialogtest::screenshot(e, "calendar-editor.png"), 8u);
                  dialogtest::pressAndClose(e, wxID_CANCEL);
              }});
    EXPECT_EQ(o.manager->calendars(), calendarsBefore);
    EXPECT_EQ(calendarNames(*o.manager), (std::vector<std::string>{"5 Day", "6 Day", "7 Day"}));
    EXPECT_EQ(o.manager->calendars()[1]->rules().size(), 1u);
    EXPECT_FALSE(o.document->IsModified());
    // Cancel must not leave a change on the undo stack either, not even one that alters nothing.
    EXPECT_FALSE(o.document->GetCommandProcessor()->CanUndo());
}

// The weekday boxes, the rules of the working copy and the shading of the month are three views of
// one state, so each click is checked in more than one of them.
TEST(CalendarEditor, WorkWeekBoxesAndShading)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runEditor(shell, o, {[&](wxDialog& dialog) {
                  CalendarCreator& e = editor(dialog);
                  e.selectItem(0);  // 5 Day
                  for (int day = 1; day <= 5; ++day)
                      EXPECT_TRUE(ticked(e, day)) << day;
                  EXPECT_FALSE(ticked(e, 0));
                  EXPECT_FALSE(ticked(e, 6));
                  // March 2024: Saturdays 2, 9, ...; the 4th is a Monday.
                  EXPECT_TRUE(e.isShaded(date(2024, 3, 2)));
                  // 31 March 2024 is a Sunday and the last day of the month, so this covers the
                  // other weekend day and the end of the month together.
                  EXPECT_TRUE(e.isShaded(date(2024, 3, 31)));
                  EXPECT_FALSE(e.isShaded(date(2024, 3, 4)));

                  // Four more weekdays can go (six off), the seventh cannot.
                  for (int day = 1; day <= 4; ++day)
                      dialogtest::clickCheckBox(*e.weekdayBox(day), false);
                  EXPECT_TRUE(shell.notifier.messages().empty());
                  EXPECT_TRUE(e.isShaded(date(2024, 3, 4)));
                  // The calendar starts with 2 rules, Saturday and Sunday, and each cleared box
                  // adds one: 2 + 4 = 6. The count is kept to show below that the refused click
                  // adds nothing.
                  const std::size_t rules = e.entry(0).working->rules().size();
                  EXPECT_EQ(rules, 6u);
                  // Friday is the last working day left. The refusal has to undo the click too:
                  // the box is ticked again and the rule count stays at 6, so box and rules still
                  // agree.
                  dialogtest::clickCheckBox(*e.weekdayBox(5), false);
                  ASSERT_EQ(shell.notifier.messages().size(), 1u);
                  EXPECT_EQ(shell.notifier.messages()[0].caption, "Error Changing Workday");
                  EXPECT_EQ(shell.notifier.messages()[0].message,
                            "Calendars can't have more than 6 of the 7 weekdays set as "
                            "non-work.\nDoing so would make it impossible for any activities "
                            "with this calendar assigned to them to finish.");
                  EXPECT_TRUE(ticked(e, 5));
                  EXPECT_EQ(e.entry(0).working->rules().size(), rules);
                  // Ticking a day gives it back to the work week.
                  dialogtest::clickCheckBox(*e.weekdayBox(0), true);
                  // 3 March 2024 is a Sunday. Its weekday rule is taken out, not overridden by
                  // another one, so the count falls from 6 to 5.
                  EXPECT_FALSE(e.isShaded(date(2024, 3, 3)));
                  EXPECT_EQ(e.entry(0).working->rules().size(), rules - 1);

                  // The neighbouring months' days are never shaded; another
                  // month is shaded from the calendar.
                  e.chooseDay(date(2024, 4, 10));
                  EXPECT_TRUE(e.isShaded(date(2024, 4, 13)));  // Saturday
                  EXPECT_FALSE(e.isShaded(date(2024, 4, 7)));  // Sunday, now work
                  EXPECT_TRUE(e.isShaded(date(2024, 4, 8)));   // Monday, now off
                  dialogtest::pressAndClose(e, wxID_CANCEL);
              }});
}

// One button works both ways, and its label tells which way it will go for the chosen day. What it
// removes depends on the rule that makes the day non-work: a single-day rule or the rule of a
// whole weekday.
TEST(CalendarEditor, DayButtonAddsAndRemovesNonWork)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runEditor(shell, o, {[&](wxDialog& dialog) {
                  CalendarCreator& e = editor(dialog);
                  e.selectItem(0);
                  // The reference is held across the button presses, so the test relies on the
                  // editor changing this one working calendar in place.
                  schedule::Calendar& working = *e.entry(0).working;
                  e.chooseDay(date(2024, 3, 6));
                  EXPECT_EQ(e.dayButton()->GetLabel(), "Set as Non-Work");
                  qvtest::pressButton(e, CalendarCreator::ID_DAY);
                  // The two weekend rules stay at indexes 0 and 1 and the new one is appended, so
                  // it is looked for at index 2.
                  ASSERT_EQ(working.rules().size(), 3u);
                  const auto* daily =
                      dynamic_cast<const schedule::Daily*>(working.rules()[2].get());
                  ASSERT_NE(daily, nullptr);
                  EXPECT_EQ(daily->start(), ptime(date(2024, 3, 6)));
                  // A count of 1 keeps a daily rule to its start day. That is why the 6th is
                  // shaded and the 13th, the same weekday a week later, is not.
                  EXPECT_EQ(daily->count(), 1);
                  EXPECT_TRUE(e.isShaded(date(2024, 3, 6)));
                  EXPECT_FALSE(e.isShaded(date(2024, 3, 13)));
                  EXPECT_EQ(e.dayButton()->GetLabel(), "Set as Workday");
                  qvtest::pressButton(e, CalendarCreator::ID_DAY);
                  EXPECT_EQ(working.rules().size(), 2u);
                  EXPECT_FALSE(e.isShaded(date(2024, 3, 6)));

                  // On a Saturday the weekday rule goes: every Saturday works.
                  e.chooseDay(date(2024, 3, 9));
                  qvtest::pressButton(e, CalendarCreator::ID_DAY);
                  EXPECT_TRUE(ticked(e, 6));
                  // The 16th is the next Saturday, which shows that the rule went for all
                  // Saturdays and not just for the 9th. Sunday the 17th stays shaded, as its own
                  // rule was not touched.
                  EXPECT_FALSE(e.isShaded(date(2024, 3, 16)));
                  EXPECT_TRUE(e.isShaded(date(2024, 3, 17)));
                  dialogtest::pressAndClose(e, wxID_CANCEL);
              }});
    // Nothing of it reached the schedule.
    EXPECT_EQ(o.manager->calendars()[0]->rules().size(), 2u);
}

// The first step drives the editor and is still running while the other three answer its three
// presses of Repeat..., in that order: a new monthly rule accepted, a daily rule changed, and the
// same rule changed but cancelled.
TEST(CalendarEditor, RepeatEditsTheRuleOfTheDayOrStartsAMonthlyOne)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    // This is declared outside the steps so that it shares ownership of the working calendar. The
    // editor is cancelled, so the schedule never gets these rules, and they can be examined after
    // the dialog only through this pointer.
    std::shared_ptr<schedule::Calendar> working;
    runEditor(shell, o,
              {[&](wxDialog& dialog) {
                   CalendarCreator& e = editor(dialog);
                   e.selectItem(0);
                   working = e.entry(0).working;
                   // A Sunday only the work week makes non-work: a new monthly
                   // rule; the weekday rule stays.
                   e.chooseDay(date(2024, 3, 10));
                   qvtest::pressButton(e, CalendarCreator::ID_REPEAT);
                   // The press returns once its recurrence dialog has been answered, so the new
                   // rule is already there: 2 weekend rules and the monthly one.
                   EXPECT_EQ(working->rules().size(), 3u);
                   // The day button's single day, edited into every second day
                   // for ten days.
                   e.chooseDay(date(2024, 3, 12));
                   qvtest::pressButton(e, CalendarCreator::ID_DAY);
                   // The 12th now has a rule of its own from the day button, so Repeat... opens on
                   // that rule instead of starting a monthly one. The rule count stays at 4.
                   qvtest::pressButton(e, CalendarCreator::ID_REPEAT);
                   // Cancel of the recurrence changes nothing.
                   qvtest::pressButton(e, CalendarCreator::ID_REPEAT);
                   dialogtest::pressAndClose(e, wxID_CANCEL);
               },
               [&](wxDialog& dialog) {
                   auto& r = dynamic_cast<CalendarRecurrence&>(dialog);
                   EXPECT_EQ(r.frequencyControl()->GetSelection(), CalendarRecurrence::Monthly);
                   EXPECT_TRUE(r.dayOfMonthButton()->GetValue());
                   EXPECT_TRUE(r.snapBox()->GetValue());
                   EXPECT_TRUE(r.neverButton()->GetValue());
                   // The dialog is accepted as it opened, so the monthly rule checked at the end
                   // comes entirely from the chosen day and the preset controls.
                   dialogtest::pressAndClose(r, wxID_OK);
               },
               [&](wxDialog& dialog) {
                   auto& r = dynamic_cast<CalendarRecurrence&>(dialog);
                   EXPECT_EQ(r.frequencyControl()->GetSelection(), CalendarRecurrence::Daily);
                   EXPECT_TRUE(r.afterButton()->GetValue());
                   // Daily with a count of 1 is what the day button made, which shows that the
                   // dialog was filled from the existing rule.
                   EXPECT_EQ(r.countControl()->GetValue(), 1);
                   EXPECT_GT(dialogtest::screenshot(r, "non-work-recurrence.png"), 8u);
                   r.intervalControl()->SetValue(2);
                   // Every second day, five times from 12 March, gives the 12th, 14th, 16th, 18th
                   // and 20th.
                   r.countControl()->SetValue(5);
                   dialogtest::pressAndClose(r, wxID_OK);
               },
               [&](wxDialog& dialog) {
                   // The 7 must not reach the rule: its interval is still expected to be 2 after
                   // the editor has closed.
                   dynamic_cast<CalendarRecurrence&>(dialog).intervalControl()->SetValue(7);
                   dialogtest::pressAndClose(dialog, wxID_CANCEL);
               }});
    ASSERT_EQ(working->rules().size(), 4u);
    const auto* monthly = dynamic_cast<const schedule::Monthly*>(working->rules()[2].get());
    ASSERT_NE(monthly, nullptr);
    EXPECT_EQ(monthly->start(), ptime(date(2024, 3, 10)));
    EXPECT_EQ(monthly->nthDow(), 0);
    const auto* daily = dynamic_cast<const schedule::Daily*>(working->rules()[3].get());
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->interval(), 2);
    EXPECT_EQ(daily->count(), 5);
    // The 13th and 14th are a Wednesday and a Thursday, so the weekend rules have no part in the
    // answer. The daily rule alone takes the 14th and steps over the 13th.
    EXPECT_TRUE(working->isNonWork(schedule::daySpan(date(2024, 3, 14)), schedule::Day));
    EXPECT_FALSE(working->isNonWork(schedule::daySpan(date(2024, 3, 13)), schedule::Day));
}

// Names are checked at two moments: an empty name when its editing ends, a duplicate only at OK.
// Until then two calendars may share a name, which lets the user add several and rename them
// afterwards.
TEST(CalendarEditor, DuplicateNamesAreRefusedThenNewCalendarsAreAddedUndoably)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const auto calendarsBefore = o.manager->calendars();
    runEditor(shell, o, {[&](wxDialog& dialog) {
                  CalendarCreator& e = editor(dialog);
                  qvtest::pressButton(e, CalendarCreator::ID_ADD);
                  // The new calendar's name is edited in place; an empty
                  // name is refused, and comes back in its editor to be
                  // mended, which Escape drops.
                  wxTextCtrl* label = e.listControl()->GetEditControl();
                  ASSERT_NE(label, nullptr);
                  label->SetValue("");
                  shell.notifier.clear();
                  // The argument of EndEditLabel means cancel: false submits the text, true drops
                  // it.
                  e.listControl()->EndEditLabel(false);
                  ASSERT_EQ(shell.notifier.messages().size(), 1u);
                  EXPECT_EQ(shell.notifier.messages()[0].caption, "Change Calendar Name");
                  EXPECT_EQ(shell.notifier.messages()[0].message, "Calendars must have a name.");
                  EXPECT_EQ(e.listControl()->GetItemText(3), "New Calendar");
                  // The refused name's editor comes back only once pending events have been
                  // handled. The control is then fetched again, because the earlier pointer
                  // belongs to the edit that has ended.
                  dialogtest::pump();
                  label = e.listControl()->GetEditControl();
                  ASSERT_NE(label, nullptr) << "the refused name has no editor again";
                  // The new editor holds the refused empty text, while the list row itself still
                  // shows the old name.
                  EXPECT_EQ(label->GetValue(), "");
                  e.listControl()->EndEditLabel(true);
                  EXPECT_EQ(e.listControl()->GetItemText(3), "New Calendar");
                  // Dropping the edit does not check the name again, so there is still just the
                  // one message.
                  EXPECT_EQ(shell.notifier.messages().size(), 1u);
                  qvtest::pressButton(e, CalendarCreator::ID_ADD);
                  e.listControl()->EndEditLabel(false);
                  EXPECT_EQ(e.entryCount(), 5u);
                  shell.notifier.clear();
                  // OK is pressed without waiting for the dialog to close, since the duplicate
                  // names must keep it open.
                  qvtest::pressButton(e, wxID_OK);
                  ASSERT_TRUE(e.IsModal());
                  ASSERT_EQ(shell.notifier.messages().size(), 1u);
                  EXPECT_EQ(shell.notifier.messages()[0].caption, "Cannot Modify Calendars");
                  EXPECT_EQ(shell.notifier.messages()[0].message,
                            "Calendar names must be unique.  Please rename calendars with the "
                            "following names:\n\nNew Calendar is used by 2 calendars");
                  // The name field renames the selected (last) calendar as
                  // it is typed; an emptied field keeps the name.
                  e.nameControl()->SetValue("");
                  EXPECT_EQ(e.listControl()->GetItemText(4), "New Calendar");
                  e.nameControl()->SetValue("Night Shift");
                  EXPECT_EQ(e.listControl()->GetItemText(4), "Night Shift");
                  // The new calendar becomes the default.
                  qvtest::pressButton(e, CalendarCreator::ID_SET_DEFAULT);
                  dialogtest::pressAndClose(e, wxID_OK);
              }});
    EXPECT_EQ(calendarNames(*o.manager),
              (std::vector<std::string>{"5 Day", "6 Day", "7 Day", "New Calendar", "Night Shift"}));
    EXPECT_EQ(o.manager->getDefaultCalendar()->getName(), "Night Shift");
    EXPECT_TRUE(o.document->IsModified());

    wxCommandProcessor& commands = *o.document->GetCommandProcessor();
    // A single Undo must bring back both the list and the default calendar, so the two changes
    // have to be parts of one command.
    ASSERT_TRUE(commands.Undo());
    EXPECT_EQ(o.manager->calendars(), calendarsBefore);
    EXPECT_EQ(o.manager->getDefaultCalendar(), calendarsBefore[0]);
    ASSERT_TRUE(commands.Redo());
    EXPECT_EQ(o.manager->calendars().size(), 5u);
}

// Removing a calendar that an activity uses has two effects on the schedule: the calendar leaves
// the list and the activity falls back to the default one. Undo must reverse both.
TEST(CalendarEditor, RemovingACalendarInUseAndUndo)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Activity* task = dialogtest::addTask(o, "20", 3);
    const auto sixDay = o.manager->calendars()[1];
    o.manager->setActivityCalendar(task, sixDay);
    runEditor(shell, o, {[&](wxDialog& dialog) {
                  CalendarCreator& e = editor(dialog);
                  e.selectItem(0);
                  EXPECT_FALSE(e.removeButton()->IsEnabled());  // the default
                  e.selectItem(1);
                  EXPECT_TRUE(e.removeButton()->IsEnabled());
                  qvtest::pressButton(e, CalendarCreator::ID_REMOVE);
                  EXPECT_EQ(e.entryCount(), 2u);
                  EXPECT_EQ(e.selectedEntry(), nullptr);
                  dialogtest::pressAndClose(e, wxID_OK);
              }});
    EXPECT_EQ(calendarNames(*o.manager), (std::vector<std::string>{"5 Day", "7 Day"}));
    EXPECT_TRUE(o.manager->usesDefaultCalendar(o.manager->findActivity("20")));

    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    EXPECT_EQ(calendarNames(*o.manager), (std::vector<std::string>{"5 Day", "6 Day", "7 Day"}));
    // The comparison is by pointer: Undo must give the activity the same calendar object it had,
    // not an equal copy.
    EXPECT_EQ(o.manager->calendarOf(o.manager->findActivity("20")), sixDay);
}

// OK puts the edited rules into the schedule's own calendar object and the
// schedule is computed again with them.
TEST(CalendarEditor, OkReschedulesWithTheEditedCalendars)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "20", 5);
    dialogtest::reschedule(o);
    // The pointer is kept to show that OK changes this object in place: its name is read through
    // it after OK and again after Undo.
    const auto fiveDay = o.manager->calendars()[0];
    // Monday 4 March to Friday 8 March.
    ASSERT_EQ(o.manager->findActivity("20")->currentFinish(), ptime(date(2024, 3, 9)));

    std::vector<int> served;
    o.view->setUpdateObserver([&served](int bit) { served.push_back(bit); });
    runEditor(shell, o, {[&](wxDialog& dialog) {
                  CalendarCreator& e = editor(dialog);
                  e.selectItem(0);
                  e.chooseDay(date(2024, 3, 6));
                  qvtest::pressButton(e, CalendarCreator::ID_DAY);
                  e.nameControl()->SetValue("Weekdays");
                  dialogtest::pressAndClose(e, wxID_OK);
              }});
    // The observer refers to a local vector that is destroyed before the shell and the opened
    // schedule, which were declared earlier. It is taken off here so that the view cannot call it
    // after that, and the Undo below is not recorded.
    o.view->setUpdateObserver(nullptr);
    EXPECT_EQ(o.manager->calendars()[0], fiveDay);
    EXPECT_EQ(fiveDay->getName(), "Weekdays");
    EXPECT_NE(std::find(served.begin(), served.end(), UpdateMask::Reschedule), served.end());
    // Wednesday is off: the five days end on Monday 11 March.
    EXPECT_EQ(o.manager->findActivity("20")->currentFinish(), ptime(date(2024, 3, 12)));

    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    EXPECT_EQ(fiveDay->getName(), "5 Day");
    // No explicit reschedule is called after Undo, so the old finish shows that undoing the
    // command computes the schedule again.
    EXPECT_EQ(o.manager->findActivity("20")->currentFinish(), ptime(date(2024, 3, 9)));
}

// Weekly recurrences on each of Monday to Friday beside the weekend of the
// work week leave no working day at all; OK refuses such a calendar.
TEST(CalendarEditor, CalendarWithoutWorkIsRefusedAtOk)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    std::vector<Step> steps;
    steps.push_back([&](wxDialog& dialog) {
        CalendarCreator& e = editor(dialog);
        e.selectItem(0);
        // 4 to 8 March 2024 are Monday to Friday. Each press of Repeat... is answered by one of
        // the five recurrence steps added below, so the two loops must run the same number of
        // times.
        for (int day = 4; day <= 8; ++day) {
            e.chooseDay(date(2024, 3, day));
            qvtest::pressButton(e, CalendarCreator::ID_REPEAT);
        }
        // Messages from before are dropped, so the one counted next can only come from OK.
        shell.notifier.clear();
        qvtest::pressButton(e, wxID_OK);
        EXPECT_TRUE(e.IsModal());
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Cannot Modify Calendars");
        EXPECT_TRUE(shell.notifier.messages()[0].message.EndsWith("\n\n5 Day"));
        dialogtest::pressAndClose(e, wxID_CANCEL);
    });
    for (int i = 0; i < 5; ++i)
        steps.push_back([](wxDialog& dialog) {
            auto& r = dynamic_cast<CalendarRecurrence&>(dialog);
            r.frequencyControl()->SetSelection(CalendarRecurrence::Weekly);
            // SetSelection on a choice sends no event, so the dialog's own handler has to be
            // called to make it follow the new frequency.
            r.updateFrequency();
            dialogtest::pressAndClose(r, wxID_OK);
        });
    runEditor(shell, o, steps);
    // The working copy had gathered 2 + 5 rules. The schedule's calendar keeps its 2.
    EXPECT_EQ(o.manager->calendars()[0]->rules().size(), 2u);
    EXPECT_FALSE(o.document->IsModified());
}

// Every day off from 2030 to 2500, made with Repeat...: an activity starting
// in 2031 could never finish, so OK refuses it; ended in 2400 instead, the
// calendar is taken.
TEST(CalendarEditor, CenturiesWithoutWorkAreRefusedAtOk)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const auto everyDayUntil = [](int year) {
        // The year is captured by value, because the step runs long after the call that made it
        // has returned.
        return [year](wxDialog& dialog) {
            auto& r = dynamic_cast<CalendarRecurrence&>(dialog);
            r.frequencyControl()->SetSelection(CalendarRecurrence::Daily);
            r.updateFrequency();
            r.byDateButton()->SetValue(true);
            // Setting a radio button from code sends no event either, so the controls that depend
            // on it are brought up to date by hand.
            r.updateEnabling();
            r.untilControl()->SetValue(wxDateTime(1, wxDateTime::Jan, year));
            dialogtest::pressAndClose(r, wxID_OK);
        };
    };
    std::size_t refusals = 0;
    runEditor(shell, o,
              {[&](wxDialog& dialog) {
                   CalendarCreator& e = editor(dialog);
                   e.selectItem(0);
                   e.chooseDay(date(2030, 1, 1));
                   qvtest::pressButton(e, CalendarCreator::ID_REPEAT);
                   shell.notifier.clear();
                   qvtest::pressButton(e, wxID_OK);
                   EXPECT_TRUE(e.IsModal());
                   refusals = shell.notifier.messages().size();
                   // An if is used here and not an ASSERT: it guards the index into the messages,
                   // yet lets the step go on and close the dialog when the count is wrong. The
                   // count itself is checked after the editor has closed.
                   if (refusals == 1) {
                       EXPECT_EQ(shell.notifier.messages()[0].caption, "Cannot Modify Calendars");
                       EXPECT_TRUE(shell.notifier.messages()[0].message.EndsWith("\n\n5 Day"));
                   }
                   // The same rule, ending in 2400.
                   e.chooseDay(date(2031, 6, 2));
                   qvtest::pressButton(e, CalendarCreator::ID_REPEAT);
                   dialogtest::pressAndClose(e, wxID_OK);
               },
               everyDayUntil(2500), everyDayUntil(2400)});
    EXPECT_EQ(refusals, 1u);
    const auto& rules = o.manager->calendars()[0]->rules();
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[2]->start(), ptime(date(2030, 1, 1)));
    EXPECT_EQ(rules[2]->until(), ptime(date(2400, 1, 1)));
}

// A stretch of non-work longer than a search for work time looks (400
// years: 146097 days) is refused wherever it lies from the project start on;
// a shorter one, or one before the project start, is not.
TEST(CalendarEditor, LackOfWorkWhicheverRulesMakeIt)
{
    const ptime from(date(2024, 3, 4));
    const auto weekend = [] {
        // Each call builds a new calendar, as the rules of a case are added to it and must not
        // carry over into the next case.
        auto c = std::make_shared<schedule::Calendar>("c");
        c->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
        c->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
        return c;
    };
    const date never(boost::date_time::pos_infin);
    const auto everyDay = [](date start, date until, int count = 0) {
        // The captures are copies, since the parameters are gone by the time the table's function
        // is called.
        return [=](schedule::Calendar& c) {
            c.addNonWork(std::make_shared<schedule::Daily>(start, until, 1, count));
        };
    };
    // Monday to Friday off by weekly rules from the week of `monday`.
    const auto workWeekOff = [](date monday, date until) {
        return [=](schedule::Calendar& c) {
            // Five weekly rules, one for each day from the given Monday: 7 January 2030 gives the
            // 7th to the 11th. No single rule leaves the calendar without work; only together with
            // the weekend do they.
            for (int day = 0; day < 5; ++day)
                c.addNonWork(std::make_shared<schedule::Weekly>(
                    monday + boost::gregorian::days(day), until, 1, 0));
        };
    };
    struct Case {
        const char* what;
        bool withWeekend;
        std::function<void(schedule::Calendar&)> rules;
        bool lacksWork;
    };
    // The end date of a rule is the first day it no longer covers, so an end of 2424-03-04 makes
    // 2424-03-03 the last day off. The count cases meet the same limit: after 146097 days off the
    // next day is still within reach, after 146098 it is not.
    const Case cases[] = {
        {"a plain work week", true, [](schedule::Calendar&) {}, false},
        {"every day off from the start", true, everyDay(date(2024, 1, 1), never), true},
        {"every second day off", true,
         [&](schedule::Calendar& c) {
             c.addNonWork(std::make_shared<schedule::Daily>(date(2024, 1, 1), never, 2, 0));
         },
         false},
        {"every day off from 2030 by two rules of every second day", true,
         [&](schedule::Calendar& c) {
             c.addNonWork(std::make_shared<schedule::Daily>(date(2030, 1, 1), never, 2, 0));
             // Starting one day after the other rule, this one fills the gaps it leaves. The check
             // therefore has to look at the rules together, as neither of them takes every day.
             c.addNonWork(std::make_shared<schedule::Daily>(date(2030, 1, 2), never, 2, 0));
         },
         true},
        {"every day off until 2030", true, everyDay(date(2024, 1, 1), date(2030, 1, 1)), false},
        {"every day off from 2030 to 2500", true, everyDay(date(2030, 1, 1), date(2500, 1, 1)),
         true},
        {"every day off from 2030 to 2400", true, everyDay(date(2030, 1, 1), date(2400, 1, 1)),
         false},
        {"every day off from 5000 to 5500", true, everyDay(date(5000, 1, 1), date(5500, 1, 1)),
         true},
        {"every day off from 1500 to 2000, before the project", true,
         everyDay(date(1500, 1, 1), date(2000, 1, 1)), false},
        // 2024-03-04 + 146097 days is 2424-03-04. Off until 2424-03-03: a
        // search from the project start finds work on its last day looked
        // at; off one day longer, it finds none.
        {"off since 1700 up to the search's last day", false,
         everyDay(date(1700, 1, 1), date(2424, 3, 4)), false},
        {"off since 1700 one day past it", false, everyDay(date(1700, 1, 1), date(2424, 3, 5)),
         true},
        {"146097 days off by count", false, everyDay(date(2030, 1, 1), never, 146097), false},
        {"146098 days off by count", false, everyDay(date(2030, 1, 1), never, 146098), true},
        // 7 January 2030 is a Monday.
        {"work week off by weekly rules from 2030", true, workWeekOff(date(2030, 1, 7), never),
         true},
        {"work week off by weekly rules from 2030 to 2500", true,
         workWeekOff(date(2030, 1, 7), date(2500, 1, 1)), true},
        {"work week off by weekly rules from 2030 to 2300", true,
         workWeekOff(date(2030, 1, 7), date(2300, 1, 1)), false},
    };
    for (const Case& c : cases) {
        // The cases that test the limit to the day go without the weekend rules, because a
        // Saturday or Sunday next to the stretch would lengthen it and move the limit.
        auto calendar = c.withWeekend ? weekend() : std::make_shared<schedule::Calendar>("c");
        c.rules(*calendar);
        // The case's text is added to a failure, and EXPECT lets the loop go on, so one run
        // reports each row that is wrong.
        EXPECT_EQ(calendarLacksWork(*calendar, from), c.lacksWork) << c.what;
    }
}

}  // namespace calendareditortest
