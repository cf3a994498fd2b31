// The Calendar Creator and its Non-Work Recurrence under a user's keys:
// Tab walks the month view in reading order, the recurrence's end date is
// reached with Tab once "By Date:" is chosen and takes a typed date, and
// the recurrence fits itself to the options its frequency shows, smaller
// too.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/calendarrecurrence.h"
#include "editor/datefield.h"
#include "model/activitymanager.h"
#include "modalscript.h"
#include "picture.h"
#include "pickerinput.h"
#include "keysteps.h"
#include "leavingsteps.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace calendarkeysinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

// In the Calendar Creator: "5 Day" chosen in the list with the keys.
void chooseFiveDay(CalendarCreator& creator)
{
    ASSERT_TRUE(tabTo(*creator.listControl()));
    qvtest::pressKey(WXK_HOME);
    ASSERT_NE(creator.selectedEntry(), nullptr);
    ASSERT_EQ(creator.selectedEntry()->working->getName(), "5 Day");
}

// The month view's own controls, which lie beside it in its panel: the
// month's choice and the year's spin control.
template <class T>
T* besideMonth(CalendarCreator& creator)
{
    for (wxWindow* child : creator.monthControl()->GetParent()->GetChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

}  // namespace

// Library > Calendars: Tab from the calendar's name goes through the month
// view as it reads, the month first, then the year, then the days; Shift+
// Tab goes back the same way.
TEST(CalendarKeys, TabWalksTheMonthViewInReadingOrder)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::Calendars, {live([](wxDialog& d) {
        auto& creator = dynamic_cast<CalendarCreator&>(d);
        chooseFiveDay(creator);
        wxWindow* month = besideMonth<wxComboBox>(creator);
        if (!month)
            month = besideMonth<wxChoice>(creator);
        wxWindow* year = besideMonth<wxSpinCtrl>(creator);
        ASSERT_NE(month, nullptr);
        ASSERT_NE(year, nullptr);
        // The month stands left of the year, both above the days.
        EXPECT_LT(month->GetPosition().x, year->GetPosition().x);
        EXPECT_LT(month->GetPosition().y, creator.monthControl()->GetPosition().y + 10);
        ASSERT_TRUE(tabTo(*creator.nameControl()));
        const std::vector<wxWindow*> order{month, year, creator.monthControl()};
        for (wxWindow* next : order) {
            qvtest::pressKey(WXK_TAB);
            EXPECT_TRUE(keysOn(*next)) << next->GetClassInfo()->GetClassName();
        }
        for (auto back = order.rbegin() + 1; back != order.rend(); ++back) {
            qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
            EXPECT_TRUE(keysOn(**back)) << (*back)->GetClassInfo()->GetClassName();
        }
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_TRUE(keysOn(*creator.nameControl()));
        qvtest::saveWindowPicture(creator, "calendars-tab-order");
        EXPECT_TRUE(closesOnEscape(creator));
    })});
}

// Library > Calendars > Repeat... on a day of "5 Day": the recurrence opens
// on a new monthly rule. Daily chosen with the keys hides the month's
// options and the window shrinks to what it shows; Monthly again brings
// them back at the size it had. "By Date:" clicked, Tab reaches the end
// date, a date typed there and Enter end the rule on that date.
TEST(CalendarKeys, RecurrenceFitsItsFrequencyAndTakesAnEndDateAfterTab)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    std::shared_ptr<schedule::NonWork> rule;
    runMenu(o, viewcmd::Calendars,
        {live([](wxDialog& d) {
             auto& creator = dynamic_cast<CalendarCreator&>(d);
             chooseFiveDay(creator);
             ASSERT_TRUE(tabTo(*creator.repeatButton()));
             qvtest::pressKey(WXK_SPACE);
             EXPECT_TRUE(closesOnEscape(creator));
         }),
         live([&rule](wxDialog& d) {
             auto& recurrence = dynamic_cast<CalendarRecurrence&>(d);
             wxChoice& frequency = *recurrence.frequencyControl();
             ASSERT_EQ(frequency.GetSelection(), CalendarRecurrence::Monthly);
             const wxSize monthly = recurrence.GetSize();
             ASSERT_TRUE(tabTo(frequency));
             for (int i = 0; i < 3 && frequency.GetSelection() != CalendarRecurrence::Daily; ++i)
                 qvtest::pressKey(WXK_UP);
             ASSERT_EQ(frequency.GetSelection(), CalendarRecurrence::Daily);
             EXPECT_TRUE(qvtest::waitUntil([&] { return !recurrence.monthlyPanel()->IsShown(); }));
             qvtest::waitForQuiet();
             const wxSize daily = recurrence.GetSize();
             EXPECT_LT(daily.y, monthly.y);
             EXPECT_EQ(daily, recurrence.GetSizer()->ComputeFittingWindowSize(&recurrence));
             qvtest::saveWindowPicture(recurrence, "recurrence-daily");
             for (int i = 0; i < 3 && frequency.GetSelection() != CalendarRecurrence::Monthly; ++i)
                 qvtest::pressKey(WXK_DOWN);
             ASSERT_EQ(frequency.GetSelection(), CalendarRecurrence::Monthly);
             qvtest::waitForQuiet();
             EXPECT_EQ(recurrence.GetSize(), monthly);

             wxRadioButton& byDate = *recurrence.byDateButton();
             qvtest::clickAt(byDate, wxPoint(6, byDate.GetSize().y / 2));
             ASSERT_TRUE(qvtest::waitUntil([&] { return byDate.GetValue(); }));
             wxDatePickerCtrl& until = *recurrence.untilControl();
             ASSERT_TRUE(until.IsEnabled());
             ASSERT_TRUE(keysOn(byDate));
             qvtest::pressKey(WXK_TAB);
             ASSERT_TRUE(keysOn(until));
             const std::string typed = qvtest::typingFor(until, wxDateTime(2, wxDateTime::Dec, 2024));
             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::typeText(typed);
             qvtest::saveWindowPicture(recurrence, "recurrence-by-date");
             qvtest::pressKey(WXK_RETURN);
             ASSERT_TRUE(qvtest::waitUntil([&] { return !recurrence.IsModal(); }));
             EXPECT_EQ(recurrence.GetReturnCode(), wxID_OK);
             rule = recurrence.getNonWork();
         })});
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->until().date(), boost::gregorian::date(2024, 12, 2));
    EXPECT_EQ(rule->count(), 0);
}

// Library > Calendars, "5 Day" chosen: 2025 typed into the month view's
// year field is taken once the keys leave it, not at each keystroke (no
// message on the way, the month view stays on March 2024 while the year
// is typed), and the month is shaded for 2025. A year outside those a
// schedule holds is refused by Enter (Tab to the month view and back tells
// nothing), the text kept and the keys there; Enter takes a year
// and leaves the window open.
TEST(CalendarKeys, AYearTypedIntoTheMonthViewIsTakenOnceWhole)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::Calendars, {live([&shell](wxDialog& d) {
                auto& creator = dynamic_cast<CalendarCreator&>(d);
                chooseFiveDay(creator);
                auto* year = besideMonth<wxSpinCtrl>(creator);
                ASSERT_NE(year, nullptr);
                wxGenericCalendarCtrl& month = *creator.monthControl();
                ASSERT_EQ(month.GetDate().GetYear(), 2024);
                ASSERT_EQ(month.GetDate().GetMonth(), wxDateTime::Mar);
                ASSERT_TRUE(tabTo(*year));
                qvtest::pressKey('A', wxMOD_CONTROL);
                for (const char digit : std::string("2025")) {
                    qvtest::typeText(std::string(1, digit));
                    qvtest::waitForQuiet();
                    EXPECT_TRUE(shell.notifier.messages().empty()) << digit;
                    EXPECT_EQ(month.GetDate().GetYear(), 2024) << digit;
                    EXPECT_TRUE(keysOn(*year)) << digit;
                }
                EXPECT_EQ(year->GetTextValue(), "2025");
                qvtest::pressKey(WXK_TAB);
                EXPECT_TRUE(keysOn(month));
                EXPECT_TRUE(qvtest::waitUntil([&] { return month.GetDate().GetYear() == 2025; }));
                EXPECT_EQ(month.GetDate().GetMonth(), wxDateTime::Mar);
                EXPECT_TRUE(shell.notifier.messages().empty());
                // March 2025 begins on a Saturday: the weekends of "5 Day" are
                // shaded, the weekdays are not.
                using boost::gregorian::date;
                for (int day : {1, 2, 8, 9, 29, 30})
                    EXPECT_TRUE(creator.isShaded(date(2025, 3, day))) << day;
                for (int day : {3, 4, 7, 10, 28, 31})
                    EXPECT_FALSE(creator.isShaded(date(2025, 3, day))) << day;
                qvtest::saveWindowPicture(creator, "calendars-year-typed");

                // 20 is no year a schedule holds: Tab to the month view
                // tells nothing; Enter refuses it.
                qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
                ASSERT_TRUE(keysOn(*year));
                qvtest::pressKey('A', wxMOD_CONTROL);
                qvtest::typeText("20");
                const auto told = [&] { return !shell.notifier.messages().empty(); };
                if (!leavingsteps::tabOutOfRefused(*year, told))
                    qvtest::pressKey(WXK_RETURN);
                ASSERT_TRUE(qvtest::waitUntil(told));
                EXPECT_EQ(
                    shell.notifier.messages()[0].message,
                    "The year 20 lies outside the years 1401 to 9998, which a schedule can hold.");
                EXPECT_EQ(shell.notifier.messages()[0].caption, "Calendar Creator");
                EXPECT_TRUE(keysOn(*year));
                EXPECT_EQ(year->GetTextValue(), "20");
                EXPECT_EQ(month.GetDate().GetYear(), 2025);
                EXPECT_TRUE(creator.isShaded(date(2025, 3, 1)));

                // Enter takes a whole year, and the window stays.
                qvtest::pressKey('A', wxMOD_CONTROL);
                qvtest::typeText("2026");
                qvtest::pressKey(WXK_RETURN);
                EXPECT_TRUE(qvtest::waitUntil([&] { return month.GetDate().GetYear() == 2026; }));
                qvtest::waitForQuiet();
                EXPECT_TRUE(creator.IsModal());
                EXPECT_TRUE(keysOn(*year));
                // March 2026 begins on a Sunday.
                EXPECT_TRUE(creator.isShaded(date(2026, 3, 1)));
                EXPECT_FALSE(creator.isShaded(date(2026, 3, 2)));
                EXPECT_EQ(shell.notifier.messages().size(), 1u);
                EXPECT_TRUE(closesOnEscape(creator));
            })});
}

}  // namespace calendarkeysinput
