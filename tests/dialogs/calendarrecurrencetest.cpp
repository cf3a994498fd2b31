// The non-work recurrence dialog on its own: how a rule is shown, the rule
// OK builds from the controls, the refused daily rule, and Cancel.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/mainquorviaframe.h"
#include "calendar/monthly.h"
#include "dialogs/calendarrecurrence.h"
#include "model/timeconvert.h"
#include "schedulefixture.h"

namespace calendarrecurrencetest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;

namespace {

// As a rule's end date, positive infinity stands for no end at all, so the tests check for it with
// is_pos_infinity() rather than against some far-off day.
const date kNever(boost::date_time::pos_infin);

// The dialog over the main frame, not shown modally: its buttons act as
// they do in the modal loop.
struct Recurrence {
    // The main frame is the dialog's parent, so each test declares its DialogShell before the
    // Recurrence: locals go in reverse order, and the dialog is given up while the frame still
    // exists.
    explicit Recurrence(DialogShell& shell, const std::shared_ptr<schedule::NonWork>& rule)
        : dialog(new CalendarRecurrence(rule, shell.app().mainFrame()))
    {
    }
    // A wxWidgets top-level window is given up through Destroy(), not delete, so that events still
    // pending for it do not reach a freed object.
    ~Recurrence() { dialog->Destroy(); }
    CalendarRecurrence* operator->() const { return dialog; }
    void select(wxRadioButton* button)
    {
        // SetValue sends no event, unlike a user's click, so the enabling of the dependent
        // controls has to be brought up to date by hand.
        button->SetValue(true);
        dialog->updateEnabling();
    }
    void frequency(int f)
    {
        // As with the radio buttons, setting the selection from code sends no event; without the
        // call after it the panel, box label and unit would stay those of the old frequency.
        dialog->frequencyControl()->SetSelection(f);
        dialog->updateFrequency();
    }
    // Returns whatever rule the dialog holds after OK. When OK is refused that is still the
    // earlier rule, so a non-null result does not prove that a new one was built.
    std::shared_ptr<schedule::NonWork> ok()
    {
        qvtest::pressButton(*dialog, wxID_OK);
        return dialog->getNonWork();
    }
    CalendarRecurrence* dialog;
};

}  // namespace

TEST(RecurrenceDialog, ASingleDayShowsAndComesBackEqual)
{
    DialogShell shell;
    // The arguments run start, end, interval, count: every 1 day, 1 time, which makes 6 March 2024
    // the only day.
    const auto single = std::make_shared<schedule::Daily>(date(2024, 3, 6), kNever, 1, 1);
    Recurrence r(shell, single);
    EXPECT_EQ(r->frequencyControl()->GetSelection(), CalendarRecurrence::Daily);
    EXPECT_EQ(r->intervalControl()->GetValue(), 1);
    EXPECT_EQ(r->unitText()->GetLabel(), "Day");
    EXPECT_EQ(r->optionsBox()->GetLabel(), "Daily Options");
    EXPECT_FALSE(r->monthlyPanel()->IsShown());
    EXPECT_TRUE(r->afterButton()->GetValue());
    EXPECT_EQ(r->countControl()->GetValue(), 1);
    EXPECT_TRUE(r->countControl()->IsEnabled());
    EXPECT_FALSE(r->untilControl()->IsEnabled());
    const auto built = r.ok();
    // OK builds a new object and leaves the caller's alone, so the pointers differ while the
    // contents are equal.
    EXPECT_NE(built, single);
    EXPECT_TRUE(built->equals(*single));
}

TEST(RecurrenceDialog, DailyEveryDayNeedsAnEnd)
{
    DialogShell shell;
    const auto rule = std::make_shared<schedule::Daily>(date(2024, 3, 6), kNever, 1, 1);
    Recurrence r(shell, rule);
    // Choosing Never drops the count of 1, which was all that ended this daily rule.
    r.select(r->neverButton());
    shell.notifier.clear();
    const auto kept = r.ok();
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Invalid Non-Work");
    EXPECT_EQ(shell.notifier.messages()[0].message,
              "Daily non-work types with an interval of 1 are required to have an expiration.\n"
              "Without an expiration, it is impossible for any activities with this calendar "
              "assigned to them to finish.");
    EXPECT_TRUE(kept->equals(*rule));  // still the clone
    // Every second day without end is fine.
    r->intervalControl()->SetValue(2);
    shell.notifier.clear();
    const auto built = r.ok();
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_EQ(built->interval(), 2);
    // A count of 0 means no limit by number; together with the infinite end date the rule runs on
    // for good.
    EXPECT_EQ(built->count(), 0);
    EXPECT_TRUE(built->until().is_pos_infinity());
}

TEST(RecurrenceDialog, MonthlyOptionsAndFrequencies)
{
    DialogShell shell;
    Recurrence r(shell,
                 std::make_shared<schedule::Monthly>(date(2024, 3, 10), kNever, 1, 0, true, 0));
    EXPECT_TRUE(r->dayOfMonthButton()->GetValue());
    EXPECT_TRUE(r->snapBox()->GetValue());
    EXPECT_TRUE(r->snapBox()->IsEnabled());
    EXPECT_FALSE(r->nthControl()->IsEnabled());
    EXPECT_FALSE(r->weekdayControl()->IsEnabled());
    EXPECT_EQ(r->unitText()->GetLabel(), "Month");
    r->intervalControl()->SetValue(2);
    // The spin control's SetValue does not tell the dialog either, so the plural is asked for
    // explicitly.
    r->updateUnitLabel();
    EXPECT_EQ(r->unitText()->GetLabel(), "Months");
    EXPECT_GT(dialogtest::screenshot(*r.dialog, "non-work-recurrence-monthly.png"), 8u);
    r.frequency(CalendarRecurrence::Weekly);
    EXPECT_FALSE(r->monthlyPanel()->IsShown());
    EXPECT_EQ(r->optionsBox()->GetLabel(), "Weekly Options");
    // The interval of 2 outlives the change of frequency, hence the plural here without another
    // call to updateUnitLabel().
    EXPECT_EQ(r->unitText()->GetLabel(), "Weeks");
    const auto built = r.ok();
    // The class of the result follows the frequency chosen at OK, not the class of the rule the
    // dialog was opened with.
    ASSERT_NE(dynamic_cast<schedule::Weekly*>(built.get()), nullptr);
    EXPECT_EQ(built->start(), ptime(date(2024, 3, 10)));
    EXPECT_EQ(built->interval(), 2);
}

TEST(RecurrenceDialog, DayOfTheWeekMovesTheStart)
{
    DialogShell shell;
    // 31 August 2012 is a Friday, the last of its month.
    Recurrence r(shell,
                 std::make_shared<schedule::Monthly>(date(2012, 8, 31), kNever, 1, 0, true, 0));
    // Both choices are filled from the start date even while the day of the month is the selected
    // option.
    EXPECT_EQ(r->nthControl()->GetStringSelection(), "Last");
    EXPECT_EQ(r->weekdayControl()->GetStringSelection(), "Friday");
    r.select(r->dayOfWeekButton());
    // Index 0 is the first occurrence and index 1 of the weekdays is Monday. August 2012 begins on
    // a Wednesday, so the first Monday is the 6th, and the start moves back from the 31st to it.
    r->nthControl()->SetSelection(0);
    r->weekdayControl()->SetSelection(1);
    const auto built = r.ok();
    const auto* monthly = dynamic_cast<const schedule::Monthly*>(built.get());
    ASSERT_NE(monthly, nullptr);
    EXPECT_EQ(monthly->start(), ptime(date(2012, 8, 6)));
    EXPECT_EQ(monthly->nthDow(), 1);

    // "Last": the fourth Monday of February 2024, the fifth of April.
    struct Case {
        date start;
        date last;
    };
    // February 2024 begins on a Thursday, giving Mondays on 5, 12, 19 and 26; April begins on a
    // Monday, giving 1, 8, 15, 22 and 29. Taking "Last" as a fixed fourth or fifth would fail one
    // of the two.
    for (const Case& c :
         {Case{date(2024, 2, 1), date(2024, 2, 26)}, Case{date(2024, 4, 1), date(2024, 4, 29)}}) {
        Recurrence y(shell, std::make_shared<schedule::Yearly>(c.start, kNever, 1, 0, false, 0));
        y.select(y->dayOfWeekButton());
        y->nthControl()->SetStringSelection("Last");
        y->weekdayControl()->SetStringSelection("Monday");
        const auto yearly = y.ok();
        ASSERT_NE(dynamic_cast<const schedule::Yearly*>(yearly.get()), nullptr);
        EXPECT_EQ(yearly->start(), ptime(c.last));
    }
}

TEST(RecurrenceDialog, ExpirationChoices)
{
    DialogShell shell;
    // A count and an end date: shown as After; OK keeps the count only.
    auto both = std::make_shared<schedule::Weekly>(date(2024, 3, 4), date(2024, 12, 31), 1, 4);
    {
        Recurrence r(shell, both);
        EXPECT_TRUE(r->afterButton()->GetValue());
        const auto built = r.ok();
        EXPECT_EQ(built->count(), 4);
        EXPECT_TRUE(built->until().is_pos_infinity());
    }
    // By Date, then Never again: no end date whatever the picker shows.
    {
        Recurrence r(shell,
                     std::make_shared<schedule::Weekly>(date(2024, 3, 4), date(2024, 6, 3), 1, 0));
        EXPECT_TRUE(r->byDateButton()->GetValue());
        // The picker holds a wxDateTime, so it is converted and only the dates are compared.
        EXPECT_EQ(toPtime(r->untilControl()->GetValue()).date(), date(2024, 6, 3));
        r.select(r->neverButton());
        EXPECT_FALSE(r->untilControl()->IsEnabled());
        EXPECT_TRUE(r.ok()->until().is_pos_infinity());
    }
    {
        Recurrence r(shell, std::make_shared<schedule::Weekly>(date(2024, 3, 4), kNever, 1, 0));
        r.select(r->byDateButton());
        r->untilControl()->SetValue(toWxDateTime(ptime(date(2024, 9, 2))));
        // The end is kept as midnight at the start of the chosen day, since a ptime made from a
        // date alone has no time of day.
        EXPECT_EQ(r.ok()->until(), ptime(date(2024, 9, 2)));
    }
}

TEST(RecurrenceDialog, CancelAndRulesOfOtherKinds)
{
    DialogShell shell;
    const auto rule = std::make_shared<schedule::Weekly>(date(2024, 3, 4), kNever, 1, 0);
    {
        Recurrence r(shell, rule);
        // The change stays in the control: after Cancel neither the caller's rule nor the one the
        // dialog returns has the interval of 3.
        r->intervalControl()->SetValue(3);
        qvtest::pressButton(*r.dialog, wxID_CANCEL);
        EXPECT_EQ(rule->interval(), 1);
        EXPECT_TRUE(r->getNonWork()->equals(*rule));
    }
    // A weekday of the work week is not edited here.
    Recurrence weekday(shell, std::make_shared<schedule::InternalWeekly>(3));
    // The script is empty because no dialog is expected: ShowModal() has to answer Cancel by
    // itself, and shown() confirms that nothing came up.
    qvtest::ModalScript script({});
    EXPECT_EQ(weekday->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(script.shown(), 0u);
}

}  // namespace calendarrecurrencetest
