// The date pickers of File > New, Find Activity and the chart's "Lag (A to
// B) To..." under real input: dates typed through years no schedule holds
// ("06/02/2" on the way to "06/02/2026"), dates outside those years refused
// where the user acts on them, and the keys of the pickers' calendars.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "dialogs/findactdlg.h"
#include "dialogs/findcalendar.h"
#include "dialogs/newproject.h"
#include "editor/datefield.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/storepoint.h"
#include "picture.h"
#include "project/projectdata.h"
#include "pickerinput.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace dialogdatesmoretest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using qvtest::focusOn;
using qvtest::typeIntoPicker;
using qvtest::popUp;
using qvtest::CloseWhenDone;
using qvtest::typingFor;

const char* const kOutsideYear2 =
    "The date 0002-06-02 lies outside the years 1401 to 9998, which a schedule can hold.";

// The typing of `day` cut where its year has one digit ("06/02/2").
std::string typingToYearTwo(wxDatePickerCtrl& picker, const wxDateTime& day)
{
    const std::string text = typingFor(picker, day);
    return text.substr(0, text.size() - 3);
}

date dayOf(const wxDatePickerCtrl& picker)
{
    const wxDateTime t = picker.GetValue();
    return t.IsValid() ? date(t.GetYear(), t.GetMonth() + 1, t.GetDay()) : date();
}

// The calendar's keys on a shown dialog's picker showing `from`: Right a
// day on, Down a week on, Left a day back; Escape then closes the calendar
// alone, the dialog still up and the picker on `from` plus a week.
void checkCalendarKeys(wxDialog& dialog, wxDatePickerCtrl& picker, date from,
                       const std::string& picture)
{
    ASSERT_EQ(dayOf(picker), from);
    ASSERT_TRUE(popUp(picker)) << qvtest::describeFocus();
    qvtest::pressKey(WXK_RIGHT);
    EXPECT_EQ(dayOf(picker), from + boost::gregorian::days(1));
    qvtest::pressKey(WXK_DOWN);
    qvtest::pressKey(WXK_LEFT);
    EXPECT_EQ(dayOf(picker), from + boost::gregorian::days(7));
    qvtest::saveWindowPicture(dialog, picture);
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !popupShown(picker); }));
    qvtest::waitForQuiet();
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(dayOf(picker), from + boost::gregorian::days(7));
}

std::vector<wxString> rows(FindActDlg& d)
{
    std::vector<wxString> ids;
    for (long i = 0; i < d.listControl()->GetItemCount(); ++i)
        ids.push_back(d.listControl()->GetItemText(i));
    return ids;
}

// The field box set to `field` as a click on its button sets it.
void chooseField(FindActDlg& d, int field)
{
    d.fieldControl()->SetSelection(field);
    wxCommandEvent chosen(wxEVT_RADIOBOX, FindActDlg::ID_FIELD);
    chosen.SetEventObject(d.fieldControl());
    chosen.SetInt(field);
    d.fieldControl()->GetEventHandler()->ProcessEvent(chosen);
    qvtest::waitForQuiet();
}

// File > New with its dialog answered by `step`.
void fileNew(DialogShell& shell, qvtest::ModalScript::Step step)
{
    qvtest::ModalScript script({std::move(step)});
    shell.putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(*shell.app().mainFrame()));
    dialogtest::sendMenu(*shell.app().mainFrame(), wxID_NEW);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(script.unexpected(), 0u);
}

}  // namespace

// The start typed in full passes through the years 2, 20 and 202 without
// a word; the calendar's keys move the day and Escape closes only the
// calendar. The project starts on the day chosen.
TEST(NewProjectDates, TakesATypedStartAndItsCalendarKeys)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    bool ran = false;
    fileNew(shell, [&](wxDialog& dialog) {
        ran = true;
        CloseWhenDone closing{dialog};
        auto& form = dynamic_cast<NewProject&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(form));
        wxDatePickerCtrl& picker = *form.startControl();
        const std::string typed = typingFor(picker, wxDateTime(2, wxDateTime::Jun, 2026));
        typeIntoPicker(picker, typed.substr(0, typed.size() - 3));
        EXPECT_TRUE(form.IsModal());
        qvtest::typeText(typed.substr(typed.size() - 3));
        qvtest::waitForQuiet();
        EXPECT_EQ(dayOf(picker), date(2026, 6, 2));
        EXPECT_TRUE(shell.notifier.messages().empty());

        checkCalendarKeys(form, picker, date(2026, 6, 2), "new-project-calendar.png");
        qvtest::pressButton(form, wxID_OK);
    });
    ASSERT_TRUE(ran);
    ProjectDocument* document = shell.onlyDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(DialogShell::storepointOf(document).projectStart(), ptime(date(2026, 6, 9)));
    EXPECT_TRUE(shell.notifier.messages().empty());
}

// A start no schedule holds is refused where the user acts on it, the
// dialog kept open with the text typed: Enter in the field while the year
// has one digit and OK on the year 9999; the focus leaving a year of one
// digit tells nothing and leaves the text as typed. A start then typed in
// full makes the project.
TEST(NewProjectDates, RefusesAStartNoScheduleHolds)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    bool ran = false;
    fileNew(shell, [&](wxDialog& dialog) {
        ran = true;
        CloseWhenDone closing{dialog};
        auto& form = dynamic_cast<NewProject&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(form));
        wxDatePickerCtrl& picker = *form.startControl();
        const wxDateTime june2(2, wxDateTime::Jun, 2026);
        const std::string june2Typed = typingFor(picker, june2);

        // OK on a year beyond the last a schedule holds.
        typeIntoPicker(picker, typingFor(picker, wxDateTime(31, wxDateTime::Dec, 9999)));
        EXPECT_EQ(dayOf(picker), date(9999, 12, 31));
        qvtest::pressButton(form, wxID_OK);
        ASSERT_TRUE(form.IsModal());
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "New Project");
        EXPECT_EQ(shell.notifier.messages()[0].message,
                  "The date 9999-12-31 lies outside the years 1401 to 9998, which a schedule "
                  "can hold.");
        shell.notifier.clear();

        // Enter in the field while the year has one digit.
        const std::string partial = typingToYearTwo(picker, june2);
        typeIntoPicker(picker, partial);
        qvtest::pressKey(WXK_RETURN);
        qvtest::waitForQuiet();
        ASSERT_TRUE(form.IsModal());
        ASSERT_EQ(shell.notifier.messages().size(), 1u) << partial;
        EXPECT_EQ(shell.notifier.messages()[0].message, kOutsideYear2);
        EXPECT_EQ(textFieldOf(picker)->GetValue().ToStdString(), partial);
        qvtest::saveWindowPicture(form, "new-project-refused-start.png");
        shell.notifier.clear();

        // The focus leaving the field: nothing told, the text stays as
        // typed for OK to refuse.
        typeIntoPicker(picker, partial);
        focusOn(*form.titleControl());
        qvtest::waitForQuiet();
        EXPECT_TRUE(shell.notifier.messages().empty());
        EXPECT_EQ(textFieldOf(picker)->GetValue().ToStdString(), partial);

        typeIntoPicker(picker, june2Typed);
        qvtest::pressButton(form, wxID_OK);
    });
    ASSERT_TRUE(ran);
    ProjectDocument* document = shell.onlyDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(DialogShell::storepointOf(document).projectStart(), ptime(date(2026, 6, 2)));
    EXPECT_TRUE(shell.notifier.messages().empty());
}

namespace {

// Shows its messages as a message box does: events go on being handled
// while one is up.
class MessageBoxNotifier : public qrv::RecordingNotifier {
public:
    int messageBox(const wxString& message, const wxString& caption, long style) override
    {
        const int answer = RecordingNotifier::messageBox(message, caption, style);
        qvtest::waitForQuiet();
        return answer;
    }
};

}  // namespace

// A click on OK while the year has one digit ends the typing as well: the
// user is told once, by OK, and finds the date typed and the keyboard in
// the field.
TEST(NewProjectDates, AClickOnOkRefusesAPartlyTypedStartOnce)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    MessageBoxNotifier boxes;
    bool ran = false;
    fileNew(shell, [&](wxDialog& dialog) {
        ran = true;
        CloseWhenDone closing{dialog};
        qrv::ScopedNotifier shown(boxes);
        auto& form = dynamic_cast<NewProject&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(form));
        wxDatePickerCtrl& picker = *form.startControl();
        const std::string partial = typingToYearTwo(picker, wxDateTime(2, wxDateTime::Jun, 2026));
        typeIntoPicker(picker, partial);
        // A quick click: the button is up again before the program sees it
        // go down.
        wxWindow& ok = *form.FindWindow(wxID_OK);
        qvtest::moveTo(ok, wxPoint(ok.GetSize().x / 2, ok.GetSize().y / 2));
        qvtest::quickClick();
        ASSERT_TRUE(form.IsModal());
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.messages()[0].caption, "New Project");
        EXPECT_EQ(boxes.messages()[0].message, kOutsideYear2);
        // The picker has read the text on its way out, and keeps what it read.
        EXPECT_TRUE(picker.GetValue().IsSameDate(wxDateTime(2, wxDateTime::Jun, 2)))
            << textFieldOf(picker)->GetValue();
        EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == textFieldOf(picker); }))
            << qvtest::describeFocus();
        qvtest::pressButton(form, wxID_CANCEL);
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(shell.onlyDocument(), nullptr);
}

namespace {

// A project of File > New starting Monday 4 March 2024: "10" and A100
// start that day, B7 a week later.
class FindActivityDates : public ::testing::Test {
protected:
    FindActivityDates()
    {
        o = dialogtest::openSchedule(shell);
        dialogtest::addTask(o, "A100", 5, "Pour slab");
        dialogtest::addTask(o, "B7", 2, "Roof");
        Activity b7 = *o.manager->findActivity("B7");
        b7.setCurrentStart(ptime(date(2024, 3, 11)));
        b7.setCurrentFinish(ptime(date(2024, 3, 13)));
        o.manager->updateActivity(b7);
        o.document->Modify(false);
    }

    // Edit > Find Activity, its dialog answered by `step`.
    void find(qvtest::ModalScript::Step step)
    {
        qvtest::ModalScript script({std::move(step)});
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(qvtest::waitForActive(*top));
        dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::FindActivity);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.unexpected(), 0u);
    }

    DialogShell shell;
    Opened o;
};

}  // namespace

// Early Start: a day typed with a year of one digit is refused by Search,
// the list kept; the calendar's keys move the day a week on and Escape
// closes the calendar alone; Search then lists what starts that day.
TEST_F(FindActivityDates, SearchRefusesADayNoScheduleHoldsAndTakesTheCalendarKeys)
{
    QV_REQUIRE_REAL_INPUT();
    bool ran = false;
    find([&](wxDialog& dialog) {
        ran = true;
        CloseWhenDone closing{dialog};
        auto& d = dynamic_cast<FindActDlg&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(d));
        chooseField(d, FindActDlg::ByEarlyStart);
        wxDatePickerCtrl& picker = *d.dateControl();
        ASSERT_TRUE(picker.IsShown());
        EXPECT_EQ(dayOf(picker), date(2024, 3, 4));
        qvtest::pressButton(d, FindActDlg::ID_SEARCH);
        EXPECT_EQ(rows(d), (std::vector<wxString>{"A100", "10"}));

        const std::string partial = typingToYearTwo(picker, wxDateTime(2, wxDateTime::Jun, 2026));
        typeIntoPicker(picker, partial);
        qvtest::pressButton(d, FindActDlg::ID_SEARCH);
        ASSERT_TRUE(d.IsModal());
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Find Activity");
        EXPECT_EQ(shell.notifier.messages()[0].message, kOutsideYear2);
        EXPECT_EQ(textFieldOf(picker)->GetValue().ToStdString(), partial);
        EXPECT_EQ(rows(d), (std::vector<wxString>{"A100", "10"}));
        shell.notifier.clear();

        typeIntoPicker(picker, typingFor(picker, wxDateTime(4, wxDateTime::Mar, 2024)));
        checkCalendarKeys(d, picker, date(2024, 3, 4), "find-activity-calendar.png");
        qvtest::pressButton(d, FindActDlg::ID_SEARCH);
        EXPECT_EQ(rows(d), std::vector<wxString>{"B7"});
        EXPECT_TRUE(shell.notifier.messages().empty());
        qvtest::saveWindowPicture(d, "find-activity-by-early-start.png");
        qvtest::pressButton(d, wxID_CANCEL);
    });
    ASSERT_TRUE(ran);
    EXPECT_FALSE(o.document->IsModified());
}

// Enter in the date field searches, as it does in the text field: the
// dialog stays open with the matches of the day typed, the keys still in
// the field, so the next day can be typed at once.
TEST_F(FindActivityDates, EnterInTheDateFieldSearches)
{
    QV_REQUIRE_REAL_INPUT();
    bool ran = false;
    find([&](wxDialog& dialog) {
        ran = true;
        CloseWhenDone closing{dialog};
        auto& d = dynamic_cast<FindActDlg&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(d));
        chooseField(d, FindActDlg::ByEarlyStart);
        wxDatePickerCtrl& picker = *d.dateControl();
        const struct {
            wxDateTime day;
            std::vector<wxString> found;
        } days[] = {
            {wxDateTime(11, wxDateTime::Mar, 2024), {"B7"}},
            {wxDateTime(4, wxDateTime::Mar, 2024), {"A100", "10"}},
        };
        for (const auto& day : days) {
            typeIntoPicker(picker, typingFor(picker, day.day));
            qvtest::pressKey(WXK_RETURN);
            ASSERT_TRUE(d.IsModal()) << "Enter searched instead of closing the dialog";
            EXPECT_EQ(rows(d), day.found);
            EXPECT_EQ(qvtest::realFocus(), textFieldOf(picker)) << qvtest::describeFocus();
        }
        qvtest::saveWindowPicture(d, "find-activity-enter-in-date.png");
        qvtest::pressButton(d, wxID_CANCEL);
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(shell.notifier.messages().empty());
}

// "Lag (20 to 30) To...": the chosen day typed, moved with the calendar's
// keys, Escape closing the calendar alone; OK with a year of one digit is
// refused and leaves the relationship alone; OK on the day chosen gives
// the lag that reaches it.
TEST_F(FindActivityDates, LagToTakesATypedDayAndRefusesOneNoScheduleHolds)
{
    QV_REQUIRE_REAL_INPUT();
    dialogtest::addTask(o, "20", 5);
    dialogtest::addTask(o, "30", 2);
    Relationship link(o.manager->findActivity("20"), o.manager->findActivity("30"));
    link.setType(Relationship::FinishToStart);
    link.setLag({0, schedule::Day});
    ASSERT_EQ(o.manager->relate(link, true), ActivityManager::RelateAdded);
    dialogtest::reschedule(o);
    // 20 works Monday 4 to Friday 8 March; 30 starts Monday 11.
    ASSERT_EQ(o.manager->findActivity("30")->currentStart(), ptime(date(2024, 3, 11)));
    o.view->setContextRelationship(link);
    const std::size_t commands = o.document->GetCommandProcessor()->GetCommands().size();

    auto lagOf = [&] {
        return findRelationship(o.manager->findActivity("20"), o.manager->findActivity("30"),
                                Relationship::FinishToStart)
            .getLag();
    };
    bool ran = false;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        ran = true;
        CloseWhenDone closing{dialog};
        auto& d = dynamic_cast<FindCalendar&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(d));
        wxDatePickerCtrl& picker = *d.dateControl();
        EXPECT_EQ(dayOf(picker), date(2024, 3, 11));

        const std::string partial = typingToYearTwo(picker, wxDateTime(2, wxDateTime::Jun, 2026));
        typeIntoPicker(picker, partial);
        qvtest::pressButton(d, wxID_OK);
        ASSERT_TRUE(d.IsModal());
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Lag To...");
        EXPECT_EQ(shell.notifier.messages()[0].message, kOutsideYear2);
        EXPECT_EQ(textFieldOf(picker)->GetValue().ToStdString(), partial);
        qvtest::saveWindowPicture(d, "lag-to-refused-day.png");
        shell.notifier.clear();

        // Wednesday 6, a week on with the calendar: Wednesday 13.
        typeIntoPicker(picker, typingFor(picker, wxDateTime(6, wxDateTime::Mar, 2024)));
        checkCalendarKeys(d, picker, date(2024, 3, 6), "lag-to-calendar.png");
        qvtest::pressButton(d, wxID_OK);
    }});
    ASSERT_TRUE(qvtest::waitForActive(
        *dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()))));
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::LagTo);
    dialogtest::pump();
    ASSERT_TRUE(ran);
    EXPECT_EQ(script.unexpected(), 0u);
    EXPECT_TRUE(shell.notifier.messages().empty());
    // Monday 11 and Tuesday 12 lie between Friday's end and Wednesday 13.
    EXPECT_EQ(lagOf(), schedule::BaseSpan(2, schedule::Day));
    EXPECT_EQ(o.document->GetCommandProcessor()->GetCommands().size(), commands + 1);
    EXPECT_TRUE(o.document->IsModified());
}

}  // namespace dialogdatesmoretest
