// Info > Code Library under the user's mouse, on the sample opened from its
// file: a brisk click on a code's expand button, with no row chosen, shows
// the code's values at once and chooses nothing; a name refused as one in
// use comes back in the editor as typed, on its own row, whichever way the
// user left it.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include "asshown.h"
#include "dialogfixture.h"
#include "dialogs/codelibrary.h"
#include "modalscript.h"
#include "picture.h"
#include "realinput.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "treelistrows.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace codelibraryinput {

using dialogtest::DialogShell;

using qvtest::rowsShown;

TEST(CodeLibraryInput, AClickOnACodesExpandButtonShowsItsValuesAtOnce)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr) << "the sample did not open";
    bool checked = false;
    qvtest::ModalScript script({qvtest::live([&](wxDialog& d) {
        auto& library = dynamic_cast<CodeLibrary&>(d);
        TreeListCtrl& tree = *library.tree();
        wxWindow& rows = *tree.GetMainWindow();
        ASSERT_FALSE(tree.GetSelection().IsOk());
        // The first code's button, then the second's, which the first's
        // values have moved down.
        const auto codes = library.codeRows();
        ASSERT_GE(codes.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const wxTreeItemId code = codes[i];
            const std::string picture = "code-library-expanded-" + std::to_string(i + 1);
            SCOPED_TRACE(picture);
            wxRect row;
            ASSERT_TRUE(tree.GetBoundingRect(code, row));
            qvtest::moveTo(rows, wxPoint(row.x, row.y + row.height / 2));
            ASSERT_TRUE(qvtest::briskClick());
            EXPECT_TRUE(qvtest::waitUntil([&] { return tree.IsExpanded(code); }));
            wxRect stale;
            EXPECT_TRUE(qvtest::shownAsDrawn(rows, rowsShown(tree), &stale))
                << "the rows are not shown as they are: the screen differs within " << stale.x
                << "," << stale.y << " " << stale.width << "x" << stale.height;
            qvtest::saveWindowPicture(rows, picture);
            EXPECT_FALSE(tree.GetSelection().IsOk()) << "the click chose a row";
        }
        checked = true;
    })});
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::CodeLibrary);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_TRUE(checked);
}


// A value renamed to its sibling's name, left by Return and then by a
// click on that sibling's row: each time the refusal is told and the
// editor opens again on the renamed row with the name as typed, the row
// keeping its own until a free name is given; Escape then drops it.
TEST(CodeLibraryInput, ANameInUseComesBackAsTypedOnItsOwnRow)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr) << "the sample did not open";
    bool checked = false;
    qvtest::ModalScript script({qvtest::live([&](wxDialog& d) {
        auto& library = dynamic_cast<CodeLibrary&>(d);
        TreeListCtrl& tree = *library.tree();
        TreeListMainWindow& rows = *tree.GetMainWindow();
        const auto codes = library.codeRows();
        ASSERT_FALSE(codes.empty());
        tree.Expand(codes[0]);
        const auto values = library.valueRows(codes[0]);
        ASSERT_GE(values.size(), 2u);
        const wxTreeItemId sibling = values[0];
        const wxTreeItemId edited = values[1];
        const wxString taken = tree.GetItemText(sibling);
        const wxString own = tree.GetItemText(edited);
        qvtest::waitForQuiet();
        auto clickRow = [&](const wxTreeItemId& row) {
            wxRect rect;
            ASSERT_TRUE(tree.GetBoundingRect(row, rect, true));
            qvtest::clickAt(rows, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
        };
        // The editor holding the keys, other than `old`.
        auto editorOpen = [&](wxTextCtrl* old) {
            wxTextCtrl* editor = rows.GetEditControl();
            return editor && editor != old && editor->IsShown() && qvtest::realFocus() == editor;
        };
        clickRow(edited);
        ASSERT_TRUE(qvtest::waitUntil([&] { return tree.GetSelection() == edited; }));
        auto* edit = dynamic_cast<wxButton*>(library.FindWindow(CodeLibrary::ID_EDIT));
        ASSERT_NE(edit, nullptr);
        qvtest::clickAt(*edit, wxPoint(edit->GetSize().x / 2, edit->GetSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return editorOpen(nullptr); }))
            << qvtest::describeFocus();
        qvtest::typeText(taken.ToStdString());

        const struct {
            const char* name;
            std::function<void()> leave;
        } ways[] = {
            {"Return", [] { qvtest::pressKey(WXK_RETURN); }},
            {"a click on the sibling's row", [&] { clickRow(sibling); }},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(way.name);
            shell.notifier.clear();
            wxTextCtrl* before = rows.GetEditControl();
            ASSERT_NE(before, nullptr);
            ASSERT_EQ(before->GetValue(), taken);
            way.leave();
            ASSERT_TRUE(qvtest::waitUntil([&] { return editorOpen(before); }))
                << "no editor again; " << qvtest::describeFocus();
            ASSERT_EQ(shell.notifier.messages().size(), 1u);
            EXPECT_EQ(shell.notifier.messages()[0].message,
                      "The name you have chosen is already in use. Please choose a different "
                      "name");
            EXPECT_EQ(shell.notifier.messages()[0].caption, "Could not change Value name");
            EXPECT_EQ(rows.GetEditControl()->GetValue(), taken);
            EXPECT_EQ(tree.GetItemText(edited), own);
            EXPECT_EQ(tree.GetItemText(sibling), taken);
            // Over the renamed row.
            wxRect rect;
            ASSERT_TRUE(tree.GetBoundingRect(edited, rect));
            const wxRect editor = rows.GetEditControl()->GetRect();
            EXPECT_LE(editor.y, rect.y + rect.height / 2);
            EXPECT_GE(editor.GetBottom(), rect.y + rect.height / 2);
        }
        // A free name mended from the typed one lands on the row.
        qvtest::pressKey(WXK_END);
        qvtest::typeText(" 2");
        qvtest::pressKey(WXK_RETURN);
        ASSERT_TRUE(qvtest::waitUntil([&] { return tree.GetItemText(edited) == taken + " 2"; }))
            << tree.GetItemText(edited);
        EXPECT_EQ(tree.GetItemText(sibling), taken);
        EXPECT_EQ(shell.notifier.messages().size(), 1u);
        checked = true;
    })});
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::CodeLibrary);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_TRUE(checked);
}

}  // namespace codelibraryinput
