// Refusals of a dialog's OK under the user's mouse and keys: once the
// message is answered the keys are on the control it names, so that the
// user's next key corrects it. The desktop's own message boxes, answered
// with Enter.
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "app/wxnotifier.h"
#include "base/notifier.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "command/activityselection.h"
#include "dialogfixture.h"
#include "dialogs/addcolumn.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/calendarrecurrence.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/costaccountassign.h"
#include "dialogs/filters.h"
#include "dialogs/multirelatedlg.h"
#include "dialogs/updateonscheddlg.h"
#include "editor/editactivity.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "keysteps.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "pickerinput.h"
#include "picture.h"
#include "print/pagesetupdialog.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "resource/assignresources.h"
#include "resource/fixedfieldctrl.h"
#include "schedulefixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/treelistctrl.h"

namespace refusalfocusinput {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

wxPoint middle(const wxWindow& window)
{
    return wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2);
}

// A click on the dialog's OK; the refusal's message box, answered with
// Enter; then whether the dialog is still open and active, and its text.
struct Refusal {
    wxString message;
    bool answered = false;
};

qvtest::ModalScript::Step answerWithEnter(Refusal& refusal)
{
    return [&refusal](wxDialog& box) {
        if (auto* m = dynamic_cast<wxMessageDialog*>(&box))
            refusal.message = m->GetMessage();
        auto* window = GTK_WINDOW(box.GetHandle());
        // The toolkit gives a modal box the keys whether the window manager
        // made it active or not: not checked.
        (void)qvtest::waitUntil([window] { return gtk_window_is_active(window); }, 2000);
        qvtest::waitForQuiet();
        qvtest::pressKey(WXK_RETURN);
        refusal.answered = true;
    };
}

void clickAndAnswer(wxDialog& dialog, int button, Refusal& refusal)
{
    wxWindow& pressed = *dialog.FindWindow(button);
    qvtest::clickAt(pressed, middle(pressed));
    ASSERT_TRUE(qvtest::waitUntil([&] { return refusal.answered; }, 5000)) << "no refusal shown";
    ASSERT_TRUE(dialog.IsModal()) << "the refused OK closed the dialog";
    ASSERT_TRUE(qvtest::waitUntil([&] { return dialog.IsActive(); }));
}

void clickOkAndAnswer(wxDialog& dialog, Refusal& refusal)
{
    clickAndAnswer(dialog, wxID_OK, refusal);
}

bool keysWithin(const wxWindow& control)
{
    for (wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
        if (w == &control)
            return true;
    return false;
}

}  // namespace

// A schedule opened in the program, its message boxes shown for real.
class RefusalFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        QV_REQUIRE_REAL_INPUT();
        o = dialogtest::openSchedule(shell);
        realBoxes = std::make_unique<qrv::ScopedNotifier>(boxes);
    }
    void TearDown() override { realBoxes.reset(); }

    DialogShell shell;
    Opened o;
    WxNotifier boxes;
    std::unique_ptr<qrv::ScopedNotifier> realBoxes;
};

// Assign to Cost Account without an account chosen, OK clicked: the keys
// are on the tree of accounts, and Down chooses one there.
TEST_F(RefusalFocus, AssignToCostAccountGivesTheKeysToTheTree)
{
    o.view->getSelection()->clear();
    o.view->getSelection()->select(o.manager->findActivity("10"));
    o.view->updateViews(0x1800);
    dialogtest::pump();
    auto* editor = dynamic_cast<EditActivity*>(o.view->getEditor());
    ASSERT_NE(editor, nullptr);
    wxWindow* button = editor->FindWindow(EditActivity::ID_ASSIGN_ACCOUNT);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(
        qvtest::waitForActive(dynamic_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(button))));

    Refusal refusal;
    bool checked = false;
    qvtest::ModalScript script(
        {qvtest::live([&](wxDialog& d) {
             auto& assign = dynamic_cast<CostAccountAssignDialog&>(d);
             TreeListCtrl& tree = *assign.tree();
             clickOkAndAnswer(assign, refusal);
             EXPECT_EQ(refusal.message, "No cost account has been selected.");
             EXPECT_TRUE(qvtest::waitUntil([&] {
                 return qvtest::realFocus() == tree.GetMainWindow();
             })) << qvtest::describeFocus();
             qvtest::pressKey(WXK_DOWN);
             EXPECT_TRUE(tree.GetSelection().IsOk()) << "Down chose no account";
             checked = true;
         }),
         answerWithEnter(refusal)});
    qvtest::clickAt(*button, middle(*button));
    EXPECT_TRUE(qvtest::waitUntil([&] { return script.shown() == 2u; }));
    dialogtest::pump();
    EXPECT_TRUE(checked);
    EXPECT_EQ(script.unexpected(), 0u);
}

// Update on Schedule with an offset that runs past the last year a
// schedule holds, OK clicked: the keys are on the count, and the next
// typing replaces it.
TEST_F(RefusalFocus, UpdateOnScheduleGivesTheKeysToTheCount)
{
    ASSERT_TRUE(qvtest::waitForActive(
        dynamic_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(o.view->getFrameWindow()))));

    Refusal refusal;
    bool checked = false;
    qvtest::ModalScript script(
        {qvtest::live([&](wxDialog& dialog) {
             auto& d = dynamic_cast<UpdateOnSchedDlg&>(dialog);
             // Years, and more of them than a schedule holds.
             d.offsetOption()->SetValue(true);
             d.unitChoice()->SetSelection(int(d.unitChoice()->GetCount()) - 1);
             d.countControl()->SetValue(20000);
             d.updateDates();
             clickOkAndAnswer(d, refusal);
             EXPECT_TRUE(refusal.message.Contains("lies outside the years")) << refusal.message;
             wxSpinCtrl& count = *d.countControl();
             EXPECT_TRUE(qvtest::waitUntil([&] {
                 for (wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
                     if (w == &count)
                         return true;
                 return false;
             })) << qvtest::describeFocus();
             checked = true;
         }),
         answerWithEnter(refusal)});
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::UpdateOnSchedule);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 2u);
    EXPECT_TRUE(checked);
    EXPECT_EQ(script.unexpected(), 0u);
}

// Dialogs whose OK is refused for a choice not made or a name given twice,
// opened the way their window is opened: after the message the keys are on
// the control the message sends the user to, and that control still shows
// what the user left there (no entry chosen for them).
TEST_F(RefusalFocus, ARefusedChoiceLeavesTheKeysOnTheControlToChooseIn)
{
    wxWindow* frame = o.view->getFrameWindow();
    ASSERT_TRUE(
        qvtest::waitForActive(dynamic_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(frame))));

    struct Case {
        const char* what;
        std::function<wxDialog*()> open;
        const char* message;
        std::function<wxWindow&(wxDialog&)> named;
        // What the named control shows, before and after the refusal.
        std::function<int(wxDialog&)> state;
        // The button the refusal answers.
        int button = wxID_OK;
    };
    // Filters with two applied and no row of them chosen.
    const auto filtersApplied = [&] {
        ProjectData& project = *o.view->project();
        std::vector<ActivityFilter> filters{ActivityFilter("Early", true),
                                            ActivityFilter("Late", true)};
        project.setFilters(filters);
        AppliedFilters applied = project.activeLayout()->appliedFilters();
        applied.clear();
        for (const ActivityFilter& filter : filters)
            applied.addFilter(AppliedFilter(filter, true, AppliedFilter::Include));
        project.activeLayout()->setAppliedFilters(applied);
        return new Filters(o.view, frame);
    };
    const auto filterRows = [](wxDialog& d) -> wxWindow& {
        return *dynamic_cast<Filters&>(d).grid();
    };
    const auto chosenFilter = [](wxDialog& d) {
        FieldListCtrl& grid = *dynamic_cast<Filters&>(d).grid();
        return grid.hasSelection() ? int(grid.getRowIndex(grid.getSelectedRowId())) : -1;
    };
    const boost::gregorian::date never(boost::date_time::pos_infin);
    const Case cases[] = {
        {"Add Column, no column chosen",
         [&] {
             const AddColumn::Candidates offered{{Column(ColumnKind::TotalFloat), "Total Float"},
                                                 {Column(ColumnKind::FreeFloat), "Free Float"}};
             return new AddColumn(offered, frame);
         },
         "Please select a column to add first.",
         [](wxDialog& d) -> wxWindow& { return *dynamic_cast<AddColumn&>(d).columnList(); },
         [](wxDialog& d) { return dynamic_cast<AddColumn&>(d).columnList()->GetSelection(); }},
        {"Add Successor, none checked",
         [&] {
             return new MultiRelateDlg(o.view, o.manager->findActivity("10"), true,
                                       Relationship::FinishToStart, frame);
         },
         "Please choose at least one successor",
         [](wxDialog& d) -> wxWindow& { return *dynamic_cast<MultiRelateDlg&>(d).activityList(); },
         [](wxDialog& d) {
             wxArrayInt checked;
             return int(dynamic_cast<MultiRelateDlg&>(d).activityList()->GetCheckedItems(checked));
         }},
        {"Every day, never ending",
         [&] {
             auto* d = new CalendarRecurrence(
                 std::make_shared<schedule::Daily>(boost::gregorian::date(2024, 3, 6), never, 1, 1),
                 frame);
             d->neverButton()->SetValue(true);
             d->updateEnabling();
             return d;
         },
         "Daily non-work types with an interval of 1 are required to have an expiration.",
         [](wxDialog& d) -> wxWindow& {
             return *dynamic_cast<CalendarRecurrence&>(d).neverButton();
         },
         [](wxDialog& d) {
             return int(dynamic_cast<CalendarRecurrence&>(d).neverButton()->GetValue());
         }},
        {"Two comparisons of one display name",
         [&] {
             ProjectData& project = *o.view->project();
             project.activeLayout()->setTrackNewest(false);
             mgmt::addStorepoint(project, "Baseline", ptime(date(2024, 2, 1)));
             mgmt::addStorepoint(project, "Baseline", ptime(date(2024, 1, 1)));
             auto* d = new ComparisonWnd(o.view, frame);
             wxCommandEvent add;
             for (int i = 0; i < 2; ++i) {
                 d->storepointChoice()->SetSelection(0);
                 d->onAdd(add);
             }
             return d;
         },
         "Two comparisons have the display name \"Baseline\".",
         [](wxDialog& d) -> wxWindow& {
             FieldListCtrl& list = *dynamic_cast<ComparisonWnd&>(d).list();
             return *list.getRow(list.getRowId(2)).getControl("Display Name");
         },
         [](wxDialog& d) { return int(dynamic_cast<ComparisonWnd&>(d).workingList().size()); }},
        {"Page Setup, a left margin that is no number",
         [&] {
             PageSetupRecord record;
             record.paperId = wxPAPER_A4;
             record.paperSize = wxSize(21000, 29700);
             record.minMargins = {500, 500, 500, 500};
             record.margins = {1000, 1000, 1000, 1000};
             auto* d = new PageSetupWindow(frame, record);
             dynamic_cast<wxTextCtrl&>(*d->FindWindow(PageSetupWindow::ID_LEFT))
                 .ChangeValue("twelve");
             return d;
         },
         "The left margin must be a number of millimetres, such as 12.5.",
         [](wxDialog& d) -> wxWindow& { return *d.FindWindow(PageSetupWindow::ID_LEFT); },
         [](wxDialog& d) {
             return int(
                 dynamic_cast<wxTextCtrl&>(*d.FindWindow(PageSetupWindow::ID_LEFT)).GetValue() ==
                 "twelve");
         }},
        {"Filters, Delete Filter without a filter chosen", filtersApplied,
         "Please select a filter to remove.", filterRows, chosenFilter, 10007},
        {"Filters, Move Up without a filter chosen", filtersApplied, "Please select a filter",
         filterRows, chosenFilter, 10009},
        {"Filters, Move Down without a filter chosen", filtersApplied, "Please select a filter",
         filterRows, chosenFilter, 10010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxDialog* dialog = c.open();
        Refusal refusal;
        bool checked = false;
        qvtest::ModalScript script(
            {qvtest::live([&](wxDialog& d) {
                 const int before = c.state(d);
                 clickAndAnswer(d, c.button, refusal);
                 EXPECT_TRUE(refusal.message.StartsWith(c.message)) << refusal.message;
                 wxWindow& named = c.named(d);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(named); }))
                     << qvtest::describeFocus();
                 qvtest::waitForQuiet();
                 EXPECT_EQ(c.state(d), before);
                 checked = true;
             }),
             answerWithEnter(refusal)});
        dialog->ShowModal();
        dialog->Destroy();
        dialogtest::pump();
        EXPECT_TRUE(checked);
        EXPECT_EQ(script.shown(), 2u);
        EXPECT_EQ(script.unexpected(), 0u);
    }
}

// Library > Calendars, the second calendar renamed with the keys to the
// first one's name, the first chosen again, OK clicked: the message asks
// for unique names, and the keys are on the name of the renamed calendar,
// chosen again, with its text selected, so that the typing renames it and
// OK then closes the window.
TEST_F(RefusalFocus, CalendarsOfOneNameGiveTheKeysToTheLaterOnesName)
{
    wxWindow* frame = o.view->getFrameWindow();
    ASSERT_TRUE(
        qvtest::waitForActive(dynamic_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(frame))));

    Refusal refusal;
    bool checked = false;
    wxString renamed;
    qvtest::ModalScript script(
        {qvtest::live([&](wxDialog& d) {
             auto& creator = dynamic_cast<CalendarCreator&>(d);
             ASSERT_GE(creator.entryCount(), 2u);
             const auto* second = &creator.entry(1);
             const wxString firstName = qrv::fromUtf8(creator.entry(0).working->getName());
             creator.selectItem(1);
             ASSERT_EQ(creator.selectedEntry(), second);
             wxTextCtrl& name = *creator.nameControl();
             qvtest::clickAt(name, middle(name));
             ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &name; }));
             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::typeText(firstName.ToStdString());
             ASSERT_TRUE(qvtest::waitUntil([&] { return name.GetValue() == firstName; }));
             creator.selectItem(0);

             clickOkAndAnswer(creator, refusal);
             EXPECT_TRUE(refusal.message.StartsWith("Calendar names must be unique."))
                 << refusal.message;
             // Typing elsewhere would press a button; the step ends here instead.
             ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &name; }))
                 << qvtest::describeFocus();
             ASSERT_EQ(creator.selectedEntry(), second);
             qvtest::typeText("Night Shift");
             EXPECT_TRUE(qvtest::waitUntil([&] { return name.GetValue() == "Night Shift"; }))
                 << name.GetValue();
             renamed = qrv::fromUtf8(second->working->getName());
             qvtest::clickAt(*creator.FindWindow(wxID_OK), middle(*creator.FindWindow(wxID_OK)));
             EXPECT_TRUE(qvtest::waitUntil([&] { return !creator.IsModal(); }));
             checked = true;
         }),
         answerWithEnter(refusal)});
    dialogtest::sendMenu(*frame, viewcmd::Calendars);
    dialogtest::pump();
    EXPECT_TRUE(checked);
    EXPECT_EQ(renamed, "Night Shift");
    EXPECT_EQ(script.unexpected(), 0u);
}

// Library > Calendars, "5 Day" left without work with the user's keys and
// clicks: Monday to Thursday cleared, every Friday from one on made
// non-work by a weekly recurrence that never ends. "6 Day" chosen, OK
// clicked: the message asks for work days, "5 Day" is chosen again and
// the keys are on its Sunday, the first weekday without work, so that
// Space gives it work days and OK then closes the window.
TEST_F(RefusalFocus, ACalendarWithoutWorkDaysGivesTheKeysToItsWorkWeek)
{
    wxWindow* frame = o.view->getFrameWindow();
    ASSERT_TRUE(
        qvtest::waitForActive(dynamic_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(frame))));

    using keysteps::keysOn;
    using keysteps::tabTo;
    Refusal refusal;
    bool checked = false;
    bool weekly = false;
    qvtest::ModalScript script(
        {qvtest::live([&](wxDialog& d) {
             auto& creator = dynamic_cast<CalendarCreator&>(d);
             ASSERT_TRUE(tabTo(*creator.listControl()));
             qvtest::pressKey(WXK_HOME);
             const CalendarCreator::Entry* fiveDay = creator.selectedEntry();
             ASSERT_NE(fiveDay, nullptr);
             ASSERT_EQ(fiveDay->working->getName(), "5 Day");
             for (int day = 1; day <= 4; ++day) {
                 wxCheckBox& box = *creator.weekdayBox(day);
                 ASSERT_TRUE(box.GetValue()) << day;
                 qvtest::clickAt(box, wxPoint(6, box.GetSize().y / 2));
                 ASSERT_TRUE(qvtest::waitUntil([&] { return !box.GetValue(); })) << day;
             }
             ASSERT_TRUE(tabTo(*creator.monthControl()));
             for (int i = 0; i < 7 && creator.selectedDay().day_of_week() != 5; ++i)
                 qvtest::pressKey(WXK_RIGHT);
             ASSERT_EQ(creator.selectedDay().day_of_week(), 5);
             ASSERT_TRUE(tabTo(*creator.repeatButton()));
             qvtest::pressKey(WXK_SPACE);
             ASSERT_TRUE(qvtest::waitUntil([&] { return weekly; }));
             ASSERT_TRUE(qvtest::waitUntil([&] { return creator.IsActive(); }));

             ASSERT_TRUE(tabTo(*creator.listControl()));
             qvtest::pressKey(WXK_DOWN);
             ASSERT_NE(creator.selectedEntry(), nullptr);
             ASSERT_EQ(creator.selectedEntry()->working->getName(), "6 Day");
             clickOkAndAnswer(creator, refusal);
             EXPECT_TRUE(refusal.message.StartsWith("Calendars must have work days."))
                 << refusal.message;
             EXPECT_EQ(creator.selectedEntry(), fiveDay);
             wxCheckBox& sunday = *creator.weekdayBox(0);
             // Typing elsewhere would press a button; the step ends here instead.
             ASSERT_TRUE(keysOn(sunday));
             EXPECT_FALSE(sunday.GetValue());
             qvtest::saveWindowPicture(creator, "calendars-refused-without-work-days");
             qvtest::pressKey(WXK_SPACE);
             EXPECT_TRUE(qvtest::waitUntil([&] { return sunday.GetValue(); }));
             qvtest::clickAt(*creator.FindWindow(wxID_OK), middle(*creator.FindWindow(wxID_OK)));
             EXPECT_TRUE(qvtest::waitUntil([&] { return !creator.IsModal(); }));
             EXPECT_EQ(creator.GetReturnCode(), wxID_OK);
             checked = true;
         }),
         qvtest::live([&](wxDialog& d) {
             auto& recurrence = dynamic_cast<CalendarRecurrence&>(d);
             wxChoice& frequency = *recurrence.frequencyControl();
             ASSERT_TRUE(tabTo(frequency));
             qvtest::pressKey(WXK_UP);
             ASSERT_EQ(frequency.GetSelection(), CalendarRecurrence::Weekly);
             ASSERT_TRUE(recurrence.neverButton()->GetValue());
             wxWindow& ok = *recurrence.FindWindow(wxID_OK);
             qvtest::clickAt(ok, middle(ok));
             ASSERT_TRUE(qvtest::waitUntil([&] { return !recurrence.IsModal(); }));
             weekly = recurrence.GetReturnCode() == wxID_OK;
         }),
         answerWithEnter(refusal)});
    dialogtest::sendMenu(*frame, viewcmd::Calendars);
    dialogtest::pump();
    EXPECT_TRUE(checked);
    EXPECT_EQ(script.shown(), 3u);
    EXPECT_EQ(script.unexpected(), 0u);
}

// Library > Calendars, "5 Day" renamed in the list with a click, its name
// erased and Enter pressed: the message asks for a name, and the keys are
// in the name's editor again, so that the typing names it; the list keeps
// the old name meanwhile.
TEST_F(RefusalFocus, ACalendarNameLeftEmptyOpensTheNameAgain)
{
    wxWindow* frame = o.view->getFrameWindow();
    ASSERT_TRUE(
        qvtest::waitForActive(dynamic_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(frame))));

    Refusal refusal;
    bool checked = false;
    wxString named;
    qvtest::ModalScript script(
        {qvtest::live([&](wxDialog& d) {
             auto& creator = dynamic_cast<CalendarCreator&>(d);
             wxListCtrl& list = *creator.listControl();
             ASSERT_TRUE(keysteps::tabTo(list));
             qvtest::pressKey(WXK_HOME);
             const CalendarCreator::Entry* fiveDay = creator.selectedEntry();
             ASSERT_NE(fiveDay, nullptr);
             ASSERT_EQ(fiveDay->working->getName(), "5 Day");
             // A click on the chosen calendar's name opens its editor.
             wxRect name;
             ASSERT_TRUE(list.GetItemRect(0, name, wxLIST_RECT_LABEL));
             qvtest::waitPastDoubleClick();
             qvtest::clickAt(list, name.GetPosition() + wxPoint(name.width / 2, name.height / 2));
             ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetEditControl() != nullptr; }));
             ASSERT_TRUE(keysteps::keysOn(*list.GetEditControl()));
             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::pressKey(WXK_DELETE);
             qvtest::pressKey(WXK_RETURN);
             ASSERT_TRUE(qvtest::waitUntil([&] { return refusal.answered; }, 5000))
                 << "no refusal shown";
             EXPECT_EQ(refusal.message, "Calendars must have a name.");
             ASSERT_TRUE(qvtest::waitUntil([&] { return creator.IsActive(); }));
             EXPECT_EQ(list.GetItemText(0), "5 Day");
             // Typing elsewhere would press a button; the step ends here instead.
             ASSERT_TRUE(qvtest::waitUntil([&] {
                 wxTextCtrl* editor = list.GetEditControl();
                 return editor && keysteps::keysWithin(*editor);
             })) << qvtest::describeFocus();
             qvtest::typeText("Four Day");
             qvtest::pressKey(WXK_RETURN);
             EXPECT_TRUE(qvtest::waitUntil([&] { return list.GetEditControl() == nullptr; }));
             named = qrv::fromUtf8(fiveDay->working->getName());
             checked = true;
         }),
         answerWithEnter(refusal)});
    dialogtest::sendMenu(*frame, viewcmd::Calendars);
    dialogtest::pump();
    EXPECT_TRUE(checked);
    EXPECT_EQ(named, "Four Day");
    EXPECT_EQ(script.shown(), 2u);
    EXPECT_EQ(script.unexpected(), 0u);
}

// The Resource Assignments pane, the amount of an assignment erased with
// the user's keys, Apply clicked: the message says the amount is no
// number, and the keys are on it, so that the typing mends it and Apply
// then stores it.
TEST_F(RefusalFocus, AnAmountThatIsNoNumberGetsTheKeysOnApply)
{
    Activity* a = dialogtest::addTask(o, "A1000", 10);
    auto crew =
        std::make_shared<Resource>("Crew", Resource::Labor, "hours", 8, schedule::Hour, 8, 12.5, 0);
    ResourceLibrary& library = o.manager->resourceLibrary();
    ASSERT_TRUE(library.addResource(crew));
    ASSERT_TRUE(library.addAssignment(
        ResourceAssignment(a, crew, ResourceAssignment::Total, 20, ResourceAssignment::Start)));
    if (!o.view->isPaneShown("resources"))
        o.view->togglePane("resources");
    o.view->getSelection()->clear();
    o.view->getSelection()->select(a);
    o.view->getSelection()->focus(a);
    o.view->updateViews(0x1800);
    dialogtest::pump();
    auto* pane = dialogtest::findChild<AssignResources>(o.view->getFrameWindow());
    ASSERT_NE(pane, nullptr);
    auto& top = dynamic_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(qvtest::waitForActive(top));
    ASSERT_EQ(pane->list()->getRowCount(), 1u);
    ASSERT_TRUE(pane->totalField(0)->isLocked());
    wxTextCtrl& total = *pane->totalField(0)->text();
    qvtest::clickAt(total, middle(total));
    ASSERT_TRUE(keysteps::keysOn(total));
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::pressKey(WXK_DELETE);
    ASSERT_TRUE(qvtest::waitUntil([&] { return total.GetValue().empty(); })) << total.GetValue();

    Refusal refusal;
    qvtest::ModalScript script({answerWithEnter(refusal)});
    wxWindow& apply = *pane->FindWindow(AssignResources::ID_APPLY);
    qvtest::clickAt(apply, middle(apply));
    ASSERT_TRUE(qvtest::waitUntil([&] { return refusal.answered; }, 5000)) << "no refusal shown";
    EXPECT_TRUE(
        refusal.message.StartsWith("An amount of the resource assignments is not a number."))
        << refusal.message;
    ASSERT_TRUE(qvtest::waitUntil([&] { return top.IsActive(); }));
    // Typing elsewhere would go to a button or the activities; the test ends here instead.
    ASSERT_TRUE(keysteps::keysOn(total));
    qvtest::typeText("32");
    ASSERT_TRUE(qvtest::waitUntil([&] { return total.GetValue() == "32"; })) << total.GetValue();
    qvtest::clickAt(apply, middle(apply));
    dialogtest::pump();
    std::vector<ResourceAssignment> held;
    for (const ResourceAssignment& assignment : library.assignmentsOfActivity(a))
        held.push_back(assignment);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_DOUBLE_EQ(held[0].allocation, 32.0);
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(script.unexpected(), 0u);
}

}  // namespace refusalfocusinput
