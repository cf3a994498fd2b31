// The resource graph below the chart keeps a height in which it shows its
// scale, in both views, when the code strip and both relationship panes
// take their room above it, and when the user drags the sash between it and
// the resource list in the network view. A graph that shows its scale has a
// plot (its height less the 15 units above and 10 below) of at least four
// of its labels' height. Each view keeps the resource window's height it
// had, or the user gave it, as the user switches between them.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/splitter.h>

#include "app/projectdocument.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "picture.h"
#include "realinput.h"
#include "resource/graphwindow.h"
#include "resource/utilizationwindow.h"
#include "schedulefixture.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace graphheightinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

// A task with "Crew" assigned, the project window in front.
class GraphHeight : public ::testing::Test {
protected:
    GraphHeight()
    {
        o = dialogtest::openSchedule(shell);
        Activity* a = dialogtest::addTask(o, "A1000", 10);
        auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", 8, schedule::Hour,
                                               8, 12.5, 0);
        ResourceLibrary& library = o.manager->resourceLibrary();
        EXPECT_TRUE(library.addResource(crew));
        EXPECT_TRUE(library.addAssignment(
            ResourceAssignment(a, crew, ResourceAssignment::Total, 20, ResourceAssignment::Start)));
        o.document->Modify(false);
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
        EXPECT_TRUE(top && qvtest::waitForActive(*top));
    }

    // The resource window, shown with Ctrl+G.
    ResourceUtilizationWindow& showGraph()
    {
        qvtest::pressKey('G', wxMOD_CONTROL);
        auto* window = dynamic_cast<ResourceUtilizationWindow*>(o.view->getResourceWindow());
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(qvtest::waitUntil([&] { return window && window->IsShownOnScreen(); }));
        return *window;
    }

    // The least height in which the graph shows its scale.
    static int usableHeight(ResourceUtilizationWindow& window)
    {
        wxClientDC dc(window.graphWindow());
        dc.SetFont(window.graphWindow()->renderer().font());
        return 15 + 10 + 4 * dc.GetTextExtent("9").GetHeight();
    }

    // The list shows its header, two whole rows and the Configure button.
    static ::testing::AssertionResult listWhole(ResourceUtilizationWindow& window)
    {
        wxRect row;
        if (!window.resourceList()->GetItemRect(0, row))
            return ::testing::AssertionFailure() << "the list has no row";
        const int list = window.resourceList()->GetSize().y;
        if (list < 3 * row.height)
            return ::testing::AssertionFailure() << "the list is " << list << " high";
        const wxRect button = window.configureButton()->GetRect();
        if (button.GetBottom() > window.listPanel()->GetClientSize().y)
            return ::testing::AssertionFailure() << "the button is cut";
        return ::testing::AssertionSuccess();
    }

    DialogShell shell;
    Opened o;
};

// What the user sees of the split under the chart in one view: the resource
// window's height, the table's height and the activities it shows whole.
struct Split {
    int resources = 0;
    int table = 0;
    int rows = 0;
};

// The resource window's height in each view as the user switches between
// them, with enough activities to fill the table.
class ViewHeights : public GraphHeight {
protected:
    ViewHeights()
    {
        for (int i = 1; i <= 60; ++i)
            dialogtest::addTask(o, wxString::Format("B%04d", i * 10), 5);
        dialogtest::reschedule(o);
        o.document->Modify(false);
    }

    wxSplitterWindow& outer() { return *o.view->getOuterSplitter(); }
    wxWindow& resources() { return *o.view->getResourceWindow(); }

    Split seen()
    {
        Split split;
        split.resources = resources().GetSize().y;
        ProjectViewVisualWindow& canvas = *o.view->getVisualWindow();
        split.table = o.view->getTable()->GetClientSize().y;
        const int top = canvas.verticalOffset();
        const int count = static_cast<int>(canvas.GetRowCount());
        for (int row = canvas.firstRow(); row < count; ++row) {
            if (canvas.rowTop(row + 1) - top > split.table)
                break;
            ++split.rows;
        }
        return split;
    }

    // Settled: the same split seen twice across a pause, after the
    // toolkit's sizing and the view's idle work.
    Split settled()
    {
        Split last = seen();
        for (int i = 0; i < 20; ++i) {
            qvtest::waitForQuiet();
            const Split now = seen();
            if (now.resources == last.resources && now.table == last.table &&
                now.rows == last.rows)
                return now;
            last = now;
        }
        return last;
    }

    // The user switches the view: Ctrl+B / Ctrl+D, or the View menu's radio
    // items opened with Alt+V.
    void switchTo(int viewType, bool byMenu)
    {
        if (byMenu) {
            qvtest::pressKey('V', wxMOD_ALT);
            qvtest::waitForQuiet();
            // "&Barchart" is the only item of its letter; "&Network Diagram"
            // shares its letter with "Task &Notes", so the arrows reach it
            // from the first item, which the opened menu holds.
            if (viewType == 0) {
                qvtest::pressKey('B');
            } else {
                for (int i = 0; i < 2; ++i)
                    qvtest::pressKey(WXK_DOWN);
                qvtest::pressKey(WXK_RETURN);
            }
        } else {
            qvtest::pressKey(viewType == 0 ? 'B' : 'D', wxMOD_CONTROL);
        }
        ASSERT_TRUE(qvtest::waitUntil([&] { return o.view->getViewType() == viewType; }))
            << "still in view " << o.view->getViewType();
    }

    // The user drags the sash above the resource window until the window
    // is `height` high.
    void dragResourcesTo(int height)
    {
        wxSplitterWindow& split = outer();
        const wxPoint from(split.GetClientSize().x / 2,
                           split.GetSashPosition() + split.GetSashSize() / 2);
        const wxPoint to(from.x, split.GetClientSize().y - height - split.GetSashSize() / 2);
        qvtest::moveTo(split, from);
        qvtest::pressButton();
        qvtest::moveTo(split, (from + to) / 2);
        qvtest::moveTo(split, to);
        qvtest::releaseButton();
        qvtest::waitForQuiet();
    }

    // The graph shows its scale and the list its rows and button.
    ::testing::AssertionResult leastHeightsKept(ResourceUtilizationWindow& window)
    {
        const int least = usableHeight(window);
        // What the heights are then is the answer, told below.
        (void)qvtest::waitUntil([&] {
            return window.graphWindow()->GetSize().y >= least && listWhole(window);
        });
        if (window.graphWindow()->GetSize().y < least)
            return ::testing::AssertionFailure()
                   << "graph " << window.graphWindow()->GetSize().y << " of " << least;
        return listWhole(window);
    }
};

void PrintTo(const Split& split, std::ostream* out)
{
    *out << "resources " << split.resources << ", table " << split.table << ", " << split.rows
         << " rows";
}

::testing::AssertionResult sameSplit(const Split& before, const Split& after)
{
    if (before.resources == after.resources && before.table == after.table &&
        before.rows == after.rows)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "before: " << ::testing::PrintToString(before)
           << "; after: " << ::testing::PrintToString(after);
}

}  // namespace

// In the network view (Ctrl+D) and back in the bar chart, with the graph
// alone and then with the code strip and both relationship panes (F3, F5,
// F6): the graph keeps its usable height, the list its rows and button, and
// the chart above a height of its own.
TEST_F(GraphHeight, TheGraphKeepsItsScaleBesideThePanes)
{
    QV_REQUIRE_REAL_INPUT();
    ResourceUtilizationWindow& window = showGraph();
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> keys;
        int viewType;
    } steps[] = {
        {"network, the graph alone", {{'D', wxMOD_CONTROL}}, 1},
        {"network, the code strip and both panes", {{WXK_F3, 0}, {WXK_F5, 0}, {WXK_F6, 0}}, 1},
        {"bar chart, the code strip and both panes", {{'B', wxMOD_CONTROL}}, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        for (const auto& [key, modifiers] : step.keys)
            qvtest::pressKey(key, modifiers);
        ASSERT_TRUE(qvtest::waitUntil([&] { return o.view->getViewType() == step.viewType; }));
        const int least = usableHeight(window);
        EXPECT_TRUE(qvtest::waitUntil([&] {
            return window.graphWindow()->GetSize().y >= least && listWhole(window);
        })) << "graph "
            << window.graphWindow()->GetSize().y << " of " << least << ", window "
            << window.GetSize().y;
        EXPECT_TRUE(listWhole(window));
        EXPECT_TRUE(window.graphWindow()->IsShownOnScreen());
        EXPECT_GE(o.view->getVisualWindow()->GetSize().y, 20);
        qvtest::saveWindowPicture(*o.view->getFrameWindow(),
                                  std::string("resource-graph-height-") +
                                      (step.viewType == 1 ? "network" : "barchart") + ".png");
    }
}

// In the network view the user drags the sash under the graph up to the
// chart, then down to the bottom: the graph stops at its usable height,
// the list at its rows and button.
TEST_F(GraphHeight, DraggingTheSashStopsAtBothLeastHeights)
{
    QV_REQUIRE_REAL_INPUT();
    ResourceUtilizationWindow& window = showGraph();
    qvtest::pressKey('D', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return o.view->getViewType() == 1; }));
    const int least = usableHeight(window);
    ASSERT_TRUE(qvtest::waitUntil([&] { return window.graphWindow()->GetSize().y >= least; }));
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        const int sash = window.GetSashPosition() + window.GetSashSize() / 2;
        const wxPoint from(window.GetClientSize().x / 2, sash);
        const wxPoint to(from.x, up ? 2 : window.GetClientSize().y - 2);
        qvtest::moveTo(window, from);
        qvtest::pressButton();
        qvtest::moveTo(window, (from + to) / 2);
        qvtest::moveTo(window, to);
        qvtest::releaseButton();
        qvtest::waitForQuiet();
        EXPECT_GE(window.graphWindow()->GetSize().y, least);
        EXPECT_TRUE(listWhole(window));
    }
}

// Bar chart, network, bar chart, by the keys and by the View menu, with the
// graph alone and with the code strip and both relationship panes above:
// the network view takes the taller window its graph and list need, and
// the bar chart's table gets back the height and the rows it had, at the
// default split and at one the user dragged.
TEST_F(ViewHeights, TheBarChartGetsBackItsRowsAfterTheNetwork)
{
    QV_REQUIRE_REAL_INPUT();
    ResourceUtilizationWindow& window = showGraph();
    const struct {
        const char* name;
        bool byMenu;
        std::vector<int> panes;
        bool drag;
    } cases[] = {
        {"keys, the graph alone, default split", false, {}, false},
        {"View menu, the graph alone, dragged split", true, {}, true},
        {"keys, every pane, default split", false, {WXK_F3, WXK_F5, WXK_F6}, false},
        {"View menu, every pane, dragged split", true, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int key : c.panes)
            qvtest::pressKey(key);
        ASSERT_TRUE(leastHeightsKept(window));
        if (c.drag) {
            // Between the bar chart's least height and the network's.
            const int bar = settled().resources;
            dragResourcesTo(bar + 20);
        }
        const Split before = settled();
        ASSERT_GT(before.rows, 0);

        switchTo(1, c.byMenu);
        EXPECT_TRUE(leastHeightsKept(window));
        const Split network = settled();
        ASSERT_GT(network.resources, before.resources)
            << "the network view needs a taller window than the bar chart had";

        switchTo(0, c.byMenu);
        EXPECT_TRUE(leastHeightsKept(window));
        EXPECT_TRUE(sameSplit(before, settled()));
        qvtest::saveWindowPicture(*o.view->getFrameWindow(),
                                  std::string("resource-heights-back-in-barchart-") +
                                      (c.byMenu ? "menu" : "keys") + ".png");
    }
}

// The height the user drags the network's resource window to is the
// network's: the bar chart between keeps its own, and the network gets the
// dragged one back.
TEST_F(ViewHeights, TheNetworkKeepsTheHeightTheUserGaveIt)
{
    QV_REQUIRE_REAL_INPUT();
    ResourceUtilizationWindow& window = showGraph();
    const Split bar = settled();
    switchTo(1, false);
    ASSERT_TRUE(leastHeightsKept(window));
    dragResourcesTo(settled().resources + 60);
    const Split network = settled();
    ASSERT_GT(network.resources, bar.resources + 40);

    switchTo(0, false);
    EXPECT_TRUE(sameSplit(bar, settled()));
    switchTo(1, false);
    EXPECT_TRUE(leastHeightsKept(window));
    EXPECT_EQ(settled().resources, network.resources);
}

// Hiding and showing the graph (Ctrl+G) gives each view its own height
// back, also when it is hidden in one view and shown in the other.
TEST_F(ViewHeights, HidingAndShowingKeepsEachViewsHeight)
{
    QV_REQUIRE_REAL_INPUT();
    ResourceUtilizationWindow& window = showGraph();
    dragResourcesTo(settled().resources + 30);
    const Split bar = settled();
    switchTo(1, false);
    ASSERT_TRUE(leastHeightsKept(window));
    const Split network = settled();
    ASSERT_GT(network.resources, bar.resources);

    auto toggle = [&] {
        qvtest::pressKey('G', wxMOD_CONTROL);
        qvtest::waitForQuiet();
        qvtest::pressKey('G', wxMOD_CONTROL);
        EXPECT_TRUE(qvtest::waitUntil([&] { return window.IsShownOnScreen(); }));
    };
    toggle();
    EXPECT_TRUE(leastHeightsKept(window));
    EXPECT_EQ(settled().resources, network.resources) << "network, hidden and shown";

    // Hidden in the network, shown in the bar chart.
    qvtest::pressKey('G', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return !window.IsShownOnScreen(); }));
    switchTo(0, false);
    qvtest::pressKey('G', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return window.IsShownOnScreen(); }));
    EXPECT_TRUE(sameSplit(bar, settled())) << "bar chart, shown after the network hid it";

    toggle();
    EXPECT_TRUE(sameSplit(bar, settled())) << "bar chart, hidden and shown";
    switchTo(1, false);
    EXPECT_EQ(settled().resources, network.resources) << "network after the bar chart";
}

// The main window grows and shrinks while the network is shown: back in the
// bar chart the resource window begins at the same share of the height as
// before, and both views keep their least heights.
TEST_F(ViewHeights, AResizedWindowKeepsEachViewsShareAndLeastHeights)
{
    QV_REQUIRE_REAL_INPUT();
    ResourceUtilizationWindow& window = showGraph();
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_NE(top, nullptr);
    // The desktop leaves a maximized window's size alone.
    if (top->IsMaximized()) {
        top->Maximize(false);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !top->IsMaximized(); }))
            << "the desktop keeps the window maximized";
    }
    const wxSize size(1400, 950);
    auto resize = [&](int change) {
        const int height = outer().GetClientSize().y;
        top->SetSize(size.x, size.y + change);
        if (!qvtest::waitUntil([&] { return outer().GetClientSize().y != height; }))
            return false;
        // The window manager may grant the size in more than one step (a
        // window taller than the screen is cut down after it was given):
        // the views are switched only once the height no longer changes,
        // as a user's views are after the window has been resized.
        for (int round = 0; round < 5; ++round) {
            const int now = outer().GetClientSize().y;
            if (!qvtest::windowManagerCaughtUp(15000))
                return false;
            if (outer().GetClientSize().y == now)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(resize(0) || top->GetSize() == size);
    ASSERT_TRUE(leastHeightsKept(window));
    settled();
    const double share = double(outer().GetSashPosition()) / outer().GetClientSize().y;
    // Changes the table and the graph both have room for.
    for (const int change : {-80, 120}) {
        SCOPED_TRACE(change);
        switchTo(1, false);
        ASSERT_TRUE(resize(change));
        EXPECT_TRUE(leastHeightsKept(window)) << "network";
        switchTo(0, false);
        EXPECT_TRUE(leastHeightsKept(window)) << "bar chart";
        settled();
        const int expected = int(std::lround(share * outer().GetClientSize().y));
        EXPECT_NEAR(outer().GetSashPosition(), expected, 1);
    }
}

}  // namespace graphheightinput
