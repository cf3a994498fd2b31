// The SDEF export's code mapping under a keyboard user's keys: Add goes
// grey once its mapping is made and Remove once its row is gone, and the
// keys they held go on to a shown, enabled control of the dialog (the role
// choice, or the rows left), from where the next Tab goes on in order
// rather than from the top of the window. The list of mappings has a row
// the keys go on from, and the empty list shows its column titles whole.
// A mapping made is chosen and in sight.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>

#include "dialogs/exportdlg.h"
#include "imex/exportengine.h"
#include "keysteps.h"
#include "listrowsight.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "modalscript.h"
#include "picture.h"
#include "pickerinput.h"
#include "project/projectdata.h"
#include "realinput.h"

namespace exportbuttonsinput {

namespace {

using keysteps::keysOn;
using keysteps::tabTo;

// The keys are on a shown, enabled control of `dialog`, not on the dialog.
::testing::AssertionResult keysLiveIn(wxDialog& dialog)
{
    const bool live = qvtest::waitUntil([&dialog] {
        wxWindow* focus = qvtest::realFocus();
        return focus && focus != &dialog && focus->IsShownOnScreen() && focus->IsEnabled() &&
               wxGetTopLevelParent(focus) == &dialog;
    });
    if (live)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qvtest::describeFocus();
}

// Chooses a role and a code with the arrows, then presses Add with Space.
void addMapping(ExportDlg& d)
{
    ASSERT_TRUE(tabTo(*d.roleChoice()));
    qvtest::pressKey(WXK_DOWN);
    ASSERT_TRUE(qvtest::waitUntil([&] { return d.roleChoice()->GetSelection() != wxNOT_FOUND; }));
    ASSERT_TRUE(tabTo(*d.codeChoice()));
    qvtest::pressKey(WXK_DOWN);
    ASSERT_TRUE(qvtest::waitUntil([&] { return d.codeChoice()->GetSelection() != wxNOT_FOUND; }));
    ASSERT_TRUE(d.addButton()->IsEnabled());
    ASSERT_TRUE(tabTo(*d.addButton()));
    const int rows = d.mappingList()->GetItemCount();
    const wxString role = d.roleChoice()->GetStringSelection();
    qvtest::pressKey(WXK_SPACE);
    wxListCtrl& list = *d.mappingList();
    ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetItemCount() == rows + 1; }));
    // The row made is chosen, so that Remove acts on it, and in sight.
    const long made = list.FindItem(-1, role);
    ASSERT_GE(made, 0) << "no row for " << role;
    EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), made)
        << "the row made is not chosen";
    EXPECT_TRUE(d.removeButton()->IsEnabled());
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::listRowInSight(list, int(made)); }))
        << "the row made, " << made << " of " << rows + 1 << ", is out of sight";
}

}  // namespace

TEST(SdefMappingButtons, HandTheKeysOnAndTabGoesOnFromThere)
{
    QV_REQUIRE_REAL_INPUT();
    ProjectData project;
    project.setTitle("Annex");
    const StorepointPtr sp = project.createStorepoint("Storepoint 1", true);
    ActivityManager& s = *sp->activityManager();
    s.addActivity(Activity("A1", schedule::Day));
    for (const char* code : {"Category", "Crew"}) {
        s.addActivityCode(code);
        s.addActivityCodeValue(code, "A");
    }
    ExportDlg d(&project, nullptr, qrvexp::ExportSdef);
    wxListCtrl& list = *d.mappingList();

    qvtest::ModalScript script({qvtest::live([&](wxDialog&) {
        // The empty list's column titles stand whole ("Warnings" too).
        {
            wxClientDC dc(&list);
            dc.SetFont(list.GetFont());
            for (int c = 0; c < list.GetColumnCount(); ++c) {
                wxListItem column;
                column.SetMask(wxLIST_MASK_TEXT);
                list.GetColumn(c, column);
                EXPECT_GE(list.GetColumnWidth(c), dc.GetTextExtent(column.GetText()).x + 8)
                    << "\"" << column.GetText() << "\" is cut";
            }
        }
        // Add: the mapping made, the button grey, the keys on the role
        // choice, and Tab goes on to the code choice after it.
        addMapping(d);
        EXPECT_FALSE(d.addButton()->IsEnabled());
        EXPECT_TRUE(keysLiveIn(d));
        EXPECT_TRUE(keysOn(*d.roleChoice()));
        qvtest::pressKey(WXK_TAB);
        EXPECT_TRUE(keysOn(*d.codeChoice())) << "Tab after Add";
        addMapping(d);
        ASSERT_EQ(list.GetItemCount(), 2);
        qvtest::saveWindowPicture(d, "sdef-mapping-added");

        // Remove with a row left: the keys on the rows, Down chooses there.
        ASSERT_TRUE(tabTo(list));
        qvtest::pressKey(WXK_DOWN);
        ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetSelectedItemCount() == 1; }))
            << "Down chose no row";
        ASSERT_TRUE(tabTo(*d.removeButton()));
        qvtest::pressKey(WXK_SPACE);
        ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetItemCount() == 1; }));
        EXPECT_FALSE(d.removeButton()->IsEnabled());
        EXPECT_TRUE(keysLiveIn(d));
        EXPECT_TRUE(keysOn(list));
        qvtest::pressKey(WXK_DOWN);
        EXPECT_TRUE(qvtest::waitUntil([&] { return list.GetSelectedItemCount() == 1; }))
            << "Down after Remove chose no row";
        // Tab goes on from the list to the role choice after it.
        qvtest::pressKey(WXK_TAB);
        EXPECT_TRUE(keysOn(*d.roleChoice())) << "Tab after Remove";

        // Remove of the last row: the keys on the role choice.
        ASSERT_TRUE(tabTo(*d.removeButton()));
        qvtest::pressKey(WXK_SPACE);
        ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetItemCount() == 0; }));
        EXPECT_FALSE(d.removeButton()->IsEnabled());
        EXPECT_TRUE(keysLiveIn(d));
        EXPECT_TRUE(keysOn(*d.roleChoice()));
        qvtest::pressKey(WXK_TAB);
        EXPECT_TRUE(keysOn(*d.codeChoice())) << "Tab after the last Remove";
        qvtest::saveWindowPicture(d, "sdef-mapping-removed");
        // More mappings than the list shows: each one made is chosen and
        // in sight, the last below the rows shown first among them.
        for (int made = 1; made <= 6 && !HasFatalFailure(); ++made) {
            SCOPED_TRACE("mapping " + std::to_string(made));
            addMapping(d);
        }
        EXPECT_FALSE(qvtest::listRowInSight(list, 0)) << "the list showed all its rows";
        EXPECT_TRUE(keysLiveIn(d));
        EXPECT_TRUE(keysteps::closesOnEscape(d));
    })});
    d.ShowModal();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(script.unexpected(), 0u);
}

}  // namespace exportbuttonsinput
