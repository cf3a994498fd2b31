// The Predecessors and Successors panes under a user's keys: identifiers
// typed one after another into the empty row at the bottom, each confirmed
// with Enter, all become relationships; Escape hands the keys back to the
// activities (the table, or the chart of the network), as it does from the
// activity editor, once no cell is being edited.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/grid.h>

#include "app/projectdocument.h"
#include "dialogs/predsuccpanel.h"
#include "editor/keyboardfocus.h"
#include "keysteps.h"
#include "model/activitymanager.h"
#include "picture.h"
#include "realinput.h"
#include "relationfixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace panekeysinput {

namespace {

// Tasks 10 to 60, none related; the project window active with both
// relationship panes shown and `shown` chosen alone.
class PaneKeys : public ::testing::Test, public relationtest::RelationFixture {
protected:
    PaneKeys()
    {
        for (const char* id : {"10", "20", "30", "40", "50", "60"})
            add(id);
        dialogtest::reschedule(o);
        o.document->Modify(false);
        for (const char* pane : {"pred", "succ"})
            if (!o.view->isPaneShown(pane))
                o.view->togglePane(pane);
    }

    // The pane of `predecessors` for `shown`, in front and painted.
    PredSuccPanel& paneFor(const char* shown, bool predecessors)
    {
        select({o.manager->findActivity(shown)});
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
        EXPECT_TRUE(top && qvtest::waitForActive(*top));
        PredSuccPanel* pane = panel(predecessors);
        EXPECT_TRUE(pane && pane->IsShownOnScreen());
        qvtest::settle(100);
        return *pane;
    }

    // A click in the middle of a cell of the pane's grid.
    static void clickCell(wxGrid& grid, int row, int col)
    {
        grid.MakeCellVisible(row, col);
        const wxRect cell = grid.CellToRect(row, col);
        const wxPoint middle =
            grid.CalcScrolledPosition(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
        qvtest::clickAt(*grid.GetGridWindow(), middle);
        qvtest::settle();
    }

    // The identifiers of the activities `id` is related to on the pane's
    // side, sorted.
    std::vector<wxString> related(const wxString& id, bool predecessors) const
    {
        const Activity* a = o.manager->findActivity(id);
        std::vector<wxString> ids;
        for (const Relationship& r : predecessors ? a->predecessors() : a->successors())
            ids.push_back(predecessors ? r.getPredecessor()->getId() : r.getSuccessor()->getId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

struct PaneKeyCase {
    const char* name;
    bool predecessors;
    const char* shown;
};

const PaneKeyCase kPaneKeyCases[] = {{"Predecessors", true, "60"}, {"Successors", false, "10"}};

}  // namespace

// 20, 30, 40 and 50 typed into the entry row, each followed by Enter: four
// relationships, and the cursor stays on the entry row after each.
TEST_F(PaneKeys, EveryIdentifierTypedIntoTheEntryRowIsRelated)
{
    QV_REQUIRE_REAL_INPUT();
    for (const PaneKeyCase& c : kPaneKeyCases) {
        SCOPED_TRACE(c.name);
        PredSuccPanel& pane = paneFor(c.shown, c.predecessors);
        wxGrid& grid = *pane.grid();
        ASSERT_EQ(grid.GetNumberRows(), 1);
        clickCell(grid, 0, PredSuccPanel::ColId);
        ASSERT_TRUE(keysteps::keysOn(grid));
        for (const char* id : {"20", "30", "40", "50"}) {
            SCOPED_TRACE(id);
            qvtest::typeText(id);
            qvtest::pressKey(WXK_RETURN);
            EXPECT_TRUE(qvtest::waitUntil([&] {
                const auto ids = related(c.shown, c.predecessors);
                return std::find(ids.begin(), ids.end(), wxString(id)) != ids.end();
            })) << "not related";
            EXPECT_EQ(grid.GetGridCursorRow(), grid.GetNumberRows() - 1);
            EXPECT_TRUE(keysteps::keysWithin(grid)) << qvtest::describeFocus();
        }
        EXPECT_EQ(related(c.shown, c.predecessors),
                  (std::vector<wxString>{"20", "30", "40", "50"}));
        qvtest::saveWindowPicture(*wxGetTopLevelParent(&pane), std::string("pane-typed-") + c.name);
    }
}

// Escape in either pane's grid gives the keys to the activities: the table
// beside the bar chart, the chart in the network. Escape in a cell being
// edited only ends the edit, and the keys stay in the grid.
TEST_F(PaneKeys, EscapeHandsTheKeysToTheActivities)
{
    QV_REQUIRE_REAL_INPUT();
    for (const int viewCommand : {int(viewcmd::ShowBarChart), int(viewcmd::ShowNetwork)}) {
        dialogtest::sendMenu(*o.view->getFrameWindow(), viewCommand);
        dialogtest::pump();
        for (const PaneKeyCase& c : kPaneKeyCases) {
            SCOPED_TRACE(std::string(c.name) + (viewCommand == viewcmd::ShowNetwork
                                                    ? " in the network"
                                                    : " by the bars"));
            PredSuccPanel& pane = paneFor(c.shown, c.predecessors);
            wxGrid& grid = *pane.grid();
            wxWindow* activities = activitiesWindow(*o.view);
            ASSERT_NE(activities, nullptr);
            ASSERT_TRUE(activities->IsShownOnScreen());
            clickCell(grid, grid.GetNumberRows() - 1, PredSuccPanel::ColId);
            ASSERT_TRUE(keysteps::keysOn(grid));
            qvtest::typeText("2");
            ASSERT_TRUE(qvtest::waitUntil([&] { return grid.IsCellEditControlShown(); }));
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !grid.IsCellEditControlShown(); }));
            EXPECT_TRUE(keysteps::keysOn(grid));
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(keysteps::keysOn(*activities));
        }
    }
}

}  // namespace panekeysinput
