// The project window as a whole (run under xvfb): Escape typed into
// whichever of its windows has the keyboard focus drops the mouse action
// in progress, the column headers follow the timescale's height, the window
// carries the document's icon, clearing the selection reaches every window
// that shows it, and the context menus offer Cut and Copy only for a
// selection.
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "app/embeddedgraphics.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "chart/schedulevisualizer.h"
#include "chart/tableregions.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "layout/timescale.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "mousefixture.h"
#include "picture.h"
#include "projectviewfixture.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace projectwindowtest {

namespace {

using pvtest::Pointer;
using pvtest::ViewShell;

// A project of six chained activities in its window, painted.
struct Window {
    ViewShell shell;
    ProjectDocument* document = shell.newProject(6);
    ProjectView* view = ViewShell::viewOf(document);
    CustomMDIChildFrame& frame = *view->getFrameWindow();
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    ListControlView& table = *view->getTable();
    ListHeaderWindow& header = *view->getHeader();
    TimescaleWindow& timescale = *view->getTimescale();
    ActivityManager& schedule = ViewShell::scheduleOf(document);
    // One pointer per window, so each knows which of its buttons is down.
    Pointer onCanvas{canvas};
    Pointer onTable{table};
    Pointer onHeader{header};
    Pointer onTimescale{timescale};
    std::set<int> served;

    Window()
    {
        pvtest::paint(canvas);
        table.renderToBuffer();
        pvtest::paintHeader(header);
        view->setUpdateObserver([this](int bit) { served.insert(bit); });
    }
    ~Window()
    {
        view->setUpdateObserver(nullptr);
        ActiveMouseAction::reset();
        if (LayoutData* layout = view->activeLayout())
            layout->setModified(false);
    }

    const Activity& activity(const char* id) { return *schedule.findActivity(id); }
    bool anyCapture() const
    {
        for (const wxWindow* w :
             std::initializer_list<const wxWindow*>{&canvas, &table, &header, &timescale})
            if (w->HasCapture())
                return true;
        return false;
    }
    // The client point in the middle of an activity's description cell.
    wxPoint cell(const char* id) { return pvtest::descriptionCellOf(table, id); }
    // The grip astride the first column's right edge.
    wxPoint firstColumnEdge()
    {
        const TableManager& columns = view->activeLayout()->tableManager();
        return wxPoint(
            static_cast<int>(columns.columns().front().width) - header.horizontalOffset(), 10);
    }
    double firstColumnWidth() const
    {
        return view->activeLayout()->tableManager().columns().front().width;
    }
    void select(std::initializer_list<const char*> ids)
    {
        auto selection = view->getSelection();
        selection->clear();
        for (const char* id : ids)
            selection->select(schedule.findActivity(id));
        view->updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
    }
};

// --- Escape in the project window ---------------------------------------------------

TEST(ProjectWindowKeys, EscapeWhereverTheFocusIsDropsTheHeldAction)
{
    struct Held {
        const char* name;
        // Starts the action with the mouse; answers the window that has the
        // keyboard focus then (the one pressed) and its pointer.
        std::function<Pointer&(Window&)> start;
        int type;
    };
    const std::vector<Held> actions{
        {"drag selection in the table",
         [](Window& w) -> Pointer& {
             w.onTable.press(w.cell("A2"));
             w.onTable.moveTo(w.cell("A4"));
             return w.onTable;
         },
         MouseAction::DragSelect},
        {"column stretch on the header",
         [](Window& w) -> Pointer& {
             w.onHeader.press(w.firstColumnEdge());
             w.onHeader.moveTo(w.firstColumnEdge() + wxPoint(20, 0));
             return w.onHeader;
         },
         MouseAction::HeaderStretch},
        {"column move on the header",
         [](Window& w) -> Pointer& {
             w.onHeader.press(wxPoint(20, 10));
             return w.onHeader;
         },
         MouseAction::HeaderMove},
        {"stretch on the timescale",
         [](Window& w) -> Pointer& {
             w.onTimescale.press(wxPoint(100, 5));
             return w.onTimescale;
         },
         MouseAction::TimescaleStretch},
        {"bar drag on the chart",
         [](Window& w) -> Pointer& {
             const wxPoint from = pvtest::finishHandleOf(w.canvas, "A2");
             w.onCanvas.press(from);
             w.onCanvas.moveTo(from + wxPoint(18, 0));
             return w.onCanvas;
         },
         MouseAction::ActivityDragRight},
    };
    for (const Held& held : actions) {
        SCOPED_TRACE(held.name);
        Window w;
        const Activity before = w.activity("A2");
        const std::size_t commands = pvtest::commandCount(w.document);
        Pointer& pointer = held.start(w);
        wxWindow& focused = pointer.window();
        {
            // Released before Escape: the slot's reference must be the last.
            const auto action = ActiveMouseAction::get();
            ASSERT_TRUE(action);
            ASSERT_EQ(action->type(), held.type);
            ASSERT_EQ(action->view(), w.view);
        }
        const double width = w.firstColumnWidth();
        const double scale = w.view->getVisualizer()->getDeviceUnitsPerBaseUnit();
        w.served.clear();

        EXPECT_TRUE(pvtest::typeKey(focused, WXK_ESCAPE));
        EXPECT_FALSE(ActiveMouseAction::get());
        EXPECT_FALSE(w.anyCapture());
        // The chart windows repaint what is left.
        EXPECT_TRUE(w.served.count(UpdateMask::ChartCanvas));
        EXPECT_TRUE(w.served.count(UpdateMask::ChildWindowC));
        // A dropped bar drag puts its dates back; nothing adds a command.
        EXPECT_EQ(w.activity("A2").currentFinish(), before.currentFinish());
        EXPECT_EQ(pvtest::commandCount(w.document), commands);
        // The button still down, nothing follows the pointer any more.
        pointer.moveTo(wxPoint(160, 12));
        EXPECT_EQ(w.firstColumnWidth(), width);
        EXPECT_EQ(w.view->getVisualizer()->getDeviceUnitsPerBaseUnit(), scale);
        EXPECT_FALSE(ActiveMouseAction::get());
        pointer.release(wxPoint(160, 12));

        // Without an action, Escape goes on to the focused window.
        EXPECT_FALSE(pvtest::typeKey(w.table, WXK_ESCAPE));
    }
}

TEST(ProjectWindowKeys, EscapeLeavesAnotherViewsActionAlone)
{
    Window w;
    ProjectDocument* other = w.shell.newProject(3);
    ProjectView* otherView = ViewShell::viewOf(other);
    ListControlView& otherTable = *otherView->getTable();
    otherTable.renderToBuffer();
    w.onTable.press(w.cell("A2"));
    ASSERT_TRUE(ActiveMouseAction::get());
    EXPECT_FALSE(pvtest::typeKey(otherTable, WXK_ESCAPE));
    EXPECT_TRUE(ActiveMouseAction::get());
    EXPECT_TRUE(pvtest::typeKey(w.table, WXK_ESCAPE));
    EXPECT_FALSE(ActiveMouseAction::get());
}

// --- The pointer leaving a window ------------------------------------------------------

TEST(ProjectWindowPointer, LeavingAWindowLeavesEveryWindowItsOwnCursor)
{
    struct Leaving {
        const char* name;
        std::function<wxWindow&(Window&)> window;
    };
    const std::vector<Leaving> cases{
        {"the chart", [](Window& w) -> wxWindow& { return w.canvas; }},
        {"the headers", [](Window& w) -> wxWindow& { return w.header; }},
        {"the project window", [](Window& w) -> wxWindow& { return w.frame; }},
        {"the main frame", [](Window& w) -> wxWindow& { return *w.shell.app().mainFrame(); }},
    };
    for (const Leaving& leaving : cases) {
        SCOPED_TRACE(leaving.name);
        Window w;
        const wxPoint handle = pvtest::finishHandleOf(w.canvas, "A2");
        // Over a bar's end and a column's edge, each shows its sizing cursor.
        w.onCanvas.moveTo(handle);
        w.onHeader.moveTo(w.firstColumnEdge());
        pvtest::pump();
        EXPECT_TRUE(pvtest::showsOwnCursor(w.canvas));
        EXPECT_TRUE(pvtest::showsOwnCursor(w.header));

        Pointer(leaving.window(w)).leave();
        pvtest::pump();

        // Coming back, every window shows its own cursor again: nothing the
        // leave set covers them.
        w.onCanvas.moveTo(wxPoint(5, w.canvas.GetClientSize().GetHeight() - 5));
        w.onCanvas.moveTo(handle);
        w.onHeader.moveTo(w.firstColumnEdge());
        pvtest::pump();
        EXPECT_TRUE(pvtest::showsOwnCursor(w.canvas));
        EXPECT_TRUE(pvtest::showsOwnCursor(w.header));
        EXPECT_TRUE(pvtest::showsOwnCursor(w.timescale));
    }
}

// --- The header beside the timescale -------------------------------------------------

TEST(ProjectWindowLayout, TheHeadersTakeTheTimescalesHeightWheneverItChanges)
{
    Window w;
    const int full = w.timescale.GetSize().GetHeight();
    ASSERT_GT(full, 0);
    EXPECT_EQ(w.header.GetMinSize().GetHeight(), full);

    // One tier fewer: the strip shrinks, and the headers with it.
    Timescale& tiers = *w.timescale.timescale();
    tiers.bottom().shown = false;
    w.timescale.rebuild();
    pvtest::pump();
    const int two = w.timescale.GetSize().GetHeight();
    ASSERT_LT(two, full);
    EXPECT_EQ(w.header.GetMinSize().GetHeight(), two);
    EXPECT_EQ(w.header.GetSize().GetHeight(), two);

    // A larger font makes it taller again.
    tiers.bottom().shown = true;
    tiers.top().font.points = 16;
    w.timescale.rebuild();
    pvtest::pump();
    const int tall = w.timescale.GetSize().GetHeight();
    ASSERT_GT(tall, full);
    EXPECT_EQ(w.header.GetMinSize().GetHeight(), tall);
    EXPECT_EQ(w.header.GetSize().GetHeight(), tall);
    qvtest::saveWindowPicture(w.frame, "project-window-tall-timescale.png");
}

// --- The document's icon ------------------------------------------------------------------

TEST(ProjectWindowLayout, TheWindowCarriesTheDocumentIcon)
{
    Window w;
    const wxIcon icon = w.frame.GetIcons().GetIconOfExactSize(wxSize(16, 16));
    ASSERT_TRUE(icon.IsOk());
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    const wxImage shown = bitmap.ConvertToImage();
    const wxImage document =
        EmbeddedGraphics::getBitmap("quorvia_document_16_png").ConvertToImage();
    ASSERT_EQ(shown.GetSize(), document.GetSize());
    EXPECT_EQ(std::vector<unsigned char>(
                  shown.GetData(), shown.GetData() + 3 * shown.GetWidth() * shown.GetHeight()),
              std::vector<unsigned char>(
                  document.GetData(),
                  document.GetData() + 3 * document.GetWidth() * document.GetHeight()));
}

// --- Clearing the selection ------------------------------------------------------------------

TEST(ProjectWindowSelection, ChoosingAToolClearsTheSelectionEverywhere)
{
    Window w;
    wxMenu* edit = w.view->editMenu();
    ASSERT_NE(edit, nullptr);
    for (const int tool : {viewcmd::ToolEdit, viewcmd::ToolDrawActivity}) {
        SCOPED_TRACE(tool);
        w.select({"A2", "A3"});
        ASSERT_TRUE(edit->IsEnabled(viewcmd::Delete));
        w.served.clear();

        wxCommandEvent command(wxEVT_MENU, tool);
        w.frame.GetEventHandler()->ProcessEvent(command);

        EXPECT_EQ(w.view->getSelection()->count(), 0u);
        EXPECT_FALSE(edit->IsEnabled(viewcmd::Delete));
        // The table, the chart and the side panels show it.
        EXPECT_TRUE(w.served.count(UpdateMask::SidePanels));
        EXPECT_TRUE(w.served.count(UpdateMask::ChildWindowC));
        EXPECT_TRUE(w.served.count(UpdateMask::ChartCanvas));
    }
}

// --- Cut and Copy follow the selection --------------------------------------------------

TEST(ProjectWindowMenus, CutAndCopyAreOfferedOnlyForASelection)
{
    Window w;
    w.canvas.setShowMenus(false);
    w.table.setShowMenus(false);
    // Empty chart space below the bars, and a table cell.
    const wxPoint empty(w.canvas.GetClientSize().GetWidth() / 2,
                        w.canvas.GetClientSize().GetHeight() - 10);
    auto contextMenu = [&](wxWindow& window, const wxPoint& at, auto lastMenu) {
        Pointer pointer(window);
        pointer.press(at, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
        pointer.release(at, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
        wxMenu* menu = lastMenu();
        // What the toolkit asks before it shows a popup menu.
        if (menu)
            menu->UpdateUI(window.GetEventHandler());
        return menu;
    };
    wxToolBar* tools = w.shell.app().mainFrame()->toolbar();
    ASSERT_NE(tools, nullptr);

    w.select({});
    wxMenu* chartMenu = contextMenu(w.canvas, empty, [&] { return w.canvas.lastMenu(); });
    ASSERT_NE(chartMenu, nullptr);
    wxMenu* tableMenu = contextMenu(w.table, w.cell("A3"), [&] { return w.table.lastMenu(); });
    ASSERT_NE(tableMenu, nullptr);
    for (const int id : {viewcmd::Cut, viewcmd::Copy}) {
        EXPECT_FALSE(chartMenu->IsEnabled(id)) << id;
        EXPECT_FALSE(tableMenu->IsEnabled(id)) << id;
    }
    EXPECT_TRUE(chartMenu->IsEnabled(viewcmd::Paste));
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    EXPECT_FALSE(tools->GetToolEnabled(viewcmd::Cut));
    EXPECT_FALSE(tools->GetToolEnabled(viewcmd::Copy));
    EXPECT_TRUE(tools->GetToolEnabled(viewcmd::Paste));

    w.select({"A3"});
    pvtest::paint(w.canvas);
    chartMenu = contextMenu(w.canvas, empty, [&] { return w.canvas.lastMenu(); });
    tableMenu = contextMenu(w.table, w.cell("A3"), [&] { return w.table.lastMenu(); });
    ASSERT_EQ(w.view->getSelection()->count(), 1u);
    for (const int id : {viewcmd::Cut, viewcmd::Copy}) {
        EXPECT_TRUE(chartMenu->IsEnabled(id)) << id;
        EXPECT_TRUE(tableMenu->IsEnabled(id)) << id;
    }
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    EXPECT_TRUE(tools->GetToolEnabled(viewcmd::Cut));
    EXPECT_TRUE(tools->GetToolEnabled(viewcmd::Copy));
}

}  // namespace

}  // namespace projectwindowtest
