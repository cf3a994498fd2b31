// The dialogs' date pickers under real input, on the sample opened from its
// file as the user opens it: dates typed through years no schedule holds
// ("06/02/2" on the way to "06/02/2026"), the pickers' calendars and their
// keys, and the cost account windows that show budgets and billed amounts.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "dialogfixture.h"
#include "dialogs/beginupdatedlg.h"
#include "dialogs/costaccountassign.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/eventfailure.h"
#include "dialogs/pagelayoutdlg.h"
#include "dialogs/projectinfo.h"
#include "dialogs/updateonscheddlg.h"
#include "editor/datefield.h"
#include "filter/criteria.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/storepoint.h"
#include "picture.h"
#include "project/projectdata.h"
#include "pickerinput.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/treelistctrl.h"

namespace dialoginputdatestest {

using dialogtest::DialogShell;

namespace {

using qvtest::focusOn;
using qvtest::typeIntoPicker;
using qvtest::popUp;
using qvtest::CloseWhenDone;
using qvtest::typingFor;

// The sample's update day.
const boost::gregorian::date kSampleToday(2025, 5, 19);

class DialogDates : public ::testing::Test {
protected:
    DialogDates()
        : shell(kSampleToday, dialogtest::realFiles)
    {
        document = shell.openSample();
        view = DialogShell::viewOf(document);
    }

    // The project window in front, then the menu command `id` as a click
    // on its item sends it.
    void runMenu(int id)
    {
        ASSERT_NE(view, nullptr);
        wxTopLevelWindow* top =
            dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view->getFrameWindow()));
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(qvtest::waitForActive(*top));
        dialogtest::sendMenu(*view->getFrameWindow(), id);
        dialogtest::pump();
    }

    std::size_t commandCount() { return document->GetCommandProcessor()->GetCommands().size(); }

    DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
};


bool sameDay(const wxDateTime& t, int day, wxDateTime::Month month, int year)
{
    return t.IsValid() && t.IsSameDate(wxDateTime(wxDateTime::wxDateTime_t(day), month, year));
}

// The calendar's keys on a shown dialog's picker showing 2 June 2026: Right
// a day on, Down a week on, Left a day back, Escape closes the calendar
// and leaves the dialog up.
void checkCalendarKeys(wxDialog& dialog, wxDatePickerCtrl& picker, const std::string& picture)
{
    ASSERT_TRUE(popUp(picker)) << qvtest::describeFocus();
    qvtest::pressKey(WXK_RIGHT);
    EXPECT_TRUE(sameDay(picker.GetValue(), 3, wxDateTime::Jun, 2026))
        << picker.GetValue().FormatISODate();
    qvtest::pressKey(WXK_DOWN);
    qvtest::pressKey(WXK_LEFT);
    EXPECT_TRUE(sameDay(picker.GetValue(), 9, wxDateTime::Jun, 2026))
        << picker.GetValue().FormatISODate();
    qvtest::saveWindowPicture(dialog, picture);
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !popupShown(picker); }));
    qvtest::waitForQuiet();
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_TRUE(sameDay(picker.GetValue(), 9, wxDateTime::Jun, 2026));
}

}  // namespace

// Schedule > Begin Update: the new data date typed in full passes through
// the years 2, 20 and 202 without ending the program, the gauge showing
// nothing meanwhile; the calendar's keys move the day, and Escape closes
// only the calendar. The update begins at the date chosen.
TEST_F(DialogDates, BeginUpdateTakesATypedDateAndItsCalendarKeys)
{
    QV_REQUIRE_REAL_INPUT();
    bool ran = false;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        ran = true;
        CloseWhenDone closing{dialog};
        auto& update = dynamic_cast<BeginUpdateDlg&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(update));
        wxDatePickerCtrl& picker = *update.datePicker();
        const std::string typed =
            typingFor(picker, wxDateTime(2, wxDateTime::Jun, 2026));
        ASSERT_EQ(typed.substr(typed.size() - 4), "2026") << typed;

        typeIntoPicker(picker, typed.substr(0, typed.size() - 3));
        EXPECT_FALSE(update.gauge()->IsEnabled());
        EXPECT_TRUE(update.updateDate().is_special());
        qvtest::typeText(typed.substr(typed.size() - 3));
        EXPECT_TRUE(sameDay(picker.GetValue(), 2, wxDateTime::Jun, 2026));
        EXPECT_TRUE(shell.notifier.messages().empty());

        checkCalendarKeys(update, picker, "begin-update-calendar.png");
        qvtest::pressButton(update, wxID_OK);
    }});
    const std::size_t before = commandCount();
    runMenu(viewcmd::BeginUpdate);
    ASSERT_TRUE(ran);
    EXPECT_EQ(script.unexpected(), 0u);
    ASSERT_EQ(commandCount(), before + 1);
    EXPECT_EQ(DialogShell::storepointOf(document).proposedDataDate,
              boost::posix_time::ptime(boost::gregorian::date(2026, 6, 9)));
}

// A date left in the year 2 when the typing is over stays as typed while
// the focus leaves the field, nothing told, and is refused by "Begin
// Update", which keeps the dialog open.
TEST_F(DialogDates, BeginUpdateRefusesADateNoScheduleHolds)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        CloseWhenDone closing{dialog};
        auto& update = dynamic_cast<BeginUpdateDlg&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(update));
        wxDatePickerCtrl& picker = *update.datePicker();
        const std::string typed = typingFor(picker, wxDateTime(2, wxDateTime::Jun, 2026));
        typeIntoPicker(picker, typed.substr(0, typed.size() - 3));
        focusOn(*update.nameField());
        qvtest::waitForQuiet();
        EXPECT_TRUE(shell.notifier.messages().empty());
        EXPECT_EQ(textFieldOf(picker)->GetValue().ToStdString(), typed.substr(0, typed.size() - 3));

        // "Begin Update" pressed while it stands.
        qvtest::pressButton(update, wxID_OK);
        EXPECT_TRUE(update.IsModal());
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Update");
        EXPECT_EQ(shell.notifier.messages().back().message,
                  "The date 0002-06-02 lies outside the years 1401 to 9998, which a schedule can "
                  "hold.");
        qvtest::pressButton(update, wxID_CANCEL);
    }});
    const std::size_t before = commandCount();
    runMenu(viewcmd::BeginUpdate);
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(commandCount(), before);
}

// Schedule > Update on Schedule: the same typing and calendar keys on its
// date; OK updates to the date chosen.
TEST_F(DialogDates, UpdateOnScheduleTakesATypedDateAndItsCalendarKeys)
{
    QV_REQUIRE_REAL_INPUT();
    bool ran = false;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        ran = true;
        CloseWhenDone closing{dialog};
        auto& update = dynamic_cast<UpdateOnSchedDlg&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(update));
        wxDatePickerCtrl& picker = *update.datePicker();
        const std::string typed =
            typingFor(picker, wxDateTime(2, wxDateTime::Jun, 2026));
        typeIntoPicker(picker, typed.substr(0, typed.size() - 3));
        EXPECT_EQ(update.dateResult()->GetLabel(), "");
        qvtest::typeText(typed.substr(typed.size() - 3));
        EXPECT_TRUE(sameDay(picker.GetValue(), 2, wxDateTime::Jun, 2026));
        EXPECT_TRUE(update.dateOption()->GetValue());
        EXPECT_TRUE(shell.notifier.messages().empty());
        checkCalendarKeys(update, picker, "update-on-schedule-calendar.png");
        qvtest::pressButton(update, wxID_OK);
    }});
    runMenu(viewcmd::UpdateOnSchedule);
    ASSERT_TRUE(ran);
    EXPECT_EQ(DialogShell::storepointOf(document).dataDate,
              boost::posix_time::ptime(boost::gregorian::date(2026, 6, 9)));
}

// Info > Project Info: a data date of the year 2 (its picker writes years
// with two digits, but holds whatever it is given) is refused by OK, which
// keeps the dialog open; a date typed whole is taken.
TEST_F(DialogDates, ProjectInfoRefusesADataDateNoScheduleHolds)
{
    QV_REQUIRE_REAL_INPUT();
    const Storepoint& storepoint = DialogShell::storepointOf(document);
    const boost::posix_time::ptime dataDate = storepoint.dataDate;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        CloseWhenDone closing{dialog};
        auto& info = dynamic_cast<ProjectInfo&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(info));
        wxDatePickerCtrl& picker = *info.dataDateControl();
        const std::string typed =
            typingFor(picker, wxDateTime(2, wxDateTime::Jun, 2026));
        picker.SetValue(wxDateTime(2, wxDateTime::Jun, 2));
        qvtest::pressButton(info, wxID_OK);
        EXPECT_TRUE(info.IsModal());
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Project Info");
        EXPECT_EQ(shell.notifier.messages()[0].message,
                  "The date 0002-06-02 lies outside the years 1401 to 9998, which a schedule can "
                  "hold.");

        typeIntoPicker(picker, typed);
        EXPECT_TRUE(sameDay(picker.GetValue(), 2, wxDateTime::Jun, 2026))
            << picker.GetValue().FormatISODate();
        qvtest::pressButton(info, wxID_OK);
    }});
    runMenu(viewcmd::ProjectInfo);
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_NE(storepoint.dataDate, dataDate);
    EXPECT_EQ(storepoint.dataDate.date(), boost::gregorian::date(2026, 6, 2));
}

// The filter editor's date value: typed whole, it is taken; a date of the
// year 2 reported by its picker (whose years have two digits, but which
// holds whatever it is given) while the typing is over is refused, and the
// criterion keeps its date.
TEST_F(DialogDates, FilterEditorTakesATypedDateAndRefusesOneNoScheduleHolds)
{
    QV_REQUIRE_REAL_INPUT();
    ActivityFilter filter("Early", true);
    const boost::posix_time::ptime first(boost::gregorian::date(2025, 6, 2));
    filter.addCriteria(DateTimeCriteria("Early Start", "Is Equal To", first, first));
    EditFilterWnd editor(view, &filter, nullptr);
    editor.Show();
    ASSERT_TRUE(qvtest::waitForActive(editor));
    FieldListCtrl& grid = *editor.grid();
    ASSERT_EQ(grid.getRowCount(), 1u);
    auto* picker =
        dynamic_cast<wxDatePickerCtrl*>(grid.getRow(grid.getRowId(0)).getControl("Value 1"));
    ASSERT_NE(picker, nullptr);
    auto valueOne = [&] {
        std::vector<Criteria*> held;
        filter.getCriteria(held);
        auto* criteria = held.size() == 1 ? dynamic_cast<DateTimeCriteria*>(held[0]) : nullptr;
        return criteria ? criteria->getValue1() : boost::posix_time::ptime();
    };
    const std::string typed =
        typingFor(*picker, wxDateTime(2, wxDateTime::Jun, 2026));
    typeIntoPicker(*picker, typed);
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_EQ(valueOne(), boost::posix_time::ptime(boost::gregorian::date(2026, 6, 2)));

    focusOn(*editor.nameField());
    const wxDateTime yearTwo(2, wxDateTime::Jun, 2);
    picker->SetValue(yearTwo);
    wxDateEvent changed(picker, yearTwo, wxEVT_DATE_CHANGED);
    picker->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(valueOne(), boost::posix_time::ptime(boost::gregorian::date(2026, 6, 2)));
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message,
              "The date 0002-06-02 lies outside the years 1401 to 9998, which a schedule can "
              "hold. The field keeps its date.");
    EXPECT_TRUE(sameDay(picker->GetValue(), 2, wxDateTime::Jun, 2026));
    editor.Hide();
}

// File > Page Layout's custom start: typed through the year 2, the custom
// date stays the last one a schedule holds.
TEST_F(DialogDates, PageLayoutCustomDateIgnoresTheYearsOnTheWay)
{
    PageLayout layout(view, view->getFrameWindow());
    auto* picker = dynamic_cast<wxDatePickerCtrl*>(layout.FindWindow(PageLayout::ID_START_DATE));
    ASSERT_NE(picker, nullptr);
    for (int year : {2, 20, 202, 2026}) {
        const wxDateTime day(2, wxDateTime::Jun, year);
        picker->SetValue(day);
        wxDateEvent changed(picker, day, wxEVT_DATE_CHANGED);
        picker->GetEventHandler()->ProcessEvent(changed);
    }
    EXPECT_TRUE(picker->GetValue().IsSameDate(wxDateTime(2, wxDateTime::Jun, 2026)));
}

// The cost account windows show every Budget and Billed figure whole, and
// open wide enough to show all three columns.
TEST_F(DialogDates, CostAccountWindowsShowTheirFiguresWhole)
{
    auto checkTree = [](wxDialog& dialog, TreeListCtrl& tree, const std::string& picture) {
        int total = 0;
        for (int column = 0; column < tree.GetColumnCount(); ++column)
            total += tree.GetColumnWidth(column);
        EXPECT_LE(total, tree.GetClientSize().x) << "the columns do not fit the window";
        int rows = 0;
        for (wxTreeItemId item = tree.GetRootItem(); item.IsOk(); item = tree.GetNext(item), ++rows)
            for (int column = 1; column < tree.GetColumnCount(); ++column) {
                const wxString text = tree.GetItemText(item, column);
                EXPECT_LE(tree.GetTextExtent(text).x + 4, tree.GetColumnWidth(column)) << text;
            }
        EXPECT_GT(rows, 3);
        qvtest::saveWindowPicture(dialog, picture);
    };
    qvtest::ModalScript script({[&](wxDialog& dialog) {
                                    auto& accounts = dynamic_cast<CostAccountDialog&>(dialog);
                                    checkTree(accounts, *accounts.tree(), "cost-accounts.png");
                                    qvtest::pressButton(accounts, wxID_CANCEL);
                                },
                                [&](wxDialog& dialog) {
                                    auto& assign = dynamic_cast<CostAccountAssignDialog&>(dialog);
                                    checkTree(assign, *assign.tree(), "assign-cost-account.png");
                                    qvtest::pressButton(assign, wxID_CANCEL);
                                }});
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::CostAccounts);
    dialogtest::pump();
    chooseCostAccountId(view->getFrameWindow(), *view);
    EXPECT_EQ(script.shown(), 2u);
    EXPECT_EQ(script.unexpected(), 0u);
}

// The support's popUp opens a picker's calendar with one click: a click
// sent within the toolkit's moment after the calendar closed waits that
// moment out rather than being made again, and a picker that drops the
// first click of its button is not opened by a second.
TEST(PickerPopUp, OneClickOpensTheCalendarEvenJustAfterItClosed)
{
    QV_REQUIRE_REAL_INPUT();
    wxDialog dialog(nullptr, wxID_ANY, "Dates");
    auto* picker = new wxDatePickerCtrl(&dialog, wxID_ANY, wxDateTime(2, wxDateTime::Jun, 2026),
                                        wxPoint(10, 10), wxDefaultSize, wxDP_DROPDOWN);
    dialog.SetClientSize(300, 200);
    dialog.Show();
    ASSERT_TRUE(qvtest::waitForActive(dialog));
    wxComboCtrl* combo = nullptr;
    for (wxWindow* child : picker->GetChildren())
        if (!combo)
            combo = dynamic_cast<wxComboCtrl*>(child);
    ASSERT_NE(combo, nullptr);
    // The presses on the picker's button; with `dropNext`, the next one is
    // dropped, as a program that ate it would.
    int clicks = 0;
    bool dropNext = false;
    combo->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        ++clicks;
        if (dropNext)
            dropNext = false;
        else
            event.Skip();
    });

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first" : "just after the calendar closed");
        clicks = 0;
        ASSERT_TRUE(popUp(*picker));
        EXPECT_EQ(clicks, 1);
        qvtest::pressKey(WXK_ESCAPE);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !popupShown(*picker); }));
    }

    clicks = 0;
    dropNext = true;
    EXPECT_FALSE(popUp(*picker));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(popupShown(*picker));
}

// An exception out of an event handler is told to the user and the event
// loop goes on, the project still open to be saved.
TEST(EventHandlerFailure, IsToldAndTheProgramGoesOn)
{
    qrv::RecordingNotifier notifier;
    qrv::ScopedNotifier scoped(notifier);
    try {
        throw std::out_of_range("Year is out of valid range: 1400..9999");
    } catch (...) {
        EXPECT_TRUE(reportEventHandlerFailure());
    }
    try {
        throw 7;
    } catch (...) {
        EXPECT_TRUE(reportEventHandlerFailure());
    }
    ASSERT_EQ(notifier.messages().size(), 2u);
    EXPECT_EQ(notifier.messages()[0].message,
              "An operation could not be completed (Year is out of valid range: 1400..9999). The "
              "project is still open: save your work.");
    EXPECT_EQ(notifier.messages()[1].message,
              "An operation could not be completed (an unknown error). The project is still "
              "open: save your work.");
}

}  // namespace dialoginputdatestest
