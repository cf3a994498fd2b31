// The Predecessors and Successors panes under a user's keys: identifiers
// typed one after another into the empty row at the bottom, each confirmed
// with Enter, Tab or Shift+Tab, all become relationships, the entry row in
// sight however many the pane lists; a lag cell refuses text that is no
// lag; Escape hands the keys back to the activities (the table, or the
// chart of the network), as it does from the activity editor, once no cell
// is being edited.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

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
    PredSuccPanel& paneFor(const wxString& shown, bool predecessors)
    {
        select({o.manager->findActivity(shown)});
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
        EXPECT_TRUE(top && qvtest::waitForActive(*top));
        PredSuccPanel* pane = panel(predecessors);
        EXPECT_TRUE(pane && pane->IsShownOnScreen());
        qvtest::waitForQuiet();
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
        qvtest::waitForQuiet();
    }

    // Shows the bar chart or the network, as View's menu does.
    void showView(int viewCommand)
    {
        dialogtest::sendMenu(*o.view->getFrameWindow(), viewCommand);
        dialogtest::pump();
    }

    // Relates `id` to each of `others` on the pane's side, as if done
    // before: `id`'s successors, or its predecessors.
    void relateAll(const wxString& id, const std::vector<wxString>& others, bool predecessors)
    {
        Activity* shown = o.manager->findActivity(id);
        for (const wxString& other : others) {
            Activity* a = o.manager->findActivity(other);
            Relationship r(predecessors ? a : shown, predecessors ? shown : a);
            r.setType(Relationship::FinishToStart);
            r.setLag({0, schedule::Day});
            o.manager->relate(r, true);
        }
        dialogtest::reschedule(o);
    }

    // The relationship between `id` and `other` on the pane's side.
    Relationship between(const wxString& id, const wxString& other, bool predecessors) const
    {
        const Activity* a = o.manager->findActivity(id);
        for (const Relationship& r : predecessors ? a->predecessors() : a->successors())
            if ((predecessors ? r.getPredecessor() : r.getSuccessor())->getId() == other)
                return r;
        return Relationship();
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

// One pane in one view.
struct ViewPaneCase {
    const char* name;
    int viewCommand;
    bool predecessors;
};

const ViewPaneCase kViewPaneCases[] = {
    {"Predecessors by the bars", viewcmd::ShowBarChart, true},
    {"Successors by the bars", viewcmd::ShowBarChart, false},
    {"Predecessors in the network", viewcmd::ShowNetwork, true},
    {"Successors in the network", viewcmd::ShowNetwork, false},
};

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

// A1060 ended by Tab, A1070 by Shift+Tab, A1080 by Tab and A1090 by
// Return, typed into the entry row one after another: each is related,
// Finish to Start without a lag, and the cursor is on the entry row after
// each, in sight and with the keys, ready for the next identifier. The
// first two cases start with no relationship, the other two with twelve,
// more than the pane shows.
TEST_F(PaneKeys, TabAndShiftTabRelateEveryIdentifierTypedIntoTheEntryRow)
{
    QV_REQUIRE_REAL_INPUT();
    for (const char* id : {"A1060", "A1070", "A1080", "A1090"})
        add(id);
    std::vector<wxString> listed;
    for (int i = 1; i <= 12; ++i)
        listed.push_back(add(wxString::Format("C%d", i))->getId());
    struct Step {
        const char* id;
        int key;
        int modifiers;
    };
    const Step steps[] = {{"A1060", WXK_TAB, 0},
                          {"A1070", WXK_TAB, wxMOD_SHIFT},
                          {"A1080", WXK_TAB, 0},
                          {"A1090", WXK_RETURN, 0}};
    int shownNumber = 0;
    for (const ViewPaneCase& c : kViewPaneCases) {
        SCOPED_TRACE(c.name);
        const wxString shown = wxString::Format("B%d", ++shownNumber);
        add(shown);
        const bool crowded = shownNumber > 2;
        if (crowded)
            relateAll(shown, listed, c.predecessors);
        showView(c.viewCommand);
        PredSuccPanel& pane = paneFor(shown, c.predecessors);
        wxGrid& grid = *pane.grid();
        ASSERT_EQ(grid.GetNumberRows(), crowded ? 13 : 1);
        clickCell(grid, grid.GetNumberRows() - 1, PredSuccPanel::ColId);
        ASSERT_TRUE(keysteps::keysOn(grid));
        if (crowded)
            EXPECT_FALSE(grid.IsVisible(0, PredSuccPanel::ColId, false))
                << "the pane shows every row: nothing to scroll";
        std::vector<wxString> expected = crowded ? listed : std::vector<wxString>{};
        for (const Step& step : steps) {
            SCOPED_TRACE(step.id);
            qvtest::typeText(step.id);
            qvtest::pressKey(step.key, step.modifiers);
            EXPECT_TRUE(qvtest::waitUntil([&] {
                const auto ids = related(shown, c.predecessors);
                return std::find(ids.begin(), ids.end(), wxString(step.id)) != ids.end();
            })) << "not related";
            qvtest::waitForQuiet();
            const int entry = grid.GetNumberRows() - 1;
            EXPECT_EQ(grid.GetGridCursorRow(), entry);
            EXPECT_EQ(grid.GetGridCursorCol(), int(PredSuccPanel::ColId));
            EXPECT_TRUE(grid.IsVisible(entry, PredSuccPanel::ColId, true))
                << "the entry row is out of sight";
            EXPECT_TRUE(keysteps::keysWithin(grid)) << qvtest::describeFocus();
            expected.push_back(step.id);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(related(shown, c.predecessors), expected);
        for (const wxString& other : expected) {
            const Relationship r = between(shown, other, c.predecessors);
            EXPECT_EQ(r.getType(), Relationship::FinishToStart) << other;
            EXPECT_EQ(r.getLag().count, 0) << other;
        }
        if (shownNumber == 3)
            qvtest::saveWindowPicture(*wxGetTopLevelParent(&pane), "pane-tabbed-crowded");
    }
}

// "A1080" typed into the lag cell of A1060's row and ended with Tab: the
// lag is refused with a message and kept, and the text is back in the lag
// cell, being edited, with the keys; a whole number typed over it and
// Return then give the lag. In both panes, by the bars and in the network.
TEST_F(PaneKeys, ALagCellRefusesTextThatIsNoLagAndKeepsIt)
{
    QV_REQUIRE_REAL_INPUT();
    add("A1060");
    int shownNumber = 0;
    for (const ViewPaneCase& c : kViewPaneCases) {
        SCOPED_TRACE(c.name);
        const wxString shown = wxString::Format("B%d", ++shownNumber);
        add(shown);
        relateAll(shown, {"A1060"}, c.predecessors);
        showView(c.viewCommand);
        PredSuccPanel& pane = paneFor(shown, c.predecessors);
        wxGrid& grid = *pane.grid();
        ASSERT_EQ(grid.GetNumberRows(), 2);
        ASSERT_EQ(grid.GetCellValue(0, PredSuccPanel::ColId), "A1060");
        shell.notifier.clear();
        clickCell(grid, 0, PredSuccPanel::ColLag);
        ASSERT_TRUE(keysteps::keysOn(grid));
        qvtest::typeText("A1080");
        qvtest::pressKey(WXK_TAB);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !shell.notifier.messages().empty(); }))
            << "no message";
        const wxString link = c.predecessors ? "A1060 to " + shown : shown + " to A1060";
        EXPECT_EQ(shell.notifier.messages()[0].message,
                  "The lag \"A1080\" of " + link + " (Finish to Start) is not a whole number.");
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Invalid Value");
        EXPECT_EQ(between(shown, "A1060", c.predecessors).getLag().count, 0);
        ASSERT_TRUE(qvtest::waitUntil([&] { return grid.IsCellEditControlShown(); }));
        EXPECT_EQ(grid.GetGridCursorRow(), 0);
        EXPECT_EQ(grid.GetGridCursorCol(), int(PredSuccPanel::ColLag));
        wxGridCellEditor* editor = grid.GetCellEditor(0, PredSuccPanel::ColLag);
        auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        editor->DecRef();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetValue(), "A1080");
        EXPECT_TRUE(keysteps::keysOn(*text));

        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("7");
        qvtest::pressKey(WXK_RETURN);
        EXPECT_TRUE(qvtest::waitUntil(
            [&] { return between(shown, "A1060", c.predecessors).getLag().count == 7; }));
        EXPECT_EQ(between(shown, "A1060", c.predecessors).getLag().unit, schedule::Day);
        EXPECT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_TRUE(keysteps::keysWithin(grid)) << qvtest::describeFocus();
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
