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
// whose tree is all a keyboard user has: OK with no account chosen says so
// and leaves it open; back on the tree, the first Enter only chooses the
// top row, as any first key on a tree with nothing chosen; an account
// chosen with the arrows, Enter assigns it, and the editor shows it. In
// this chooser Enter confirms also on "Total Project", an account with
// accounts under it.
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
            wxWindow& ok = *assign.FindWindow(wxID_OK);
            qvtest::clickAt(ok, wxPoint(ok.GetSize().x / 2, ok.GetSize().y / 2));
            ASSERT_TRUE(
                qvtest::waitUntil([&] { return shell.notifier.messages().size() > messages; }));
            EXPECT_EQ(shell.notifier.messages().back().message,
                      "No cost account has been selected.");
            EXPECT_EQ(shell.notifier.messages().back().caption, "Assign to Cost Account");
            EXPECT_TRUE(assign.IsModal());
            ASSERT_TRUE(tabTo(*tree.GetMainWindow()));
            qvtest::pressKey(WXK_RETURN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return selectedText(tree) == "Total Project"; }))
                << "the first Enter chose " << selectedText(tree);
            EXPECT_TRUE(assign.IsModal()) << "the first Enter ended the dialog";
            EXPECT_EQ(shell.notifier.messages().size(), messages + 1);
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

// Library > Cost Accounts opens with no account chosen and the keys ringing
// the top row. The first key, whichever it is, only chooses that row:
// Enter closes nothing, End and Home go nowhere, a letter finds nothing
// yet; the accounts stay as they opened. The second key then does its own
// work from there (a new project's accounts: "Total Project" over "Misc -
// Project" and "Category 1" to "Category 5").
TEST(TreeListEnter, TheFirstKeyOnCostAccountsOnlyChoosesTheTopRow)
{
    QV_REQUIRE_REAL_INPUT();
    struct Case {
        const char* name;
        int key;
        // The row chosen after the second press of the key; empty when
        // the second press closes "Total Project" instead.
        const char* second;
    };
    const Case cases[] = {
        {"Enter", WXK_RETURN, ""},
        {"End", WXK_END, "Category 5"},
        {"Home", WXK_HOME, "Total Project"},
        {"a letter", 'C', "Category 1"},
    };
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runMenu(
            o, viewcmd::CostAccounts, {live([&c](wxDialog& d) {
                auto& dialog = dynamic_cast<CostAccountDialog&>(d);
                TreeListCtrl& tree = *dialog.tree();
                ASSERT_TRUE(keysOn(*tree.GetMainWindow()));
                ASSERT_EQ(selectedText(tree), "<none>");
                const wxTreeItemId total = tree.GetRootItem();
                ASSERT_EQ(tree.GetItemText(total), "Total Project");
                ASSERT_TRUE(tree.IsExpanded(total));
                qvtest::pressKey(c.key);
                EXPECT_TRUE(qvtest::waitUntil([&] {
                    return selectedText(tree) == "Total Project";
                })) << "the first key chose "
                    << selectedText(tree);
                qvtest::waitForQuiet();
                EXPECT_EQ(selectedText(tree), "Total Project");
                EXPECT_TRUE(tree.IsExpanded(total)) << "the first key closed the accounts";
                EXPECT_TRUE(dialog.IsModal());
                qvtest::pressKey(c.key);
                if (*c.second == '\0') {
                    EXPECT_TRUE(qvtest::waitUntil([&] { return !tree.IsExpanded(total); }))
                        << "the second Enter did not close \"Total Project\"";
                } else {
                    EXPECT_TRUE(qvtest::waitUntil([&] { return selectedText(tree) == c.second; }))
                        << "the second key chose " << selectedText(tree);
                }
                EXPECT_TRUE(keysOn(*tree.GetMainWindow()));
                EXPECT_TRUE(closesOnEscape(dialog));
            })});
    }
}

}  // namespace treeenterinput
