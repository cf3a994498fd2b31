// Texts the dialogs show whole, as the user opens and works them: the
// report titles in the Reports list, the Resource Library's column titles
// (an empty library's too), the Organization page's column titles after Up
// and Down, Add Resource's Name field back at its own height once the
// "name in use" message has gone, column titles over short names and
// figures, and the cost accounts' names at their depth in the tree.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "command/activityselection.h"
#include "dialogs/addeditresource.h"
#include "dialogs/addresourceassignment.h"
#include "dialogs/costaccountassign.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/formatorganization.h"
#include "dialogs/itemmanagerdlg.h"
#include "dialogs/optionswindow.h"
#include "dialogs/reportsdlg.h"
#include "dialogs/resourcelibrarydlg.h"
#include "keysteps.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "pickerinput.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "resource/assignresources.h"
#include "schedulefixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace dialogtextsinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

int textWidth(wxWindow& window, const wxString& text, const wxFont& font)
{
    wxClientDC dc(&window);
    dc.SetFont(font);
    return dc.GetTextExtent(text).x;
}

// Every column of `list` is as wide as its title and its texts (the first
// one's beside the row's picture), and the columns end inside the list.
::testing::AssertionResult columnsWhole(wxListCtrl& list)
{
    int right = 0;
    for (int c = 0; c < list.GetColumnCount(); ++c) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(c, column);
        // The header's own margins, as the toolkit's list draws them.
        int need = textWidth(list, column.GetText(), list.GetFont()) + 8;
        wxString longest = column.GetText();
        for (long row = 0; row < list.GetItemCount(); ++row) {
            const wxString text = list.GetItemText(row, c);
            const int width = textWidth(list, text, list.GetFont()) + (c == 0 ? 16 : 0);
            if (width > need) {
                need = width;
                longest = text;
            }
        }
        if (list.GetColumnWidth(c) < need)
            return ::testing::AssertionFailure()
                   << "\"" << longest << "\" needs " << need << " pixels; column " << c << " is "
                   << list.GetColumnWidth(c) << " wide";
        right += list.GetColumnWidth(c);
    }
    if (right > list.GetClientSize().x)
        return ::testing::AssertionFailure()
               << "the columns end at " << right << ", the list at " << list.GetClientSize().x;
    return ::testing::AssertionSuccess();
}

// Every static text of `window` (and below) is as wide as its label.
::testing::AssertionResult labelsWhole(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        auto* label = dynamic_cast<wxStaticText*>(child);
        if (!label || label->GetLabel().empty())
            continue;
        const int need = textWidth(*label, label->GetLabel(), label->GetFont());
        if (label->GetSize().x < need)
            return ::testing::AssertionFailure()
                   << "\"" << label->GetLabel() << "\" needs " << need << " pixels; it has "
                   << label->GetSize().x;
    }
    return ::testing::AssertionSuccess();
}

// Every name in the tree's first column ends inside the column: where the
// tree draws a row's label (the first point the tree's own hit test finds
// on it, past the indent, the button and the picture) plus the name's width.
::testing::AssertionResult namesWhole(TreeListCtrl& tree)
{
    TreeListMainWindow& rows = *tree.GetMainWindow();
    int shown = 0;
    for (wxTreeItemId item = tree.GetRootItem(); item.IsOk(); item = tree.GetNext(item)) {
        wxRect row;
        if (!tree.IsVisible(item, true) || !tree.GetBoundingRect(item, row))
            continue;
        // Rows scrolled out of the window, or half in it, are not looked at.
        const int y = row.y + row.height / 2;
        if (y < 0 || y >= rows.GetClientSize().y)
            continue;
        ++shown;
        int labelX = -1;
        for (int x = 0; x < tree.GetColumnWidth(0) && labelX < 0; ++x) {
            int flags = 0, column = -1;
            const wxPoint at = tree.ScreenToClient(rows.ClientToScreen(wxPoint(x, y)));
            if (tree.HitTest(at, flags, column) == item && (flags & wxTREE_HITTEST_ONITEMLABEL))
                labelX = x;
        }
        const wxString name = tree.GetItemText(item);
        if (labelX < 0)
            return ::testing::AssertionFailure() << "\"" << name << "\" has no label in sight";
        const int end = labelX + textWidth(rows, name, tree.GetFont());
        if (end > tree.GetColumnWidth(0))
            return ::testing::AssertionFailure() << "\"" << name << "\" ends at " << end
                                                 << "; its column at " << tree.GetColumnWidth(0);
    }
    if (shown == 0)
        return ::testing::AssertionFailure() << "no row in sight";
    return ::testing::AssertionSuccess();
}

}  // namespace

// The Reports list is as wide as its longest title, "Activity List by
// Activity Code", beside the list's scroll bar.
TEST(DialogTexts, ReportTitlesStandWholeInTheList)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ReportsDlg d(o.view->project(), o.view->getFrameWindow(), 10000, "Reports", wxDefaultPosition,
                 wxSize(400, 200), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER,
                 QV_REPORTS_DIR);
    wxListBox& list = *dynamic_cast<wxListBox*>(d.FindWindow(ReportsDlg::ID_TEMPLATES));
    ASSERT_NE(list.FindString("Activity List by Activity Code"), wxNOT_FOUND);
    qvtest::ModalScript script({live([&](wxDialog&) {
        int widest = 0;
        for (unsigned i = 0; i < list.GetCount(); ++i)
            widest = std::max(widest, textWidth(list, list.GetString(i), list.GetFont()));
        EXPECT_GE(list.GetClientSize().x, widest + 8)
            << "the list shows " << list.GetClientSize().x << " of " << widest << " pixels";
        qvtest::saveWindowPicture(d, "reports-titles");
        EXPECT_TRUE(closesOnEscape(d));
    })});
    d.ShowModal();
    EXPECT_EQ(script.shown(), 1u);
}

// Library > Resource Library, empty and then with a resource added: every
// column title, "Billing Method" and "Cost Per Use" too, and every text
// stands whole.
TEST(DialogTexts, ResourceLibraryColumnsHoldTheirTitles)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ASSERT_TRUE(o.manager->resourceLibrary().resources().empty());
    runMenu(o, viewcmd::OpenResourceLibrary,
            {live([](wxDialog& d) {
                 auto& library = dynamic_cast<ResourceLibraryDialog&>(d);
                 EXPECT_TRUE(columnsWhole(*library.list())) << "empty";
                 qvtest::saveWindowPicture(d, "resource-library-empty");
                 qvtest::clickAt(*d.FindWindow(ResourceLibraryDialog::ID_ADD), wxPoint(4, 4));
                 ASSERT_TRUE(qvtest::waitUntil([&] { return library.list()->GetItemCount() == 1; }));
                 qvtest::waitForQuiet();
                 EXPECT_TRUE(columnsWhole(*library.list())) << "with a resource";
                 qvtest::saveWindowPicture(d, "resource-library-one");
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live([](wxDialog& d) {
                 auto& form = dynamic_cast<AddEditResourceDialog&>(d);
                 wxTextCtrl& name = *form.field(AddEditResourceDialog::ID_NAME);
                 ASSERT_TRUE(tabTo(name));
                 qvtest::typeText("Tower crane operator, night shift");
                 ASSERT_TRUE(tabTo(*form.field(AddEditResourceDialog::ID_MAXIMUM)));
                 qvtest::pressKey('A', wxMOD_CONTROL);
                 qvtest::typeText("2");
                 qvtest::pressKey(WXK_RETURN);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return !form.IsModal(); }));
             })});
}

// Add Resource: a name in use shows its message beside the field; once the
// name is free again the message goes and the field is as tall as before.
TEST(DialogTexts, AddResourceNameFieldKeepsItsHeight)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    o.manager->resourceLibrary().addResource(std::make_shared<Resource>(
        "Crane", Resource::NonLabor, "hours", 1.0, schedule::Day, 8.0, 100.0, 0.0));
    runMenu(o, viewcmd::OpenResourceLibrary,
            {live([](wxDialog& d) {
                 qvtest::clickAt(*d.FindWindow(ResourceLibraryDialog::ID_ADD), wxPoint(4, 4));
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live([](wxDialog& d) {
                 auto& form = dynamic_cast<AddEditResourceDialog&>(d);
                 wxTextCtrl& name = *form.field(AddEditResourceDialog::ID_NAME);
                 const int height = name.GetSize().y;
                 ASSERT_TRUE(tabTo(name));
                 qvtest::typeText("Crane");
                 ASSERT_TRUE(qvtest::waitUntil([&] { return form.nameErrorShown(); }));
                 qvtest::waitForQuiet();
                 qvtest::saveWindowPicture(d, "add-resource-name-taken");
                 EXPECT_EQ(name.GetSize().y, height) << "beside the message";
                 qvtest::typeText("s");
                 ASSERT_TRUE(qvtest::waitUntil([&] { return !form.nameErrorShown(); }));
                 qvtest::waitForQuiet();
                 EXPECT_EQ(name.GetSize().y, height);
                 qvtest::saveWindowPicture(d, "add-resource-name-free");
                 EXPECT_TRUE(closesOnEscape(d));
             })});
}

// Format > Organization: a row moved with Up and then Down; the column
// titles stand whole after each.
TEST(DialogTexts, OrganizationTitlesStayWholeAfterUpAndDown)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    runMenu(o, viewcmd::FormatOrganization, {live([](wxDialog& d) {
                auto& window = dynamic_cast<OptionsWindow&>(d);
                auto& page = *dynamic_cast<FormatOrganization*>(
                    window.page(OptionsWindow::Organization));
                wxWindow& list = *page.FindWindow(FormatOrganization::ID_LIST);
                EXPECT_TRUE(labelsWhole(list)) << "as the page opens";
                const FormatOrganization::Row& row = page.row(2);
                qvtest::clickAt(*row.code, wxPoint(row.code->GetSize().x / 2, 4));
                ASSERT_EQ(page.selectedRow(), 2);
                for (int button : {int(FormatOrganization::ID_UP), int(FormatOrganization::ID_DOWN)}) {
                    wxWindow& press = *page.FindWindow(button);
                    qvtest::clickAt(press, wxPoint(press.GetSize().x / 2, press.GetSize().y / 2));
                    qvtest::waitForQuiet();
                    EXPECT_TRUE(labelsWhole(list)) << (button == FormatOrganization::ID_UP ? "after Up" : "after Down");
                }
                EXPECT_EQ(page.selectedRow(), 2);
                qvtest::saveWindowPicture(d, "organization-titles");
            })});
}

// Names and figures shorter than their column titles: "Name" over layouts
// A and B in Manage Layouts, over storepoint S in Manage Storepoints, and
// "Maximum" over a resource's maximum of 8 in Add Resource Assignment,
// reached with a click on the Resources pane's Add: every title stands
// whole.
TEST(DialogTexts, ShortNamesLeaveTheirColumnTitlesWhole)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ProjectData& project = *o.document->getProject();
    project.getActiveLayout()->setName("A");
    project.addLayout(std::make_shared<LayoutData>("B", &project));
    o.storepoint->setName("S");
    Activity* a = dialogtest::addTask(o, "A1000", 5);
    o.manager->resourceLibrary().addResource(std::make_shared<Resource>(
        "R", Resource::Labor, "hours", 8.0, schedule::Hour, 8.0, 10.0, 0.0));
    const struct {
        int command;
        const char* picture;
    } managers[] = {{viewcmd::ManageLayouts, "manage-layouts-short-names"},
                    {viewcmd::ManageStorepoints, "manage-storepoints-short-names"}};
    for (const auto& m : managers) {
        SCOPED_TRACE(m.picture);
        runMenu(o, m.command, {live([&m](wxDialog& d) {
                    auto& manager = dynamic_cast<ItemManagerDlg&>(d);
                    ASSERT_GT(manager.list()->GetItemCount(), 0);
                    EXPECT_TRUE(columnsWhole(*manager.list()));
                    qvtest::saveWindowPicture(d, m.picture);
                    EXPECT_TRUE(closesOnEscape(d));
                })});
    }

    if (!o.view->isPaneShown("resources"))
        o.view->togglePane("resources");
    auto selection = o.view->getSelection();
    selection->clear();
    selection->select(a);
    selection->focus(a);
    o.view->updateViews(0x1800);
    dialogtest::pump();
    auto* pane = dialogtest::findChild<AssignResources>(o.view->getFrameWindow());
    ASSERT_NE(pane, nullptr);
    wxWindow& add = *pane->FindWindow(AssignResources::ID_ADD);
    const bool ready = qvtest::waitUntil([&] { return add.IsShownOnScreen() && add.IsEnabled(); });
    ASSERT_TRUE(ready) << "shown " << add.IsShown() << " on screen " << add.IsShownOnScreen()
                       << " enabled " << add.IsEnabled() << " pane " << pane->IsShownOnScreen();
    qvtest::ModalScript script({live([](wxDialog& d) {
        auto& dialog = dynamic_cast<AddResourceAssignmentDialog&>(d);
        ASSERT_EQ(dialog.list()->GetItemCount(), 1);
        EXPECT_TRUE(columnsWhole(*dialog.list()));
        qvtest::saveWindowPicture(d, "add-resource-assignment-short-names");
        EXPECT_TRUE(closesOnEscape(d));
    })});
    qvtest::clickAt(add, wxPoint(add.GetSize().x / 2, add.GetSize().y / 2));
    EXPECT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1u; }));
    qvtest::waitForQuiet();
}

// Library > Cost Accounts on the sample, and the editor's Assign to Cost
// Account: every account's name, "01 General Conditions" and "Electrical
// work" among them, stands whole at its depth in the tree; so does a name
// the user gives a new account with Add Child.
TEST(DialogTexts, CostAccountNamesStandWholeAtTheirDepth)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ASSERT_NE(document, nullptr);
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    qvtest::ModalScript script(
        {live([](wxDialog& d) {
             auto& accounts = dynamic_cast<CostAccountDialog&>(d);
             TreeListCtrl& tree = *accounts.tree();
             ASSERT_TRUE(tree.FindItem(wxTreeItemId(), "01 General Conditions").IsOk());
             qvtest::waitForQuiet();
             EXPECT_TRUE(namesWhole(tree)) << "as it opens";
             qvtest::saveWindowPicture(d, "cost-accounts-names");
             // A child of the first account below the root, named at length.
             wxTreeItemIdValue cookie;
             const wxTreeItemId first = tree.GetFirstChild(tree.GetRootItem(), cookie);
             ASSERT_TRUE(first.IsOk());
             tree.SelectItem(first);
             wxWindow& addChild = *d.FindWindow(CostAccountDialog::ID_ADD_CHILD);
             qvtest::clickAt(addChild, wxPoint(addChild.GetSize().x / 2, addChild.GetSize().y / 2));
             EXPECT_TRUE(
                 qvtest::waitUntil([&] { return tree.GetChildrenCount(first, false) > 0; }));
             qvtest::waitForQuiet();
             EXPECT_TRUE(namesWhole(tree)) << "with the new account";
             qvtest::saveWindowPicture(d, "cost-accounts-new-name");
             EXPECT_TRUE(closesOnEscape(d));
         }),
         live([](wxDialog& d) {
             auto* prompt = dynamic_cast<wxTextEntryDialog*>(&d);
             ASSERT_NE(prompt, nullptr);
             qvtest::typeText("Temporary power and lighting for the east wing");
             qvtest::pressKey(WXK_RETURN);
             EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
         }),
         live([](wxDialog& d) {
             auto& assign = dynamic_cast<CostAccountAssignDialog&>(d);
             qvtest::waitForQuiet();
             EXPECT_TRUE(namesWhole(*assign.tree()));
             qvtest::saveWindowPicture(d, "assign-cost-account-names");
             EXPECT_TRUE(closesOnEscape(d));
         })});
    // "Move the parent's activities to the new account?": No.
    shell.notifier.scriptAnswers({wxNO});
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::CostAccounts);
    dialogtest::pump();
    chooseCostAccountId(view->getFrameWindow(), *view);
    EXPECT_EQ(script.shown(), 3u);
    EXPECT_EQ(script.unexpected(), 0u);
}

}  // namespace dialogtextsinput
