// The project window with the program's own panes (the activity editor,
// the resource utilisation window below the chart): the resource list and
// graph stay lined up with the table and the chart when a column narrows,
// and a drawing tool's cleared selection reaches the editor.
#include <gtest/gtest.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "editor/editactivity.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activitymanager.h"
#include "mousefixture.h"
#include "projectviewfixture.h"
#include "realinput.h"
#include "view/barsplitter.h"
#include "view/customchildframe.h"
#include "view/listheaderwindow.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "withdialogs.h"

namespace windowpanestest {

namespace {

using pvtest::Pointer;
using pvtest::ViewShell;

void sendCommand(ProjectView& view, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    view.getFrameWindow()->GetEventHandler()->ProcessEvent(command);
    pvtest::pump();
}

// Whether the resource window has been laid out under the chart splitter,
// as wide as it: the toolkit sizes a newly shown window a moment later.
bool waitForGraphLaidOut(const wxSplitterWindow& bar, const wxSplitterWindow& resources)
{
    return qvtest::waitUntil([&] {
        return resources.IsShown() && resources.IsSplit() &&
               resources.GetSize().GetWidth() == bar.GetSize().GetWidth();
    });
}

TEST(ProjectWindowSplitter, ANarrowedColumnKeepsTheResourceGraphUnderTheChart)
{
    ViewShell shell(pvtest::withDialogs());
    ProjectDocument* document = shell.newProject(6);
    ProjectView& view = *ViewShell::viewOf(document);
    view.getFrameWindow()->SetSize(1400, 900);
    pvtest::pump();
    sendCommand(view, viewcmd::ResourceGraph);
    auto* resources = dynamic_cast<wxSplitterWindow*>(view.getResourceWindow());
    ASSERT_NE(resources, nullptr);
    ASSERT_TRUE(view.isResourceGraphShown());
    ASSERT_TRUE(resources->IsSplit());
    ASSERT_EQ(resources->GetSplitMode(), wxSPLIT_VERTICAL);
    BarSplitter& bar = *view.getBarSplitter();
    ASSERT_TRUE(waitForGraphLaidOut(bar, *resources));
    // The list under the table, the graph under the chart.
    EXPECT_EQ(resources->GetSashPosition(), bar.GetSashPosition());

    // The first column narrowed by its header's edge, 40 pixels.
    ListHeaderWindow& header = *view.getHeader();
    pvtest::paintHeader(header);
    const TableManager& table = view.activeLayout()->tableManager();
    const int before = view.tableWidth();
    const wxPoint edge(static_cast<int>(table.columns().front().width) - header.horizontalOffset(),
                       10);
    ASSERT_GE(bar.GetSashPosition(), before - 40);
    Pointer pointer(header);
    pointer.press(edge);
    ASSERT_TRUE(ActiveMouseAction::get());
    pointer.moveTo(edge - wxPoint(40, 0));
    pointer.release(edge - wxPoint(40, 0));
    pvtest::pump();
    ASSERT_EQ(view.tableWidth(), before - 40);

    // The sash came back to the narrower table, and what follows it with it.
    EXPECT_EQ(bar.GetSashPosition(), before - 40);
    EXPECT_EQ(resources->GetSashPosition(), bar.GetSashPosition());
    EXPECT_EQ(view.barSashPosition(), bar.GetSashPosition());
    // What the user sees: the table's panel ends at the narrower table, and
    // the resource list below it ends there too.
    EXPECT_EQ(bar.GetWindow1()->GetSize().GetWidth(), before - 40);
    EXPECT_EQ(resources->GetWindow1()->GetSize().GetWidth(), before - 40);
    EXPECT_EQ(bar.GetWindow2()->GetPosition().x, resources->GetWindow2()->GetPosition().x);
    pvtest::screenshot(*view.getFrameWindow(), "resource-graph-after-narrow-column.png");
    view.activeLayout()->setModified(false);
}

// The user narrows the main window, with the resource graph shown: the table
// keeps its width and the chart gives up the room, and the graph stays under
// the chart.
TEST(ProjectWindowSplitter, ANarrowedWindowKeepsTheTableWidthAndTheGraphUnderTheChart)
{
    ViewShell shell(pvtest::withDialogs());
    ProjectDocument* document = shell.newProject(6);
    ProjectView& view = *ViewShell::viewOf(document);
    wxTopLevelWindow& top =
        *dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view.getFrameWindow()));
    top.SetSize(1400, 900);
    sendCommand(view, viewcmd::ResourceGraph);
    auto* resources = dynamic_cast<wxSplitterWindow*>(view.getResourceWindow());
    ASSERT_NE(resources, nullptr);
    BarSplitter& bar = *view.getBarSplitter();
    ASSERT_TRUE(waitForGraphLaidOut(bar, *resources));
    const int table = view.tableWidth();
    const int wide = bar.GetSize().GetWidth();
    ASSERT_GT(wide, table + 300) << "room for the chart to give up";
    ASSERT_EQ(bar.GetSashPosition(), table);

    top.SetSize(1200, 900);
    ASSERT_TRUE(qvtest::waitUntil([&] { return bar.GetSize().GetWidth() < wide; }));
    ASSERT_TRUE(waitForGraphLaidOut(bar, *resources));
    EXPECT_EQ(bar.GetSashPosition(), table);
    EXPECT_EQ(resources->GetSashPosition(), table);
    EXPECT_EQ(bar.GetWindow1()->GetSize().GetWidth(), table);
    EXPECT_EQ(resources->GetWindow1()->GetSize().GetWidth(), table);
    pvtest::screenshot(*view.getFrameWindow(), "resource-graph-after-narrow-window.png");
    view.activeLayout()->setModified(false);
}

TEST(ProjectWindowSelection, ADrawingToolsClearedSelectionEmptiesTheEditor)
{
    ViewShell shell(pvtest::withDialogs());
    ProjectDocument* document = shell.newProject(6);
    ProjectView& view = *ViewShell::viewOf(document);
    auto* editor = dynamic_cast<EditActivity*>(view.getEditor());
    ASSERT_NE(editor, nullptr);
    for (const int tool : {viewcmd::ToolDrawActivity, viewcmd::ToolEdit}) {
        SCOPED_TRACE(tool);
        auto selection = view.getSelection();
        selection->clear();
        selection->select(ViewShell::scheduleOf(document).findActivity("A2"));
        view.updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
        pvtest::pump();
        ASSERT_EQ(editor->textControl(EditorText::Id)->GetValue(), "A2");
        ASSERT_TRUE(editor->IsEnabled());

        sendCommand(view, tool);
        EXPECT_EQ(selection->count(), 0u);
        EXPECT_FALSE(editor->IsEnabled());
        EXPECT_NE(editor->textControl(EditorText::Id)->GetValue(), "A2");
    }
}

}  // namespace

}  // namespace windowpanestest
