// Enter in the dialogs built on a tree-list, pressed with real keys: it
// confirms the dialog as its OK button does, also with no row chosen (so
// that Assign to Cost Account can say none is), while the tree's in-place
// editor keeps Enter for the name it edits. In the editors of codes and
// accounts Enter on a row with rows under it opens or closes it instead.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "dialogs/codelibrary.h"
#include "dialogs/costaccountassign.h"
#include "dialogs/costaccountdlg.h"
#include "editor/editactivity.h"
#include "model/activity.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "modalscript.h"
#include "picture.h"
#include "pickerinput.h"
#include "keysteps.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace treeenterinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

// Enter, then whether the dialog's modal loop ended with OK.
bool enterConfirms(wxDialog& dialog)
{
    qvtest::pressKey(WXK_RETURN);
    return qvtest::waitUntil([&dialog] { return !dialog.IsModal(); }) &&
           dialog.GetReturnCode() == wxID_OK;
}

// Down until the tree's selected row reads `text`.
::testing::AssertionResult downTo(TreeListCtrl& tree, const wxString& text)
{
    for (int i = 0; i < 12 && selectedText(tree) != text; ++i)
        qvtest::pressKey(WXK_DOWN);
    if (selectedText(tree) == text)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the selection is on " << selectedText(tree);
}

std::size_t commandCount(const Opened& o)
{
    return o.document->GetCommandProcessor()->GetCommands().size();
}

}  // namespace

// The activity editor's cost-account button opens Assign to Cost Account,
// whose tree is all a keyboard user has: Enter with no account chosen says
// so and leaves it open; an account chosen with the arrows, Enter assigns
// it, and the editor shows it. In this chooser Enter confirms also on
// "Total Project", an account with accounts under it.
TEST(TreeListEnter, AssignToCostAccountIsConfirmedWithEnter)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Activity* first = o.manager->findActivity("10");
    o.view->getSelection()->clear();
    o.view->getSelection()->select(first);
    o.view->updateViews(0x1800);
    dialogtest::pump();
    auto* editor = dynamic_cast<EditActivity*>(o.view->getEditor());
    ASSERT_NE(editor, nullptr);
    wxWindow* button = editor->FindWindow(EditActivity::ID_ASSIGN_ACCOUNT);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsShownOnScreen());
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(button));
    ASSERT_NE(top, nullptr);

    for (const char* account : {"Category 3", "Total Project"}) {
        SCOPED_TRACE(account);
        ASSERT_TRUE(qvtest::waitForActive(*top));
        bool shown = false;
        const std::size_t messages = shell.notifier.messages().size();
        qvtest::ModalScript script({live([&](wxDialog& d) {
            shown = true;
            auto& assign = dynamic_cast<CostAccountAssignDialog&>(d);
            TreeListCtrl& tree = *assign.tree();
            ASSERT_TRUE(keysOn(*tree.GetMainWindow()));
            ASSERT_EQ(selectedText(tree), "<none>");
            qvtest::pressKey(WXK_RETURN);
            ASSERT_TRUE(
                qvtest::waitUntil([&] { return shell.notifier.messages().size() > messages; }));
            EXPECT_EQ(shell.notifier.messages().back().message,
                      "No cost account has been selected.");
            EXPECT_EQ(shell.notifier.messages().back().caption, "Assign to Cost Account");
            EXPECT_TRUE(assign.IsModal());
            EXPECT_TRUE(keysOn(*tree.GetMainWindow()));
            ASSERT_TRUE(downTo(tree, account));
            qvtest::saveWindowPicture(assign, "assign-cost-account-enter");
            EXPECT_TRUE(enterConfirms(assign));
        })});
        qvtest::clickAt(*button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
        EXPECT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1u; }));
        dialogtest::pump();
        EXPECT_TRUE(shown);
        EXPECT_EQ(script.unexpected(), 0u);
        EXPECT_EQ(editor->accountControl()->GetValue(), account);
    }
}

// Library > Cost Accounts: Enter on an account row confirms the dialog,
// which hands its accounts to the schedule as one change; while a name is
// edited in place, Enter only ends the edit.
TEST(TreeListEnter, CostAccountsAreConfirmedWithEnterAfterAnEditInPlace)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const std::size_t before = commandCount(o);
    runMenu(o, viewcmd::CostAccounts, {live([](wxDialog& d) {
        auto& dialog = dynamic_cast<CostAccountDialog&>(d);
        TreeListCtrl& tree = *dialog.tree();
        ASSERT_TRUE(keysOn(*tree.GetMainWindow()));
        ASSERT_TRUE(downTo(tree, "Category 1"));
        tree.EditLabel(tree.GetSelection(), 0);
        wxTextCtrl* editor = tree.GetMainWindow()->GetEditControl();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(keysOn(*editor));
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("Sitework");
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(dialog.IsModal()) << "Enter in the editor ended the dialog";
        EXPECT_TRUE(qvtest::waitUntil([&] { return selectedText(tree) == "Sitework"; }));
        EXPECT_TRUE(keysOn(*tree.GetMainWindow()));
        EXPECT_TRUE(enterConfirms(dialog));
    })});
    ASSERT_EQ(commandCount(o), before + 1);
    std::vector<TreeAccount> accounts;
    o.manager->listCostAccounts(accounts);
    EXPECT_TRUE(std::any_of(accounts.begin(), accounts.end(),
                            [](const TreeAccount& a) { return a.description == "Sitework"; }));
}

// Library > Code Library: Enter on a code (a row with values) opens it and
// closes it again, and the dialog stays; a value deleted with the Delete
// key, then Enter on the value chosen in its place confirms the dialog, and
// the deletion reaches the schedule as one change.
TEST(TreeListEnter, CodeLibraryEnterOpensACodeAndConfirmsOnAValue)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const std::size_t before = commandCount(o);
    runMenu(o, viewcmd::CodeLibrary, {live([](wxDialog& d) {
        auto& library = dynamic_cast<CodeLibrary&>(d);
        TreeListCtrl& tree = *library.tree();
        wxWindow& rows = *tree.GetMainWindow();
        ASSERT_TRUE(tabTo(rows));
        ASSERT_TRUE(downTo(tree, "Project"));
        const wxTreeItemId project = tree.GetSelection();
        ASSERT_FALSE(tree.IsExpanded(project));
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(qvtest::waitUntil([&] { return tree.IsExpanded(project); }));
        EXPECT_TRUE(library.IsModal()) << "Enter on a code ended the dialog";
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(qvtest::waitUntil([&] { return !tree.IsExpanded(project); }));
        EXPECT_TRUE(library.IsModal()) << "Enter on a code ended the dialog";
        EXPECT_TRUE(keysOn(rows));
        qvtest::pressKey(WXK_RIGHT);
        qvtest::pressKey(WXK_DOWN);
        ASSERT_EQ(selectedText(tree), "Value 1");
        qvtest::pressKey(WXK_DELETE);
        EXPECT_EQ(library.valueRows(library.codeRows().front()).size(), 2u);
        ASSERT_EQ(selectedText(tree), "Value 2");
        EXPECT_TRUE(enterConfirms(library));
    })});
    ASSERT_EQ(commandCount(o), before + 1);
    const auto& values = o.manager->activityCodes().front()->values();
    EXPECT_EQ(std::vector<wxString>(values.begin(), values.end()),
              (std::vector<wxString>{"Value 2", "Value 3"}));
}

// Library > Cost Accounts: Enter on "Total Project", the account over all
// others, closes it and opens it again; the dialog stays open and nothing
// reaches the schedule until OK.
TEST(TreeListEnter, CostAccountsEnterOpensAndClosesAnAccountWithAccountsUnderIt)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const std::size_t before = commandCount(o);
    runMenu(o, viewcmd::CostAccounts, {live([](wxDialog& d) {
        auto& dialog = dynamic_cast<CostAccountDialog&>(d);
        TreeListCtrl& tree = *dialog.tree();
        ASSERT_TRUE(keysOn(*tree.GetMainWindow()));
        ASSERT_TRUE(downTo(tree, "Total Project"));
        const wxTreeItemId total = tree.GetSelection();
        ASSERT_TRUE(tree.IsExpanded(total));
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(qvtest::waitUntil([&] { return !tree.IsExpanded(total); }));
        EXPECT_TRUE(dialog.IsModal()) << "Enter on an account with accounts under it ended the dialog";
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(qvtest::waitUntil([&] { return tree.IsExpanded(total); }));
        EXPECT_TRUE(dialog.IsModal()) << "Enter on an account with accounts under it ended the dialog";
        qvtest::saveWindowPicture(dialog, "cost-accounts-enter-on-total");
        EXPECT_TRUE(closesOnEscape(dialog));
    })});
    EXPECT_EQ(commandCount(o), before);
}
}  // namespace treeenterinput
