// Texts the dialogs show whole, as the user opens and works them: the
// report titles in the Reports list, the Resource Library's column titles
// (an empty library's too), the Organization page's column titles after Up
// and Down, and Add Resource's Name field back at its own height once the
// "name in use" message has gone.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/addeditresource.h"
#include "dialogs/formatorganization.h"
#include "dialogs/optionswindow.h"
#include "dialogs/reportsdlg.h"
#include "dialogs/resourcelibrarydlg.h"
#include "keysteps.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "modalscript.h"
#include "picture.h"
#include "pickerinput.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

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
                 qvtest::settle(100);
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
                 qvtest::settle(100);
                 qvtest::saveWindowPicture(d, "add-resource-name-taken");
                 EXPECT_EQ(name.GetSize().y, height) << "beside the message";
                 qvtest::typeText("s");
                 ASSERT_TRUE(qvtest::waitUntil([&] { return !form.nameErrorShown(); }));
                 qvtest::settle(100);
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
                    qvtest::settle(150);
                    EXPECT_TRUE(labelsWhole(list)) << (button == FormatOrganization::ID_UP ? "after Up" : "after Down");
                }
                EXPECT_EQ(page.selectedRow(), 2);
                qvtest::saveWindowPicture(d, "organization-titles");
            })});
}

}  // namespace dialogtextsinput
