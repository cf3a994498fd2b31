// The function keys typed with the keys on a pane of a project window, on a
// copy of the sample, under real keys: found at run time, every control of
// every pane (docked, and floated out of the window) that the toolkit lets
// hold the keys passes them on to the window's commands, as the table
// does; a grid's own F2 opens none of its cells. A pane floated out of the
// window keeps the window's Ctrl shortcuts too.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtk/gtk.h>
#include <wx/aui/floatpane.h>
#include <wx/aui/framemanager.h>
#include <wx/grid.h>
#include <wx/menu.h>

#include "gatefixture.h"
#include "realinput.h"
#include "view/dockmanager.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace functionkeys {

using namespace focustest;

namespace {

class FunctionKeys : public GateTest {
protected:
    void SetUp() override
    {
        setUpWithPanes({"ae", "acs", "pred", "succ", "tasknotes", "resources"});
    }

    // The keys the menus give a command, read from the running menu bar,
    // and F9, the window's own key for Schedule Now: (key, command).
    std::vector<std::pair<int, int>> windowKeys()
    {
        std::vector<std::pair<int, int>> keys = {{WXK_F9, viewcmd::ScheduleNow}};
        std::function<void(wxMenu&)> collect = [&](wxMenu& menu) {
            for (wxMenuItem* item : menu.GetMenuItems()) {
                if (wxMenu* sub = item->GetSubMenu()) {
                    collect(*sub);
                    continue;
                }
                const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
                if (accel && accel->GetFlags() == wxACCEL_NORMAL && accel->GetKeyCode() >= WXK_F1 &&
                    accel->GetKeyCode() <= WXK_F12)
                    keys.emplace_back(accel->GetKeyCode(), item->GetId());
            }
        };
        wxMenuBar& bar = *view->menuBar();
        for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
            collect(*bar.GetMenu(i));
        return keys;
    }

    // The dock name of the pane holding `widget`; empty when none does.
    std::string paneOf(GtkWidget* widget)
    {
        wxAuiPaneInfoArray& panes = view->getDockManager()->GetAllPanes();
        for (std::size_t i = 0; i < panes.GetCount(); ++i)
            if (widgetWithin(widget, panes.Item(i).window))
                return panes.Item(i).name.ToStdString();
        return std::string();
    }

    // Each key on every control of a pane under `root` that takes the keys:
    // the command is heard (and held, so that nothing changes) and the keys
    // stay on the control. The panes reached are added to `reached`.
    void walk(GtkWidget* root, const std::vector<std::pair<int, int>>& keys,
              std::set<std::string>& reached, int modifiers = wxMOD_NONE)
    {
        struct Probe {
            int heard = wxID_NONE;
            void onMenu(wxCommandEvent& event) { heard = event.GetId(); }
        } probe;
        view->Bind(wxEVT_MENU, &Probe::onMenu, &probe);
        for (GtkWidget* widget : focusableWidgets(root)) {
            const std::string pane = paneOf(widget);
            if (pane.empty() || !gtk_widget_get_mapped(widget) || !gtk_widget_is_sensitive(widget))
                continue;
            GtkWindow* top = GTK_WINDOW(gtk_widget_get_toplevel(widget));
            gtk_widget_grab_focus(widget);
            qvtest::waitForQuiet();
            // A window that passes the keys on to a control of its own is
            // no place the user leaves them.
            if (gtk_window_get_focus(top) != widget)
                continue;
            reached.insert(pane);
            wxWindow* holder = qvtest::realFocus();
            SCOPED_TRACE("the keys on " + windowName(holder) + " (" + G_OBJECT_TYPE_NAME(widget) +
                         ") in " + pane);
            wxGrid* grid = nullptr;
            for (wxWindow* w = holder; w && !grid; w = w->GetParent())
                grid = dynamic_cast<wxGrid*>(w);
            for (const auto& [key, command] : keys) {
                SCOPED_TRACE(modifiers == wxMOD_NONE ? "F" + std::to_string(key - WXK_F1 + 1)
                                                     : "Ctrl+" + std::string(1, char(key)));
                // A grid's cursor on a cell its own F2 would open: the entry
                // row's identifier.
                if (grid)
                    grid->SetGridCursor(grid->GetNumberRows() - 1, 0);
                probe.heard = wxID_NONE;
                qvtest::pressKey(key, modifiers);
                EXPECT_EQ(probe.heard, command);
                EXPECT_EQ(gtk_window_get_focus(top), widget);
                if (grid)
                    EXPECT_FALSE(grid->IsCellEditControlShown()) << "a cell opened";
                if (gtk_window_get_focus(top) != widget) {
                    gtk_widget_grab_focus(widget);
                    qvtest::waitForQuiet();
                }
            }
        }
        view->Unbind(wxEVT_MENU, &Probe::onMenu, &probe);
    }
};

}  // namespace

// Every pane shown, one activity with relationships chosen, in the bar
// chart and in the network view, then the editor and the Successors
// floated out of the window.
TEST_F(FunctionKeys, EveryKeyOfTheWindowReachesItsCommandFromEveryPane)
{
    const std::vector<std::pair<int, int>> keys = windowKeys();
    // F1 to F6 and F8 in the menus, and F9.
    ASSERT_GE(keys.size(), 8u);
    const Activity* shown = nullptr;
    for (const Activity* a : rows(*view))
        if (!a->predecessors().empty() && !a->successors().empty())
            shown = a;
    ASSERT_NE(shown, nullptr);
    clickRowOf(shown->getId());
    ASSERT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view) == shown; }));
    // The panes, and the window's own ("view": the table, the chart, the
    // resource graph), where the keys are the window's already.
    const std::set<std::string> docked = {"ae",        "acs",       "pred", "succ",
                                          "tasknotes", "resources", "view"};
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type == 0 ? "the bar chart" : "the network view");
        showView(type);
        ASSERT_EQ(focusedActivity(*view), shown);
        std::set<std::string> reached;
        walk(view->getFrameWindow()->m_widget, keys, reached);
        EXPECT_EQ(reached, docked);
    }
    // Windows of their own, whose keys are still the project window's.
    SCOPED_TRACE("floated");
    DockManager& dock = *view->getDockManager();
    for (const char* name : {"ae", "succ"})
        dock.GetPane(name).Float();
    dock.Update();
    std::set<std::string> reached;
    for (const char* name : {"ae", "succ"}) {
        wxAuiPaneInfo& pane = dock.GetPane(name);
        ASSERT_TRUE(pane.IsFloating() && pane.frame) << name;
        ASSERT_TRUE(qvtest::waitUntil([&] { return pane.frame->IsShownOnScreen(); })) << name;
        pane.frame->Raise();
        ASSERT_TRUE(qvtest::waitForActive(*pane.frame)) << name;
        walk(pane.frame->m_widget, keys, reached);
    }
    EXPECT_EQ(reached, (std::set<std::string>{"ae", "succ"}));
    // The window's shortcuts held with Ctrl, as docked: Ctrl+S saves, from
    // every control of the floated panes; Ctrl+A stays the control's own
    // (a field's Select All), which no command hears.
    SCOPED_TRACE("floated, with Ctrl");
    reached.clear();
    for (const char* name : {"ae", "succ"}) {
        wxAuiPaneInfo& pane = dock.GetPane(name);
        pane.frame->Raise();
        ASSERT_TRUE(qvtest::waitForActive(*pane.frame)) << name;
        walk(pane.frame->m_widget, {{'S', wxID_SAVE}, {'A', wxID_NONE}}, reached,
             wxMOD_CONTROL);
    }
    EXPECT_EQ(reached, (std::set<std::string>{"ae", "succ"}));
}

}  // namespace functionkeys
