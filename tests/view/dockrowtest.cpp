// The activity-code strip keeps its dock row to itself while it is hidden,
// as it is when a project opens: no other pane may be dropped into it.
#include <gtest/gtest.h>

#include "app/projectdocument.h"
#include "projectviewfixture.h"
#include "view/dockmanager.h"
#include "view/projectview.h"

namespace dockrowtest {

namespace {

TEST(DockRow, AHiddenCodeStripKeepsItsRow)
{
    pvtest::ViewShell shell;
    ProjectView* view = pvtest::ViewShell::viewOf(shell.newProject(2));
    ASSERT_NE(view, nullptr);
    DockManager& dock = *view->getDockManager();
    const wxAuiPaneInfo& strip = dock.GetPane("acs");
    ASSERT_TRUE(strip.IsOk());
    ASSERT_FALSE(strip.IsShown());

    for (const char* other : {"pred", "tasknotes", "loosetext"}) {
        SCOPED_TRACE(other);
        const wxAuiPaneInfo& moved = dock.GetPane(other);
        ASSERT_TRUE(moved.IsOk());
        wxAuiPaneInfo into = moved;
        into.Dock()
            .Direction(strip.dock_direction)
            .Layer(strip.dock_layer)
            .Row(strip.dock_row)
            .Position(1);
        EXPECT_FALSE(DockManager::dropAllowed(dock.GetAllPanes(), moved, into));
        // A row of its own beside it stays open.
        into.Row(strip.dock_row + 1);
        EXPECT_TRUE(DockManager::dropAllowed(dock.GetAllPanes(), moved, into));
    }
}

}  // namespace

}  // namespace dockrowtest
