// Refusals of a dialog's OK under the user's mouse and keys: once the
// message is answered the keys are on the control it names, so that the
// user's next key corrects it. The desktop's own message boxes, answered
// with Enter.
#include <functional>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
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
#include "dialogs/costaccountassign.h"
#include "dialogs/multirelatedlg.h"
#include "dialogs/updateonscheddlg.h"
#include "editor/editactivity.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "pickerinput.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/treelistctrl.h"

namespace refusalfocusinput {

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
        qvtest::waitUntil([window] { return gtk_window_is_active(window); }, 2000);
        qvtest::settle(100);
        qvtest::pressKey(WXK_RETURN);
        refusal.answered = true;
    };
}

void clickOkAndAnswer(wxDialog& dialog, Refusal& refusal)
{
    wxWindow& ok = *dialog.FindWindow(wxID_OK);
    qvtest::clickAt(ok, middle(ok));
    ASSERT_TRUE(qvtest::waitUntil([&] { return refusal.answered; }, 5000)) << "no refusal shown";
    ASSERT_TRUE(dialog.IsModal()) << "the refused OK closed the dialog";
    ASSERT_TRUE(qvtest::waitUntil([&] { return dialog.IsActive(); }));
}

bool keysWithin(const wxWindow& control)
{
    for (wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
        if (w == &control)
            return true;
    return false;
}

}  // namespace

// Assign to Cost Account without an account chosen, OK clicked: the keys
// are on the tree of accounts, and Down chooses one there.
TEST(RefusalFocus, AssignToCostAccountGivesTheKeysToTheTree)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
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
TEST(RefusalFocus, UpdateOnScheduleGivesTheKeysToTheCount)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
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

// Dialogs whose OK is refused for a choice not made, opened the way their
// window is opened: after the message the keys are on the control the
// message sends the user to, and that control still shows what the user
// left there (no entry chosen for them).
TEST(RefusalFocus, ARefusedChoiceLeavesTheKeysOnTheControlToChooseIn)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxDialog* dialog = c.open();
        Refusal refusal;
        bool checked = false;
        qvtest::ModalScript script(
            {qvtest::live([&](wxDialog& d) {
                 const int before = c.state(d);
                 clickOkAndAnswer(d, refusal);
                 EXPECT_TRUE(refusal.message.StartsWith(c.message)) << refusal.message;
                 wxWindow& named = c.named(d);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(named); }))
                     << qvtest::describeFocus();
                 qvtest::settle(100);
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
TEST(RefusalFocus, CalendarsOfOneNameGiveTheKeysToTheLaterOnesName)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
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

}  // namespace refusalfocusinput
