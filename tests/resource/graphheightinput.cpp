// The resource graph below the chart keeps a height in which it shows its
// scale, in both views, when the code strip and both relationship panes
// take their room above it, and when the user drags the sash between it and
// the resource list in the network view. A graph that shows its scale has a
// plot (its height less the 15 units above and 10 below) of at least four
// of its labels' height.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

#include "app/projectdocument.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "picture.h"
#include "realinput.h"
#include "resource/graphwindow.h"
#include "resource/utilizationwindow.h"
#include "schedulefixture.h"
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
        qvtest::settle(200);
        EXPECT_GE(window.graphWindow()->GetSize().y, least);
        EXPECT_TRUE(listWhole(window));
    }
}

}  // namespace graphheightinput
