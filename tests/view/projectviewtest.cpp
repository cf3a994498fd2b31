/*
 * Exercises the project view in the running application: its windows and panes, zoom, commands,
 * scrolling, updates, selection, timescale and docking. Nearly every test starts its own
 * ViewShell, makes a project of chained activities and finds the view from the document; the
 * docking test works on a plain list of panes instead. The update tests install an observer that
 * records each step bit as the view serves it, so order and omissions can be compared exactly. The
 * masks are written as numbers, which pins the values of the bits as well as their order.
 */
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>
#include <wx/splitter.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/mainstatusbar.h"
#include "app/projectdocument.h"
#include "chart/schedulevisualizer.h"
#include "command/activitydeletecommand.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "layout/layoutdata.h"
#include "layout/timescale.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationship.h"
#include "model/storepoint.h"
#include "organize/organization.h"
#include "picture.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/dockmanager.h"
#include "view/projectview.h"
#include "view/tieractor.h"
#include "view/timescalewindow.h"
#include "view/visualwindow.h"

namespace projectviewtest {

namespace {

using pvtest::ViewShell;

// Checks the nesting from the outside in: the frame holds the outer splitter, that holds the bar
// splitter, and that holds the table panel beside the chart panel with the canvas in it. Names are
// compared as well as parents, so renaming a window breaks this test.
TEST(ProjectViewWindows, NewProjectBuildsTheWindowTreeAndPanes)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(3);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);

    CustomMDIChildFrame* frame = view->getFrameWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(view->GetFrame(), frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetName(), "frame");

    ASSERT_NE(view->getOuterSplitter(), nullptr);
    EXPECT_EQ(view->getOuterSplitter()->GetName(), "splitter");
    EXPECT_EQ(view->getOuterSplitter()->GetParent(), frame);
    wxSplitterWindow* bars = view->getBarSplitterWindow();
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->GetName(), "splitterWindow");
    EXPECT_EQ(bars->GetParent(), view->getOuterSplitter());
    // The bar chart shows the table left of the chart.
    EXPECT_TRUE(bars->IsSplit());
    EXPECT_EQ(bars->GetWindow1(), view->getTablePanel());
    EXPECT_EQ(bars->GetWindow2(), view->getChartPanel());
    ASSERT_NE(view->getVisualWindow(), nullptr);
    EXPECT_EQ(view->getVisualWindow()->GetParent(), view->getChartPanel());
    EXPECT_FALSE(view->isResourceGraphShown());

    // What a new project has to show for one pane: the name it is found by, its caption and
    // whether it starts visible.
    struct PaneCase {
        const char* name;
        const char* caption;
        bool shown;
    };
    const PaneCase panes[] = {
        {"view", "", true},
        {"acs", "Activity Code Editor", false},
        {"ae", "Activity Editor", true},
        {"tasknotes", "Task Notes Editor", false},
        {"loosetext", "Text Editor", false},
        {"pred", "Predecessors", false},
        {"succ", "Successors", false},
        {"resources", "Resources", false},
    };
    DockManager* dock = view->getDockManager();
    ASSERT_NE(dock, nullptr);
    for (const PaneCase& pane : panes) {
        SCOPED_TRACE(pane.name);
        const wxAuiPaneInfo& info = dock->GetPane(pane.name);
        // For an unknown name wxAUI answers an empty pane info instead of null, so IsOk has to be
        // asked before the other fields mean anything.
        ASSERT_TRUE(info.IsOk());
        EXPECT_EQ(info.caption, pane.caption);
        EXPECT_EQ(view->isPaneShown(pane.name), pane.shown);
        // A floating pane's window can be moved into a floating frame of its own, so the parent is
        // checked for docked panes only.
        if (!info.IsFloating())
            EXPECT_EQ(info.window->GetParent(), frame);
    }
    EXPECT_TRUE(dock->GetPane("view").IsDocked());
    EXPECT_TRUE(dock->GetPane("loosetext").IsFloating());
    EXPECT_FALSE(dock->GetPane("acs").IsLeftDockable());
    // Positions count from 0, so 1 is the second place in the dock.
    EXPECT_EQ(dock->GetPane("succ").dock_pos, 1);

    view->togglePane("acs");
    EXPECT_TRUE(view->isPaneShown("acs"));
    view->togglePane("acs");
    EXPECT_FALSE(view->isPaneShown("acs"));
    // Nothing is checked afterwards: an unknown name just has to be accepted without a crash.
    view->togglePane("no such pane");
}

// View type 0 is the bar chart and 1 the network view. An unsplit wxSplitterWindow keeps its
// remaining window as window 1, so the chart panel moves from second place to first and, when the
// table returns, back again.
TEST(ProjectViewWindows, NetworkViewDropsTheTableAndBarChartBringsItBack)
{
    ViewShell shell;
    ProjectView* view = ViewShell::viewOf(shell.newProject(4));
    ASSERT_NE(view, nullptr);
    view->getVisualWindow()->setFirstRow(2, 0);

    view->switchViewType(1);
    EXPECT_EQ(view->getViewType(), 1);
    EXPECT_FALSE(view->getBarSplitterWindow()->IsSplit());
    EXPECT_EQ(view->getBarSplitterWindow()->GetWindow1(), view->getChartPanel());
    // Without a second argument the row is set for the type now shown, the network view. It is
    // read back below by type, after the bar chart has returned.
    view->getVisualWindow()->setFirstRow(1);

    view->switchViewType(0);
    EXPECT_TRUE(view->getBarSplitterWindow()->IsSplit());
    EXPECT_EQ(view->getBarSplitterWindow()->GetWindow1(), view->getTablePanel());
    // Each view type keeps its own position.
    EXPECT_EQ(view->getVisualWindow()->firstRow(1), 1);
}

TEST(ProjectViewWindows, ClosingTheProjectWindowClosesTheDocument)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(2);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    // Both flags are cleared so that the close below meets no unsaved changes to ask about.
    document->Modify(false);
    view->activeLayout()->setModified(false);
    ASSERT_EQ(shell.app().docManager()->GetDocumentsVector().size(), 1u);
    // Close without force can be refused, so a true result means that the document agreed. The
    // document and view pointers must not be used after this.
    EXPECT_TRUE(view->getFrameWindow()->Close());
    // The window's deletion is delayed, so events have to run before the list of documents is
    // checked.
    pvtest::pump();
    EXPECT_TRUE(shell.app().docManager()->GetDocumentsVector().empty());
}

// Hiding the graph removes the sash, so its place has to be remembered by the view. The menu's
// check mark has to follow each change.
TEST(ProjectViewWindows, ResourceGraphComesBackAtTheSameFraction)
{
    ViewShell shell;
    ProjectView* view = ViewShell::viewOf(shell.newProject(2));
    ASSERT_NE(view, nullptr);
    wxSplitterWindow* outer = view->getOuterSplitter();
    outer->SetSize(400, 400);
    view->showResourceGraph(true);
    ASSERT_TRUE(outer->IsSplit());
    EXPECT_TRUE(view->viewMenu()->IsChecked(ViewCommand::ResourceGraph));
    outer->SetSashPosition(100);
    // Worked out from the sash as it stands, not as 100 / 400: the splitter may adjust the
    // position, and borders can make the client area smaller than the window. The tolerance of
    // 0.01 below is about 4 pixels at this height.
    const double fraction = double(outer->GetSashPosition()) / outer->GetClientSize().GetHeight();
    view->showResourceGraph(false);
    EXPECT_FALSE(outer->IsSplit());
    EXPECT_FALSE(view->viewMenu()->IsChecked(ViewCommand::ResourceGraph));
    view->showResourceGraph(true);
    EXPECT_NEAR(double(outer->GetSashPosition()) / outer->GetClientSize().GetHeight(), fraction,
                0.01);
}

TEST(ProjectViewZoom, RequestsAreHeldWithinTheLimits)
{
    struct Case {
        double start;
        double request;
        double expected;
        bool changes;
    };
    // Requests of 1.5 or more or of 0.13 or less (zooming in at the maximum,
    // out at the minimum) leave everything as it was; others are held
    // within [0.15, 1.0].
    const Case cases[] = {
        {1.0, 1.5, 1.0, false},       {0.15, 0.1, 0.15, false}, {0.8, 1.2, 1.0, true},
        {0.2, 0.2 / 1.5, 0.15, true}, {0.5, 0.75, 0.75, true},  {0.5, 0.05, 0.5, false},
        {0.3, 0.14, 0.15, true},
    };
    ViewShell shell;
    ProjectDocument* document = shell.newProject(2);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    ScheduleVisualizer* visualizer = view->getVisualizer();
    LayoutData* layout = view->activeLayout();
    // Two cases lie close together: from 0.2, a request of 0.2 / 1.5 is about 0.133, just above
    // 0.13, so it is held at 0.15, while from 0.5 a request of 0.05 falls below 0.13 and leaves
    // 0.5 in place. Likewise 1.2 is held at 1.0, but 1.5 is ignored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        view->setZoom(c.start);
        ASSERT_DOUBLE_EQ(view->getZoom(), c.start);
        // Going to the start value may itself have marked the layout, so the flag is cleared here
        // and shows the effect of the request alone.
        layout->setModified(false);
        view->setZoom(c.request);
        EXPECT_DOUBLE_EQ(view->getZoom(), c.expected);
        // The chart's scale has to follow the zoom that was kept, not the one requested.
        EXPECT_DOUBLE_EQ(visualizer->getDeviceUnitsPerBaseUnit(),
                         c.expected * ScheduleVisualizer::kFullScale);
        EXPECT_EQ(layout->isModified(), c.changes);
    }

    // The steps the menu uses.
    view->setZoom(0.8);
    view->zoomIn();
    EXPECT_DOUBLE_EQ(view->getZoom(), 1.0);
    view->setZoom(0.2);
    // A step out divides by 1.5: 0.2 becomes about 0.133, which is held at 0.15.
    view->zoomOut();
    EXPECT_DOUBLE_EQ(view->getZoom(), 0.15);

    // A zoom of the other view type is stored without touching the chart.
    view->setZoom(0.5, 1, true);
    EXPECT_DOUBLE_EQ(view->getZoom(1), 0.5);
    // The bar chart still has the 0.15 that zoomOut left.
    EXPECT_DOUBLE_EQ(view->getZoom(0), 0.15);
}

TEST(ProjectViewCommands, ToolbarAndMenuCommandsReachTheView)
{
    ViewShell shell;
    ProjectView* view = ViewShell::viewOf(shell.newProject(2));
    ASSERT_NE(view, nullptr);
    // ProcessEvent handles the command before it returns, so the results can be checked at once
    // without pumping events.
    auto send = [](wxWindow* window, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    };
    // The main frame's toolbar tools go to the active view.
    send(shell.app().mainFrame(), cmd::ZoomOut);
    // One step out from a zoom of 1.0, about 0.667. The comparison is exact up to rounding, so it
    // also pins the factor 1.5.
    EXPECT_DOUBLE_EQ(view->getZoom(), 1.0 / 1.5);
    send(shell.app().mainFrame(), cmd::ToggleCodeEditor);
    EXPECT_TRUE(view->isPaneShown("acs"));

    // The project window's own items: the view type and Schedule Now (F9).
    send(view->getFrameWindow(), ViewCommand::NetworkView);
    EXPECT_EQ(view->getViewType(), 1);
    std::vector<int> steps;
    view->setUpdateObserver([&steps](int bit) { steps.push_back(bit); });
    send(view->getFrameWindow(), ViewCommand::ScheduleNow);
    // The observer holds a reference to steps, which is destroyed before the shell. Left in place,
    // it would write to a dead vector if closing the project sent an update.
    view->setUpdateObserver(nullptr);
    ASSERT_FALSE(steps.empty());
    // 0x2 is the rescheduling step, which comes before all the others.
    EXPECT_EQ(steps.front(), 0x2);
}

// Rows are counted whole, so each expected pixel offset is divided by the row height and rounded
// down. The test relies on every row being as high as row 0 and uses 80 activities to have rows
// far outside the window.
TEST(ProjectViewScrolling, ScrollToActivityKeepsFifteenPercentMargins)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(80);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    ProjectViewVisualWindow* canvas = view->getVisualWindow();
    // Lets the layout settle first, because every expected value below comes from the canvas size.
    pvtest::pump();
    const wxSize client = canvas->GetClientSize();
    ASSERT_GT(client.GetHeight(), 50);
    Organization* organization = view->getOrganization();
    // As many rows as activities, so a row number can also be used as an index into getActivities.
    ASSERT_EQ(organization->rowCount(), 80);
    const int rowHeight = static_cast<int>(organization->rowHeight(0));
    ASSERT_GT(rowHeight, 0);

    ActivityManager& schedule = ViewShell::scheduleOf(document);
    const Activity* last = schedule.findActivity("A80");
    const Activity* first = schedule.findActivity("A1");
    ASSERT_NE(last, nullptr);
    const int lastRow = organization->rowOf(last);

    // Far below: the row ends up at the bottom margin.
    view->scrollToActivity(last, false);
    // With a window 400 high and rows of 20, the margin is 60. With A80 in row 79 the top is 79 *
    // 20 - (400 - 60) = 1240, which is row 62.
    const int marginY = static_cast<int>(std::lround(client.GetHeight() * 0.15));
    const int expectedTop = lastRow * rowHeight - (client.GetHeight() - marginY);
    EXPECT_EQ(canvas->firstRow(), expectedTop / rowHeight);

    // Already well inside: nothing moves, unless centring is asked for.
    const int before = canvas->firstRow();
    // Half a window below the first row, far from both margins. In the example above that is row
    // 62 + 200 / 20 = 72.
    const Activity* inside =
        organization
            ->getActivities()[static_cast<size_t>(before + (client.GetHeight() / 2) / rowHeight)];
    view->scrollToActivity(inside, false);
    EXPECT_EQ(canvas->firstRow(), before);

    // Back to the top: the origin never goes negative.
    view->scrollToActivity(first, false);
    EXPECT_EQ(canvas->firstRow(), 0);
    EXPECT_EQ(canvas->firstColumn(), 0);

    // Centred: the row sits half a window below the top.
    view->scrollToActivity(last, true);
    // In the same example 79 * 20 - 200 = 1380, so row 69 comes first instead of 62.
    EXPECT_EQ(canvas->firstRow(), (lastRow * rowHeight - client.GetHeight() / 2) / rowHeight);
}

// Runs `mask` through the view and answers the bits in the order served.
std::vector<int> servedSteps(ProjectView* view, int mask)
{
    std::vector<int> steps;
    view->setUpdateObserver([&steps](int bit) { steps.push_back(bit); });
    // The steps are served before updateViews returns, so the list is complete here. Inside a
    // batch it would still be empty.
    view->updateViews(static_cast<unsigned long>(mask));
    view->setUpdateObserver(nullptr);
    return steps;
}

TEST(ProjectViewUpdates, StepsAreServedInTheFixedOrder)
{
    ViewShell shell;
    ProjectView* view = ViewShell::viewOf(shell.newProject(3));
    ASSERT_NE(view, nullptr);
    // The expected steps depend on the view type, so the bar chart is made certain first. Of the
    // fifteen bits in 0x7fff twelve are reported below; 0x1, 0x20 and 0x1000 are not.
    ASSERT_EQ(view->getViewType(), 0);

    // Every bit: rescheduling first, repainting last.
    EXPECT_EQ(servedSteps(view, 0x7fff),
              (std::vector<int>{0x2, 0x2000, 0x40, 0x8, 0x10, 0x800, 0x4000, 0x4, 0x80, 0x100,
                                0x200, 0x400}));
    // An edit without automatic scheduling re-organises nothing; 0x1000
    // repaints the bar chart's windows.
    EXPECT_EQ(servedSteps(view, 0x180d), (std::vector<int>{0x8, 0x800, 0x4, 0x100, 0x200, 0x400}));
    view->setAutoScheduling(false);
    // 0x1805 is 0x1000 + 0x800 + 0x4 + 0x1. With automatic scheduling off 0x1 is dropped, and
    // 0x1000 is reported as the three window steps 0x100, 0x200 and 0x400.
    EXPECT_EQ(servedSteps(view, 0x1805), (std::vector<int>{0x800, 0x4, 0x100, 0x200, 0x400}));
    view->setAutoScheduling(true);
    // The same mask with automatic scheduling on: 0x1 is now served, and it brings in 0x8, which
    // was not asked for, because new dates can change the rows.
    EXPECT_EQ(servedSteps(view, 0x1805),
              (std::vector<int>{0x1, 0x8, 0x800, 0x4, 0x100, 0x200, 0x400}));
    view->setAutoScheduling(false);

    // No hint, or a hint of another kind, counts as 0x1804.
    std::vector<int> steps;
    // One observer stays in place for both calls, so the list expected below holds the same five
    // steps twice.
    view->setUpdateObserver([&steps](int bit) { steps.push_back(bit); });
    view->GetDocument()->UpdateAllViews();
    wxObject foreign;
    view->GetDocument()->UpdateAllViews(nullptr, &foreign);
    view->setUpdateObserver(nullptr);
    EXPECT_EQ(steps,
              (std::vector<int>{0x800, 0x4, 0x100, 0x200, 0x400, 0x800, 0x4, 0x100, 0x200, 0x400}));

    // The network view repaints the line numbers, not the table.
    view->switchViewType(1);
    // The same 0x1000 as in the bar chart, but here 0x80 takes part and 0x400 does not.
    EXPECT_EQ(servedSteps(view, 0x1000), (std::vector<int>{0x80, 0x100, 0x200}));
}

// An update asked for while another is being served is lost, not queued. Updates asked for inside
// a batch are kept and served together at its end.
TEST(ProjectViewUpdates, NestedUpdatesAreDroppedAndBatchesServedOnce)
{
    ViewShell shell;
    ProjectView* view = ViewShell::viewOf(shell.newProject(3));
    ASSERT_NE(view, nullptr);

    std::vector<int> steps;
    bool nested = false;
    view->setUpdateObserver([&](int bit) {
        steps.push_back(bit);
        // The inner request is made on the first step alone. If it were served, 0x400 would turn
        // up in steps.
        if (!nested) {
            nested = true;
            view->updateViews(0x400);  // asked for from inside: lost
            EXPECT_TRUE(ProjectView::updateInProgress());
        }
    });
    view->updateViews(0x100);
    EXPECT_EQ(steps, std::vector<int>{0x100});
    // The flag has to be cleared again at the end, or every later update would be taken for a
    // nested one and dropped.
    EXPECT_FALSE(ProjectView::updateInProgress());

    steps.clear();
    view->beginBatchUpdate();
    view->updateViews(0x100);
    view->updateViews(0x8);
    EXPECT_TRUE(steps.empty());
    view->endBatchUpdate();
    // The two masks are joined and served in the fixed order, not in the order of the calls: 0x8
    // was asked for last and comes first.
    EXPECT_EQ(steps, (std::vector<int>{0x8, 0x100}));

    steps.clear();
    view->beginBatchUpdate();
    // A batch without requests stays silent; it does not fall back to the default update that a
    // missing hint gives.
    view->endBatchUpdate();
    EXPECT_TRUE(steps.empty());
    view->setUpdateObserver(nullptr);
}

// A schedule that cannot be worked out has to switch automatic scheduling off, in the view and in
// its menu, or each later edit would fail again.
TEST(ProjectViewUpdates, AFailedScheduleTurnsAutomaticSchedulingOff)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(3);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    ActivityManager& schedule = ViewShell::scheduleOf(document);

    view->setAutoScheduling(true);
    wxMenuBar* menus = view->getFrameWindow()->GetMenuBar();
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->IsChecked(ViewCommand::AutoScheduling));
    // A first edit with a sound network has to leave automatic scheduling on, which ties the
    // change below to the loop.
    view->updateViews(0x180d);
    EXPECT_TRUE(view->autoScheduling());

    // A3 back to A1 closes a loop.
    Relationship back(schedule.findActivity("A3"), schedule.findActivity("A1"));
    back.setType(Relationship::FinishToStart);
    // newProject has already linked A1 to A2 and A2 to A3, so this link completes the circle. It
    // changes the schedule directly; the failure appears when the next update carries 0x1.
    schedule.relate(back, false);
    view->updateViews(0x180d);
    EXPECT_FALSE(view->autoScheduling());
    EXPECT_FALSE(menus->IsChecked(ViewCommand::AutoScheduling));

    // The next edit no longer reschedules.
    std::vector<int> steps = servedSteps(view, 0x180d);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 0x1), 0);
}

TEST(ProjectViewUpdates, StatusTextCountsVisibleActivities)
{
    ViewShell shell;
    ProjectDocument* one = shell.newProject(1);
    ProjectView* view = ViewShell::viewOf(one);
    ASSERT_NE(view, nullptr);
    // One activity takes the singular; the project of four below takes the plural.
    EXPECT_EQ(view->visibleText(), "1 of 1 activity visible");

    ProjectView* second = ViewShell::viewOf(shell.newProject(4));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->visibleText(), "4 of 4 activities visible");
    second->updateStatusText();
    wxStatusBar* bar = mainStatusBar();
    ASSERT_NE(bar, nullptr);
    // Field 2 holds the count and field 0 the name of the layout.
    EXPECT_EQ(bar->GetStatusText(2), "4 of 4 activities visible");
    EXPECT_EQ(bar->GetStatusText(0), second->activeLayout()->getName());

    // This filter has no criteria and hides nothing, yet its name still has to appear in the text.
    second->activeLayout()->appliedFilters().addFilter(
        AppliedFilter(ActivityFilter("Everything", true), true, AppliedFilter::Include));
    // 0x180c is 0x180d without 0x1: the rows are organised anew, so the filter takes effect, and
    // nothing is rescheduled.
    second->updateViews(0x180c);
    EXPECT_EQ(second->visibleText(), "4 of 4 activities visible (filtered by Everything)");

    // A filter that hides some: the IDs with a 1 in them are A1, A10 to
    // A19, A21 and A31.
    ProjectView* forty = ViewShell::viewOf(shell.newProject(40));
    ASSERT_NE(forty, nullptr);
    ActivityFilter ones("Ones", true);
    ASSERT_TRUE(ones.addCriteria(StringCriteria("ID", CriteriaOperator::Contains, "1", "")));
    forty->activeLayout()->appliedFilters().addFilter(
        AppliedFilter(ones, true, AppliedFilter::Include));
    forty->updateViews(0x180c);
    // That is 1 + 10 + 2 = 13 activities.
    EXPECT_EQ(forty->visibleText(), "13 of 40 activities visible (filtered by Ones)");
    // Unlike above, updateStatusText is not called here: the update itself has to refresh the bar.
    EXPECT_EQ(bar->GetStatusText(2), "13 of 40 activities visible (filtered by Ones)");
}

TEST(ProjectViewSelection, KeysStepAndDeletionPassesTheFocusOn)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(4);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    ActivityManager& schedule = ViewShell::scheduleOf(document);
    std::shared_ptr<ActivitySelection> selection = view->getSelection();
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->source().get(), &schedule);

    // With nothing focused, the first step lands on the first row.
    view->selectNextActivity();
    EXPECT_EQ(selection->focusedActivity(), schedule.findActivity("A1"));
    view->selectNextActivity();
    view->selectNextActivity();
    EXPECT_EQ(selection->focusedActivity(), schedule.findActivity("A3"));
    view->selectPreviousActivity();
    EXPECT_EQ(selection->focusedActivity(), schedule.findActivity("A2"));
    // Stepping replaces the selection instead of adding to it, so a single activity is left after
    // four steps.
    EXPECT_EQ(selection->count(), 1u);

    // Two selected; deleting the focused one through a command passes the
    // focus to the other; deleting that leaves none.
    selection->select(schedule.findActivity("A4"));
    ASSERT_EQ(selection->focusedActivity(), schedule.findActivity("A2"));
    wxCommandProcessor* commands = document->GetCommandProcessor();
    // The command processor takes ownership of the command. Pointers to the deleted activity must
    // not be used afterwards, so the test looks it up by id again.
    ASSERT_TRUE(commands->Submit(new ActivityDeleteCommand({schedule.findActivity("A2")}, view)));
    EXPECT_EQ(schedule.findActivity("A2"), nullptr);
    EXPECT_EQ(selection->count(), 1u);
    EXPECT_EQ(selection->focusedActivity(), schedule.findActivity("A4"));
    ASSERT_TRUE(commands->Submit(new ActivityDeleteCommand({schedule.findActivity("A4")}, view)));
    EXPECT_EQ(selection->count(), 0u);
    EXPECT_EQ(selection->focusedActivity(), nullptr);

    // Clearing an empty selection sends no update.
    std::vector<int> steps;
    view->setUpdateObserver([&steps](int bit) { steps.push_back(bit); });
    view->clearSelection();
    // The observer was installed before the call, so an unneeded update would have been recorded.
    EXPECT_TRUE(steps.empty());
    selection->select(schedule.findActivity("A1"));
    view->clearSelection();
    // Every window that shows the selection: the side panels, then the
    // chart, the timescale and the table.
    EXPECT_EQ(steps, (std::vector<int>{0x800, 0x100, 0x200, 0x400}));
    view->setUpdateObserver(nullptr);
}

TEST(ProjectViewSelection, AnotherStorepointGivesANewSelection)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(2);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    // Holding the old selection keeps it alive, so a new one cannot be given the same address and
    // the comparison below means something.
    std::shared_ptr<ActivitySelection> before = view->getSelection();
    ProjectData& project = *document->getProject();
    auto child = project.createChildOfShown("Copy");
    ASSERT_NE(child, nullptr);
    project.activeLayout()->setTrackNewest(false);
    ASSERT_TRUE(project.activeLayout()->setStorepoint(child, true));
    EXPECT_NE(view->getSelection(), before);
    // A new object is not enough: it has to draw on the activities of the storepoint now shown.
    EXPECT_EQ(view->getSelection()->source(), child->getActivityManager());
}

// Switching layouts has to move the timescale window to the new layout's own timescale, including
// each of its tiers.
TEST(ProjectViewTimescale, FollowsTheActiveLayout)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(3);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    ProjectData& project = *document->getProject();
    TimescaleWindow* window = view->getTimescale();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->timescale(), project.activeLayout()->timescale());

    auto hours = std::make_shared<LayoutData>("Hours", &project);
    hours->timescale()->bottom().unit = schedule::Hour;
    hours->timescale()->bottom().font.points = 16;
    ASSERT_TRUE(project.addLayout(hours));
    // Measured after the layout is added but before it becomes active, so this is still the height
    // with the old layout's fonts.
    const int before = window->relayout();
    ASSERT_TRUE(project.setActiveLayout(hours));
    EXPECT_EQ(window->timescale(), hours->timescale());
    // The addresses are compared, not the contents: a tier window left on the old layout, or on a
    // copy, would miss later changes.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->tier(i)->tier(), &hours->timescale()->tier(i)) << i;
    // The larger font makes the strip taller, and the headers beside it.
    EXPECT_GT(window->GetMinSize().y, before);
}

// A row is one combination of direction, layer and row number. The code editor "acs" and the
// activity editor "ae" each keep theirs to themselves: other panes may not join them, and "acs"
// may not join another pane's row. The check works on pane descriptions alone, so no application
// is started.
TEST(ProjectViewDock, PanesKeepOutOfTheEditorRows)
{
    wxAuiPaneInfoArray panes;
    panes.Add(wxAuiPaneInfo().Name("acs").Top().Layer(1).Row(0));
    panes.Add(wxAuiPaneInfo().Name("ae").Bottom().Layer(0).Row(0));
    panes.Add(wxAuiPaneInfo().Name("pred").Top().Layer(0).Row(0));
    panes.Add(wxAuiPaneInfo().Name("tasknotes").Right().Layer(0).Row(0));
    struct Case {
        const char* moved;
        wxAuiPaneInfo target;
        bool allowed;
    };
    // Each target gives a place but no name, as the pane being moved is passed separately.
    // Returning "acs" to its own place has to be allowed, so a pane must not count as an obstacle
    // to itself.
    const Case cases[] = {
        {"tasknotes", wxAuiPaneInfo().Top().Layer(1).Row(0), false},     // onto the code row
        {"tasknotes", wxAuiPaneInfo().Bottom().Layer(0).Row(0), false},  // onto the editor row
        {"tasknotes", wxAuiPaneInfo().Top().Layer(0).Row(0), true},      // beside "pred"
        {"tasknotes", wxAuiPaneInfo().Top().Layer(1).Row(1), true},      // a row of its own
        {"acs", wxAuiPaneInfo().Top().Layer(0).Row(0), false},           // into "pred"'s row
        {"acs", wxAuiPaneInfo().Top().Layer(1).Row(0), true},            // its own place
        {"ae", wxAuiPaneInfo().Top().Layer(2).Row(0), true},             // an empty row
        {"pred", wxAuiPaneInfo().Float(), true},
    };
    for (const Case& c : cases) {
        // The trace names the pane and its target as direction/layer/row, because several cases
        // move the same pane.
        SCOPED_TRACE(std::string(c.moved) + " " + std::to_string(c.target.dock_direction) + "/" +
                     std::to_string(c.target.dock_layer) + "/" + std::to_string(c.target.dock_row));
        wxAuiPaneInfo moved;
        // Takes the pane's present description, with its old place, from the list.
        for (size_t i = 0; i < panes.GetCount(); ++i)
            if (panes.Item(i).name == c.moved)
                moved = panes.Item(i);
        EXPECT_EQ(DockManager::dropAllowed(panes, moved, c.target), c.allowed);
    }
}

TEST(ProjectViewScreenshot, SavesTheProjectWindow)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(12);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    CustomMDIChildFrame* frame = view->getFrameWindow();
    frame->Raise();
    frame->Refresh();
    frame->Update();
    pvtest::pump();

    // The canvas paints into its back buffer; the frame as the screen shows it.
    view->getVisualWindow()->renderToBuffer();
    cairo_surface_t* buffer = view->getVisualWindow()->buffer();
    ASSERT_NE(buffer, nullptr);
    // Bars, lines and labels in several colours, not an empty white canvas.
    std::set<uint32_t> colours;
    {
        const int w = cairo_image_surface_get_width(buffer);
        const int h = cairo_image_surface_get_height(buffer);
        // The stride is in bytes and may be larger than the width times four, so each row is found
        // by bytes before the pointer is read as 32-bit pixels.
        const int stride = cairo_image_surface_get_stride(buffer);
        const unsigned char* data = cairo_image_surface_get_data(buffer);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            // The mask drops the top byte, which is not part of the colour, so equal colours that
            // differ there count once.
            for (int x = 0; x < w; ++x)
                colours.insert(row[x] & 0xffffff);
        }
    }
    EXPECT_GT(colours.size(), 8u);
    const std::string dir = qvtest::artifactDir();
    // The picture is kept for a person to look at; the test itself judges the number of colours
    // and whether the file could be written.
    EXPECT_EQ(cairo_surface_write_to_png(buffer, (dir + "/projectview-canvas.png").c_str()),
              CAIRO_STATUS_SUCCESS);

    EXPECT_GT(qvtest::saveWindowPicture(*shell.app().mainFrame(), "projectview.png"), 8u);
}

}  // namespace

}  // namespace projectviewtest
