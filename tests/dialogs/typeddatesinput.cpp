// Every date field of the program under the user's keys, in one table:
// each window opened the way the user opens it, a date typed whole with a
// four-digit year is the one the project (or the search) takes, and text
// that is no date ("02/30/2025", "13/45/2025") is refused with a message
// wherever the user ends the typing (Tab into another field that takes
// typing) or acts on it (Enter), the text kept as typed, the window still
// open and the keys in the field.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/docview.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "calendar/nonwork.h"
#include "dialogfixture.h"
#include "dialogs/beginupdatedlg.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/calendarrecurrence.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/findactdlg.h"
#include "dialogs/findcalendar.h"
#include "dialogs/newproject.h"
#include "dialogs/pagelayoutdlg.h"
#include "dialogs/projectinfo.h"
#include "dialogs/updateonscheddlg.h"
#include "editor/datefield.h"
#include "editor/editactivity.h"
#include "filter/activityfilter.h"
#include "filter/criteria.h"
#include "keysteps.h"
#include "leavingsteps.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/storepoint.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace typeddatesinput {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;
using qvtest::typeIntoPicker;

const char kNoDate[] = "Invalid format for the specified date";
const char* const kNotDates[] = {"02/30/2025", "13/45/2025"};

// A project of File > New starting Monday 4 March 2024: "10", A100 (Monday
// to Friday), B7 and 20 (Monday to Friday) start that day; 30 follows 20
// and starts Monday 11 March.
struct Project {
    Project()
    {
        o = dialogtest::openSchedule(shell);
        dialogtest::addTask(o, "A100", 5, "Pour slab");
        dialogtest::addTask(o, "B7", 2, "Roof");
        dialogtest::addTask(o, "20", 5);
        dialogtest::addTask(o, "30", 2);
        Relationship link(o.manager->findActivity("20"), o.manager->findActivity("30"));
        link.setType(Relationship::FinishToStart);
        link.setLag({0, schedule::Day});
        o.manager->relate(link, true);
        dialogtest::reschedule(o);
        o.document->Modify(false);
    }

    Storepoint& storepoint() { return DialogShell::storepointOf(o.document); }
    wxTopLevelWindow& frame()
    {
        return *dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    }
    // The menu command `id` of the project window, its dialogs answered by
    // `steps`.
    void menu(int id, std::vector<Step> steps)
    {
        ASSERT_TRUE(qvtest::waitForActive(frame()));
        runMenu(o, id, std::move(steps));
    }
    // The main window's menu command `id`, its dialog answered by `step`.
    void mainMenu(int id, Step step)
    {
        qvtest::ModalScript script({std::move(step)});
        ASSERT_TRUE(qvtest::waitForActive(*shell.app().mainFrame()));
        dialogtest::sendMenu(*shell.app().mainFrame(), id);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.unexpected(), 0u);
    }

    DialogShell shell;
    Opened o;
};

// One date field: how the user reaches it and what takes its date.
struct DateField {
    const char* name;
    // The text typed with a four-digit year, and what must then hold.
    const char* typed;
    // Opens the field's window on `p` the user's way and runs `work` on the
    // window and its picker, shown; `confirm` tells whether `work` leaves
    // the field's date to be taken (OK, Search) or the window to be
    // cancelled.
    std::function<void(Project& p, const std::function<void(wxWindow&, wxDatePickerCtrl&)>& work,
                       bool confirm)>
        run;
    // After a run that confirmed: whether the project (or the search) took
    // the date typed.
    std::function<::testing::AssertionResult(Project& p)> took;
};

::testing::AssertionResult isDay(const ptime& t, date day)
{
    if (!t.is_special() && t.date() == day)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "holds " << boost::posix_time::to_simple_string(t);
}

// A modal dialog's step: `work` on its picker, then OK or Cancel.
Step dialogStep(std::function<wxDatePickerCtrl&(wxDialog&)> picker,
                std::function<void(wxWindow&, wxDatePickerCtrl&)> work, bool confirm)
{
    return live([picker, work, confirm](wxDialog& d) {
        work(d, picker(d));
        if (d.IsModal())
            qvtest::pressButton(d, confirm ? wxID_OK : wxID_CANCEL);
    });
}

// The search of the Find Activity row: what the last Search listed.
std::vector<wxString> foundRows;

std::vector<DateField> dateFields()
{
    return {
        {"New Project: Start", "06/30/2027",
         [](Project& p, auto work, bool confirm) {
             p.mainMenu(wxID_NEW, dialogStep(
                                      [](wxDialog& d) -> wxDatePickerCtrl& {
                                          return *dynamic_cast<NewProject&>(d).startControl();
                                      },
                                      work, confirm));
         },
         [](Project& p) {
             const auto documents = p.shell.app().docManager()->GetDocumentsVector();
             auto* made = wxDynamicCast(documents.back(), ProjectDocument);
             if (!made || made == p.o.document)
                 return ::testing::AssertionFailure() << "no project made";
             return isDay(DialogShell::storepointOf(made).projectStart(), date(2027, 6, 30));
         }},
        {"Project Info: Project Start", "06/30/2027",
         [](Project& p, auto work, bool confirm) {
             p.menu(viewcmd::ProjectInfo,
                    {dialogStep(
                        [](wxDialog& d) -> wxDatePickerCtrl& {
                            return *dynamic_cast<ProjectInfo&>(d).projectStartControl();
                        },
                        work, confirm)});
         },
         [](Project& p) { return isDay(p.storepoint().projectStart(), date(2027, 6, 30)); }},
        {"Project Info: Data Date", "06/30/2027",
         [](Project& p, auto work, bool confirm) {
             p.menu(viewcmd::ProjectInfo,
                    {dialogStep(
                        [](wxDialog& d) -> wxDatePickerCtrl& {
                            return *dynamic_cast<ProjectInfo&>(d).dataDateControl();
                        },
                        work, confirm)});
         },
         [](Project& p) { return isDay(p.storepoint().dataDate, date(2027, 6, 30)); }},
        {"Begin Update", "06/30/2027",
         [](Project& p, auto work, bool confirm) {
             p.menu(viewcmd::BeginUpdate,
                    {dialogStep(
                        [](wxDialog& d) -> wxDatePickerCtrl& {
                            return *dynamic_cast<BeginUpdateDlg&>(d).datePicker();
                        },
                        work, confirm)});
         },
         [](Project& p) { return isDay(p.storepoint().proposedDataDate, date(2027, 6, 30)); }},
        {"Update on Schedule", "06/30/2027",
         [](Project& p, auto work, bool confirm) {
             p.menu(viewcmd::UpdateOnSchedule,
                    {dialogStep(
                        [](wxDialog& d) -> wxDatePickerCtrl& {
                            return *dynamic_cast<UpdateOnSchedDlg&>(d).datePicker();
                        },
                        work, confirm)});
         },
         [](Project& p) { return isDay(p.storepoint().dataDate, date(2027, 6, 30)); }},
        {"Non-Work Recurrence: By Date", "06/30/2027",
         [](Project& p, auto work, bool confirm) {
             p.menu(viewcmd::Calendars,
                    {live([](wxDialog& d) {
                         auto& creator = dynamic_cast<CalendarCreator&>(d);
                         ASSERT_TRUE(tabTo(*creator.listControl()));
                         qvtest::pressKey(WXK_HOME);
                         ASSERT_TRUE(tabTo(*creator.repeatButton()));
                         qvtest::pressKey(WXK_SPACE);
                         qvtest::pressButton(creator, wxID_CANCEL);
                     }),
                     live([work, confirm](wxDialog& d) {
                         auto& recurrence = dynamic_cast<CalendarRecurrence&>(d);
                         wxRadioButton& byDate = *recurrence.byDateButton();
                         qvtest::clickAt(byDate, wxPoint(6, byDate.GetSize().y / 2));
                         ASSERT_TRUE(qvtest::waitUntil([&] { return byDate.GetValue(); }));
                         work(d, *recurrence.untilControl());
                         if (!d.IsModal())
                             return;
                         qvtest::pressButton(d, confirm ? wxID_OK : wxID_CANCEL);
                         if (confirm && !d.IsModal() && recurrence.getNonWork())
                             foundRows = {wxString(boost::gregorian::to_iso_extended_string(
                                 recurrence.getNonWork()->until().date()))};
                     })});
         },
         [](Project&) {
             if (foundRows == std::vector<wxString>{"2027-06-30"})
                 return ::testing::AssertionSuccess();
             return ::testing::AssertionFailure()
                    << "the rule ends " << (foundRows.empty() ? wxString("never") : foundRows[0]);
         }},
        // 20 works Monday 4 to Friday 8 March; Monday 11 and Tuesday 12 lie
        // between its end and Wednesday 13 March 2024.
        {"Lag To", "03/13/2024",
         [](Project& p, auto work, bool confirm) {
             p.o.view->setContextRelationship(findRelationship(p.o.manager->findActivity("20"),
                                                               p.o.manager->findActivity("30"),
                                                               Relationship::FinishToStart));
             p.menu(viewcmd::LagTo, {dialogStep(
                                        [](wxDialog& d) -> wxDatePickerCtrl& {
                                            return *dynamic_cast<FindCalendar&>(d).dateControl();
                                        },
                                        work, confirm)});
         },
         [](Project& p) {
             const schedule::BaseSpan lag =
                 findRelationship(p.o.manager->findActivity("20"), p.o.manager->findActivity("30"),
                                  Relationship::FinishToStart)
                     .getLag();
             if (lag == schedule::BaseSpan(2, schedule::Day))
                 return ::testing::AssertionSuccess();
             return ::testing::AssertionFailure() << "lag " << lag.count;
         }},
        {"Find Activity: Early Start", "03/11/2024",
         [](Project& p, auto work, bool confirm) {
             p.menu(viewcmd::FindActivity, {live([work, confirm](wxDialog& d) {
                        auto& find = dynamic_cast<FindActDlg&>(d);
                        find.fieldControl()->SetSelection(FindActDlg::ByEarlyStart);
                        wxCommandEvent chosen(wxEVT_RADIOBOX, FindActDlg::ID_FIELD);
                        chosen.SetEventObject(find.fieldControl());
                        chosen.SetInt(FindActDlg::ByEarlyStart);
                        find.fieldControl()->GetEventHandler()->ProcessEvent(chosen);
                        qvtest::waitForQuiet();
                        work(d, *find.dateControl());
                        if (!d.IsModal())
                            return;
                        if (confirm) {
                            qvtest::pressButton(d, FindActDlg::ID_SEARCH);
                            foundRows.clear();
                            for (long i = 0; i < find.listControl()->GetItemCount(); ++i)
                                foundRows.push_back(find.listControl()->GetItemText(i));
                        }
                        qvtest::pressButton(d, wxID_CANCEL);
                    })});
         },
         [](Project&) {
             if (foundRows == std::vector<wxString>{"30"})
                 return ::testing::AssertionSuccess();
             return ::testing::AssertionFailure()
                    << foundRows.size() << " rows found, first "
                    << (foundRows.empty() ? wxString() : foundRows[0]);
         }},
        // Within the project, as a print range must start before it ends.
        {"Page Layout: custom start", "03/05/2024",
         [](Project& p, auto work, bool confirm) {
             p.menu(viewcmd::PageLayout, {live([work, confirm](wxDialog& d) {
                        auto* start = dynamic_cast<wxChoice*>(d.FindWindow(PageLayout::ID_START));
                        ASSERT_NE(start, nullptr);
                        start->SetSelection(3);
                        wxCommandEvent chosen(wxEVT_CHOICE, PageLayout::ID_START);
                        chosen.SetEventObject(start);
                        chosen.SetInt(3);
                        start->GetEventHandler()->ProcessEvent(chosen);
                        qvtest::waitForQuiet();
                        work(d, *dynamic_cast<wxDatePickerCtrl*>(
                                    d.FindWindow(PageLayout::ID_START_DATE)));
                        if (d.IsModal())
                            qvtest::pressButton(d, confirm ? wxID_OK : wxID_CANCEL);
                    })});
         },
         [](Project& p) {
             return isDay(p.o.view->activeLayout()->pageLayout().customStart, date(2024, 3, 5));
         }},
        {"Filter editor: Value 1", "06/30/2027",
         [](Project& p, auto work, bool confirm) {
             ActivityFilter filter("Early", true);
             const ptime first(date(2025, 6, 2));
             filter.addCriteria(DateTimeCriteria("Early Start", "Is Equal To", first, first));
             EditFilterWnd editor(p.o.view, &filter, nullptr);
             editor.Show();
             ASSERT_TRUE(qvtest::waitForActive(editor));
             FieldListCtrl& grid = *editor.grid();
             auto* picker = dynamic_cast<wxDatePickerCtrl*>(
                 grid.getRow(grid.getRowId(0)).getControl("Value 1"));
             ASSERT_NE(picker, nullptr);
             work(editor, *picker);
             if (confirm) {
                 // Its dates are taken as the typing ends.
                 qvtest::pressKey(WXK_TAB);
                 qvtest::waitForQuiet();
                 std::vector<Criteria*> held;
                 filter.getCriteria(held);
                 auto* criteria =
                     held.size() == 1 ? dynamic_cast<DateTimeCriteria*>(held[0]) : nullptr;
                 foundRows = {criteria ? wxString(boost::posix_time::to_iso_extended_string(
                                             criteria->getValue1()))
                                       : wxString()};
             }
             editor.Hide();
         },
         [](Project&) {
             if (foundRows == std::vector<wxString>{"2027-06-30T00:00:00"})
                 return ::testing::AssertionSuccess();
             return ::testing::AssertionFailure() << "value 1 is " << foundRows.at(0);
         }},
        // A100's start moved to Tuesday within its days, its finish kept.
        {"Activity Editor: Start", "03/05/2024",
         [](Project& p, auto work, bool confirm) {
             ASSERT_TRUE(qvtest::waitForActive(p.frame()));
             auto* editor = dynamic_cast<EditActivity*>(p.o.view->getEditor());
             ASSERT_NE(editor, nullptr);
             auto selection = p.o.view->getSelection();
             selection->clear();
             selection->select(p.o.manager->findActivity("A100"));
             p.o.view->updateViews(0x1800);
             dialogtest::pump();
             work(*editor, *editor->startPicker());
             if (confirm)
                 qvtest::pressButton(*editor, EditActivity::ID_ENTER);
             else
                 qvtest::pressKey(WXK_ESCAPE);
             qvtest::waitForQuiet();
         },
         [](Project& p) {
             return isDay(p.o.manager->findActivity("A100")->currentStart(), date(2024, 3, 5));
         }},
    };
}

// The window's refusal of text that is no date, for `way` of ending it.
void expectRefused(Project& p, wxWindow& window, wxDatePickerCtrl& picker, const char* text,
                   int way)
{
    SCOPED_TRACE(std::string(text) + (way == WXK_TAB ? ", Tab" : ", Enter"));
    p.shell.notifier.clear();
    typeIntoPicker(picker, text);
    const auto told = [&] { return !p.shell.notifier.messages().empty(); };
    // In a dialog Tab tells nothing and Enter, back in the field, refuses.
    // The activity editor has no controls that refuse in turn: Tab to its
    // next field tells, the keys back in the field.
    if (way == WXK_TAB && !dynamic_cast<wxDialog*>(&window))
        qvtest::pressKey(WXK_TAB);
    else if (way != WXK_TAB || !leavingsteps::tabOutOfRefused(*textFieldOf(picker), told))
        qvtest::pressKey(way == WXK_TAB ? WXK_RETURN : way);
    ASSERT_TRUE(qvtest::waitUntil(told)) << "no message";
    qvtest::waitForQuiet();
    ASSERT_EQ(p.shell.notifier.messages().size(), 1u);
    // The activity editor names its field, as its other refusals do.
    auto* editor = dynamic_cast<EditActivity*>(&window);
    const std::string reason = !editor                          ? kNoDate
                               : &picker == editor->startPicker() ? "The Start must be a date."
                               : &picker == editor->finishPicker()
                                   ? "The Finish must be a date."
                                   : "The Constraint must be one of those the list offers, with a date.";
    EXPECT_EQ(p.shell.notifier.messages()[0].message, reason);
    const wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(&window);
    EXPECT_EQ(p.shell.notifier.messages()[0].caption,
              top ? top->GetTitle().ToStdString() : std::string("Activity Editor"));
    EXPECT_TRUE(window.IsShown());
    if (auto* dialog = dynamic_cast<wxDialog*>(&window); dialog && dialog->IsModal() == false)
        EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(textFieldOf(picker)->GetValue(), text);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == textFieldOf(picker); }))
        << qvtest::describeFocus();
}

}  // namespace

TEST(TypedDates, EveryDateFieldKeepsAFourDigitYearAndRefusesTextThatIsNoDate)
{
    QV_REQUIRE_REAL_INPUT();
    for (const DateField& field : dateFields()) {
        SCOPED_TRACE(field.name);
        {
            // Text that is no date: refused, told, kept; nothing taken.
            Project p;
            const ptime start = p.storepoint().projectStart();
            const ptime dataDate = p.storepoint().dataDate;
            const std::size_t commands = p.o.document->GetCommandProcessor()->GetCommands().size();
            bool ran = false;
            field.run(
                p,
                [&](wxWindow& window, wxDatePickerCtrl& picker) {
                    ran = true;
                    const bool modal = dynamic_cast<wxDialog*>(&window) &&
                                       dynamic_cast<wxDialog&>(window).IsModal();
                    for (const char* text : kNotDates)
                        for (int way : {WXK_TAB, WXK_RETURN}) {
                            expectRefused(p, window, picker, text, way);
                            if (modal)
                                EXPECT_TRUE(dynamic_cast<wxDialog&>(window).IsModal());
                        }
                    wxString picture = wxString("typed-no-date-") + field.name + ".png";
                    picture.Replace(" ", "-");
                    picture.Replace(":", "");
                    qvtest::saveWindowPicture(window, picture.ToStdString());
                    p.shell.notifier.clear();
                },
                false);
            EXPECT_TRUE(ran);
            EXPECT_EQ(p.o.document->GetCommandProcessor()->GetCommands().size(), commands);
            EXPECT_EQ(p.storepoint().projectStart(), start);
            EXPECT_EQ(p.storepoint().dataDate, dataDate);
            EXPECT_TRUE(p.shell.notifier.messages().empty());
        }
        {
            // A date typed whole with its four-digit year: taken as typed.
            Project p;
            foundRows.clear();
            bool ran = false;
            field.run(
                p,
                [&](wxWindow&, wxDatePickerCtrl& picker) {
                    ran = true;
                    typeIntoPicker(picker, field.typed);
                },
                true);
            EXPECT_TRUE(ran);
            EXPECT_TRUE(field.took(p)) << "typed " << field.typed;
            EXPECT_TRUE(p.shell.notifier.messages().empty())
                << p.shell.notifier.messages()[0].message;
        }
    }
}

// Library > Calendars > Repeat...: an end typed before the rule starts is
// refused by OK with a message, the dialog still open with the keys on the
// end date and nothing stored; an end after the start is taken.
TEST(TypedDates, TheRecurrenceRefusesAnEndBeforeItsStart)
{
    QV_REQUIRE_REAL_INPUT();
    Project p;
    std::shared_ptr<schedule::NonWork> rule;
    p.menu(viewcmd::Calendars,
           {live([](wxDialog& d) {
                auto& creator = dynamic_cast<CalendarCreator&>(d);
                ASSERT_TRUE(tabTo(*creator.listControl()));
                qvtest::pressKey(WXK_HOME);
                ASSERT_TRUE(tabTo(*creator.repeatButton()));
                qvtest::pressKey(WXK_SPACE);
                qvtest::pressButton(creator, wxID_CANCEL);
            }),
            live([&](wxDialog& d) {
                auto& recurrence = dynamic_cast<CalendarRecurrence&>(d);
                wxRadioButton& byDate = *recurrence.byDateButton();
                qvtest::clickAt(byDate, wxPoint(6, byDate.GetSize().y / 2));
                ASSERT_TRUE(qvtest::waitUntil([&] { return byDate.GetValue(); }));
                wxDatePickerCtrl& until = *recurrence.untilControl();
                const ptime start = recurrence.getNonWork()->start();
                ASSERT_FALSE(start.is_special());
                typeIntoPicker(until, "01/01/2001");
                qvtest::pressButton(d, wxID_OK);
                ASSERT_TRUE(recurrence.IsModal());
                ASSERT_EQ(p.shell.notifier.messages().size(), 1u);
                EXPECT_EQ(p.shell.notifier.messages()[0].caption, "Invalid Non-Work");
                EXPECT_EQ(p.shell.notifier.messages()[0].message,
                          "The non-work cannot end on 2001-01-01, before it starts on " +
                              boost::gregorian::to_iso_extended_string(start.date()) + ".");
                EXPECT_TRUE(qvtest::waitUntil([&] {
                    return qvtest::realFocus() == textFieldOf(until);
                })) << qvtest::describeFocus();
                EXPECT_EQ(recurrence.getNonWork()->start(), start);
                qvtest::saveWindowPicture(recurrence, "recurrence-end-before-start.png");
                p.shell.notifier.clear();

                typeIntoPicker(until, "12/31/2030");
                qvtest::pressButton(d, wxID_OK);
                ASSERT_FALSE(recurrence.IsModal());
                rule = recurrence.getNonWork();
            })});
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->until().date(), date(2030, 12, 31));
    EXPECT_TRUE(p.shell.notifier.messages().empty());
}

namespace {

// Whether the keys really are in the list.
bool keysInList(wxListCtrl& list)
{
    for (const wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
        if (w == &list)
            return true;
    return false;
}

std::vector<wxString> chosenRows(wxListCtrl& list)
{
    std::vector<wxString> chosen;
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        chosen.push_back(list.GetItemText(row));
    return chosen;
}

}  // namespace

// Edit > Find Activity: Tab from the search reaches the results with their
// first row ringed and none chosen, so Down chooses the first and the next
// Down the second. A single match is ringed by reaching it, not chosen:
// Enter there goes nowhere; Down chooses it and Enter then goes to it.
TEST(FindActivityRows, TheListTakesTheKeysWithARowRingedAndNoneChosen)
{
    QV_REQUIRE_REAL_INPUT();
    Project p;
    p.menu(viewcmd::FindActivity, {live([&](wxDialog& d) {
               auto& find = dynamic_cast<FindActDlg&>(d);
               wxListCtrl& list = *find.listControl();
               ASSERT_TRUE(keysOn(*find.textControl()));
               // Every activity, in the reverse of the visiting order.
               qvtest::pressKey(WXK_RETURN);
               ASSERT_EQ(list.GetItemCount(), 5);
               const wxString first = list.GetItemText(0);
               const wxString second = list.GetItemText(1);
               ASSERT_TRUE(tabTo(list));
               EXPECT_TRUE(chosenRows(list).empty());
               EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 0);
               qvtest::pressKey(WXK_DOWN);
               EXPECT_TRUE(qvtest::waitUntil([&] {
                   return chosenRows(list) == std::vector<wxString>{first};
               })) << (chosenRows(list).empty() ? wxString("none") : chosenRows(list)[0]);
               qvtest::pressKey(WXK_DOWN);
               EXPECT_TRUE(qvtest::waitUntil([&] {
                   return chosenRows(list) == std::vector<wxString>{second};
               })) << (chosenRows(list).empty() ? wxString("none") : chosenRows(list)[0]);

               // One match.

               qvtest::focusOn(*find.textControl());
               qvtest::pressKey('A', wxMOD_CONTROL);
               qvtest::typeText("B7");
               qvtest::pressKey(WXK_RETURN);
               ASSERT_EQ(list.GetItemCount(), 1);
               ASSERT_TRUE(tabTo(list));
               EXPECT_TRUE(keysInList(list));
               EXPECT_TRUE(chosenRows(list).empty());
               qvtest::pressKey(WXK_RETURN);
               // The toolkit presses a default button a quarter of a second
               // after Enter.
               qvtest::watchFor(500);
               EXPECT_TRUE(find.IsModal()) << "Enter on a match nobody chose went to it";
               qvtest::pressKey(WXK_DOWN);
               EXPECT_TRUE(qvtest::waitUntil(
                   [&] { return chosenRows(list) == std::vector<wxString>{"B7"}; }));
               qvtest::saveWindowPicture(find, "find-activity-one-match-chosen.png");
               qvtest::pressKey(WXK_RETURN);
               EXPECT_TRUE(qvtest::waitUntil([&] { return !find.IsModal(); }));
           })});
    EXPECT_EQ(dialogtest::selectedIds(p.o), std::vector<wxString>{"B7"});
}

}  // namespace typeddatesinput
