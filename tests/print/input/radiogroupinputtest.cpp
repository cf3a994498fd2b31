// The radio groups of the dialogs under the user's keys: Sort's "Sort by",
// Page Setup's "Orientation", Page Layout's "Location" and "Pages" and Find
// Activity's "Search By". The arrow keys choose the button they move to, as
// in every radio group of the desktop, the keys staying on the group; Enter
// then confirms the choice the user sees.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "dialogs/findactdlg.h"
#include "dialogs/pagelayoutdlg.h"
#include "dialogs/sortdialog.h"
#include "inputfixture.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "picture.h"
#include "pickerinput.h"
#include "print/pagesetupdialog.h"
#include "print/printsettings.h"
#include "realinput.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace radiogroupinputtest {

namespace {

// Tab (or Shift+Tab) until the keys are on `box`; false when they never get
// there.
bool tabTo(wxRadioBox& box, bool backward)
{
    for (int i = 0; i < 40; ++i) {
        if (qvtest::realFocus() == &box)
            return true;
        qvtest::pressKey(WXK_TAB, backward ? wxMOD_SHIFT : 0);
    }
    return qvtest::realFocus() == &box;
}

struct RadioCase {
    const char* name;
    int command;
    int box;
    bool backward;  // the box comes before the control that has the keys
    int key;        // the arrow pressed once
    // The selection before the arrow and after it.
    int before;
    int after;
    // What the project holds after Enter.
    std::function<int(ProjectView&)> stored;
};

TEST(RadioGroupInput, TheArrowsChooseAndEnterConfirmsTheChoice)
{
    QV_REQUIRE_REAL_INPUT();
    const RadioCase cases[] = {
        // The sample is sorted by Activity Id: Down goes to Description.
        {"sort-by", viewcmd::Sort, SortDialog::ID_SORT_BY, false, WXK_DOWN, 0, 1,
         [](ProjectView& v) { return v.activeLayout()->sortKey(); }},
        // Landscape (a new window's paper) to Portrait.
        {"page-setup-orientation", viewcmd::PageSetup, PageSetupWindow::ID_ORIENTATION, false,
         WXK_LEFT, 1, 0,
         [](ProjectView& v) {
             return printSettingsOf(v).printData.GetOrientation() == wxLANDSCAPE ? 1 : 0;
         }},
        // The sample's footer: at the bottom, on all pages. To the right:
        {"page-layout-location", viewcmd::PageLayout, PageLayout::ID_LOCATION, false, WXK_DOWN,
         0, 1, [](ProjectView& v) { return v.activeLayout()->pageLayout().footerLocation; }},
        // back from all pages to the last page only:
        {"page-layout-pages", viewcmd::PageLayout, PageLayout::ID_PAGES, false, WXK_UP, 2, 1,
         [](ProjectView& v) { return v.activeLayout()->pageLayout().footerPages; }},
    };
    for (const RadioCase& c : cases) {
        SCOPED_TRACE(c.name);
        printinput::InputShell shell;
        ProjectView& view = shell.openSample();
        int selected = -1;
        qvtest::ModalScript script({qvtest::live([&](wxDialog& dialog) {
            auto* box = dynamic_cast<wxRadioBox*>(dialog.FindWindow(c.box));
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->GetSelection(), c.before);
            ASSERT_TRUE(tabTo(*box, c.backward)) << qvtest::describeFocus();
            qvtest::pressKey(c.key);
            selected = box->GetSelection();
            EXPECT_EQ(qvtest::realFocus(), box) << "the keys stay on the group; "
                                                << qvtest::describeFocus();
            qvtest::saveWindowPicture(dialog, std::string("radio-arrows-") + c.name);
            qvtest::pressKey(WXK_RETURN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !dialog.IsModal(); }))
                << "Enter confirms; " << qvtest::describeFocus();
        })});
        printinput::command(view, c.command);
        ASSERT_EQ(script.shown(), 1u);
        EXPECT_EQ(selected, c.after) << "the arrow chose";
        EXPECT_EQ(c.stored(view), c.after) << "Enter kept what the arrow chose";
    }
}

// Find Activity's "Search By": each step of the arrows swaps the text field
// and the date picker as a click on the choice does.
TEST(RadioGroupInput, FindActivitySearchByFollowsTheArrows)
{
    QV_REQUIRE_REAL_INPUT();
    printinput::InputShell shell;
    ProjectView& view = shell.openSample();
    bool ran = false;
    qvtest::ModalScript script({qvtest::live([&](wxDialog& dialog) {
        ran = true;
        auto& find = dynamic_cast<FindActDlg&>(dialog);
        wxRadioBox& box = *find.fieldControl();
        ASSERT_TRUE(tabTo(box, true)) << qvtest::describeFocus();
        const struct {
            int key;
            int field;
            bool byText;
        } steps[] = {
            {WXK_RIGHT, FindActDlg::ByDescription, true},
            {WXK_DOWN, FindActDlg::ByEarlyStart, false},
            {WXK_UP, FindActDlg::ByDescription, true},
            {WXK_LEFT, FindActDlg::ById, true},
        };
        for (const auto& s : steps) {
            qvtest::pressKey(s.key);
            EXPECT_EQ(box.GetSelection(), s.field);
            EXPECT_EQ(find.textControl()->IsShown(), s.byText) << s.field;
            EXPECT_EQ(find.dateControl()->IsShown(), !s.byText) << s.field;
            EXPECT_EQ(qvtest::realFocus(), &box) << qvtest::describeFocus();
            if (s.field == FindActDlg::ByEarlyStart)
                qvtest::saveWindowPicture(dialog, "radio-arrows-find-activity");
        }
        qvtest::pressButton(dialog, wxID_CANCEL);
    })});
    printinput::command(view, viewcmd::FindActivity);
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_TRUE(ran);
}

}  // namespace

}  // namespace radiogroupinputtest
