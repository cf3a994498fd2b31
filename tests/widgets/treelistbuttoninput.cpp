// The expand buttons of the tree-list under the user's mouse: a brisk click
// on a row's button, while the tree holds no row chosen, shows the row's
// children at once and chooses nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "asshown.h"
#include "picture.h"
#include "realinput.h"
#include "testenv.h"
#include "treelistrows.h"
#include "widgets/treelistctrl.h"

namespace treelistbuttoninput {

using qvtest::rowsShown;

TEST(TreeListButtons, AClickOnAnExpandButtonShowsTheChildrenAtOnce)
{
    QV_REQUIRE_REAL_INPUT();
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Codes", wxPoint(80, 80), wxSize(360, 300),
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    dialog->SetSizer(sizer);
    auto* tree = new TreeListCtrl(dialog, wxID_ANY, wxDefaultPosition, wxSize(300, 220),
                                  wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_LINES_AT_ROOT |
                                      wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT);
    tree->AddColumn("Name", 200);
    const wxTreeItemId root = tree->AddRoot("Root");
    std::vector<wxTreeItemId> codes;
    // Two top rows with three children each, all collapsed at first, since the hidden root takes
    // no row of its own.
    for (const char* code : {"Phase", "Area"}) {
        codes.push_back(tree->AppendItem(root, code));
        for (const char* value : {"One", "Two", "Three"})
            tree->AppendItem(codes.back(), value);
    }
    sizer->Add(tree, 1, wxEXPAND | wxALL, 6);
    dialog->Layout();
    ASSERT_TRUE(qvtest::waitForActive(*dialog));
    // The case under test needs a tree with no row chosen; it also makes the check after each
    // click mean that the click itself chose nothing.
    ASSERT_FALSE(tree->GetSelection().IsOk());

    wxWindow& rows = *tree->GetMainWindow();
    // Phase's button, then Area's, which Phase's values have moved down.
    for (const wxTreeItemId& code : codes) {
        const std::string picture = "treelist-button-" + tree->GetItemText(code).ToStdString();
        SCOPED_TRACE(picture);
        wxRect row;
        // Asked for afresh in each pass, not gathered before the loop: once Phase is open, Area
        // has gone from the second row to the fifth, and an earlier rectangle would put the click
        // on one of Phase's values.
        ASSERT_TRUE(tree->GetBoundingRect(code, row));
        // The target is the row's left edge at half its height: a row at y 20 with height 20 is
        // hit at y 30. The move comes first because briskClick takes no position.
        qvtest::moveTo(rows, wxPoint(row.x, row.y + row.height / 2));
        ASSERT_TRUE(qvtest::briskClick());
        // Real input arrives through the event loop, so the expansion is waited for. It proves
        // only the tree's own state; the next check compares the screen with the rows as drawn.
        EXPECT_TRUE(qvtest::waitUntil([&] { return tree->IsExpanded(code); }));
        wxRect stale;
        EXPECT_TRUE(qvtest::shownAsDrawn(rows, rowsShown(*tree), &stale))
            << "the rows are not shown as they are: the screen differs within " << stale.x << ","
            << stale.y << " " << stale.width << "x" << stale.height;
        // The checks above do not end the test when they fail, so the picture is kept for a failed
        // pass too, under the name the trace gives.
        qvtest::saveWindowPicture(rows, picture);
        EXPECT_FALSE(tree->GetSelection().IsOk()) << "the click chose a row";
    }
    dialog->Destroy();
    qvtest::waitForQuiet();
}

}  // namespace treelistbuttoninput
