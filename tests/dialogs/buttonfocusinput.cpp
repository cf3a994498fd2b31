// Buttons that go grey under a keyboard user's keys, in the dialogs as the
// project window's menus open them, pressed with real keys: the keys then
// stand on the list or tree the button acts on (never nowhere), where the
// arrows go on working, and Escape still closes the dialog. Review
// Explanations' Next and Previous at the ends, the Calendar Creator's Set
// as Default and Remove Calendar, the Code Library's Move Up and Move Down
// at the ends, Cost Accounts' Delete (also after its question), the
// Comparisons' Add, Move Up and Remove, and the Resource Library's Edit
// and Delete.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "app/projectdocument.h"
#include "calendar/calendar.h"
#include "dialogs/addeditresource.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/codelibrary.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/promptradio.h"
#include "dialogs/resourcelibrarydlg.h"
#include "dialogs/reviewexplanations.h"
#include "managementfixture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/cpmchecker.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "modalscript.h"
#include "picture.h"
#include "pickerinput.h"
#include "project/projectdata.h"
#include "keysteps.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace buttonfocusinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

}  // namespace

// Tools > Review CPM Explanations with three explanations: Space on Next
// steps to the last one, where Next goes grey and the keys go to Previous;
// Space there steps back to the first one, where Previous goes grey and
// the keys go to Next. Escape closes.
TEST(SelfDisablingButtons, ReviewExplanationsHandsTheKeysToTheOtherStep)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "20", 6);
    ActivityManager& m = *o.manager;
    m.addExplanation(m.findActivity("10"),
                     Explanation("Owner date", ExplanationType::NonExemptConstraint));
    m.addExplanation(m.findActivity("20"),
                     Explanation("Long lead", ExplanationType::ExcessiveDuration));
    m.addExplanation(m.findActivity("20"), Explanation("Crane", ExplanationType::ExcessiveLag));
    runMenu(o, viewcmd::ReviewExplanations, {live([](wxDialog& d) {
                auto& review = dynamic_cast<ReviewExplanations&>(d);
                wxButton& next = *review.nextButton();
                wxButton& previous = *review.previousButton();
                const auto at = [&review](const char* position) {
                    return qvtest::waitUntil(
                        [&] { return review.positionText()->GetLabel() == position; });
                };
                ASSERT_TRUE(tabTo(next));
                qvtest::pressKey(WXK_SPACE);
                EXPECT_TRUE(at("2 of 3"));
                EXPECT_TRUE(keysOn(next));
                qvtest::pressKey(WXK_SPACE);
                EXPECT_TRUE(at("3 of 3"));
                EXPECT_FALSE(next.IsEnabled());
                EXPECT_TRUE(keysOn(previous));
                qvtest::saveWindowPicture(review, "review-explanations-last");
                qvtest::pressKey(WXK_SPACE);
                EXPECT_TRUE(at("2 of 3"));
                qvtest::pressKey(WXK_SPACE);
                EXPECT_TRUE(at("1 of 3"));
                EXPECT_FALSE(previous.IsEnabled());
                EXPECT_TRUE(keysOn(next));
                EXPECT_TRUE(closesOnEscape(review));
            })});
}

// Library > Calendars: "6 Day" chosen with the arrows and made the default
// with Space on Set as Default, which goes grey and hands the keys to the
// list; "5 Day" chosen there and removed with Space on Remove Calendar,
// which goes grey with nothing left selected and hands them to the list
// too. Escape closes, and the schedule keeps its calendars.
TEST(SelfDisablingButtons, CalendarButtonsHandTheKeysToTheList)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const auto calendars = o.manager->calendars();
    const auto defaultCalendar = o.manager->getDefaultCalendar();
    runMenu(o, viewcmd::Calendars, {live([](wxDialog& d) {
                auto& creator = dynamic_cast<CalendarCreator&>(d);
                wxListCtrl& list = *creator.listControl();
                const auto selectedName = [&creator] {
                    const CalendarCreator::Entry* entry = creator.selectedEntry();
                    return entry ? entry->working->getName() : std::string("<none>");
                };
                ASSERT_TRUE(tabTo(list));
                for (int i = 0; i < 3 && selectedName() != "6 Day"; ++i)
                    qvtest::pressKey(WXK_DOWN);
                ASSERT_EQ(selectedName(), "6 Day");
                ASSERT_TRUE(tabTo(*creator.defaultButton()));
                qvtest::pressKey(WXK_SPACE);
                EXPECT_TRUE(qvtest::waitUntil([&] { return !creator.defaultButton()->IsEnabled(); }));
                EXPECT_EQ(creator.defaultCalendar()->getName(), "6 Day");
                EXPECT_TRUE(keysOn(list));
                qvtest::saveWindowPicture(creator, "calendars-set-default");

                qvtest::pressKey(WXK_UP);
                ASSERT_EQ(selectedName(), "5 Day");
                ASSERT_TRUE(tabTo(*creator.removeButton()));
                qvtest::pressKey(WXK_SPACE);
                EXPECT_TRUE(qvtest::waitUntil([&] { return creator.entryCount() == 2; }));
                EXPECT_EQ(selectedName(), "<none>");
                EXPECT_FALSE(creator.removeButton()->IsEnabled());
                EXPECT_TRUE(keysOn(list));
                qvtest::pressKey(WXK_DOWN);
                EXPECT_NE(selectedName(), "<none>") << "the arrows do not reach the list";
                EXPECT_TRUE(closesOnEscape(creator));
            })});
    EXPECT_EQ(o.manager->calendars(), calendars);
    EXPECT_EQ(o.manager->getDefaultCalendar(), defaultCalendar);
}

// Library > Code Library: "Value 1" of "Project" moved down with Space on
// Move Down until it is last, where the button goes grey and the keys go to
// the tree; moved up the same way until it is first again. The arrows then
// work in the tree; Escape closes.
TEST(SelfDisablingButtons, CodeLibraryMoveButtonsHandTheKeysToTheTree)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::CodeLibrary, {live([](wxDialog& d) {
                auto& library = dynamic_cast<CodeLibrary&>(d);
                TreeListCtrl& tree = *library.tree();
                wxWindow& rows = *tree.GetMainWindow();
                const auto order = [&library] {
                    wxString texts;
                    const auto codes = library.codeRows();
                    for (const wxTreeItemId& value : library.valueRows(codes.front()))
                        texts += library.tree()->GetItemText(value) + ";";
                    return texts;
                };
                ASSERT_TRUE(tabTo(rows));
                qvtest::pressKey(WXK_DOWN);
                ASSERT_EQ(selectedText(tree), "Project");
                qvtest::pressKey(WXK_RIGHT);
                qvtest::pressKey(WXK_DOWN);
                ASSERT_EQ(selectedText(tree), "Value 1");

                wxButton& down = *library.moveDownButton();
                ASSERT_TRUE(tabTo(down));
                qvtest::pressKey(WXK_SPACE);
                EXPECT_EQ(order(), "Value 2;Value 1;Value 3;");
                EXPECT_TRUE(keysOn(down));
                qvtest::pressKey(WXK_SPACE);
                EXPECT_EQ(order(), "Value 2;Value 3;Value 1;");
                EXPECT_FALSE(down.IsEnabled());
                EXPECT_TRUE(keysOn(rows));
                qvtest::saveWindowPicture(library, "code-library-moved-last");

                wxButton& up = *library.moveUpButton();
                ASSERT_TRUE(tabTo(up));
                qvtest::pressKey(WXK_SPACE);
                qvtest::pressKey(WXK_SPACE);
                EXPECT_EQ(order(), "Value 1;Value 2;Value 3;");
                EXPECT_FALSE(up.IsEnabled());
                EXPECT_TRUE(keysOn(rows));
                EXPECT_EQ(selectedText(tree), "Value 1");
                qvtest::pressKey(WXK_DOWN);
                EXPECT_NE(selectedText(tree), "Value 1") << "the arrows do not reach the tree";
                EXPECT_TRUE(closesOnEscape(library));
            })});
}

// Library > Cost Accounts: "Category 2", which an activity is charged to,
// deleted with Space on Delete; the question what to do with the activity
// is answered, and the keys are still on Delete, which can delete the next
// account. Space goes on deleting the accounts one by one until only the
// root is left: Delete then goes grey and the keys go to the tree. Escape
// closes, and the schedule keeps its accounts.
TEST(SelfDisablingButtons, CostAccountsDeleteKeepsTheKeysUntilOnlyTheRootIsLeft)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    std::vector<TreeAccount> accounts;
    o.manager->listCostAccounts(accounts);
    int32_t category2 = -1;
    for (const TreeAccount& account : accounts)
        if (account.description == "Category 2")
            category2 = account.id;
    ASSERT_GE(category2, 0);
    o.manager->findActivity("10")->setCostAccount(category2);
    const std::size_t before = accounts.size();

    bool asked = false;
    runMenu(
        o, viewcmd::CostAccounts,
        {live([](wxDialog& d) {
             auto& dialog = dynamic_cast<CostAccountDialog&>(d);
             TreeListCtrl& tree = *dialog.tree();
             wxWindow& remove = *dialog.FindWindow(CostAccountDialog::ID_DELETE);
             ASSERT_TRUE(keysOn(*tree.GetMainWindow()));
             for (int i = 0; i < 8 && selectedText(tree) != "Category 2"; ++i)
                 qvtest::pressKey(WXK_DOWN);
             ASSERT_EQ(selectedText(tree), "Category 2");
             ASSERT_TRUE(tabTo(remove));
             qvtest::pressKey(WXK_SPACE);
             EXPECT_EQ(selectedText(tree), "Category 3");
             EXPECT_TRUE(keysOn(remove));
             // Each press deletes the selected account, until the root is
             // all there is.
             for (int i = 0; i < 8 && tree.GetChildrenCount(tree.GetRootItem()) > 0; ++i)
                 qvtest::pressKey(WXK_SPACE);
             EXPECT_EQ(tree.GetChildrenCount(tree.GetRootItem()), 0u);
             EXPECT_EQ(selectedText(tree), "Total Project");
             EXPECT_FALSE(remove.IsEnabled());
             EXPECT_TRUE(keysOn(*tree.GetMainWindow()));
             qvtest::saveWindowPicture(dialog, "cost-accounts-deleted");
             EXPECT_TRUE(closesOnEscape(dialog));
         }),
         live([&asked](wxDialog& d) {
             auto& prompt = dynamic_cast<PromptRadio&>(d);
             asked = true;
             wxRadioButton& parent = *prompt.radioButton(1);
             qvtest::clickAt(parent, wxPoint(6, parent.GetSize().y / 2));
             EXPECT_TRUE(qvtest::waitUntil([&] { return parent.GetValue(); }));
             qvtest::pressKey(WXK_RETURN);
             EXPECT_TRUE(qvtest::waitUntil([&] { return !prompt.IsModal(); }));
         })});
    EXPECT_TRUE(asked);
    accounts.clear();
    o.manager->listCostAccounts(accounts);
    EXPECT_EQ(accounts.size(), before);
}

// Schedule > Compare Storepoints with a second storepoint: the other one is chosen
// with the arrows and added with Space on Add, which then has nothing left
// to add and goes grey; the keys go to the new row's name. Move Up brings
// it first and goes grey, and Remove takes it away and goes grey: each time
// the keys go to the name of the selected row. Escape closes.
TEST(SelfDisablingButtons, ComparisonButtonsHandTheKeysToTheRows)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    mgmt::addStorepoint(*o.document->getProject(), "Baseline",
                        boost::posix_time::ptime(boost::gregorian::date(2024, 3, 1)));
    runMenu(o, viewcmd::CompareStorepoints, {live([](wxDialog& d) {
                auto& window = dynamic_cast<ComparisonWnd&>(d);
                FieldListCtrl& list = *window.list();
                const auto nameOf = [&list](unsigned row) -> wxWindow& {
                    return *list.getRow(list.getRowId(row)).getControl("Display Name");
                };
                ASSERT_TRUE(tabTo(*window.storepointChoice()));
                qvtest::pressKey(WXK_DOWN);
                ASSERT_EQ(window.storepointChoice()->GetSelection(), 0);
                const wxString added = window.available().front()->getName();
                wxButton& add = *window.button(10003);
                ASSERT_TRUE(tabTo(add));
                qvtest::pressKey(WXK_SPACE);
                ASSERT_TRUE(qvtest::waitUntil([&] { return list.getRowCount() == 2; }));
                EXPECT_FALSE(add.IsEnabled());
                EXPECT_TRUE(keysOn(nameOf(1)));

                wxButton& up = *window.button(10004);
                ASSERT_TRUE(tabTo(up));
                qvtest::pressKey(WXK_SPACE);
                EXPECT_EQ(window.workingList().front().name(), added);
                EXPECT_FALSE(up.IsEnabled());
                EXPECT_TRUE(keysOn(nameOf(0)));
                qvtest::saveWindowPicture(window, "comparisons-moved-up");

                wxButton& remove = *window.button(10006);
                ASSERT_TRUE(tabTo(remove));
                qvtest::pressKey(WXK_SPACE);
                EXPECT_TRUE(qvtest::waitUntil([&] { return list.getRowCount() == 1; }));
                EXPECT_FALSE(remove.IsEnabled());
                EXPECT_TRUE(keysOn(list));
                EXPECT_TRUE(window.storepointChoice()->IsEnabled());
                EXPECT_TRUE(closesOnEscape(window));
            })});
}

// Library > Resource Library with one resource: it is chosen with the
// arrows and edited with Space on Edit; the list, filled again, has no row
// chosen, so Edit goes grey and the keys go to the list. The row is chosen
// again and deleted with Space on Delete, which goes grey with the keys
// going to the list too. Escape closes and nothing changes.
TEST(SelfDisablingButtons, ResourceLibraryButtonsHandTheKeysToTheList)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    o.manager->resourceLibrary().addResource(std::make_shared<Resource>(
        "Crane", Resource::NonLabor, "hours", 1.0, schedule::Day, 8.0, 100.0, 0.0));
    const std::size_t commands = o.document->GetCommandProcessor()->GetCommands().size();
    runMenu(o, viewcmd::OpenResourceLibrary,
            {live([](wxDialog& d) {
                 auto& library = dynamic_cast<ResourceLibraryDialog&>(d);
                 wxListView& list = *library.list();
                 wxWindow& edit = *library.FindWindow(ResourceLibraryDialog::ID_EDIT);
                 wxWindow& remove = *library.FindWindow(ResourceLibraryDialog::ID_DELETE);
                 ASSERT_TRUE(tabTo(list));
                 qvtest::pressKey(WXK_DOWN);
                 if (list.GetFirstSelected() < 0)
                     qvtest::pressKey(WXK_SPACE);
                 ASSERT_EQ(list.GetFirstSelected(), 0);
                 ASSERT_TRUE(tabTo(edit));
                 qvtest::pressKey(WXK_SPACE);
                 EXPECT_EQ(library.modified().size(), 1u);
                 EXPECT_FALSE(edit.IsEnabled());
                 EXPECT_TRUE(keysOn(list));
                 qvtest::saveWindowPicture(library, "resource-library-edited");

                 qvtest::pressKey(WXK_DOWN);
                 if (list.GetFirstSelected() < 0)
                     qvtest::pressKey(WXK_SPACE);
                 ASSERT_EQ(list.GetFirstSelected(), 0) << "the arrows do not reach the list";
                 ASSERT_TRUE(tabTo(remove));
                 qvtest::pressKey(WXK_SPACE);
                 EXPECT_EQ(list.GetItemCount(), 0);
                 EXPECT_FALSE(remove.IsEnabled());
                 EXPECT_TRUE(keysOn(list));
                 EXPECT_TRUE(closesOnEscape(library));
             }),
             live([](wxDialog& d) {
                 auto& form = dynamic_cast<AddEditResourceDialog&>(d);
                 wxTextCtrl& maximum = *form.field(AddEditResourceDialog::ID_MAXIMUM);
                 ASSERT_TRUE(tabTo(maximum));
                 qvtest::pressKey('A', wxMOD_CONTROL);
                 qvtest::typeText("2");
                 qvtest::pressKey(WXK_RETURN);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return !form.IsModal(); }));
             })});
    EXPECT_EQ(o.document->GetCommandProcessor()->GetCommands().size(), commands);
}

}  // namespace buttonfocusinput
