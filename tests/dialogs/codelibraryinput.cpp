// Info > Code Library under the user's mouse, on the sample opened from its
// file: a brisk click on a code's expand button, with no row chosen, shows
// the code's values at once and chooses nothing.
#include <string>

#include <gtest/gtest.h>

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

}  // namespace codelibraryinput
